// A seat at a gambling table survives a save and a replay: the world writer and reader keep a hand out
// exactly, and a recorded table session rebuilds to the same state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_db.h"
#include "content/json_text.h"
#include "save/command_log.h"
#include "save/world_read.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "sim/world_write.h"
#include "tests/sim/sim_fixture.h"

namespace qm {
namespace {

// The yard, with a card table and a deck of chips whose use seats the player and hands over 60 L.
ContentDB cardRoom() {
    ContentDB content = test::yardContent();
    GamblingTable cards;
    cards.id = "cards";
    cards.name = "Nineteen";
    cards.game = GamblingGame::Tally;
    content.config.tables = {cards};
    ItemDef chips;
    chips.id = "chips";
    chips.use = ItemUse{};
    chips.use->consumed = false;
    chips.use->effects.table = "cards";
    chips.use->effects.water = 60;
    content.items.emplace(chips.id, chips);
    content.config.startingKit.items = {{"chips", 1}};
    return content;
}

TEST(TableGameSave, AHandOutSavesOnlyItsSetKeysAndReadsBackEqual) {
    const ContentDB content = cardRoom();
    NewGameResult game = World::newGame(content, "yard", 1, 3);
    ASSERT_TRUE(game.world) << game.error;
    World& world = *game.world;
    CommandCheck check;
    world.submit(content, cmd::UseItem{"chips"}, 0, &check);
    ASSERT_TRUE(check.ok) << check.reason;
    ASSERT_TRUE(world.table);
    // A hand that stays out: re-deal from the next seed until the deal is not a natural nineteen.
    const World seated = world;
    for (uint64_t seed = 1; !world.table->playing; ++seed) {
        world = seated;
        world.rng.seed(seed, kWorldStreamNumber);
        world.submit(content, cmd::TableOrder{TableAction::Bet, 4, 0}, 0, &check);
        ASSERT_TRUE(check.ok) << check.reason;
    }

    const Json written = writeWorld(world);
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.at("table").items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"table", "player", "stake", "lastStake", "playing", "hand", "dealer",
                                              "deck", "slot", "log"}));
    EXPECT_EQ(written.at("table").at("slot"), -1);
    EXPECT_EQ(written.at("table").at("deck").size(), 36u);

    World read;
    Diagnostics diagnostics;
    const std::string file = "slot1";
    readWorld(written, read, ReadContext{&diagnostics, &file}, "state");
    checkWorldConsistency(read, ReadContext{&diagnostics, &file}, "state");
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_TRUE(read == world);
    EXPECT_EQ(dumpCompact(writeWorld(read)), dumpCompact(written));

    // The read world plays on as the saved one does.
    World played = world;
    const std::vector<SimEvent> a = played.submit(content, cmd::TableOrder{TableAction::Stand}, 0);
    const std::vector<SimEvent> b = read.submit(content, cmd::TableOrder{TableAction::Stand}, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(stateHash(played), stateHash(read));
    EXPECT_FALSE(read.table->playing);
}

// Recorded as the session records it (each accepted command under the tick before it), written, read back
// and replayed: the same world at the same hash.
TEST(TableGameSave, ARecordedTableSessionReplaysToItsEndHash) {
    const ContentDB content = cardRoom();
    CommandLog log;
    log.map = "yard";
    log.seed = 17;
    NewGameResult game = World::newGame(content, log.map, 1, log.seed);
    ASSERT_TRUE(game.world) << game.error;
    World& world = *game.world;
    using A = TableAction;
    const std::vector<std::pair<uint64_t, Command>> script{
        {1, cmd::UseItem{"chips"}},          {2, cmd::TableOrder{A::Bet, 3, 0}}, {3, cmd::TableOrder{A::Hit}},
        {4, cmd::TableOrder{A::Stand}},      {6, cmd::TableOrder{A::Bet, 5, 0}}, {6, cmd::TableOrder{A::Stand}},
        {8, cmd::TableOrder{A::Bet, 2, 0}},  {9, cmd::TableOrder{A::Hit}},       {9, cmd::TableOrder{A::Hit}},
        {10, cmd::TableOrder{A::Stand}},     {12, cmd::TableOrder{A::Leave}}};
    std::size_t accepted = 0;
    for (std::size_t i = 0; world.tick < 16; world.advanceTick(content)) {
        for (; i < script.size() && script[i].first == world.tick; ++i) {
            CommandCheck check;
            const uint64_t before = world.tick;
            world.submit(content, script[i].second, 0, &check);
            if (!check.ok) continue;
            log.record(before, 0, script[i].second);
            ++accepted;
        }
    }
    log.finish(world);
    ASSERT_GE(accepted, 7u) << "the script must play hands, not be refused";
    EXPECT_FALSE(world.table) << "the session ends by leaving";
    const auto read = readCommandLog(writeCommandLog(log));
    ASSERT_TRUE(std::holds_alternative<CommandLog>(read)) << std::get<std::string>(read);
    const auto replayed = replayCommandLog(std::get<CommandLog>(read), content);
    ASSERT_TRUE(std::holds_alternative<World>(replayed)) << std::get<std::string>(replayed);
    EXPECT_EQ(stateHash(std::get<World>(replayed)), log.endHash);
    EXPECT_TRUE(std::get<World>(replayed) == world);
}

}  // namespace
}  // namespace qm
