// The player's and the console's side of the self-updater: the main menu's update line on a recording
// canvas, and the console update, both against the update tests' local HTTPS server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "app/session/game.h"
#include "app/start/startup.h"
#include "render/widgets.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"
#include "tests/update/https_test_server.h"
#include "tests/update/update_test_support.h"
#include "update/https.h"
#include "update/sha256.h"
#include "update/updater.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using game::UpdateState;
using test::HttpsReply;
using test::HttpsRequest;
using test::HttpsTestServer;
using test::TestCertificate;
using test::manifest;
using test::storedZip;

using test::ScopedEnv;

// The local server, its trust, a private cache folder and a game folder of the test's own.
struct UpdateWorld {
    // The members are built before this body runs, so the folder exists and the server is up.
    // Within the body the certificate must be written before the HTTPS settings name its file, and
    // the game folder made before a program is put in it.
    UpdateWorld() {
        test::bypassProxies();
        platform::initHttps();
        certificate.writeCertificate(folder / "ca.pem");
        platform::setHttpsTestSettings({(folder / "ca.pem").string(), 60, 30});
        fs::create_directories(folder / "game");
        test::writeFile(folder / "game" / "quillmar_game", "old program");
        fs::permissions(folder / "game" / "quillmar_game", fs::perms(0755), fs::perm_options::replace);
        // Makes the updater install into this folder instead of the one the test program runs
        // from.
        game::setUpdaterTestExeFolder(folder / "game");
    }
    // Both settings outlive this object unless undone. The body runs before the members are
    // destroyed, so they are cleared while the folder they point into still exists.
    ~UpdateWorld() {
        game::setUpdaterTestExeFolder({});
        platform::clearHttpsTestSettings();
    }
    // Serves the package and a manifest that names it, and returns the manifest's address for a
    // test to hand to the updater. The hash is taken from the very bytes served, so the two agree.
    std::string offer(const std::string& version, const std::string& package) {
        server->serveFile("/emberwick/pkg.zip", package);
        server->serveFile("/emberwick/latest.json", manifest(version, "pkg.zip", platform::sha256Hex(package)));
        return server->url("/emberwick/latest.json");
    }

    // Members are built in the order they are declared: cache needs folder and server needs
    // certificate, so those two must stay ahead of them.
    TestCertificate certificate = TestCertificate::make("IP:127.0.0.1");
    test::ScratchFolder folder;
    ScopedEnv cache{"XDG_CACHE_HOME", (folder / "cache").c_str()};
    // A launcher variable inherited from the shell would turn updating off and fail the tests that
    // expect an offer.
    ScopedEnv launcher{"QUILLMAR_LAUNCHER", nullptr};
    // Held by pointer so that a test can take the server down in the middle of an update and later
    // put up a new one.
    std::unique_ptr<HttpsTestServer> server = std::make_unique<HttpsTestServer>(certificate);
};

// A program that can really be started: it leaves a file called launched in its own folder and
// ends.
const std::string kLauncherScript = "#!/bin/sh\necho started > \"$(dirname \"$0\")/launched\"\n";

// Drives the update line frame by frame. A first frame() starts the check, settle() waits for the
// work behind it, and the next frame() draws the outcome; a click handed to frame() moves the
// update on.
class UpdateBannerTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont();
        style.font = &font;
        style.worldTag = Color{0xff3050d0u};
        session.emplace(test::makeGame());
        // With neither a save folder nor a frozen clock a session never checks for updates, so the
        // clock is set to allow it.
        session->capture.frozenClock = 0;
        // Left empty so the address comes from QUILLMAR_UPDATE_MANIFEST, which each test sets for
        // itself; WhoMayCheck fills this in instead.
        session->homeUpdateUrl.clear();
    }
    void TearDown() override {
        // Ends the session and its updater while the canvas, the server and the folders are still
        // there.
        session.reset();
        CanvasTest::TearDown();
    }

    // One frame of the banner; the texts drawn.
    std::vector<std::string> frame(const game::UiInput& input = {}) {
        // Without this the exact comparisons of texts and rectangles would also see earlier
        // frames.
        drawn.clear();
        session->drawUpdateBanner(*canvas, style, input, kW, kH);
        return drawn.texts();
    }
    // The point is 600, 330 on the 640 by 360 canvas, inside the button that spans x 576 to 628
    // and y 322 to 337.
    game::UiInput clickOnButton() const { return {kW - 40, kH - 30, true, 0}; }
    // Polls until the updater is neither checking nor downloading. After 30 seconds it returns the
    // state as it stands, so the caller's assertion fails with that state instead of hanging. The
    // updater can be null, so a frame that starts the check must come first.
    UpdateState settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            const UpdateState state = session->updater->status().state;
            if (state != UpdateState::Checking && state != UpdateState::Downloading) return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return session->updater->status().state;
    }

    static constexpr float kW = 640, kH = 360;
    // Declared ahead of session, so it is built first and destroyed after it.
    UpdateWorld world;
    Font font;
    game::UiStyle style;
    std::optional<game::Game> session;
};

