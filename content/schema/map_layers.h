// The tile grid of a map document as it is written: key characters that stand for tiles, and three layers
// of rows of those characters. Nothing here is checked against the map's size; every grid read treats
// what is missing as the empty cell '.'.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

// Only a one-character key ever stands for a cell; longer or empty keys are kept but never match.
struct TileKey {
    std::string key;
    std::string tile;
    bool operator==(const TileKey&) const = default;
};

struct MapLayers {
    std::vector<std::string> ground;
    std::vector<std::string> floor;
    std::vector<std::string> walls;
    bool operator==(const MapLayers&) const = default;
};

enum class MapLayer : uint8_t { Ground = 0, Floor = 1, Walls = 2 };
inline constexpr std::array<EnumName<MapLayer>, kEnumCount<MapLayer::Walls>> kMapLayerNames{{
    {MapLayer::Ground, "ground"}, {MapLayer::Floor, "floor"}, {MapLayer::Walls, "walls"}}};
static_assert(enumRowsInOrder(kMapLayerNames));
constexpr std::span<const EnumName<MapLayer>> enumNames(MapLayer) { return kMapLayerNames; }

// "ground", "floor" or "walls"; "?" for a value outside the three.
std::string_view mapLayerName(MapLayer layer);

void readTileKeys(const Json& value, std::vector<TileKey>& list, const ReadContext& context,
                  const std::string& path);
void readTileKey(const Json& value, TileKey& key, const ReadContext& context, const std::string& path);
void readMapLayers(const Json& value, MapLayers& layers, const ReadContext& context, const std::string& path);

}  // namespace qm
