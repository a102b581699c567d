// The mayor and neighbourhood dashes: their records filled from the world, what they draw and where they
// take clicks, against the recording canvas; and one real frame of each on the software renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/mayor_dash.h"
#include "ui/hud/neighbourhood_dash.h"
#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace mayor_neighbourhood_dash_test {

// The height the dash's parts are measured from: a part at T + 12 stands at 314 on the canvas, and
// the pieces that rise above the strip have a negative offset, such as the bezel's top at T - 22.
constexpr float T = 302;
constexpr float W = 640;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// Joins the names of the flags that are set, so one exact comparison shows both that the expected
// click came through and that no other did. An empty string means the frame took no click.
std::string clicked(const HudClicks& c) {
    std::string s;
    for (const auto& [on, name] : {std::pair{c.endTurn, "endTurn"}, {c.inventory, "inventory"}, {c.journal, "journal"},
                                   {c.papers, "papers"}, {c.aimedShots, "aimedShots"}, {c.directory, "directory"},
                                   {c.books, "books"}})
        if (on) s += s.empty() ? name : std::string(" ") + name;
    return s;
}

class CivicDash : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();  // line height 12
        // Set after useHudStyle(), which assigns a whole new style and would wipe the unit.
        style.moneyUnit = "CR";
    }
    // Declares the variable as an integer on its first use, then sets it; later calls just change
    // the value. An id that is not passed here stays undeclared in these tests, and the cases for
    // missing variables rely on that.
    void setVar(const std::string& id, int32_t value) {
        if (!findVariableDef(content.worldState, id)) {
            VariableDef def;
            def.id = id;
            def.type = VarType::Int;
            content.worldState.variables.push_back(def);
        }
        world.setVariable(content, id, value);
    }
    // Forgets the last frame's records first, so lookups by text or colour see this frame alone.
    // Both data and clicks carry over from one call to the next: a test changes a field and draws
    // again, and the drawer itself has to reset the clicks, or the exact comparisons would find
    // the previous frame's.
    void drawMayor(UiInput input = {}) {
        drawn.clear();
        drawMayorDash(clicks, *canvas, style, data, input);
    }
    void drawStreet(UiInput input = {}) {
        drawn.clear();
        drawNeighbourhoodDash(clicks, *canvas, style, data, input);
    }
    // The fills whose top left corner is exactly this point, in the order they were drawn, so a
    // meter's track comes before the bar laid over it. The pointers lead into drawn.records and
    // are good just until the next draw clears it.
    std::vector<const DrawRecord*> fillsAt(float x, float y) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect.x == x && r.rect.y == y) out.push_back(&r);
        return out;
    }
    size_t countFills(Color color) const {
        size_t n = 0;
        for (const DrawRecord& r : drawn.records) n += r.kind == DrawKind::Fill && r.color == color;
        return n;
    }
    // In drawing order, which the lamps test depends on to match colours to neighbours.
    std::vector<Color> polygonColours() const {
        std::vector<Color> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) out.push_back(r->color);
        return out;
    }
    // Without a variable in needs the entry has no condition; with one it holds from a value of 1
    // up. The tests name "flag", which they do not declare, to get an entry that does not hold.
    DashAlert alert(const std::string& text, bool urgent = false, const std::string& needs = "") {
        DashAlert a;
        a.text = text;
        a.urgent = urgent;
        if (!needs.empty()) {
            a.when.var = needs;
            a.when.gte = 1;
        }
        return a;
    }

    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test that does not scan the rest of the text.
    bool drewTextStarting(const std::string& prefix) const {
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->text.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // The drawing tests write this record by hand and leave the world out of it; the tests of the
    // fill functions use records of their own.
    DashData data;
    HudClicks clicks;
    // A member because data.logLines keeps a pointer to it, which must stay good for as long as
    // frames are drawn.
    std::vector<std::string> log;
};

