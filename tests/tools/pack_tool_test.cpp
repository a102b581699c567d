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
        fs::remove_all(dir, ec);
    }
    std::string at(const std::string& rel) const { return (dir / rel).string(); }
    void put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    ToolRun tool(const std::string& args) const {
        const std::string command = std::string("'") + QM_BINARY_DIR + "/tools/qm-pack' " + args + " >'" +
                                    at("out.txt") + "' 2>'" + at("err.txt") + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(at("out.txt")), slurp(at("err.txt"))};
    }
    void expectFailure(const ToolRun& run, const std::string& mentions) const {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(mentions), std::string::npos) << run.err;
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }

    fs::path dir;
};

TEST_F(PackToolTest, CreateListAndExtractRoundTrip) {
    const std::string binary("\0\x01\xfe\xff", 4);
    put("src/data/config.json", "{}");
    put("src/data/tiles/b.json", "b");
    put("src/data/tiles/a.json", "a");
    put("src/data/empty.json", "");
    put("src/art/sounds/step.wav", binary);
    fs::create_directories(dir / "src/art/unused");

    ASSERT_EQ(tool("create " + at("out.pak") + " " + at("src/data") + " " + at("src/art")).status, 0);
    const ToolRun listed = tool("list " + at("out.pak"));
    EXPECT_EQ(listed.status, 0);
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
    EXPECT_TRUE(fs::is_regular_file(dir / "x/game-data/empty.json"));
    EXPECT_EQ(slurp(dir / "x/assets/sounds/step.wav"), binary);

    // Every pack gets its own nonce.
    ASSERT_EQ(tool("create " + at("again.pak") + " " + at("src/data") + " " + at("src/art")).status, 0);
    EXPECT_NE(slurp(dir / "out.pak").substr(8, 8), slurp(dir / "again.pak").substr(8, 8));
}

TEST_F(PackToolTest, ExtractRefusesNamesThatLeaveTheFolderAndWritesNothing) {
    for (const std::string evil : {"../evil.txt", "game-data/../../evil.txt", "/tmp/qm-evil.txt"}) {
        ASSERT_TRUE(qm::writePack(at("evil.pak"), {{"a/fine.txt", "fine"}, {evil, "bad"}}, qm::kPackKey, 1));
        expectFailure(tool("extract " + at("evil.pak") + " " + at("x/y")), evil);
        EXPECT_FALSE(fs::exists(dir / "x/y/a/fine.txt")) << evil;
        EXPECT_FALSE(fs::exists(dir / "x/evil.txt"));
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    }
    EXPECT_FALSE(fs::exists("/tmp/qm-evil.txt"));
}

TEST_F(PackToolTest, FailuresExitWithOneLine) {
    put("notapack.pak", "QMPK garbage");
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

}  // namespace
