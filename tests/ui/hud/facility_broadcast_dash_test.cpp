// The facility record filled from the content and the world, the cell-door dash and its broadcast variant,
// against the recording canvas, and one real picture of each.
#include <gtest/gtest.h>

#include <cstddef>

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"
#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

// Checks the facility dash in two halves that meet in DashData. fillFacilityDash turns the config,
// the variables and the clock into a FacilityDash, which the first tests read field by field.
// drawFacilityDash draws such a record and reports clicks, and the drawing tests set the fields by
// hand and look for exact rectangles, texts and colours in the recorded calls. The expected
// numbers rest on the 6-px letters and 12-px lines chosen in SetUp, and on T, the top of the 58-px
// strip in a 360-px view. The last test reads real pixels and saves a picture of each style.
constexpr float T = 302;
constexpr float W = 640;

class FacilityDashTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();  // 12-px lines, 6-px letters
        content.config.ui.dash = "facility";
        // With 1440 ticks to a day that starts at hour 0, one tick is one minute, which is what
        // lets setClock take minutes since midnight.
        content.config.ticksPerDay = 1440;
        content.config.dayStartHour = 0;
    }

    // Gives the variable a default value only; the tests set nothing in the world, so this default
    // is what the record shows.
    void defineVar(const std::string& id, int32_t value) {
        VariableDef def;
        def.id = id;
        def.type = VarType::Int;
        def.defaultValue = value;
        content.worldState.variables.push_back(def);
    }
    void setClock(int32_t minutes) {
        // Solves tick + clockOffset - clockHeld = minutes for the offset. The sum is unsigned, so
        // it may wrap when the tick is larger than the minutes, and adding the tick wraps it back.
        world.clockOffset = static_cast<uint64_t>(minutes) + world.clockHeld - world.tick;
    }
    FacilityDash filled(uint64_t nowMs = 0) {
        session.nowMs = nowMs;
        FacilityDash out;
        fillFacilityDash(view(), out);
        return out;
    }

    // Clears the records but not clicks. ClicksOfBothKinds draws many times with the same clicks
    // object and expects one flag at most, so it relies on the dash resetting the flags itself.
    void draw(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawFacilityDash(clicks, *canvas, style, data, input);
    }
    // Matches all four numbers exactly and returns the first hit, so a later fill over the same
    // rectangle goes unseen. The pointer dies with the next draw().
    const DrawRecord* fill(const Rect& r) const {
        for (const DrawRecord& d : drawn.records)
            if (d.kind == DrawKind::Fill && d.rect == r) return &d;
        return nullptr;
    }
    // A missing fill gives Color{0}, so the colour check fails with a readable value instead of
    // following a null pointer.
    Color fillColour(const Rect& r) const {
        const DrawRecord* d = fill(r);
        return d ? d->color : Color{0};
    }
    std::size_t fillsOfColour(Color c) const {
        std::size_t n = 0;
        for (const DrawRecord& d : drawn.records) n += d.kind == DrawKind::Fill && d.color == c;
        return n;
    }

    // Everything but the meters and the style keeps its default, so the debt, the alert and the
    // rest stay as DashData starts them.
    static DashData meters(std::initializer_list<FacilityMeterValue> list, bool broadcast = false) {
        DashData data;
        data.facility.meters = list;
        data.facility.broadcast = broadcast;
        return data;
    }

    HudClicks clicks;
};

// ---- the record ----

