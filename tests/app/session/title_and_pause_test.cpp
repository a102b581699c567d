// The title and pause menus through the session: what the session reads for them (the saves on disk) and
// what it does for their buttons (new game, quicksave and quickload, quitting, the other screens).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/session/screens_session.h"
#include "net/session.h"
#include "save/save_files.h"
#include "tests/ui/screens/pause_rows.h"
#include "tests/app/screen_fixture.h"

using qm::game::Screen;

namespace {

constexpr qm::Color kDisabled{0xFF94A0A8u};  // #A8A094FF
constexpr qm::Color kEnabled{0xFFB8D4E2u};   // #E2D4B8FF

// The whole 1280x720 window as it stands, to hold a rested frame against one drawn whole.
std::vector<uint8_t> readWindow(qm::Canvas& canvas, SDL_Renderer* renderer) {
    canvas.selectWindow();
    std::vector<uint8_t> picture(std::size_t{1280} * 720 * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), 1280 * 4), 0);
    return picture;
}

class MainMenuSession : public qm::test::ScreenTest {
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
};

// A save is megabytes: the title reads them as its column comes into view and after the session saves or
// loads, and keeps what it read between those moments.
TEST_F(MainMenuSession, TheTitleReadsTheSavesWhenItOpensAndAfterASaveOrALoad) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    frame();
    EXPECT_EQ(label("Continue")->color, kDisabled);
    ASSERT_FALSE(qm::game::writeSave(dir.str(), "autosave", "{}"));
    frame();
    EXPECT_EQ(label("Continue")->color, kDisabled) << "a frame of the open title read the saves";

    // The credits cover the column; back from them, the title opens anew.
    g().screen = Screen::Credits;
    frame();
    g().screen = Screen::MainMenu;
    frame();
    EXPECT_EQ(label("Continue")->color, kEnabled);
    EXPECT_EQ(label("Load game")->color, kDisabled);

    ASSERT_EQ(g().saveGame("quicksave"), std::nullopt);
    frame();
    EXPECT_EQ(label("Load game")->color, kEnabled);

    // Any frame on another screen counts as leaving the title.
    std::filesystem::remove(dir.path / "quicksave.json");
    g().screen = Screen::Settings;
    g().drawOverlays(*canvas);
    g().screen = Screen::MainMenu;
    frame();
    EXPECT_EQ(label("Load game")->color, kDisabled);

    // A load that finds its save gone leaves the title showing it gone.
    std::filesystem::remove(dir.path / "autosave.json");
    EXPECT_NE(g().loadGame("autosave"), std::nullopt);
    frame();
    EXPECT_EQ(label("Continue")->color, kDisabled);
}

TEST_F(MainMenuSession, BackToTheHomeGameAndAnotherAdventureAreTheSessionsSwitches) {
    g().menus.homeTitle = "Quillmar";
    frame();
    const qm::DrawRecord* back = label("Back to Quillmar");
    ASSERT_NE(back, nullptr);
    frame(at(back->rect.x + 2.0f, back->rect.y + 2.0f, true));
    EXPECT_TRUE(g().menus.goHome);
    EXPECT_EQ(g().quitCode, 0);

    g().content.config.adventures.push_back({"adv0", "Story 0", "", "", "", ""});
    g().menus.adventureIds = {"adv0"};
    g().panels.adventuresOpen = true;
    frame();
    const qm::DrawRecord* story = label("Story 0");
    ASSERT_NE(story, nullptr);
    frame(at(story->rect.x + 2.0f, story->rect.y + 2.0f, true));
    EXPECT_EQ(g().menus.pendingAdventure, std::optional<std::string>("adv0"));
    EXPECT_EQ(g().menus.menuMessage, "Opening Story 0...");
}

