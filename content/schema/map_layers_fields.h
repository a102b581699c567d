// The field tables of the records in map_layers.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_layers.h.
#pragma once

#include "content/schema/map_layers.h"

namespace qm {

inline constexpr auto kTileKeyFields = fields<TileKey>(
    field("key", "Key", &TileKey::key, rules().requiredField()),
    id("tile", "Tile", &TileKey::tile, rules().requiredField().refTo(RefKind::Tile)));
constexpr const auto& fieldTable(const TileKey*) { return kTileKeyFields; }

inline constexpr auto kMapLayersFields = fields<MapLayers>(
    field("ground", "Ground", &MapLayers::ground),
    field("floor", "Floor", &MapLayers::floor),
    field("walls", "Walls", &MapLayers::walls));
constexpr const auto& fieldTable(const MapLayers*) { return kMapLayersFields; }

}  // namespace qm