// A reading without a variable is -1 so that it can be told from a real 0. The treasury is the
// exception: it may be negative, so its default is plain 0.
TEST_F(CivicDash, TheTownRecordReadsItsVariablesOrKeepsItsDefaults) {
    TownDash bare;
    fillTownDash(hudView(), bare);
    EXPECT_FALSE(bare.ledgerOn);
    EXPECT_EQ(bare.treasury, 0);
    EXPECT_EQ(bare.trust, -1);
    EXPECT_EQ(bare.safety, -1);
    EXPECT_EQ(bare.population, -1);
    EXPECT_FALSE(bare.bellRinging);
    EXPECT_TRUE(bare.inOffice);  // no office variable: always the mayor
    EXPECT_TRUE(bare.alertText.empty());

    TownConfig& town = content.config.town;
    // Filled by position, so a new or moved field in TownConfig shifts these ids. The empty ids
    // leave their readings at the defaults, as the water check below shows.
    town = {"Dustville", "gold", "trust", "", "", "", "folk", "bell", "office", "", {}};
    content.config.ledger.title = "THE BOOKS";
    setVar("gold", -40);
    setVar("trust", 0);
    setVar("folk", 212);
    setVar("bell", 1);
    setVar("office", 0);
    TownDash full;
    fillTownDash(hudView(), full);
    EXPECT_TRUE(full.ledgerOn);
    EXPECT_EQ(full.name, "Dustville");
    EXPECT_EQ(full.treasury, -40);
    EXPECT_EQ(full.trust, 0);  // a value of 0 is a value, not "none"
    EXPECT_EQ(full.water, -1);
    EXPECT_EQ(full.population, 212);
    EXPECT_TRUE(full.bellRinging);
    EXPECT_FALSE(full.inOffice);
}

// Income adds and the salary subtracts: 5 - 12 gives -7. A line's water effect is what counts as
// its money here.
TEST_F(CivicDash, TheDaysBalanceSumsTheLedgerWithoutOverflow) {
    content.config.town.treasury = "gold";
    content.config.town.salary = "pay";
    setVar("pay", 12);
    DailyLine income;
    income.label = "Taxes";
    income.effects.water = 5;
    content.config.daily = {income};
    TownDash town;
    fillTownDash(hudView(), town);
    EXPECT_EQ(town.dayNet, 5 - 12);

    income.effects.water = kMaxInt;
    // Two such lines add up to 4294967294, twice what 32 bits with a sign can hold; the balance
    // has to stop at 2147483647 and not wrap round to a negative number.
    content.config.daily = {income, income};
    setVar("pay", 0);
    // The record is emptied before it is filled again, so the first balance cannot carry over into
    // this one.
    fillTownDash(hudView(), town = {});
    EXPECT_EQ(town.dayNet, kMaxInt);
}

// The turn is the time divided by 3000, wrapped over the entries that hold: 2999 gives 0, 3000
// gives 1, 7500 gives 2, and 9000 gives 3, which wraps to 0. Were the entry that does not hold
// given a turn, "two" would not be due at 3000. Both dashes get the same list and must agree.
TEST_F(CivicDash, AlertsAndNoticesTakeTurnsEveryThreeSeconds) {
    // The second entry does not hold, so three take turns.
    const std::vector<DashAlert> list = {alert("one"), alert("never", false, "flag"), alert("two", true),
                                         alert("three")};
    content.config.town.alerts = list;
    content.config.neighbourhood.notices = list;
    const struct {
        uint64_t nowMs;
        const char* text;
    } cases[] = {{0, "one"}, {2999, "one"}, {3000, "two"}, {7500, "three"}, {9000, "one"}};
    for (const auto& c : cases) {
        session.nowMs = c.nowMs;
        TownDash town;
        fillTownDash(hudView(), town);
        NeighbourhoodDash street;
        fillNeighbourhoodDash(hudView(), street);
        EXPECT_EQ(town.alertText, c.text) << c.nowMs;
        EXPECT_EQ(street.noticeText, c.text) << c.nowMs;
        // Of the entries that hold just "two" is urgent, and it is up at 3000, so the flag must
        // follow the entry shown and not the list as a whole.
        EXPECT_EQ(town.alertUrgent, c.nowMs == 3000) << c.nowMs;
        EXPECT_EQ(street.noticeUrgent, c.nowMs == 3000) << c.nowMs;
    }
    // The sole entry is urgent but does not hold: its flag must stay out of the record along with
    // its text.
    content.config.town.alerts = {alert("never", true, "flag")};
    TownDash none;
    fillTownDash(hudView(), none);
    EXPECT_TRUE(none.alertText.empty());
    EXPECT_FALSE(none.alertUrgent);
}

