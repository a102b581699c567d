#include <gtest/gtest.h>

#include "save/save_files.h"
#include "net/session.h"
#include "tests/ui/screens/screen_fixture.h"

using qm::game::Screen;

namespace {

// The menu's rows: 200 x 20 from (220, 72), 24 px apart, on the 640x360 canvas.
qm::game::UiInput row(int index, bool click = true) {
    qm::game::UiInput in;
    in.x = 320.0f;
    in.y = 82.0f + 24.0f * static_cast<float>(index);
    in.clicked = click;
    return in;
}

class PauseMenu : public qm::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g().screen = Screen::Paused;
    }
    void frame(const qm::game::UiInput& input = {}) {
        drawn.clear();
        g().drawPauseMenu(*canvas, style, input);
    }
};

TEST_F(PauseMenu, RowsThatCannotActSayWhy) {
    qm::test::TempDir dir;
    const struct {
        const char* name;
        bool saveDir, guest, hosting, fight, quicksave;
        const char* quicksaveLabel;
        const char* quickloadLabel;
    } cases[] = {
        {"guest", true, true, false, false, true, "Quicksave: the host's job", "Quickload: not in co-op"},
        {"fight", true, false, false, true, false, "Quicksave: not in a fight", "Quickload: no quicksave yet"},
        {"host", true, false, true, false, true, "Quicksave (F5)", "Quickload: not in co-op"},
        {"solo", true, false, false, false, true, "Quicksave (F5)", "Quickload (F9)"},
        {"no folder", false, false, false, false, false, "Quicksave (F5)", "Quickload: no quicksave yet"},
    };
    for (const auto& c : cases) {
        g().saveDir.reset();
        if (c.saveDir) g().saveDir = dir.str();
        std::filesystem::remove(dir.path / "quicksave.json");
        if (c.quicksave) ASSERT_FALSE(qm::game::writeSave(dir.str(), "quicksave", "{}"));
        g().clientSession.reset();
        g().hostSession.reset();
        if (c.guest) g().clientSession = std::make_unique<qm::net::ClientSession>();
        if (c.hosting) g().hostSession = std::make_unique<qm::net::HostSession>();
        g().world.battle.reset();
        if (c.fight) g().world.battle = qm::Battle{};
        frame();
        EXPECT_TRUE(drewText(c.quicksaveLabel)) << c.name;
        EXPECT_TRUE(drewText(c.quickloadLabel)) << c.name;
        EXPECT_TRUE(drewText(c.hosting ? "Hosting co-op" : "Host co-op")) << c.name;
    }
    g().clientSession.reset();
    g().hostSession.reset();
}

TEST_F(PauseMenu, DisabledRowsTakeNoClick) {
    // No save folder: quicksave and quickload are both disabled.
    frame(row(1));
    frame(row(2));
    EXPECT_EQ(g().menuMessage, "");
    EXPECT_EQ(g().screen, Screen::Paused);
}

TEST_F(PauseMenu, QuicksaveStaysInTheMenuWithSavedAndQuickloadLeavesIt) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    frame(row(1));
    EXPECT_EQ(g().menuMessage, "Saved.");
    EXPECT_EQ(g().screen, Screen::Paused);
    frame();
    EXPECT_TRUE(drewText("Saved."));
    EXPECT_TRUE(drewText("Quickload (F9)"));
    frame(row(2));
    EXPECT_EQ(g().screen, Screen::Playing);
}

TEST_F(PauseMenu, QuitToTitleAsksFirstAndEveryVisitAsksAgain) {
    frame(row(7));
    EXPECT_EQ(g().screen, Screen::Paused);
    EXPECT_EQ(g().menuMessage, "Anything unsaved is lost. Click again.");
    frame();
    EXPECT_TRUE(drewText("Quit to title: sure?"));
    // Leaving and coming back through the pause toggle forgets the question.
    g().togglePause();
    g().togglePause();
    frame();
    EXPECT_TRUE(drewText("Quit to title"));
    frame(row(7));
    frame(row(7));
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(PauseMenu, TheOtherRowsOpenTheirScreensAndBringTipsBack) {
    g().seenTips = {"walk", "talk"};
    g().tipMask = 0xFF;
    frame(row(6));
    EXPECT_TRUE(g().seenTips.empty());
    EXPECT_EQ(g().tipMask, 1u);
    EXPECT_EQ(g().menuMessage, "Tips are back.");

    g().keyCapture = 3;
    frame(row(4));
    EXPECT_EQ(g().screen, Screen::Settings);
    EXPECT_EQ(g().settingsReturn, Screen::Paused);
    EXPECT_EQ(g().keyCapture, -1);

    g().screen = Screen::Paused;
    frame(row(5));
    EXPECT_EQ(g().screen, Screen::Achievements);
    EXPECT_FALSE(g().achievementsFromMenu);

    g().screen = Screen::Paused;
    frame(row(8));
    EXPECT_EQ(g().quitCode, 1);
    frame(row(0));
    EXPECT_EQ(g().screen, Screen::Playing);
}

TEST_F(PauseMenu, AchievementsKeepTheWorldBehindThemOnlyWhenOpenedFromThePause) {
    for (const bool fromMenu : {false, true}) {
        g().screen = Screen::Achievements;
        g().achievementsFromMenu = fromMenu;
        g().render(*canvas);
        EXPECT_EQ(canvas->menuFrame, fromMenu);
        // The world is drawn behind them either way; the menu frame hides it.
        EXPECT_GT(drawn.count(qm::DrawKind::Polygon), 0u);
    }
}

}  // namespace
