// The yard and hunter dashes: their records filled from the ledger, the writ book and the world, and their
// drawers against the recording canvas and, once each, the software renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "sim/clock.h"
#include "tests/ui/hud/hud_fixture.h"
#include "ui/hud/dash.h"
#include "ui/hud/hud_frame.h"

namespace qm::game {
namespace {

class YardHunterDash : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
        style.moneyUnit = "L";
    }
    // An integer world variable whose value is `value` (its declared default).
    void defineVar(const std::string& id, int32_t value, std::vector<std::string> names = {}) {
        VariableDef def;
        def.id = id;
        // With names the variable is an enumeration and its value the index of a name. The world
        // gets no value of its own here, so readers fall back to the default.
        def.type = names.empty() ? VarType::Int : VarType::Enum;
        def.defaultValue = value;
        def.values = std::move(names);
        content.worldState.variables.push_back(def);
    }
    // The click flags are not cleared here: tests that expect false after an earlier true rely on
    // the drawer to rewrite them.
    void drawYard(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawYardDash(clicks, *canvas, style, data, input);
    }
    void drawHunter(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawHunterDash(clicks, *canvas, style, data, input);
    }
    size_t fills(const Rect& r) const { return drawn.countRect(DrawKind::Fill, r); }
    const DrawRecord* fillOf(const Rect& r) const {
        for (const DrawRecord& rec : drawn.records)
            if (rec.kind == DrawKind::Fill && rec.rect == r) return &rec;
        return nullptr;
    }
    // Compares the corner alone and keeps the last match, the one lying on top: a gauge's coloured
    // part can share its corner with the background drawn before it.
    const DrawRecord* lastFillAt(float x, float y) const {
        const DrawRecord* found = nullptr;
        for (const DrawRecord& rec : drawn.records)
            if (rec.kind == DrawKind::Fill && rec.rect.x == x && rec.rect.y == y) found = &rec;
        return found;
    }
    // A text that wasn't drawn becomes {-1, -1}, so the comparison fails in the ordinary way
    // instead of reading through null.
    static Vec2 at(const DrawRecord* r) { return r ? Vec2{r->rect.x, r->rect.y} : Vec2{-1, -1}; }
    int32_t today() { return currentDay(&world, content); }

    HudClicks clicks;
    static constexpr float T = 302;
    static constexpr float W = 640;
};

// ---- the yard's record

TEST(YardDeadlineLabel, ShortensTheTimerAndCountsDown) {
    // The rows fix these rules: the text ends at a colon, a leading "The " goes, and a name over
    // nine letters is cut at its last space from 3 to 9, or else at nine. Zero or fewer days read
    // TODAY. The last row's count is too large for a signed 32-bit number.
    const struct {
        const char* label;
        int64_t days;
        const char* shown;
    } cases[] = {
        {"The Mortgage: pay it", 3, "MORTGAGE 3D"},
        {"BIG FISH DELIVERY DUE", 1, "BIG FISH 1D"},   // last space at 8
        {"SCRAPMETAL CONTRACT", 0, "SCRAPMETA TODAY"},  // no space at 3..9
        {"AN OX AT NOON", -4, "AN OX AT TODAY"},
        {"AB CDEFGHIJKL", 2, "AB CDEFGH 2D"},           // its only space is at 2
        {"Payday: the crew wants paying", 3, "PAYDAY 3D"},
        {"theory", 5, "THEORY 5D"},                     // "THE" without its space stays
        {"ABCDEFGHI", 9, "ABCDEFGHI 9D"},               // nine letters are short enough
        {"", 1, " 1D"},
        {"X", 4294967295LL, "X 4294967295D"},
    };
    for (const auto& c : cases) EXPECT_EQ(yardDeadlineLabel(c.label, c.days), c.shown) << c.label;
}

TEST_F(YardHunterDash, AnUntitledLedgerLeavesTheYardRecordEmpty) {
    // Debt and timer are both set, so the empty record can only come from the missing title, which
    // is what switches the ledger on.
    content.config.ledger.debt = "debt";
    defineVar("debt", 40);
    world.timers.push_back({"t", "Rent", today()});
    YardDash yard;
    fillYardDash(hudView(), yard);
    EXPECT_EQ(yard, YardDash{});
}

