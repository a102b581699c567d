/*
 * Checks how world map JSON becomes a WorldMapDoc with regions, encounters, locations and fuel
 * settings. A shared helper states the document defaults, and the tests use it for a default-built
 * document, an almost empty one and one whose keys are all refused. The remaining tests read a
 * full document and then compare how plain records, optionals and lists react to null, wrong types
 * and a second read into the same object.
 */
#include "content/schema/world_map.h"
#include "content/schema/world_map_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(WorldMapDocTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kWorldMapDocFields),
              (Keys{"schemaVersion", "name", "width", "height", "ticksPerCell", "sightRadius", "clockTicksPerCell",
                    "paper", "regions", "locations", "directory", "space", "start", "fuel"}));
    EXPECT_EQ(readFieldKeys(kSurveyRegionFields),
              (Keys{"id", "name", "from", "to", "color", "chancePercent", "encounters"}));
    EXPECT_EQ(readFieldKeys(kSurveyEncounterFields),
              (Keys{"id", "text", "weight", "when", "map", "spawn", "keep", "effects"}));
    EXPECT_EQ(readFieldKeys(kSurveyLocationFields), (Keys{"id", "name", "description", "pos", "map", "spawn",
                                                          "visibleWhen", "size", "hidden", "arrive"}));
    EXPECT_EQ(readFieldKeys(kSurveyFuelFields), (Keys{"var", "perCell", "outMap", "outSpawn", "outLine"}));
}

// Called from more than one test, so a changed default is corrected here once. Several defaults
// are not zero or empty, such as a fuel perCell of 1 and the line "Out of fuel.".
void expectDefaults(const WorldMapDoc& doc) {
    EXPECT_EQ(doc.schemaVersion, 1);
    EXPECT_EQ(doc.width, 40);
    EXPECT_EQ(doc.height, 24);
    EXPECT_EQ(doc.ticksPerCell, 6);
    EXPECT_EQ(doc.sightRadius, 2);
    EXPECT_EQ(doc.clockTicksPerCell, 0);
    EXPECT_EQ(doc.paper, "");
    EXPECT_TRUE(doc.regions.empty() && doc.locations.empty());
    EXPECT_FALSE(doc.directory || doc.space || doc.start);
    EXPECT_EQ(doc.fuel, (SurveyFuel{"", 1, "", "", "Out of fuel."}));
}

TEST(WorldMapDocTest, DefaultBuiltAndAlmostEmptyDocumentsHoldTheDefaults) {
    expectDefaults(WorldMapDoc{});
    WorldMapDoc doc;
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"schemaVersion": 1})", doc), Lines{});
    expectDefaults(doc);
}

TEST(WorldMapDocTest, ReadsAFullDocument) {
    WorldMapDoc doc;
    // Some values are odd on purpose, to show that they are stored as written: "from" lies beyond
    // "to" and the corners are not swapped, chancePercent is 150 and weight is 0.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"schemaVersion": 1, "name": "The Flats", "width": 3, "height": 30,
        "ticksPerCell": 12, "sightRadius": 4, "clockTicksPerCell": 100, "paper": "map.paper",
        "regions": [{"id": "dunes", "name": "Dunes", "from": {"x": 9, "y": 9}, "to": {"x": 1, "y": 2},
            "color": "map.sand", "chancePercent": 150, "encounters": [{"id": "raid", "text": "Raiders!",
            "weight": 0, "when": {"var": "war"}, "map": "raid", "spawn": "edge", "keep": true,
            "effects": {"xp": 3}}]}],
        "locations": [{"id": "town", "name": "Town", "description": "Dusty", "pos": {"x": 5, "y": 6},
            "map": "town", "spawn": "gate", "visibleWhen": {"var": "heard"}, "size": 4, "hidden": true,
            "arrive": {"xp": 1}}],
        "directory": true, "space": true, "start": {"y": 5},
        "fuel": {"var": "fuel", "perCell": 2, "outMap": "stranded", "outSpawn": "wreck", "outLine": "Dry."}})",
                       doc),
              Lines{});
    EXPECT_EQ(doc.width, 3);
    ASSERT_EQ(doc.regions.size(), 1u);
    EXPECT_EQ(doc.regions[0].from, (TilePos{9, 9}));
    EXPECT_EQ(doc.regions[0].chancePercent, 150);
    ASSERT_EQ(doc.regions[0].encounters.size(), 1u);
    const SurveyEncounter& e = doc.regions[0].encounters[0];
    EXPECT_EQ(e.weight, 0);
    EXPECT_EQ(e.when->var, "war");
    EXPECT_TRUE(e.keep);
    EXPECT_EQ(e.effects.xp, 3);
    ASSERT_EQ(doc.locations.size(), 1u);
    EXPECT_EQ(doc.locations[0].size, 4);
    EXPECT_TRUE(doc.locations[0].hidden);
    EXPECT_EQ(doc.locations[0].arrive.xp, 1);
    // The text gives only y, so the position is present and x takes its default of 0.
    EXPECT_EQ(doc.start, (TilePos{0, 5}));
    EXPECT_EQ(doc.fuel, (SurveyFuel{"fuel", 2, "stranded", "wreck", "Dry."}));
}