TEST_F(UpdateBannerTest, OffersFollowsAndRestartsIntoTheUpdate) {
    // Makes 0.9.7 the newer version whatever version this build carries.
    ScopedEnv pretend("QUILLMAR_PRETEND_VERSION", "0.0.1");
    ScopedEnv address("QUILLMAR_UPDATE_MANIFEST", world.offer("0.9.7", storedZip({{"quillmar_game", kLauncherScript}})).c_str());
    frame();
    ASSERT_EQ(settle(), UpdateState::Available);
    std::vector<std::string> texts = frame();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Version 0.9.7 is out.");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Update"), texts.end());
    // Layout: panel, text and button measured from the corner.
    const float w = float(font.textWidth("Version 0.9.7 is out."));
    // The panel's right edge is 640 - 76 + 64 = 628 for every text width, the same as the
    // button's. The text starts 8 inside the panel and ends at 572, 4 short of the button.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kW - 76 - w, kH - 39, w + 64, 17}), 1u);
    const auto fills = drawn.of(DrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0]->color, Color{0xc80e1014u});
    const DrawRecord* text = drawn.findText("Version 0.9.7 is out.");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect.x, kW - 68 - w);
    EXPECT_EQ(text->rect.y, kH - 36);
    EXPECT_EQ(text->color, Color{0xff78dc96u});
    drawn.clear();
    game::drawButton(*canvas, style, Rect{kW - 64, kH - 38, 52, 15}, "Update", {});
    // Copied, because the next frame() clears the recorder.
    const std::vector<DrawRecord> button = drawn.records;
    frame();
    // Looks for the lone button's records as one unbroken run within the frame, comparing kind,
    // rectangle and text but not colour.
    EXPECT_TRUE(std::search(drawn.records.begin(), drawn.records.end(), button.begin(), button.end(),
                            [](const DrawRecord& a, const DrawRecord& b) {
                                return a.kind == b.kind && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
                                       a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.text == b.text;
                            }) != drawn.records.end());

    frame(clickOnButton());
    // The package is tiny and the server local, so the download may already be over when this is
    // read; both states are right.
    EXPECT_EQ(session->updater->status().state == UpdateState::Downloading ||
                  session->updater->status().state == UpdateState::Ready,
              true);
    ASSERT_EQ(settle(), UpdateState::Ready) << session->updater->status().message;
    EXPECT_EQ(frame()[0], "Version 0.9.7 is ready.");
    EXPECT_EQ(session->quitCode, 0);
    // The same click means something else once the update is ready: it installs and asks the game
    // to quit, and the old program is kept under the name ending in .old.
    frame(clickOnButton());
    EXPECT_EQ(session->quitCode, 1) << session->updater->status().message;
    EXPECT_EQ(test::readFile(world.folder / "game" / "quillmar_game.old"), "old program");
}

TEST_F(UpdateBannerTest, DownloadingShowsTheMessageAndPercentWithoutAButton) {
    ScopedEnv address("QUILLMAR_UPDATE_MANIFEST", world.offer("1.0.0", storedZip({{"quillmar_game", "x"}})).c_str());
    frame();
    ASSERT_EQ(settle(), UpdateState::Available);
    for (const auto& [message, progress, shown] : std::vector<std::tuple<std::string, float, std::string>>{
             {"Getting it", 0.4549f, "Getting it (45%)..."},
             {"Getting it", 0.0f, "Getting it (0%)..."},
             {"Getting it", 0.9f, "Getting it (90%)..."},
             {"Unpacking", 0.95f, "Unpacking (95%)..."}}) {
        // Sets the status by hand, so no download has to be caught halfway. 0.4549 is 45.49
        // percent and shows as 45.
        session->updater->setStatus(UpdateState::Downloading, message, progress);
        EXPECT_EQ(frame(), std::vector<std::string>{shown});
        // With no button the panel is w + 12 wide instead of w + 64, yet it still ends at 628 and
        // the text still starts 8 inside it.
        const float w = float(font.textWidth(shown));
        EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kW - 24 - w, kH - 39, w + 12, 17}), 1u);
        EXPECT_EQ(drawn.findText(shown)->rect.x, kW - 16 - w);
    }
}

