#include "save/save_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "content/diagnostics.h"
#include "save/save_document.h"
#include "tests/content/non_files.h"
#include "tests/sim/sim_fixture.h"

namespace qm::game {
namespace {

namespace fs = std::filesystem;

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qm-saves-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string folder() const { return root.string(); }
    void put(const std::string& file, const std::string& text) const {
        std::ofstream(root / file, std::ios::binary) << text;
    }
    std::string contentOf(const std::string& file) const {
        std::ifstream in(root / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path root;
};

TEST_F(SaveFolder, BadNamesAreRefusedAndTouchNothing) {
    const std::string inner = (root / "not_made").string();
    for (const std::string name : {"Quicksave", "", "1st", "_x", ".x", "my-save", "a/b", "a b", "../up", "a\\b"}) {
        EXPECT_EQ(writeSave(inner, name, "{}"), "'" + name + "' is not a valid save name") << name;
        EXPECT_FALSE(readSave(inner, name)) << name;
    }
    // Echoed on one line, whatever bytes it holds.
    EXPECT_EQ(writeSave(inner, "a\r\nb\x1b", "{}"), "'a\\r\\nb\\x1b' is not a valid save name");
    EXPECT_FALSE(fs::exists(inner)) << "a refused name does not even make the folder";
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(SaveFolder, GoodNamesWriteIntoAFolderMadeOnTheFirstWrite) {
    const std::string nested = (root / "a" / "b").string();
    for (const std::string name : {"a.b", "save_2", "z9.", "quicksave", "x"}) {
        const std::string text = "line\r\n" + name + std::string(1, '\0') + "\xff";
        ASSERT_EQ(writeSave(nested, name, text), std::nullopt) << name;
        EXPECT_EQ(readSave(nested, name), text) << "bytes come back unchanged: " << name;
        EXPECT_FALSE(fs::exists(root / "a" / "b" / (name + ".json.tmp"))) << name;
    }
}

TEST_F(SaveFolder, ReadingNeedsAGoodNameAndKeepsAnEmptyFile) {
    put("Quicksave.json", "{}");
    EXPECT_FALSE(readSave(folder(), "Quicksave")) << "the file exists but the name breaks the rule";
    put("empty.json", "");
    EXPECT_EQ(readSave(folder(), "empty"), "");
    EXPECT_FALSE(readSave(folder(), "missing"));
    EXPECT_FALSE(readSave((root / "nowhere").string(), "missing"));
}

TEST_F(SaveFolder, ListsTheJsonFilesInByteOrder) {
    for (const char* f : {"quicksave.json", "autosave.json", "autosave.json.tmp", "notes.txt", "autosave_before.json"})
        put(f, "{}");
    EXPECT_EQ(listSaves(folder()), (std::vector<std::string>{"autosave", "autosave_before", "quicksave"}));
    EXPECT_TRUE(listSaves((root / "nowhere").string()).empty());
}

// Saves are looked for by every title and pause frame: what stands at a save's path and is no file the game
// wrote must read as no save at once.
TEST_F(SaveFolder, OnlyRegularFilesUpToTheCapAreSaves) {
    put("real.json", "{}");
    fs::create_symlink(root / "real.json", root / "linked.json");
    ASSERT_EQ(mkfifo((root / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero.json");
    fs::create_directories(root / "folder.json");
    put("atcap.json", "");
    fs::resize_file(root / "atcap.json", kMaxSaveBytes);
    put("huge.json", "");
    fs::resize_file(root / "huge.json", kMaxSaveBytes + 1);

    const struct {
        const char* name;
        bool save;
    } cases[] = {{"real", true},  {"linked", true},  {"atcap", true},  {"pipe", false},
                 {"zero", false}, {"folder", false}, {"huge", false}};
    for (const auto& c : cases) {
        const int code = test::exitCodeWithin(std::chrono::seconds(10),
                                              [&] { return readSave(folder(), c.name).has_value() ? 1 : 0; });
        EXPECT_EQ(code, c.save ? 1 : 0) << c.name << (code < 0 ? ": the read never came back" : "");
    }
    EXPECT_EQ(readSave(folder(), "atcap")->size(), kMaxSaveBytes);
    EXPECT_EQ(listSaves(folder()), (std::vector<std::string>{"atcap", "linked", "real"}));
}

// What stands at a temporary name and is no file the game wrote fails the write at once, as a temporary file
// that does not open does: a pipe would hold the save (and F5 the game) until a reader came, a link to a
// device would be renamed over the old save. The old save and the thing stay as they were.
TEST_F(SaveFolder, APipeADeviceOrAFolderAtTheTemporaryNameFailsTheWriteAtOnce) {
    for (const std::string name : {"slot_1", "quicksave"}) {
        for (const test::NonFile kind : test::kNonFiles) {
            const fs::path saves = root / (name + std::to_string(static_cast<int>(kind)));
            fs::create_directories(saves);
            const std::string old = "{\"old\": \"" + name + "\"}\r\n";
            std::ofstream(saves / (name + ".json"), std::ios::binary) << old;
            const fs::path temp = saves / (name + ".json.tmp");
            ASSERT_TRUE(test::plantNonFile(kind, temp));
            const std::string expected = "can't write " + temp.string() + ": not a regular file";
            const int code = test::exitCodeWithin(std::chrono::seconds(1), [&] {
                return writeSave(saves.string(), name, std::string(100000, 'n')) == expected ? 0 : 1;
            });
            const std::string what = name + " with " + test::describe(kind);
            EXPECT_EQ(code, 0) << what << (code < 0 ? ": the write never came back" : "");
            EXPECT_EQ(test::fileBytes(saves / (name + ".json")), old) << what;
            EXPECT_TRUE(test::nonFileIntact(kind, temp)) << what;
        }
    }
}

TEST_F(SaveFolder, FailuresNameTheFileAndKeepTheOldSave) {
    // The folder is a plain file: the temporary file cannot be opened.
    put("plain", "x");
    const std::string blocked = (root / "plain").string();
    EXPECT_EQ(writeSave(blocked, "s", "new"),
              "can't write " + (root / "plain" / "s.json.tmp").string() + ": Not a directory");

    // No room for the new save (here a limit on the size of the files the process writes): the write fails
    // and says why.
    fs::create_directories(root / "full");
    put("full/s.json", "old");
    const std::string full = "can't write " + (root / "full" / "s.json.tmp").string() + ": File too large";
    EXPECT_EQ(test::exitCodeWithin(std::chrono::seconds(5), [&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{2, 2};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
                  return writeSave((root / "full").string(), "s", "new") == full ? 0 : 1;
              }),
              0);
    EXPECT_EQ(readSave((root / "full").string(), "s"), "old");

    // The save's name is taken by a folder with something in it: the rename fails, the temporary stays.
    fs::create_directories(root / "s.json" / "inside");
    const std::optional<std::string> error = writeSave(folder(), "s", "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("can't replace " + (root / "s.json").string() + ": ", 0), 0u) << *error;
    EXPECT_GT(error->size(), ("can't replace " + (root / "s.json").string() + ": ").size()) << "with the reason";
    EXPECT_EQ(contentOf("s.json.tmp"), "new");
    EXPECT_TRUE(fs::exists(root / "s.json" / "inside"));

    // A stale temporary file from a stopped write is truncated by the next one.
    put("t.json", "old");
    put("t.json.tmp", std::string(4096, 'x'));
    EXPECT_EQ(readSave(folder(), "t"), "old") << "a stopped write leaves the old save whole";
    ASSERT_EQ(writeSave(folder(), "t", "new"), std::nullopt);
    EXPECT_EQ(readSave(folder(), "t"), "new");
}

// Killing the writer at any moment leaves a whole save, the old one or the new one, never a broken one.
TEST_F(SaveFolder, AKilledWriterNeverLeavesASaveThatFailsToLoad) {
    ContentDB content = test::yardContent();
    World world;
    world.map = "yard";
    world.players = {{0, 1}};
    world.entities = {test::playerCharacter(1, {0, 0})};
    world.nextEntityId = 3;
    const std::string first = makeSaveFile(world, content, "first");
    world.tick = 99;
    world.entities.push_back(test::playerCharacter(2, {1, 1}));
    const std::string second = makeSaveFile(world, content, "second");
    ASSERT_EQ(writeSave(folder(), "autosave", first), std::nullopt);

    std::mt19937 delays(7);
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                const std::string& text = i % 2 ? first : second;
                (void)writeSave(folder(), "autosave_before", text);
                (void)writeSave(folder(), "autosave", text);
            }
        }
        usleep(static_cast<useconds_t>(delays() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (const char* name : {"autosave", "autosave_before"}) {
            const std::optional<std::string> text = readSave(folder(), name);
            if (!text && std::string(name) == "autosave_before") continue;  // killed before its first rename
            ASSERT_TRUE(text) << name << " round " << round;
            Diagnostics diagnostics;
            const auto loaded = loadSaveFile(*text, content, diagnostics, name);
            ASSERT_TRUE(std::holds_alternative<SaveFile>(loaded))
                << name << " round " << round << ": " << std::get<std::string>(loaded);
            EXPECT_TRUE(*text == first || *text == second);
        }
    }
}

}  // namespace
}  // namespace qm::game