// The bar is the value's share of 62 px, rounded down: 29 gives 17.98 and so 17, 55 gives 34.1 and
// so 34. The colour changes at 30 and at 55, and each border is tried from both sides. Values
// above 100 count as 100; the largest integer would overflow if it were multiplied by 62 in 32
// bits before that limit.
TEST_F(CivicDash, MetersFillByThresholdAndAnEmptyIdShowsOnlyTheTrack) {
    const Color amber = rgb(0xE8B85C), green = rgb(0x96DC96);
    const struct {
        int32_t value;
        float width;  // 0 for no fill at all
        Color color;
    } cases[] = {{-1, 0, {}},         {0, 0, style.worldTag}, {29, 17, style.worldTag}, {30, 18, amber},
                 {54, 33, amber},     {55, 34, green},        {100, 62, green},         {150, 62, green},
                 {kMaxInt, 62, green}};
    for (const auto& c : cases) {
        data.town.trust = c.value;
        drawMayor();
        // The caption's 12-px line on the bezel (raised to T - 22) leaves the screen's top at T - 8; its four
        // 12-px rows overflow its bottom, so they pack from T - 6: the meters' row at T + 7, its track 5 px
        // lower.
        const auto at = fillsAt(241, T + 12);
        ASSERT_GE(at.size(), 1u) << c.value;
        EXPECT_EQ(at[0]->rect, (Rect{241, T + 12, 62, 5})) << c.value;  // the track
        EXPECT_EQ(at[0]->color, rgb(0x0A120C));
        // A value of 0 still records a second fill, of width 0; just a negative value leaves the
        // track alone, and then there is no second entry to look at.
        ASSERT_EQ(at.size(), c.value < 0 ? 1u : 2u) << c.value;
        if (c.value < 0) continue;
        EXPECT_EQ(at[1]->rect.w, c.width) << c.value;
        EXPECT_EQ(at[1]->color, c.color) << c.value;
    }
}

// The font's letters are 6 px wide, so the expected places and cuts follow from the letter counts.
// The weapon's 17 letters lose two: 16 would take 96 px, still too wide, while 15 take 90.
TEST_F(CivicDash, TheTownScreensTexts) {
    data.weaponName = "ABCDEFGHIJKLMNOPQ";  // 102 px: cut while 91 px or wider, with no ".."
    data.town.treasury = -5;
    data.town.dayNet = -7;
    data.town.inOffice = false;
    data.town.alertText = std::string(40, 'x');
    drawMayor();
    // The alarm colour, lightened until it reads on the screen under its scan lines.
    const Color alarm = inkUnderScanlines(style.worldTag, rgb(0x121E16), rgba(0, 0, 0, 84));
    EXPECT_TRUE(drewText("ABCDEFGHIJKLMNO"));
    EXPECT_TRUE(drewText("MUNICIPAL"));
    EXPECT_EQ(text("CR -5")->color, alarm);
    ASSERT_TRUE(drewText("-7/DAY"));
    EXPECT_EQ(text("-7/DAY")->color, alarm);
    // Set against the right edge at 413: six letters of 6 px put its start at 377.
    EXPECT_EQ(text("-7/DAY")->rect.x, 413 - 6 * 6);
    EXPECT_EQ(text("CITIZEN")->color, style.worldTag);
    // Without a population the alert may take all 190 px.
    EXPECT_TRUE(drewText(fitLabel(style, "! " + data.town.alertText, 190)));
    // 190 px hold 31 letters (186 px), the cut mark among them, out of the 42 in the full text.
    EXPECT_EQ(fitLabel(style, "! " + data.town.alertText, 190).size(), 31u);

    data.town.name = "Dustville";
    // A balance of exactly 0 gets a plus sign and the colour of a gain.
    data.town.dayNet = 0;
    data.town.inOffice = true;
    data.town.population = 1234;  // "POP 1234", 48 px
    data.town.alertUrgent = true;
    drawMayor();
    EXPECT_TRUE(drewText("Dustville MUNICIPAL"));
    EXPECT_EQ(text("+0/DAY")->color, rgb(0x96DC96));
    EXPECT_EQ(text("MAYOR")->color, rgb(0x2C2822));
    EXPECT_EQ(text("POP 1234")->rect.x, 413 - 48);
    // The population stands in the alert's row, so its 48 px come off the alert's room: 142 px are
    // left, enough for 23 letters.
    const std::string shortened = fitLabel(style, "! " + data.town.alertText, 190 - 48);
    ASSERT_TRUE(drewText(shortened));
    EXPECT_EQ(text(shortened)->color, alarm);
}

