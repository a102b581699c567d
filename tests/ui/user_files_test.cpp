// The per-user files beside the settings: achievements.json and tips.json, read leniently and replaced
// whole through a temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <random>
#include <sstream>

#include "tests/content/non_files.h"
#include "ui/achievements.h"
#include "ui/settings.h"
#include "ui/user_files.h"

namespace fs = std::filesystem;

namespace qm::game {
namespace {

class UserFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = fs::temp_directory_path() / ("qm-user-" + std::to_string(std::random_device{}())); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(UserFiles, AchievementsKeepOnlyStringDatesAndWholeCountersNeverNegative) {
    const std::string path = file("achievements.json");
    EXPECT_EQ(loadAchievementProgress(path), AchievementProgress{});
    for (const char* broken : {"", "{", "[1]", "\"x\""}) {
        write(path, broken);
        EXPECT_EQ(loadAchievementProgress(path), AchievementProgress{}) << broken;
    }
    write(path, R"({"schemaVersion": 7, "unlocked": {"a": "2026-01-02", "b": 5, "c": ""},
                    "counters": {"whole": 3, "half": 3.5, "text": "3", "below": -2, "big": 18446744073709551615}})");
    const AchievementProgress p = loadAchievementProgress(path);
    EXPECT_EQ(p.unlocked, (std::map<std::string, std::string>{{"a", "2026-01-02"}, {"c", ""}}));
    EXPECT_EQ(p.counters, (std::map<std::string, int64_t>{{"below", 0}, {"big", INT64_MAX}, {"whole", 3}}));
}

// The per-user files, each with a text whose values its reader takes.
struct Kind {
    const char* name;
    const char* text;
    std::function<bool(const std::string&)> readsIt;  // true: the file's values were taken
};
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"settings.json", R"({"fullscreen": true, "master": 40})",
         [](const std::string& p) { return loadSettings(p).fullscreen; }},
        {"achievements.json", R"({"unlocked": {"a": "2026-01-02"}})",
         [](const std::string& p) { return !loadAchievementProgress(p).unlocked.empty(); }},
        {"tips.json", R"(["move"])",
         [](const std::string& p) {
             std::vector<std::string> ids;
             readSeenTips(p, ids);
             return !ids.empty();
         }},
    };
    return all;
}

// Each per-user file is read through one guarded reader: a file past the size cap, or nested past the JSON
// reader's depth, reads as a malformed one does (the defaults), and fast.
TEST_F(UserFiles, AFileOverTheCapOrNestedTooDeepReadsAsAMalformedOne) {
    for (const Kind& k : kinds()) {
        const std::string path = file(k.name);
        std::string text = k.text;
        text.resize(kMaxUserFileBytes, ' ');
        write(path, text);
        EXPECT_TRUE(k.readsIt(path)) << k.name << " at the cap";
        write(path, text + " ");
        EXPECT_FALSE(k.readsIt(path)) << k.name << " one byte over the cap";
        write(path, std::string(kMaxUserFileBytes, '['));
        EXPECT_FALSE(k.readsIt(path)) << k.name << " nested too deep";
    }
    EXPECT_EQ(loadSettings(file("settings.json")), Settings{}) << "fullscreen off";
}

// A pipe where a per-user file belongs reads as the defaults at once: waiting for a writer would hold
// start-up for good. Should the read wait all the same, the test opens the pipe's other end so that it
// ends, and fails.
TEST_F(UserFiles, APipeInPlaceOfAFileReadsAsTheDefaultsWithoutWaiting) {
    fs::create_directories(dir);
    for (const Kind& k : kinds()) {
        const std::string path = file(k.name);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        std::future<bool> read = std::async(std::launch::async, [&] { return k.readsIt(path); });
        const bool waited = read.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
        if (waited) {
            const int writer = ::open(path.c_str(), O_WRONLY);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_FALSE(waited) << k.name << " waited for a writer";
        EXPECT_FALSE(read.get()) << k.name;
    }
}

// What stands at a temporary name and is no file the game wrote fails the write at once and quietly: a pipe
// would hold the game (the mute key writes the settings), a link to a device would be renamed over the old
// file. The old file and the thing stay as they were.
TEST_F(UserFiles, APipeADeviceOrAFolderAtTheTemporaryNameFailsTheWriteAtOnce) {
    const std::vector<std::string> tips(20000, "a_tip_done_long_ago");
    const struct {
        const char* name;
        std::function<bool(const std::string&)> writes;
    } writers[] = {
        {"settings.json", [](const std::string& p) { return saveSettings(p, Settings{}); }},
        {"achievements.json", [](const std::string& p) { return saveAchievementProgress(p, AchievementProgress{}); }},
        {"tips.json", [&](const std::string& p) { return writeSeenTips(p, tips); }},
    };
    for (const auto& w : writers) {
        for (const test::NonFile kind : test::kNonFiles) {
            const std::string path = file(std::to_string(static_cast<int>(kind)) + "/" + w.name);
            write(path, "old\r\n");
            ASSERT_TRUE(test::plantNonFile(kind, path + ".tmp"));
            const int code = test::exitCodeWithin(std::chrono::seconds(1), [&] { return w.writes(path) ? 1 : 0; });
            const std::string what = std::string(w.name) + " with " + test::describe(kind);
            EXPECT_EQ(code, 0) << what << (code < 0 ? ": the write never came back" : "");
            EXPECT_EQ(test::fileBytes(path), "old\r\n") << what;
            EXPECT_TRUE(test::nonFileIntact(kind, path + ".tmp")) << what;
        }
    }
}

TEST_F(UserFiles, AchievementsAreWrittenInOrderAtIndentOneAndReadBack) {
    const std::string path = file("sub/achievements.json");
    AchievementProgress p;
    p.unlocked["zeta"] = "2026-03-04";
    p.unlocked["alpha"] = "";
    p.addCounter("visited", 2);
    p.raiseCounter("hated_by", -4);  // a new counter raised below 0 stays at 0
    ASSERT_TRUE(saveAchievementProgress(path, p));
    EXPECT_EQ(read(path),
              "{\n \"schemaVersion\": 1,\n \"unlocked\": {\n  \"alpha\": \"\",\n  \"zeta\": \"2026-03-04\"\n },\n"
              " \"counters\": {\n  \"hated_by\": 0,\n  \"visited\": 2\n }\n}\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(loadAchievementProgress(path), p);
}

TEST_F(UserFiles, AFailedWriteKeepsTheOldFile) {
    const std::string path = file("achievements.json");
    write(path, "old");
    // A folder where the temporary file should go makes the write fail before the old file is touched.
    fs::create_directories(path + ".tmp");
    EXPECT_FALSE(saveAchievementProgress(path, AchievementProgress{}));
    EXPECT_FALSE(writeSeenTips(path, {"a"}));
    EXPECT_EQ(read(path), "old");
}

TEST_F(UserFiles, TipsAreACompactArrayAndOnlyTheirStringsAreRead) {
    const std::string path = file("tips.json");
    ASSERT_TRUE(writeSeenTips(path, {"a", "b c"}));
    EXPECT_EQ(read(path), R"(["a","b c"])");
    write(path, R"(["a", 3, "b", null])");
    std::vector<std::string> ids{"kept"};
    readSeenTips(path, ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"kept", "a", "b"}));
    for (const char* broken : {"{\"a\": 1}", "[\"a\"", ""}) {
        write(path, broken);
        std::vector<std::string> same{"x"};
        readSeenTips(path, same);
        EXPECT_EQ(same, std::vector<std::string>{"x"}) << broken;
    }
}

}  // namespace
}  // namespace qm::game
