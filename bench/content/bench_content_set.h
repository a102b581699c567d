// A synthetic content set of about 2,000 documents (tiles, items, factions, NPC templates and 16 x 16 maps,
// 400 of each, with a crate object and small stats and world state) that loads and validates with no
// diagnostic, held in memory so the file system's caches don't decide a figure. The benchmarks of loading,
// validation and the content hash share it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_source.h"

namespace qm::bench {

// Serves JSON documents from a sorted map keyed by full path, standing in for a folder on disk.
// contentSet fills one instance on its first call and hands out the same const object afterwards,
// so callers share the text and can't change it. The documents refer to each other by id, so an
// edit to one usually needs a matching edit in another.
class MemorySource : public IContentSource {
public:
    // The transparent comparator lets read look up a string_view without building a std::string
    // first.
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> out;
        // The slash keeps a folder from matching a longer name that starts the same way: "maps"
        // must not pick up "maps2/x.json".
        const std::string prefix = std::string(folder) + "/";
        // Names come back relative to the folder and in string order, so "tiles/t10.json" is
        // listed as "t10.json", ahead of "t2.json". A folder with no files gives an empty list.
        for (const auto& [name, text] : files)
            if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name.substr(prefix.size()));
        return out;
    }
    // Takes the full path, not the short name list returns: "tiles/t7.json" is found, "t7.json"
    // gives nullopt.
    std::optional<std::string> read(std::string_view path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

inline const MemorySource& contentSet() {
    static const MemorySource source = [] {
        MemorySource s;
        auto& f = s.files;
        // n0, m0 and i0 come from the loop's first round, and "start" is the spawn that each map
        // declares.
        f["config.json"] = R"({"schemaVersion": 1, "game": {"title": "Bench"}, "playerTemplate": "n0",
            "playerSpawn": "start", "startMap": "m0", "levelXp": [100, 300, 600],
            "startingKit": {"items": [{"item": "i0", "count": 2}], "water": 3}})";
        f["palettes.json"] = R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P",
            "colors": [{"role": "a", "hex": "#102030"}, {"role": "b", "hex": "#405060"}]}]})";
        f["stats.json"] = R"({"schemaVersion": 1, "attributes": [{"id": "grit", "name": "Grit", "min": 1, "max": 10,
            "default": 5}], "skills": [{"id": "guns", "name": "Guns", "min": 0, "max": 100, "default": 10}]})";
        // The items' use effects add to "tide", so the variable's id must match there.
        f["worldstate.json"] = R"({"schemaVersion": 1, "variables": [{"id": "tide", "type": "int", "default": 1}],
            "rules": [{"id": "r", "when": {"var": "tide", "gte": 3}, "effects": {"vars": [{"var": "tide", "set": 0}]}}]})";
        std::string rows;
        // Sixteen quoted rows of sixteen keys, matching the maps' width and height; the first row
        // takes no leading comma.
        for (int r = 0; r < 16; ++r) rows += std::string(r ? "," : "") + "\"aaaaaaaaaaaaaaaa\"";
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            // Each raw literal ends at a parenthesis followed by a quote, so that pair can't occur
            // inside the text. With n = 7 the pieces join to the id "t7".
            f["tiles/t" + n + ".json"] = R"({"schemaVersion": 1, "id": "t)" + n + R"(", "name": "Tile )" + n +
                                         R"(", "color": "p.a", "moveCost": 150, "sprite": "tile_)" + n + R"("})";
            f["items/i" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "i)" + n + R"(", "name": "Item )" + n +
                R"(", "color": "p.b", "category": "junk", "value": 5, "weight": 1, "tags": ["junk", "small"],
                    "description": "A thing of little worth, kept for no reason anyone remembers.",
                    "use": {"effects": {"heal": 5, "vars": [{"var": "tide", "add": 1}]}}})";
            f["factions/f" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "f)" + n + R"(", "name": "Faction )" + n +
                R"(", "startingReputation": 10, "whyExists": "Water.", "eats": "Trade.", "money": "Tolls.",
                    "whoJoins": "The thirsty.", "whoHates": "The dry.", "wantsNow": "More.", "internalSplit": "Who pays."})";
            f["npcs/n" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "n)" + n + R"(", "name": "Person )" + n +
                R"(", "voice": "Dry.", "color": "p.a", "level": 2, "aggroRange": 4, "barks": ["Hello.", "Fine weather."],
                    "attributes": [{"id": "grit", "value": 4}], "inventory": {"items": [{"item": "i)" +
                n + R"("}]}})";
            // Map n uses tile n and NPC template n. Spawn, NPC, crate and exit stand on separate
            // tiles within 0 to 15, and each exit leads to m0, even m0's own.
            f["maps/m" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "m)" + n + R"(", "name": "Map", "palette": "p", "width": 16, "height": 16,
                    "tileKeys": [{"key": "a", "tile": "t)" + n + R"("}], "layers": {"ground": [)" + rows + R"(]},
                    "spawns": [{"id": "start", "pos": {"x": 1, "y": 1}}],
                    "npcs": [{"id": "p)" + n + R"(", "template": "n)" + n + R"(", "pos": {"x": 3, "y": 3},
                              "overrides": {"level": 3}}],
                    "objects": [{"id": "o)" + n + R"(", "template": "crate", "pos": {"x": 5, "y": 5}}],
                    "exits": [{"id": "out", "pos": {"x": 0, "y": 0}, "targetMap": "m0", "targetSpawn": "start"}]})";
        }
        // Holds i1, so the loop must run at least twice.
        f["objects/crate.json"] = R"({"schemaVersion": 1, "id": "crate", "name": "Crate", "color": "p.a",
            "container": {"items": [{"item": "i1", "count": 1}]}})";
        return s;
    }();
    return source;
}

}  // namespace qm::bench
