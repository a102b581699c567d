// Maps and prefabs: the field walk, then the rules of the grid and of what stands on it. The grid rules run
// only on a size the game can hold; a map of any other size gets its range error and nothing else, so a
// huge size in a file can never make the game allocate for it.
#include <algorithm>
#include <array>
#include <set>

#include "content/field_passes.h"
#include "content/map_doc.h"
#include "content/map_doc_fields.h"
#include "content/validate/validators.h"

namespace qm {

// Walks the fields only. validateMapDoc calls it first and then adds the grid and placement rules,
// which this entry does not run.
void validateMapFields(const ValidateVisitor<MapDoc>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

namespace {

// Upper limit for width and height alike, so the rules below deal with at most 512 x 512 = 262144
// cells per layer.
constexpr int32_t kMaxMapSide = 512;

// Working state for the rules of one map. Apart from knownKey and instances it holds only
// references and a pointer to the caller's data, so it must not outlive the validateMapDoc call
// that builds it. The methods report and carry on, so one run can list several problems.
struct MapRules {
    const MapDoc& map;
    const RefResolver* resolver;
    Diagnostics& d;
    const std::string& file;
    // Indexed by character code. tileKeys fills it and layerGrids reads it, so tileKeys has to run
    // first. A refused key stays false, and rows that use it are then reported as well.
    std::array<bool, 128> knownKey{};
    // Ids of objects, NPCs, items and overlay objects share this one set, so an NPC and an item
    // may not have the same id. placements adds the base map's ids before overlays adds its own,
    // which puts the message for a clash on the overlay's object.
    std::set<std::string> instances;

    void error(const std::string& path, std::string message) { d.error(file, path, std::move(message)); }
    void warning(const std::string& path, std::string message) { d.warning(file, path, std::move(message)); }

    // False (and reported) when the id was seen already; empty ids are the field walk's business.
    bool addUnique(std::set<std::string>& seen, const std::string& id, const std::string& path, const char* what) {
        if (id.empty() || seen.insert(id).second) return true;
        error(path, std::string("duplicate ") + what + " '" + id + "'");
        return false;
    }

    bool inside(TilePos p) const { return map.contains(p); }

    void tileKeys() {
        for (std::size_t i = 0; i < map.tileKeys.size(); ++i) {
            const std::string& key = map.tileKeys[i].key;
            const std::string at = keyPath(indexPath("tileKeys", i), "key");
            if (key.size() != 1) {
                error(at, "must be exactly one character");
                continue;
            }
            // The conversion to unsigned char matters where char is signed: a byte above 127 would
            // otherwise be negative. The range test then limits c to 33 to 126 before it is used
            // as an index into the 128 entries of knownKey.
            const auto c = static_cast<unsigned char>(key[0]);
            if (c == '.') error(at, "'.' is reserved for empty cells");
            else if (c < 33 || c > 126 || c == '"' || c == '-' || c == '\\')
                error(at, "must be printable ASCII, not a space, '\"' or '\\'");
            else if (knownKey[c]) error(at, "duplicate key '" + key + "'");
            else knownKey[c] = true;
        }
    }

    // Compares each layer with the map's declared size, then each cell with the known keys. A
    // layer without rows is accepted as unused.
    void layerGrids() {
        for (MapLayer layer : {MapLayer::Ground, MapLayer::Floor, MapLayer::Walls}) {
            const auto& rows = map.rows(layer);
            if (rows.empty()) continue;
            const std::string at = keyPath("layers", mapLayerName(layer));
            // The cast is sound only because validateMapDoc has already refused sizes below 1; a
            // negative height would turn into a huge unsigned number.
            if (rows.size() != static_cast<std::size_t>(map.height)) {
                error(at, "has " + std::to_string(rows.size()) + " rows, map height is " + std::to_string(map.height));
                continue;
            }
            for (std::size_t j = 0; j < rows.size(); ++j) {
                const std::string& row = rows[j];
                // size() counts bytes, which equals cells because every valid key is a single
                // ASCII character. A row of the wrong length is reported and skipped, and the rows
                // after it are still checked.
                if (row.size() != static_cast<std::size_t>(map.width)) {
                    error(indexPath(at, j), "row has " + std::to_string(row.size()) + " cells, map width is " +
                                                std::to_string(map.width));
                    continue;
                }
                for (std::size_t x = 0; x < row.size(); ++x) {
                    const auto c = static_cast<unsigned char>(row[x]);
                    if (c == '.') continue;
                    // The test for 128 must come first, since knownKey has no entry for higher
                    // codes.
                    if (c >= 128 || !knownKey[c]) {
                        error(indexPath(at, j),
                              "unknown tile key '" + std::string(1, row[x]) + "' at x=" + std::to_string(x));
                        // One message per row is enough: a single missing key could otherwise
                        // repeat for up to 512 cells.
                        break;
                    }
                }
            }
        }
    }

    // Searches the key list itself, not knownKey, so a one-character key that tileKeys refused
    // still counts as present here.
    bool anyTileKey(char c) const {
        return std::any_of(map.tileKeys.begin(), map.tileKeys.end(),
                           [&](const TileKey& k) { return k.key.size() == 1 && k.key[0] == c; });
    }

    void placements() {
        for (std::size_t i = 0; i < map.objects.size(); ++i) {
            const ObjectPlacement& o = map.objects[i];
            const std::string at = indexPath("objects", i);
            addUnique(instances, o.id, keyPath(at, "id"), "instance id");
            // tileAt is asked only about positions inside the map. A wall alone does not count as
            // footing: the warning comes when ground and floor are both empty.
            if (!inside(o.pos)) error(keyPath(at, "pos"), "outside the map");
            else if (!map.tileAt(MapLayer::Ground, o.pos) && !map.tileAt(MapLayer::Floor, o.pos))
                warning(keyPath(at, "pos"), "object stands on an empty cell");
        }
        // NPCs and items need the same two checks, a unique id and a position inside the map, so
        // one generic lambda serves both lists.
        auto simple = [&](const auto& list, const char* name) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string at = indexPath(name, i);
                addUnique(instances, list[i].id, keyPath(at, "id"), "instance id");
                if (!inside(list[i].pos)) error(keyPath(at, "pos"), "outside the map");
            }
        };
        simple(map.npcs, "npcs");
        simple(map.items, "items");
        // Spawns have a set of their own and may therefore reuse the id of an object, NPC or item.
        std::set<std::string> spawns;
        for (std::size_t i = 0; i < map.spawns.size(); ++i) {
            const std::string at = indexPath("spawns", i);
            addUnique(spawns, map.spawns[i].id, keyPath(at, "id"), "spawn id");
            if (!inside(map.spawns[i].pos)) error(keyPath(at, "pos"), "outside the map");
        }
    }

    // Checks each overlay against the base map: its rows must have the full map size, and the ids
    // of its objects must be new across the base map and the overlays before it.
    void overlays() {
        for (std::size_t i = 0; i < map.overlays.size(); ++i) {
            const MapOverlay& o = map.overlays[i];
            const std::string at = indexPath("overlays", i);
            for (MapLayer layer : {MapLayer::Ground, MapLayer::Floor, MapLayer::Walls}) {
                const auto& rows = layer == MapLayer::Ground ? o.layers.ground
                                   : layer == MapLayer::Floor ? o.layers.floor
                                                              : o.layers.walls;
                if (rows.empty()) continue;
                const std::string layerAt = keyPath(keyPath(at, "layers"), mapLayerName(layer));
                if (rows.size() != static_cast<std::size_t>(map.height)) {
                    error(layerAt, "needs " + std::to_string(map.height) + " rows");
                    continue;
                }
                for (std::size_t j = 0; j < rows.size(); ++j) {
                    const std::string& row = rows[j];
                    if (row.size() != static_cast<std::size_t>(map.width)) {
                        error(indexPath(layerAt, j), "needs " + std::to_string(map.width) + " characters");
                        // Leaves the whole layer at the first row of the wrong width, unlike
                        // layerGrids, which goes on to the next row.
                        break;
                    }
                    for (char c : row) {
                        // '-' is accepted in overlay rows only. tileKeys refuses both '-' and '.'
                        // as keys, so neither can be mistaken for a tile.
                        if (c == '-' || c == '.' || anyTileKey(c)) continue;
                        error(indexPath(layerAt, j), "unknown tile key '" + std::string(1, c) + "'");
                        break;
                    }
                }
            }
            for (std::size_t j = 0; j < o.objects.size(); ++j)
                addUnique(instances, o.objects[j].id, keyPath(indexPath(keyPath(at, "objects"), j), "id"),
                          "instance id");
            for (std::size_t j = 0; j < o.removeObjects.size(); ++j) {
                const std::string& id = o.removeObjects[j];
                // Only objects of the base map count; an id that some overlay adds still draws the
                // warning.
                const bool base = std::any_of(map.objects.begin(), map.objects.end(),
                                              [&](const ObjectPlacement& p) { return p.id == id; });
                if (!base) warning(indexPath(keyPath(at, "removeObjects"), j), "no base object '" + id + "'");
            }
        }
    }

    void exits() {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < map.exits.size(); ++i) {
            const MapExit& e = map.exits[i];
            const std::string at = indexPath("exits", i);
            addUnique(ids, e.id, keyPath(at, "id"), "exit id");
            if (!inside(e.pos)) error(keyPath(at, "pos"), "outside the map");
            // An exit with worldMap set needs neither target; any other exit needs both. Whether
            // the target map and spawn exist is not looked at here.
            if (!e.worldMap && (e.targetMap.empty() || e.targetSpawn.empty()))
                error(at, "an exit needs a target map and spawn (or 'To the survey map')");
        }
    }