TEST_F(FacilityDashTest, TheClockAndTheNextEntryFollowTheTimeOfDay) {
    // Times are written as hours times 100 plus minutes: 755 is 07:55. The list is out of order
    // and holds 1200 twice, so the next entry has to be searched for by time, and Lunch wins over
    // Dinner by standing first.
    content.config.facility.schedule = {{1200, "Lunch"}, {600, "Wake"}, {755, "Roll"}, {1200, "Dinner"}};
    const struct {
        int32_t minutes;
        const char* clock;
        const char* next;
    } cases[] = {
        {7 * 60 + 55, "07:50", "Lunch 12:00"},  // 07:55 is not later than now; the first of equals wins
        {7 * 60 + 50, "07:50", "Roll 07:55"},
        {7 * 60 + 59, "07:50", "Lunch 12:00"},
        {23 * 60, "23:00", "Wake 06:00"},       // nothing later today: tomorrow's first
        {0, "00:00", "Wake 06:00"},
    };
    // The clock text is cut down to ten minutes but the schedule is compared with the exact
    // minute. At 07:55 the plate reads 07:50, yet Roll at 07:55 is already past and Lunch is next.
    for (const auto& c : cases) {
        setClock(c.minutes);
        const FacilityDash f = filled();
        EXPECT_EQ(f.clock, c.clock) << c.minutes;
        EXPECT_EQ(f.nextEntry, c.next) << c.minutes;
    }
    content.config.facility.schedule.clear();
    EXPECT_EQ(filled().nextEntry, "");
    content.config.ticksPerDay = 0;  // the clock off reads noon
    EXPECT_EQ(filled().clock, "12:00");
}

TEST_F(FacilityDashTest, VariablesLabelsAndFlags) {
    FacilityDash f = filled();
    // -1 means that no variable is named, which the drawing takes as nothing to show; 0 is a real
    // debt and is shown.
    EXPECT_EQ(f.debt, -1);
    EXPECT_EQ(f.sentence, -1);
    EXPECT_EQ(f.alertLevel, -1);
    EXPECT_FALSE(f.ledgerOn);
    EXPECT_FALSE(f.broadcast);
    // The four default labels run together: DEBT, SENTENCE, D and SEC.
    EXPECT_EQ(f.debtLabel + f.sentenceLabel + f.sentenceUnit + f.alertLabel, "DEBTSENTENCEDSEC");

    FacilityConfig& section = content.config.facility;
    defineVar("owed", 0);
    defineVar("days", 12);
    defineVar("heat", 150);
    defineVar("cold", -5);
    section.debt = "owed";
    section.sentence = "days";
    section.alert = "heat";
    // An emptied label must stay empty and not fall back to DEBT, while the untouched sentence
    // label keeps its default.
    section.debtLabel = "";
    section.number = "A-113";
    section.cell = "C4";
    section.style = "broadcast";
    // The title is the only ledger setting made here, and it is enough to turn ledgerOn on.
    content.config.ledger.title = "Canteen account";
    f = filled();
    EXPECT_EQ(f.debt, 0);
    EXPECT_EQ(f.sentence, 12);
    // The alert level is held to 0..100: 150 becomes 100, and -5 becomes 0 further down.
    EXPECT_EQ(f.alertLevel, 100);
    EXPECT_EQ(f.debtLabel, "");
    EXPECT_EQ(f.sentenceLabel, "SENTENCE");
    EXPECT_EQ(f.number + f.cell, "A-113C4");
    EXPECT_TRUE(f.ledgerOn);
    EXPECT_TRUE(f.broadcast);
    section.alert = "cold";
    // The style name is matched with its case, so a capital B leaves the cell door.
    section.style = "Broadcast";
    f = filled();
    EXPECT_EQ(f.alertLevel, 0);
    EXPECT_FALSE(f.broadcast);
}

TEST_F(FacilityDashTest, MetersLeaveOutTheFailingWhenAndClamp) {
    defineVar("rep", 150);
    defineVar("flag", 0);
    defineVar("low", -3);
    // With flag at 0, the condition wanting 1 fails and the one wanting 0 holds.
    Condition fails;
    fails.var = "flag";
    fails.eq = 1;
    Condition holds;
    holds.var = "flag";
    holds.eq = 0;
    content.config.facility.meters = {
        {"REP", "rep", true, std::nullopt}, {"GANG", "rep", false, fails}, {"NONE", "", false, holds},
        {"LOW", "low", false, std::nullopt}};
    const FacilityDash f = filled();
    // GANG is left out and the rest close up, so index 1 is NONE. That meter names no variable and
    // reads 0; REP is cut from 150 to 100 and LOW raised from -3 to 0.
    ASSERT_EQ(f.meters.size(), 3u);
    EXPECT_EQ(f.meters[0].label, "REP");
    EXPECT_EQ(f.meters[0].value, 100);
    EXPECT_TRUE(f.meters[0].bad);
    EXPECT_EQ(f.meters[1].label, "NONE");
    EXPECT_EQ(f.meters[1].value, 0);
    EXPECT_EQ(f.meters[2].value, 0);
}

