// The PAUSED menu on the recording canvas: the rows that cannot act and why, and what each row asks of the
// session.
#include <gtest/gtest.h>

#include "tests/ui/screens/pause_rows.h"
#include "tests/ui/drawer_fixture.h"
#include "ui/screens/pause_menu.h"

using qm::game::Screen;

namespace {

using qm::test::pauseRow;

// Each test sets these members, not the session: frame() copies them in before it draws, so a
// value written straight to the session's screen, save folder, co-op facts or clock is
// overwritten. The menu state lasts from one frame to the next, which lets a test click twice.
class PauseMenu : public qm::test::DrawerTest {
protected:
    void frame(const qm::game::UiInput& input = {}) {
        // Only the drawn records start afresh each frame. The sink's requests pile up over frames
        // until a test clears them.
        drawn.clear();
        session.screen = Screen::Paused;
        session.hasSaveFolder = saveFolder;
        session.coop = coop;
        session.nowMs = now;
        qm::game::drawPauseMenu(view(), state, saves, *canvas, style, input, *menuSink);
    }

    qm::game::MenuState state;
    qm::game::SaveSlots saves;
    qm::game::CoopFacts coop;
    bool saveFolder = true;
    uint64_t now = 0;
};

// The reasons have an order: a guest with a quicksave on disk is still refused the load for being
// in co-op. A host may save but not load. Without a save folder the quicksave label stays plain,
// so the label alone does not show that row as disabled.
TEST_F(PauseMenu, RowsThatCannotActSayWhy) {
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
        saveFolder = c.saveDir;
        saves.quicksave = c.quicksave;
        coop.guest = c.guest;
        coop.hosting = c.hosting;
        // The world outlives each case, so the fight of the second one must be removed before the
        // third expects "Quicksave (F5)".
        world.battle.reset();
        if (c.fight) world.battle = qm::Battle{};
        frame();
        EXPECT_TRUE(drewText(c.quicksaveLabel)) << c.name;
        EXPECT_TRUE(drewText(c.quickloadLabel)) << c.name;
        EXPECT_TRUE(drewText(c.hosting ? "Hosting co-op" : "Host co-op")) << c.name;
    }
}

TEST_F(PauseMenu, DisabledRowsTakeNoClick) {
    // No save folder and no quicksave: quicksave and quickload are both disabled.
    saveFolder = false;
    frame(pauseRow(1));
    frame(pauseRow(2));
    EXPECT_EQ(state.menuMessage, "");
    EXPECT_TRUE(menuSink->requests.empty());
}

// Row 7 is left out because it needs two clicks; it has its own test below.
TEST_F(PauseMenu, EachRowAsksTheSessionForItsOperation) {
    saves.quicksave = true;
    const struct {
        int row;
        std::vector<std::string> requests;
        std::string message;
    } cases[] = {
        {0, {"showScreen 0"}, ""},
        {1, {"saveGame quicksave"}, "Saved."},
        {2, {"continueFrom quicksave"}, ""},
        {3, {"coop host", "showScreen 0"}, ""},
        {4, {"showScreen 7"}, ""},
        {5, {"showScreen 9"}, ""},
        {6, {"resetTips"}, "Tips are back."},
        {8, {"quit"}, ""},
    };
    for (const auto& c : cases) {
        menuSink->requests.clear();
        // Row 2 expects no message, so the "Saved." of row 1 must not linger.
        state.menuMessage.clear();
        frame(pauseRow(c.row));
        EXPECT_EQ(menuSink->requests, c.requests) << c.row;
        EXPECT_EQ(state.menuMessage, c.message) << c.row;
    }
    // A save or a host that fails says why and stays in the menu.
    menuSink->saveError = "disk full";
    menuSink->hostError = "port taken";
    frame(pauseRow(1));
    EXPECT_EQ(state.menuMessage, "disk full");
    menuSink->requests.clear();
    frame(pauseRow(3));
    // A host that succeeds adds "showScreen 0", as row 3 does above; its absence here shows that
    // the menu stays open.
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"coop host"});
    EXPECT_EQ(state.menuMessage, "port taken");
}

TEST_F(PauseMenu, QuitToTitleAsksFirst) {
    frame(pauseRow(7));
    EXPECT_TRUE(state.pauseConfirm);
    EXPECT_TRUE(menuSink->requests.empty());
    EXPECT_EQ(state.menuMessage, "Anything unsaved is lost. Click again.");
    // A frame without a click leaves the question standing, so the next click on the row confirms
    // it.
    frame();
    EXPECT_TRUE(drewText("Quit to title: sure?"));
    frame(pauseRow(7));
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"quit title"});
}

TEST_F(PauseMenu, TheHostsJoinCodeCopiesOnAClickAndSaysSoForAWhile) {
    coop.hosting = true;
    coop.joinCode = "QUIL-1234";
    now = 10000;
    frame();
    const qm::DrawRecord* code = drawn.findText("JOIN CODE QUIL-1234");
    ASSERT_NE(code, nullptr);
    // The position is read before frame() clears the records that the pointer leads into; do not
    // use the pointer after this call.
    frame(qm::test::drawerInput(code->rect.x + 2.0f, code->rect.y + 2.0f, true));
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"coop copy"});
    const struct {
        uint64_t now;
        bool copied;
    } frames[] = {{10000, true}, {12499, true}, {12500, false}};
    // The test sets the copy time itself. The label holds while less than 2500 ms have passed:
    // 12499 - 10000 = 2499 still shows it, 2500 does not.
    coop.joinCodeCopiedAt = 10000;
    for (const auto& f : frames) {
        now = f.now;
        frame();
        EXPECT_EQ(drewText("JOIN CODE QUIL-1234: copied"), f.copied) << f.now;
    }
}

}  // namespace
