/*
 * Exercises the readers for things placed on a map: objects with their locks, characters, loose
 * items, spawn points and exits. Tests start from a list, read a JSON array into it and compare
 * messages and members, with the emphasis on telling absent, null, empty and wrongly typed values
 * apart. Character overrides are the exception to type checking, since they are stored as raw
 * JSON.
 */
#include "content/schema/map_placements.h"
#include "content/schema/map_placements_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(MapPlacementsTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kObjectPlacementFields),
              (Keys{"id", "template", "pos", "facing", "contents", "visibleWhen", "owner", "lock"}));
    EXPECT_EQ(readFieldKeys(kObjectLockFields), (Keys{"key", "skill", "value", "orSkill", "orValue", "openWhen"}));
    EXPECT_EQ(readFieldKeys(kNpcPlacementFields), (Keys{"id", "template", "pos", "facing", "overrides", "visibleWhen"}));
    EXPECT_EQ(readFieldKeys(kLooseItemFields), (Keys{"id", "pos", "item", "count", "visibleWhen"}));
    EXPECT_EQ(readFieldKeys(kSpawnPointFields), (Keys{"id", "pos"}));
    EXPECT_EQ(readFieldKeys(kMapExitFields),
              (Keys{"id", "pos", "targetMap", "targetSpawn", "requiresItem", "worldMap", "when"}));
}

TEST(ObjectPlacementTest, ReadsEveryKey) {
    std::vector<ObjectPlacement> list;
    EXPECT_EQ(readInto(readObjectPlacements, R"([{"id": "door1", "template": "door", "pos": {"x": 3, "y": 4},
        "facing": "west", "contents": [{"item": "key"}], "visibleWhen": {"var": "v"}, "owner": "guild",
        "lock": {"key": "key", "skill": "lockpick", "value": 301, "orSkill": "force", "orValue": 20,
                 "openWhen": {"var": "wedged"}}}])", list, "objects"),
              Lines{});
    ASSERT_EQ(list.size(), 1u);
    const ObjectPlacement& p = list[0];
    EXPECT_EQ(p.templateId, "door");
    EXPECT_EQ(p.pos, (TilePos{3, 4}));
    EXPECT_EQ(p.facing, Facing::West);
    // The input gives no count, so the stack gets the default of 1.
    EXPECT_EQ(p.contents, (std::vector<ItemStack>{{"key", 1}}));
    EXPECT_EQ(p.visibleWhen->var, "v");
    EXPECT_EQ(p.owner, "guild");
    ASSERT_TRUE(p.lock);
    EXPECT_EQ(p.lock->value, 301);
    EXPECT_EQ(p.lock->orValue, 20);
    EXPECT_EQ(p.lock->openWhen->var, "wedged");
}

// The four entries walk through the states of an optional member. Missing and null both leave it
// absent, so entries 0 and 1 equal a default placement. An empty object or array makes it present
// with defaults, and a wrong type does the same but adds an error. Code that tests for presence
// therefore sees entry 3's lock: true as a lock.
TEST(ObjectPlacementTest, DefaultsAndOptionalMembers) {
    std::vector<ObjectPlacement> list;
    EXPECT_EQ(readInto(readObjectPlacements, R"([{}, {"lock": null, "contents": null, "visibleWhen": null},
        {"lock": {}, "contents": [], "visibleWhen": {}}, {"lock": true, "contents": {}}])", list, "objects"),
              (Lines{"error: objects[3].contents: expected an array, got object",
                     "error: objects[3].lock: expected an object, got boolean"}));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].facing, Facing::South);
    EXPECT_EQ(list[0], ObjectPlacement{});
    EXPECT_FALSE(list[0].lock || list[0].contents || list[0].visibleWhen);
    EXPECT_EQ(list[1], ObjectPlacement{});
    ASSERT_TRUE(list[2].lock && list[2].contents && list[2].visibleWhen);
    EXPECT_EQ(*list[2].lock, ObjectLock{});
    EXPECT_TRUE(list[2].contents->empty());
    EXPECT_EQ(*list[2].visibleWhen, Condition{});
    ASSERT_TRUE(list[3].lock && list[3].contents);
    EXPECT_EQ(*list[3].lock, ObjectLock{});
    EXPECT_TRUE(list[3].contents->empty());
}