TEST_F(FacilityDashTest, TannoyLinesTakeTurnsEveryThreeSeconds) {
    Condition fails;
    fails.var = "flag";
    fails.eq = 1;
    defineVar("flag", 0);
    // Riot's condition fails, which leaves three lines to take turns. Were it counted, 7500 ms
    // would pick Visitors and 9000 ms Lockdown, so the times below also prove that the filter runs
    // before the turn is worked out.
    content.config.facility.notices = {
        {{}, "Lights out", false}, {fails, "Riot", true}, {{}, "Visitors", false}, {{}, "Lockdown", true}};
    EXPECT_EQ(filled(0).noticeText, "Lights out");
    EXPECT_EQ(filled(7500).noticeText, "Lockdown");  // 7500 / 3000 = 2: the third of the lines that hold
    EXPECT_TRUE(filled(7500).noticeUrgent);
    // 9000 / 3000 = 3, and 3 modulo the three lines is 0: back to the first.
    EXPECT_EQ(filled(9000).noticeText, "Lights out");
    EXPECT_FALSE(filled(9000).noticeUrgent);
    content.config.facility.notices.clear();
    EXPECT_EQ(filled(9000).noticeText, "");
}

// ---- drawing ----

TEST_F(FacilityDashTest, TheSecurityLampGoesFromGoodToBad) {
    const Color good = rgb(0x5CB05C), middling = rgb(0xE0A034), bad = rgb(0xCC4030);
    const struct {
        int32_t level;
        Color lamp;
    } cases[] = {{0, good}, {33, good}, {34, middling}, {66, middling}, {67, bad}, {100, bad}};
    // The rows sit on both sides of each step: up to 33 is good, 34 to 66 middling, 67 and over
    // bad. The level is read from the lamp's glint, which is the lamp's colour scaled by 160.
    for (const auto& c : cases) {
        DashData data;
        data.facility.alertLevel = c.level;
        draw(data);
        // c = T - 17 + lh + lh / 2 = T + 1; the glint sits 3 above it.
        EXPECT_EQ(fillColour({433, T - 2, 2, 1}), scaleColor(c.lamp, 160)) << c.level;
    }
    ASSERT_NE(text("SEC"), nullptr);
    // Three letters make 18 px, right-aligned to end at 425.
    EXPECT_EQ(text("SEC")->rect.x, 425 - 18);
}

TEST_F(FacilityDashTest, MeterCellsShareTheDoorAndNoMetersDrawNoRow) {
    const Color track = rgb(0x4E5458), well = rgb(0x181C40);
    const FacilityMeterValue m{"REP", 50, false};
    const struct {
        bool broadcast;
        int count;
        float firstX, cell, bar;
    } cases[] = {
        {false, 5, 188, 63, 55}, {false, 4, 188, 63, 55}, {false, 1, 188, 254, 246}, {false, 2, 188, 127, 119},
        {true, 5, 189, 63, 55},  {true, 1, 189, 252, 244}, {true, 3, 189, 84, 76},
    };
    // The row is shared evenly among at most four meters, rounded down, and each bar is 8 px
    // narrower than its cell. The door has 254 px: four meters get 63 each and a 55-px bar. The
    // screen has 252 px: three get 84 each and a 76-px bar.
    for (const auto& c : cases) {
        DashData data;
        data.facility.broadcast = c.broadcast;
        data.facility.meters.assign(static_cast<size_t>(c.count), m);
        draw(data);
        // The meters' labels a line and a pixel under the debt's row, the bars under the labels' line (on
        // the screen inside a frame a pixel wide).
        const float y = c.broadcast ? T + 8 + 12 + 1 : T + 7 + 12;
        // A fifth meter is dropped, not squeezed in, so five meters give the same cells as four.
        const int drawnCount = std::min(c.count, 4);
        for (int i = 0; i < drawnCount; ++i)
            EXPECT_EQ(fillColour({c.firstX + static_cast<float>(i) * c.cell, y, c.bar, 4}), c.broadcast ? well : track)
                << c.broadcast << " " << c.count << " meter " << i;
        // The place just after the last meter must be empty, which for five meters is where the
        // fifth would have gone.
        EXPECT_EQ(fill({c.firstX + static_cast<float>(drawnCount) * c.cell, y, c.bar, 4}), nullptr);
    }
    for (bool broadcast : {false, true}) {
        DashData data;
        data.facility.broadcast = broadcast;
        draw(data);  // no meters: no row, and no cell width to work out
        const float y = broadcast ? T + 21 : T + 19;
        // Looks for any 4-px-high fill on the bars' row, whatever its x and width, because without
        // meters there is no cell to compute them from.
        for (const DrawRecord& d : drawn.records)
            EXPECT_FALSE(d.kind == DrawKind::Fill && d.rect.y == y && d.rect.h == 4) << broadcast << " " << d.rect.x;
    }
}