TEST_F(YardHunterDash, YardRecordFromTheLedgerAndTheWorld) {
    LedgerConfig& ledger = content.config.ledger;
    ledger.title = "The Books";
    ledger.debt = "debt";
    defineVar("debt", 250);
    defineVar("hiredA", 1);
    defineVar("hiredB", 0);
    defineVar("moraleA", 30);
    // In each row the fourth string names the variable that tells whether the hand is hired, and
    // the sixth the one for morale. Just a and c count, which gives {30, 75}.
    ledger.crew = {{"a", "A", "", "hiredA", "", "moraleA"},
                   {"b", "B", "", "hiredB", "", "moraleA"},   // not hired: no lamp
                   {"c", "C", "", "", "", ""},                // hired with no variable, morale 75
                   {"d", "D", "", "nosuchvar", "", ""}};     // an unknown variable reads 0: not hired
    content.config.daily.resize(2);
    // The day's net adds up the water of the daily effects: -12 + 5 is -7.
    content.config.daily[0].effects.water = -12;
    content.config.daily[1].effects.water = 5;
    // The latest comes first in the list, so taking the first entry would fail. One day left is
    // urgent; two days, further down, are not.
    world.timers = {{"late", "Later", today() + 5}, {"soon", "Soonest", today() + 1}, {"tie", "Tie", today() + 1}};
    YardDash yard;
    fillYardDash(hudView(), yard);
    EXPECT_TRUE(yard.ledgerOn);
    EXPECT_EQ(yard.dayNet, -7);
    EXPECT_EQ(yard.owed, 250);
    EXPECT_EQ(yard.deadline, "SOONEST 1D");  // of equal due days the first in the list
    EXPECT_TRUE(yard.deadlineUrgent);
    EXPECT_EQ(yard.crewMorale, (std::vector<int32_t>{30, 75}));

    world.timers = {{"late", "Later", today() + 2}};
    // A new record for each fill, so nothing checked below can be left over from the one before.
    yard = {};
    fillYardDash(hudView(), yard);
    EXPECT_EQ(yard.deadline, "LATER 2D");
    EXPECT_FALSE(yard.deadlineUrgent);
    world.timers.clear();
    yard = {};
    fillYardDash(hudView(), yard);
    EXPECT_TRUE(yard.deadline.empty());
    EXPECT_FALSE(yard.deadlineUrgent);
}

