// Start-up as the entry point runs it, in this process: the record it builds and what it logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/session/app.h"
#include "app/start/startup.h"
#include "net/relay.h"
#include "net/session.h"
#include "tests/app/app_test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kSampleData = std::string(QM_SOURCE_DIR) + "/game-data";

// Runs the init callback with these arguments and keeps what it published until the end of the test.
class Startup : public ::testing::Test {
protected:
    // The pointers are taken after the program name is inserted, since inserting may move the
    // strings. They point into `args`, which ends with this call, so they can't be used once init
    // has returned.
    qm::AppResult init(std::vector<std::string> args) {
        args.insert(args.begin(), "quillmar_game");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return qm::appInit(&state, static_cast<int>(argv.size()), argv.data());
    }
    // Interactive runs use the per-user folder; keep it inside the test.
    void SetUp() override { setenv("XDG_DATA_HOME", prefs.str().c_str(), 1); }
    // A start that failed leaves `state` null, and appQuit is called with it all the same. SDL is
    // shut down last, because the app's window belongs to it.
    void TearDown() override {
        qm::appQuit(state, qm::AppResult::Success);
        SDL_Quit();
    }
    // Usable only once init has published a state, which is why the tests assert init's result
    // before they call this.
    qm::App& app() { return *static_cast<qm::App*>(state); }
    // Members are built before SetUp and destroyed after TearDown, so the folder exists for the
    // whole run and the log also catches what shutting down writes.
    qm::test::TempDir prefs;
    void* state = nullptr;
    qm::test::LogCapture log;
};

TEST_F(Startup, AScriptedRunBuildsTheRecordAndNamesTheWindowAfterTheGame) {
    // With --ticks the whole run happens inside init: it steps the world three times and returns
    // Success instead of Continue, but still publishes the app for the checks below.
    ASSERT_EQ(init({"--root", kSampleData, "--ticks", "3"}), qm::AppResult::Success);
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(app().window->window), "The Lamp at Wicker Staithe 0.9.7");
    EXPECT_EQ(app().home, (qm::DataMount{"", kSampleData}));
    EXPECT_FALSE(app().interactive);
    EXPECT_FALSE(app().audio) << "a scripted run opens no audio device";
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(app().seed, 1u);
    ASSERT_TRUE(app().game);
    EXPECT_TRUE(app().game->scripted);
    EXPECT_FALSE(app().game->saveDir);
    EXPECT_EQ(app().game->screen, qm::game::Screen::Playing) << "no splash in a scripted run";
    EXPECT_EQ(app().game->world.tick, 3u);
    EXPECT_TRUE(app().canvas && app().canvas->hasTexture());
}

