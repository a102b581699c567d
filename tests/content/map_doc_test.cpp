/*
 * Covers the map document in two parts. The MapDocTest cases parse JSON with readMapDoc and
 * compare both the stored fields and the exact diagnostic lines that readInto returns, where an
 * empty Lines{} means nothing was reported. The MapGridTest cases skip JSON and build documents in
 * memory to check cell lookup, key assignment, cell writes and zone hitches. Layers hold rows of
 * one-character keys and tileKeys links each key to a tile name, so a cell lookup crosses both,
 * and '.' stands for an empty cell throughout.
 */
#include "content/map_doc.h"
#include "content/map_doc_fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "schema/record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

// Order counts here, not only membership: diagnostics come out in table order, so moving a row
// also reorders the lines that the reading tests expect.
TEST(MapDocTest, RootTableHasTheThirtyThreeKeysInWritingOrder) {
    EXPECT_EQ(readFieldKeys(kMapDocFields),
              (std::vector<std::string_view>{
                  "schemaVersion", "id", "name", "palette", "width", "height", "tileKeys", "layers", "objects",
                  "npcs", "items", "spawns", "exits", "overlays", "zones", "triggers", "ambient", "ambientWhen",
                  "lights", "haze", "fog", "indoors", "adrift", "scalePercent", "place", "helm", "ambience",
                  "music", "musicWhen", "ambienceWhen", "drift", "roofs", "ambientSounds"}));
    EXPECT_EQ(readFieldKeys(kTileKeyFields), (std::vector<std::string_view>{"key", "tile"}));
    EXPECT_EQ(readFieldKeys(kMapLayersFields), (std::vector<std::string_view>{"ground", "floor", "walls"}));
}

TEST(MapDocTest, DefaultBuiltAndConstructedMaps) {
    const MapDoc d;
    EXPECT_EQ(d.schemaVersion, 1);
    // -1 is what scalePercent holds until a read stores an integer in it.
    EXPECT_EQ(d.scalePercent, -1);
    EXPECT_EQ(d.width, 0);
    EXPECT_FALSE(d.fog || d.drift || d.indoors || d.adrift);

    // The size sits between the name and the palette, unlike the JSON key order. Id, name and
    // palette are all strings, so a mix-up would compile and only these comparisons would show it.
    const MapDoc m("yard", "The Yard", 12, 8, "base");
    EXPECT_EQ(m.id, "yard");
    EXPECT_EQ(m.name, "The Yard");
    EXPECT_EQ(m.width, 12);
    EXPECT_EQ(m.height, 8);
    EXPECT_EQ(m.palette, "base");
    EXPECT_EQ(m.schemaVersion, 1);
    EXPECT_EQ(m.scalePercent, -1);
    EXPECT_TRUE(m.tileKeys.empty() && m.layers.ground.empty() && m.objects.empty());
}

TEST(MapDocTest, AMinimalDocumentLeavesEverythingElseEmpty) {
    MapDoc m;
    EXPECT_EQ(readInto(readMapDoc, R"({"schemaVersion": 1, "id": "m", "name": "M", "palette": "base",
        "width": 4, "height": 3})", m),
              Lines{});
    MapDoc expected("m", "M", 4, 3, "base");
    EXPECT_EQ(m, expected);
    // Equality with a constructed map would also hold if both shared a wrong default, so the empty
    // state is spelled out as well.
    EXPECT_TRUE(m.tileKeys.empty() && m.objects.empty() && m.npcs.empty() && m.items.empty() && m.spawns.empty() &&
                m.exits.empty() && m.overlays.empty() && m.zones.empty() && m.triggers.empty() &&
                m.ambientWhen.empty() && m.lights.empty() && m.musicWhen.empty() && m.ambienceWhen.empty() &&
                m.roofs.empty() && m.ambientSounds.empty());
    EXPECT_EQ(m.layers, MapLayers{});
    EXPECT_FALSE(m.fog || m.drift || m.indoors || m.adrift);
    EXPECT_EQ(m.scalePercent, -1);
}