TEST_F(YardHunterDash, SavedExtremesDoNotOverflowTheYardSums) {
    content.config.ledger.title = "The Books";
    content.config.daily.resize(2);
    // The true sum, 4294967294, doesn't fit; it has to stop at the maximum, where plain 32-bit
    // wrapping would give -2.
    content.config.daily[0].effects.water = std::numeric_limits<int32_t>::max();
    content.config.daily[1].effects.water = std::numeric_limits<int32_t>::max();
    world.timers = {{"t", "Far", std::numeric_limits<int32_t>::max()}};
    YardDash yard;
    fillYardDash(hudView(), yard);
    EXPECT_EQ(yard.dayNet, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(yard.deadline,
              "FAR " + std::to_string(int64_t{std::numeric_limits<int32_t>::max()} - today()) + "D");
    // The smallest day less a today above zero leaves the 32-bit range, so the difference needs 64
    // bits; wrapped, a day long past would look far ahead.
    world.timers = {{"t", "Past", std::numeric_limits<int32_t>::min()}};
    yard = {};
    fillYardDash(hudView(), yard);
    EXPECT_EQ(yard.deadline, "PAST TODAY");
    EXPECT_TRUE(yard.deadlineUrgent);
}

// ---- the yard's drawing

TEST_F(YardHunterDash, YardWaterCounterDigits) {
    // The counter shows 0 to 99999 and holds other values at the nearer end. A number has at least
    // one digit of its own, so an empty store still shows one coloured 0 after the dim padding.
    const struct {
        int32_t water;
        const char* digits;
        int ownDigits;
        bool low;
    } cases[] = {{-1, "00000", 1, true}, {7, "00007", 1, true}, {42, "00042", 2, false},
                 {123456, "99999", 5, false}};
    for (const auto& c : cases) {
        DashData data;
        data.water = c.water;
        drawYard(data);
        for (int i = 0; i < 5; ++i) {
            const float x = 398 + 10.0f * static_cast<float>(i);
            EXPECT_EQ(fills({x, T - 4, 9, 11}), 1u) << c.water << " cell " << i;  // as tall as a digit
            const DrawRecord* digit = nullptr;
            for (const DrawRecord& r : drawn.records)
                if (r.kind == DrawKind::Text && r.rect.x == x + 1 && r.rect.y == T - 5) digit = &r;  // on the face
            ASSERT_NE(digit, nullptr) << c.water << " digit " << i;
            EXPECT_EQ(digit->text, std::string(1, c.digits[i])) << c.water;
            // For 42 the two own digits leave cells 0 to 2 dim and colour cells 3 and 4. Low water
            // changes the own digits alone.
            const Color ink = i < 5 - c.ownDigits ? scaleColor(style.text, 45)
                              : c.low             ? style.worldTag
                                                  : style.highlight;
            EXPECT_EQ(digit->color, ink) << c.water << " digit " << i;
        }
    }
    EXPECT_EQ(text("L")->rect.x, 388);
}

TEST_F(YardHunterDash, YardLedgerLines) {
    // Zero counts as good and carries no sign, while a gain gets a plus.
    const struct {
        int32_t net;
        const char* shown;
        bool good;
    } nets[] = {{0, "A DAY 0", true}, {-12, "A DAY -12", false}, {7, "A DAY +7", true}};
    DashData data;
    data.yardDash.ledgerOn = true;
    for (const auto& n : nets) {
        data.yardDash.dayNet = n.net;
        drawYard(data);
        ASSERT_NE(text(n.shown), nullptr) << n.shown;
        EXPECT_EQ(text(n.shown)->color, n.good ? style.checkTag : style.worldTag);
        EXPECT_EQ(text(n.shown)->rect.y, T + 8);  // a line and a pixel under the digits at T - 5
    }
    // With 12-px lines the deadline fits under the net and the debt, each a line and a pixel lower.
    data.yardDash.owed = 80;
    data.yardDash.deadline = "RENT TODAY";
    data.yardDash.deadlineUrgent = true;
    drawYard(data);
    EXPECT_EQ(text("OWED 80")->rect.y, T + 21);
    EXPECT_EQ(text("OWED 80")->color, style.worldTag);
    EXPECT_EQ(text("RENT TODAY")->rect.y, T + 34);
    EXPECT_EQ(text("RENT TODAY")->color, style.worldTag);
    data.yardDash.deadlineUrgent = false;
    drawYard(data);
    EXPECT_EQ(text("RENT TODAY")->color, style.text);
    // Lines 24 px high: even packed from the counter's top the rows pass its foot, so the deadline and then
    // the debt give way; the digits and the net stay.
    font.base.lineHeight = 24;
    // The same font object has changed, so the layout must take the line height anew at each draw.
    drawYard(data);
    EXPECT_FALSE(drewText("RENT TODAY"));
    EXPECT_FALSE(drewText("OWED 80"));
    EXPECT_TRUE(drewText("A DAY +7"));
}

TEST_F(YardHunterDash, YardWithoutALedger) {
    DashData data;
    data.parched = true;
    data.yardDash.crewMorale = {90};  // never filled without a ledger, and not shown either way
    data.yardDash.deadline = "RENT TODAY";
    drawYard(data);
    EXPECT_FALSE(drewText("A DAY 0"));
    EXPECT_FALSE(drewText("RENT TODAY"));
    // With no ledger the first row under the digits is free, and the warning stands where the net
    // would.
    ASSERT_TRUE(drewText("PARCHED"));
    EXPECT_EQ(text("PARCHED")->rect.y, T + 8);
    EXPECT_EQ(text("BKS")->color, style.textDim);
    drawYard(data, {W - 30, T + 40, true});
    EXPECT_FALSE(clicks.books);  // the disabled button
    // The counter takes clicks from x 384 up to, but not including, 496, ledger or not.
    drawYard(data, {384, T - 5, true});
    EXPECT_TRUE(clicks.books);  // the counter opens the books all the same
    drawYard(data, {496, T + 10, true});
    EXPECT_FALSE(clicks.books);  // its right edge is outside
}

TEST_F(YardHunterDash, YardCrewLamps) {
    DashData data;
    data.yardDash.ledgerOn = true;
    // From 50 up a lamp is good, from 25 to 49 amber, and below that bad, negative values
    // included. Fourteen hands get twelve lamps, the last at 389 + 11 * 9 = 488.
    data.yardDash.crewMorale = {50, 49, 25, 24, -3, 75, 80, 80, 80, 80, 80, 80, 80, 80};
    drawYard(data);
    // A lamp's body is a 4 x 6 fill one pixel right of its spot.
    std::vector<const DrawRecord*> lamps;
    for (const DrawRecord& r : drawn.records)
        if (r.kind == DrawKind::Fill && r.rect.w == 4 && r.rect.h == 6 && r.rect.y == T - 13) lamps.push_back(&r);
    ASSERT_EQ(lamps.size(), 12u);
    const Color amber = Color{0xFF3CA0E2u};
    const Color expected[] = {style.checkTag, amber, amber, style.worldTag, style.worldTag, style.checkTag};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lamps[i]->rect.x, 389 + 9.0f * static_cast<float>(i));
        EXPECT_EQ(lamps[i]->color, expected[i]) << i;
    }
    EXPECT_EQ(lamps[11]->rect.x, 389 + 99);
}

