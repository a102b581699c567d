#include <gtest/gtest.h>

#include "tests/app/screen_fixture.h"

using qm::game::Screen;

namespace {

class OverlayPass : public qm::test::ScreenTest {
protected:
    void click(float x, float y) {
        g().pointer.pendingClick.x = x;
        g().pointer.pendingClick.y = y;
        g().pointer.pendingClick.pending = true;
    }
    void frame() {
        drawn.clear();
        g().drawOverlayPass(*canvas);
    }
};

TEST_F(OverlayPass, AClickReachesOneFrameAndNothingUnderTheReportDialog) {
    // "Resume" of the pause menu, under the open report dialog: it never sees the click.
    g().screen = Screen::Paused;
    g().panels.reportOpen = true;
    click(320.0f, 82.0f);
    g().pointer.pendingDigit = 4;
    frame();
    EXPECT_EQ(g().screen, Screen::Paused);
    EXPECT_FALSE(g().pointer.pendingClick.pending);
    EXPECT_EQ(g().pointer.pendingDigit, 0);

    g().panels.reportOpen = false;
    click(320.0f, 82.0f);
    frame();
    EXPECT_EQ(g().screen, Screen::Playing);
    EXPECT_FALSE(g().pointer.pendingClick.pending);
}

TEST_F(OverlayPass, AClickInTheTipCornerGoesToTheTipBox) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    g().content.config.tutorial = {{"walk", "Click the ground to walk.", qm::TipTrigger::Start, qm::TipTrigger::Moved}};
    g().screen = Screen::Playing;
    frame();
    ASSERT_TRUE(drewText("Click the ground to walk."));
    click(210.0f, 15.0f);  // the tip's close mark
    frame();
    EXPECT_EQ(g().tips.seenTips, std::vector<std::string>{"walk"});
    EXPECT_FALSE(g().pointer.pendingClick.pending);
}

TEST_F(OverlayPass, TheTipCornerTakesClicksOnlyWhileATipIsDue) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    g().content.config.tutorial = {{"walk", "Click the ground to walk.", qm::TipTrigger::Start, qm::TipTrigger::Moved}};
    g().screen = Screen::Playing;
    qm::Entity* me = g().world.findEntity(g().world.findPlayer(g().coop.localPlayer)->entity);
    ASSERT_TRUE(me != nullptr && me->inventory);
    me->inventory->items.push_back(qm::ItemStack{"rope", 1});
    g().panels.inventoryOpen = true;

    // The very first frame: its start trigger makes the tip due before the click is judged.
    click(150.0f, 55.0f);  // the inventory's first row, under the tip's corner
    frame();
    EXPECT_EQ(g().inventory.inventorySelection, -1);

    // With no tip left the row under the corner is the panel's.
    g().tips.seenTips = {"walk"};
    click(150.0f, 55.0f);
    frame();
    EXPECT_EQ(g().inventory.inventorySelection, 0);
}

TEST_F(OverlayPass, WhileTheLocalPlayerTalksOnlyTheConversationDraws) {
    g().screen = Screen::Playing;
    g().autosaving.lastGoodAutosaveMs = 1;
    g().capture.frozenClock = 1000;
    frame();
    const qm::DrawRecord* saved = drawn.findText("Saved.");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->rect.x, 128.0f);
    EXPECT_EQ(saved->rect.y, 360.0f - 68.0f);  // the day tab's text row, centred on its plate

    g().world.conversation = qm::Conversation{};
    g().world.conversation->player = g().coop.localPlayer;
    frame();
    EXPECT_EQ(drawn.findText("Saved."), nullptr);
    g().world.conversation.reset();

    // 2500 ms after the autosave the notice is gone.
    g().capture.frozenClock = 2501;
    frame();
    EXPECT_EQ(drawn.findText("Saved."), nullptr);
}

TEST_F(OverlayPass, AContainerOutOfReachOrClosedIsLetGo) {
    g().screen = Screen::Playing;
    g().popups.openContainer = "no_such_object";
    frame();
    EXPECT_TRUE(g().popups.openContainer.empty());
}

TEST_F(OverlayPass, ALevelUpOpensThePapersOnlyWhenAllIsCalm) {
    g().screen = Screen::Playing;
    g().popups.levelUpPending = true;
    frame();  // no save folder and no frozen clock in a real run: here the clock is frozen
    EXPECT_TRUE(g().panels.papersOpen);
    EXPECT_FALSE(g().popups.levelUpPending);

    g().panels.papersOpen = false;
    g().popups.levelUpPending = true;
    g().world.battle = qm::Battle{};
    frame();
    EXPECT_FALSE(g().panels.papersOpen);
    EXPECT_TRUE(g().popups.levelUpPending);
}

}  // namespace
