#include <gtest/gtest.h>

#include "save/save_files.h"
#include "tests/ui/screens/screen_fixture.h"
#include "ui/screens/main_menu.h"

using qm::Color;
using qm::game::Screen;

namespace {

constexpr Color kDisabled{0xFF585F69u};  // #695F58FF
constexpr Color kEnabled{0xFFB8D4E2u};   // #E2D4B8FF

class MainMenu : public qm::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g().screen = Screen::MainMenu;
    }
    void frame(const qm::game::UiInput& input = {}) {
        drawn.clear();
        g().drawMainMenu(*canvas, style, input);
    }
    const qm::DrawRecord* label(const std::string& text) const { return drawn.findText(text); }
    // The middle of the row whose label is `text`, as drawn last frame.
    qm::game::UiInput clickOn(const std::string& text) const {
        const qm::DrawRecord* r = label(text);
        EXPECT_NE(r, nullptr) << text;
        return at(r != nullptr ? r->rect.x + 2.0f : -100.0f, r != nullptr ? r->rect.y + 2.0f : -100.0f, true);
    }
};

TEST_F(MainMenu, RowHeightFollowsTheNumberOfEntries) {
    // Rows are floor((360 - 148) / n) high, within 18..24; the first label sits at 101 + 5.
    const struct {
        bool adventures;
        float rowHeight;
    } cases[] = {{true, 19.0f}, {false, 21.0f}};
    for (const auto& c : cases) {
        g().adventureIds = c.adventures ? std::vector<std::string>{"other"} : std::vector<std::string>{};
        frame();
        const qm::DrawRecord* first = label("Continue");
        const qm::DrawRecord* second = label("New game");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->rect.y, 106.0f);
        EXPECT_EQ(second->rect.y - first->rect.y, c.rowHeight) << c.adventures;
        EXPECT_EQ(label("Adventures") != nullptr, c.adventures);
    }
}

TEST_F(MainMenu, WithoutASaveFolderContinueAndLoadAreDimAndDead) {
    frame(at(100.0f, 110.0f));  // pointing at Continue
    for (const char* name : {"Continue", "Load game"}) {
        ASSERT_NE(label(name), nullptr);
        EXPECT_EQ(label(name)->color, kDisabled) << name;
    }
    EXPECT_EQ(label("New game")->color, kEnabled);
    frame(clickOn("Continue"));
    frame(clickOn("Load game"));
    EXPECT_EQ(g().screen, Screen::MainMenu);
    EXPECT_EQ(g().menuMessage, "");
}

TEST_F(MainMenu, ASaveWrittenWhileTheMenuIsUpEnablesContinueOnTheNextFrame) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    frame();
    EXPECT_EQ(label("Continue")->color, kDisabled);
    ASSERT_FALSE(qm::game::writeSave(dir.str(), "autosave", "{}"));
    frame();
    EXPECT_EQ(label("Continue")->color, kEnabled);
    EXPECT_EQ(label("Load game")->color, kDisabled);
}

TEST_F(MainMenu, InsideAnotherAdventureTheColumnEndsWithBackAndHasNoExit) {
    frame();
    EXPECT_NE(label("Exit"), nullptr);
    g().homeTitle = "Quillmar";
    frame();
    EXPECT_EQ(label("Exit"), nullptr);
    ASSERT_NE(label("Back to Quillmar"), nullptr);
    frame(clickOn("Back to Quillmar"));
    EXPECT_TRUE(g().goHome);
    EXPECT_EQ(g().quitCode, 0);
}

TEST(JoinAddress, CodesGoThroughTheRelayAndAddressesGetThePort) {
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"quil-1234", "wss://relay.test/relay/join/QUIL-1234"},
        {"1234", "wss://relay.test/relay/join/QUIL-1234"},
        {"abcd-1234", "ws://abcd-1234:7777"},
        {"10.0.0.5", "ws://10.0.0.5:7777"},
        {"10.0.0.5:9000", "ws://10.0.0.5:9000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::game::joinAddress(c.typed, "wss://relay.test/relay"), c.address) << c.typed;
}

