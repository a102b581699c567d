// The replay tool as a program: a log is outside input, so how far it may send the tool is bounded.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "content/write/content_hash.h"
#include "save/command_log.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tests/net/coop_test_support.h"
#include "tests/update/update_test_support.h"

namespace {

const std::string kGameData = std::string(QM_SOURCE_DIR) + "/game-data";

const qm::ContentDB& sample() { return qm::test::sampleContent(); }

// A log of the sample with no commands, ending at `endTick` with the hash its replay really reaches when
// that is cheap to know, and any hash otherwise.
qm::CommandLog idleLog(uint64_t endTick, bool withTrueHash) {
    qm::CommandLog log;
    log.contentHash = qm::computeContentHash(sample());
    log.map = sample().config.startMap;
    log.endTick = endTick;
    if (withTrueHash) {
        auto replayed = qm::replayCommandLog(log, sample());
        const qm::World* world = std::get_if<qm::World>(&replayed);
        EXPECT_TRUE(world);
        if (world) log.endHash = qm::stateHash(*world);
    }
    return log;
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The tool on the sample with the log written as given; a run that would not end is stopped at 60 s and
// shows as status 124.
ToolRun replay(const qm::CommandLog& log, const std::string& flags = "") {
    const qm::test::ScratchFolder dir;
    qm::test::writeFile(dir / "game.qmlog", qm::writeCommandLog(log));
    const std::string command = "timeout 60 '" + std::string(QM_BINARY_DIR) + "/tools/qm-replay' " + flags + " '" +
                                kGameData + "' '" + (dir / "game.qmlog").string() + "' >'" +
                                (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, qm::test::readFile(dir / "out.txt"),
            qm::test::readFile(dir / "err.txt")};
}

TEST(ReplayTool, ALogAskingForMoreTicksThanTheLimitIsRefusedAtOnce) {
    // A few hundred bytes that would otherwise tick a world for years.
    const qm::CommandLog huge = idleLog(1'000'000'000'000'000, false);
    ASSERT_LT(qm::writeCommandLog(huge).size(), 400u);
    const ToolRun run = replay(huge);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the log ends at tick 1000000000000000, past the limit of 100000000 ticks "
                           "(--max-ticks raises it)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

TEST(ReplayTool, TheLimitIsRaisedOrLoweredByTheFlag) {
    const qm::CommandLog log = idleLog(200, true);
    struct Case {
        std::string flags;
        int status;
        std::string mentions;
    } cases[] = {
        {"", 0, "replayed 0 entries to tick 200"},
        {"--max-ticks 200", 0, "replayed 0 entries to tick 200"},
        {"--max-ticks 199", 1, "past the limit of 199 ticks"},
        {"--max-ticks ten", 1, "usage: qm-replay [--max-ticks N] GAMEDATA_DIR LOG"},
        {"--max-ticks", 1, "usage: qm-replay [--max-ticks N] GAMEDATA_DIR LOG"},
    };
    for (const Case& c : cases) {
        const ToolRun run = replay(log, c.flags);
        EXPECT_EQ(run.status, c.status) << c.flags << ": " << run.err;
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.mentions), std::string::npos)
            << c.flags << ": " << run.out << run.err;
    }
}

// What the log says of itself reaches the one line on stderr escaped: a log can't forge a second line.
TEST(ReplayTool, ALogsOwnTextsReachItsFailureAsOneEscapedLine) {
    const std::string hostile = "a\r\nb\x1b[2J" + std::string(1 << 20, 'x');
    const std::string shown = "a\\r\\nb\\x1b[2J" + std::string(1 << 20, 'x');
    qm::CommandLog otherContent = idleLog(10, false);
    otherContent.contentHash = hostile;
    qm::CommandLog unknownMap = idleLog(10, false);
    unknownMap.map = hostile;
    struct Case {
        qm::CommandLog log;
        std::string line;
    } cases[] = {
        {otherContent, "recorded on other content: log " + shown + ", content " + qm::computeContentHash(sample())},
        {unknownMap, "replay failed: unknown map '" + shown + "'"},
    };
    for (const Case& c : cases) {
        const ToolRun run = replay(c.log);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.line + "\n") << run.err.substr(0, 80);
    }
}

}  // namespace