// The areas take their left and top edges but not their right and bottom ones: 506 is on the day
// plate and 548 is not, 127.5 is on the weapon plate and 128 is not. The pairs in the table sit on
// either side of such edges, so a box moved by one pixel fails here.
TEST_F(CivicDash, MayorClicks) {
    data.dayLine = "DAY 3";  // a 30-px plate text: the plate spans 506..548
    data.town.ledgerOn = true;
    const struct {
        float x, y;
        const char* what;
    } cases[] = {
        {8, T + 7, "aimedShots"},   {127.5f, T + 48.5f, "aimedShots"}, {128, T + 20, ""},
        {206, T - 19, "books"},     {421.5f, T + 50.5f, "books"},      {422, T, ""},
        {206, T - 22, "books"},     {300, T - 22.5f, ""},  // the bezel, raised to the tab's top for its caption
        {300, T + 51, ""},          {506, T - 11, "directory"},        {547.5f, T - 0.5f, "directory"},
        {548, T - 5, ""},           {W - 79, T + 7, "papers"},         {W - 39, T + 7, "inventory"},
        {W - 79, T + 31, "journal"}, {W - 39, T + 31, "books"},
    };
    for (const auto& c : cases) {
        drawMayor({c.x, c.y, true});
        EXPECT_EQ(clicked(clicks), c.what) << c.x << "," << c.y;
    }
    drawMayor({W - 39, T + 31, false});
    EXPECT_EQ(clicked(clicks), "");  // hovering is not clicking

    data.town.ledgerOn = false;
    // The bell rings here to show that it does not light the button while there is no ledger.
    data.town.bellRinging = true;
    drawMayor({W - 39, T + 31, true});
    EXPECT_EQ(clicked(clicks), "");  // "TWN" is dark without a ledger...
    EXPECT_EQ(text("TWN")->color, style.textDim);
    drawMayor({300, T, true});
    EXPECT_EQ(clicked(clicks), "books");  // ...while the screen still opens the books
    data.town.ledgerOn = true;
    drawMayor();
    EXPECT_EQ(text("TWN")->color, style.highlight);  // lit by the bell

    // A fight turns the fourth button from "TWN" into "END" at the same spot. Until it is the
    // player's turn that button is dark and takes no click, and the click must not fall through to
    // the books either.
    data.inFight = true;
    drawMayor({W - 39, T + 31, true});
    EXPECT_FALSE(drewText("TWN"));
    EXPECT_EQ(text("END")->color, style.textDim);
    EXPECT_EQ(clicked(clicks), "");
    data.myTurn = true;
    drawMayor({W - 39, T + 31, true});
    EXPECT_EQ(clicked(clicks), "endTurn");
    // The screen's own click does not depend on the fight.
    drawMayor({300, T, true});
    EXPECT_EQ(clicked(clicks), "books");
}

// Every part is given something to show, so whatever is missing from the frame is missing for want
// of a font and not of data. Parts made of text go, and with them the day plate's click area; the
// weapon plate, the screen and the buttons must go on working.
TEST_F(CivicDash, WithoutAFontTheMayorDashKeepsItsShapesAndClicks) {
    style.font = nullptr;
    data.dayLine = "DAY 3";
    data.apPerTurn = 4;
    data.town = {true, "Dustville", 10, 1, 50, 50, 50, 50, 100, true, true, "Fire!", true};
    drawMayor();
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_EQ(countFills(rgb(0x0A120C)), 0u);    // no meters
    EXPECT_TRUE(fillsAt(411, T - 18).empty());   // no bell lamp
    size_t scanlines = 0;
    // Told by their place and size: one pixel tall and as wide as the screen's inside.
    for (const DrawRecord& r : drawn.records) scanlines += r.rect.x == 211 && r.rect.w == 206 && r.rect.h == 1;
    EXPECT_GT(scanlines, 20u);                       // the screen's scanlines
    EXPECT_FALSE(fillsAt(151, T + 10).empty());      // the first pip
    EXPECT_FALSE(fillsAt(W - 41, T + 29).empty());   // the fourth button
    drawMayor({W - 39, T + 31, true});
    EXPECT_EQ(clicked(clicks), "books");
    drawMayor({20, T + 20, true});
    EXPECT_EQ(clicked(clicks), "aimedShots");
    drawMayor({W - 100, T - 5, true});  // where the day plate would be
    EXPECT_EQ(clicked(clicks), "");
}

