/*
 * Checks how map overlays, zones and triggers are read from JSON, and which tiles a zone contains.
 * The table tests pin key and enum word order, which shows up in the order of messages and in
 * their lists of allowed words. The reading tests mix good and bad entries in one array, so they
 * also prove that a bad entry keeps its slot and that later entries keep their index.
 */
#include "content/schema/map_overlays.h"
#include "content/schema/map_overlays_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(MapOverlaysTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kMapOverlayFields), (Keys{"id", "when", "layers", "objects", "removeObjects"}));
    EXPECT_EQ(readFieldKeys(kZoneFields), (Keys{"id", "from", "to", "decor", "decorTags", "hitch", "watchedBy",
                                                "allowedWhen", "watchLine", "ejectTo", "caughtEffects"}));
    EXPECT_EQ(readFieldKeys(kTriggerFields), (Keys{"id", "on", "target", "when", "effects", "repeat"}));
    // These joined names are the same text that an unknown word's message prints after "allowed:",
    // so reordering or renaming a word changes messages too.
    EXPECT_EQ(enumNameList<TriggerOn>(), "enter_zone, interact, talk, kill, collect");
    EXPECT_EQ(enumNameList<RepeatMode>(), "once, every_time");
}

TEST(MapOverlayTest, ReadsLayersObjectsAndRemovals) {
    std::vector<MapOverlay> list;
    // Warnings for a nested object come out while the objects field is read, so zz precedes the
    // removeObjects error. The overlay's own stray key, remove, is reported after its fields. The
    // number 3 in removeObjects still takes a slot, as an empty string.
    EXPECT_EQ(readInto(readMapOverlays, R"([{"id": "flood", "when": {"var": "flooded"},
        "layers": {"floor": ["~~"]}, "objects": [{"id": "boat", "template": "boat", "zz": 1}],
        "removeObjects": ["a", "b", 3], "remove": ["c"]}, {}])", list, "overlays"),
              (Lines{"warning: overlays[0].objects[0].zz: unknown key, ignored (typo?)",
                     "error: overlays[0].removeObjects[2]: expected an id string, got number",
                     "warning: overlays[0].remove: unknown key, ignored (typo?)"}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].when.var, "flooded");
    EXPECT_EQ(list[0].layers.floor, (std::vector<std::string>{"~~"}));
    ASSERT_EQ(list[0].objects.size(), 1u);
    EXPECT_EQ(list[0].objects[0].facing, Facing::South);
    EXPECT_EQ(list[0].removeObjects, (std::vector<std::string>{"a", "b", ""}));
    // No `when`: the empty condition, which always holds.
    EXPECT_EQ(list[1].when, Condition{});
}

// Absent and null both leave hitch empty. A bad value makes it present with Facing::North, so "up"
// and 2 each give an error and a usable facing, unlike a placement's plain facing member, which
// falls back to South.
TEST(ZoneTest, HitchIsAnOptionalFacingThatStaysPresentAfterAnError) {
    std::vector<Zone> list;
    EXPECT_EQ(readInto(readZones, R"([5, {"id": "dock"}, {"hitch": null}, {"hitch": "up"}, {"hitch": 2},
        {"hitch": "east", "decor": "yes"}])", list, "zones"),
              (Lines{"error: zones[0]: expected an object, got number",
                     "error: zones[3].hitch: unknown value 'up' (allowed: north, east, south, west)",
                     "error: zones[4].hitch: expected a string, got number",
                     "error: zones[5].decor: expected true or false, got string"}));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], Zone{});
    EXPECT_EQ(list[1].id, "dock");
    EXPECT_FALSE(list[1].hitch);
    EXPECT_FALSE(list[2].hitch);
    EXPECT_EQ(list[3].hitch, Facing::North);
    EXPECT_EQ(list[4].hitch, Facing::North);
    EXPECT_EQ(list[5].hitch, Facing::East);
    EXPECT_FALSE(list[5].decor);
}

TEST(ZoneTest, ReadsWatchersAndContainsEitherCornerOrder) {
    Zone z;
    EXPECT_EQ(readInto(readZone, R"({"id": "yard", "from": {"x": 5, "y": 2}, "to": {"x": 1, "y": 4}, "decor": true,
        "decorTags": ["tent"], "watchedBy": "guard", "allowedWhen": {"item": "papers"}, "watchLine": "Halt!",
        "ejectTo": "gate", "caughtEffects": {"xp": -1}})", z),
              Lines{});
    EXPECT_EQ(z.decorTags, (std::vector<std::string>{"tent"}));
    EXPECT_EQ(z.allowedWhen->item, "papers");
    EXPECT_EQ(z.caughtEffects.xp, -1);
    // Here from is (5,2) and to is (1,4), so x already runs backwards; swapping the corners makes
    // y run backwards instead. Both must cover x 1 to 5 and y 2 to 4 with the edges included.
    Zone swapped = z;
    std::swap(swapped.from, swapped.to);
    // The grid reaches one tile past the zone on the far sides, x 6 and y 5, so an off-by-one at
    // an edge would fail.
    for (int y = 0; y <= 5; ++y) {
        for (int x = 0; x <= 6; ++x) {
            const bool inside = x >= 1 && x <= 5 && y >= 2 && y <= 4;
            EXPECT_EQ(z.contains({x, y}), inside) << x << "," << y;
            EXPECT_EQ(swapped.contains({x, y}), inside) << x << "," << y;
        }
    }
    // A default zone isn't empty: it covers the origin tile.
    EXPECT_TRUE(Zone{}.contains({0, 0}));
    EXPECT_FALSE(Zone{}.contains({-1, 0}));
}

TEST(TriggerTest, EnumWordsAreExact) {
    std::vector<Trigger> list;
    EXPECT_EQ(readInto(readTriggers, R"([{"id": "t", "on": "talk", "target": "bo", "when": {"var": "v"},
        "effects": {"xp": 5}, "repeat": "every_time"}, {"on": "Talk", "repeat": "always"}, {"on": 1}, {}])", list,
                       "triggers"),
              (Lines{"error: triggers[1].on: unknown value 'Talk' (allowed: enter_zone, interact, talk, kill, collect)",
                     "error: triggers[1].repeat: unknown value 'always' (allowed: once, every_time)",
                     "error: triggers[2].on: expected a string, got number"}));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].on, TriggerOn::Talk);
    EXPECT_EQ(list[0].repeat, RepeatMode::EveryTime);
    EXPECT_EQ(list[0].effects.xp, 5);
    // Entries 1 to 3 cover a wrong word, a wrong type and a missing key; each ends with the
    // trigger's defaults.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(list[i].on, TriggerOn::EnterZone);
        EXPECT_EQ(list[i].repeat, RepeatMode::Once);
    }
    // A value that isn't an array leaves the list untouched, so the four triggers from the first
    // read are still there.
    EXPECT_EQ(readInto(readTriggers, "{}", list, "triggers"), (Lines{"error: triggers: expected an array, got object"}));
    EXPECT_EQ(list.size(), 4u);

    TriggerOn on = TriggerOn::Kill;
    EXPECT_EQ(readInto(readTriggerOn, R"("collect")", on), Lines{});
    EXPECT_EQ(on, TriggerOn::Collect);
    RepeatMode repeat = RepeatMode::EveryTime;
    // Read on its own, an enum keeps the value it had before the failed read, here EveryTime and
    // not the Once default. With no path given, the message has no field name.
    EXPECT_EQ(readInto(readRepeatMode, "null", repeat), (Lines{"error: expected a string, got null"}));
    EXPECT_EQ(repeat, RepeatMode::EveryTime);
}

}  // namespace
}  // namespace qm
