/*
 * Checks World through its own methods, mostly without running a tick: what its JSON and hash
 * contain, how entities leave the map and are remembered, how doors and containers get their
 * state, and how a new game is set up. Remembered NPCs and objects are kept in sorted lists keyed
 * by map and instance, and content supplies the defaults until such a record exists. The JSON
 * feeds the hash, so a member that is not written cannot change it. Small hand-built worlds are
 * used where content is not needed.
 */
#include "sim/world.h"

#include <gtest/gtest.h>

#include "content/json_text.h"
#include "sim/state_hash.h"
#include "sim_fixture.h"

namespace qm {
namespace {

// Builds a bare entity without sheet, inventory or combat. A non-empty instance is what makes
// removeEntity keep a record of it.
Entity npc(uint32_t id, const std::string& instance, TilePos pos) {
    Entity e;
    e.id = id;
    e.instance = instance;
    e.pos = pos;
    return e;
}

// Returns a reference into the content, so the ContentDB must outlive it. Tests that alter a
// placement take a copy first.
const ObjectPlacement& placement(const ContentDB& c, const std::string& id) {
    for (const ObjectPlacement& p : c.findMap("yard")->objects)
        if (p.id == id) return p;
    throw std::logic_error("no placement " + id);
}

TEST(WorldJson, NewWorldLeavesOutDefaultsAndAbsentMembers) {
    const Json j = Json::parse(dumpState(World{}));
    for (const char* key : {"clockHeld", "charted", "xpPaid", "upkeepDay", "ledgerDay", "eventsHappened", "decor",
                            "nextDecorId", "met", "pendingTalk", "pendingTalkTicks", "papers", "papersUnread",
                            "failedChecks", "seed", "conversation", "trade", "battle", "travelCell", "departure",
                            "shipBattle", "table"})
        EXPECT_FALSE(j.contains(key)) << key;
    // Of 49 members, the 22 named above are left out at their defaults, which leaves 27. A new
    // member changes the 49, and also the 22 if its default is left out.
    EXPECT_EQ(j.size(), 49u - 22u);
    // Json keeps keys in the order they were written; sorted keys would put nextEntityId ahead of
    // this one.
    EXPECT_EQ(j.begin().key(), "schemaVersion");
    EXPECT_EQ(j["nextEntityId"], 1);
    EXPECT_EQ(j["nextDropId"], 1);
    // Both generator words have their top bit set, so they must be read back as unsigned 64-bit
    // values.
    EXPECT_EQ(j["rng"]["state"].get<uint64_t>(), 0x853c49e6748fea9bULL);
    EXPECT_EQ(j["rng"]["inc"].get<uint64_t>(), 0xda3e39cb94b95bdbULL);
}

TEST(WorldJson, PresentOptionalsAndSetMembersAreWritten) {
    World w;
    w.seed = 7;
    w.trade = Trade{1, 4};
    w.entities.push_back(npc(1, "guard", {2, 3}));
    const Json j = Json::parse(dumpState(w));
    EXPECT_EQ(j.back(), 7);  // `seed` is the table's last key
    EXPECT_EQ(j["trade"], Json::parse(R"({"player":1,"npc":4})"));
    const Json& e = j["entities"][0];
    EXPECT_EQ(e["facing"], "south");
    // An absent optional leaves its key out altogether; it is not written as null.
    EXPECT_FALSE(e.contains("sheet"));
    EXPECT_FALSE(e.contains("companion"));
}

TEST(StateHash, IsFnv1aOfTheCompactJson) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    World w;
    // Parsing and dumping again strips the layout, so the hash depends on keys, their order and
    // their values, not on how dumpState indents.
    EXPECT_EQ(stateHash(w), fnv1a64(Json::parse(dumpState(w)).dump()));
}

TEST(StateHash, IgnoresQueuedDeathStylesButSeesTheTick) {
    World a, b;
    // The queue is not part of the saved state, so it must not make two worlds count as different.
    b.queuedDeathStyles = {"messy"};
    EXPECT_EQ(stateHash(a), stateHash(b));
    b.tick = 1;
    EXPECT_NE(stateHash(a), stateHash(b));
}

TEST(FacingToward, LargerAxisWinsAndTiesGoSideways) {
    struct Case {
        TilePos to;
        Facing want;
    };
    // y grows to the south. For (2, -3) the y part is larger and negative, hence North; (3, -3)
    // and (-1, 1) are ties, so the sign of x decides. No offset at all counts as a tie and gives
    // East.
    for (const Case& c : {Case{{3, -3}, Facing::East}, Case{{2, -3}, Facing::North}, Case{{0, 0}, Facing::East},
                          Case{{-1, 1}, Facing::West}, Case{{1, 5}, Facing::South}})
        EXPECT_EQ(facingToward({0, 0}, c.to), c.want) << c.to.x << "," << c.to.y;
}

TEST(Entities, RemovingStashesNpcsOnlyAndMarksFightersFled) {
    World w;
    w.map = "yard";
    Entity player;
    player.id = 1;
    player.combat = CombatState{};
    w.entities = {player, npc(2, "guard", {4, 1})};
    w.entities[1].combat = CombatState{};

    // An unknown id is ignored and changes nothing.
    w.removeEntity(99);
    EXPECT_EQ(w.entities.size(), 2u);

    w.removeEntity(2);
    ASSERT_EQ(w.npcStates.size(), 1u);
    // The record takes its map from w.map, because an entity does not carry one. It must therefore
    // be made while w.map is still the map the NPC stands on.
    EXPECT_EQ(w.npcStates[0].map, "yard");
    EXPECT_EQ(w.npcStates[0].instance, "guard");
    EXPECT_EQ(w.npcStates[0].pos, (TilePos{4, 1}));
    EXPECT_TRUE(w.npcStates[0].combat->fled);

    // The player is also in combat but has no instance, so it goes without leaving a record and
    // the count stays at 1.
    w.removeEntity(1);
    EXPECT_TRUE(w.entities.empty());
    EXPECT_EQ(w.npcStates.size(), 1u);
}

TEST(Entities, StashingTwiceKeepsOneSortedRecordWithTheLaterState) {
    World w;
    w.map = "yard";
    // The records are sorted, so "a" ends up ahead of "b" although it came second. The third call
    // finds "b" again and replaces its position (1, 1) with (3, 2) instead of adding a third
    // record.
    w.stashNpcState(npc(5, "b", {1, 1}));
    w.stashNpcState(npc(6, "a", {0, 0}));
    w.stashNpcState(npc(5, "b", {3, 2}));
    ASSERT_EQ(w.npcStates.size(), 2u);
    EXPECT_EQ(w.npcStates[0].instance, "a");
    EXPECT_EQ(w.npcStates[1].pos, (TilePos{3, 2}));
}

TEST(Entities, FindEntityBinarySearchesAndFindPlayerTakesTheSlotId) {
    World w;
    // The ids are pushed in rising order because the binary search relies on it; code that adds
    // entities must keep that order. Looking for 4 lands between 3 and 8 and gives null.
    for (uint32_t id : {1u, 3u, 8u}) w.entities.push_back(npc(id, "", {}));
    w.players = {{0, 1}, {1, 8}};
    EXPECT_EQ(w.findEntity(3)->id, 3u);
    EXPECT_EQ(w.findEntity(4), nullptr);
    // The slot and the entity id are different numbers: slot 1 is played by entity 8.
    EXPECT_EQ(w.findPlayer(1)->entity, 8u);
    EXPECT_EQ(w.findPlayer(2), nullptr);
    EXPECT_TRUE(w.isCoop());
}

TEST(Companions, OnlyActiveMembersAreFound) {
    World w;
    // The same companion has two records, and the one that left comes first. A search that stopped
    // at the first name match would return entity 4.
    w.party = {{"mira", "yard", "m1", 4, 0, 0, PartyStatus::Left, false},
               {"mira", "yard", "m1", 5, 0, 0, PartyStatus::Active, false}};
    ASSERT_NE(w.findCompanion("mira"), nullptr);
    EXPECT_EQ(w.findCompanion("mira")->entity, 5u);
    EXPECT_FALSE(w.isCompanion(4));
    EXPECT_TRUE(w.isCompanion(5));
}

TEST(ObjectStates, TemplateDefaultHoldsUntilAStateRecordsOtherwise) {
    const ContentDB c = test::yardContent();
    const ObjectPlacement& gate = placement(c, "gate");
    World w;
    // No state exists yet, so the answer comes from the gate's template, which starts open.
    EXPECT_TRUE(w.isObjectOpen(c, "yard", gate));
    EXPECT_FALSE(w.isObjectUnlocked("yard", gate));
    w.unlockObject("yard", gate);  // a state made without content starts closed
    EXPECT_TRUE(w.isObjectUnlocked("yard", gate));
    EXPECT_FALSE(w.isObjectOpen(c, "yard", gate));
    // An unlocked lock counts as open even though the gate itself is now shut; the two questions
    // are answered separately.
    EXPECT_TRUE(w.isLockOpen(c, "yard", gate));
}

TEST(ObjectStates, ContentGivenStateStartsAtTheBaseTemplateAndListStaysSorted) {
    const ContentDB c = test::yardContent();
    World w;
    // Content is passed here, so the new state copies the template's open default. The two calls
    // below pass null and cannot look it up.
    w.markTaskDone(c, "yard", placement(c, "gate"));
    w.objectState(nullptr, "yard", placement(c, "box"));
    w.objectState(nullptr, "attic", placement(c, "box"));
    ASSERT_EQ(w.objects.size(), 3u);
    // Sorted by map and then by instance: attic/box, yard/box, yard/gate.
    EXPECT_EQ(w.objects[0].map, "attic");
    EXPECT_EQ(w.objects[1].instance, "box");
    EXPECT_TRUE(w.objects[2].open);
    EXPECT_TRUE(w.objects[2].taskDone);
    // Asking again returns the existing record, not a second one. The reference points into
    // w.objects, so use it before another record is inserted.
    EXPECT_EQ(&w.objectState(nullptr, "yard", placement(c, "gate")), &w.objects[2]);
}

// A crate that the base map does not place (an overlay's or a decoration's) keeps its open default when
// the first take or put makes its state; one the base places follows the base's placement.
TEST(ObjectStates, AStateForAnObjectTheBaseDoesNotPlaceStartsAtThatPlacementsDefault) {
    ContentDB c = test::yardContent();
    ObjectTemplate open = c.objects.at("chest");
    open.id = "open_crate";
    open.container->startsOpen = true;
    c.objects.emplace(open.id, open);
    ObjectPlacement crate;
    crate.id = "crate";
    crate.templateId = "open_crate";
    World w;
    ASSERT_TRUE(w.isObjectOpen(c, "yard", crate));
    // Emptying the crate creates its state record. From then on the record answers isObjectOpen,
    // so it has to start with the open value that was seen before.
    w.setContainerContents(c, "yard", crate, std::nullopt, {});
    EXPECT_TRUE(w.isObjectOpen(c, "yard", crate));
    EXPECT_TRUE(w.isObjectOpen(c, "attic", crate)) << "no base map at all";
    w.setContainerContents(c, "attic", crate, std::nullopt, {});
    EXPECT_TRUE(w.isObjectOpen(c, "attic", crate));

    ObjectPlacement box = placement(c, "box");
    box.templateId = "open_crate";  // the composed map says open, the base map's chest does not
    w.setContainerContents(c, "yard", box, std::nullopt, {});
    EXPECT_FALSE(w.isObjectOpen(c, "yard", box));
}

TEST(Containers, ContentsFallBackFromStateToPlacementToTemplate) {
    const ContentDB c = test::yardContent();
    ObjectPlacement box = placement(c, "box");
    World w;
    EXPECT_EQ(w.sharedContents(c, "yard", box), (std::vector<ItemStack>{{"coin", 3}, {"key", 1}}));
    box.contents = std::vector<ItemStack>{{"hat", 1}};
    EXPECT_EQ(w.sharedContents(c, "yard", box), (std::vector<ItemStack>{{"hat", 1}}));
    // An empty list recorded in the state means the box was emptied and must not fall back to the
    // hat. With no co-op players in this world, the write for slot 0 changes the shared contents.
    w.setContainerContents(c, "yard", box, 0, {});
    EXPECT_TRUE(w.sharedContents(c, "yard", box).empty());
}

TEST(Containers, CoopPlayersTakeOrdinaryItemsFromTheirOwnCopy) {
    const ContentDB c = test::yardContent();
    const ObjectPlacement& box = placement(c, "box");
    World w;
    w.players = {{0, 1}, {1, 2}};
    const std::vector<ItemStack> all{{"coin", 3}, {"key", 1}};
    // Before anything is taken, a player's view is the shared contents. setContainerContents then
    // receives the full list that remains, not the items taken.
    EXPECT_EQ(w.containerContents(c, "yard", box, 1), all);

    // Player 1 takes the coins: the others still see them.
    w.setContainerContents(c, "yard", box, 1, {{"key", 1}});
    EXPECT_EQ(w.containerContents(c, "yard", box, 0), all);
    EXPECT_EQ(w.containerContents(c, "yard", box, 1), (std::vector<ItemStack>{{"key", 1}}));

    // Player 0 takes the quest key: it is gone for everyone.
    w.setContainerContents(c, "yard", box, 0, {{"coin", 3}});
    EXPECT_EQ(w.containerContents(c, "yard", box, 0), (std::vector<ItemStack>{{"coin", 3}}));
    // Player 1 had only the key left in a personal copy, and taking it from the shared box removes
    // it there too.
    EXPECT_TRUE(w.containerContents(c, "yard", box, 1).empty());
    // The view without a player is the shared one: the key is gone, but the coins remain because
    // player 1 took only personal ones.
    EXPECT_EQ(w.containerContents(c, "yard", box, std::nullopt), (std::vector<ItemStack>{{"coin", 3}}));
}

TEST(GroundItems, PersonalCopiesShowOnlyToTheirPlayer) {
    const ContentDB c = test::yardContent();
    World w;
    GroundItem mine{"dropped_1", "yard", {1, 1}, {"coin", 2}, uint8_t{1}, 0};
    // Without a viewer, a personal item counts as hidden.
    EXPECT_FALSE(w.isGroundItemVisible(c, mine, std::nullopt));
    EXPECT_FALSE(w.isGroundItemVisible(c, mine, 0));
    EXPECT_TRUE(w.isGroundItemVisible(c, mine, 1));
    // No owner means everybody sees it, and the map name need not exist in the content.
    GroundItem shared{"dropped_2", "nowhere", {1, 1}, {"coin", 2}, std::nullopt, 0};
    EXPECT_TRUE(w.isGroundItemVisible(c, shared, std::nullopt));
}

TEST(ForgetMap, DropsThatMapsRecordsButNotDecorations) {
    const ContentDB c = test::yardContent();
    World w;
    w.map = "yard";
    w.stashNpcState(npc(3, "guard", {}));
    w.setObjectOpen("yard", placement(c, "box"), true);
    w.setObjectOpen("cellar", placement(c, "box"), true);
    w.ground.push_back({"a", "yard", {}, {"coin", 1}, std::nullopt, 0});
    w.ground.push_back({"b", "cellar", {}, {"coin", 1}, std::nullopt, 0});
    w.visitedMaps = {"cellar", "yard"};
    w.triggers.push_back({"yard", "t", true, false});
    w.decals.push_back({"yard", {}, "c", ""});
    w.decor.push_back({1, "yard", "coin", {}, Facing::South});
    w.entities.push_back(npc(4, "other", {}));

    // The cellar records are there to show that only entries of the named map go. Decorations
    // survive, and so do the live entities, even though w.map is the forgotten map.
    w.forgetMap("yard");
    EXPECT_TRUE(w.npcStates.empty());
    ASSERT_EQ(w.objects.size(), 1u);
    EXPECT_EQ(w.objects[0].map, "cellar");
    ASSERT_EQ(w.ground.size(), 1u);
    EXPECT_EQ(w.ground[0].id, "b");
    EXPECT_EQ(w.visitedMaps, std::vector<std::string>{"cellar"});
    EXPECT_TRUE(w.triggers.empty());
    EXPECT_TRUE(w.decals.empty());
    EXPECT_EQ(w.decor.size(), 1u);
    EXPECT_EQ(w.entities.size(), 1u);
}

TEST(NewGame, PlacesEveryPlayerOnTheStartMap) {
    ContentDB content = test::yardContent();
    // Set before newGame, which copies the starting water into the players' inventories.
    content.config.startingWater = 7;
    NewGameResult r = World::newGame(content, "yard", 2, 99);
    ASSERT_TRUE(r.world) << r.error;
    const World& w = *r.world;
    EXPECT_EQ(w.map, "yard");
    ASSERT_EQ(w.players.size(), 2u);
    // Entity ids are handed out from 1, so slots 0 and 1 get entities 1 and 2 and the next free id
    // is 3.
    EXPECT_EQ(w.players[1].entity, 2u);
    EXPECT_EQ(w.nextEntityId, 3u);
    EXPECT_EQ(w.findEntity(2)->pos, (TilePos{1, 0}));  // beside the first, not on top of it
    EXPECT_EQ(w.findEntity(1)->inventory->water, 7);
    EXPECT_EQ(w.seed, 99u);
}

TEST(NewGame, RefusesUnknownMapBeforeBadCount) {
    const ContentDB content = test::yardContent();
    // Both arguments are bad here, and the map's error is the one reported. The two calls below
    // test just outside each end of the range, 0 and 5.
    EXPECT_EQ(World::newGame(content, "nowhere", 0, 1).error, "unknown map 'nowhere'");
    EXPECT_EQ(World::newGame(content, "yard", 0, 1).error, "player count must be 1 to 4");
    EXPECT_EQ(World::newGame(content, "yard", 5, 1).error, "player count must be 1 to 4");
}

TEST(NewGame, SameInputsGiveEqualWorldsAndHashes) {
    const ContentDB content = test::yardContent();
    World a = *World::newGame(content, "yard", 3, 5).world;
    World b = *World::newGame(content, "yard", 3, 5).world;
    EXPECT_EQ(a, b);
    EXPECT_EQ(stateHash(a), stateHash(b));
    // One tick is enough to change the hash, because the tick number is part of the state.
    a.advanceTick(content);
    EXPECT_EQ(a.tick, 1u);
    EXPECT_NE(stateHash(a), stateHash(b));
}

}  // namespace
}  // namespace qm