// A neighbour with no "met" variable counts as met; one whose variable is 0 is left out, and those
// after it move up. Moods are held between -100 and 100.
TEST_F(CivicDash, TheNeighbourhoodRecordKeepsTheNeighboursMet) {
    NeighbourhoodDash bare;
    fillNeighbourhoodDash(hudView(), bare);
    EXPECT_EQ(bare.lawn, -1);
    EXPECT_EQ(bare.lawnMax, 1);
    EXPECT_EQ(bare.appeal, -1);

    NeighbourhoodConfig& street = content.config.neighbourhood;
    street.lawn = "lawn";
    // A limit of 0 would make the lawn's share a division by zero, so the fill raises it to 1.
    street.lawnMax = 0;
    street.appeal = "appeal";
    street.neighbours = {{"", "Ada", "ada_mood", "ada_met"},
                         {"", "Bo", "bo_mood", "bo_met"},
                         {"", "Cy", "cy_mood", ""},
                         {"", "Di", "", ""},
                         {"", "Ed", "ed_mood", ""}};
    setVar("lawn", 3);
    setVar("appeal", 0);
    setVar("ada_met", 1);
    setVar("ada_mood", 500);
    setVar("bo_met", 0);
    setVar("cy_mood", kMaxInt);
    // The most negative integer has no positive counterpart in 32 bits, so the limit must not be
    // worked out by negating the mood.
    setVar("ed_mood", std::numeric_limits<int32_t>::min());
    NeighbourhoodDash full;
    fillNeighbourhoodDash(hudView(), full);
    EXPECT_EQ(full.lawn, 3);
    EXPECT_EQ(full.lawnMax, 1);
    EXPECT_EQ(full.appeal, 0);
    ASSERT_EQ(full.neighbours.size(), 4u);  // Bo is not met yet
    EXPECT_EQ(full.neighbours[0].name, "Ada");
    EXPECT_EQ(full.neighbours[0].mood, 100);
    EXPECT_EQ(full.neighbours[1].name, "Cy");
    EXPECT_EQ(full.neighbours[1].mood, 100);
    // This is Di: with Bo left out, the list runs Ada, Cy, Di, Ed.
    EXPECT_EQ(full.neighbours[2].mood, 0);  // no mood variable
    EXPECT_EQ(full.neighbours[3].mood, -100);
    street.lawnMax = 10;
    fillNeighbourhoodDash(hudView(), full = {});
    EXPECT_EQ(full.lawnMax, 10);
}

// The lawn is 104 columns of one pixel. The mown count is rounded down and the percentage is
// rounded half up, so the two can differ: 1 of 8 is 13 columns and 12.5%, shown as 13%. One short
// of the largest limit leaves a single column long while the label already says 100%. Multiplying
// such values by 104 or 100 needs more than 32 bits.
TEST_F(CivicDash, TheLawnMowsItsShareAndReadsItsPercentage) {
    // The board's second row: one 12-px line below the first, which starts at T - 19.
    const float y2 = T - 19 + 12;
    // The state's colours, each darkened to read on the board's paper.
    const Color paper = rgb(0xE8E2D2);
    const Color good = inkOnPaper(rgb(0x58A04C), paper), middling = inkOnPaper(rgb(0xD89C3C), paper),
                bad = inkOnPaper(rgb(0xC44638), paper);
    // Makes sure the darkening does change this colour, since otherwise the label checks below
    // could not tell the ink from the plain state colour.
    EXPECT_NE(middling, rgb(0xD89C3C));
    const struct {
        int32_t lawn, lawnMax;
        size_t mown;
        const char* label;
        Color color;
    } cases[] = {
        {9, 10, 93, "LAWN 90%", good},       {5, 10, 52, "LAWN 50%", middling}, {0, 10, 0, "LAWN 0%", bad},
        {4, 10, 41, "LAWN 40%", bad},        {1, 8, 13, "LAWN 13%", bad},        {1, 1, 104, "LAWN 100%", good},
        {kMaxInt, 1, 104, "LAWN 100%", good}, {kMaxInt - 1, kMaxInt, 103, "LAWN 100%", good},
    };
    for (const auto& c : cases) {
        data.neighbourhood.lawn = c.lawn;
        data.neighbourhood.lawnMax = c.lawnMax;
        drawStreet();
        // Both kinds of column end at y2 + 12, but a mown one is 2 px tall and a long one 3 to 7,
        // so a column is counted once. Their sum of 104 shows that there is no gap and no overlap
        // where the two meet.
        size_t mown = 0, grass = 0;
        for (const DrawRecord& r : drawn.records) {
            if (r.kind != DrawKind::Fill || r.rect.w != 1) continue;
            if (r.rect.y == y2 + 10 && r.rect.h == 2) ++mown;
            if (r.rect.y + r.rect.h == y2 + 12 && r.rect.h >= 3 && r.rect.h <= 7) ++grass;
        }
        EXPECT_EQ(mown, c.mown) << c.lawn << "/" << c.lawnMax;
        EXPECT_EQ(mown + grass, 104u) << c.lawn << "/" << c.lawnMax;
        ASSERT_TRUE(drewText(c.label)) << c.lawn << "/" << c.lawnMax;
        EXPECT_EQ(text(c.label)->color, c.color) << c.label;
    }
    // The stripes are 6 px wide, the first dark; the long grass runs 3, 5, 7, 4, 6, a third of it brighter.
    data.neighbourhood.lawn = 1;
    // 13 columns are mown, numbers 0 to 12, and column n stands at x 186 + n; so 192 opens the
    // second stripe and 199 is the first long column.
    data.neighbourhood.lawnMax = 8;
    drawStreet();
    EXPECT_EQ(fillsAt(186, y2 + 10)[0]->color, rgb(0x609646));
    EXPECT_EQ(fillsAt(192, y2 + 10)[0]->color, rgb(0x78AE56));
    EXPECT_EQ(fillsAt(199, y2 + 8)[0]->color, rgb(0x969E4A));  // column 13: 3 + 91 mod 5 = 4 high
    EXPECT_EQ(fillsAt(213, y2 + 5)[0]->color, scaleColor(rgb(0x969E4A), 120));  // column 27: 7 high

    data.neighbourhood.lawn = -1;
    drawStreet();
    EXPECT_TRUE(fillsAt(186, y2 + 12).empty());  // no soil
    EXPECT_FALSE(drewTextStarting("LAWN"));
}

