/*
 * Sends movement, interaction, item, theft and clothing commands through World::apply and checks
 * both the events that come back and the state left behind. The tests share a yard with a gate and
 * a chest, and place the player by writing the position directly instead of letting a walk run its
 * course. Commands on the chest need it open and within reach, so those tests set both up first.
 * Many expectations compare the full event list, so an extra event or a changed order fails them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using Events = std::vector<SimEvent>;

// The yard with the player at (0, 0); the chest "box" at (5, 3) holds 3 coins and a key.
struct MoveItemsFixture : test::ValidateFixture {
    Events applied(const Command& command, uint8_t player = 0) { return world.apply(content, command, player); }

    // A guard of the faction standing at a tile, with a wits score.
    uint32_t guard(const std::string& instance, TilePos pos, int32_t wits) {
        NpcTemplate t;
        t.id = "guard";
        t.name = "Guard";
        t.faction = "town";
        content.npcs["guard"] = t;
        NpcPlacement p;
        p.id = instance;
        p.templateId = "guard";
        p.pos = pos;
        content.maps.at("yard").npcs.push_back(p);
        content.generation = test::freshGeneration();
        const uint32_t id = addNpc(instance, pos);
        entity(id).sheet = CharacterSheet{};
        entity(id).sheet->attributes = {{"wits", wits}};
        return id;
    }
    // Makes the chest the property of the guards' faction, which turns taking from it into theft.
    // The wits stat has to be both declared and named in the theft settings for a guard's score to
    // count.
    void ownBox() {
        content.maps.at("yard").objects[1].owner = "town";
        content.stats.attributes = {{"wits", "Wits", "", 0, 20, 0}};
        content.config.theft.witsStat = "wits";
        content.generation = test::freshGeneration();
    }
};

TEST_F(MoveItemsFixture, MovingOntoTheOwnTileArrivesWithoutAPathOrAp) {
    world.battle = Battle{{1}, 0, 1, 0};
    me().combat->ap = 5;
    const Events events = applied(cmd::MovePlayer{{0, 0}});
    // Arrived is the only event: with no step to take there is no PathStarted, and the 5 action
    // points stay as they were.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::Arrived>(events[0]), (ev::Arrived{1, {0, 0}}));
    EXPECT_EQ(me().combat->ap, 5);
}

TEST_F(MoveItemsFixture, ASeatedWalkerStandsUpFirstAndAFightPaysTheWholeWalkAtOnce) {
    me().seat = "bench";
    world.battle = Battle{{1}, 0, 1, 0};
    content.config.combat.moveApCost = 2;
    me().combat->ap = 10;
    const Events events = applied(cmd::MovePlayer{{3, 0}});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<ev::SatDown>(events[0]), (ev::SatDown{1, "bench", false}));
    const auto& started = std::get<ev::PathStarted>(events[1]);
    EXPECT_EQ(started.path, (std::vector<TilePos>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(me().path, started.path);
    EXPECT_TRUE(me().seat.empty());
    // Three steps at 2 points each cost 6 of the 10. They are gone as soon as the walk is ordered,
    // while the whole path still lies ahead.
    EXPECT_EQ(me().combat->ap, 4);
}

TEST_F(MoveItemsFixture, InteractOutOfReachWalksAndRemembersTheTargetInReachOpensAtOnce) {
    // The chest at (5,3) is two tiles away, so a single step brings the player next to it.
    me().pos = {3, 3};
    Events events = applied(cmd::Interact{"box"});
    ASSERT_EQ(events.size(), 1u);
    const std::vector<TilePos> path = std::get<ev::PathStarted>(events[0]).path;
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(tileDistance(path[0], {5, 3}), 1);
    // The remembered target is what a walk leaves behind for its end. The chest itself must stay
    // shut until then.
    EXPECT_EQ(me().interactTarget, "box");
    EXPECT_FALSE(world.isObjectOpen(content, "yard", content.maps.at("yard").objects[1]));

    // Stands in for the finished walk. From the next tile the same command opens the chest and
    // leaves no target behind.
    me().pos = {4, 3};
    me().path.clear();
    events = applied(cmd::Interact{"box"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::ContainerToggled>(events[0]), (ev::ContainerToggled{"box", true}));
    EXPECT_TRUE(me().interactTarget.empty());
}

TEST_F(MoveItemsFixture, InteractWithTheOwnSeatDoesNotStandUpFirstTheSeatItselfLetsGo) {
    ObjectTemplate chair;
    chair.id = "chair";
    chair.seat = true;
    content.objects["chair"] = chair;
    ObjectPlacement p;
    p.id = "stool";
    p.templateId = "chair";
    p.pos = {1, 0};
    content.maps.at("yard").objects.push_back(p);
    // A seat holds the id of the placement, not of its template, so this must match p.id for the
    // stool to be the player's own.
    me().seat = "stool";
    const Events events = applied(cmd::Interact{"stool"});
    // One SatDown only: the seat's own toggle, with no stand-up before it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::SatDown>(events[0]), (ev::SatDown{1, "stool", false}));
}

TEST_F(MoveItemsFixture, AnNpcOnTheOwnTileIsWalkedAwayFromALootableItemIsTakenAtOnce) {
    NpcTemplate t;
    t.id = "old";
    content.npcs["old"] = t;
    NpcPlacement placement;
    placement.id = "old_one";
    placement.templateId = "old";
    content.maps.at("yard").npcs.push_back(placement);
    addNpc("old_one", {0, 0});
    // Distance 0 counts as out of reach for a person, so the player starts a walk and remembers
    // whom to turn to.
    Events events = applied(cmd::Interact{"old_one"});
    ASSERT_EQ(eventsOf<ev::PathStarted>(events).size(), 1u);
    EXPECT_EQ(me().interactTarget, "old_one");

    // Takes the NPC, the entity added last, off the tile again, so that only the loose coins are
    // left there to interact with.
    world.entities.pop_back();
    me().path.clear();
    me().interactTarget.clear();
    world.ground.push_back({"loose", "yard", {0, 0}, {"coin", 2}, std::nullopt, 0});
    events = applied(cmd::Interact{"loose"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::ItemsMoved>(events[0]), (ev::ItemsMoved{1, "coin", 2, ItemMoveKind::PickedUp}));
    EXPECT_TRUE(world.ground.empty());
}

TEST_F(MoveItemsFixture, AClosedDoorInTheWayIsWalkedToAndTheFirstTargetForgotten) {
    // A wall down column 3 with the gate as the only way through, and the gate shut.
    MapDoc& yard = content.maps.at("yard");
    // Row 1 is the only one without a wall in column 3, and the gate is moved into that gap.
    yard.layers.walls = {"...#..", "......", "...#..", "...#.."};
    yard.objects[0].pos = {3, 1};
    content.generation = test::freshGeneration();
    world.setObjectOpen("yard", yard.objects[0], false);
    me().pos = {0, 1};
    Events events = applied(cmd::Interact{"box"});
    ASSERT_EQ(events.size(), 1u);
    // Refers into the first event, so it must not be used once events is assigned again further
    // down.
    const std::vector<TilePos>& path = std::get<ev::PathStarted>(events[0]).path;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(tileDistance(path.back(), {3, 1}), 1);
    // The gate has replaced the chest as the target. Nothing remembers the chest, so the player
    // has to ask for it again.
    EXPECT_EQ(me().interactTarget, "gate");

    me().pos = {2, 1};
    me().path.clear();
    // The command still names the chest, but with the shut gate in the way and next to the player
    // it opens the gate instead.
    events = applied(cmd::Interact{"box"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::DoorToggled>(events[0]), (ev::DoorToggled{"gate", true}));
    EXPECT_TRUE(me().interactTarget.empty());
}

TEST_F(MoveItemsFixture, DropsAreNumberedFromTheWorldsCounter) {
    me().inventory->items = {{"coin", 5}, {"hat", 1}};
    me().inventory->head = "hat";
    me().pos = {1, 2};
    applied(cmd::DropItem{"coin", 2});
    const Events events = applied(cmd::DropItem{"hat", 1});
    ASSERT_EQ(world.ground.size(), 2u);
    EXPECT_EQ(world.ground[0], (GroundItem{"dropped_1", "yard", {1, 2}, {"coin", 2}, std::nullopt, 0}));
    EXPECT_EQ(world.ground[1].id, "dropped_2");
    // The ids use up 1 and 2, and the counter always holds the next free number.
    EXPECT_EQ(world.nextDropId, 3);
    EXPECT_EQ(std::get<ev::ItemsMoved>(events[0]), (ev::ItemsMoved{1, "hat", 1, ItemMoveKind::Dropped}));
    // Dropping the only hat also empties the head slot, which would otherwise name an item that is
    // no longer carried.
    EXPECT_TRUE(me().inventory->head.empty());
}

TEST_F(MoveItemsFixture, TakeWithCountZeroTakesEveryUnitAndWithoutAnItemEveryStack) {
    const ObjectPlacement& box = content.maps.at("yard").objects[1];
    world.setObjectOpen("yard", box, true);
    world.setContainerContents(content, "yard", box, std::nullopt, {{"coin", 3}, {"key", 1}, {"coin", 4}});
    me().pos = {4, 3};
    Events events = applied(cmd::TakeItem{"box", "coin", 0});
    // The two coin stacks, 3 and 4, are reported as a single move of 7. The key between them stays
    // in the chest.
    EXPECT_EQ(events, (Events{ev::ItemsMoved{1, "coin", 7, ItemMoveKind::Taken}}));
    EXPECT_EQ(countItem(me().inventory->items, "coin"), 7);
    EXPECT_EQ(world.containerContents(content, "yard", box, 0), (std::vector<ItemStack>{{"key", 1}}));

    world.setContainerContents(content, "yard", box, std::nullopt, {{"hat", 1}, {"coin", 2}});
    events = applied(cmd::TakeItem{"box", "", 0});
    // An empty item id takes the stacks one after another in the chest's order, with one event for
    // each.
    EXPECT_EQ(events, (Events{ev::ItemsMoved{1, "hat", 1, ItemMoveKind::Taken},
                              ev::ItemsMoved{1, "coin", 2, ItemMoveKind::Taken}}));
    EXPECT_TRUE(world.containerContents(content, "yard", box, 0).empty());
}

TEST_F(MoveItemsFixture, PutAndGiveMoveWhatWasActuallyTaken) {
    const ObjectPlacement& box = content.maps.at("yard").objects[1];
    world.setObjectOpen("yard", box, true);
    world.setContainerContents(content, "yard", box, std::nullopt, {});
    me().pos = {4, 3};
    me().inventory->items = {{"coin", 6}, {"hat", 1}};
    me().inventory->head = "hat";
    Events events = applied(cmd::PutItem{"box", "hat", 1});
    EXPECT_EQ(events, (Events{ev::ItemsMoved{1, "hat", 1, ItemMoveKind::Put}}));
    // The worn hat was the only one carried, so putting it away has to clear the slot too.
    EXPECT_TRUE(me().inventory->head.empty());
    EXPECT_EQ(world.containerContents(content, "yard", box, 0), (std::vector<ItemStack>{{"hat", 1}}));

    const uint32_t other = addPlayer({4, 2});
    // The command names the receiver by player number, 1, while the event names giver and receiver
    // by entity id. The giver's entity happens to be 1 as well.
    events = applied(cmd::GiveItem{1, "coin", 4});
    EXPECT_EQ(events, (Events{ev::ItemGiven{1, static_cast<int32_t>(other), "coin", 4}}));
    EXPECT_EQ(countItem(entity(other).inventory->items, "coin"), 4);
    EXPECT_EQ(countItem(me().inventory->items, "coin"), 2);
}

TEST_F(MoveItemsFixture, ATheftIsRolledEvenUnseenAndCostsStandingOnlyWhenSeen) {
    ownBox();
    FactionDef town;
    town.id = "town";
    content.factions["town"] = town;
    const ObjectPlacement& box = content.maps.at("yard").objects[1];
    world.setObjectOpen("yard", box, true);
    me().pos = {4, 3};
    const int32_t witness = static_cast<int32_t>(guard("watcher", {2, 3}, 0));

    // At chance 0 the theft goes unseen, yet TheftSeen is still sent with the best witness and a
    // false result. Standing changes only in the second round, where the chance is 100.
    content.config.theft.baseChance = 0;
    Events events = applied(cmd::TakeItem{"box", "coin", 1});
    EXPECT_EQ(eventsOf<ev::TheftSeen>(events), (std::vector<ev::TheftSeen>{{1, witness, "town", 0, false}}));
    EXPECT_TRUE(eventsOf<ev::ReputationChanged>(events).empty());

    content.config.theft.baseChance = 100;
    content.config.theft.reputation = -15;
    events = applied(cmd::TakeItem{"box", "coin", 1});
    EXPECT_EQ(eventsOf<ev::TheftSeen>(events), (std::vector<ev::TheftSeen>{{1, witness, "town", 100, true}}));
    ASSERT_EQ(eventsOf<ev::ReputationChanged>(events).size(), 1u);
    EXPECT_EQ(eventsOf<ev::ReputationChanged>(events)[0].after, -15);

    // Nothing taken, nothing to see.
    world.setContainerContents(content, "yard", box, std::nullopt, {});
    events = applied(cmd::TakeItem{"box", "", 0});
    EXPECT_TRUE(events.empty());
}

TEST_F(MoveItemsFixture, TheSharpestWatcherWitnessesThenTheNearerThenTheLowerId) {
    ownBox();
    const ObjectPlacement& box = content.maps.at("yard").objects[1];
    world.setObjectOpen("yard", box, true);
    me().pos = {4, 3};
    content.config.theft.baseChance = 0;
    content.config.theft.perWits = 1;
    // Measured from the player at (4,3), a is 4 tiles away and the others 2. Wits of 3 rule out b,
    // distance rules out a, and d loses to c only because its id is higher.
    const int32_t farSharp = static_cast<int32_t>(guard("a", {0, 3}, 7));
    const int32_t nearDull = static_cast<int32_t>(guard("b", {4, 1}, 3));
    const int32_t nearSharp = static_cast<int32_t>(guard("c", {2, 3}, 7));
    const int32_t sameSpot = static_cast<int32_t>(guard("d", {2, 3}, 7));
    (void)farSharp;
    (void)nearDull;
    (void)sameSpot;
    const Events events = applied(cmd::TakeItem{"box", "coin", 1});
    const auto seen = eventsOf<ev::TheftSeen>(events);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].witness, nearSharp);
    // The base chance is 0 and each point of wits adds 1, so the witness's score of 7 is the
    // chance.
    EXPECT_EQ(seen[0].chance, 7);
}

TEST_F(MoveItemsFixture, OnlyOnClothesRememberWhatTheyReplacedAndPutItBack) {
    ItemDef overalls;
    overalls.id = "overalls";
    overalls.equip = EquipSlot::Head;
    overalls.onlyOn = "yard";
    ItemDef veil = overalls;
    veil.id = "veil";
    content.items["overalls"] = overalls;
    content.items["veil"] = veil;
    // The reference is held across several commands. That works because none of them adds or
    // removes an entity or resets this inventory.
    Inventory& inv = *me().inventory;
    inv.items = {{"hat", 1}, {"overalls", 1}, {"veil", 1}};
    inv.head = "hat";

    applied(cmd::EquipItem{"overalls"});
    EXPECT_EQ(inv.head, "overalls");
    EXPECT_EQ(inv.changedOutOf, (std::vector<std::string>{"hat"}));
    Events events = applied(cmd::UnequipItem{EquipSlot::Head});
    // The event names what the slot holds afterwards: the hat that came back, not the overalls
    // that were taken off.
    EXPECT_EQ(events, (Events{ev::EquipChanged{1, "hat", EquipSlot::Head}}));
    EXPECT_TRUE(inv.changedOutOf.empty());

    // A second only-on item over the first forgets the ordinary one for that slot as well.
    applied(cmd::EquipItem{"overalls"});
    applied(cmd::EquipItem{"veil"});
    EXPECT_TRUE(inv.changedOutOf.empty());
    events = applied(cmd::UnequipItem{EquipSlot::Head});
    // With the hat forgotten there is nothing to put back, so the slot ends up empty. The hat
    // itself is no longer worn.
    EXPECT_EQ(events, (Events{ev::EquipChanged{1, "", EquipSlot::Head}}));
}

}  // namespace
}  // namespace qm
