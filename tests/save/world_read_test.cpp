/*
 * Holds the reading of a saved world to exact results, in two stages. readWorld turns JSON into a
 * World and reports values of a wrong type or width, but it reads on, so a damaged document still
 * yields a world beside its diagnostics. checkWorldConsistency then judges a finished World by how
 * its records relate: sorted lists, ids that exist, counters above the ids in use. The tests run
 * the stages through small helpers and compare severity, path and message text, so rewording a
 * message or renaming a key in the reader breaks them.
 */
#include "save/world_read.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/json_text.h"
#include "sim/world_write.h"
#include "tests/sim/full_world.h"
#include "tests/sim/sim_fixture.h"

namespace qm {
namespace {

struct Read {
    World world;
    Diagnostics diagnostics;
};

// Reads as a save does: the world under "state".
Read readState(const Json& json, World start = World{}) {
    // The starting world is moved in before the read, so a member that the JSON leaves out or gets
    // wrong still shows the value it had at the start.
    Read r{std::move(start), {}};
    const std::string file = "slot1";
    readWorld(json, r.world, ReadContext{&r.diagnostics, &file}, "state");
    return r;
}

// Runs the second stage alone on a world already built. The path is the prefix of what gets
// reported: "state" gives state.entities[1], an empty one gives entities[1] without a leading dot.
Diagnostics consistency(const World& world, const std::string& path = "state") {
    Diagnostics d;
    const std::string file = "slot1";
    checkWorldConsistency(world, ReadContext{&d, &file}, path);
    return d;
}

// Puts one line per diagnostic in the order reported, so a single string comparison pins severity,
// count and order together. Whatever is not an Error is shown as W.
std::string listed(const Diagnostics& d) {
    std::string out;
    for (const Diagnostic& e : d)
        out += (e.severity == Severity::Error ? "E " : "W ") + e.path + ": " + e.message + "\n";
    return out;
}

// The round trip is checked twice over: the worlds must be equal, and a second write must give the
// same text. The second check does not depend on World's comparison, so it also notices a
// difference in written members that the comparison would pass over.
TEST(WorldRead, WrittenWorldReadsBackEqualAndWritesTheSameBytes) {
    for (const World& original : {World{}, testing::fullWorld()}) {
        const Json written = writeWorld(original);
        const Read r = readState(written);
        EXPECT_TRUE(r.diagnostics.empty()) << listed(r.diagnostics);
        EXPECT_TRUE(r.world == original);
        EXPECT_EQ(dumpCompact(writeWorld(r.world)), dumpCompact(written));
        // A default World has no players, which the check refuses, so only the full world goes
        // through it.
        if (!original.players.empty()) {
            EXPECT_TRUE(consistency(r.world).empty()) << listed(consistency(r.world));
        }
        EXPECT_TRUE(r.world.queuedDeathStyles.empty());
    }
}

// The world comes from the simulation here instead of a hand-built fixture. If 60 ticks left a
// list unsorted or a counter behind its ids, the check would refuse a game that was just played.
TEST(WorldRead, APlayedGamePassesTheConsistencyCheck) {
    const ContentDB content = test::yardContent();
    NewGameResult game = World::newGame(content, "yard", 4, 7);
    ASSERT_TRUE(game.world) << game.error;
    World& played = *game.world;
    for (int i = 0; i < 60; ++i) played.advanceTick(content);
    const Read r = readState(writeWorld(played));
    EXPECT_TRUE(r.diagnostics.empty()) << listed(r.diagnostics);
    EXPECT_TRUE(r.world == played);
    EXPECT_TRUE(consistency(r.world).empty()) << listed(consistency(r.world));
}

// One bad value each: exactly one error, at its path, and the member keeps what it had.
TEST(WorldRead, BadValuesGiveOneErrorAtTheirPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // Range cases sit just past a member's width: 4294967296 is 2^32 for an entity id, 2147483648
    // is one above the signed 32-bit maximum, 256 one above a byte. The tick is 64 bits wide, and
    // 18446744073709551616 is 2^64, which the JSON parser can only hold as a floating-point
    // number; so the message is about the type and not the range, as it is for 1.0. Enum names
    // must match in case: "Active" is refused where "active" is allowed. Indexes in a path count
    // from 0.
    const Case cases[] = {
        {R"({"tick":-1})", "state.tick", "number -1 is out of range"},
        {R"({"tick":1.0})", "state.tick", "expected an integer, got number"},
        {R"({"tick":18446744073709551616})", "state.tick", "expected an integer, got number"},
        {R"({"nextEntityId":4294967296})", "state.nextEntityId", "number 4294967296 is out of range"},
        {R"({"gameOver":1})", "state.gameOver", "expected true or false, got number"},
        {R"({"map":7})", "state.map", "expected an id string, got number"},
        {R"({"charted":null})", "state.charted", "expected a string, got null"},
        {R"({"visitedMaps":"yard"})", "state.visitedMaps", "expected an array, got string"},
        {R"({"xpPaid":[3]})", "state.xpPaid[0]", "expected a string, got number"},
        {R"({"worldPos":[1,2]})", "state.worldPos", "expected an object, got array"},
        {R"({"rng":{"state":-1}})", "state.rng.state", "number -1 is out of range"},
        {R"({"players":{}})", "state.players", "expected an array, got object"},
        {R"({"players":[{"id":0},{"id":256,"entity":13}]})", "state.players[1].id", "number 256 is out of range"},
        {R"({"entities":[{"combat":5}]})", "state.entities[0].combat", "expected an object, got number"},
        {R"({"entities":[{"path":[{"x":3,"y":4},{"x":"a"}]}]})", "state.entities[0].path[1].x",
         "expected an integer, got string"},
        {R"({"entities":[{"interactTarget":5}]})", "state.entities[0].interactTarget",
         "expected an id string, got number"},
        {R"({"entities":[{"seat":5}]})", "state.entities[0].seat", "expected an id string, got number"},
        {R"({"entities":[{"facing":"up"}]})", "state.entities[0].facing",
         "unknown value 'up' (allowed: north, east, south, west)"},
        {R"({"entities":[{"sheet":{"chems":[{"until":-5}]}}]})", "state.entities[0].sheet.chems[0].until",
         "number -5 is out of range"},
        {R"({"entities":[{"sheet":{"name":7}}]})", "state.entities[0].sheet.name", "expected a string, got number"},
        {R"({"entities":[{"sheet":{"background":7}}]})", "state.entities[0].sheet.background",
         "expected an id string, got number"},
        {R"({"entities":[{"combat":{"hostile":1}}]})", "state.entities[0].combat.hostile",
         "expected true or false, got number"},
        {R"({"objects":[{"contents":5}]})", "state.objects[0].contents", "expected an array, got number"},
        {R"({"vars":[{"value":2147483648}]})", "state.vars[0].value", "number 2147483648 is out of range"},
        {R"({"conversation":{"chosen":["a",1]}})", "state.conversation.chosen[1]", "expected a string, got number"},
        {R"({"ground":[{"forPlayer":300}]})", "state.ground[0].forPlayer", "number 300 is out of range"},
        {R"({"trade":{"npc":-1}})", "state.trade.npc", "number -1 is out of range"},
        {R"({"battle":{"order":[5,-3]}})", "state.battle.order[1]", "number -3 is out of range"},
        {R"({"decals":[{"color":1}]})", "state.decals[0].color", "expected an id string, got number"},
        {R"({"quests":[{"history":[1]}]})", "state.quests[0].history[0]", "expected an id string, got number"},
        {R"({"party":[{"status":"Active"}]})", "state.party[0].status",
         "unknown value 'Active' (allowed: active, left, dismissed, dead)"},
        {R"({"party":[{"leader":-1}]})", "state.party[0].leader", "number -1 is out of range"},
        {R"({"npcStates":[{"combat":5}]})", "state.npcStates[0].combat", "expected an object, got number"},
        {R"({"timers":[{"label":5}]})", "state.timers[0].label", "expected a string, got number"},
        {R"({"timers":[{"id":5}]})", "state.timers[0].id", "expected an id string, got number"},
        {R"({"rules":[{"pendingDay":null}]})", "state.rules[0].pendingDay", "expected an integer, got null"},
        {R"({"decor":[7]})", "state.decor[0]", "expected an object, got number"},
        {R"({"departure":5})", "state.departure", "expected an object, got number"},
        {R"({"shipBattle":{"over":"Destroyed"}})", "state.shipBattle.over",
         "unknown value 'Destroyed' (allowed: none, destroyed, escaped, boarded, taken, let_go, fled, gave_up, lost, "
         "peace)"},
        {R"({"shipBattle":{"over":1}})", "state.shipBattle.over", "expected a string, got number"},
        {R"({"table":{"hand":[3,"x",7]}})", "state.table.hand[1]", "expected an integer, got string"},
        {R"({"table":{"player":300}})", "state.table.player", "number 300 is out of range"},
        {R"({"papers":[{"lines":[{},{"text":1}]}]})", "state.papers[0].lines[1].text", "expected a string, got number"},
        {R"({"failedChecks":[{"had":"x"}]})", "state.failedChecks[0].had", "expected an integer, got string"},
    };
    for (const Case& c : cases) {
        // These documents leave out nearly every key, and that alone reports nothing, so the
        // single diagnostic expected below belongs to the bad value.
        const Read r = readState(Json::parse(c.json));
        ASSERT_EQ(r.diagnostics.size(), 1u) << c.json << "\n" << listed(r.diagnostics);
        EXPECT_EQ(r.diagnostics[0].severity, Severity::Error) << c.json;
        EXPECT_EQ(r.diagnostics[0].file, "slot1") << c.json;
        EXPECT_EQ(r.diagnostics[0].path, c.path) << c.json;
        EXPECT_EQ(r.diagnostics[0].message, c.message) << c.json;
    }
}

// A fault costs only the value it sits in. Siblings in the same record are still read, and a list
// takes one element for each in the document, so an index in a diagnostic's path also fits the
// world that was read.
TEST(WorldRead, WhatFailsKeepsItsValueAndListsKeepEveryElement) {
    World start;
    start.visitedMaps = {"old"};
    start.tick = 9;
    Read r = readState(Json::parse(R"({"tick":-1,"visitedMaps":["a",7,"b"],"players":[{"id":0},{"id":256,"entity":13}],
        "entities":[{"combat":5,"path":[{"x":3,"y":4},{"x":"a"}]}],"rng":{"state":42},"travelCell":3,
        "table":{"hand":[3,"x",7]}})"),
                       start);
    EXPECT_EQ(r.world.tick, 9u);
    // The array itself has the right type, so it replaces "old"; the 7 in the middle becomes an
    // empty string and "b" stays at index 2.
    EXPECT_EQ(r.world.visitedMaps, (std::vector<std::string>{"a", "", "b"}));
    ASSERT_EQ(r.world.players.size(), 2u);
    // The id 256 does not fit, so the new record keeps its default 0, while entity 13 beside it is
    // taken.
    EXPECT_EQ(r.world.players[1].id, 0);
    EXPECT_EQ(r.world.players[1].entity, 13u);
    ASSERT_EQ(r.world.entities.size(), 1u);
    // A wrong type under an optional record still creates the record, with its defaults; it does
    // not stay absent. The same goes for travelCell below, given as 3.
    EXPECT_EQ(r.world.entities[0].combat, CombatState{});
    EXPECT_EQ(r.world.entities[0].path, (std::vector<TilePos>{{3, 4}, {0, 0}}));
    EXPECT_EQ(r.world.rng.state, 42u);
    EXPECT_EQ(r.world.rng.inc, Pcg32{}.inc);
    EXPECT_EQ(r.world.travelCell, TilePos{});
    EXPECT_EQ(r.world.table->hand, (std::vector<int32_t>{3, 0, 7}));

