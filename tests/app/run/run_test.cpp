// The game executable run as a player or CI runs it: exit status and log lines. Runs that depend on what
// lies beside the executable use a copy of it in a folder of their own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content/pack.h"
#include "tests/app/app_test_support.h"
#include "tests/content/non_files.h"

namespace fs = std::filesystem;

namespace {

using qm::test::kGame;
const std::string kSource = QM_SOURCE_DIR;

using qm::test::RunResult;

// Runs a shell command line headless from `cwd`, stdout and stderr together.
RunResult run(const std::string& commandLine, const std::string& cwd = QM_BINARY_DIR) {
    return qm::test::runHeadless(commandLine, cwd);
}

// A copy of the executable in a folder of its own, so that nothing beside the real one counts.
struct LoneExe {
    qm::test::TempDir dir;
    std::string exe = (dir.path / "quillmar_game").string();
    LoneExe() { fs::copy_file(kGame, exe); }
};

void packFolder(const std::string& out, const std::string& adventure) {
    std::vector<qm::PackItem> items;
    const fs::path base = fs::path(QM_TEST_DATA) / "adventures" / adventure;
    for (const char* top : {"game-data", "assets"}) {
        if (!fs::exists(base / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base / top)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            items.push_back({fs::relative(entry.path(), base).generic_string(),
                             std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    ASSERT_TRUE(qm::writePack(out, items, qm::kPackKey, 7));
}

TEST(GameRun, TheSampleAdventureRunsThirtyTicksHeadless) {
    const RunResult r = run(kGame + " --root '" + kSource + "/game-data' --ticks 30");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("INFO: tick 30: player at "), std::string::npos) << r.output;
}

TEST(GameRun, ContentWithErrorsFailsAndLogsEveryDiagnostic) {
    const std::string folder = qm::test::adventureData("broken");
    const qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(folder));
    ASSERT_GE(loaded.diagnostics.errorCount(), 2u);
    const RunResult r = run(kGame + " --root '" + folder + "' --ticks 1");
    EXPECT_EQ(r.status, 1);
    for (const qm::Diagnostic& d : loaded.diagnostics) EXPECT_TRUE(r.says(qm::formatDiagnostic(d))) << r.output;
    EXPECT_EQ(r.output.find("tick "), std::string::npos) << "start-up must end before the run";
}

TEST(GameRun, ContentWithOnlyWarningsStartsAndLogsThem) {
    qm::test::TempDir copy;
    fs::copy(qm::test::adventureData("home"), copy.path / "game-data", fs::copy_options::recursive);
    {
        std::ofstream config(copy.path / "game-data" / "config.json");
        config << R"({"schemaVersion": 1, "startMap": "yard", "playerTemplate": "player", "playerSpawn": "start",)"
                  R"( "colour": "red"})";
    }
    const RunResult r = run(kGame + " --root '" + (copy.path / "game-data").string() + "' --ticks 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.says("warning: config.json: colour: unknown key, ignored (typo?)")) << r.output;
    EXPECT_TRUE(r.says("tick 2: player at 1,2")) << r.output;
}

// Sizes that once read fine and then exhausted memory at a new game or on the way out to the survey map.
TEST(GameRun, AHugeMapOrSurveyMapEndsStartUpWithItsRangeError) {
    const std::string huge = R"("width": 2147483647, "height": 2147483647)";
    struct Case {
        std::string file, text, line;
    } cases[] = {
        {"maps/yard.json", R"({"schemaVersion": 1, "id": "yard", "name": "Y", "palette": "plain", )" + huge + "}",
         "error: maps/yard.json: width: must be at most 512"},
        {"worldmap.json", R"({"schemaVersion": 1, )" + huge + "}", "error: worldmap.json: width: must be at most 200"},
    };
    for (const Case& c : cases) {
        qm::test::TempDir copy;
        fs::copy(qm::test::adventureData("home"), copy.path / "game-data", fs::copy_options::recursive);
        std::ofstream(copy.path / "game-data" / c.file) << c.text;
        const RunResult r = run(kGame + " --root '" + (copy.path / "game-data").string() + "' --ticks 1");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(r.says(c.line)) << r.output;
        EXPECT_EQ(r.output.find("tick "), std::string::npos) << "start-up must end before the run";
    }
}

TEST(GameRun, ARecordedRunWritesItsCommandLogAndAWrongExpectationFails) {
    qm::test::TempDir out;
    const std::string log = (out.path / "run.json").string();
    RunResult r = run(kGame + " --root '" + kSource + "/game-data' --ticks 5 --record '" + log + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\"endTick\": 5"), std::string::npos) << text;
    r = run(kGame + " --root '" + kSource + "/game-data' --ticks 5 --record /no/such/folder/run.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("can't write /no/such/folder/run.json")) << r.output;
    r = run(kGame + " --root '" + kSource + "/game-data' --ticks 5 --expect-map pumphouse");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(r.says("expected map pumphouse, on staithe")) << r.output;
}

TEST(GameRun, AnUnknownRendererEndsStartUpWithSdlsReason) {
    const RunResult r = run(kGame + " --root '" + kSource + "/game-data' --renderer nope --ticks 0");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("SDL_CreateRenderer: no renderer named nope")) << r.output;
}

TEST(GameRun, WithoutAnyDataItAsksForRoot) {
    LoneExe lone;
    qm::test::TempDir empty;
    const RunResult r = run(lone.exe + " --ticks 1", empty.str());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("no game-data folder found; pass --root")) << r.output;
}

TEST(GameRun, ABadCommandLineFails) {
    const RunResult r = run(kGame + " --ticks");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("unknown or incomplete argument '--ticks'")) << r.output;
}

TEST(GameRun, APackBesideTheExecutableWinsUnlessRootIsGiven) {
    LoneExe lone;
    qm::test::TempDir work;
    packFolder((lone.dir.path / "quillmar.pak").string(), "side");
    packFolder((work.path / "quillmar.pak").string(), "home");
    // The side trip starts its player on 5,3, the home test on 1,2.
    RunResult r = run(lone.exe + " --ticks 0", work.str());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.says("tick 0: player at 5,3")) << r.output;
    r = run(lone.exe + " --root '" + qm::test::adventureData("home") + "' --ticks 0", work.str());
    EXPECT_TRUE(r.says("tick 0: player at 1,2")) << r.output;
    fs::remove(lone.dir.path / "quillmar.pak");
    r = run(lone.exe + " --ticks 0", work.str());
    EXPECT_TRUE(r.says("tick 0: player at 1,2")) << "then the working folder's pack: " << r.output;
}