TEST_F(FacilityDashTest, MeterColoursByLevelAndBadness) {
    const Color good = rgb(0x5CB05C), middling = rgb(0xE0A034), bad = rgb(0xCC4030);
    const Color red = rgb(0xFF323C), yellow = rgb(0xFFC450), cyan = rgb(0x28E6DC), pink = rgb(0xFF40AA),
                violet = rgb(0x783CC8), lavender = rgb(0x9C93C2);
    // A bad meter turns the scale round: 80 is the worst band when bad is set and the best when it
    // is not. The steps lie at 34 and 67 as for the lamp, and the screen uses its own six colours
    // in place of the door's three.
    const struct {
        int32_t value;
        bool bad;
        Color cellLook, showLook;
    } cases[] = {
        {80, true, bad, red},      {80, false, good, pink},     {50, true, middling, yellow},
        {50, false, middling, violet}, {20, true, good, cyan}, {20, false, bad, lavender},
        {90, true, bad, red},      {90, false, good, pink},     {67, false, good, pink},
        {34, true, middling, yellow}, {33, true, good, cyan},
    };
    for (const auto& c : cases) {
        // One meter: a 246-px bar on the door, 244 on the screen.
        draw(meters({{"M", c.value, c.bad}}));
        // The filled part is rounded down to whole pixels: 67 of 246 px is 164.82, so 164. It is 3
        // px high over a 4-px track, so the two rectangles never match each other.
        EXPECT_EQ(fillColour({188, T + 19, std::floor(246.0f * static_cast<float>(c.value) / 100), 3}), c.cellLook)
            << c.value << " " << c.bad;
        draw(meters({{"M", c.value, c.bad}}, true));
        // On the screen the filled part is as high as its well, so only the width tells them
        // apart; a value of 100 would give both the same rectangle.
        const float w = std::floor(244.0f * static_cast<float>(c.value) / 100);
        EXPECT_EQ(fillColour({189, T + 21, w, 4}), c.showLook) << c.value << " " << c.bad;
        // The top pixel row of the filled part is a lighter strip of the same colour, scaled by
        // 150.
        EXPECT_EQ(fillColour({189, T + 21, w, 1}), scaleColor(c.showLook, 150));
    }
}