TEST_F(YardHunterDash, YardFourthButtonAndClicks) {
    DashData data;
    data.yardDash.ledgerOn = true;
    data.dayLine = "DAY 3";
    // One spot serves two buttons: BKS in peace and END in a fight. Outside the local turn END is
    // dim and takes no click, and the click must not open the books instead.
    const UiInput onFourth{W - 40, T + 30, true};
    drawYard(data, onFourth);
    EXPECT_TRUE(clicks.books);
    EXPECT_FALSE(drewText("END"));
    EXPECT_EQ(text("BKS")->color, style.highlight);  // hovered, never lit of itself
    drawYard(data);
    EXPECT_EQ(text("BKS")->color, style.text);

    data.inFight = true;
    drawYard(data, onFourth);
    EXPECT_FALSE(clicks.endTurn);
    EXPECT_FALSE(clicks.books);
    EXPECT_FALSE(drewText("BKS"));
    EXPECT_EQ(text("END")->color, style.textDim);
    data.myTurn = true;
    drawYard(data, onFourth);
    EXPECT_TRUE(clicks.endTurn);
    EXPECT_FALSE(clicks.books);

    // Each row names the flag it expects through a member pointer, and several spots are the first
    // or last pixel of an area. The fight and the local turn are still on, so these areas have to
    // work then too.
    const struct {
        UiInput input;
        bool HudClicks::*member;
    } cases[] = {
        {{8, T + 7, true}, &HudClicks::aimedShots},   {{127, T + 48, true}, &HudClicks::aimedShots},
        {{138, T - 11, true}, &HudClicks::directory}, {{138 + 42 - 1, T - 1, true}, &HudClicks::directory},
        {{W - 80, T + 6, true}, &HudClicks::papers},  {{W - 40, T + 6, true}, &HudClicks::inventory},
        {{W - 80, T + 30, true}, &HudClicks::journal}, {{450, T + 20, true}, &HudClicks::books},
    };
    for (const auto& c : cases) {
        drawYard(data, c.input);
        EXPECT_TRUE(clicks.*c.member) << c.input.x << "," << c.input.y;
    }
    // The area begins at x 8 and 127 still hits, so 128 is the first miss.
    drawYard(data, {128, T + 20, true});
    EXPECT_FALSE(clicks.aimedShots);
    drawYard(data, {138 + 43, T - 5, true});  // one past the day tab ("DAY 3" is 30 px, its tab 43)
    EXPECT_FALSE(clicks.directory);
}

TEST_F(YardHunterDash, YardWithoutAFontDrawsNoTextAndKeepsItsClicks) {
    style.font = nullptr;
    DashData data;
    data.dayLine = "DAY 3";
    data.water = 5;
    data.yardDash.ledgerOn = true;
    data.yardDash.crewMorale = {80};
    // This spot is on the day tab when there is a font; without one there is no tab to hit.
    drawYard(data, {140, T - 6, true});
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_FALSE(clicks.directory);
    // A cell is a line less one pixel: 11 px with the test font and 15 with the 16-px line used
    // when there is none.
    EXPECT_EQ(fills({398, T - 4, 9, 15}), 1u);  // digit cells at 16-px lines
    EXPECT_EQ(fillOf({389, T - 13, 4, 6})->color, style.checkTag);
    for (const UiInput in : {UiInput{20, T + 20, true}, UiInput{400, T, true}, UiInput{W - 40, T + 30, true},
                             UiInput{W - 70, T + 10, true}}) {
        drawYard(data, in);
        EXPECT_TRUE(clicks.aimedShots || clicks.books || clicks.papers) << in.x;
    }
}