TEST_F(UpdateBannerTest, FailuresAfterADownloadWasAskedForAreShownInTheTagColour) {
    {
        SCOPED_TRACE("the server is gone when the download starts");
        ScopedEnv address("QUILLMAR_UPDATE_MANIFEST", world.offer("1.0.0", storedZip({{"quillmar_game", "x"}})).c_str());
        frame();
        ASSERT_EQ(settle(), UpdateState::Available);
        // The check is already done, so only the download meets the missing server.
        world.server.reset();
        frame(clickOnButton());
        ASSERT_EQ(settle(), UpdateState::Failed);
        EXPECT_EQ(frame(), std::vector<std::string>{"Update failed: can't reach the server."});
        EXPECT_EQ(drawn.findText("Update failed: can't reach the server.")->color, style.worldTag);
    }
    {
        SCOPED_TRACE("a failed check draws nothing");
        world.server = std::make_unique<HttpsTestServer>(world.certificate);
        // Nothing is served at this path, so the check itself fails. The player had not asked for
        // anything yet, and the line stays empty.
        ScopedEnv address("QUILLMAR_UPDATE_MANIFEST", world.server->url("/missing.json").c_str());
        // A new session brings a new updater; the old one still holds the failure from the block
        // above.
        session.emplace(test::makeGame());
        session->capture.frozenClock = 0;
        frame();
        ASSERT_EQ(settle(), UpdateState::Failed);
        EXPECT_TRUE(frame().empty());
        EXPECT_TRUE(drawn.records.empty());
    }
    {
        SCOPED_TRACE("no executable to move aside");
        ScopedEnv address("QUILLMAR_UPDATE_MANIFEST", world.offer("1.0.0", storedZip({{"quillmar_game", "x"}})).c_str());
        session.emplace(test::makeGame());
        session->capture.frozenClock = 0;
        frame();
        ASSERT_EQ(settle(), UpdateState::Available);
        frame(clickOnButton());
        ASSERT_EQ(settle(), UpdateState::Ready);
        // Removed after the update is ready but before the click, so the install fails at its
        // first move. The session must then keep running, with quitCode still 0, and show the
        // system's reason.
        fs::remove(world.folder / "game" / "quillmar_game");
        frame(clickOnButton());
        EXPECT_EQ(session->quitCode, 0);
        EXPECT_EQ(frame(), std::vector<std::string>{
                               "Update failed: couldn't move the old game aside (No such file or directory)."});
    }
}

TEST_F(UpdateBannerTest, WhoMayCheck) {
    const std::string home = world.offer("1.0.0", storedZip({{"quillmar_game", "x"}}));
    HttpsTestServer other(world.certificate);
    // The hash matches no package, which is fine: this server is there to show by its empty
    // request list that nobody asked it.
    other.serveFile("/emberwick/latest.json", manifest("9.0.0", "pkg.zip", std::string(64, 'a')));
    struct Case {
        const char* what;
        std::function<void(game::Game&)> arrange;
        const char* launcher;
    };
    const std::vector<Case> cases{
        {"no save folder and no frozen clock", [](game::Game& g) { g.capture.frozenClock.reset(), g.saveDir.reset(); },
         nullptr},
        {"under a launcher", [](game::Game&) {}, "1"},
        {"inside another adventure", [](game::Game& g) { g.homeData = false; }, nullptr},
        {"an adventure with an empty home title", [](game::Game& g) { g.homeData = false, g.menus.homeTitle.clear(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv launcher("QUILLMAR_LAUNCHER", c.launcher);
        session.emplace(test::makeGame());
        session->capture.frozenClock = 0;
        session->homeUpdateUrl = home;
        // An adventure's own address is never the one asked.
        session->content.config.game.updateUrl = other.url("/emberwick/latest.json");
        c.arrange(*session);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().empty());
        // A check runs in the background, so a wrongly started one gets time to reach a server
        // before the request lists are read.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(frame().empty());
        // Away from the home game no updater is even created; the other cases are held only to
        // drawing nothing and asking nobody.
        if (!session->homeData) {
            EXPECT_EQ(session->updater, nullptr);
        }
    }
    EXPECT_TRUE(world.server->requests().empty());
    EXPECT_TRUE(other.requests().empty());

    // Back home, a new session checks again, with the home game's address.
    session.emplace(test::makeGame());
    session->capture.frozenClock = 0;
    session->homeUpdateUrl = home;
    session->content.config.game.updateUrl = other.url("/emberwick/latest.json");
    frame();
    ASSERT_EQ(settle(), UpdateState::Available);
    EXPECT_EQ(frame()[0], "Version 1.0.0 is out.");
    // Two frames and a finished check make a single request, for the manifest; the package is not
    // fetched before the player asks.
    EXPECT_EQ(world.server->requests().size(), 1u);
    EXPECT_TRUE(other.requests().empty());
}

// Captures the SDL log while alive.
class LogCapture {
public:
    // Remembers the current log function before replacing it. SDL gets this object's address as
    // its user data, so the object must stay where it is while it captures.
    LogCapture() {
        SDL_LogGetOutputFunction(&previous, &previousData);
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority, const char* message) {
                static_cast<LogCapture*>(self)->lines.push_back(message);
            },
            this);
    }
    // Puts back what was there before, so nested captures must end in the reverse order of their
    // start, as locals do.
    ~LogCapture() { SDL_LogSetOutputFunction(previous, previousData); }
    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
};