TEST(GameRun, APackThatIsThereButDoesNotOpenIsNamedBeforeTheFoldersAreTried) {
    LoneExe lone;
    qm::test::TempDir work;
    fs::copy(qm::test::adventureData("home"), work.path / "game-data", fs::copy_options::recursive);
    std::ofstream(lone.dir.path / "quillmar.pak") << "these bytes were never a pack file";
    const RunResult r = run(lone.exe + " --ticks 0", work.str());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("INFO: warning: can't read the pack "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillmar.pak: not a pack file\n"), std::string::npos) << r.output;
    EXPECT_TRUE(r.says("tick 0: player at 1,2")) << r.output;
}

// A pipe named like the pack in the working folder held start-up for good, deaf to SIGTERM, and --save waited
// on a pipe at the save's temporary name: each is refused at once and named, and left where it is. The runs
// are cut short should they wait all the same.
TEST(GameRun, APipeADeviceOrAFolderWhereTheRunReadsOrWritesIsNamedAndPassedOver) {
    LoneExe lone;
    qm::test::TempDir work;
    fs::copy(qm::test::adventureData("home"), work.path / "game-data", fs::copy_options::recursive);
    for (const qm::test::NonFile kind : qm::test::kNonFiles) {
        const fs::path pack = work.path / "quillmar.pak";
        const fs::path temp = work.path / "sd" / "slot_1.json.tmp";
        ASSERT_TRUE(qm::test::plantNonFile(kind, pack));
        ASSERT_TRUE(qm::test::plantNonFile(kind, temp));
        const RunResult r = run("timeout -s KILL 20 " + lone.exe + " --ticks 0 --save-dir sd --save slot_1", work.str());
        const std::string what = qm::test::describe(kind);
        EXPECT_EQ(r.status, 1) << what << ": " << r.output;
        EXPECT_TRUE(r.says("warning: can't read the pack quillmar.pak: not a regular file")) << what << ": " << r.output;
        EXPECT_TRUE(r.says("save failed: can't write sd/slot_1.json.tmp: not a regular file")) << what << ": " << r.output;
        EXPECT_TRUE(qm::test::nonFileIntact(kind, pack) && qm::test::nonFileIntact(kind, temp)) << what;
        fs::remove(pack);
        fs::remove(temp);
    }
}

// The user forgot --ticks: the run is interactive, and says once that the script is not played. The
// unknown renderer ends it right after that.
TEST(GameRun, AnInteractiveRunWithAScriptSaysItWillNotPlayIt) {
    const std::string note = "steps and expectations are only carried out by a scripted run (--ticks N)";
    RunResult r = run(kGame + " --root '" + kSource + "/game-data' --move 10,6 --expect-map pumphouse --renderer nope");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("SDL_CreateRenderer: no renderer named nope")) << r.output;
    const std::size_t first = r.output.find(note);
    EXPECT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(note, first + 1), std::string::npos) << "once: " << r.output;
    r = run(kGame + " --root '" + kSource + "/game-data' --seed 4 --renderer nope");
    EXPECT_EQ(r.output.find(note), std::string::npos) << r.output;
}