TEST(MapDocTest, ReadingStoresKeysAndRowsAsGiven) {
    MapDoc m;
    // Reading checks types, not meaning: width 600, height 0, the two-character key and the
    // repeated "g" pass without a line. The expected errors follow the field table, which is why
    // indoors comes before scalePercent although the JSON has them the other way round.
    EXPECT_EQ(readInto(readMapDoc, R"({"width": 600, "height": 0,
        "tileKeys": [{"key": "ab", "tile": "x"}, {"key": "", "tile": "y"}, {"key": ".", "tile": "z"},
                     {"key": "g", "tile": "grass"}, {"key": "g", "tile": "gravel"}, 3],
        "layers": {"ground": ["gggggggggggg"], "floor": ["a", "b", "c", 7], "roof": []},
        "scalePercent": 50.5, "indoors": "yes", "helm": 4, "fog": null, "drift": {}})", m),
              (Lines{"error: tileKeys[5]: expected an object, got number",
                     "error: layers.floor[3]: expected a string, got number",
                     "warning: layers.roof: unknown key, ignored (typo?)",
                     "error: indoors: expected true or false, got string",
                     "error: scalePercent: expected an integer, got number",
                     "error: helm: expected an id string, got number"}));
    EXPECT_EQ(m.width, 600);
    EXPECT_EQ(m.height, 0);
    // The number 3 in the list is reported but keeps its slot as a default TileKey, so list
    // positions still match the indexes in the messages.
    ASSERT_EQ(m.tileKeys.size(), 6u);
    EXPECT_EQ(m.tileKeys[0].key, "ab");
    EXPECT_EQ(m.tileKeys[5], TileKey{});
    EXPECT_EQ(m.layers.floor, (std::vector<std::string>{"a", "b", "c", ""}));
    // A value of the wrong type leaves the default in place; 50.5 is not cut down to 50.
    EXPECT_EQ(m.scalePercent, -1);
    EXPECT_FALSE(m.indoors);
    // null counts as absent and is not reported, while the empty object for drift creates one with
    // its default speed of 30.
    EXPECT_FALSE(m.fog);
    ASSERT_TRUE(m.drift);
    EXPECT_EQ(m.drift->speed, 30);
}

TEST(MapDocTest, ListsGivenAsObjectsAreReportedAndStayEmpty) {
    MapDoc m;
    // A container of the wrong type gives one error and leaves the field empty. In an array of the
    // right type only the bad element is reported, and it stays as an empty string, so ["a", 2]
    // reads as "a" and "".
    EXPECT_EQ(readInto(readMapDoc, R"({"objects": {}, "tileKeys": 1, "layers": [], "triggers": {},
        "ambientSounds": ["a", 2]})", m),
              (Lines{"error: tileKeys: expected an array, got number", "error: layers: expected an object, got array",
                     "error: objects: expected an array, got object", "error: triggers: expected an array, got object",
                     "error: ambientSounds[1]: expected an id string, got number"}));
    EXPECT_TRUE(m.objects.empty() && m.tileKeys.empty() && m.triggers.empty());
    EXPECT_EQ(m.ambientSounds, (std::vector<std::string>{"a", ""}));
}