TEST_F(YardHunterDash, YardGaugesAndWeaponName) {
    DashData data;
    data.hp = 5;
    data.maxHp = 20;
    data.weaponName = "Long Rifle of Dusty Roads";  // 150 px
    drawYard(data);
    // The gauge is 38 px high and grows upwards from T + 47: 38 * 5 / 20 is 9.5, cut to 9.
    const Rect bar{509, T + 47 - 9, 8, 9};
    ASSERT_NE(fillOf(bar), nullptr);
    EXPECT_EQ(fillOf(bar)->color, style.worldTag);
    // Low hit points in the alarm colour, or on an alarm plate (the fixture's colours are codes, not a theme
    // that reads: the sample's are measured by the whole-frame checks).
    const DrawRecord* low = text("5");
    ASSERT_NE(low, nullptr);
    const DrawRecord* plate = lastFillAt(low->rect.x - 1, low->rect.y - 1);  // its plate, a pixel out
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(low->color == style.worldTag || plate->color == style.worldTag);
    // The name simply stops at the last letter that fits, without the two dots of the writ card.
    EXPECT_TRUE(drewText("Long Rifle of D"));  // 15 letters, 90 px
    // A maximum of 0 must not become a divisor; the gauge is drawn full, all 38 px.
    data.hp = 99;
    data.maxHp = 0;
    drawYard(data);
    EXPECT_EQ(fillOf({509, T + 9, 8, 38})->color, style.checkTag);
    // The players are set out from right to left, P2 at 294 and P3 82 px before it at 212, with
    // the bar 30 px in and the name 3.
    data.otherPlayers = {{"P2", 1, 10}, {"P3", 10, 10}};
    drawYard(data);
    EXPECT_EQ(lastFillAt(294 + 30, T - 9)->color, style.worldTag);
    EXPECT_EQ(lastFillAt(212 + 30, T - 9)->color, style.checkTag);
    EXPECT_EQ(text("P3")->rect.x, 215);
}

// ---- the hunter's record

TEST_F(YardHunterDash, HunterRecordShowsTheNewestOpenWrit) {
    WritBook& book = content.config.writBook;
    content.quests["old"] = test::makeQuest("old", "o");
    content.quests["new"] = test::makeQuest("new", "n");
    content.quests["done"] = test::makeQuest("done", "d");
    defineVar("jebState", 1, {"free", "dead", "delivered"});
    Writ oldWrit;
    oldWrit.quest = "old";
    oldWrit.target = "Old Jeb";
    oldWrit.terms = "ALIVE";
    oldWrit.reward = 150;
    oldWrit.condition = "jebState";
    Writ newWrit = oldWrit;
    newWrit.quest = "new";
    newWrit.target = "New Nell";
    // With no condition there is no variable to read, so the status stays AT LARGE.
    newWrit.condition = "";
    Writ doneWrit = oldWrit;
    doneWrit.quest = "done";
    doneWrit.target = "Done Dan";
    book.writs = {oldWrit, newWrit, doneWrit};
    world.quests = {{"old", "s", {}, 0}, {"new", "s", {}, 0}, {"done", "end", {}, 0}};

    HunterDash hunter;
    fillHunterDash(hudView(), hunter);
    EXPECT_EQ(hunter, HunterDash{});  // no title, no book

    book.title = "Writs";
    fillHunterDash(hudView(), hunter);
    EXPECT_TRUE(hunter.writBookOn);
    EXPECT_EQ(hunter.writTarget, "New Nell");  // "done" is at its final stage
    EXPECT_EQ(hunter.writStatus, "AT LARGE");
    EXPECT_FALSE(hunter.writStatusGood);

    // A stage the quest doesn't know makes the writ count as not open, so the older one shows. Its
    // variable stands at 1, the name "dead".
    world.quests[1].stage = "nosuchstage";
    hunter = {};
    fillHunterDash(hudView(), hunter);
    EXPECT_EQ(hunter.writTarget, "Old Jeb");
    EXPECT_EQ(hunter.writTerms, "ALIVE");
    EXPECT_EQ(hunter.writReward, 150);
    EXPECT_EQ(hunter.writStatus, "DEAD");
    EXPECT_FALSE(hunter.writStatusGood);

    // Drops the old quest; what remains is one at an unknown stage and one finished, so the target
    // stays empty though the book is on.
    world.quests.erase(world.quests.begin());
    hunter = {};
    fillHunterDash(hudView(), hunter);
    EXPECT_TRUE(hunter.writTarget.empty());
    EXPECT_EQ(hunter.irons, -1);  // the rules name no restraint
}

