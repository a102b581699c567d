// The HUD frame: the day line, the dash data, the click actions and the game-over band.
#include "ui/hud/hud_frame.h"

#include <gtest/gtest.h>

#include "sim/clock.h"
#include "tests/ui/panels/session_canvas.h"

namespace qm::game {
namespace {

class HudFrame : public test::SessionCanvas {
protected:
    std::string dayLine() { return hudDayLine(g()); }
    DashData data() {
        DashData d;
        EXPECT_TRUE(fillDashData(g(), *canvas, log, d));
        return d;
    }
    // One frame with a click at the canvas point.
    void clickAt(float x, float y) {
        drawn.clear();
        g().drawHud(*canvas, style, {x, y, true});
    }
    Config& config() { return g().content.config; }
    int32_t currentDayNumber() { return currentDay(&g().world, g().content); }
    std::vector<std::string> log;
};

TEST_F(HudFrame, DayLinePhaseWordsAndClocks) {
    config().ticksPerDay = 0;
    g().content.maps.at(g().world.map).place = "";
    const auto day = [&] { return "DAY " + std::to_string(currentDayNumber()); };
    EXPECT_EQ(dayLine(), day());
    g().content.maps.at(g().world.map).place = "Dustbowl";
    EXPECT_EQ(dayLine(), "Dustbowl   " + day());
    g().world.onWorldMap = true;
    EXPECT_EQ(dayLine(), day());
    g().world.onWorldMap = false;

    config().ticksPerDay = 100;
    g().world.clockOffset += 10 - g().world.clockTick();  // 10% into the day
    config().dayCycle = {{60, "palette.late_afternoon", 0}, {20, "a.b.c", 0}, {90, "dusk", 0}};
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  LATE AFTERNOON");  // no key is due yet: the first
    g().world.clockOffset += 50;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  B.C");  // the last due key in list order
    g().world.clockOffset += 35;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day() + "  DUSK");

    config().ui.dash = "facility";
    config().dayStartHour = 6;
    g().world.clockOffset -= g().world.clockTick() % 100;  // the start of a day
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "06:00");
    config().ticksPerDay = 1440;
    g().world.clockOffset += 98;  // 07:38
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "07:30");
    config().ui.dash = "neighbourhood";
    EXPECT_EQ(dayLine().substr(dayLine().size() - 5), "07:30");
    config().ticksPerDay = 0;
    EXPECT_EQ(dayLine(), "Dustbowl   " + day());
}

TEST_F(HudFrame, TimersJoinTheLogWithTheirDaysLeft) {
    g().messageLog = {"hello"};
    const int32_t today = currentDayNumber();
    g().world.timers = {{"a", "Rent", today + 1}, {"b", "Boat", today}, {"c", "Debt", today - 1}};
    data();
    EXPECT_EQ(log, (std::vector<std::string>{"hello", "Rent: 1 day", "Boat: 0 days", "Debt: -1 days"}));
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
    g().localPlayer = 2;
    DashData none;
    EXPECT_FALSE(fillDashData(g(), *canvas, log, none));
}

TEST_F(HudFrame, TheLaterOfTwoFightersOnTheHoveredTileIsTheTarget) {
    g().world.caches.bypass = true;
    for (const char* id : {"first", "second"}) {
        NpcPlacement p;
        p.id = id;
        g().content.maps.at(g().world.map).npcs.push_back(p);
        Entity& e = addNpc(id, {me().pos.x + 4, me().pos.y});
        e.combat = CombatState{};
        e.combat->hostile = true;
        e.sheet = CharacterSheet{};
    }
    g().hoveredTile = TilePos{me().pos.x + 4, me().pos.y};
    const DashData far = data();
    EXPECT_GE(far.hitChance, 0);
    EXPECT_EQ(far.targetLabel, "out of range");
    for (Entity& e : g().world.entities)
        if (!e.instance.empty()) e.pos = {me().pos.x + 1, me().pos.y};
    g().hoveredTile = TilePos{me().pos.x + 1, me().pos.y};
    EXPECT_EQ(data().targetLabel, "second");
}

TEST_F(HudFrame, ClickActions) {
    const float T = 302;
    clickAt(640 - 80, T + 35);  // INV
    EXPECT_TRUE(g().panels.inventoryOpen);
    EXPECT_EQ(g().inventorySelection, -1);
    g().panels.journalOpen = true;
    clickAt(640 - 80, T + 35);
    EXPECT_FALSE(g().panels.inventoryOpen);
    EXPECT_TRUE(g().panels.journalOpen);  // the inventory leaves the journal alone

    g().levelUpNotice = LevelUpNotice{2, true, 0};
    clickAt(640 - 80, T + 10);  // CHR with a perk waiting
    EXPECT_TRUE(g().panels.perkChooserOpen);
    EXPECT_FALSE(g().panels.papersOpen);
    EXPECT_FALSE(g().levelUpNotice.has_value());
    EXPECT_TRUE(g().panels.journalOpen);
    clickAt(640 - 80, T + 10);
    EXPECT_TRUE(g().panels.papersOpen);
    EXPECT_FALSE(g().panels.journalOpen);

    g().messageLog.clear();
    clickAt(320, T + 10);  // the weapon box
    clickAt(320, T + 10);
    EXPECT_EQ(g().messageLog,
              (std::vector<std::string>{"Aimed shots: click a target, then pick where.", "Single shots."}));
    EXPECT_FALSE(g().aimedShots);
}

TEST_F(HudFrame, GameOverBand) {
    g().world.gameOver = true;
    g().drawHud(*canvas, style, {});
    ASSERT_TRUE(drewText("YOU DIED"));
    EXPECT_FLOAT_EQ(text("YOU DIED")->rect.y, 152);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {0, 140, 640, 40}), 1u);
    drawn.clear();
    g().content.config.ui.gameOverTitle = "LOST";
    g().drawHud(*canvas, style, {});
    EXPECT_TRUE(drewText("LOST"));
}

}  // namespace
}  // namespace qm::game