TEST_F(FacilityDashTest, DebtAndSentenceShareTheSecondRow) {
    const Color darkInk = rgb(0x1E2224), lavender = rgb(0x9C93C2), screen = rgb(0x0A0C22), scan = rgba(0, 0, 0, 0x46);
    const struct {
        bool broadcast;
        int32_t debt;
        const char* label;
        const char* debtText;
        Color debtColour;
        float sentenceX;
    } cases[] = {
        // On the door each ink is darkened until it reads on its grey.
        {false, 0, "DEBT", "DEBT 0", inkOnPaper(darkInk, rgb(0x7E8486)), 188 + 36 + 12},
        {false, 7, "DEBT", "DEBT 7", inkOnPaper(scaleColor(rgb(0xCC4030), 80), rgb(0x7E8486)), 188 + 36 + 12},
        {false, 5, "", " 5", inkOnPaper(scaleColor(rgb(0xCC4030), 80), rgb(0x7E8486)), 188 + 12 + 12},
        {false, -1, "DEBT", nullptr, {}, 188},
        // On the screen each ink is lightened until it reads under the scan lines.
        {true, 0, "DEBT", "DEBT 0", inkUnderScanlines(lavender, screen, scan), 189 + 36 + 12},
        {true, 2, "OWED", "OWED 2", inkUnderScanlines(scaleColor(rgb(0xFF40AA), 110), screen, scan), 189 + 36 + 12},
        {true, -1, "DEBT", nullptr, {}, 189},
    };
    // The sentence follows the debt text after a 12-px gap. "DEBT 7" is six letters, so it starts
    // at 188 + 36 + 12; with an empty label " 5" keeps its space and takes 12 px. A debt of -1
    // leaves no gap, and the sentence moves to the row's start. Owing nothing and owing something
    // use different inks.
    for (const auto& c : cases) {
        DashData data;
        data.facility.broadcast = c.broadcast;
        data.facility.debt = c.debt;
        data.facility.debtLabel = c.label;
        data.facility.sentence = 12;
        draw(data);
        const std::vector<std::string> texts = drawn.texts();
        if (c.debtText) {
            ASSERT_NE(text(c.debtText), nullptr) << c.debtText;
            EXPECT_EQ(text(c.debtText)->color, c.debtColour) << c.debtText;
        } else {
            // Without a debt even the label has to go, so every text is searched for it and not
            // just one exact string.
            for (const std::string& t : texts) EXPECT_EQ(t.find("DEBT"), std::string::npos);
        }
        ASSERT_NE(text("SENTENCE 12D"), nullptr);
        EXPECT_EQ(text("SENTENCE 12D")->rect.x, c.sentenceX) << c.broadcast << " " << c.debt;
        EXPECT_EQ(text("SENTENCE 12D")->rect.y, c.broadcast ? T - 17 + 12 : T - 18 + 12);
    }
}

TEST_F(FacilityDashTest, StatusLineAndClockPlateByKind) {
    const struct {
        bool broadcast, inFight, myTurn;
        int32_t hitChance;
        const char* number;
        const char* status;
    } cases[] = {
        {false, false, false, -1, "", "INMATE"},     {false, false, false, -1, "A-113", "A-113"},
        {false, true, true, -1, "", "YOUR TURN"},    {false, true, false, -1, "", "WAIT..."},
        {false, true, true, 64, "", "64% guard"},    {true, false, false, -1, "", "CONTESTANT"},
        {true, true, true, -1, "", "YOUR ROUND"},    {true, true, false, -1, "", "WAIT..."},
        {true, false, false, 12, "", "12% guard"},
    };
    // One line serves three purposes in order of precedence. A hit chance wins even in one's own
    // turn, as "64% guard" shows; then comes whose turn it is in a fight; and outside a fight the
    // inmate's number or, without one, the style's own word.
    for (const auto& c : cases) {
        DashData data;
        data.facility.broadcast = c.broadcast;
        data.facility.number = c.number;
        data.inFight = c.inFight;
        data.myTurn = c.myTurn;
        data.hitChance = c.hitChance;
        data.targetLabel = "guard";
        draw(data);
        ASSERT_NE(text(c.status), nullptr) << c.status;
        EXPECT_EQ(text(c.status)->rect, (Rect{11, T + 35, static_cast<float>(6 * std::string(c.status).size()), 12}));
    }

    DashData data;
    data.facility.broadcast = true;
    draw(data);
    ASSERT_NE(text("87 --:--"), nullptr);  // the plate's "87 " stands without a clock too
    // "87 --:--" is eight letters, 48 px, and the plate adds 6 px to the width and 2 to the line
    // height.
    EXPECT_EQ(fillColour({187, T - 19, 48 + 6, 14}), rgb(0xFF40AA));  // a line and two pixels tall, bottom kept
    data.facility.clock = "07:50";
    data.facility.nextEntry = "Lunch 12:00";
    draw(data);
    ASSERT_NE(text("87 07:50"), nullptr);
    ASSERT_NE(text("NEXT Lunch 12:00"), nullptr);
    EXPECT_EQ(text("NEXT Lunch 12:00")->rect.x, 199 + 48);

    data.facility.broadcast = false;
    // Only the clock is emptied; the next entry is still set, and the door must show it without a
    // clock as well.
    data.facility.clock.clear();
    draw(data);
    EXPECT_NE(text("88:88"), nullptr);
    EXPECT_NE(text("--:--"), nullptr);
    ASSERT_NE(text("NEXT Lunch 12:00"), nullptr);
    EXPECT_EQ(text("NEXT Lunch 12:00")->rect.x, 30 + 8 + 194);
}

