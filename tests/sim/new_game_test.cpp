/*
 * Checks how a world is started and how players are added to it later. World::newGame() gives back
 * either a world or an error text, and World::addPlayer() gives the new slot or nothing. The tests
 * compare whole worlds as well as single fields, which shows that equal inputs give equal states
 * and that a refused join leaves no trace. Slots count from 0 while entity ids count from 1, and
 * the two must not be mixed up.
 */
#include <gtest/gtest.h>

#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

// The template id is fixed, so a placement made here needs the guard template that yard() adds.
NpcPlacement npcAt(const std::string& id, TilePos pos) {
    NpcPlacement p;
    p.id = id;
    p.templateId = "guard";
    p.pos = pos;
    return p;
}

// The yard with a spawn point in the middle and a guard template for placements.
ContentDB yard() {
    ContentDB c = test::yardContent();
    c.maps.at("yard").spawns.push_back({"middle", {2, 2}});
    NpcTemplate guard;
    guard.id = "guard";
    c.npcs.emplace("guard", guard);
    c.stats.attributes = {{"grit", "Grit", "", 1, 10, 5, ""}};
    c.stats.skills = {{"aim", "Aim", "", 0, 100, 20, ""}};
    ItemDef knife;
    knife.id = "knife";
    knife.equip = EquipSlot::Weapon;
    c.items.emplace("knife", knife);
    // A map of a single floor tile: the first player fills it, which makes it the place to test
    // what happens when there is no room.
    MapDoc closet("closet", "Closet", 1, 1, "");
    closet.tileKeys = {{"g", "floor"}};
    closet.layers.ground = {"g"};
    c.maps.emplace("closet", closet);
    return c;
}

TEST(NewGame, RefusesAnUnknownMapFirstThenABadCount) {
    const ContentDB content = yard();
    struct Case {
        std::string map;
        uint32_t players;
        std::string error;
    };
    // The first row is wrong in both map and count and expects the map error, which pins the order
    // of the checks.
    for (const Case& c : std::vector<Case>{{"x", 0, "unknown map 'x'"},
                                           {"x", 2, "unknown map 'x'"},
                                           // From a command log or the command line: one line, escaped.
                                           {"a\r\nb\x1b", 1, "unknown map 'a\\r\\nb\\x1b'"},
                                           {"yard", 0, "player count must be 1 to 4"},
                                           {"yard", 5, "player count must be 1 to 4"}}) {
        const NewGameResult r = World::newGame(content, c.map, c.players, 1);
        EXPECT_FALSE(r.world);
        EXPECT_EQ(r.error, c.error) << c.map << " " << c.players;
    }
}

TEST(NewGame, PlayersComeFirstWithFreshCharactersAndNpcsTakeTheNextIds) {
    ContentDB content = yard();
    content.config.startingWater = 7;
    content.config.startingKit.items = {{"coin", 2}};
    content.config.startingKit.water = 99;  // the configured water wins
    content.worldMap.start = TilePos{3, 4};
    content.maps.at("yard").npcs = {npcAt("guard_1", {5, 0})};
    const NewGameResult r = World::newGame(content, "yard", 2, 42);
    ASSERT_TRUE(r.world) << r.error;
    const World& w = *r.world;
    // Pairs of slot and entity id: slot 0 is entity 1 and slot 1 is entity 2, so the guard gets id
    // 3 and the counter stops at 4.
    EXPECT_EQ(w.players, (std::vector<Player>{{0, 1}, {1, 2}}));
    ASSERT_EQ(w.entities.size(), 3u);
    EXPECT_EQ(w.entities[2].instance, "guard_1");
    EXPECT_EQ(w.entities[2].id, 3u);
    EXPECT_EQ(w.nextEntityId, 4u);
    for (uint32_t id : {1u, 2u}) {
        const Entity& e = *w.findEntity(id);
        EXPECT_EQ(e.templateId, "player");
        EXPECT_EQ(e.instance, "");
        EXPECT_EQ(e.facing, Facing::South);
        EXPECT_EQ(e.sheet, newCharacterSheet(content.stats));
        EXPECT_EQ(e.inventory->items, (std::vector<ItemStack>{{"coin", 2}}));
        EXPECT_EQ(e.inventory->water, 7);
        // Built again from the finished entity, so the stored combat state must agree with the
        // sheet and inventory the player ended up with.
        EXPECT_EQ(e.combat, makeCombatState(content, e, false));
    }
    EXPECT_EQ(w.map, "yard");
    EXPECT_EQ(w.visitedMaps, (std::vector<std::string>{"yard"}));
    EXPECT_EQ(w.tick, 0u);
    EXPECT_EQ(w.seed, 42u);
    EXPECT_EQ(w.worldPos, (TilePos{3, 4}));
    EXPECT_FALSE(w.onWorldMap);
    // Equality with a freshly seeded generator also shows that making a game draws no random
    // numbers. A draw added there would shift every later roll of a given seed.
    Pcg32 rng;
    rng.seed(42, 54);
    EXPECT_EQ(w.rng, rng);
}