    // Now the whole member is at fault or null. A string where the array belongs leaves the list
    // untouched, so "old" survives, unlike with a bad element inside a proper array. For an
    // optional record null is a value of its own, meaning absent, and clears what the start held;
    // for a plain string such as charted it is an error.
    r = readState(Json::parse(R"({"visitedMaps":"yard","travelCell":null,"shipBattle":null})"), [] {
        World w;
        w.visitedMaps = {"old"};
        w.travelCell = TilePos{1, 1};
        w.shipBattle = ShipBattle{};
        return w;
    }());
    EXPECT_EQ(r.world.visitedMaps, std::vector<std::string>{"old"});
    EXPECT_FALSE(r.world.travelCell);
    EXPECT_FALSE(r.world.shipBattle);
}

// Values the reader takes as they come, and the fresh records that missing keys leave.
TEST(WorldRead, TakesAnyValueOfTheRightWidthAndFillsFreshRecords) {
    // Reading checks type and width, not sense. Level 0 and perks out of order pass without a
    // diagnostic, although the consistency check refuses both; the tick is 2^64 - 1, the largest
    // that fits. An empty object creates an optional record with its defaults, whereas a key left
    // out leaves it absent.
    const Read r = readState(Json::parse(R"({"schemaVersion":2,"tick":18446744073709551615,"dayOffset":-5,
        "entities":[{"sheet":{"level":0,"perks":[{"perk":"b"},{"perk":"a"}]},"combat":{"downed":7}},{"id":1}],
        "ground":[{}],"battle":{},"reputation":[{"faction":"t","value":250}],"party":[{"npc":"dog","approval":500}],
        "rules":[{}],"travelCell":{"x":4},"shipBattle":{},"table":{"table":"dice"},"departure":{}})"));
    EXPECT_TRUE(r.diagnostics.empty()) << listed(r.diagnostics);
    const World& w = r.world;
    EXPECT_EQ(w.schemaVersion, 2);
    EXPECT_EQ(w.tick, 18446744073709551615ULL);
    EXPECT_EQ(w.dayOffset, -5);
    EXPECT_EQ(w.entities[0].sheet->level, 0);
    // Document order is kept, b before a, and a perk without a rank gets 1, the lowest the
    // consistency check accepts.
    EXPECT_EQ(w.entities[0].sheet->perks, (std::vector<SheetPerk>{{"b", 1}, {"a", 1}}));
    EXPECT_EQ(w.entities[0].combat->downed, 7);
    EXPECT_EQ(w.entities[0].combat->hp, 1);
    EXPECT_EQ(w.entities[1].facing, Facing::South);
    EXPECT_FALSE(w.entities[1].sheet || w.entities[1].inventory || w.entities[1].combat);
    EXPECT_EQ(w.ground[0].stack, (ItemStack{"", 1}));
    EXPECT_FALSE(w.ground[0].forPlayer);
    EXPECT_EQ(w.battle, Battle{});
    EXPECT_EQ(w.battle->round, 1);
    EXPECT_EQ(w.reputation[0].value, 250);
    EXPECT_EQ(w.party[0].approval, 500);
    EXPECT_EQ(w.party[0].status, PartyStatus::Active);
    EXPECT_EQ(w.rules[0].pendingDay, -1);
    EXPECT_EQ(w.travelCell, (TilePos{4, 0}));
    EXPECT_EQ(w.shipBattle->range, 2);
    EXPECT_EQ(w.shipBattle->round, 1);
    EXPECT_EQ(w.table->slot, -1);
    EXPECT_EQ(w.departure, Departure{});
}

TEST(WorldRead, UnknownKeysWarnAfterEveryMemberDiagnosticInDocumentOrder) {
    const Read r = readState(Json::parse(
        R"({"foo":1,"tick":-1,"worldPos":{"x":1,"y":2,"z":0},"objects":[{"opened":true,"open":1}],"bar":2})"));
    // Diagnostics do not follow the document's order throughout. Members are read in the reader's
    // own order, so objects is reported before worldPos, which stands earlier in the text. A
    // record reports its unknown keys once its members are done: in the object, the error for open
    // precedes the warning for opened. The world's own unknown keys come last of all, foo before
    // bar as written, not alphabetically.
    EXPECT_EQ(listed(r.diagnostics),
              "E state.tick: number -1 is out of range\n"
              "E state.objects[0].open: expected true or false, got number\n"
              "W state.objects[0].opened: unknown key, ignored (typo?)\n"
              "W state.worldPos.z: unknown key, ignored (typo?)\n"
              "W state.foo: unknown key, ignored (typo?)\n"
              "W state.bar: unknown key, ignored (typo?)\n");
    EXPECT_EQ(r.world.worldPos, (TilePos{1, 2}));
}

// With no object to read from, there is one error at the world's own path instead of one for each
// member, and the starting world stays as it was.
TEST(WorldRead, AWorldThatIsNoObjectReadsNothing) {
    World start;
    start.tick = 3;
    const Read r = readState(Json::parse("[1]"), start);
    EXPECT_EQ(listed(r.diagnostics), "E state: expected an object, got array\n");
    EXPECT_TRUE(r.world == start);

    // A guest reads the message's state at the empty path.
    World guest;
    Diagnostics d;
    const std::string file = "welcome";
    readWorld(Json::parse(R"({"tick":-1})"), guest, ReadContext{&d, &file}, "");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].path, "tick");
    EXPECT_EQ(d[0].file, "welcome");
}

