#include "sim/world_write.h"

#include "content/field_passes.h"
#include "sim/world.h"
#include "sim/world_fields.h"

namespace qm {

// The one place that instantiates the write pass over the world's tables.
void writeWorld(const WriteVisitor<World>& visitor) { writeFields(visitor); }

void writeWorldText(const World& world, PrettyText& text, int depth) { writeFieldsText(world, text, depth); }

Json writeWorld(const World& world) {
    Json out = Json::object();
    writeWorld(WriteVisitor<World>{world, out});
    return out;
}

}  // namespace qm