TEST(WorldMapDocTest, FuelIsARecordByValueAndStartAnOptional) {
    WorldMapDoc doc;
    // A partly filled fuel object sets var and leaves the other members at their defaults, while
    // null for the optional start simply means there is none.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"fuel": {"var": "gas"}, "start": null})", doc), Lines{});
    EXPECT_EQ(doc.fuel, (SurveyFuel{"gas", 1, "", "", "Out of fuel."}));
    EXPECT_FALSE(doc.start);

    // This second read starts from var "gas". Null is an error for the plain fuel record and
    // leaves it unchanged, but the array given for start still makes the optional present, at 0,
    // 0. The start error comes first because the table lists start before fuel.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"fuel": null, "start": [1, 2]})", doc),
              (Lines{"error: start: expected an object, got array", "error: fuel: expected an object, got null"}));
    EXPECT_EQ(doc.fuel.var, "gas");
    EXPECT_EQ(doc.start, (TilePos{0, 0}));

    WorldMapDoc capital;
    // The capital F makes the key unknown, so its var is not taken, and 40.5 is refused, which
    // leaves width at 40.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"Fuel": {"var": "gas"}, "width": 40.5})", capital),
              (Lines{"error: width: expected an integer, got number", "warning: Fuel: unknown key, ignored (typo?)"}));
    expectDefaults(capital);
}

TEST(WorldMapDocTest, ListElementsKeepTheirDefaultsAndOrder) {
    WorldMapDoc doc;
    // The messages follow the nesting: regions[1] reports its bad "from", then its encounters, and
    // then its own stray "colour", before locations is reached. In the encounter, null is fine for
    // the optional "when" but an error for the plain effects record.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"regions": ["x", {"colour": "a.b", "from": 3, "id": "r",
        "encounters": [{"when": null, "effects": null}]}, {"id": "r"}],
        "locations": [{"hidden": "no", "visible": true}]})", doc),
              (Lines{"error: regions[0]: expected an object, got string",
                     "error: regions[1].from: expected an object, got number",
                     "error: regions[1].encounters[0].effects: expected an object, got null",
                     "warning: regions[1].colour: unknown key, ignored (typo?)",
                     "error: locations[0].hidden: expected true or false, got string",
                     "warning: locations[0].visible: unknown key, ignored (typo?)"}));
    ASSERT_EQ(doc.regions.size(), 3u);
    EXPECT_EQ(doc.regions[0], SurveyRegion{});
    EXPECT_EQ(doc.regions[1].id, "r");
    // Two regions with the id "r" are both kept, without a diagnostic from the reader.
    EXPECT_EQ(doc.regions[2].id, "r");
    const SurveyEncounter& e = doc.regions[1].encounters[0];
    // An encounter without a weight gets 10, which differs from the explicit 0 that the full
    // document stores.
    EXPECT_EQ(e.weight, 10);
    EXPECT_FALSE(e.when);
    EXPECT_EQ(e.effects, Effects{});
    EXPECT_EQ(doc.locations[0].size, 1);
    EXPECT_FALSE(doc.locations[0].hidden);

    // A mistyped list leaves the three regions from the read above in place.
    EXPECT_EQ(readInto(readWorldMapDoc, R"({"regions": {}})", doc), (Lines{"error: regions: expected an array, got object"}));
    EXPECT_EQ(doc.regions.size(), 3u);
}

}  // namespace
}  // namespace qm