// Every case starts from a full world that passes and makes one change, which must give exactly
// one error or, with an empty path, none. A new case therefore has to break a single rule: where a
// change would upset related records too, the lambda must adjust them in step.
TEST(WorldConsistency, RefusesWhatWouldReadOutsideAListOrBreakASortedSearch) {
    struct Case {
        const char* name;
        void (*change)(World&);  // a plain pointer: a std::function for each case costs the compile its memory
        const char* path;  // empty: the world passes
        const char* message;
    };
    const char* unsorted = "must be sorted, without repeats";
    const Case cases[] = {
        {"turn past the order", [](World& w) { w.battle->turn = 2; }, "state.battle.turn",
         "turn is outside the fight's order"},
        {"negative turn", [](World& w) { w.battle->turn = -1; }, "state.battle.turn",
         "turn is outside the fight's order"},
        {"empty order, any turn", [](World& w) { w.battle = Battle{{}, 5, 1, 0}; }, "", ""},
        {"slots swapped", [](World& w) { std::swap(w.players[0].id, w.players[1].id); }, "state.players[0].id",
         "player slots must be 0 to 3 in order"},
        {"a slot skipped", [](World& w) { w.players[1].id = 2; }, "state.players[1].id",
         "player slots must be 0 to 3 in order"},
        {"a fifth slot",
         [](World& w) {
             // Slots 2 and 3 complete the four allowed, so the fault is the record at index 4. The
             // added players also share entity 1, yet the slot error is expected alone.
             for (uint8_t i = 2; i <= 4; ++i) w.players.push_back({i, 1});
         },
         "state.players[4].id", "player slots must be 0 to 3 in order"},
        {"no players", [](World& w) { w.players.clear(); }, "state.players", "must hold at least one player"},
        {"a player without its entity", [](World& w) { w.players[1].entity = 77; }, "state.players[1].entity",
         "no entity has this id"},
        {"a fighter that is not there", [](World& w) { w.battle->order[1] = 2; }, "state.battle.order[1]",
         "no entity has this id"},
        {"entities out of order", [](World& w) { std::swap(w.entities[0], w.entities[1]); }, "state.entities[1]",
         unsorted},
        {"entity id twice",
         [](World& w) {
             // The copy goes directly behind its original, so the ids do not descend but two
             // neighbours are equal. That counts as unsorted too, and the later of the two is
             // named.
             const Entity twice = w.entities[1];
             w.entities.insert(w.entities.begin() + 2, twice);
         },
         "state.entities[2]", unsorted},
        {"objects by instance", [](World& w) { std::swap(w.objects[0], w.objects[1]); }, "state.objects[1]", unsorted},
        {"objects by map first", [](World& w) { w.objects[0].map = "zoo"; }, "state.objects[1]", unsorted},
        {"vars", [](World& w) { w.vars[1].id = "alarm"; }, "state.vars[1]", unsorted},
        {"visited maps", [](World& w) { w.visitedMaps = {"yard", "town"}; }, "state.visitedMaps[1]", unsorted},
        {"quests", [](World& w) { w.quests.push_back(w.quests[0]); }, "state.quests[1]", unsorted},
        {"reputation", [](World& w) { std::swap(w.reputation[0], w.reputation[1]); }, "state.reputation[1]",
         unsorted},
        {"npc states", [](World& w) { w.npcStates.push_back(w.npcStates[0]); }, "state.npcStates[1]", unsorted},
        {"xp paid", [](World& w) { w.xpPaid = {"b", "a"}; }, "state.xpPaid[1]", unsorted},
        {"met", [](World& w) { w.met = {"guard", "baker"}; }, "state.met[1]", unsorted},
        {"an entity's perks", [](World& w) { std::swap(w.entities[0].sheet->perks[0], w.entities[0].sheet->perks[1]); },
         "state.entities[0].sheet.perks[1]", unsorted},
        {"a stashed npc's perks", [](World& w) { w.npcStates[0].sheet->perks[1].perk = "aim"; },
         "state.npcStates[0].sheet.perks[1]", unsorted},
        {"hand out, deck empty", [](World& w) { w.table->deck.clear(); }, "state.table.deck",
         "a hand is out but the deck is empty"},
        {"no hand out, deck empty",
         [](World& w) {
             // An empty deck is a fault only while a hand is being played; with playing off, the
             // same empty deck passes.
             w.table->deck.clear();
             w.table->playing = false;
         },
         "", ""},
        {"ships too far apart", [](World& w) { w.shipBattle->range = 3; }, "state.shipBattle.range", "must be 0 to 2"},
        {"ships closer than close", [](World& w) { w.shipBattle->range = -1; }, "state.shipBattle.range",
         "must be 0 to 2"},
        {"a player playing an NPC", [](World& w) { w.players[1].entity = 0x80000001u; }, "state.players[1].entity",
         "must be a player character"},
        {"a player playing a companion", [](World& w) { w.entities[0].companion = true; }, "state.players[0].entity",
         "must be a player character"},
        {"next entity id taken", [](World& w) { w.nextEntityId = 0x80000002u; }, "state.nextEntityId",
         "must be above every entity's id"},
        // The counter never wraps: 4294967295 would number the next NPCs 4294967295, 0 and 1.
        {"next entity id that would wrap", [](World& w) { w.nextEntityId = 4294967295u; }, "state.nextEntityId",
         "must be below 4294967295"},
        {"next entity id below the wrap", [](World& w) { w.nextEntityId = 4294967294u; }, "", ""},
        // 0 is nobody: a character numbered 0 is the local player "nobody".
        {"an entity numbered 0",
         [](World& w) {
             // The player and the fight order follow the entity to its new number, so no reference
             // dangles and the id 0 itself is the only fault.
             w.entities[0].id = 0;
             w.players[0].entity = 0;
             w.battle->order[0] = 0;
         },
         "state.entities[0].id", "must be above 0"},
        {"two players on one entity", [](World& w) { w.players[1].entity = 1; }, "state.players[1].entity",
         "two players share this entity"},
        // In turn order, not sorted: only the second copy is at fault, wherever it stands.
        {"a fighter twice in the order", [](World& w) { w.battle->order = {0x80000001u, 1, 0x80000001u}; },
         "state.battle.order[2]", "repeats an id"},
        {"an order not sorted, no repeat", [](World& w) { w.battle->order = {0x80000001u, 1}; }, "", ""},
        {"next drop id taken", [](World& w) { w.nextDropId = 1; }, "state.nextDropId", "must be above every drop's id"},
        {"a placed item is no drop",
         [](World& w) {
             // The id starts like a drop's but has no number after the prefix, so it does not
             // count against the counter, and a next id of 1 passes.
             w.ground[0].id = "dropped_coin";
             w.nextDropId = 1;
         },
         "", ""},
        {"next drop id at the top, where drops share it",
         [](World& w) {
             // 2147483647 is INT32_MAX, so no counter can be above this drop. At that top value an
             // equal counter is accepted, although the rule otherwise asks for a greater one.
             w.ground[0].id = "dropped_2147483647";
             w.nextDropId = INT32_MAX;
         },
         "", ""},
        {"next decoration id taken", [](World& w) { w.nextDecorId = -4; }, "state.nextDecorId",
         "must be above every decoration's id"},
        {"talk of a missing player", [](World& w) { w.conversation->player = 2; }, "state.conversation.player",
         "no such player"},
        {"trade of a missing player", [](World& w) { w.trade->player = 3; }, "state.trade.player", "no such player"},
        {"table of a missing player", [](World& w) { w.table->player = 255; }, "state.table.player", "no such player"},
        {"level 0", [](World& w) { w.entities[0].sheet->level = 0; }, "state.entities[0].sheet.level",
         "must be at least 1"},
        {"xp below 0", [](World& w) { w.entities[0].sheet->xp = -1; }, "state.entities[0].sheet.xp",
         "must be at least 0"},
        {"perk picks below 0", [](World& w) { w.entities[0].sheet->perkPicks = INT32_MIN; },
         "state.entities[0].sheet.perkPicks", "must be at least 0"},
        {"skill points below 0", [](World& w) { w.npcStates[0].sheet->skillPoints = -1; },
         "state.npcStates[0].sheet.skillPoints", "must be at least 0"},
        {"parched below 0", [](World& w) { w.entities[1].sheet->parched = -2; }, "state.entities[1].sheet.parched",
         "must be at least 0"},
        {"a perk of rank 0", [](World& w) { w.entities[0].sheet->perks[1].rank = 0; },
         "state.entities[0].sheet.perks[1].rank", "must be at least 1"},
    };
    for (const Case& c : cases) {
        World w = testing::fullWorld();
        c.change(w);
        const Diagnostics d = consistency(w);
        // Tests the first character because the path is a C string. Cases that must pass end here,
        // before the lines that index a first diagnostic.
        if (*c.path == '\0') {
            EXPECT_TRUE(d.empty()) << c.name << "\n" << listed(d);
            continue;
        }
        ASSERT_EQ(d.size(), 1u) << c.name << "\n" << listed(d);
        EXPECT_EQ(d[0].severity, Severity::Error) << c.name;
        EXPECT_EQ(d[0].path, c.path) << c.name;
        EXPECT_EQ(d[0].message, c.message) << c.name;
    }
}

// The reader does not sort: 5 before 2 comes in as written and without a diagnostic, and only the
// check refuses it. The player's entity 2 is in the list and the next id 6 is above 5, so the
// order is the only fault listed.
TEST(WorldConsistency, ReadingKeepsTheDocumentsOrderAndTheCheckThenRefusesIt) {
    const Read r = readState(
        Json::parse(R"({"players":[{"id":0,"entity":2}],"entities":[{"id":5},{"id":2}],"nextEntityId":6})"));
    EXPECT_TRUE(r.diagnostics.empty());
    ASSERT_EQ(r.world.entities.size(), 2u);
    EXPECT_EQ(r.world.entities[0].id, 5u);
    const Diagnostics d = consistency(r.world, "");
    EXPECT_EQ(listed(d), "E entities[1]: must be sorted, without repeats\n");
}

}  // namespace
}  // namespace qm
