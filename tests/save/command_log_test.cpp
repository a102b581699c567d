/*
 * Checks the command log, which holds a game's start values, its commands by tick and its end
 * hash, as JSON text and as something to replay. The first tests stay with the text: writing,
 * reading back, the messages for broken parts and the parser for decimal numbers. The replay tests
 * build worlds from the sample content and change a header made by startLog. The last test joins
 * both halves: it plays a script on a live world, records what was accepted, and sends the log
 * through text and replay to the same world.
 */
#include "save/command_log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/write/content_hash.h"
#include "sim/state_hash.h"
#include "sim/world.h"

namespace qm {
namespace {

// The largest uint64_t in decimal; one more must be refused.
const std::string kMax = "18446744073709551615";

// A log text with the header's last values or its entries given, so each case shows only what it breaks.
std::string logText(const std::string& tail, const std::string& entries = "[]", const std::string& players = "1") {
    // The arguments go in as raw JSON. The tail must hold whole members with no comma at either
    // end, since the commas around it are added here.
    return R"({"replayVersion":1,"contentHash":"00","map":"staithe","players":)" + players + "," + tail +
           R"(,"entries":)" + entries + "}";
}
// Seed, end tick and end hash that read, for cases that break the players or the entries.
const std::string kGoodTail = R"("seed":"7","endTick":3,"endHash":"9")";

// Gives "read" for success and the reader's message otherwise, so one table can hold good and bad
// texts side by side.
std::string readError(const std::string& text) {
    const auto read = readCommandLog(text);
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "read";
}

TEST(CommandLog, WritesItsTextFormAndReadsBackEqual) {
    CommandLog log;
    log.contentHash = "0123456789abcdef";
    log.map = "staithe";
    log.players = 2;
    // The largest uint64_t; a detour through double would round it up to 2 to the 64th and break
    // the equality below.
    log.seed = 18446744073709551615u;
    log.endTick = 40;
    log.endHash = 0;
    // The whole text is compared, with its two-space indent and the line break at the end.
    EXPECT_EQ(writeCommandLog(log), R"({
  "replayVersion": 1,
  "contentHash": "0123456789abcdef",
  "map": "staithe",
  "players": 2,
  "seed": "18446744073709551615",
  "entries": [],
  "endTick": 40,
  "endHash": "0"
}
)");
    const auto emptyRead = readCommandLog(writeCommandLog(log));
    ASSERT_TRUE(std::holds_alternative<CommandLog>(emptyRead));
    EXPECT_EQ(std::get<CommandLog>(emptyRead), log);

    log.recordJoin(3);
    log.record(3, 1, cmd::DropItem{"rope", 2});
    log.record(9, 0, cmd::EndTurn{});
    const std::string text = writeCommandLog(log);
    // A join is written with player 0 and no command, and an entry with a command has no join key.
    EXPECT_NE(text.find(R"({
      "tick": 3,
      "player": 0,
      "join": true
    },
    {
      "tick": 3,
      "player": 1,
      "command": {
        "item": "rope",
        "count": 2,
        "type": "drop_item"
      }
    })"),
              std::string::npos)
        << text;
    const auto read = readCommandLog(text);
    // The get after << runs only if the assertion fails, which is when the string is held; on a
    // good read it would throw.
    ASSERT_TRUE(std::holds_alternative<CommandLog>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<CommandLog>(read), log);
}

