/*
 * Fills tile keys and layer rows from JSON through the shared field passes, and turns a layer
 * value into its name.
 */
#include "content/schema/map_layers.h"
#include "content/schema/map_layers_fields.h"

#include "content/field_passes.h"

namespace qm {

// An empty name from enumName becomes "?", so the result is never empty: Walls gives "walls", a
// cast 3 gives "?".
std::string_view mapLayerName(MapLayer layer) {
    const std::string_view name = enumName(layer);
    return name.empty() ? std::string_view("?") : name;
}

void readTileKeys(const Json& value, std::vector<TileKey>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

void readTileKey(const Json& value, TileKey& key, const ReadContext& context, const std::string& path) {
    readRecord(value, key, context, path);
}

void readMapLayers(const Json& value, MapLayers& layers, const ReadContext& context, const std::string& path) {
    readRecord(value, layers, context, path);
}

}  // namespace qm