// One request opens a screen; the session does that screen's own set-up, read from where it was asked.
TEST_F(MainMenuSession, TheTitlesScreenRowsOpenSettingsAchievementsAndTheIntroFromTheTitle) {
    qm::IntroCard card;
    g().content.config.intro = {card};
    const struct {
        const char* row;
        Screen screen;
    } cases[] = {{"Settings", Screen::Settings}, {"Achievements", Screen::Achievements}, {"Intro", Screen::Intro}};
    for (const auto& c : cases) {
        g().screen = Screen::MainMenu;
        g().settingsScreen.keyCapture = 3;
        g().achievementsScreen.achievementScroll = 4;
        g().achievementsScreen.achievementsFromMenu = false;
        frame();
        const qm::DrawRecord* row = label(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        frame(at(row->rect.x + 2.0f, row->rect.y + 2.0f, true));
        EXPECT_EQ(g().screen, c.screen) << c.row;
        EXPECT_EQ(g().settingsScreen.keyCapture, c.screen == Screen::Settings ? -1 : 3) << c.row;
        EXPECT_EQ(g().achievementsScreen.achievementScroll, c.screen == Screen::Achievements ? 0 : 4) << c.row;
        EXPECT_EQ(g().achievementsScreen.achievementsFromMenu, c.screen == Screen::Achievements) << c.row;
    }
    EXPECT_EQ(g().settingsScreen.settingsReturn, Screen::MainMenu);
    // The intro came from the title: it goes back there when its cards end.
    g().endIntro();
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(MainMenuSession, ASettingChangedOnThePageIsTheSessionsAndCommitted) {
    // The Master slider's track starts at (146, 60) on the page.
    g().settings.master = 50;
    g().settingsChanged = false;
    g().screen = Screen::Settings;
    g().drawSettings(*canvas, style, at(146.0f, 64.0f, true));
    EXPECT_EQ(g().settings.master, 0);
    EXPECT_TRUE(g().settingsChanged);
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

TEST_F(MainMenuSession, ANewGameGoesToTheFirstScreenItsContentAsksFor) {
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
        if (c.screen == Screen::Intro) {
            EXPECT_EQ(g().intro.introFirst, c.introFirst && c.backgrounds);
        }
    }
}

TEST_F(MainMenuSession, ANewGameKeepsTheEarlierPointsAndTagsAndClearsTheRest) {
    g().content.config.backgrounds.push_back({"drifter", "Drifter", "", {}, {}, {}, 0, {}});
    g().creation.creationPoints = {{"strength", 2}};
    g().creation.creationTags = {"guns"};
    g().creation.creationName = "Ann";
    g().creation.creationLook = {1};
    g().creation.creationTraits = {"steady"};
    g().creation.creationHabits = true;
    g().creation.creationIdentityDone = true;
    g().messageLog = {"old line"};
    g().startNewGame();
    EXPECT_EQ(g().screen, Screen::CharacterCreation);
    EXPECT_EQ(g().creation.creationPoints, (std::vector<qm::StatValue>{{"strength", 2}}));
    EXPECT_EQ(g().creation.creationTags, std::vector<std::string>{"guns"});
    const qm::game::CreationState& creation = g().creation;
    EXPECT_TRUE(creation.creationName.empty() && creation.creationLook.empty() && creation.creationTraits.empty());
    EXPECT_FALSE(creation.creationHabits || creation.creationIdentityDone);
    EXPECT_TRUE(g().messageLog.empty());
}

using qm::test::pauseRow;

class PauseMenuSession : public qm::test::ScreenTest {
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

TEST_F(PauseMenuSession, QuicksaveStaysInTheMenuWithSavedAndQuickloadLeavesIt) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    frame(pauseRow(1));
    EXPECT_EQ(g().menus.menuMessage, "Saved.");
    EXPECT_EQ(g().screen, Screen::Paused);
    frame();
    EXPECT_TRUE(drewText("Saved."));
    EXPECT_TRUE(drewText("Quickload (F9)"));
    frame(pauseRow(2));
    EXPECT_EQ(g().screen, Screen::Playing);
}

// As the title: the quicksave is read as the menu opens and after the session saves or loads, not for every
// frame of a paused game.
TEST_F(PauseMenuSession, ThePauseReadsTheQuicksaveWhenItOpensAndAfterASaveOrALoad) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    frame();
    EXPECT_TRUE(drewText("Quickload: no quicksave yet"));
    ASSERT_FALSE(qm::game::writeSave(dir.str(), "quicksave", "{}"));
    frame();
    EXPECT_TRUE(drewText("Quickload: no quicksave yet")) << "a frame of the open menu read the quicksave";

    // Any frame on another screen counts as leaving the menu; the settings page opened from it too.
    g().screen = Screen::Settings;
    g().drawOverlays(*canvas);
    g().screen = Screen::Paused;
    g().drawOverlays(*canvas);
    frame();
    EXPECT_TRUE(drewText("Quickload (F9)"));

    std::filesystem::remove(dir.path / "quicksave.json");
    frame();
    EXPECT_TRUE(drewText("Quickload (F9)")) << "kept while the menu stays open";
    ASSERT_EQ(g().saveGame("other"), std::nullopt);
    frame();
    EXPECT_TRUE(drewText("Quickload: no quicksave yet")) << "read again after a save";

    ASSERT_FALSE(qm::game::writeSave(dir.str(), "quicksave", "{}"));
    EXPECT_NE(g().loadGame("quicksave"), std::nullopt) << "a save that holds no game";
    frame();
    EXPECT_TRUE(drewText("Quickload (F9)")) << "read again after a load, even a failed one";
}

// The menu shut and opened again between two frames (Escape twice) is opened again: the quicksave written
// meanwhile is read.
TEST_F(PauseMenuSession, ThePauseOpenedAgainReadsTheQuicksaveAnew) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    g().screen = Screen::Playing;
    g().togglePause();
    frame();
    EXPECT_TRUE(drewText("Quickload: no quicksave yet"));
    g().togglePause();
    ASSERT_EQ(g().screen, Screen::Playing);
    ASSERT_FALSE(qm::game::writeSave(dir.str(), "quicksave", "{}"));
    g().togglePause();
    frame();
    EXPECT_TRUE(drewText("Quickload (F9)"));
}