TEST(NewGame, LaterPlayersStandRightThenDownLeftUpOfTheFirst) {
    ContentDB content = yard();
    content.config.playerSpawn = "middle";
    const World w = *World::newGame(content, "yard", 4, 1).world;
    std::vector<TilePos> at;
    for (const Player& p : w.players) at.push_back(w.findEntity(p.entity)->pos);
    // From (2, 2) the order gives right (3, 2), down (2, 3) and left (1, 2). Four players never
    // get as far as up, so the second half blocks the first three tiles to reach it.
    EXPECT_EQ(at, (std::vector<TilePos>{{2, 2}, {3, 2}, {2, 3}, {1, 2}}));

    // A tile held by an NPC placement is never given to a player, even while nobody stands on it.
    content.maps.at("yard").npcs = {npcAt("a", {3, 2}), npcAt("b", {2, 3}), npcAt("c", {1, 2})};
    content.maps.at("yard").npcs[0].visibleWhen = Condition{};
    // An empty condition holds, so a none list containing one can never be met: this guard is
    // never visible, yet its tile stays reserved.
    content.maps.at("yard").npcs[0].visibleWhen->none = {Condition{}};
    const World up = *World::newGame(content, "yard", 2, 1).world;
    EXPECT_EQ(up.findEntity(2)->pos, (TilePos{2, 1}));
}

TEST(NewGame, SameInputsGiveTheSameWorldAndHash) {
    ContentDB content = yard();
    content.maps.at("yard").npcs = {npcAt("guard_1", {5, 0})};
    const World a = *World::newGame(content, "yard", 3, 9).world;
    const World b = *World::newGame(content, "yard", 3, 9).world;
    EXPECT_EQ(a, b);
    EXPECT_EQ(stateHash(a), stateHash(b));
    // Only the seed differs here, so the hash must cover something that depends on it.
    EXPECT_NE(stateHash(a), stateHash(*World::newGame(content, "yard", 3, 10).world));
}

TEST(NewGame, AStartMapWithoutRoomForEveryoneGivesNoWorld) {
    const ContentDB content = yard();
    EXPECT_TRUE(World::newGame(content, "closet", 1, 1).world);
    const NewGameResult r = World::newGame(content, "closet", 2, 1);
    EXPECT_FALSE(r.world);
    // The message counts players from 1, so player 2 is slot 1. One player too many means no world
    // at all, not a world with fewer players.
    EXPECT_EQ(r.error, "no walkable tile for player 2 on map 'closet'");
}

