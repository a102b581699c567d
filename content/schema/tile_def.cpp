/*
 * Compiles the table-driven read of a tile here, so callers need only the plain record header.
 */
#include "content/schema/tile_def.h"
#include "content/schema/tile_def_fields.h"

#include "content/field_passes.h"

namespace qm {

void readTileDef(const Json& value, TileDef& tile, const ReadContext& context, const std::string& path) {
    readRecord(value, tile, context, path);
}

}  // namespace qm