// A pipe where the quicksave belongs (nothing ever writes to it) is no save: the menus grey it and a load
// names it as missing, without waiting for a writer.
TEST_F(PauseMenuSession, APipeAtTheQuicksaveIsNoSave) {
    qm::test::TempDir dir;
    g().saveDir = dir.str();
    ASSERT_EQ(mkfifo((dir.path / "quicksave.json").c_str(), 0600), 0);
    alarm(20);  // a read that waits ends the test
    frame();
    EXPECT_TRUE(drewText("Quickload: no quicksave yet"));
    EXPECT_EQ(g().loadGame("quicksave"), "no save called 'quicksave'");
    g().screen = Screen::MainMenu;
    drawn.clear();
    g().drawMainMenu(*canvas, style, {});
    EXPECT_EQ(drawn.findText("Load game")->color, kDisabled);
    alarm(0);
}

TEST_F(PauseMenuSession, QuitToTitleAsksFirstAndEveryVisitAsksAgain) {
    frame(pauseRow(7));
    EXPECT_EQ(g().screen, Screen::Paused);
    EXPECT_EQ(g().menus.menuMessage, "Anything unsaved is lost. Click again.");
    frame();
    EXPECT_TRUE(drewText("Quit to title: sure?"));
    // Leaving and coming back through the pause toggle forgets the question.
    g().togglePause();
    g().togglePause();
    frame();
    EXPECT_TRUE(drewText("Quit to title"));
    frame(pauseRow(7));
    frame(pauseRow(7));
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(PauseMenuSession, TheOtherRowsOpenTheirScreensAndBringTipsBack) {
    g().tips.seenTips = {"walk", "talk"};
    g().tips.tipMask = 0xFF;
    frame(pauseRow(6));
    EXPECT_TRUE(g().tips.seenTips.empty());
    EXPECT_EQ(g().tips.tipMask, 1u);
    EXPECT_EQ(g().menus.menuMessage, "Tips are back.");

    g().settingsScreen.keyCapture = 3;
    frame(pauseRow(4));
    EXPECT_EQ(g().screen, Screen::Settings);
    EXPECT_EQ(g().settingsScreen.settingsReturn, Screen::Paused);
    EXPECT_EQ(g().settingsScreen.keyCapture, -1);

    g().screen = Screen::Paused;
    frame(pauseRow(5));
    EXPECT_EQ(g().screen, Screen::Achievements);
    EXPECT_FALSE(g().achievementsScreen.achievementsFromMenu);

    g().screen = Screen::Paused;
    frame(pauseRow(8));
    EXPECT_EQ(g().quitCode, 1);
    frame(pauseRow(0));
    EXPECT_EQ(g().screen, Screen::Playing);
}

TEST_F(PauseMenuSession, TheHostsJoinCodeCopiesOnAClickFromTheSessionsClock) {
    g().coop.hostSession = std::make_unique<qm::net::HostSession>();
    g().coop.hostJoinCode = "QUIL-7K2M";
    g().capture.frozenClock = 5000;
    frame();
    const qm::DrawRecord* code = drawn.findText("JOIN CODE QUIL-7K2M");
    ASSERT_NE(code, nullptr);
    frame(at(code->rect.x + 2.0f, code->rect.y + 2.0f, true));
    EXPECT_EQ(g().joinCode.joinCodeCopiedAt, 5000u);
    frame();
    EXPECT_TRUE(drewText("JOIN CODE QUIL-7K2M: copied"));
}

TEST_F(PauseMenuSession, AchievementsKeepTheWorldBehindThemOnlyWhenOpenedFromThePause) {
    for (const bool fromMenu : {false, true}) {
        g().screen = Screen::Achievements;
        g().achievementsScreen.achievementsFromMenu = fromMenu;
        g().render(*canvas);
        EXPECT_EQ(canvas->menuFrame, fromMenu);
        // The world is drawn behind them either way; the menu frame hides it.
        EXPECT_GT(drawn.count(qm::DrawKind::Polygon), 0u);
    }
}

}  // namespace