TEST(AddPlayer, JoinsBesideTheFirstPlayerWithAShareOfTheHostsExperience) {
    ContentDB content = yard();
    content.config.coopJoinXpPercent = 50;
    World w = *World::newGame(content, "yard", 1, 1).world;
    EXPECT_EQ(w.addPlayer(content), uint8_t{1});
    EXPECT_EQ(w.players.back(), (Player{1, 2}));
    EXPECT_EQ(w.findEntity(2)->pos, (TilePos{1, 0}));
    EXPECT_EQ(w.findEntity(2)->sheet->xp, 0);  // the host had none

    // The entity is looked up again after each join because adding one can move the others in
    // memory.
    w.findEntity(1)->sheet->xp = 301;
    EXPECT_EQ(w.addPlayer(content), uint8_t{2});
    // Half of 301 is 150.5, and the fraction is dropped. The percentage is read at each join, so
    // setting it to 0 below affects only the player who joins next.
    EXPECT_EQ(w.findEntity(3)->sheet->xp, 150);
    EXPECT_EQ(w.findEntity(3)->pos, (TilePos{0, 1}));
    content.config.coopJoinXpPercent = 0;
    EXPECT_EQ(w.addPlayer(content), uint8_t{3});
    EXPECT_EQ(w.findEntity(4)->sheet->xp, 0);

    // A fifth never joins and changes nothing.
    const World full = w;
    EXPECT_EQ(w.addPlayer(content), std::nullopt);
    EXPECT_EQ(w, full);
    EXPECT_EQ(w.nextEntityId, 5u);
}

// A read world may hold any counter below the bound: what is made from it keeps the counter below too, and at
// the end neither a map's people nor a joining player are made rather than wrap to ids in use.
TEST(AddPlayer, EntityIdsStopBelowTheirBoundInsteadOfWrapping) {
    ContentDB content = yard();
    content.maps.at("yard").npcs = {npcAt("guard_1", {5, 0}), npcAt("guard_2", {5, 1})};
    World w = *World::newGame(content, "closet", 1, 1).world;
    // Room for exactly one more entity: guard_1 takes the limit minus 2 and the counter moves to
    // the limit minus 1. Making guard_2 would bring the counter up to the limit itself, so it is
    // left out.
    w.nextEntityId = kEntityIdLimit - 2;
    // Entering succeeds although one guard is missing; running out of ids is not reported as an
    // error here.
    ASSERT_EQ(w.enterMap(content, "yard", "middle"), std::nullopt);
    ASSERT_EQ(w.entities.size(), 2u);
    EXPECT_EQ(w.entities[1].instance, "guard_1");
    EXPECT_EQ(w.entities[1].id, kEntityIdLimit - 2);
    EXPECT_EQ(w.nextEntityId, kEntityIdLimit - 1);

    const World full = w;
    EXPECT_EQ(w.addPlayer(content), std::nullopt);
    EXPECT_EQ(w, full);
}

TEST(AddPlayer, TheJoinKitIsCarriedWithOnlyWeaponAndArmourWorn) {
    ContentDB content = yard();
    content.config.startingWater = 3;
    content.config.joinKit.items = {{"hat", 1}, {"coin", 15}};
    content.config.joinKit.water = 5;
    content.config.joinKit.weapon = "knife";
    content.config.joinKit.head = "hat";
    content.config.startingKit.items = {{"coin", 4}};
    World w = *World::newGame(content, "yard", 1, 1).world;
    ASSERT_TRUE(w.addPlayer(content));
    const Inventory& inv = *w.findEntity(2)->inventory;
    // The 4 starting coins come first, then the hat. Of the 15 joining coins, 6 fill the first
    // stack up to 10 and the other 9 open a new stack behind the hat.
    EXPECT_EQ(inv.items, (std::vector<ItemStack>{{"coin", 10}, {"hat", 1}, {"coin", 9}}));
    // Water from both sources adds up, 3 + 5. At a new game, by contrast, the configured amount
    // replaces the kit's.
    EXPECT_EQ(inv.water, 8);
    // A worn weapon is held in its own field and does not appear among the items; the hat named
    // for the head is merely carried.
    EXPECT_EQ(inv.weapon, "knife");
    EXPECT_EQ(inv.head, "");
    // The host's kit is untouched.
    EXPECT_EQ(w.findEntity(1)->inventory->items, (std::vector<ItemStack>{{"coin", 4}}));
}

TEST(AddPlayer, WithoutAFreeTileThePlayerStillJoinsAtTheCorner) {
    const ContentDB content = yard();
    World w = *World::newGame(content, "closet", 1, 1).world;
    // Unlike newGame(), a join is not refused for lack of room: the player lands on (0, 0),
    // sharing the host's tile.
    EXPECT_EQ(w.addPlayer(content), uint8_t{1});
    EXPECT_EQ(w.findEntity(2)->pos, (TilePos{0, 0}));
}

}  // namespace
}  // namespace qm