// The message tells which kind of check failed. A seed of 7 without quotes has the wrong type and
// breaks the header, while "7a" is a string as asked but fails as a number, so it is a broken
// seed. Only an unreadable command also names its tick.
TEST(CommandLog, EachBrokenPartOfATextGivesItsOneMessage) {
    const std::string notLog = "not a command log (or a different version)";
    const std::string header = "broken command log header";
    const std::string seedOrHash = "broken seed or hash";
    const std::string entry = "broken log entry";
    struct Case {
        std::string text;
        std::string message;
    };
    // Limits are tried from both sides: 2147483647 players read and 2147483648 don't. Player 256
    // is one too many for a uint8_t, and end tick 18446744073709551616 for a uint64_t. Version 1.0
    // passes, but 3.0 is refused as an end tick.
    const std::vector<Case> cases{
        {"{", notLog},
        {R"([{"replayVersion":1}])", notLog},
        {R"({"map":"staithe"})", notLog},
        {R"({"replayVersion":2,"map":"staithe"})", notLog},
        {R"({"replayVersion":"1","map":"staithe"})", notLog},
        {R"({"replayVersion":1})", header},
        {R"({"replayVersion":1.0,"map":"m","players":1,"seed":"7","endTick":3,"endHash":"9","entries":[]})", "read"},
        {logText(R"("seed":7,"endTick":3,"endHash":"9")"), header},
        {logText(R"("seed":"7","endTick":-1,"endHash":"9")"), header},
        {logText(R"("seed":"7","endTick":3.0,"endHash":"9")"), header},
        {logText(R"("seed":"7","endTick":18446744073709551616,"endHash":"9")"), header},
        {logText(R"("seed":"7","endTick":3,"endHash":9)"), header},
        {logText(R"("seed":"7","endTick":3)"), header},
        {logText(kGoodTail, "{}"), header},
        {logText(kGoodTail, "[]", "-1"), header},
        {logText(kGoodTail, "[]", "-0"), header},
        {logText(kGoodTail, "[]", "2.0"), header},
        {logText(kGoodTail, "[]", "2147483648"), header},
        {logText(kGoodTail, "[]", "2147483647"), "read"},
        {logText(R"("seed":"","endTick":3,"endHash":"9")"), seedOrHash},
        {logText(R"("seed":"7a","endTick":3,"endHash":"9")"), seedOrHash},
        {logText(R"("seed":"-7","endTick":3,"endHash":"9")"), seedOrHash},
        {logText(R"("seed":"7","endTick":3,"endHash":"18446744073709551616")"), seedOrHash},
        {logText(R"("seed":"184467440737095516150","endTick":3,"endHash":"9")"), seedOrHash},
        {logText(kGoodTail, R"([{"tick":-1,"player":0,"join":true}])"), entry},
        {logText(kGoodTail, R"([{"tick":1,"join":true}])"), entry},
        {logText(kGoodTail, R"([{"tick":1,"player":256,"join":true}])"), entry},
        {logText(kGoodTail, R"([{"tick":1,"player":"0","join":true}])"), entry},
        {logText(kGoodTail, R"([5])"), entry},
        {logText(kGoodTail, R"([{"tick":4,"player":0}])"), "unreadable command at tick 4"},
        {logText(kGoodTail, R"([{"tick":6,"player":0,"command":{"type":"jump"}}])"), "unreadable command at tick 6"},
        {logText(kGoodTail, R"([{"tick":8,"player":0,"join":1}])"), "unreadable command at tick 8"},
        {logText(kGoodTail, R"([{"tick":8,"player":0,"join":1,"command":{"type":"end_turn","x":1}}])"), "read"},
        {logText(kGoodTail, R"([{"tick":8,"player":0,"join":true,"command":5}])"), "read"},
        // The first failing entry decides, and entry order is the replay's business.
        {logText(kGoodTail, R"([{"tick":9,"player":0,"join":true},{"tick":2},{"tick":1,"player":0}])"), entry},
    };
    // A join counts only if it is exactly true. With "join":1 the entry still needs a command:
    // alone it is unreadable, beside end_turn it reads. With "join":true a command of 5 does no
    // harm.
    for (const Case& c : cases) EXPECT_EQ(readError(c.text), c.message) << c.text;
}