// The count is (appeal + 10) / 20 rounded down, at most 5: 29 gives 39 / 20 and so 1, 30 gives 40
// / 20 and so 2. Adding 10 to the largest integer would overflow, so the value must be limited
// first. In the table, -1 lit stands for no houses at all, dark ones included.
TEST_F(CivicDash, KerbAppealLightsAHouseForEveryTwentyRoundedHalfUp) {
    const Color roof = rgb(0xC45C3C), band = rgb(0xC4BCA8);
    const struct {
        int32_t appeal;
        int lit;
    } cases[] = {{-1, -1}, {0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {89, 4}, {90, 5}, {100, 5}, {kMaxInt, 5}};
    for (const auto& c : cases) {
        data.neighbourhood.appeal = c.appeal;
        drawStreet();
        const std::vector<Color> colours = polygonColours();
        const auto lit = std::count(colours.begin(), colours.end(), roof);
        // An unlit house has its polygon in the band's grey in place of the roof's red, so the two
        // counts together give the number of houses.
        const auto dark = std::count(colours.begin(), colours.end(), band);
        EXPECT_EQ(lit, std::max(0, c.lit)) << c.appeal;
        EXPECT_EQ(lit + dark, c.lit < 0 ? 0 : 5) << c.appeal;
    }
}

// Moods from 20 up are good, from -20 down bad, and 19 and -19 are still in between. Eight
// neighbours are given for seven places; the eighth gets neither a lamp nor a letter.
TEST_F(CivicDash, NeighboursLampsByMoodAndOnlySevenOfThem) {
    const Color good = rgb(0x58A04C), middling = rgb(0xD89C3C), bad = rgb(0xC44638);
    data.neighbourhood.neighbours = {{"A", 20}, {"B", -20}, {"C", 19}, {"D", -19},
                                     {"E", 100}, {"F", -100}, {"G", 0}, {"H", 50}};
    drawStreet();
    // Picked out of the frame's polygons by the three state colours, which works because the
    // backdrop and the buttons' lamps use others and no house is drawn at the default appeal.
    std::vector<Color> lamps;
    for (const Color c : polygonColours())
        if (c == good || c == bad || c == middling) lamps.push_back(c);
    EXPECT_EQ(lamps, (std::vector<Color>{good, bad, middling, middling, good, bad, middling}));
    EXPECT_TRUE(drewText("G"));
    EXPECT_EQ(text("G")->rect.x, 197 + 34 * 6 - 3);  // centred on its lamp
    EXPECT_FALSE(drewText("H"));
}

// This plate cuts the weapon's name with a mark, unlike the mayor's: 12 letters and ".." take 84
// px, and one letter more would pass 88. First the fallbacks without an address or a notice, then
// both set.
TEST_F(CivicDash, TheHouseBoardsTextsAndNotice) {
    data.weaponName = "ABCDEFGHIJKLMNOPQ";
    data.water = 12;
    drawStreet();
    EXPECT_TRUE(drewText("ABCDEFGHIJKL.."));  // fitted to 88 px
    EXPECT_TRUE(drewText("THE HOUSE"));
    EXPECT_EQ(text("CR 12")->rect.x, 438 - 30);
    EXPECT_TRUE(drewText("HOMEOWNER"));
    EXPECT_EQ(countFills(rgb(0xF6ECC4)), 0u);  // no notice, no strip

    data.neighbourhood.address = "12 ELM ROW";
    data.neighbourhood.noticeText = "Bins out tonight";
    data.neighbourhood.noticeUrgent = true;
    // A negative amount means there is no money to show, so the "CR" text goes altogether.
    data.water = -1;
    drawStreet();
    ASSERT_FALSE(fillsAt(186, T - 23).empty());  // the address plate, a line and two pixels tall
    EXPECT_EQ(fillsAt(186, T - 23)[0]->rect.w, 10 * 6 + 8);
    EXPECT_FALSE(drewTextStarting("CR"));
    // The notice's paper, a line and two pixels tall, its foot kept a pixel above the board's band.
    ASSERT_FALSE(fillsAt(186, T + 48 - 14).empty());
    EXPECT_EQ(fillsAt(186, T + 48 - 14)[0]->color, rgb(0xF6ECC4));
    EXPECT_EQ(fillsAt(186, T + 48 - 14)[0]->rect.h, 14.0f);
    EXPECT_EQ(text("Bins out tonight")->color, rgb(0xC44638));
}

// The board takes clicks from 180 up to but not including 450, a wider area than the mayor's
// screen; the buttons and the day plate stand where they do on the other dash.
TEST_F(CivicDash, NeighbourhoodClicksAndTheBookButton) {
    data.dayLine = "DAY 3";
    data.neighbourhood.ledgerOn = true;
    const struct {
        float x, y;
        const char* what;
    } cases[] = {
        {8, T + 7, "aimedShots"},    {180, T - 21, "books"},    {449.5f, T + 50.5f, "books"},
        {450, T + 10, ""},           {179.5f, T, ""},           {506, T - 11, "directory"},
        {W - 79, T + 7, "papers"},   {W - 39, T + 7, "inventory"}, {W - 79, T + 31, "journal"},
        {W - 39, T + 31, "books"},
    };
    for (const auto& c : cases) {
        drawStreet({c.x, c.y, true});
        EXPECT_EQ(clicked(clicks), c.what) << c.x << "," << c.y;
    }
    drawStreet();
    ASSERT_NE(text("BOOK"), nullptr);  // whole, beside the small lamp
    EXPECT_EQ(text("BOOK")->color, style.text);  // no urgent notice: unlit
    data.neighbourhood.noticeUrgent = true;
    drawStreet();
    EXPECT_EQ(text("BOOK")->color, style.highlight);
    // The notice is still urgent here, yet without a ledger the button takes no click.
    data.neighbourhood.ledgerOn = false;
    drawStreet({W - 39, T + 31, true});
    EXPECT_EQ(clicked(clicks), "");
    data.inFight = data.myTurn = true;
    drawStreet({W - 39, T + 31, true});
    EXPECT_EQ(clicked(clicks), "endTurn");
    EXPECT_FALSE(drewText("BOOK"));
}

// As on the mayor's dash, the strips and plates made for text go and the drawn shapes stay. The
// rows also move, because the height of a line sets where the second one begins.
TEST_F(CivicDash, WithoutAFontTheLawnHousesAndLampsStillDraw) {
    style.font = nullptr;
    data.dayLine = "DAY 3";
    data.water = 5;
    data.neighbourhood = {true, "12 ELM ROW", 5, 10, 50, {{"Ada", 30}}, "Bins", true};
    drawStreet();
    const float y2 = T - 19 + 16;  // the 16-px line height of no font
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_FALSE(fillsAt(186, y2 + 12).empty());   // soil
    EXPECT_FALSE(fillsAt(186, y2 + 10).empty());   // the first mown column
    // The appeal of 50 lights three houses of five, but an unlit house has its polygon too, so all
    // five count.
    EXPECT_EQ(drawn.count(DrawKind::Polygon) - 1, 5u + 2 + 12);  // the backdrop, houses, one lamp, the buttons' lamps
    EXPECT_EQ(countFills(rgb(0x3A4A3C)), 0u);      // no address plate
    EXPECT_EQ(countFills(rgb(0xF6ECC4)), 0u);      // no notice strip
    drawStreet({300, T, true});
    EXPECT_EQ(clicked(clicks), "books");
    drawStreet({W - 100, T - 5, true});
    EXPECT_EQ(clicked(clicks), "");
}

// The sprite stands in for the drawn strip, whose fill would begin at (0, T); the pieces on top of
// it are still drawn by code. Each dash sets the picture at its own height. The atlas is local, so
// data.atlas must not be drawn from after this test's body.
TEST_F(CivicDash, TheDashSpriteReplacesOnlyTheStrip) {
    SpriteAtlas atlas;
    Sprite sprite;
    sprite.id = "ui.dash";
    sprite.w = 640;
    sprite.h = 83;
    atlas.sprites.push_back(sprite);
    data.atlas = &atlas;
    drawMayor();
    ASSERT_NE(drawn.findSprite("ui.dash"), nullptr);
    EXPECT_EQ(drawn.findSprite("ui.dash")->rect.y, T - 23);
    EXPECT_TRUE(fillsAt(0, T).empty());
    drawStreet();
    EXPECT_EQ(drawn.findSprite("ui.dash")->rect.y, T - 25);
    EXPECT_TRUE(fillsAt(0, T).empty());
    EXPECT_FALSE(fillsAt(180, T - 21).empty());  // the board is still drawn
}

// Through the frame: the theme's dash fills the kind's record, draws it and acts on its books click.
TEST_F(CivicDash, TheFrameFillsAndDrawsEachKind) {
    content.config.town.name = "Dustville";
    content.config.neighbourhood.address = "12 ELM ROW";
    const struct {
        const char* dash;
        const char* header;
    } cases[] = {{"mayor", "Dustville MUNICIPAL"}, {"neighbourhood", "12 ELM ROW"}};
    for (const auto& c : cases) {
        content.config.ui.dash = c.dash;
        hudSink->panelRequests.clear();
        drawn.clear();
        drawHud(hudView(), dashState, *canvas, style, {300, T + 20, true}, *hudSink);
        EXPECT_TRUE(drewText(c.header)) << c.dash;
        ASSERT_EQ(hudSink->panelRequests.size(), 1u) << c.dash;
        EXPECT_EQ(hudSink->panelRequests[0], (std::pair<std::string, PanelFlag>{"toggle", PanelFlag::Books})) << c.dash;
    }
}

// One real frame of each kind on the software renderer, kept as a picture under the build folder.
TEST_F(CivicDash, AFrameOfEachKindOnTheSoftwareRenderer) {
    // The style is replaced by the one made from the content, but the font keeps the 12-px line
    // that SetUp gave it, and the pixel checked at T - 19 + 12 + 10 depends on that.
    style = makeUiStyle(content, &font);
    log = {"You water the roses.", "The bell rings."};
    data.logLines = &log;
    data.hp = 14;
    data.maxHp = 20;
    data.apPerTurn = 6;
    data.dayLine = "DAY 4  07:30";
    data.water = 18;
    // The readings are spread over the meters' cases: 72 is green, 41 amber, 18 below both
    // borders, and -1 leaves a bare track. The neighbours in the next record likewise cover the
    // three lamp colours.
    data.town = {true, "Dustville", 1250, -15, 72, 41, 18, -1, 212, true, true, "Well pump failing", true};
    data.neighbourhood = {true, "12 ELM ROW", 7, 10, 55, {{"Ada", 40}, {"Bo", 0}, {"Cy", -35}}, "Bins out", false};
    const auto px = [this](float x, float y) { return pixelAt(static_cast<int>(x), static_cast<int>(y)); };
    using Rgb = std::array<int, 3>;
    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);

    canvas->beginFrame(rgba(0, 0, 0));
    drawMayor();
    EXPECT_EQ(px(207, T), (Rgb{0xB0, 0xA8, 0x92}));  // the screen's frame, left of its well
    EXPECT_EQ(px(62, T + 4), (Rgb{0x70, 0x68, 0x56}));  // the plate's brass hanger
    std::string path = (folder / "hud_mayor.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // Starts from black again, so that nothing of the mayor's dash shows in the second picture.
    canvas->beginFrame(rgba(0, 0, 0));
    drawStreet();
    EXPECT_EQ(px(444, T), (Rgb{0xC4, 0xC6, 0xC4}));  // the post
    EXPECT_EQ(px(430, T + 20), (Rgb{0xE8, 0xE2, 0xD2}));  // the board's paper
    // Column 0 of the lawn; 7 of 10 mows 72 columns, so this one is short grass.
    EXPECT_EQ(px(186, T - 19 + 12 + 10), (Rgb{0x60, 0x96, 0x46}));  // the first mown stripe
    path = (folder / "hud_neighbourhood.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace mayor_neighbourhood_dash_test
}  // namespace qm::game