TEST_F(YardHunterDash, HunterIronsCountTheRestraintCarried) {
    content.config.writBook.title = "Writs";
    content.config.combat.restraint = "irons";
    // No inventory gives -1, the same as rules without a restraint, while an empty one gives 0.
    // Stacks of the restraint are added up, 2 + 3, and the rope is passed over.
    me().inventory.reset();
    HunterDash hunter;
    fillHunterDash(hudView(), hunter);
    EXPECT_EQ(hunter.irons, -1);
    me().inventory = Inventory{};
    hunter = {};
    fillHunterDash(hudView(), hunter);
    EXPECT_EQ(hunter.irons, 0);
    me().inventory->items.push_back({"irons", 2});
    me().inventory->items.push_back({"rope", 1});
    me().inventory->items.push_back({"irons", 3});
    hunter = {};
    fillHunterDash(hudView(), hunter);
    EXPECT_EQ(hunter.irons, 5);
}

// ---- the hunter's drawing

TEST_F(YardHunterDash, HunterCartridgesAndIrons) {
    // A cartridge stands a pixel inside its slot and 2 px higher, so the two can't be mistaken for
    // each other.
    const auto cartridges = [&] {
        size_t n = 0;
        for (int i = 0; i < 10; ++i) n += fills({13 + 6.0f * static_cast<float>(i), T + 38, 3, 7});
        return n;
    };
    // Looks at four places though three pairs are the most that show, so a fourth would be
    // counted.
    const auto cuffs = [&] {
        size_t n = 0;
        for (int i = 0; i < 4; ++i) n += fills({84 + 12.0f * static_cast<float>(i), T + 40, 4, 4});
        return n;
    };
    // Twelve rounds fill ten slots and leave "+2"; -1 fills none. Five irons show three pairs and
    // a plus, 0 is said in words, and -1, no count at all, says nothing.
    const struct {
        int32_t ammo, irons;
        size_t shells;
        const char* more;
        size_t pairs;
        bool plus, none;
    } cases[] = {
        {12, 5, 10, "+2", 3, true, false}, {-1, 0, 0, nullptr, 0, false, true}, {3, 2, 3, nullptr, 2, false, false},
        {0, -1, 0, nullptr, 0, false, false},
    };
    for (const auto& c : cases) {
        DashData data;
        data.ammo = c.ammo;
        data.hunterDash.irons = c.irons;
        drawHunter(data);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(fills({12 + 6.0f * static_cast<float>(i), T + 40, 5, 7}), 1u) << "slot " << i;
        EXPECT_EQ(cartridges(), c.shells) << c.ammo;
        if (c.more) {
            ASSERT_TRUE(drewText(c.more));
            EXPECT_EQ(text(c.more)->rect.x, 74);
        }
        EXPECT_EQ(cuffs(), c.pairs) << c.irons;
        EXPECT_EQ(drewText("+"), c.plus) << c.irons;
        // 48 px in the test font: cut with ".." at the plate's inner edge, 41 px from x 82.
        EXPECT_EQ(drewText("NO I.."), c.none) << c.irons;
    }

    DashData data;
    data.ammo = 4;
    // In a fight the row gives way to text: WAIT while no chance is set, then the chance with the
    // target's name.
    data.inFight = true;
    drawHunter(data);
    EXPECT_TRUE(drewText("WAIT..."));
    EXPECT_EQ(cartridges(), 0u);
    data.hitChance = 60;
    data.targetLabel = "Jeb";
    drawHunter(data);
    EXPECT_EQ(at(text("60% Jeb")), (Vec2{11, T + 35}));
    EXPECT_FALSE(drewText("WAIT..."));
    style.font = nullptr;  // without text the row is the cartridges even in a fight
    drawHunter(data);
    EXPECT_EQ(cartridges(), 4u);
}

