// The title screen on the recording canvas: its button column, the credits card and the adventures list,
// and what each click asks of the session.
#include <gtest/gtest.h>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/main_menu.h"

using qm::Color;
using qm::game::Screen;

namespace {

constexpr Color kDisabled{0xFF94A0A8u};  // #A8A094FF
constexpr Color kEnabled{0xFFB8D4E2u};   // #E2D4B8FF

class MainMenu : public qm::test::DrawerTest {
protected:
    void frame(const qm::game::UiInput& input = {}) {
        drawn.clear();
        session.screen = screen;
        qm::game::drawMainMenu(view(), state, saves, *canvas, style, input, *menuSink);
    }
    const qm::DrawRecord* label(const std::string& t) const { return drawn.findText(t); }
    // The middle of the row whose label is `text`, as drawn last frame.
    qm::game::UiInput clickOn(const std::string& t) const {
        const qm::DrawRecord* r = label(t);
        EXPECT_NE(r, nullptr) << t;
        if (r == nullptr) return qm::test::drawerInput(-100.0f, -100.0f, true);
        return qm::test::drawerInput(r->rect.x + 2.0f, r->rect.y + 2.0f, true);
    }

    Screen screen = Screen::MainMenu;
    qm::game::MenuState state;
    qm::game::SaveSlots saves;
};

TEST_F(MainMenu, RowHeightFollowsTheNumberOfEntries) {
    // Rows are floor((360 - 148) / n) high, within 18..24; the first label sits at 101 + 5.
    const struct {
        bool adventures;
        float rowHeight;
    } cases[] = {{true, 19.0f}, {false, 21.0f}};
    for (const auto& c : cases) {
        state.adventureIds = c.adventures ? std::vector<std::string>{"other"} : std::vector<std::string>{};
        frame();
        const qm::DrawRecord* first = label("Continue");
        const qm::DrawRecord* second = label("New game");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->rect.y, 106.0f);
        EXPECT_EQ(second->rect.y - first->rect.y, c.rowHeight) << c.adventures;
        EXPECT_EQ(label("Adventures") != nullptr, c.adventures);
    }
    // The session's update line is drawn once a frame, over the backdrop.
    EXPECT_EQ(menuSink->updateBanners, 2);
}

TEST_F(MainMenu, WithoutSavesContinueAndLoadAreDimAndDead) {
    frame(qm::test::drawerInput(100.0f, 110.0f));  // pointing at Continue
    for (const char* name : {"Continue", "Load game"}) {
        ASSERT_NE(label(name), nullptr);
        EXPECT_EQ(label(name)->color, kDisabled) << name;
    }
    EXPECT_EQ(label("New game")->color, kEnabled);
    frame(clickOn("Continue"));
    frame(clickOn("Load game"));
    EXPECT_TRUE(menuSink->requests.empty());
    EXPECT_EQ(state.menuMessage, "");
    // With both saves on disk the rows act, each on its own save.
    saves = {true, true};
    frame();
    frame(clickOn("Continue"));
    frame(clickOn("Load game"));
    EXPECT_EQ(menuSink->requests, (std::vector<std::string>{"continueFrom autosave", "continueFrom quicksave"}));
}

TEST_F(MainMenu, InsideAnotherAdventureTheColumnEndsWithBackAndHasNoExit) {
    frame();
    EXPECT_NE(label("Exit"), nullptr);
    state.homeTitle = "Quillmar";
    frame();
    EXPECT_EQ(label("Exit"), nullptr);
    ASSERT_NE(label("Back to Quillmar"), nullptr);
    frame(clickOn("Back to Quillmar"));
    EXPECT_TRUE(menuSink->requests.empty());
    EXPECT_TRUE(state.goHome);
    EXPECT_FALSE(state.pendingAdventure);
}

TEST_F(MainMenu, JoinWithAnEmptyBoxAsksForACodeAndPasteDoesNotJoin) {
    frame();
    const float joinY = label("Join")->rect.y - 5.0f;
    // Paste lies on the join row: the row is under the pointer, yet only Paste acts.
    frame(qm::test::drawerInput(190.0f, joinY + 8.0f, true));
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"coop paste"});
    EXPECT_EQ(state.menuMessage, "");
    frame(qm::test::drawerInput(100.0f, joinY + 8.0f, true));
    EXPECT_EQ(state.menuMessage, "Type the host's join code first (or their IP).");
    EXPECT_EQ(menuSink->requests.size(), 1u);
    // With a code typed the row joins it and goes to play.
    state.joinText = "1234";
    frame(qm::test::drawerInput(100.0f, joinY + 8.0f, true));
    EXPECT_EQ(menuSink->requests, (std::vector<std::string>{"coop paste", "coop join 1234", "showScreen 0"}));
}

TEST_F(MainMenu, HostingAfterANewGameThatFailedOrCouldNotHost) {
    const struct {
        Screen newGameScreen;
        std::optional<std::string> hostError;
        std::vector<std::string> requests;
        std::string message;
    } cases[] = {
        {Screen::MainMenu, std::nullopt, {"newGame"}, ""},  // no world: nothing is hosted
        {Screen::Playing, std::nullopt, {"newGame", "coop host"}, ""},
        {Screen::CharacterCreation, "port taken", {"newGame", "coop host", "showScreen 1"}, "port taken"},
    };
    for (const auto& c : cases) {
        menuSink->requests.clear();
        state.menuMessage.clear();
        menuSink->newGameScreen = c.newGameScreen;
        menuSink->hostError = c.hostError;
        frame();
        frame(clickOn("Host co-op"));
        EXPECT_EQ(menuSink->requests, c.requests) << static_cast<int>(c.newGameScreen);
        EXPECT_EQ(state.menuMessage, c.message);
    }
}

TEST_F(MainMenu, CreditsShowTheBuiltInTextWhenTheGameHasNoneAndAClickGoesBack) {
    screen = Screen::Credits;
    frame();
    EXPECT_TRUE(drewText("A TWK Studio game."));
    EXPECT_TRUE(drewText("Click to go back."));
    content.config.game.credits = "Made by the river.";
    frame();
    EXPECT_TRUE(drewText("Made by the river."));
    EXPECT_FALSE(drewText("A TWK Studio game."));
    frame(qm::test::drawerInput(5.0f, 5.0f, true));
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"showScreen 1"});
}

TEST_F(MainMenu, MoreOnTheLastPageOfAdventuresReturnsToTheFirst) {
    // Six adventures, four rows on a 360-high canvas: pages start at 0, then 2 (capped), then 0 again.
    for (int i = 0; i < 6; ++i) {
        const std::string id = "adv" + std::to_string(i);
        content.config.adventures.push_back({id, "Story " + std::to_string(i), "", "", "", ""});
        state.adventureIds.push_back(id);
    }
    panels.adventuresOpen = true;
    frame();
    const qm::DrawRecord* more = label("More");
    ASSERT_NE(more, nullptr);
    const auto clickMore = qm::test::drawerInput(more->rect.x + 2.0f, more->rect.y + 2.0f, true);
    for (const int expected : {2, 0, 2}) {
        frame(clickMore);
        EXPECT_EQ(state.adventureScroll, expected);
    }
    frame();
    frame(clickOn("Story 3"));
    EXPECT_TRUE(menuSink->requests.empty());
    EXPECT_EQ(state.pendingAdventure, std::optional<std::string>("adv3"));
    EXPECT_FALSE(state.goHome);
    EXPECT_EQ(state.menuMessage, "Opening Story 3...");
    // The message shows in the same frame as the click.
    EXPECT_TRUE(drewText("Opening Story 3..."));
}

}  // namespace