TEST(MapDocTest, OneFileUsingEveryKeyReadsCleanly) {
    std::ifstream in(std::string(QM_TEST_DATA) + "/maps/every_key.json", std::ios::binary);
    ASSERT_TRUE(in) << "missing test data";
    std::stringstream text;
    text << in.rdbuf();
    Diagnostics diagnostics;
    const std::string file = "maps/every_key.json";
    const auto json = parseJsonWithDiagnostics(text.str(), diagnostics, file);
    ASSERT_TRUE(json);
    // Ties the data file to the field table: a key added to kMapDocFields fails here until the
    // file uses it too. Only top-level keys are compared.
    for (const auto& row : readFieldKeys(kMapDocFields)) EXPECT_TRUE(json->contains(std::string(row))) << row;

    MapDoc m;
    readMapDoc(*json, m, ReadContext{&diagnostics, &file}, "");
    // Warnings fail the test as well as errors, each with its own text, so an unknown key in the
    // file shows up by name.
    for (const Diagnostic& d : diagnostics) ADD_FAILURE() << formatDiagnostic(d);
    // at(0) throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(m.objects.at(0).lock->orValue, 60);
    EXPECT_EQ(m.npcs.at(0).overrides.get()["name"], "Bo");
    EXPECT_EQ(m.overlays.at(0).objects.at(0).id, "boat");
    EXPECT_EQ(m.zones.at(0).hitch, Facing::South);
    EXPECT_EQ(m.triggers.at(0).repeat, RepeatMode::EveryTime);
    EXPECT_EQ(m.lights.at(0).light.cycleMs, 500);
    EXPECT_EQ(m.fog->density, 120);
    EXPECT_EQ(m.drift->speed, -20);
    EXPECT_FALSE(m.roofs.at(0).ridgeAlongX);
    EXPECT_EQ(m.scalePercent, 50);
    EXPECT_EQ(m.ambientSounds, (std::vector<std::string>{"gull", "bell"}));
    EXPECT_EQ(*m.tileAt(MapLayer::Ground, {2, 2}), "water");
    EXPECT_EQ(m.hitchAt({3, 2}), Facing::South);
}

// ---------------------------------------------------------------------------------------------------------
// The grid

MapDoc raggedMap() {
    MapDoc m("m", "M", 4, 3, "base");
    // The key list has 'g' twice, a key too long for a cell and an entry for '.', so lookups have
    // to choose or pass over each of them.
    m.tileKeys = {{"g", "grass"}, {"w", "wall"}, {"g", "gravel"}, {"ab", "long"}, {".", "dot"}};
    m.layers.ground = {"gwgw", "gg", "gwgwgw", "gggg"};  // a short row, a long row, a row past the height
    return m;
}

TEST(MapGridTest, ContainsIsTheRectangleFromOrigin) {
    const MapDoc m("m", "M", 4, 3, "base");
    EXPECT_TRUE(m.contains({0, 0}));
    EXPECT_TRUE(m.contains({3, 2}));
    // One step outside each side. The width and height are exclusive, so the last cell of a 4 by 3
    // map is {3, 2}.
    for (const TilePos p : {TilePos{4, 0}, TilePos{0, 3}, TilePos{-1, 0}, TilePos{0, -1}}) EXPECT_FALSE(m.contains(p));
}

TEST(MapGridTest, MissingCellsReadAsEmpty) {
    // A key is returned only when the position is inside the map rectangle and the stored row
    // reaches that far. Either limit alone would let some of these cells through.
    const MapDoc m = raggedMap();
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {1, 0}), 'w');
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {1, 1}), 'g');
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {2, 1}), '.');   // past a short row
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {3, 2}), 'w');
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {4, 2}), '.');   // beyond the width, though the row goes on
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {0, 3}), '.');   // beyond the height, though the layer goes on
    EXPECT_EQ(m.keyAt(MapLayer::Ground, {-1, 0}), '.');
    EXPECT_EQ(m.keyAt(MapLayer::Floor, {0, 0}), '.');    // an empty layer
    // An empty cell has no tile even though raggedMap lists "." with the tile "dot".
    EXPECT_EQ(m.tileAt(MapLayer::Ground, {2, 1}), nullptr);
    EXPECT_EQ(m.tileAt(MapLayer::Walls, {0, 0}), nullptr);
}

TEST(MapGridTest, TileForKeyTakesTheFirstOneCharacterKey) {
    const MapDoc m = raggedMap();
    ASSERT_NE(m.tileForKey('g'), nullptr);
    EXPECT_EQ(*m.tileForKey('g'), "grass");
    EXPECT_EQ(*m.tileAt(MapLayer::Ground, {0, 0}), "grass");
    EXPECT_EQ(*m.tileAt(MapLayer::Ground, {1, 0}), "wall");
    EXPECT_EQ(m.tileForKey('.'), nullptr);
    // The whole key has to match: 'a' does not find the entry "ab".
    EXPECT_EQ(m.tileForKey('a'), nullptr);
    EXPECT_EQ(m.tileForKey('z'), nullptr);
}

