/*
 * Runs whole ticks of a small world to check an NPC that walks up to the player to start a talk,
 * and ground that gets marked as players step on it. Both fixtures fill a ContentDB first, build
 * the World from it, and then drive it with advanceTick or runTicks. The walk-up keeps its
 * progress in pendingTalk and pendingTalkTicks, which the tests read between ticks. Steps take one
 * tick here, so a path of three tiles needs three ticks.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim/variables.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::playerEntity;
using test::runTicks;

// A talker placed on the yard who wants a word with the player, who stands at (0, 0).
struct WalkUp : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    // The world is built last, from finished content, and pendingTalk is set after that because
    // assigning the world would wipe it. Call this once per test: emplace keeps an entry that
    // already exists.
    void place(TilePos at) {
        content.config.ticksPerStep = 1;
        NpcTemplate talker;
        talker.id = "talker";
        talker.name = "Talker";
        talker.dialogue = "chat";
        content.npcs.emplace("talker", talker);
        DialogueDoc chat;
        chat.id = "chat";
        chat.start = "hello";
        DialogueNode hello;
        hello.id = "hello";
        hello.text = "A word.";
        chat.nodes = {hello};
        content.dialogues.emplace("chat", chat);
        NpcPlacement p;
        p.id = "talker_1";
        p.templateId = "talker";
        p.pos = at;
        content.maps.at("yard").npcs = {p};
        world = test::newWorld(content);
        world.pendingTalk = "talker_1";
    }
    Entity& talker() {
        for (Entity& e : world.entities)
            if (e.instance == "talker_1") return e;
        throw std::logic_error("no talker");
    }
};

TEST_F(WalkUp, TheNpcWalksUpTalksAndGoesHome) {
    place({5, 2});
    int ticks = 0;
    while (!world.conversation && ticks < 50) {
        // Measured before the tick, so the check below shows that the talk opens in the same tick
        // that brings the talker next to the player, not one tick later.
        const int32_t before = tileDistance(talker().pos, {0, 0});
        world.advanceTick(content);
        ++ticks;
        if (world.conversation) {
            EXPECT_GT(before, 1);
        }
    }
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(world.conversation->npc, talker().id);
    EXPECT_EQ(tileDistance(talker().pos, {0, 0}), 1);
    // -1 marks a talk that is under way after a walk: pendingTalk still names the talker, so the
    // tick after the talk can send it home and clear both members.
    EXPECT_EQ(world.pendingTalkTicks, -1);

    world.conversation.reset();
    const std::vector<SimEvent> home = world.advanceTick(content);
    EXPECT_EQ(eventsOf<ev::PathStarted>(home).size(), 1u);
    EXPECT_TRUE(world.pendingTalk.empty());
    EXPECT_EQ(world.pendingTalkTicks, 0);
    runTicks(world, content, 10);
    EXPECT_EQ(talker().pos, (TilePos{5, 2}));
    EXPECT_FALSE(world.conversation);
}

TEST_F(WalkUp, ANeighbourAtItsPlacementTalksAtOnce) {
    place({1, 1});
    world.advanceTick(content);
    EXPECT_TRUE(world.conversation);
    EXPECT_TRUE(world.pendingTalk.empty());
    // With no walk made there is no way home to remember, so the count goes to 0 and not to -1.
    EXPECT_EQ(world.pendingTalkTicks, 0);
}

TEST_F(WalkUp, AWalledOffNpcTalksAcrossTheDistance) {
    // Column 2 is wall in all four rows, which cuts the talker at x = 4 off from the player at x =
    // 0. The layer is changed before place(), which builds the world from it.
    content.maps.at("yard").layers.ground = {"gg#ggg", "gg#ggg", "gg#ggg", "gg#ggg"};
    place({4, 0});
    world.advanceTick(content);
    EXPECT_TRUE(world.conversation);
    EXPECT_EQ(talker().pos, (TilePos{4, 0}));
}

TEST_F(WalkUp, AfterNineHundredTicksTheNpcTalksWhereverItIs) {
    place({5, 3});
    // Starts just short of the limit, so two ticks reach it while the talker, two steps at most
    // from x = 5, is still far from the player.
    world.pendingTalkTicks = 899;
    runTicks(world, content, 2);
    EXPECT_TRUE(world.conversation);
    EXPECT_GT(tileDistance(talker().pos, {0, 0}), 1);
}

TEST_F(WalkUp, WaitsWhileATradeOrAFightIsOpen) {
    place({5, 2});
    world.trade = Trade{};
    runTicks(world, content, 5);
    // The count stands still while the trade is open, so waiting does not use up the time limit;
    // the first tick after it closes counts 1.
    EXPECT_EQ(world.pendingTalkTicks, 0);
    EXPECT_TRUE(talker().path.empty());
    world.trade.reset();
    world.advanceTick(content);
    EXPECT_EQ(world.pendingTalkTicks, 1);
}

TEST_F(WalkUp, AnNpcWithoutDialogueStaysPending) {
    place({1, 1});
    // Cleared after the world is built and still effective, so the dialogue is looked up in the
    // content at tick time. The same placement with a dialogue talks on the first tick.
    content.npcs.at("talker").dialogue.clear();
    runTicks(world, content, 3);
    EXPECT_FALSE(world.conversation);
    EXPECT_EQ(world.pendingTalk, "talker_1");
}

struct Tending : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    // The tool comes before the shape in TendedGround, the other way round from these parameters.
    TendedGround entry(const std::string& tile, const std::string& shape, const std::string& tool = "") {
        return TendedGround{tile, tool, shape, "green", "n", ""};
    }
    void SetUp() override { content.config.ticksPerStep = 1; }
    void walk(uint8_t slot, std::vector<TilePos> path) {
        playerEntity(world, slot).path = std::move(path);
        // The length is read from the entity, since the parameter has been moved from. The extra
        // tick lets the last step settle.
        runTicks(world, content, static_cast<int>(playerEntity(world, slot).path.size()) + 1);
    }
    int32_t n() { return variableValue(&world, content, "n"); }
};

TEST_F(Tending, EachTileCountsOncePerShape) {
    content.config.tending = {entry("floor", "cut"), entry("floor", "striped")};
    world = test::newWorld(content);
    walk(0, {{1, 0}, {0, 0}, {1, 0}});
    // Two tiles times two shapes make 4; the second visit to (1, 0) adds nothing.
    EXPECT_EQ(n(), 4);
    EXPECT_EQ(world.decals.size(), 4u);
    EXPECT_EQ(world.decals[0], (Decal{"yard", {1, 0}, "green", "cut"}));
}

TEST_F(Tending, AToolTendsOnlyUnderWhoCarriesIt) {
    content.config.tending = {entry("floor", "cut", "hat")};
    world = test::newWorld(content, 2);
    playerEntity(world, 1).inventory->items.push_back({"hat", 1});
    playerEntity(world, 0).pos = {0, 3};
    playerEntity(world, 1).pos = {5, 0};
    runTicks(world, content, 1);
    // The hat is in slot 1's inventory, so the tile under slot 0 at (0, 3) stays unmarked.
    EXPECT_EQ(world.decals, (std::vector<Decal>{{"yard", {5, 0}, "green", "cut"}}));
}

TEST_F(Tending, TheFloorCoversTheGroundAndZonesLimitTheEntry) {
    TileDef moss;
    moss.id = "moss";
    content.tiles.emplace("moss", moss);
    MapDoc& yard = content.maps.at("yard");
    yard.tileKeys.push_back({"m", "moss"});
    yard.layers.floor = {"mm....", "......", "......", "......"};
    Zone lawn;
    lawn.id = "lawn";
    lawn.from = {1, 0};
    lawn.to = {1, 0};
    yard.zones = {lawn};
    TendedGround onLawn = entry("moss", "cut");
    onLawn.zone = "lawn";
    // (1, 0) is moss in the floor layer and inside the lawn, so onLawn matches it. At (2, 0) the
    // floor layer has a dot, the ground shows, and the entry without a zone matches.
    content.config.tending = {entry("floor", "cut"), onLawn};
    world = test::newWorld(content);
    walk(0, {{1, 0}, {2, 0}});
    EXPECT_EQ(world.decals, (std::vector<Decal>{{"yard", {1, 0}, "green", "cut"}, {"yard", {2, 0}, "green", "cut"}}));
}

}  // namespace
}  // namespace qm