// The box is a plate a line and two pixels tall around its label, which reads on it at every level.
TEST_F(FacilityDashTest, TheBroadcastSecurityBoxDimsBelowThirtyFour) {
    const Color red = rgb(0xFF323C);
    const struct {
        int32_t level;
        Color box;
    } cases[] = {{0, scaleColor(red, 25)}, {33, scaleColor(red, 25)}, {34, scaleColor(red, 75)},
                 {66, scaleColor(red, 75)}, {67, red}, {100, red}};
    // The label ends at 436 whatever its length, and the box reaches 4 px past it on either side:
    // "HEAT" starts at 412, so the box starts at 408 and is 32 px wide.
    for (const auto& c : cases) {
        DashData data;
        data.facility.broadcast = true;
        data.facility.alertLevel = c.level;
        data.facility.alertLabel = "HEAT";  // 24 px
        draw(data);
        ASSERT_NE(text("HEAT"), nullptr);
        // A reference into the recorded draws, good only until the next draw().
        const Rect& label = text("HEAT")->rect;
        EXPECT_EQ(label.x, 436 - 24);
        EXPECT_EQ(fillColour({432 - 24, label.y - 1, 32, label.h + 2}), c.box) << c.level;
        // The box goes from a quarter of the red to the full red, so one fixed ink could not be
        // relied on; 4.5 is the least contrast accepted at each level.
        EXPECT_GE(contrastRatio(text("HEAT")->color, c.box), 4.5) << c.level;
    }
}

