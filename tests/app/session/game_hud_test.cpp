// The HUD's clicks in the session: the keys' own toggles with their panels, sounds, tips and the perk
// chooser, the shot mode with its untrimmed log line, and the end of placement mode.
#include <gtest/gtest.h>

#include "tests/app/session_canvas.h"
#include "ui/hud/dash.h"

namespace qm::game {
namespace {

class HudClicks : public test::SessionCanvas {
protected:
    void SetUp() override {
        SessionCanvas::SetUp();
        g().content.config.sounds.uiOpen = "open";
        g().content.config.sounds.uiClose = "close";
        g().tips.tipsForced = true;
    }
    // One frame with a click at the canvas point.
    void clickAt(float x, float y) {
        drawn.clear();
        g().drawHud(*canvas, style, {x, y, true});
    }
    std::vector<std::pair<std::string, float>> sounds() {
        std::vector<std::pair<std::string, float>> out;
        for (const SoundLogEntry& s : g().capture.soundLog) out.emplace_back(s.id, s.volume);
        g().capture.soundLog.clear();
        return out;
    }
    bool papersTip() { return (g().tips.tipMask & (1u << static_cast<uint32_t>(TipTrigger::Papers))) != 0; }
    static constexpr float T = 302;
};

TEST_F(HudClicks, TheButtonsToggleAsTheKeysDo) {
    using Sounds = std::vector<std::pair<std::string, float>>;
    g().inventory.inventorySelection = 3;
    clickAt(640 - 80, T + 35);  // INV
    EXPECT_TRUE(g().panels.inventoryOpen);
    EXPECT_EQ(g().inventory.inventorySelection, -1);
    EXPECT_EQ(sounds(), (Sounds{{"open", 0.6f}}));
    EXPECT_FALSE(papersTip());
    g().panels.journalOpen = true;
    clickAt(640 - 80, T + 35);
    EXPECT_FALSE(g().panels.inventoryOpen);
    EXPECT_TRUE(g().panels.journalOpen);  // the inventory leaves the journal alone
    EXPECT_EQ(sounds(), (Sounds{{"close", 0.6f}}));

    g().popups.levelUpNotice = LevelUpNotice{2, true, 0};
    clickAt(640 - 80, T + 10);  // CHR with a perk waiting
    EXPECT_TRUE(papersTip());
    EXPECT_TRUE(g().panels.perkChooserOpen);
    EXPECT_FALSE(g().panels.papersOpen);
    EXPECT_FALSE(g().popups.levelUpNotice.has_value());
    EXPECT_TRUE(g().panels.journalOpen);
    EXPECT_EQ(sounds(), (Sounds{{"open", 0.6f}}));
    clickAt(640 - 80, T + 10);
    EXPECT_TRUE(g().panels.papersOpen);
    EXPECT_FALSE(g().panels.journalOpen);
    EXPECT_EQ(sounds(), (Sounds{{"open", 0.6f}}));

    g().tips.tipMask = 0;
    clickAt(640 - 40, T + 35);  // LOG
    EXPECT_TRUE(papersTip());
    EXPECT_TRUE(g().panels.journalOpen);
    EXPECT_FALSE(g().panels.papersOpen);
    EXPECT_EQ(sounds(), (Sounds{{"open", 0.6f}}));

    // The day tab opens the directory only where the adventure has one, and never on the survey map.
    g().content.worldMap.directory = false;
    clickAt(12, T - 11);
    EXPECT_FALSE(g().panels.directoryOpen);
    g().content.worldMap.directory = true;
    g().world.onWorldMap = true;
    clickAt(12, T - 11);
    EXPECT_FALSE(g().panels.directoryOpen);
    EXPECT_TRUE(sounds().empty());
    g().world.onWorldMap = false;
    clickAt(12, T - 11);
    EXPECT_TRUE(g().panels.directoryOpen);
    EXPECT_FALSE(g().panels.journalOpen);
    EXPECT_EQ(sounds(), (Sounds{{"open", 0.6f}}));
}

TEST_F(HudClicks, TheWeaponBoxSwitchesShotsAndItsLineIsNotTrimmed) {
    g().messageLog.assign(Game::kMessageLogLines, "old");
    clickAt(320, T + 10);  // the weapon box
    EXPECT_TRUE(g().hudDash.aimedShots);
    clickAt(320, T + 10);
    EXPECT_FALSE(g().hudDash.aimedShots);
    ASSERT_EQ(g().messageLog.size(), Game::kMessageLogLines + 2);
    EXPECT_EQ(std::vector<std::string>(g().messageLog.end() - 2, g().messageLog.end()),
              (std::vector<std::string>{"Aimed shots: click a target, then pick where.", "Single shots."}));
    EXPECT_TRUE(g().capture.soundLog.empty());
}

TEST_F(HudClicks, PlacementEndsInAFight) {
    g().placement.placementMode = true;
    g().placement.placementItem = "lamp";
    g().placement.placementMap = g().world.map;
    g().world.battle = Battle{};
    g().drawPlacementMode(g().frameView(*canvas), *canvas, style);
    EXPECT_FALSE(g().placement.placementMode);
    EXPECT_EQ(g().placement.placementItem, "");
}

}  // namespace
}  // namespace qm::game
