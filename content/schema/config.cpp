/*
 * Compiles the read pass over the root table once, so callers need only config.h.
 */
#include "content/schema/config.h"
#include "content/schema/config_fields.h"

#include "content/field_passes.h"

namespace qm {

void readConfig(const Json& value, Config& config, const ReadContext& context, const std::string& path) {
    readRecord(value, config, context, path);
}

}  // namespace qm
