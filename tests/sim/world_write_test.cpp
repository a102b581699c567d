/*
 * Checks how `writeWorld` turns a `World` into JSON and how `stateHash` reduces that JSON to one
 * number. A default world pins the 27 keys it writes; setting one member at a time then shows
 * where a further key lands, and `testing::fullWorld()` covers the complete table of 49. Later
 * tests alter or reset members of that full world to check signedness, enumeration names and
 * left-out optionals. The hash is taken over the same compact text, so a change in key order or
 * number form changes the hash too.
 */
#include "sim/world_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "content/json_text.h"
#include "full_world.h"
#include "sim/state_hash.h"
#include "sim/world_fields.h"

namespace qm {
namespace {

// Keeps the object's own iteration order and does not sort, because the tests below compare that
// order with the table's.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Searches depth first and stops at the first null. Iterating an object yields its values, so
// arrays and objects share one loop, and an empty one of either holds no null.
bool holdsNull(const Json& value) {
    if (value.is_null()) return true;
    if (value.is_structured())
        for (const Json& child : value)
            if (holdsNull(child)) return true;
    return false;
}

// These 27 keys are written even when their values are empty or zero. A key outside the list, such
// as `seed`, joins them only when its member is set.
TEST(WorldWrite, DefaultWorldWritesTheUnflaggedKeysInTableOrder) {
    const Json j = writeWorld(World{});
    const std::vector<std::string> expected{
        "schemaVersion", "tick",       "map",          "rng",       "nextEntityId", "players",        "entities",
        "objects",       "vars",       "ground",       "visitedMaps", "nextDropId", "gameOver",       "decals",
        "quests",        "dayOffset",  "clockOffset",  "onWorldMap", "worldPos",    "travelTarget",   "travelCooldown",
        "reputation",    "party",      "npcStates",    "triggers",  "timers",       "rules"};
    EXPECT_EQ(keysOf(j), expected);
    EXPECT_EQ(j["gameOver"], false);
    EXPECT_EQ(j["onWorldMap"], false);
    EXPECT_EQ(j["travelTarget"], "");
    EXPECT_EQ(j["worldPos"], Json::parse(R"({"x":0,"y":0})"));
    EXPECT_EQ(j["players"], Json::array());

    World seeded;
    seeded.seed = 1;
    const Json s = writeWorld(seeded);
    // The 27 default keys plus `seed`. This has to stop the test on a wrong size, since
    // `std::prev` on the end of an empty object is undefined.
    ASSERT_EQ(s.size(), 28u);
    EXPECT_EQ(std::prev(s.end()).key(), "seed");
}

// Each flagged or optional key appears once it leaves its default, between the keys around it in the table.
TEST(WorldWrite, FlaggedAndOptionalKeysLandAtTheirPlace) {
    struct Case {
        const char* key;
        std::function<void(World&)> set;
        // The key directly before `key` when nothing else is set. Several cases share `rules`
        // because the flagged keys that sit between them in the table are absent.
        const char* after;
        const char* json;
    };
    // An optional is written because it is present, even if its contents are all defaults. Nested
    // members can be left out as well: `TableGame{}` writes no `lastNet`, while the full world
    // below writes -20 for it.
    const Case cases[] = {
        {"conversation", [](World& w) { w.conversation = Conversation{}; }, "vars",
         R"({"player":0,"npc":0,"dialogue":"","node":"","chosen":[]})"},
        {"trade", [](World& w) { w.trade = Trade{}; }, "nextDropId", R"({"player":0,"npc":0})"},
        {"battle", [](World& w) { w.battle = Battle{}; }, "nextDropId",
         R"({"order":[],"turn":0,"round":1,"aiDelay":0})"},
        {"clockHeld", [](World& w) { w.clockHeld = 5; }, "clockOffset", "5"},
        {"travelCell", [](World& w) { w.travelCell = TilePos{}; }, "travelTarget", R"({"x":0,"y":0})"},
        {"charted", [](World& w) { w.charted = "#."; }, "travelCooldown", R"("#.")"},
        {"nextDecorId", [](World& w) { w.nextDecorId = 2; }, "rules", "2"},
        {"departure", [](World& w) { w.departure = Departure{}; }, "rules",
         R"({"player":0,"exit":{"x":0,"y":0},"since":0})"},
        {"shipBattle", [](World& w) { w.shipBattle = ShipBattle{}; }, "rules",
         R"({"ship":"","hull":0,"engines":0,"guns":0,"range":2,"round":1})"},
        {"table", [](World& w) { w.table = TableGame{}; }, "rules", R"({"table":"","player":0,"slot":-1})"},
        {"papersUnread", [](World& w) { w.papersUnread = true; }, "rules", "true"},
        {"failedChecks", [](World& w) { w.failedChecks = {{"guard:gate#2", 4}}; }, "rules",
         R"([{"reply":"guard:gate#2","had":4}])"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the earlier members unset; both the neighbour check and
        // the count of 28 rely on that.
        World w;
        c.set(w);
        const Json j = writeWorld(w);
        const std::vector<std::string> keys = keysOf(j);
        const auto at = std::find(keys.begin(), keys.end(), c.key);
        // Must stop the test when the key is missing, because `j` is const and `operator[]` on a
        // const object is undefined for an absent key.
        ASSERT_NE(at, keys.end()) << c.key;
        EXPECT_EQ(*std::prev(at), c.after) << c.key;
        EXPECT_EQ(j[c.key], Json::parse(c.json)) << c.key;
        EXPECT_EQ(j.size(), 28u) << c.key;
    }
    // The threshold for `nextDecorId` is 1, not 0: the value 1 is left out, while the 2 in the
    // case above is written.
    World w;
    w.nextDecorId = 1;
    w.papersUnread = false;
    EXPECT_FALSE(writeWorld(w).contains("nextDecorId"));
}

TEST(WorldWrite, NumbersKeepTheirSignednessAndEnumerationsOutOfRangeWriteEmpty) {
    World w = testing::fullWorld();
    const Json j = writeWorld(w);
    // `at` throws on a path that does not exist, so the full world has to keep filling these
    // members, down to the second entity and the second place in the battle order.
    for (const char* pointer : {"/rng/state", "/rng/inc", "/seed", "/entities/1/id", "/players/1/entity",
                                "/entities/0/sheet/chems/0/until", "/trade/npc", "/battle/order/1", "/party/0/entity",
                                "/nextEntityId", "/tick", "/clockOffset"}) {
        const Json& v = j.at(Json::json_pointer(pointer));
        EXPECT_TRUE(v.is_number_unsigned()) << pointer;
        EXPECT_EQ(dumpCompact(v).find('-'), std::string::npos) << pointer;
    }
    // The top bit is set, so passing through `int64_t` would make this negative. The id below is
    // 2^31 + 1 and would come out of an `int32_t` as -2147483647.
    EXPECT_EQ(j["rng"]["state"].get<uint64_t>(), 0xF000000000000001ULL);
    EXPECT_EQ(dumpCompact(j["entities"][1]["id"]), "2147483649");
    EXPECT_EQ(dumpCompact(j["dayOffset"]), "-1");
    EXPECT_EQ(dumpCompact(j["table"]["lastNet"]), "-20");
    EXPECT_EQ(dumpCompact(j["reputation"][0]["value"]), "-100");

    // The casts produce values without a name. Each must be written as an empty string, so the key
    // stays in place and its type stays text.
    w.entities[0].facing = static_cast<Facing>(7);
    w.party[0].status = static_cast<PartyStatus>(7);
    w.shipBattle->over = static_cast<ShipOutcome>(12);
    w.decor[0].facing = static_cast<Facing>(4);
    const Json bad = writeWorld(w);
    EXPECT_EQ(bad["entities"][0]["facing"], "");
    EXPECT_EQ(bad["party"][0]["status"], "");
    EXPECT_EQ(bad["shipBattle"]["over"], "");
    EXPECT_EQ(bad["decor"][0]["facing"], "");
}

TEST(WorldWrite, FullWorldWritesEveryKeyWithoutNullsAndTheSameBytesTwice) {
    const World w = testing::fullWorld();
    const Json j = writeWorld(w);
    EXPECT_EQ(j.size(), 49u);
    const std::vector<std::string_view> table = readFieldKeys(kWorldFields);
    // Ties the full world to the field table: a field added to the table but left at an unwritten
    // default in `fullWorld` fails here.
    EXPECT_EQ(keysOf(j), std::vector<std::string>(table.begin(), table.end()));
    EXPECT_FALSE(holdsNull(j));
    // The second write uses a copy, so text that depended on the object itself and not on its
    // values would differ.
    EXPECT_EQ(dumpCompact(j), dumpCompact(writeWorld(World(w))));
}

TEST(WorldWrite, AbsentOptionalsAreLeftOutNeverNull) {
    World w = testing::fullWorld();
    w.conversation.reset();
    w.entities[0].sheet.reset();
    w.entities[0].inventory.reset();
    w.entities[0].combat.reset();
    w.objects[0].contents.reset();
    w.ground[0].forPlayer.reset();
    w.npcStates[0].sheet.reset();
    const Json j = writeWorld(w);
    EXPECT_FALSE(holdsNull(j));
    EXPECT_FALSE(j.contains("conversation"));
    for (const char* key : {"sheet", "inventory", "combat"}) EXPECT_FALSE(j["entities"][0].contains(key)) << key;
    EXPECT_FALSE(j["objects"][0].contains("contents"));
    EXPECT_FALSE(j["ground"][0].contains("forPlayer"));
    EXPECT_FALSE(j["npcStates"][0].contains("sheet"));
}

uint64_t fnv1aByHand(const std::string& bytes) {
    uint64_t h = 14695981039346656037ULL;
    // The cast matters for bytes from 0x80 up: where `char` is signed, 0x80 would widen to
    // 0xFFFFFFFFFFFFFF80 and flip the upper bits of `h` too. The product wraps modulo 2^64, as the
    // hash requires.
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

TEST(StateHash, IsFnv1aOverTheCompactWrittenWorldAndIgnoresUnsavedMembers) {
    const World w = testing::fullWorld();
    EXPECT_EQ(stateHash(w), fnv1aByHand(dumpCompact(writeWorld(w))));
    EXPECT_EQ(stateHash(w), stateHash(testing::fullWorld()));
    EXPECT_EQ(dumpState(w), dumpPretty(writeWorld(w)));

    // `queuedDeathStyles` is not written, so two worlds may hash alike and still compare unequal.
    // Equal hashes speak only for the saved members.
    World queued = w;
    queued.queuedDeathStyles = {"messy"};
    EXPECT_EQ(stateHash(queued), stateHash(w));
    EXPECT_FALSE(queued == w);  // the equality sees every member, saved or not
}

}  // namespace
}  // namespace qm