TEST(ObjectPlacementTest, ListErrorsAndMessageOrder) {
    // The list starts with one entry to tell the two outcomes apart: a failed read of {} keeps it,
    // while a valid empty array removes it.
    std::vector<ObjectPlacement> list{ObjectPlacement{}};
    EXPECT_EQ(readInto(readObjectPlacements, "{}", list, "objects"),
              (Lines{"error: objects: expected an array, got object"}));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(readInto(readObjectPlacements, "[]", list, "objects"), Lines{});
    EXPECT_TRUE(list.empty());

    // Keys are case-sensitive, so Facing isn't facing and the value stays South. Its warning comes
    // last although the key is first in the input, because unknown keys are reported after the
    // fields, including nested ones.
    EXPECT_EQ(readInto(readObjectPlacements, R"([{"Facing": "north", "pos": [1, 2], "lock": {"value": 2.5}}])", list,
                       "objects"),
              (Lines{"error: objects[0].pos: expected an object, got array",
                     "error: objects[0].lock.value: expected an integer, got number",
                     "warning: objects[0].Facing: unknown key, ignored (typo?)"}));
    EXPECT_EQ(list[0].facing, Facing::South);
}

// Overrides accept any JSON value without a message: 5, null and [1] are stored as they are. Only
// the entry that isn't an object at all, "x", gets the default, an empty object, and it still
// occupies index 0.
TEST(NpcPlacementTest, OverridesAreKeptAsWritten) {
    std::vector<NpcPlacement> list;
    EXPECT_EQ(readInto(readNpcPlacements, R"(["x", {"overrides": 5}, {"overrides": null}, {"overrides": [1]},
        {"overrides": {"name": "Bo", "level": 3}, "facing": "East"}])", list, "npcs"),
              (Lines{"error: npcs[0]: expected an object, got string",
                     "error: npcs[4].facing: unknown value 'East' (allowed: north, east, south, west)"}));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], NpcPlacement{});
    EXPECT_EQ(list[0].overrides.get(), Json::object());
    EXPECT_EQ(list[0].facing, Facing::South);
    EXPECT_FALSE(list[0].visibleWhen);
    EXPECT_EQ(list[1].overrides.get(), Json(5));
    EXPECT_TRUE(list[2].overrides.get().is_null());
    EXPECT_EQ(list[3].overrides.get(), Json::array({1}));
    // Name comes before level, as in the input; sorted keys would turn the two round.
    EXPECT_EQ(dumpCompact(list[4].overrides.get()), R"({"name":"Bo","level":3})");
    EXPECT_EQ(list[4].facing, Facing::South);
}

TEST(LooseItemSpawnExitTest, DefaultsAndTheirErrors) {
    std::vector<LooseItem> items;
    // A count of 0 is a valid integer and is kept, while 2.5 is rejected rather than rounded and
    // leaves the default of 1.
    EXPECT_EQ(readInto(readLooseItems, R"([{"id": "i", "item": "rope"}, {"count": 0}, {"count": 2.5}])", items, "items"),
              (Lines{"error: items[2].count: expected an integer, got number"}));
    EXPECT_EQ(items[0].count, 1);
    EXPECT_EQ(items[1].count, 0);
    EXPECT_EQ(items[2].count, 1);

    std::vector<SpawnPoint> spawns;
    EXPECT_EQ(readInto(readSpawnPoints, R"([{"id": "start", "pos": {"x": 2}, "facing": "north"}])", spawns, "spawns"),
              (Lines{"warning: spawns[0].facing: unknown key, ignored (typo?)"}));
    // The position gives only x, so y stays 0; no message is due for a missing coordinate.
    EXPECT_EQ(spawns[0], (SpawnPoint{"start", {2, 0}}));

    std::vector<MapExit> exits;
    // An empty when is present and a null one is absent. The number 1 isn't taken as true for
    // worldMap, which stays false.
    EXPECT_EQ(readInto(readMapExits, R"([{"id": "e", "targetMap": "town", "targetSpawn": "gate",
        "requiresItem": "pass", "worldMap": true, "when": {}}, {"worldMap": 1, "when": null, "targetMap": 3}])",
                       exits, "exits"),
              (Lines{"error: exits[1].targetMap: expected an id string, got number",
                     "error: exits[1].worldMap: expected true or false, got number"}));
    EXPECT_EQ(exits[0].requiresItem, "pass");
    EXPECT_TRUE(exits[0].worldMap);
    EXPECT_TRUE(exits[0].when);
    EXPECT_FALSE(exits[1].worldMap);
    EXPECT_FALSE(exits[1].when);
}

}  // namespace
}  // namespace qm