TEST(MapGridTest, RowsSelectsALayerAndFallsBackToGround) {
    MapDoc m = raggedMap();
    m.layers.floor = {"f"};
    m.layers.walls = {"w"};
    // Addresses are compared, so rows must hand out the layer itself and not a copy.
    EXPECT_EQ(&m.rows(MapLayer::Ground), &m.layers.ground);
    EXPECT_EQ(&m.rows(MapLayer::Floor), &m.layers.floor);
    EXPECT_EQ(&std::as_const(m).rows(MapLayer::Walls), &m.layers.walls);
    // 3 is outside the enumerators; rows falls back to ground for it, while mapLayerName answers
    // "?".
    EXPECT_EQ(&m.rows(static_cast<MapLayer>(3)), &m.layers.ground);
    EXPECT_EQ(mapLayerName(MapLayer::Ground), "ground");
    EXPECT_EQ(mapLayerName(MapLayer::Floor), "floor");
    EXPECT_EQ(mapLayerName(MapLayer::Walls), "walls");
    EXPECT_EQ(mapLayerName(static_cast<MapLayer>(3)), "?");
}

TEST(MapGridTest, KeyForTileHandsOutKeysInOrder) {
    MapDoc m("m", "M", 4, 4, "base");
    // The candidates are the tile's first character, then its capital, then a fixed text that
    // begins a, b, c. For "granite" both 'g' and 'G' are taken, so it gets 'a'; later "Rope" finds
    // 'R' and 'a' taken and gets 'b'.
    EXPECT_EQ(m.keyForTile("grass"), 'g');
    EXPECT_EQ(m.keyForTile("gravel"), 'G');
    EXPECT_EQ(m.keyForTile("granite"), 'a');
    EXPECT_EQ(m.keyForTile("rock"), 'r');
    EXPECT_EQ(m.keyForTile("grass"), 'g');  // an existing key is reused
    EXPECT_EQ(m.keyForTile("Rust"), 'R');   // upper case: no capital candidate
    EXPECT_EQ(m.keyForTile("Rope"), 'b');
    EXPECT_EQ(m.keyForTile("9lives"), '9');
    EXPECT_EQ(m.keyForTile("9more"), 'c');
    EXPECT_EQ(m.keyForTile("\xC3\xA9tain"), 'd');  // a non-ASCII first byte starts with the fixed text
    // '.' would make the cell read as empty and '-' is never handed out, so both names go straight
    // to the fixed text.
    EXPECT_EQ(m.keyForTile(".dot"), 'e');
    EXPECT_EQ(m.keyForTile("-dash"), 'f');
    EXPECT_EQ(m.tileKeys.size(), 11u);
    EXPECT_EQ(m.tileKeys.back(), (TileKey{"f", "-dash"}));
}

TEST(MapGridTest, KeyForTileSkipsLongKeysAndCountsDuplicates) {
    MapDoc m("m", "M", 4, 4, "base");
    m.tileKeys = {{"ab", "long"}, {"", "long"}, {"x", "ex"}, {"x", "other"}};
    // "long" is already listed twice, but neither "ab" nor "" fits in one cell, so it receives a
    // fresh key.
    EXPECT_EQ(m.keyForTile("long"), 'l');
    EXPECT_EQ(m.keyForTile("other"), 'x');  // the second entry for 'x' still names it
    EXPECT_EQ(m.keyForTile("xylo"), 'X');
}