TEST_F(YardHunterDash, HunterWritCard) {
    DashData data;
    // Water below zero reads as 0 on the card, as it does on the yard's counter.
    data.water = -1;
    drawHunter(data);
    const Color faint = scaleColor(Color{0xFF1A222Cu}, 170);
    ASSERT_TRUE(drewText("NO WRIT TAKEN"));
    EXPECT_EQ(text("NO WRIT TAKEN")->color, faint);
    // The water's 12-px line on the card's backing from its top at T - 12 pushes the paper's top down to T;
    // on the paper the first line is a pixel under its top, the next a line and a pixel lower.
    EXPECT_EQ(at(text("L 0")), (Vec2{142, T - 12}));
    EXPECT_EQ(text("NO WRIT TAKEN")->rect.y, T + 1);
    EXPECT_EQ(text("try the board")->rect.y, T + 14);

    HunterDash& hunter = data.hunterDash;
    hunter.writBookOn = true;
    hunter.writTarget = "Bartholomew Quincy Esq.";  // 138 px: one letter too wide
    hunter.writTerms = "ALIVE";
    hunter.writReward = 150;
    hunter.writStatus = "IN IRONS, WITH YOU";
    hunter.writStatusGood = true;
    drawHunter(data);
    EXPECT_FALSE(drewText("NO WRIT TAKEN"));
    // Twenty letters and two dots make 22 characters, exactly 132 px.
    EXPECT_TRUE(drewText("Bartholomew Quincy E.."));  // cut to the card's 132 px, saying so
    // The reward is set against the right edge at 278: five letters take 30 px, so a longer sum
    // starts further left.
    EXPECT_EQ(at(text("150 L")), (Vec2{278 - 30, T + 14}));
    // From the top byte down the literals hold alpha, blue, green and red, so this ink is a dark
    // red and the one for a good status a dark green.
    EXPECT_EQ(text("ALIVE")->color, Color{0xFF222878u});
    EXPECT_EQ(text("IN IRONS, WITH YOU")->color, Color{0xFF3C6428u});
    EXPECT_EQ(text("IN IRONS, WITH YOU")->rect.y, T + 27);
    hunter.writStatus = "GOT AWAY";
    hunter.writStatusGood = false;
    drawHunter(data);
    EXPECT_EQ(text("GOT AWAY")->color, Color{0xFF222878u});

    const Rect paper{142, T, 140, 48};
    EXPECT_EQ(fillOf(paper)->color, Color{0xFFB6D4E0u});
    // The click area is wider than the paper, from x 138 up to 286 against 142 to 282, and takes
    // in the water line above. A pointer inside it also lightens the paper.
    drawHunter(data, {138, T - 12, true});
    EXPECT_TRUE(clicks.books);
    EXPECT_EQ(fillOf(paper)->color, scaleColor(Color{0xFFB6D4E0u}, 108));
    drawHunter(data, {286, T, true});
    EXPECT_FALSE(clicks.books);
}

TEST_F(YardHunterDash, HunterButtonsDayTabAndNoFont) {
    DashData data;
    data.dayLine = "DAY 3";  // 30 px: the tab from 461 to 504
    drawHunter(data, {W - 40, T + 30, true});
    EXPECT_FALSE(clicks.books);  // no writ book
    EXPECT_EQ(text("WRT")->color, style.textDim);
    // The tab is the text's 30 px and 13 more, with the text starting 7 px in.
    EXPECT_EQ(fills({461, T - 11, 43, 12}), 1u);
    EXPECT_EQ(text("DAY 3")->rect.x, 468);
    drawHunter(data, {462, T - 11, true});
    EXPECT_TRUE(clicks.directory);
    drawHunter(data, {504, T - 6, true});
    EXPECT_FALSE(clicks.directory);
    data.hunterDash.writBookOn = true;
    drawHunter(data, {W - 40, T + 30, true});
    EXPECT_TRUE(clicks.books);
    // A fight takes the button over even with a writ book: the same spot now ends the turn.
    data.inFight = data.myTurn = true;
    drawHunter(data, {W - 40, T + 30, true});
    EXPECT_TRUE(clicks.endTurn);
    EXPECT_FALSE(clicks.books);
    EXPECT_EQ(text("END")->color, style.highlight);

    style.font = nullptr;
    data.inFight = false;
    // The lamps stand three to a row, so a fourth point is the fewest that needs a second row.
    data.apPerTurn = 4;
    drawHunter(data, {462, T - 6, true});
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_FALSE(clicks.directory);
    EXPECT_EQ(fills({W - 114 + 1, T + 18, 4, 6}), 1u);  // the fourth lamp starts the second row
    for (const UiInput in : {UiInput{20, T + 20, true}, UiInput{200, T + 10, true}, UiInput{W - 40, T + 30, true}}) {
        drawHunter(data, in);
        EXPECT_TRUE(clicks.aimedShots || clicks.books) << in.x;
    }
}

// ---- through the HUD frame

