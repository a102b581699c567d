/*
 * Checks the rules that need a whole map document, such as grid sizes, tile keys, positions,
 * duplicate ids and references between parts of the map. A map is put together as JSON text, read
 * into a MapDoc and given to validateMapDoc, and the findings are compared in order. The last test
 * goes through loadContent with real files in a temporary folder instead, to show that size limits
 * also hold on the way in from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/map_doc.h"
#include "validate_test_support.h"

namespace qm {
namespace {

using test::Found;

// The map rules' findings for a small map (4 wide, 3 high, key 'a' = grass) with the given members added.
Found mapRules(std::string_view members, const RefResolver* resolver = nullptr) {
    // The object is left open so that the members can be added before the closing brace. A member
    // given twice takes its later value: the first tile key case replaces the base list, and so
    // 'a' is an unknown key in its ground layer.
    std::string text = R"({"id": "m", "name": "M", "palette": "p", "width": 4, "height": 3,
                           "tileKeys": [{"key": "a", "tile": "grass"}])";
    if (!members.empty()) text += std::string(", ") + std::string(members);
    text += "}";
    const MapDoc map = test::readClean<MapDoc>(text, readMapDoc);
    Diagnostics d;
    validateMapDoc(map, resolver, d, "maps/m.json");
    Found out;
    // Only warnings get a prefix, so an expected line without "W " also states that the finding is
    // an error. The file name is left out.
    for (const Diagnostic& e : d)
        out.push_back((e.severity == Severity::Warning ? "W " : "") + e.path + ": " + e.message);
    return out;
}

// An unknown key is reported once for a row, at its first cell: "bbbb" gives x=0 only. In an
// overlay, '-' is accepted without a tile key, and after the short row "ab" the next one, "x",
// adds no message. The accented letter takes two bytes in UTF-8 and so is not one character. The
// second '#' is a duplicate, but the first still counts, so the walls layer passes.
TEST(MapRules, TileKeysAndLayerGrids) {
    struct Case {
        const char* members;
        Found found;
    } cases[] = {
        {R"("tileKeys": [{"key": "ab", "tile": "t"}], "layers": {"ground": ["a...", "....", "...."]})",
         {"tileKeys[0].key: must be exactly one character", "layers.ground[0]: unknown tile key 'a' at x=0"}},
        {R"("tileKeys": [{"key": ".", "tile": "t"}, {"key": " ", "tile": "t"}, {"key": "-", "tile": "t"},
                         {"key": "\\", "tile": "t"}, {"key": "\u00e9", "tile": "t"}, {"key": "#", "tile": "t"},
                         {"key": "#", "tile": "t"}], "layers": {"walls": ["#...", "....", "...."]})",
         {"tileKeys[0].key: '.' is reserved for empty cells",
          "tileKeys[1].key: must be printable ASCII, not a space, '\"' or '\\'",
          "tileKeys[2].key: must be printable ASCII, not a space, '\"' or '\\'",
          "tileKeys[3].key: must be printable ASCII, not a space, '\"' or '\\'",
          "tileKeys[4].key: must be exactly one character", "tileKeys[6].key: duplicate key '#'"}},
        // A layer of the wrong height is reported once, its rows not at all; the other layers still are.
        {R"("layers": {"ground": ["aaaa", "aaaa"], "floor": ["a.b.", "a", "bbbb"]})",
         {"layers.ground: has 2 rows, map height is 3", "layers.floor[0]: unknown tile key 'b' at x=2",
          "layers.floor[1]: row has 1 cells, map width is 4", "layers.floor[2]: unknown tile key 'b' at x=0"}},
        {R"("layers": {"ground": ["aaaa", "aaaa", "aaaa"]}, "overlays": [{"id": "flood", "layers": {"floor": ["-.a-", "ab", "x"]},
             "objects": [{"id": "o", "template": "t"}], "removeObjects": ["gone"]}])",
         {"overlays[0].layers.floor[1]: needs 4 characters", "W overlays[0].removeObjects[0]: no base object 'gone'"}},
    };
    for (const Case& c : cases) EXPECT_EQ(mapRules(c.members), c.found) << c.members;
}

// Objects and NPCs share one set of instance ids, so the NPC "crate" clashes with the object.
// Spawns have their own, so the spawn "crate" does not. The talk trigger on "crate" passes because
// an NPC has that id, while "lamp" is only an object, which fails both as a talk target and as the
// helm.
TEST(MapRules, PlacementsExitsZonesAndTriggers) {
    // Everything named exists but the item "nail", so only the map's own rules report.
    struct AllButNail : RefResolver {
        bool has(RefKind kind, std::string_view id) const override { return kind != RefKind::Item || id != "nail"; }
    } known;
    // The map holds x 0 to 3 and y 0 to 2, so x=4, x=-1 and y=3 are outside. Only cell (0,0) has a
    // floor, so "sign" at (1,0) gets a warning. "lamp" shares (0,0) with "crate" and is warned
    // about, but "door", which has a visibleWhen, is not. Zone corners may come in either order:
    // (3,2) to (2,0) covers x 2 to 3 and y 0 to 2. The first "start" at (3,2) lies inside that,
    // the duplicate at (3,3) would not.
    EXPECT_EQ(mapRules(R"("layers": {"floor": ["a...", "....", "...."]},
        "objects": [{"id": "crate", "template": "t", "pos": {"x": 0, "y": 0}},
                    {"id": "lamp", "template": "t", "pos": {"x": 0, "y": 0}},
                    {"id": "sign", "template": "t", "pos": {"x": 1, "y": 0}},
                    {"id": "far", "template": "t", "pos": {"x": 4, "y": 0}},
                    {"id": "door", "template": "t", "pos": {"x": 0, "y": 0}, "visibleWhen": {"var": "v", "gte": 1},
                     "lock": {"openWhen": {"quest": "q"}}}],
        "npcs": [{"id": "crate", "template": "n", "pos": {"x": 1, "y": 1}}, {"id": "wren", "template": "n"}],
        "items": [{"id": "coin", "item": "rope", "pos": {"x": -1, "y": 0}}],
        "spawns": [{"id": "crate", "pos": {"x": 2, "y": 2}}, {"id": "start", "pos": {"x": 3, "y": 2}},
                   {"id": "start", "pos": {"x": 3, "y": 3}}],
        "exits": [{"id": "out", "targetMap": "quay"}, {"id": "sea", "worldMap": true, "pos": {"x": 3, "y": 0}}],
        "zones": [{"id": "yard", "from": {"x": 3, "y": 2}, "to": {"x": 2, "y": 0}, "watchedBy": "f", "ejectTo": "start"},
                  {"id": "yard", "from": {"x": 0, "y": 0}, "to": {"x": 9, "y": 0}, "watchedBy": "f"}],
        "triggers": [{"id": "t", "on": "talk", "target": "crate"}, {"id": "t", "on": "talk", "target": "lamp"},
                     {"id": "c", "on": "collect", "target": "nail"}, {"id": "z", "on": "enter_zone", "target": "yard"}],
        "helm": "lamp")",
                       &known),
              (Found{
                  "W objects[2].pos: object stands on an empty cell",
                  "objects[3].pos: outside the map",
                  "npcs[0].id: duplicate instance id 'crate'",
                  "items[0].pos: outside the map",
                  "spawns[2].id: duplicate spawn id 'start'",
                  "spawns[2].pos: outside the map",
                  "exits[0]: an exit needs a target map and spawn (or 'To the survey map')",
                  "objects[4].lock.openWhen: a quest condition needs a stage",
                  "helm: no NPC 'lamp' placed on this map",
                  "W objects[1]: 'lamp' stands on the same tile as 'crate': only one of them can be used",
                  "zones[0].ejectTo: the spawn people are walked back to is inside the zone",
                  "zones[1].id: duplicate zone id 'yard'",
                  "zones[1]: outside the map",
                  "zones[1].ejectTo: a watched zone needs a spawn to walk people back to",
                  "triggers[1].id: duplicate trigger id 't'",
                  "triggers[1].target: no talk target 'lamp' on this map",
                  "triggers[2].target: no collect target 'nail' on this map",
              }));
}

TEST(MapRules, OnlyASizeTheGameCanHoldGetsTheGridRules) {
    // The duplicate spawn is a probe: its message appears only if the rules after the size check
    // have run.
    const char* dup = R"("spawns": [{"id": "s"}, {"id": "s"}])";
    // mapRules cannot be used here because it fixes the size at 4 by 3.
    const auto sized = [&](int w, int h) {
        const std::string text = R"({"id": "m", "name": "M", "palette": "p", "width": )" + std::to_string(w) +
                                 R"(, "height": )" + std::to_string(h) + ", " + dup + "}";
        Diagnostics d;
        validateMapDoc(test::readClean<MapDoc>(text, readMapDoc), nullptr, d, "maps/m.json");
        return test::pathsAndMessages(d);
    };
    // A bad size is the only finding, and the duplicate spawn goes unreported. One bad side is
    // enough, as the height of 0 with a good width shows.
    EXPECT_EQ(sized(513, 3), Found{"width: must be at most 512"});
    EXPECT_EQ(sized(3, 0), Found{"height: must be at least 1"});
    // 512 is still allowed on both sides, so the further rules run and find the duplicate.
    EXPECT_EQ(sized(512, 512), Found{"spawns[1].id: duplicate spawn id 's'"});
}

// Sizes that once loaded and then exhausted memory at a new game or on the way out to the survey map.
TEST(MapRules, HugeMapsAndSurveyMapsAreRefusedAtLoad) {
    // The folder name is fixed, so whatever an interrupted run left behind is removed first. The
    // maps folder must exist before the files are written, since ofstream creates no folders.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_validate_huge";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "maps");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before loadContent reads them.
    std::ofstream(dir / "config.json") << R"({"schemaVersion": 1, "playerTemplate": "p", "playerSpawn": "s"})";
    std::ofstream(dir / "palettes.json")
        << R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P", "colors": [{"role": "a", "hex": "#000000"}]}]})";
    // 2147483647 is the largest 32-bit signed value, so the number itself can be read and it is
    // the limit check that has to refuse it.
    std::ofstream(dir / "maps" / "staithe.json")
        << R"({"schemaVersion":1,"id":"staithe","name":"S","palette":"p","width":2147483647,"height":2147483647})";
    std::ofstream(dir / "worldmap.json") << R"({"schemaVersion": 1, "width": 2147483647, "height": 2147483647})";
    const LoadedContent loaded = loadContent(platform::DirectoryVfs(dir.string()));
    // The paths alone do not tell the documents apart, but the limits do: 512 belongs to the map,
    // 200 to the survey map.
    EXPECT_EQ(test::pathsAndMessages(loaded.diagnostics),
              (Found{"width: must be at most 512", "height: must be at most 512", "width: must be at most 200",
                     "height: must be at most 200"}));
    // Two sides in two documents make four, so every finding above counts as an error and none as
    // a warning.
    EXPECT_EQ(loaded.diagnostics.errorCount(), 4u) << "start-up refuses the content";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