    void locksHelmAndStacks() {
        for (std::size_t j = 0; j < map.objects.size(); ++j) {
            const auto& lock = map.objects[j].lock;
            // Both the lock and its condition are optional, so each is tested before use.
            if (lock && lock->openWhen) lock->openWhen->check(d, file, indexPath("objects", j) + ".lock.openWhen");
        }
        // An empty helm means none is named. Otherwise it must match the instance id of a placed
        // NPC, not the id of a template.
        if (!map.helm.empty() && std::none_of(map.npcs.begin(), map.npcs.end(),
                                              [&](const NpcPlacement& n) { return n.id == map.helm; }))
            error("helm", "no NPC '" + map.helm + "' placed on this map");
        for (std::size_t j = 0; j < map.objects.size(); ++j) {
            const ObjectPlacement& a = map.objects[j];
            if (a.visibleWhen) continue;
            // Starting at j + 1 visits each pair once and puts the warning on the later object.
            // Three objects on one tile give three warnings: one for the second and two for the
            // third.
            for (std::size_t k = j + 1; k < map.objects.size(); ++k) {
                const ObjectPlacement& b = map.objects[k];
                // Objects with a visibility condition are left out on both sides, as they may
                // never be present together.
                if (b.visibleWhen || !(a.pos == b.pos)) continue;
                warning(indexPath("objects", k),
                        "'" + b.id + "' stands on the same tile as '" + a.id + "': only one of them can be used");
            }
        }
    }