TEST_F(FacilityDashTest, ClicksOfBothKinds) {
    // The day plate's click area depends on the text's width, so the point is derived from these
    // twelve letters; a different dayLine would move it.
    const float dayX = W - 104 - 72;  // "DAY 3  07:50" is 72 px
    const struct {
        const char* what;
        Vec2 at;
        bool inFight, myTurn, ledgerOn;
        // The one flag the click should set, as a pointer to member; null means that the click
        // must set none.
        bool HudClicks::*expected;
    } cases[] = {
        {"door", {300, T}, false, false, false, &HudClicks::books},
        {"door corner", {180, T - 19}, false, false, false, &HudClicks::books},
        {"weapon plate", {8, T + 7}, false, false, false, &HudClicks::aimedShots},
        {"day plate", {dayX, T - 11}, false, false, false, &HudClicks::directory},
        {"CHR", {W - 70, T + 10}, false, false, false, &HudClicks::papers},
        {"INV", {W - 30, T + 10}, false, false, false, &HudClicks::inventory},
        {"LOG", {W - 70, T + 35}, false, false, false, &HudClicks::journal},
        {"END", {W - 30, T + 35}, true, true, true, &HudClicks::endTurn},
        {"END waiting", {W - 30, T + 35}, true, false, true, nullptr},
        {"BOOK", {W - 30, T + 35}, false, false, true, &HudClicks::books},
        {"BOOK without ledger", {W - 30, T + 35}, false, false, false, nullptr},
        {"door's right edge", {450, T}, false, false, false, nullptr},
        {"plate's bottom edge", {20, T + 49}, false, false, false, nullptr},
        {"above the day plate", {dayX, T - 12}, false, false, false, nullptr},
        {"strip", {140, T + 52}, false, false, false, nullptr},
    };
    // Both styles share one click layout, so every row must hold for each. The last button has two
    // roles: END in a fight, where it answers only in one's own turn even with a ledger, and BOOK
    // outside, where it needs the ledger. Right and bottom edges are outside: x 450 misses the
    // door and y T + 49 the weapon plate.
    for (bool broadcast : {false, true})
        for (const auto& c : cases) {
            DashData data;
            data.facility.broadcast = broadcast;
            data.dayLine = "DAY 3  07:50";
            data.inFight = c.inFight;
            data.myTurn = c.myTurn;
            data.facility.ledgerOn = c.ledgerOn;
            draw(data, {c.at.x, c.at.y, true});
            HudClicks expected;
            if (c.expected) expected.*c.expected = true;
            // Compares the bytes of everything declared before dayTab, so a stray second flag
            // fails as surely as a missing one. A flag declared after dayTab would not be compared
            // here.
            EXPECT_EQ(std::memcmp(&clicks, &expected, offsetof(HudClicks, dayTab)), 0)
                << c.what << (broadcast ? " broadcast" : "");
            // "BOOK" is too wide for the 20 px right of the full lamp in the 6-px test font: beside the small
            // lamp it reads whole.
            EXPECT_NE(text(c.inFight ? "END" : "BOOK"), nullptr) << c.what;
        }
}

TEST_F(FacilityDashTest, TheBroadcastStyleTakesTheWholeFrame) {
    DashData data;
    data.facility.broadcast = true;
    data.facility.meters = {{"FANS", 70, false}};
    data.dayLine = "DAY 2  09:10";
    const UiInput input{300, T, true};
    draw(data, input);
    // A copy, because the next clear() empties the list it comes from.
    const std::vector<DrawRecord> handedOver = drawn.records;
    EXPECT_TRUE(clicks.books);
    drawn.clear();
    // Starts the direct call with fresh flags, as drawFacilityDash's own call left books set.
    clicks = HudClicks{};
    drawBroadcastDash(clicks, *canvas, style, data, input);
    // The loop indexes both lists by the same i, so unequal lengths must stop the test here.
    ASSERT_EQ(handedOver.size(), drawn.records.size());
    for (size_t i = 0; i < handedOver.size(); ++i) {
        EXPECT_EQ(handedOver[i].rect, drawn.records[i].rect) << i;
        EXPECT_EQ(handedOver[i].color, drawn.records[i].color) << i;
    }
    // Nothing of the cell door: no plate, no door, no paper grain's frame-coloured strip.
    EXPECT_EQ(fillsOfColour(rgb(0xE2DECE)), 0u);
    EXPECT_EQ(fillsOfColour(rgb(0x7E8486)), 0u);
    EXPECT_EQ(fillColour({0, T, W, 58}), rgb(0x0E0E28));
}