TEST(CommandLog, ReadsWhatTheTextHolds) {
    // Leading zeros and a stray header key are accepted, and entries keep the order of the text,
    // here ticks 2, 2, 1.
    const auto read = readCommandLog(logText(
        R"("seed":"0007","endTick":3,"endHash":")" + kMax + R"(","extra":[])",
        R"([{"tick":2,"player":255,"command":{"type":"end_turn"}},)"
        R"({"tick":2,"player":0,"join":false,"command":{"type":"end_trade"}},{"tick":1,"player":7,"join":true}])"));
    ASSERT_TRUE(std::holds_alternative<CommandLog>(read)) << std::get<std::string>(read);
    const CommandLog& log = std::get<CommandLog>(read);
    EXPECT_EQ(log.seed, 7u);
    EXPECT_EQ(log.endHash, 18446744073709551615u);
    EXPECT_EQ(log.endTick, 3u);
    EXPECT_EQ(log.contentHash, "00");
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].player, 255);
    // With "join":false the entry is an ordinary one and its command is read.
    EXPECT_FALSE(log.entries[1].join);
    EXPECT_EQ(log.entries[1].command, Command(cmd::EndTrade{}));
    EXPECT_TRUE(log.entries[2].join);
    // A content hash that is not text leaves the log without one.
    const auto bare = readCommandLog(R"({"replayVersion":1,"contentHash":5,"map":"m","players":0,)" + kGoodTail +
                                     R"(,"entries":[]})");
    // The text also gives 0 players, which reads: a minimum of one is not asked for here.
    ASSERT_TRUE(std::holds_alternative<CommandLog>(bare));
    EXPECT_EQ(std::get<CommandLog>(bare).contentHash, "");
}

// The two large refusals overflow at different steps when digits are added one by one. For
// 18446744073709551616, ten times the first 19 digits still fits and adding the 6 goes over; for
// twenty nines the multiplication already does. Length alone can't decide, as the long row of
// zeros before 42 shows.
TEST(CommandLog, ParsesOnlyDecimalDigitsWithinSixtyFourBits) {
    struct Case {
        const char* text;
        std::optional<uint64_t> value;
    };
    for (const Case& c : std::vector<Case>{{"0", 0u},
                                           {"000000000000000000000000042", 42u},
                                           {"18446744073709551615", 18446744073709551615u},
                                           {"18446744073709551616", std::nullopt},
                                           {"99999999999999999999", std::nullopt},
                                           {"", std::nullopt},
                                           {"+1", std::nullopt},
                                           {" 1", std::nullopt},
                                           {"1e3", std::nullopt}})
        EXPECT_EQ(parseUint64(c.text), c.value) << c.text;
}