    void zones() {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < map.zones.size(); ++i) {
            const Zone& z = map.zones[i];
            const std::string at = indexPath("zones", i);
            addUnique(ids, z.id, keyPath(at, "id"), "zone id");
            // Both corners are tested and share one message, so a zone with both outside is
            // reported once.
            if (!inside(z.from) || !inside(z.to)) error(at, "outside the map");
            if (z.allowedWhen) z.allowedWhen->check(d, file, keyPath(at, "allowedWhen"));
            // The checks below concern ejectTo, which is needed only when the zone is watched.
            if (z.watchedBy.empty()) continue;
            const std::string ejectAt = keyPath(at, "ejectTo");
            if (z.ejectTo.empty()) {
                error(ejectAt, "a watched zone needs a spawn to walk people back to");
                continue;
            }
            const auto spawn = std::find_if(map.spawns.begin(), map.spawns.end(),
                                            [&](const SpawnPoint& s) { return s.id == z.ejectTo; });
            if (spawn == map.spawns.end()) error(ejectAt, "no spawn '" + z.ejectTo + "' on this map");
            else if (z.contains(spawn->pos)) error(ejectAt, "the spawn people are walked back to is inside the zone");
        }
    }

    // The kind of trigger decides which list its target is looked up in. Zones, objects and NPCs
    // must be on this map, and Interact also accepts an object that an overlay adds.
    bool hasTarget(const Trigger& t) const {
        auto named = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.id == t.target; });
        };
        switch (t.on) {
            case TriggerOn::EnterZone: return named(map.zones);
            case TriggerOn::Interact:
                return named(map.objects) || std::any_of(map.overlays.begin(), map.overlays.end(),
                                                         [&](const MapOverlay& o) { return named(o.objects); });
            case TriggerOn::Talk:
            case TriggerOn::Kill: return named(map.npcs);
            // Items are looked up in the content as a whole, not on the map, and without a
            // resolver any name is accepted.
            case TriggerOn::Collect: return !resolver || resolver->has(RefKind::Item, t.target);
        }
        return false;
    }

    void triggers() {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < map.triggers.size(); ++i) {
            const Trigger& t = map.triggers[i];
            const std::string at = indexPath("triggers", i);
            addUnique(ids, t.id, keyPath(at, "id"), "trigger id");
            if (t.when) t.when->check(d, file, keyPath(at, "when"));
            // An empty target is allowed and skips the lookup.
            if (!t.target.empty() && !hasTarget(t))
                error(keyPath(at, "target"),
                      "no " + std::string(enumName(t.on)) + " target '" + t.target + "' on this map");
        }
    }
};

}  // namespace

void validateMapDoc(const MapDoc& map, const RefResolver* resolver, Diagnostics& diagnostics, const std::string& file) {
    const ValidateContext context{resolver, &diagnostics, &file};
    // A named empty string, so that the visitor's path refers to something that lives through the
    // call.
    const std::string root;
    validateMapFields(ValidateVisitor<MapDoc>{map, context, root});
    if (map.width < 1 || map.width > kMaxMapSide || map.height < 1 || map.height > kMaxMapSide) return;
    MapRules r{map, resolver, diagnostics, file};
    // tileKeys must precede layerGrids, and placements must precede overlays, because the later
    // step of each pair reads what the earlier one collected.
    r.tileKeys();
    r.layerGrids();
    r.placements();
    r.overlays();
    r.exits();
    r.locksHelmAndStacks();
    r.zones();
    r.triggers();
}

}  // namespace qm
