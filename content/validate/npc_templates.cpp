#include "content/validate/npc_templates.h"

#include "content/content_db.h"
#include "content/schema/map_placements.h"

namespace qm {

std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& content, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, const std::string& file,
                                              const std::string& path) {
    const NpcTemplate* npc = content.findNpc(placement.templateId);
    if (!npc) {
        diagnostics.error(file, keyPath(path, "template"), "unknown NPC template '" + placement.templateId + "'");
        return std::nullopt;
    }
    // Overrides are not applied yet: every placement plays its template as written.
    return *npc;
}

}  // namespace qm
