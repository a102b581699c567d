// The session log: its start line, its stamps, its limits and its file.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "app/session/feedback.h"
#include "app/session/game.h"
#include "platform/platform.h"
#include "qm_version.h"
#include "tests/app/app_test_support.h"
#include "tests/content/non_files.h"

namespace qm::game {
namespace {

// The text matches the shape, where each # stands for one digit.
bool hasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
    return true;
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SessionLog, StartLineStampsAndFile) {
    test::TempDir dir;
    Game game = test::makeGame();
    game.saveDir = dir.str();
    game.sessionLog("map yard");
    ASSERT_EQ(game.capture.sessionLines.size(), 2u);
    EXPECT_EQ(game.capture.sessionLines[0], "+0:00  session start, Quillmar " + std::string(qm::kVersion));
    EXPECT_EQ(game.capture.sessionLines[1], "+0:00  map yard");
    const std::vector<std::string> lines = fileLines(dir.path / "reports" / "session_log.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(hasShape(lines[1], "####-##-## ##:##  +0:00  map yard")) << lines[1];

    // Minutes are not wrapped into hours.
    EXPECT_EQ(sessionStamp((75 * 60 + 3) * 1000 + 999), "+75:03");
    EXPECT_EQ(sessionStamp(59'999), "+0:59");

    // A full list keeps its first 2000 lines; the file still gets every one.
    game.capture.sessionLines.resize(2000, "old");
    game.sessionLog("level 3");
    EXPECT_EQ(game.capture.sessionLines.size(), 2000u);
    EXPECT_EQ(game.capture.sessionLines.back(), "old");
    EXPECT_NE(fileLines(dir.path / "reports" / "session_log.txt").back().find("level 3"), std::string::npos);
}

TEST(SessionLog, OffInAScriptedRunOrWithoutASaveFolder) {
    test::TempDir dir;
    Game game = test::makeGame();
    game.saveDir = dir.str();
    game.scripted = true;
    game.sessionLog("map yard");
    Game nowhere = test::makeGame();
    nowhere.sessionLog("map yard");
    EXPECT_TRUE(game.capture.sessionLines.empty() && nowhere.capture.sessionLines.empty());
    EXPECT_EQ(game.sessionStartMs, 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "reports" / "session_log.txt"));
}

// A pipe where the log belongs would hold the game from its first line, deaf to a stop request: what is no
// regular file is skipped quietly, as a log that does not open is, and left as it was.
TEST(SessionLog, APipeADeviceOrAFolderAtTheLogIsSkippedAtOnce) {
    for (const test::NonFile kind : test::kNonFiles) {
        test::TempDir dir;
        const std::filesystem::path log = dir.path / "reports" / "session_log.txt";
        ASSERT_TRUE(test::plantNonFile(kind, log));
        Game game = test::makeGame();
        game.saveDir = dir.str();
        const int code = test::exitCodeWithin(std::chrono::seconds(1), [&] {
            game.sessionLog("map yard");
            return game.capture.sessionLines.size() == 2 ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << test::describe(kind) << (code < 0 ? ": the line never came back" : "");
        EXPECT_TRUE(test::nonFileIntact(kind, log)) << test::describe(kind);
    }
}

TEST(SessionLog, PresentedMilestones) {
    test::TempDir dir;
    Game game = test::makeGame();
    game.saveDir = dir.str();
    game.presentEvents({ev::QuestStageChanged{"well", "a", "b", true}, ev::FightOver{false}, ev::MapChanged{"yard", "", ""},
                        ev::Encounter{"wolves", "Wolves."}});
    ASSERT_GE(game.capture.sessionLines.size(), 5u);
    EXPECT_EQ(game.capture.sessionLines[1], "+0:00  quest well: b (ended)");
    EXPECT_EQ(game.capture.sessionLines[2], "+0:00  fight over");
    EXPECT_EQ(game.capture.sessionLines[3], "+0:00  map (survey map)");
    EXPECT_EQ(game.capture.sessionLines[4], "+0:00  encounter wolves");
    game.lastMapChangeMs = game.nowMs() - 3 * 60000 - 5;
    game.presentEvents({ev::MapChanged{"", "yard", "start"}});
    EXPECT_EQ(game.capture.sessionLines.back(), "+0:00  map yard, after 3 min on the last");
}

}  // namespace
}  // namespace qm::game