namespace {

// With the clock standing still nothing on the title or the credits moves: from the second frame on each
// is left as it is on screen, until the clock moves on.
TEST_F(MainMenuSession, TheTitleAndTheCreditsRestWhileNothingOnThemMoves) {
    canvas->recorder = nullptr;
    for (const Screen screen : {Screen::MainMenu, Screen::Credits}) {
        SCOPED_TRACE(static_cast<int>(screen));
        g().screen = screen;
        g().capture.frozenClock = 4000;
        canvas->forgetRest();
        const uint64_t before = canvas->framesRested;
        for (int i = 0; i < 4; ++i) {
            g().render(*canvas);
            canvas->present();
        }
        EXPECT_EQ(canvas->framesRested - before, 3u);
        g().capture.frozenClock = 4200;  // the stars twinkle on
        g().render(*canvas);
        canvas->present();
        EXPECT_EQ(canvas->framesRested - before, 3u);
    }
}

}  // namespace

namespace {

// In play the clock runs on: the motes drift and the stars twinkle, so nearly every frame differs from the
// one before, in a few small fills. Such a frame is drawn again only where it changed, and the window then
// shows what drawing every frame whole shows.
TEST_F(MainMenuSession, TheTitleAndTheCreditsInMotionAreDrawnAgainOnlyWhereTheyChange) {
    canvas->recorder = nullptr;
    canvas->hiRes = true;
    for (const Screen screen : {Screen::MainMenu, Screen::Credits}) {
        SCOPED_TRACE(static_cast<int>(screen));
        g().screen = screen;
        std::vector<std::vector<uint8_t>> pictures[2];
        for (const bool resting : {true, false}) {
            canvas->resting = resting;
            canvas->forgetRest();
            const uint64_t before = canvas->framesPatched + canvas->framesRested;
            for (int i = 0; i < 40; ++i) {
                g().capture.frozenClock = 4000 + 17 * static_cast<uint64_t>(i);
                g().render(*canvas);
                canvas->present();
                pictures[resting ? 0 : 1].push_back(readWindow(*canvas, renderer));
            }
            // The first frame is drawn whole; after it, any drawn whole again is one too many.
            if (resting) {
                EXPECT_EQ(canvas->framesPatched + canvas->framesRested - before, 39u);
            }
        }
        for (std::size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << i;
        EXPECT_FALSE(pictures[1][0] == pictures[1][39]);  // the title did move
    }
}

}  // namespace

namespace {

// A solo world stands still under the settings' and achievements' page: it is drawn as the page opens and
// then shown as it was, so the page rests from its third frame on (the second keeps its key), and the
// pointer on a button or a setting changed draws it again. The window shows what drawing the world anew
// under every frame shows, the clock running on.
TEST_F(PauseMenuSession, TheSettingsAndAchievementsPagesRestOverTheStillWorld) {
    canvas->recorder = nullptr;
    canvas->wide = true;  // the world in a layer of its own, under the page
    const struct {
        Screen screen;
        bool fromTitle;
        float x, y;  // on a button of the page: "Sound: on", "Back"
    } cases[] = {{Screen::Settings, false, 200, 165}, {Screen::Achievements, false, 520, 325},
                 {Screen::Achievements, true, 520, 325}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen) * 10 + (c.fromTitle ? 1 : 0));
        g().screen = c.screen;
        g().achievementsScreen.achievementsFromMenu = c.fromTitle;
        std::vector<std::vector<uint8_t>> pictures[2];
        for (const bool still : {true, false}) {
            canvas->forgetRest();
            g().presentation.worldStill = false;
            const uint64_t before = canvas->framesRested;
            for (int i = 0; i < 7; ++i) {
                if (!still) g().presentation.worldStill = false;
                g().capture.frozenClock = 4000 + 17 * static_cast<uint64_t>(i);
                const bool over = i == 4 || i == 5 || (i == 6 && c.screen == Screen::Settings);
                g().pointer.pendingClick = {over ? c.x : -1.0f, over ? c.y : -1.0f, false};
                g().settings.muted = i == 6;
                g().render(*canvas);
                canvas->present();
                pictures[still ? 0 : 1].push_back(readWindow(*canvas, renderer));
            }
            EXPECT_EQ(canvas->framesRested - before, still ? 3u : 0u);
        }
        for (std::size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << i;
        EXPECT_FALSE(pictures[0][3] == pictures[0][4]);  // the pointer on the button shows
        EXPECT_FALSE(pictures[0][5] == pictures[0][6]);  // so does the change after it
    }
    g().settings.muted = false;