// The sample adventure, loaded once: replays build their worlds from it.
const ContentDB& sample() {
    // The static is filled on the first call and then shared. EXPECT is used because ASSERT
    // returns without a value, which a lambda that returns content can't do; after a load error
    // the content is still handed out.
    static const ContentDB content = [] {
        LoadedContent loaded = loadContent(platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/game-data"));
        EXPECT_EQ(loaded.diagnostics.errorCount(), 0u);
        return std::move(loaded.content);
    }();
    return content;
}

// Hash and map come from the loaded content, so they follow its changes. The end tick is left to
// the caller, and seed 11 is repeated in the direct newGame call below, which must match.
CommandLog startLog(int32_t players = 1) {
    CommandLog log;
    log.contentHash = computeContentHash(sample());
    log.map = sample().config.startMap;
    log.players = players;
    log.seed = 11;
    return log;
}

std::string replayError(const CommandLog& log) {
    const auto replayed = replayCommandLog(log, sample());
    return std::holds_alternative<std::string>(replayed) ? std::get<std::string>(replayed) : "replayed";
}

TEST(CommandLog, ReplayTicksToTheEndAndStopsAtTheFirstFailure) {
    CommandLog log = startLog();
    log.endTick = 4;
    const auto empty = replayCommandLog(log, sample());
    ASSERT_TRUE(std::holds_alternative<World>(empty)) << std::get<std::string>(empty);
    // startLog sets no end hash and the replay still succeeds, so comparing hashes is left to the
    // caller.
    EXPECT_EQ(std::get<World>(empty).tick, 4u);

    log.endTick = 0;
    log.record(0, 0, cmd::UnequipItem{EquipSlot::Weapon});
    log.record(1, 0, cmd::DropItem{"no_such_item", 1});  // after the end: never reached
    // Success shows that the entry at tick 1 was not tried: dropping this item is refused, as the
    // next case proves.
    const auto atZero = replayCommandLog(log, sample());
    ASSERT_TRUE(std::holds_alternative<World>(atZero)) << std::get<std::string>(atZero);
    EXPECT_EQ(std::get<World>(atZero).tick, 0u);
    EXPECT_NE(std::get<World>(atZero), std::get<World>(replayCommandLog(startLog(), sample())))
        << "the entry at the end tick is carried out";

    CommandLog refused = startLog();
    refused.endTick = 20;
    refused.record(12, 0, cmd::DropItem{"no_such_item", 1});
    EXPECT_EQ(replayError(refused), "tick 12: command rejected (not carrying that)");

    // Recording takes the ticks as they come; 5 before 3 is noticed only in the replay.
    CommandLog backwards = startLog();
    backwards.endTick = 20;
    backwards.recordJoin(5);
    backwards.recordJoin(3);
    EXPECT_EQ(replayError(backwards), "log entries out of order");

    // Four players leave no room for another, while the next case starts with three and its join
    // at the end tick makes four.
    CommandLog crowded = startLog(4);
    crowded.endTick = 20;
    crowded.recordJoin(2);
    EXPECT_EQ(replayError(crowded), "join failed at tick 2");

    CommandLog joined = startLog(3);
    joined.endTick = 2;
    joined.recordJoin(2);
    const auto four = replayCommandLog(joined, sample());
    ASSERT_TRUE(std::holds_alternative<World>(four)) << std::get<std::string>(four);
    EXPECT_EQ(std::get<World>(four).players.size(), 4u);

    CommandLog lost = startLog();
    lost.map = "no_such_map";
    // The replay passes on newGame's own error, so the expected text comes from a direct call with
    // the same map, player count and seed.
    const NewGameResult direct = World::newGame(sample(), "no_such_map", 1, 11);
    ASSERT_FALSE(direct.error.empty());
    EXPECT_EQ(replayError(lost), direct.error);
}

// A game recorded as the session records it (each accepted command under the tick before it), written,
// read back and replayed, arrives at the recorded end hash.
TEST(CommandLog, ARecordedGameOfTheSampleAdventureReplaysToItsEndHash) {
    CommandLog log = startLog(2);
    NewGameResult made = World::newGame(sample(), log.map, 2, log.seed);
    ASSERT_TRUE(made.world) << made.error;
    World& world = *made.world;
    // Must be sorted by tick: the loop below waits at the first row whose tick isn't the current
    // one, so a row with a past tick would block the rest. The item nobody carries is there to be
    // refused.
    const std::vector<std::pair<uint64_t, Command>> script{
        {0, cmd::MovePlayer{{15, 6}}}, {3, cmd::UnequipItem{EquipSlot::Weapon}}, {40, cmd::MovePlayer{{10, 4}}},
        {41, cmd::DropItem{"no_such_item", 1}}, {90, cmd::MovePlayer{{2, 6}}}};
    std::size_t accepted = 0;
    // i lives outside the inner loop and so keeps its place from tick to tick.
    for (std::size_t i = 0; world.tick < 160; world.advanceTick(sample())) {
        for (; i < script.size() && script[i].first == world.tick; ++i) {
            for (const uint8_t player : {uint8_t{0}, uint8_t{1}}) {
                CommandCheck check;
                // Taken before submit, so the entry's tick doesn't depend on what submit does to
                // the world.
                const uint64_t before = world.tick;
                world.submit(sample(), script[i].second, player, &check);
                // A refused command must stay out of the log, because a replay stops with an error
                // at the first one.
                if (!check.ok) continue;
                log.record(before, player, script[i].second);
                ++accepted;
            }
        }
    }
    // Must come after the last tick, since the end values are taken from the world as it stands
    // now.
    log.finish(world);
    ASSERT_GE(accepted, 3u) << "the script must move the game";
    const auto read = readCommandLog(writeCommandLog(log));
    ASSERT_TRUE(std::holds_alternative<CommandLog>(read)) << std::get<std::string>(read);
    const auto replayed = replayCommandLog(std::get<CommandLog>(read), sample());
    ASSERT_TRUE(std::holds_alternative<World>(replayed)) << std::get<std::string>(replayed);
    EXPECT_EQ(std::get<World>(replayed).tick, 160u);
    EXPECT_EQ(stateHash(std::get<World>(replayed)), log.endHash);
    // Compares the full state as well, which also catches a difference that the hash might not
    // show.
    EXPECT_EQ(std::get<World>(replayed), world);
}

}  // namespace
}  // namespace qm
