/*
 * Runs the folder-backed source against real files in a temporary folder made for each fixture
 * test, and the layered source against both real folders and an in-memory stub. Fixture tests
 * write files with put(), open a DirectoryVfs on a subfolder through at(), and compare what list()
 * and read() give back. A failed read() is an empty optional, while a failed list() is just an
 * empty vector. The path rules are checked through DirectoryVfs and again directly on
 * isSafeRelativePath.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/directory_vfs.h"

namespace fs = std::filesystem;
using qm::platform::DirectoryVfs;
using qm::platform::LayeredVfs;
using Names = std::vector<std::string>;

namespace {

class ContentSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run side by side from sharing one folder and
        // deleting each other's files.
        dir = fs::temp_directory_path() / ("qm-source-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error_code, remove_all reports failure through ec instead of throwing, so a
        // folder that cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void put(const std::string& rel, const std::string& bytes) {
        const fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        // Binary mode keeps "\n" from becoming "\r\n" on Windows, so the bytes on disk equal the
        // bytes given. The stream is a temporary and closes at the end of this statement, so the
        // file is complete before a test reads it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string at(const std::string& rel) const { return (dir / rel).string(); }

    fs::path dir;
};

TEST_F(ContentSourceTest, ListsEveryFileBelowTheFolderInByteOrder) {
    put("data/b.json", "b");
    put("data/a.json", "a");
    put("data/c/d.json", "d");
    put("data/B.json", "B");
    put("data/a.json.bak", "x");
    fs::create_directories(dir / "data/empty");
    const DirectoryVfs vfs(at("data"));
    // 'B' (0x42) sorts before 'a' (0x61), and a.json before a.json.bak because a prefix comes
    // first. The empty folder leaves no entry.
    EXPECT_EQ(vfs.list(""), (Names{"B.json", "a.json", "a.json.bak", "b.json", "c/d.json"}));
    // Names are relative to the folder asked for, not to the root: c/d.json is now d.json.
    EXPECT_EQ(vfs.list("c"), (Names{"d.json"}));
    EXPECT_EQ(vfs.list("absent"), Names{});
    EXPECT_EQ(vfs.list("a.json"), Names{});  // a file is not a folder
}

TEST_F(ContentSourceTest, ReadsWholeFilesEmptyAsEmptyAndMissingAsNothing) {
    // The length is needed because the data starts with a NUL, where the constructor without a
    // length would stop and give an empty string.
    const std::string binary("\0\x01\xff\n\r\n", 6);
    put("data/bin.dat", binary);
    put("data/empty.json", "");
    fs::create_directories(dir / "data/folder.json");
    const DirectoryVfs vfs(at("data"));
    EXPECT_EQ(vfs.read("bin.dat"), binary);
    // An optional holding an empty string is not equal to nullopt, so this tells a file that is
    // there but empty from one that is missing.
    EXPECT_EQ(vfs.read("empty.json"), std::string());
    EXPECT_EQ(vfs.read("missing.json"), std::nullopt);
    EXPECT_EQ(vfs.read("folder.json"), std::nullopt);
}

TEST_F(ContentSourceTest, SeesFilesThatAppearAfterConstruction) {
    // SetUp made only dir, so the root does not exist yet. Construction has to accept that, and
    // later calls have to look at the disk again.
    const DirectoryVfs vfs(at("data"));
    EXPECT_EQ(vfs.list(""), Names{});
    put("data/late.json", "1");
    EXPECT_EQ(vfs.list(""), Names{"late.json"});
    EXPECT_EQ(vfs.read("late.json"), "1");
}

TEST_F(ContentSourceTest, EmptyRootReadsFromTheWorkingFolder) {
    put("config.json", "{}");
    // The working folder belongs to the whole process. Results are stored first and compared only
    // after it is put back, so a failed check cannot leave other tests running in a folder that
    // TearDown removes.
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    const DirectoryVfs vfs("");
    const auto bytes = vfs.read("config.json");
    const Names listed = vfs.list("");  // an empty folder path lists nothing
    fs::current_path(old);
    EXPECT_EQ(bytes, "{}");
    EXPECT_EQ(listed, Names{});
}

TEST(DirectoryVfsResolve, JoinsWithOneSlashAndNormalisesNothing) {
    EXPECT_EQ(DirectoryVfs("").resolve("a/b.json"), "a/b.json");
    EXPECT_EQ(DirectoryVfs("root").resolve(""), "root");
    EXPECT_EQ(DirectoryVfs("root").resolve("a/b.json"), "root/a/b.json");
    // The ".." in the root and the "." in the path both survive, so two different resolved strings
    // can mean the same file.
    EXPECT_EQ(DirectoryVfs("root/../x").resolve("./a"), "root/../x/./a");
    EXPECT_EQ(DirectoryVfs("").resolve(""), "");
}

TEST_F(ContentSourceTest, RefusesPathsThatLeaveTheRootButTrustsTheRootItself) {
    put("secret.txt", "secret");
    put("data/inner/file.txt", "inner");
    put("assets/a.wav", "wav");
    const DirectoryVfs vfs(at("data"));
    // A ".." segment is refused wherever it leads, even "inner/..", which would end at the root
    // itself. Backslashes count as separators too, also on systems where they are ordinary name
    // characters.
    for (const char* path : {"../secret.txt", "inner/../../secret.txt", "..", "inner/..", "..\\secret.txt",
                             "inner\\..\\..\\secret.txt"}) {
        EXPECT_EQ(vfs.read(path), std::nullopt) << path;
        EXPECT_EQ(vfs.list(path), Names{}) << path;
    }
    // The system would cut these at the NUL: the parent folder, and a file other than the one named.
    EXPECT_EQ(vfs.list(std::string_view("..\0", 3)), Names{});
    // The length 20 is 14 bytes of name, the NUL and 5 bytes after it. Without it the view would
    // end at the NUL and name a file that does exist.
    EXPECT_EQ(vfs.read(std::string_view("inner/file.txt\0.json", 20)), std::nullopt);
    const std::string absolute = at("secret.txt");
    EXPECT_EQ(vfs.read(absolute), std::nullopt);
    EXPECT_EQ(vfs.list(dir.string()), Names{});
    EXPECT_EQ(vfs.read("/" + absolute), std::nullopt);
    // Dots inside names and single-dot segments are harmless.
    put("data/inner/..x", "dots");
    EXPECT_EQ(vfs.read("inner/..x"), "dots");
    EXPECT_EQ(vfs.read("./inner/file.txt"), "inner");
    // Start-up builds roots like "<data>/../assets".
    const DirectoryVfs sibling(at("data") + "/../assets");
    EXPECT_EQ(sibling.read("a.wav"), "wav");
    EXPECT_EQ(sibling.list(""), Names{"a.wav"});
}

TEST(SafeRelativePath, Cases) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view path;
        bool safe;
    };
    // Only a whole ".." segment is refused, so "a..b/c" and ".../x" pass, while "a/../b" fails
    // although it stays inside. The sv suffix keeps bytes from the NUL on; a plain literal "\0"
    // would arrive as the empty path, which is accepted.
    for (const Case& c : {Case{"", true}, Case{"a/b.json", true}, Case{"a..b/c", true}, Case{".../x", true},
                          Case{"./a", true}, Case{"/etc/passwd", false}, Case{"\\x", false}, Case{"..", false},
                          Case{"../a", false}, Case{"a/../b", false}, Case{"a/..", false}, Case{"a\\..\\b", false},
                          Case{"..\0"sv, false}, Case{"a.txt\0zzz"sv, false}, Case{"\0"sv, false}}) {
        EXPECT_EQ(qm::platform::isSafeRelativePath(c.path), c.safe) << c.path;
    }
}

TEST_F(ContentSourceTest, LayeredReadsOverlayFirstAndListsTheUnion) {
    put("over/a.wav", "over-a");
    put("over/c.wav", "over-c");
    put("over/sub/e.wav", "over-e");
    put("base/b.wav", "base-b");
    put("base/c.wav", "base-c");
    put("base/empty.wav", "");
    put("over/d.wav", "");
    put("base/d.wav", "base-d");
    auto overlay = std::make_shared<DirectoryVfs>(at("over"));
    auto base = std::make_shared<DirectoryVfs>(at("base"));
    const LayeredVfs layered(overlay, base);
    // c.wav and d.wav are in both folders but are listed once, and the order runs across both
    // sources.
    EXPECT_EQ(layered.list(""), (Names{"a.wav", "b.wav", "c.wav", "d.wav", "empty.wav", "sub/e.wav"}));
    EXPECT_EQ(layered.read("c.wav"), "over-c");
    EXPECT_EQ(layered.read("b.wav"), "base-b");
    EXPECT_EQ(layered.read("d.wav"), std::string());  // an empty overlay file still hides the base's
    EXPECT_EQ(layered.read("empty.wav"), std::string());
    EXPECT_EQ(layered.read("missing.wav"), std::nullopt);
    EXPECT_EQ(layered.list("absent"), Names{});
}

// A source whose listing holds a duplicate, which a well-behaved source never produces.
class FixedSource : public qm::IContentSource {
public:
    explicit FixedSource(Names names) : names_(std::move(names)) {}
    // Ignores the folder and returns the names as given, unsorted.
    Names list(std::string_view) const override { return names_; }
    std::optional<std::string> read(std::string_view) const override { return std::nullopt; }

private:
    Names names_;
};

TEST(LayeredVfs, KeepsTheOverlaysOwnDuplicatesAndKeepsSourcesAlive) {
    std::shared_ptr<qm::IContentSource> overlay = std::make_shared<FixedSource>(Names{"z", "x", "x"});
    std::weak_ptr<qm::IContentSource> watch = overlay;
    // Moving overlay in leaves layered as its only owner; a copy held here would keep watch from
    // expiring after reset().
    auto layered = std::make_unique<LayeredVfs>(std::move(overlay),
                                                std::make_shared<FixedSource>(Names{"x", "y", "y"}));
    // The overlay's two x entries stay, the base's x is dropped because the overlay has that name,
    // and the base's two y entries become one. The result is sorted although the overlay began
    // with z.
    EXPECT_EQ(layered->list(""), (Names{"x", "x", "y", "z"}));
    EXPECT_FALSE(watch.expired());
    layered.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