TEST_F(FacilityDashTest, WithoutAFontOnlyTheDayPlateStopsTakingClicks) {
    style.font = nullptr;
    DashData data;
    data.dayLine = "DAY 3  07:50";
    data.facility.meters = {{"REP", 50, false}};
    data.facility.noticeText = "Lights out";
    data.facility.alertLevel = 50;
    data.apPerTurn = 4;
    data.hp = 10;
    data.maxHp = 10;
    for (bool broadcast : {false, true}) {
        // The same record goes through both styles. Text, the day plate's click and whatever is
        // sized by its text disappear, while the meters, the gauge and the fixed click areas stay.
        data.facility.broadcast = broadcast;
        draw(data, {W - 100, T - 5, true});  // where a day plate would be
        EXPECT_FALSE(clicks.directory);
        EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
        // Without a font lh counts 16 and the meter row sits one line higher.
        if (broadcast) {
            EXPECT_EQ(fillColour({189, T - 16 + 16 - 5, 244, 4}), rgb(0x181C40));
            for (const DrawRecord& d : drawn.records)  // no clock plate
                EXPECT_FALSE(d.kind == DrawKind::Fill && d.rect.x == 187 && d.rect.y == T - 19);
            EXPECT_EQ(fillsOfColour(scaleColor(rgb(0xFF40AA), 75)), 0u);  // no tannoy band
            EXPECT_NE(fill({184, T - 16, 262, 1}), nullptr);              // scanlines
        } else {
            EXPECT_EQ(fillColour({188, T - 17 + 16 - 5, 246, 4}), rgb(0x4E5458));
            EXPECT_NE(fill({188, T + 30, 254, 18}), nullptr);  // the tannoy's display, without its line
        }
        // 10 of 10 hit points fill the gauge's whole 38 px, measured up from its bottom at T + 47.
        EXPECT_NE(fill({137, T + 47 - 38, 6, 38}), nullptr);  // the gauge, full
        draw(data, {300, T, true});
        EXPECT_TRUE(clicks.books);
        draw(data, {20, T + 20, true});
        EXPECT_TRUE(clicks.aimedShots);
        draw(data, {W - 30, T + 10, true});
        EXPECT_TRUE(clicks.inventory);
    }
}

// ---- real pictures ----

TEST_F(FacilityDashTest, ScreenshotsOfBothKinds) {
    // DashData holds only a pointer to the log, so this list must outlive every draw below.
    const std::vector<std::string> log = {"You wake on the top bunk.", "The tannoy crackles."};
    DashData data;
    data.logLines = &log;
    data.hp = 14;
    data.maxHp = 20;
    data.ap = 2;
    data.apPerTurn = 5;
    data.inFight = true;
    data.myTurn = true;
    data.water = 3;
    data.dayLine = "DAY 4  07:50";
    FacilityDash& f = data.facility;
    f.number = "A-113";
    f.cell = "C4";
    f.clock = "07:50";
    f.nextEntry = "Roll call 08:00";
    f.debt = 40;
    f.sentence = 212;
    f.alertLevel = 45;
    f.meters = {{"GUARDS", 30, false}, {"GANG", 72, true}, {"HEALTH", 55, false}};
    f.noticeText = "Inmate A-113 to the yard";
    f.ledgerOn = true;
    // Replaces the test style from SetUp with one built from the content, so the pictures show the
    // look that the config gives.
    style = makeUiStyle(content, &font);
    style.moneyUnit = "L";
    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (bool broadcast : {false, true}) {
        f.broadcast = broadcast;
        canvas->beginFrame(Color{0xFF302820u});
        draw(data);
        if (broadcast) {
            // Pixels are read at places with no text, where the plain colour must come through
            // exactly.
            EXPECT_EQ(pixelAt(555, static_cast<int>(T) + 30), (std::array<int, 3>{0x0E, 0x0E, 0x28}));  // navy strip
            EXPECT_EQ(pixelAt(184, static_cast<int>(T) + 31), (std::array<int, 3>{0x0A, 0x0C, 0x22}));   // the screen
            // The row just above the last one checked lies on a scan line, so its blue must be
            // darker than the screen's 0x22.
            const std::array<int, 3> scan = pixelAt(184, static_cast<int>(T) + 30);                     // a scanline
            EXPECT_LT(scan[2], 0x22);
        } else {
            EXPECT_EQ(pixelAt(184, static_cast<int>(T) + 30), (std::array<int, 3>{0x7E, 0x84, 0x86}));  // the door
            // The hazard stripe between two ticks, in its rows above the weapon name's letters.
            EXPECT_EQ(pixelAt(118, static_cast<int>(T) + 9), (std::array<int, 3>{0xCC, 0x6C, 0x2E}));
        }
        const std::string path = (folder / (broadcast ? "broadcast_dash.png" : "facility_dash.png")).string();
        // Has to stop the test on failure, since file_size below throws when the file does not
        // exist.
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        // A floor on the size that catches an empty or cut-off file; the picture itself is left to
        // the eye.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
}

}  // namespace
}  // namespace qm::game