TEST_F(Startup, AFirstInteractiveRunGoesFullscreen) {
    // The save folder is empty, so there are no saved settings, and that is what makes this a
    // first run.
    qm::test::TempDir saves;
    ASSERT_EQ(init({"--root", kSampleData, "--save-dir", saves.str()}), qm::AppResult::Continue);
    EXPECT_TRUE(app().interactive);
    EXPECT_EQ(app().game->screen, qm::game::Screen::Splash);
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_EQ(qm::appIterate(state), qm::AppResult::Continue);
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this holds for either
    // kind of fullscreen, and the EXPECT_FALSE in the next test demands neither.
    EXPECT_TRUE(SDL_GetWindowFlags(app().window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Going fullscreen by default must not count as a change of the settings.
    EXPECT_FALSE(app().game->settingsChanged);
}

TEST_F(Startup, SavedSettingsKeepTheWindowWindowedAndFittedToTheDisplay) {
    qm::test::TempDir saves;
    // The temporary stream closes at the end of the statement, so the file is complete before init
    // reads it.
    std::ofstream(saves.path / "settings.json") << R"({"fullscreen": false, "windowScale": 2})";
    ASSERT_EQ(init({"--root", kSampleData, "--save-dir", saves.str(), "--seed", "42"}), qm::AppResult::Continue);
    EXPECT_EQ(app().seed, 42u) << "--seed keeps its seed in an interactive run";
    ASSERT_EQ(qm::appIterate(state), qm::AppResult::Continue);
    EXPECT_FALSE(SDL_GetWindowFlags(app().window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    int w = 0, h = 0;
    SDL_GetWindowSize(app().window->window, &w, &h);
    // The headless display is 1024x768: 1280x720 shrinks by 0.8.
    EXPECT_EQ(w, 1024);
    // The width decides: 1024/1280 is 0.8, while 768 would leave room for the full 720. The height
    // follows to keep the shape, 720 * 0.8 = 576.
    EXPECT_EQ(h, 576);
}

TEST_F(Startup, TheQuitEventEndsWithSuccessAndEscapePauses) {
    ASSERT_EQ(init({"--root", kSampleData}), qm::AppResult::Continue);
    // An interactive run starts on the splash, so the screen is set by hand to give Escape a game
    // to pause.
    app().game->screen = qm::game::Screen::Playing;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(qm::appEvent(state, key), qm::AppResult::Continue);
    EXPECT_EQ(app().game->screen, qm::game::Screen::Paused);
    // With a panel open on the pause screen, one Escape closes only the panel. The screen must
    // stay Paused and not go back to the game.
    app().game->panels.inventoryOpen = true;
    qm::appEvent(state, key);
    EXPECT_FALSE(app().game->panels.inventoryOpen) << "Escape closes what is open first";
    EXPECT_EQ(app().game->screen, qm::game::Screen::Paused);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(qm::appEvent(state, quit), qm::AppResult::Success);
}

TEST_F(Startup, TheFrameCarriesOutASwitchAndReturnsTheQuitCode) {
    ASSERT_EQ(init({"--root", qm::test::adventureData("home")}), qm::AppResult::Continue);
    // A switch is only a request until the next frame: appIterate carries it out, clears it and
    // renames the window. The way home through goHome works the same.
    app().game->menus.pendingAdventure = "side";
    ASSERT_EQ(qm::appIterate(state), qm::AppResult::Continue);
    EXPECT_EQ(app().game->content.config.game.title, "The Side Trip");
    EXPECT_FALSE(app().game->menus.pendingAdventure);
    EXPECT_STREQ(SDL_GetWindowTitle(app().window->window), "The Side Trip 0.9.7");
    EXPECT_TRUE(app().audio) << "an interactive switch gets a new audio engine";
    app().game->menus.goHome = true;
    ASSERT_EQ(qm::appIterate(state), qm::AppResult::Continue);
    EXPECT_EQ(app().game->content.config.game.title, "The Home Test");
    EXPECT_FALSE(app().game->menus.goHome);
    app().game->quitCode = 1;
    EXPECT_EQ(qm::appIterate(state), qm::AppResult::Success);
}

TEST_F(Startup, TheConsoleUpdateRunsAloneAndReportsItsState) {
    // The folder doesn't exist, so Failure alone would not show which path was taken. The null
    // state, SDL not being started and the "update: " line together do.
    EXPECT_EQ(init({"--update-test", "0.9.6", "--root", "/nowhere"}), qm::AppResult::Failure);
    EXPECT_EQ(state, nullptr);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "SDL is not started for the console update";
    bool reported = false;
    // rfind with position 0 can match only at the start of the line, so this tests for a prefix.
    for (const std::string& line : log.lines) reported |= line.rfind("update: ", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_F(Startup, AnInteractiveLoadOpensTheSaveOrSaysWhyOnTheTitle) {
    qm::test::TempDir saves;
    // The first run makes the save: seven ticks, then saved as "mid". The load below must come
    // back at tick 7, where a new game would be at 0.
    ASSERT_EQ(init({"--root", kSampleData, "--save-dir", saves.str(), "--ticks", "7", "--save", "mid"}),
              qm::AppResult::Success);
    // Another start in the same process needs the previous app ended and SDL shut down first.
    // Clearing `state` keeps a failed init from leaving the old pointer for TearDown to quit a
    // second time.
    const auto again = [&](const std::string& name) {
        qm::appQuit(state, qm::AppResult::Success);
        state = nullptr;
        SDL_Quit();
        return init({"--root", kSampleData, "--save-dir", saves.str(), "--load", name});
    };
    ASSERT_EQ(again("mid"), qm::AppResult::Continue);
    EXPECT_EQ(app().game->screen, qm::game::Screen::Playing) << app().game->menus.menuMessage;
    EXPECT_EQ(app().game->world.tick, 7u);

    // In an interactive run a missing save isn't fatal: the game goes on at the title with the
    // reason as its message. A scripted run given a missing save returns Failure instead, as a
    // later test checks.
    ASSERT_EQ(again("missing"), qm::AppResult::Continue);
    EXPECT_EQ(app().game->screen, qm::game::Screen::MainMenu);
    EXPECT_EQ(app().game->menus.menuMessage, "no save called 'missing'");
    EXPECT_EQ(app().game->world.tick, 0u);
}

// Each option a scripted run echoes when it refuses it: a value with line breaks, an escape sequence and a
// megabyte comes out on one line, escaped whole.
TEST_F(Startup, EveryRefusedOptionReachesTheLogAsOneEscapedLine) {
    const std::string hostile = "a\r\nb\x1b[2J" + std::string(1 << 20, 'x');
    // Three control bytes become eight visible characters, \r, \n and \x1b; everything else stays
    // as it was given.
    const std::string shown = "a\\r\\nb\\x1b[2J" + std::string(1 << 20, 'x');
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--debug-time", hostile}, "bad --debug-time " + shown},
        {{"--debug-rep", hostile}, "bad --debug-rep " + shown},
        {{"--debug-var", hostile}, "bad --debug-var " + shown},
        {{"--debug-hp", hostile}, "bad --debug-hp " + shown},
        {{"--expect-var", hostile}, "bad --expect-var " + shown},
        {{"--goto", hostile}, "--goto " + shown + ": unknown map '" + shown + "'"},
        {{"--adventure", hostile}, "couldn't open the adventure " + shown},
        {{"--record", "/nonexistent/" + hostile}, "can't write /nonexistent/" + shown},
        {{"--capture", "/dev/null/" + hostile}, "capture failed: couldn't make the folder /dev/null/" + shown + ": "},
    };
    for (const Case& c : cases) {
        // --ticks makes the run scripted, so a refused option ends it with Failure.
        std::vector<std::string> args{"--root", kSampleData, "--ticks", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // One log serves all the cases, so it is emptied before each, or an earlier case's lines
        // would be checked again.
        log.lines.clear();
        EXPECT_EQ(init(args), qm::AppResult::Failure) << c.args[0];
        // The log may keep only the first few kilobytes of a line; what it keeps is the line's start.
        const std::string start = c.line.substr(0, c.line.find('x') + 100);
        // For --debug-hp the first x is at index 22, in the escaped \x1b, so `start` is the line's
        // first 122 characters and covers every escape. The second half lets a logged line be
        // shorter, if it was cut, or longer, as for --capture, where the system's reason follows
        // the last colon.
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0 && c.line.rfind(line.substr(0, c.line.size()), 0) == 0;
        })) << c.args[0];
        // Every line is checked, not just the one that matched, so no other message may carry the
        // raw bytes either.
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << c.args[0] << ": " << line.substr(0, 80);
        // TearDown runs once per test, not per case, so each case shuts down its own start and
        // leaves `state` null for the next.
        qm::appQuit(state, qm::AppResult::Failure);
        state = nullptr;
        SDL_Quit();
    }
}

TEST_F(Startup, ARefusedJoinAddressOrSaveNameReachesTheLogWithItsControlBytesEscaped) {
    qm::test::TempDir saves;
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--join", "ws://127.0.0.1:1/\r\nX-Forged: 1"},
         {"Connecting to ws://127.0.0.1:1/\\r\\nX-Forged: 1...", "couldn't join ws://127.0.0.1:1/\\r\\nX-Forged: 1"}},
        {{"--save-dir", saves.str(), "--load", "a\n\x1b[2Jb"}, {"load failed: no save called 'a\\n\\x1b[2Jb'"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--root", kSampleData, "--ticks", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        log.lines.clear();
        EXPECT_EQ(init(args), qm::AppResult::Failure) << c.lines[0];
        // The join address is echoed twice, when connecting and when giving up, and both lines
        // must have it escaped.
        for (const std::string& line : c.lines) EXPECT_TRUE(log.has(line)) << line;
        for (const std::string& line : log.lines) EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
        qm::appQuit(state, qm::AppResult::Failure);
        state = nullptr;
        SDL_Quit();
    }
}

TEST_F(Startup, AnAdventureAtStartUpGetsTheRecordingAndSaveFolderOfTheRun) {
    qm::test::TempDir saves;
    const std::string record = (saves.path / "log.json").string();
    ASSERT_EQ(init({"--root", qm::test::adventureData("home"), "--adventure", "side", "--save-dir", saves.str(),
                    "--record", record, "--ticks", "0"}),
              qm::AppResult::Success);
    qm::game::Game& game = *app().game;
    EXPECT_EQ(game.content.config.game.title, "The Side Trip");
    EXPECT_EQ(game.menus.homeTitle, "The Home Test");
    // The adventure's session replaces the base game's, so the save folder and the recording given
    // on the command line have to be handed on to it.
    EXPECT_EQ(game.saveDir, saves.str());
    EXPECT_TRUE(game.recording);
    // The recording starts on the adventure's own map, so it belongs to the new session and not to
    // the base game that was loaded first.
    EXPECT_EQ(game.commandLog.map, "dock");
    EXPECT_STREQ(SDL_GetWindowTitle(app().window->window), "The Side Trip 0.9.7");
}

TEST_F(Startup, GoingHomeAfterTheAdventureReturnsToTheBaseGame) {
    // Both switches, into the adventure and back, happen inside init; no frame is run.
    ASSERT_EQ(init({"--root", qm::test::adventureData("home"), "--adventure", "side", "--go-home", "on",
                    "--ticks", "0"}),
              qm::AppResult::Success);
    EXPECT_EQ(app().game->content.config.game.title, "The Home Test");
    EXPECT_EQ(app().game->menus.adventureIds, (std::vector<std::string>{"side", "broken"}));
}

TEST_F(Startup, AnAdventureThatCannotOpenEndsStartUp) {
    // At start-up there is no old session to fall back to, unlike a switch from the menu: init
    // fails and publishes no app.
    EXPECT_EQ(init({"--root", qm::test::adventureData("home"), "--adventure", "broken", "--ticks", "0"}),
              qm::AppResult::Failure);
    EXPECT_TRUE(log.has("couldn't open the adventure broken"));
    EXPECT_EQ(state, nullptr);
}

TEST_F(Startup, HostingOnABusyPortWithoutARelayEndsStartUp) {
    // The holder keeps the port taken while init tries to listen on it, so it may be released only
    // afterwards. Port 0 would mean that none was held.
    qm::test::HeldPort holder;
    ASSERT_NE(holder.port(), 0);
    const std::string port = std::to_string(holder.port());
    EXPECT_EQ(init({"--root", kSampleData, "--host", port, "--ticks", "0"}), qm::AppResult::Failure);
    holder.release();
    bool logged = false;
    // Only the start is compared, because the reason after the colon comes from the system.
    for (const std::string& line : log.lines) logged |= line.rfind("can't listen on port " + port + ": ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Startup, AJoinCodeGoesThroughTheBuiltInRelayWhenNoneIsGiven) {
    // Interactive: a scripted run would wait for the host's welcome first.
    ASSERT_EQ(init({"--root", kSampleData, "--join-code", "quil 4821"}), qm::AppResult::Continue);
    ASSERT_TRUE(app().game->coop.clientSession);
    // The code is brought to one form before it goes into the address: "quil 4821" becomes
    // QUIL-4821, in capitals and with a dash for the space.
    EXPECT_EQ(app().game->coop.clientSession->client->url(),
              std::string(qm::net::kBuiltInRelayUrl) + "/join/QUIL-4821");
    EXPECT_FALSE(app().game->coop.hostSession);
}

}  // namespace
