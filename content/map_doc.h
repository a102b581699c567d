// One map of the world (`maps/<id>.json`, and the prefabs in `prefabs/`): a rectangle of tiles in three
// layers plus everything placed on it and its mood. The world's composed map has this shape too and is
// shared read-only.
//
// Grid invariant: every read treats what is missing as the empty cell '.' — a cell outside width x height,
// on a row the layer lacks or past the end of a short row — so layers may be empty, short or ragged and no
// read ever goes past a row's end. '.' never stands for a tile, whatever `tileKeys` says.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/map_drift.h"
#include "content/schema/map_layers.h"
#include "content/schema/map_lighting.h"
#include "content/schema/map_overlays.h"
#include "content/schema/map_placements.h"

namespace qm {

struct MapDoc {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string palette;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TileKey> tileKeys;
    MapLayers layers;
    std::vector<ObjectPlacement> objects;
    std::vector<NpcPlacement> npcs;
    std::vector<LooseItem> items;
    std::vector<SpawnPoint> spawns;
    std::vector<MapExit> exits;
    std::vector<MapOverlay> overlays;
    std::vector<Zone> zones;
    std::vector<Trigger> triggers;
    std::string ambient;
    std::vector<AmbientWhen> ambientWhen;
    std::vector<MapLight> lights;
    // The sound members are held here, though their keys come after `helm`.
    std::string ambience;
    std::string music;
    std::vector<MusicWhen> musicWhen;
    std::vector<AmbienceWhen> ambienceWhen;
    std::optional<Drift> drift;
    std::vector<Roof> roofs;
    std::vector<std::string> ambientSounds;
    std::string haze;
    std::optional<Fog> fog;
    bool indoors = false;
    bool adrift = false;
    int32_t scalePercent = -1;  // -1: the configuration's level scaling
    std::string place;
    std::string helm;

    MapDoc() = default;
    MapDoc(std::string id, std::string name, int32_t width, int32_t height, std::string palette);

    bool contains(TilePos pos) const;
    // Any value other than floor or walls selects the ground layer.
    const std::vector<std::string>& rows(MapLayer layer) const;
    std::vector<std::string>& rows(MapLayer layer);
    char keyAt(MapLayer layer, TilePos pos) const;
    // The tile of the first one-character key equal to `key`, or null; '.' is always null.
    const std::string* tileForKey(char key) const;
    const std::string* tileAt(MapLayer layer, TilePos pos) const;
    // The key standing for `tile`, allocating a free one when there is none; '.' when none is left.
    char keyForTile(const std::string& tile);
    // Writes the cell (an empty tile clears it); false when the cell is outside the map, no key is free,
    // or the layer has rows but not this cell. A key allocated here stays even when the write is refused.
    bool setCell(MapLayer layer, TilePos pos, const std::string& tile);
    // The hitch of the first zone that allows decorations, has a hitch and holds the tile.
    std::optional<Facing> hitchAt(TilePos pos) const;
    // The map as pretty JSON text through the canonical map writer (defined with it).
    std::string toJsonText() const;

    bool operator==(const MapDoc&) const = default;
};

void readMapDoc(const Json& value, MapDoc& map, const ReadContext& context, const std::string& path);

}  // namespace qm