TEST_F(YardHunterDash, TheFrameFillsAndDrawsEachKind) {
    content.config.ui.dash = "yard";
    content.config.ledger.title = "The Books";
    world.timers = {{"m", "The Mortgage: pay it", today() + 1}};
    drawn.clear();
    // The pointer clicks on the counter, so this one call fills the record, draws it and turns the
    // books flag into a request to the sink.
    drawHud(hudView(), dashState, *canvas, style, {400, T + 10, true}, *hudSink);
    ASSERT_NE(text("MORTGAGE 1D"), nullptr);
    EXPECT_EQ(text("MORTGAGE 1D")->color, style.worldTag);
    ASSERT_EQ(hudSink->panelRequests.size(), 1u);  // the counter opens the books
    EXPECT_EQ(hudSink->panelRequests[0], (std::pair<std::string, PanelFlag>{"toggle", PanelFlag::Books}));

    content.config.ui.dash = "hunter";
    content.config.writBook.title = "Writs";
    drawn.clear();
    // This click lands on the writ card. The sink still holds the first request, so there are two
    // in the end.
    drawHud(hudView(), dashState, *canvas, style, {200, T + 10, true}, *hudSink);
    EXPECT_TRUE(drewText("NO WRIT TAKEN"));
    EXPECT_FALSE(drewText("MORTGAGE 1D"));
    EXPECT_EQ(text("WRT")->color, style.text);
    EXPECT_EQ(hudSink->panelRequests.size(), 2u);
}

// ---- the software renderer

std::string dashShotPath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    // A folder that is already there is no error, so either screenshot test can run first.
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

TEST_F(YardHunterDash, YardFrameOnTheSoftwareRenderer) {
    // Takes the theme built from the content in place of the fixture's colours; the pixels below
    // are compared with this style.
    style = makeUiStyle(content, &font);
    std::vector<std::string> log = {"The yard opens at six.", "A barge is late."};
    DashData data;
    // DashData holds a pointer to the log, so the vector has to outlive the draw.
    data.logLines = &log;
    data.dayLine = "DAY 4  MORNING";
    data.water = 321;
    data.hp = 14;
    data.maxHp = 20;
    data.apPerTurn = 6;
    // In order: ledger on, net, owed, deadline, urgent, morale. The three hands give a good, an
    // amber and a bad lamp.
    data.yardDash = {true, -12, 80, "MORTGAGE 1D", true, {80, 40, 10}};
    canvas->beginFrame(Color{0xFF000000u});
    drawYard(data);
    using Rgb = std::array<int, 3>;
    const Color frameDark = style.frameDark;
    EXPECT_EQ(pixelAt(383, static_cast<int>(T - 6)), (Rgb{frameDark.r(), frameDark.g(), frameDark.b()}));
    const Color tab = style.frame;
    EXPECT_EQ(pixelAt(440, static_cast<int>(T - 12)), (Rgb{tab.r(), tab.g(), tab.b()}));
    const std::string path = dashShotPath("yard_dash.png");
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    // The size tells that an image was written, not that it is right; the pixels above check that
    // in two spots.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(YardHunterDash, HunterFrameOnTheSoftwareRenderer) {
    style = makeUiStyle(content, &font);
    style.moneyUnit = "L";
    std::vector<std::string> log = {"Old Jeb was seen at the well."};
    DashData data;
    data.logLines = &log;
    data.dayLine = "DAY 4  NOON";
    data.water = 12;
    data.ammo = 6;
    data.hp = 9;
    data.maxHp = 20;
    data.apPerTurn = 5;
    // In order: book on, irons, target, terms, reward, status, and whether the status is good.
    data.hunterDash = {true, 2, "Old Jeb", "ALIVE", 150, "AT LARGE", false};
    canvas->beginFrame(Color{0xFF000000u});
    drawHunter(data);
    using Rgb = std::array<int, 3>;
    // The paper's literal 0xFFB6D4E0 comes back as red E0, green D4 and blue B6, since red is its
    // lowest byte.
    EXPECT_EQ(pixelAt(150, static_cast<int>(T + 44)), (Rgb{0xE0, 0xD4, 0xB6}));  // the card's paper
    EXPECT_EQ(pixelAt(210, static_cast<int>(T - 6)), (Rgb{0xD2, 0xD2, 0xD6}));  // the clip's top, 6 px over the paper's
    EXPECT_EQ(pixelAt(14, static_cast<int>(T + 42)), (Rgb{0xC4, 0x9C, 0x54}));   // the first cartridge
    const std::string path = dashShotPath("hunter_dash.png");
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace qm::game
