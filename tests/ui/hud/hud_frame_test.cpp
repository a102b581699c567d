// The HUD frame: the day line, the dash data, what its clicks ask of the session and the game-over band.
#include "ui/hud/hud_frame.h"

#include <gtest/gtest.h>

#include <limits>

#include "sim/clock.h"
#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

class HudFrame : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        me().inventory = Inventory{};
        me().pos = {5, 5};
    }
    std::string dayLine() { return hudDayLine(hudView()); }
    DashData data() {
        DashData d;
        EXPECT_TRUE(fillDashData(hudView(), dashState, log, d));
        return d;
    }
    // One frame with a click at the canvas point.
    void clickAt(float x, float y) {
        drawn.clear();
        drawHud(hudView(), dashState, *canvas, style, {x, y, true}, *hudSink);
    }
    Config& config() { return content.config; }
    int32_t currentDayNumber() { return currentDay(&world, content); }
    std::vector<std::string> log;
};

TEST_F(HudFrame, DayLinePhaseWordsAndClocks) {
    config().ticksPerDay = 0;
    content.maps.at(world.map).place = "";
    const auto day = [&] { return "DAY " + std::to_string(currentDayNumber()); };
    EXPECT_EQ(dayLine(), day());
    content.maps.at(world.map).place = "Dustbowl";
    EXPECT_EQ(dayLine(), "Dustbowl   " + day());
    world.onWorldMap = true;
    EXPECT_EQ(dayLine(), day());
    world.onWorldMap = false;

    config().ticksPerDay = 100;
    world.clockOffset += 10 - world.clockTick();  // 10% into the day
    config().dayCycle = {{60, "palette.late_afternoon", 0}, {20, "a.b.c", 0}, {90, "dusk", 0}};
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  LATE AFTERNOON");  // no key is due yet: the first
    world.clockOffset += 50;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  B.C");  // the last due key in list order
    world.clockOffset += 35;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  DUSK");

    config().ui.dash = "facility";
    config().dayStartHour = 6;
    world.clockOffset -= world.clockTick() % 100;  // the start of a day
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "06:00");
    config().ticksPerDay = 1440;
    world.clockOffset += 98;  // 07:38
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "07:30");
    config().ui.dash = "neighbourhood";
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "07:30");
    config().ticksPerDay = 0;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day());
}

TEST_F(HudFrame, TimersJoinTheLogWithTheirDaysLeft) {
    session.messageLog = {"hello"};
    const int32_t today = currentDayNumber();
    world.timers = {{"a", "Rent", today + 1}, {"b", "Boat", today}, {"c", "Debt", today - 1}};
    data();
    EXPECT_EQ(log, (std::vector<std::string>{"hello", "Rent: 1 day", "Boat: 0 days", "Debt: -1 days"}));
}

// A saved due day, or a day offset that puts today before the first day, may stand anywhere in 32 bits: the
// days left are still the whole difference.
TEST_F(HudFrame, TimersAtTheEdgesOfTheDaysPrintTheirDaysLeftWhole) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    world.timers = {{"a", "Debt", small}, {"b", "Rent", big}};
    world.dayOffset += 1 - currentDayNumber();
    ASSERT_EQ(currentDayNumber(), 1);
    data();
    EXPECT_EQ(log, (std::vector<std::string>{"Debt: -2147483649 days", "Rent: 2147483646 days"}));
    world.dayOffset -= 6;
    ASSERT_EQ(currentDayNumber(), -5);
    data();
    EXPECT_EQ(log, (std::vector<std::string>{"Debt: -2147483643 days", "Rent: 2147483652 days"}));
}

TEST_F(HudFrame, DefaultsWithoutSheetFightOrInventory) {
    me().sheet.reset();
    me().combat.reset();
    me().inventory.reset();
    const DashData d = data();
    EXPECT_EQ(d.hp, 0);
    EXPECT_EQ(d.maxHp, 1);
    EXPECT_EQ(d.water, -1);
    EXPECT_EQ(d.ammo, -1);
    EXPECT_EQ(d.weaponName, "Fists");
    session.localPlayer = 2;
    DashData none;
    EXPECT_FALSE(fillDashData(hudView(), dashState, log, none));
}

