/*
 * Reads a death-style document by walking its field table, so callers need neither the table nor
 * the passes.
 */
#include "content/schema/death_style.h"
#include "content/schema/death_style_fields.h"

#include "content/field_passes.h"

namespace qm {

void readDeathStyleDef(const Json& value, DeathStyleDef& style, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, style, context, path);
}

}  // namespace qm