// A scripted run that would go on for days stops soon after SIGINT or SIGTERM, says so, and exits with
// 128 + the signal, as a shell reports a command that the signal ended.
TEST(GameRun, AScriptedRunStopsOnASignalWithItsNumberInTheStatus) {
    struct Case {
        int signal;
        std::vector<std::string> args;
        std::string log;
        pid_t pid = -1;
    };
    qm::test::TempDir out;
    std::vector<Case> cases{{SIGINT, {"--ticks", "100000000"}, (out.path / "int.txt").string()},
                            {SIGTERM, {"--ticks", "30", "--monkey", "2147483647"}, (out.path / "term.txt").string()}};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (Case& c : cases) {
        std::vector<std::string> args{kGame, "--root", kSource + "/game-data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int fd = ::open(c.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        c.pid = fork();
        if (c.pid == 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        ::close(fd);
        ASSERT_GT(c.pid, 0);
    }
    // Long enough for start-up to be over (under the sanitizers too), so the signal meets the ticking.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    for (const Case& c : cases) kill(c.pid, c.signal);
    const auto sent = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        int raw = 0;
        // A run that ignored the signal is killed after a while, so the test ends either way.
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() - sent < std::chrono::seconds(20)) {
            ended = waitpid(c.pid, &raw, WNOHANG) == c.pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const auto took = std::chrono::steady_clock::now() - sent;
        if (!ended) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &raw, 0);
        }
        std::ifstream in(c.log);
        const std::string output{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(ended) << "still running 20 s after signal " << c.signal << ": " << output;
        EXPECT_LT(took, std::chrono::seconds(2)) << c.signal;
        ASSERT_TRUE(WIFEXITED(raw)) << output;
        EXPECT_EQ(WEXITSTATUS(raw), 128 + c.signal) << output;
        EXPECT_NE(output.find("INFO: interrupted\n"), std::string::npos) << output;
    }
}

TEST(GameRun, TheBuildPacksTheSampleBesideTheExecutable) {
    const fs::path pack = fs::path(QM_BINARY_DIR) / "app" / "quillmar.pak";
    ASSERT_TRUE(fs::exists(pack));
    std::optional<qm::PackVfs> opened = qm::PackVfs::open(pack.string(), qm::kPackKey, "");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->read("game-data/config.json"));
    EXPECT_TRUE(opened->read("assets/icon/quillmar_64.bmp"));
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/game-data"))
        if (entry.is_regular_file()) {
            EXPECT_GE(fs::last_write_time(pack), fs::last_write_time(entry.path())) << entry.path();
        }
}

// An interactive run on a real X server: it opens its window, keeps running, and ends with success when
// the window is closed.
TEST(GameRun, AnInteractiveRunKeepsGoingUntilItsWindowIsClosed) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    qm::test::TempDir saves;
    {
        std::ofstream settings(saves.path / "settings.json");
        settings << R"({"fullscreen": false, "windowScale": 1})";
    }
    const std::string log = (saves.path / "log.txt").string();
    const std::string closer = "python3 '" + kSource + "/tests/app/close_window.py' 'The Lamp at Wicker Staithe 0.9.7'";
    const fs::path script = saves.path / "run.sh";
    {
        std::ofstream out(script);
        out << "unset SDL_VIDEODRIVER\n"  // the X server's driver, not the headless one of the other tests
            << "SDL_AUDIODRIVER=dummy '" << kGame << "' --root '" << kSource << "/game-data' --save-dir '"
            << saves.str() << "' > '" << log << "' 2>&1 &\n"
            << "game=$!\n"
            << "for i in $(seq 1 100); do " << closer << " --find && break; sleep 0.1; done\n"
            << closer << " --find || exit 3\n"
            << "sleep 2\n"
            << "kill -0 $game 2>/dev/null || exit 4\n"
            << closer << " || exit 5\n"
            << "for i in $(seq 1 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done\n"
            << "if kill -0 $game 2>/dev/null; then kill $game; exit 6; fi\n"
            << "wait $game\n";
    }
    const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' bash '" + script.string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(WIFEXITED(raw)) << output;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << output;
}

}  // namespace