    // A spark in flight runs on the clock under the page too: the world is drawn with it, frame after frame.
    g().screen = Screen::Settings;
    g().presentation.particles.push_back({});
    g().presentation.particles.back().life = g().presentation.particles.back().fullLife = 10.0f;
    g().presentation.frameDt = 0.017;
    const uint64_t before = canvas->framesRested;
    for (int i = 0; i < 4; ++i) {
        g().render(*canvas);
        canvas->present();
    }
    EXPECT_EQ(canvas->framesRested, before);
}

}  // namespace

namespace {

// The sample's staithe under the pause menu: the world stands still but for its beacon's and lantern's own
// frames, which go on with the clock. It is shown as it was while they stay, drawn anew as they move on (four
// times a second), and rests in between; the window shows what drawing the world anew under every frame
// shows, over frames that cross two of the frames' steps. The player stands at the map's east corner, so
// that both show beside the menu.
class PausedStaithe : public qm::test::CanvasTest {
protected:
    PausedStaithe() : sample(qm::test::makeGame(qm::test::kSample)) {
        sample.assetsPath = std::string(QM_SOURCE_DIR) + "/assets";
    }
    qm::game::Game sample;
};

TEST_F(PausedStaithe, ThePausedWorldIsDrawnAnewOnlyAsItsObjectsFramesMoveOn) {
    canvas->recorder = nullptr;
    canvas->wide = true;  // as the game's settings have it: the world in a layer of its own, under the menu
    canvas->hiRes = true;
    sample.screen = Screen::Paused;
    qm::Entity* player = sample.world.findEntity(sample.world.players.front().entity);
    ASSERT_NE(player, nullptr);
    player->pos = {15, 0};
    constexpr int kFrames = 40;  // 17 ms apart from 5050: the frames' steps begin at 5250 and 5500
    std::vector<std::vector<uint8_t>> pictures[2];
    for (const bool kept : {true, false}) {
        canvas->forgetRest();
        sample.presentation.pausedWorldKept = false;
        const uint64_t rested = canvas->framesRested;
        for (int i = 0; i < kFrames; ++i) {
            if (!kept) sample.presentation.pausedWorldKept = false;
            sample.capture.frozenClock = 5050 + 17 * static_cast<uint64_t>(i);
            sample.render(*canvas);
            canvas->present();
            pictures[kept ? 0 : 1].push_back(readWindow(*canvas, renderer));
        }
        ASSERT_TRUE(sample.presentation.pausedWorldStep.has_value()) << "no object with frames in view";
        // Three world passes (one a step), each followed by one frame that keeps its key: the rest rest.
        EXPECT_EQ(canvas->framesRested - rested, kept ? kFrames - 6u : 0u);
    }
    for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << i;
    EXPECT_FALSE(pictures[1][0] == pictures[1][kFrames - 1]);  // the frames did move on
}

}  // namespace