TEST(ConsoleUpdate, FetchesUnpacksAndInstallsInProcess) {
    UpdateWorld world;
    ScopedEnv address("QUILLMAR_UPDATE_MANIFEST",
                      world.offer("1.0.0", storedZip({{"quillmar_game", "new program"}, {"pack.pak", "p"}})).c_str());
    LogCapture log;
    EXPECT_EQ(consoleUpdate("0.9.7"), AppResult::Success);
    const fs::path unpacked = world.folder / "cache" / "quillmar" / "quillmar-update-1.0.0" / "files";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"update: available 1.0.0", "update: ready 1.0.0",
                                                   "update: unpacked to " + unpacked.string(),
                                                   "update: in place in " + (world.folder / "game").string()}));
    EXPECT_EQ(test::readFile(world.folder / "game" / "quillmar_game"), "new program");
    EXPECT_EQ(test::readFile(world.folder / "game" / "pack.pak"), "p");

    // Takes over from log while both are alive, so it holds only the second run's lines.
    LogCapture again;
    // 1.0 counts as equal to the offered 1.0.0, so nothing is installed and that still is a
    // success.
    EXPECT_EQ(consoleUpdate("1.0"), AppResult::Success);
    EXPECT_EQ(again.lines, std::vector<std::string>{"update: up to date 1.0.0"});
}

TEST(ConsoleUpdate, TheOfferedVersionIsLoggedEscapedOnItsOneLine) {
    UpdateWorld world;
    ScopedEnv address("QUILLMAR_UPDATE_MANIFEST",
                      world.offer("1.0\r\nupdate: ready 9.9\x1b[2J", storedZip({{"quillmar_game", "x"}})).c_str());
    LogCapture log;
    EXPECT_EQ(consoleUpdate("99.0"), AppResult::Success);
    // Unescaped, the line break in the version would split the message and make its tail read like
    // a log line of its own.
    EXPECT_EQ(log.lines, std::vector<std::string>{"update: up to date 1.0\\r\\nupdate: ready 9.9\\x1b[2J"});
}

TEST(ConsoleUpdate, AsAProcessItFailsWithoutAnUpdateAndOpensNoWindow) {
    struct Case {
        std::string environment;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {"QUILLMAR_LAUNCHER=1", "INFO: update: off\n"},
             {"QUILLMAR_UPDATE_MANIFEST=http://127.0.0.1:9/latest.json", "INFO: update: failed not an https address\n"}}) {
        SCOPED_TRACE(c.environment);
        test::ScratchFolder cache;
        // Both variables are dropped first, so an inherited value can't decide the outcome, and
        // then the case sets the one it needs. The log goes to stderr, hence the redirection into
        // the pipe.
        const std::string command = "env -u QUILLMAR_UPDATE_MANIFEST -u QUILLMAR_LAUNCHER SDL_VIDEODRIVER=none XDG_CACHE_HOME='" +
                                    cache.path.string() + "' " + c.environment + " '" + QM_BINARY_DIR +
                                    "/app/quillmar_game' --update-test 0.9.7 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 4096> buffer;
        // Reads until the process closes its end, so it can't block on a full pipe before pclose
        // waits for it.
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
        const int status = pclose(pipe);
        EXPECT_NE(output.find(c.line), std::string::npos) << output;
        // The exit code has meaning only after a normal exit, and a crash must not pass for an
        // orderly failure.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace qm