TEST_F(HudFrame, TheLaterOfTwoFightersOnTheHoveredTileIsTheTarget) {
    for (const char* id : {"first", "second"}) {
        NpcPlacement p;
        p.id = id;
        content.maps.at(world.map).npcs.push_back(p);
        Entity& e = addNpc(id, {me().pos.x + 4, me().pos.y});
        e.combat = CombatState{};
        e.combat->hostile = true;
        e.sheet = CharacterSheet{};
    }
    session.hoveredTile = TilePos{me().pos.x + 4, me().pos.y};
    const DashData far = data();
    EXPECT_GE(far.hitChance, 0);
    EXPECT_EQ(far.targetLabel, "out of range");
    for (Entity& e : world.entities)
        if (!e.instance.empty()) e.pos = {me().pos.x + 1, me().pos.y};
    session.hoveredTile = TilePos{me().pos.x + 1, me().pos.y};
    EXPECT_EQ(data().targetLabel, "second");
}

// The status line names the target as the attack question does, cut to the weapon box when too long.
TEST_F(HudFrame, TheHoverTargetIsNamedByItsTemplateAndCutToItsBox) {
    NpcTemplate& t = content.npcs["tobin_t"];
    t.id = "tobin_t";
    t.name = "Tobin Marsh";
    NpcPlacement p;
    p.id = "tobin";
    p.templateId = t.id;
    content.maps.at(world.map).npcs.push_back(p);
    Entity& e = addNpc("tobin", {me().pos.x + 1, me().pos.y});
    e.combat = CombatState{};
    e.sheet = CharacterSheet{};
    session.hoveredTile = e.pos;
    const DashData named = data();
    EXPECT_EQ(named.targetLabel, "Tobin Marsh");

    t.name = std::string(60, 'W');
    clickAt(-1, -1);
    const std::string chance = std::to_string(named.hitChance) + "% ";
    const DrawRecord* line = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text.rfind(chance + "W", 0) == 0) line = r;
    ASSERT_NE(line, nullptr);
    EXPECT_LT(line->text.size(), chance.size() + 60);
    EXPECT_LE(line->rect.x + line->rect.w, 450.0f);  // the weapon box's inner edge
}

// Each button asks the session for the keys' own toggle (whose guards, closes and sounds the session's
// tests check); the weapon box flips the shot mode the view shows and says so on the log.
TEST_F(HudFrame, ClicksAskTheSessionForTheKeysToggles) {
    const float T = 302;
    const struct {
        const char* name;
        float x, y;
        PanelFlag flag;
    } buttons[] = {
        {"INV", 640 - 80, T + 35, PanelFlag::Inventory},
        {"LOG", 640 - 40, T + 35, PanelFlag::Journal},
        {"CHR", 640 - 80, T + 10, PanelFlag::Papers},
        {"the day tab", 12, T - 11, PanelFlag::Directory},
    };
    for (const auto& b : buttons) {
        hudSink->panelRequests.clear();
        clickAt(b.x, b.y);
        EXPECT_EQ(hudSink->panelRequests, (std::vector<std::pair<std::string, PanelFlag>>{{"toggle", b.flag}})) << b.name;
        EXPECT_TRUE(hudSink->submitted.empty()) << b.name;
    }

    clickAt(640 - 40, T + 10);  // END outside a fight: dark
    EXPECT_TRUE(hudSink->submitted.empty());
    world.battle = Battle{};
    world.battle->order = {me().id};
    clickAt(640 - 40, T + 10);
    ASSERT_EQ(hudSink->submitted.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<cmd::EndTurn>(hudSink->submitted[0]));
    world.battle.reset();

    hudSink->panelRequests.clear();
    clickAt(320, T + 10);  // the weapon box
    EXPECT_TRUE(dashState.aimedShots);
    clickAt(320, T + 10);
    EXPECT_FALSE(dashState.aimedShots);
    EXPECT_EQ(hudSink->appended,
              (std::vector<std::string>{"Aimed shots: click a target, then pick where.", "Single shots."}));
    EXPECT_TRUE(hudSink->lines.empty());
    EXPECT_TRUE(hudSink->panelRequests.empty());
}

TEST_F(HudFrame, GameOverBand) {
    world.gameOver = true;
    drawHud(hudView(), dashState, *canvas, style, {}, *hudSink);
    ASSERT_TRUE(drewText("YOU DIED"));
    EXPECT_FLOAT_EQ(text("YOU DIED")->rect.y, 152);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {0, 140, 640, 40}), 1u);
    drawn.clear();
    content.config.ui.gameOverTitle = "LOST";
    drawHud(hudView(), dashState, *canvas, style, {}, *hudSink);
    EXPECT_TRUE(drewText("LOST"));
}

}  // namespace
}  // namespace qm::game
