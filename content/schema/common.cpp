/*
 * Hands each shared kind of value to the generic pass for its shape: a tile position is walked
 * through its field table, a facing matched by name, a list read as ids.
 */
#include "content/schema/common.h"
#include "content/schema/common_fields.h"

#include "content/field_passes.h"

namespace qm {

void readTilePos(const Json& value, TilePos& pos, const ReadContext& context, const std::string& path) {
    readRecord(value, pos, context, path);
}

void readFacing(const Json& value, Facing& facing, const ReadContext& context, const std::string& path) {
    readEnum(value, facing, context, path);
}

void readIdList(const Json& value, std::vector<std::string>& list, const ReadContext& context,
                const std::string& path) {
    readIdMember(value, list, context, path);
}

}  // namespace qm