TEST_F(MainMenu, JoinWithAnEmptyBoxAsksForACodeAndPasteDoesNotJoin) {
    frame();
    const float joinY = label("Join")->rect.y - 5.0f;
    // Paste lies on the join row: the row is under the pointer, yet only Paste acts.
    frame(at(190.0f, joinY + 8.0f, true));
    EXPECT_EQ(g().menuMessage, "");
    EXPECT_EQ(g().screen, Screen::MainMenu);
    frame(at(100.0f, joinY + 8.0f, true));
    EXPECT_EQ(g().menuMessage, "Type the host's join code first (or their IP).");
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(MainMenu, CreditsShowTheBuiltInTextWhenTheGameHasNoneAndAClickGoesBack) {
    g().screen = Screen::Credits;
    frame();
    EXPECT_TRUE(drewText("A TWK Studio game."));
    EXPECT_TRUE(drewText("Click to go back."));
    g().content.config.game.credits = "Made by the river.";
    frame();
    EXPECT_TRUE(drewText("Made by the river."));
    EXPECT_FALSE(drewText("A TWK Studio game."));
    frame(at(5.0f, 5.0f, true));
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(MainMenu, MoreOnTheLastPageOfAdventuresReturnsToTheFirst) {
    // Six adventures, four rows on a 360-high canvas: pages start at 0, then 2 (capped), then 0 again.
    for (int i = 0; i < 6; ++i) {
        const std::string id = "adv" + std::to_string(i);
        g().content.config.adventures.push_back({id, "Story " + std::to_string(i), "", "", "", ""});
        g().adventureIds.push_back(id);
    }
    g().panels.adventuresOpen = true;
    frame();
    const qm::DrawRecord* more = label("More");
    ASSERT_NE(more, nullptr);
    const auto clickMore = at(more->rect.x + 2.0f, more->rect.y + 2.0f, true);
    for (const int expected : {2, 0, 2}) {
        frame(clickMore);
        EXPECT_EQ(g().adventureScroll, expected);
    }
    frame();
    frame(clickOn("Story 3"));
    EXPECT_EQ(g().pendingAdventure, std::optional<std::string>("adv3"));
    EXPECT_EQ(g().menuMessage, "Opening Story 3...");
}

TEST_F(MainMenu, ANewGameGoesToTheFirstScreenItsContentAsksFor) {
    qm::Background drifter;
    drifter.id = "drifter";
    drifter.name = "Drifter";
    qm::IntroCard card;
    const struct {
        bool introFirst;
        bool cards;
        bool backgrounds;
        Screen screen;
    } cases[] = {
        {true, true, true, Screen::Intro},
        {true, true, false, Screen::Playing},  // no creation: the intro came first or not at all
        {false, true, true, Screen::CharacterCreation},
        {false, true, false, Screen::Intro},   // the intro after creation
        {false, false, false, Screen::Playing},
    };
    for (const auto& c : cases) {
        qm::Config& config = g().content.config;
        config.introFirst = c.introFirst;
        config.intro = c.cards ? std::vector<qm::IntroCard>{card} : std::vector<qm::IntroCard>{};
        config.backgrounds = c.backgrounds ? std::vector<qm::Background>{drifter} : std::vector<qm::Background>{};
        g().screen = Screen::MainMenu;
        g().startNewGame();
        EXPECT_EQ(g().screen, c.screen) << c.introFirst << c.cards << c.backgrounds;
        if (c.screen == Screen::Intro) EXPECT_EQ(g().introFirst, c.introFirst && c.backgrounds);
    }
}

TEST_F(MainMenu, ANewGameKeepsTheEarlierPointsAndTagsAndClearsTheRest) {
    g().content.config.backgrounds.push_back({"drifter", "Drifter", "", {}, {}, {}, 0, {}});
    g().creationPoints = {{"strength", 2}};
    g().creationTags = {"guns"};
    g().creationName = "Ann";
    g().creationLook = {1};
    g().creationTraits = {"steady"};
    g().creationHabits = true;
    g().creationIdentityDone = true;
    g().messageLog = {"old line"};
    g().startNewGame();
    EXPECT_EQ(g().screen, Screen::CharacterCreation);
    EXPECT_EQ(g().creationPoints, (std::vector<qm::StatValue>{{"strength", 2}}));
    EXPECT_EQ(g().creationTags, std::vector<std::string>{"guns"});
    EXPECT_TRUE(g().creationName.empty() && g().creationLook.empty() && g().creationTraits.empty());
    EXPECT_FALSE(g().creationHabits || g().creationIdentityDone);
    EXPECT_TRUE(g().messageLog.empty());
}

}  // namespace
