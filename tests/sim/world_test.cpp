#include "sim/world.h"

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "sim/state_hash.h"

namespace qm {
namespace {

ContentDB oneMapContent() {
    ContentDB content;
    MapDoc map("start", "Start", 8, 6, "");
    map.spawns.push_back({"player_start", {3, 4}});
    content.maps.emplace("start", map);
    content.config.playerSpawn = "player_start";
    content.config.playerTemplate = "player";
    content.config.startingWater = 7;
    return content;
}

TEST(NewGame, PlacesEveryPlayerOnTheStartMap) {
    const ContentDB content = oneMapContent();
    NewGameResult r = World::newGame(content, "start", 2, 99);
    ASSERT_TRUE(r.world) << r.error;
    const World& w = *r.world;
    EXPECT_EQ(w.map, "start");
    ASSERT_EQ(w.players.size(), 2u);
    EXPECT_EQ(w.players[1].entity, 2u);
    EXPECT_EQ(w.nextEntityId, 3u);
    ASSERT_NE(w.findEntity(2), nullptr);
    EXPECT_EQ(w.findEntity(2)->pos, (TilePos{3, 4}));
    EXPECT_EQ(w.findEntity(1)->inventory->water, 7);
    EXPECT_EQ(w.seed, 99u);
}

TEST(NewGame, RefusesUnknownMapBeforeBadCount) {
    const ContentDB content = oneMapContent();
    EXPECT_EQ(World::newGame(content, "nowhere", 0, 1).error, "unknown map 'nowhere'");
    EXPECT_EQ(World::newGame(content, "start", 0, 1).error, "player count must be 1 to 4");
    EXPECT_EQ(World::newGame(content, "start", 5, 1).error, "player count must be 1 to 4");
}

TEST(NewGame, SameInputsGiveEqualWorldsAndHashes) {
    const ContentDB content = oneMapContent();
    World a = *World::newGame(content, "start", 3, 5).world;
    World b = *World::newGame(content, "start", 3, 5).world;
    EXPECT_EQ(a, b);
    EXPECT_EQ(stateHash(a), stateHash(b));
    a.advanceTick(content);
    EXPECT_EQ(a.tick, 1u);
    EXPECT_NE(stateHash(a), stateHash(b));
}

}  // namespace
}  // namespace qm