TEST(MapGridTest, TheNinetyFirstTileGetsNoKey) {
    MapDoc m("m", "M", 2, 2, "base");
    std::string used;
    for (int i = 0; i < 90; ++i) {
        const char key = m.keyForTile("t" + std::to_string(i));
        // '.' is the answer for "no key left", so it can never be a real key.
        ASSERT_NE(key, '.') << i;
        EXPECT_EQ(used.find(key), std::string::npos) << key;
        EXPECT_FALSE(key == '-' || key == '"' || key == '\\');
        used += key;
    }
    EXPECT_EQ(m.keyForTile("t90"), '.');
    EXPECT_EQ(m.tileKeys.size(), 90u);
    // The refusal comes before the layer is filled, so the ground stays without rows. The next
    // write succeeds because "t5" already has its key.
    EXPECT_FALSE(m.setCell(MapLayer::Ground, {0, 0}, "t90"));
    EXPECT_TRUE(m.layers.ground.empty());
    EXPECT_TRUE(m.setCell(MapLayer::Ground, {0, 0}, "t5"));
}

TEST(MapGridTest, SetCellWritesFillsAndRefuses) {
    MapDoc m("m", "M", 3, 2, "base");
    EXPECT_TRUE(m.setCell(MapLayer::Floor, {1, 1}, ""));  // clearing an empty layer changes nothing
    EXPECT_TRUE(m.layers.floor.empty());
    EXPECT_TRUE(m.setCell(MapLayer::Floor, {1, 1}, "grass"));
    // The first write to an empty layer fills it with '.' to the full map size, here two rows of
    // three, and then sets the cell.
    EXPECT_EQ(m.layers.floor, (std::vector<std::string>{"...", ".g."}));
    EXPECT_EQ(*m.tileAt(MapLayer::Floor, {1, 1}), "grass");
    EXPECT_TRUE(m.setCell(MapLayer::Floor, {1, 1}, ""));
    EXPECT_EQ(m.layers.floor[1], "...");
    EXPECT_FALSE(m.setCell(MapLayer::Floor, {3, 0}, "grass"));
    EXPECT_FALSE(m.setCell(MapLayer::Floor, {0, -1}, "grass"));

    m.layers.walls = {"w", ""};  // a ragged layer is not filled
    // {1, 0} lies inside the 3 by 2 map but past the end of row "w". Clearing is refused in the
    // same way on the next line.
    EXPECT_FALSE(m.setCell(MapLayer::Walls, {1, 0}, "wall"));
    EXPECT_FALSE(m.setCell(MapLayer::Walls, {0, 1}, ""));
    EXPECT_EQ(m.tileKeys.back(), (TileKey{"w", "wall"}));  // the key stays although the write was refused
    EXPECT_TRUE(m.setCell(MapLayer::Walls, {0, 0}, "grass"));
    EXPECT_EQ(m.layers.walls, (std::vector<std::string>{"g", ""}));
}

TEST(MapGridTest, HitchAtTakesTheFirstQualifyingZone) {
    MapDoc m("m", "M", 10, 10, "base");
    auto zone = [](bool decor, std::optional<Facing> hitch, TilePos from, TilePos to) {
        Zone z;
        z.decor = decor;
        z.hitch = hitch;
        z.from = from;
        z.to = to;
        return z;
    };
    // The first zone has no hitch and the second is not decor, so neither qualifies. The third has
    // its corners reversed and still covers 2 to 5 on both axes, which makes {3, 3} West before
    // the fourth zone is reached.
    m.zones = {zone(true, std::nullopt, {0, 0}, {9, 9}), zone(false, Facing::East, {0, 0}, {9, 9}),
               zone(true, Facing::West, {5, 5}, {2, 2}), zone(true, Facing::North, {0, 0}, {9, 9})};
    EXPECT_EQ(m.hitchAt({3, 3}), Facing::West);
    EXPECT_EQ(m.hitchAt({8, 8}), Facing::North);
    EXPECT_EQ(m.hitchAt({10, 10}), std::nullopt);
    m.zones.pop_back();
    // The first two zones still cover {8, 8}, but covering a cell is not enough.
    EXPECT_EQ(m.hitchAt({8, 8}), std::nullopt);
}

}  // namespace
}  // namespace qm
