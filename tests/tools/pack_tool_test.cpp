/*
 * Runs the built `qm-pack` program through the shell and checks its exit status, its output and
 * the files it leaves. `PackToolTest` gives each test a scratch folder: `put` fills it, `tool`
 * runs a command and captures both streams there, and `slurp` reads results back. Packs come from
 * the tool's own `create` or from `qm::writePack`, which lets a test choose entry names that
 * `create` would not take from a folder. `expectFailure` holds a failed run to status 1 and a
 * single line on stderr.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "content/pack.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    // The exit code, or -1 when the process did not exit normally, for example when a signal ended
    // it.
    int status = -1;
    std::string out;
    std::string err;
};

class PackToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-tool-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        fs::remove_all(dir, ec);
    }
    std::string at(const std::string& rel) const { return (dir / rel).string(); }
    void put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a tool run reads them. Binary mode keeps them unchanged.
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    // A file that can't be opened reads as an empty string, so a caller that must tell empty from
    // missing has to check for the file itself.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // `args` reaches the shell as written, so a caller must quote an argument that holds spaces or
    // control bytes. Each run overwrites `out.txt` and `err.txt` in the scratch folder, which is
    // why their text is returned in the result.
    ToolRun tool(const std::string& args) const {
        const std::string command = std::string("'") + QM_BINARY_DIR + "/tools/qm-pack' " + args + " >'" +
                                    at("out.txt") + "' 2>'" + at("err.txt") + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(at("out.txt")), slurp(at("err.txt"))};
    }
    void expectFailure(const ToolRun& run, const std::string& mentions) const {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(mentions), std::string::npos) << run.err;
        // On empty text the next check would pass by accident: `size() - 1` wraps to the same
        // value as `npos`, which is what `find` returns.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }

    fs::path dir;
};

TEST_F(PackToolTest, CreateListAndExtractRoundTrip) {
    // The length is given because the first byte is a NUL, at which a plain literal would end.
    const std::string binary("\0\x01\xfe\xff", 4);
    put("src/data/config.json", "{}");
    put("src/data/tiles/b.json", "b");
    put("src/data/tiles/a.json", "a");
    put("src/data/empty.json", "");
    put("src/art/sounds/step.wav", binary);
    // An empty folder has no entry in a pack, so `unused` must not show up in the listing.
    fs::create_directories(dir / "src/art/unused");

    ASSERT_EQ(tool("create " + at("out.pak") + " " + at("src/data") + " " + at("src/art")).status, 0);
    const ToolRun listed = tool("list " + at("out.pak"));
    EXPECT_EQ(listed.status, 0);
    // The first folder is stored under `game-data/` and the second under `assets/`. The listing is
    // sorted by full name, whatever the order of folders on the command line or of the `put`
    // calls.
    EXPECT_EQ(listed.out,
              "assets/sounds/step.wav\ngame-data/config.json\ngame-data/empty.json\n"
              "game-data/tiles/a.json\ngame-data/tiles/b.json\n");

    // The game's own reader sees the same files.
    const auto pack = qm::PackVfs::open(at("out.pak"), qm::kPackKey, "game-data/");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->list("tiles"), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(qm::PackVfs(*pack, "assets/").read("sounds/step.wav"), binary);

    ASSERT_EQ(tool("extract " + at("out.pak") + " " + at("x")).status, 0);
    EXPECT_EQ(slurp(dir / "x/game-data/config.json"), "{}");
    EXPECT_EQ(slurp(dir / "x/game-data/tiles/a.json"), "a");
    // Needed because `slurp` would return the same empty string if the file had not been
    // extracted.
    EXPECT_TRUE(fs::is_regular_file(dir / "x/game-data/empty.json"));
    EXPECT_EQ(slurp(dir / "x/assets/sounds/step.wav"), binary);

    // Every pack gets its own nonce.
    ASSERT_EQ(tool("create " + at("again.pak") + " " + at("src/data") + " " + at("src/art")).status, 0);
    // Both packs hold the same files, so these eight bytes, at offsets 8 to 15, can differ only
    // through the nonce.
    EXPECT_NE(slurp(dir / "out.pak").substr(8, 8), slurp(dir / "again.pak").substr(8, 8));
}

TEST_F(PackToolTest, ExtractRefusesNamesThatLeaveTheFolderAndWritesNothing) {
    struct Case {
        std::string name;
        // The name as the error line shows it, with a NUL written as `\x00`.
        std::string mentioned;
    };
    // The system cuts a name at a NUL, so the last one would overwrite a.txt.
    for (const Case& c : {Case{"../evil.txt", "../evil.txt"}, Case{"game-data/../../evil.txt", "game-data/../../evil.txt"},
                          Case{"/tmp/qm-evil.txt", "/tmp/qm-evil.txt"},
                          Case{std::string("a.txt\0zzz", 9), "a.txt\\x00zzz"}}) {
        // The bad name comes after two good ones, so a tool that checked names only while writing
        // would already have created `x/y`.
        ASSERT_TRUE(qm::writePack(at("evil.pak"), {{"a.txt", "fine"}, {"a/fine.txt", "fine"}, {c.name, "bad"}},
                                  qm::kPackKey, 1));
        expectFailure(tool("extract " + at("evil.pak") + " " + at("x/y")), c.mentioned);
        EXPECT_FALSE(fs::exists(dir / "x/y")) << c.mentioned;
        // From `x/y` both relative names lead here: `game-data/..` cancels out, and the remaining
        // `..` climbs to `x`.
        EXPECT_FALSE(fs::exists(dir / "x/evil.txt"));
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    }
    EXPECT_FALSE(fs::exists("/tmp/qm-evil.txt"));
}

// An entry that can't be read halfway through: nothing of the extraction is left, and an existing folder
// with files in it is never written into.
TEST_F(PackToolTest, ExtractThatFailsPartwayLeavesNothingBehind) {
    ASSERT_TRUE(qm::writePack(at("cut.pak"), {{"a/first.txt", "first"}, {"b/last.txt", std::string(64, 'z')}},
                              qm::kPackKey, 1));
    // Ten bytes are fewer than the 64 of the last entry, so `a/first.txt` stays readable and the
    // failure comes at `b/last.txt`.
    fs::resize_file(dir / "cut.pak", fs::file_size(dir / "cut.pak") - 10);
    expectFailure(tool("extract " + at("cut.pak") + " " + at("out")), "b/last.txt");
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Also catches a temporary folder left beside the target under a name that starts with
        // `out`. `out.txt` is exempt because `tool` writes it.
        EXPECT_FALSE(name.starts_with("out") && name != "out.txt") << name;
    }
    EXPECT_FALSE(fs::exists(dir / "out"));

    ASSERT_TRUE(qm::writePack(at("ok.pak"), {{"a/first.txt", "first"}}, qm::kPackKey, 1));
    put("kept/mine.txt", "mine");
    expectFailure(tool("extract " + at("ok.pak") + " " + at("kept")), "kept");
    EXPECT_FALSE(fs::exists(dir / "kept/a"));
    fs::create_directories(dir / "empty");
    // An existing folder is accepted when it is empty, and a trailing slash on its path makes no
    // difference.
    ASSERT_EQ(tool("extract " + at("ok.pak") + " " + at("empty") + "/").status, 0);
    EXPECT_EQ(slurp(dir / "empty/a/first.txt"), "first");
}

TEST_F(PackToolTest, FailuresExitWithOneLine) {
    put("notapack.pak", "QMPK garbage");
    // A valid folder, so that each `create` below has just one thing wrong with it.
    put("data/config.json", "{}");
    expectFailure(tool("list " + at("notapack.pak")), "notapack.pak");
    expectFailure(tool("list " + at("absent.pak")), "absent.pak");
    expectFailure(tool("extract " + at("absent.pak") + " " + at("x")), "absent.pak");
    expectFailure(tool("create " + at("out.pak") + " " + at("data") + " " + at("no-assets")), "no-assets");
    expectFailure(tool("create " + at("out.pak") + " " + at("no-data") + " " + at("data")), "no-data");
    EXPECT_FALSE(fs::exists(dir / "out.pak"));
    expectFailure(tool("create " + at("missing-folder/out.pak") + " " + at("data") + " " + at("data")),
                  "out.pak");
    expectFailure(tool(""), "usage");
    expectFailure(tool("list"), "usage");
    expectFailure(tool("frobnicate x"), "usage");
}

// A pack and the command line are outside text: a name or a path with control bytes stays on its own line.
TEST_F(PackToolTest, NamesAndPathsWithControlBytesAreShownEscaped) {
    ASSERT_TRUE(qm::writePack(at("odd.pak"), {{"a\r\nb\x1b[2J.txt", "odd"}, {"b.txt", "fine"}}, qm::kPackKey, 1));
    const ToolRun listed = tool("list " + at("odd.pak"));
    EXPECT_EQ(listed.status, 0);
    // Each name takes one line: CR and LF appear as letter escapes, other control bytes as `\x`
    // and two hex digits.
    EXPECT_EQ(listed.out, "a\\r\\nb\\x1b[2J.txt\nb.txt\n");

    // As long as a single argument may be.
    const std::string tail = "\r\n\x1b[2J" + std::string(64 * 1024, 'x');
    // The single quotes keep the line break inside the argument; unquoted, it would end the shell
    // command.
    const ToolRun run = tool("list '" + at("absent") + tail + "'");
    expectFailure(run, "can't open pack " + at("absent") + "\\r\\n\\x1b[2J" + std::string(64 * 1024, 'x'));
    // `expectFailure` looks only for stray line breaks, so raw CR and ESC bytes are checked here.
    EXPECT_EQ(run.err.find_first_of("\r\x1b"), std::string::npos);
}

}  // namespace
