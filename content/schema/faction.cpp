/*
 * Reads a faction document from JSON into a FactionDef by walking kFactionDefFields through
 * readRecord.
 */
#include "content/schema/faction.h"
#include "content/schema/faction_fields.h"

#include "content/field_passes.h"

namespace qm {

void readFactionDef(const Json& value, FactionDef& faction, const ReadContext& context, const std::string& path) {
    readRecord(value, faction, context, path);
}

}  // namespace qm
