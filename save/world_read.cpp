#include "save/world_read.h"

#include "content/field_passes.h"
#include "sim/world.h"
#include "sim/world_fields.h"

namespace qm {

// The one place that instantiates the read pass over the world's tables; the checks that follow a read are
// in world_check.cpp, which keeps this compile, the project's largest, under the memory one compile may take.
void readWorld(const Json& json, World& world, const ReadContext& context, const std::string& path) {
    readRecord(json, world, context, path);
}

}  // namespace qm
