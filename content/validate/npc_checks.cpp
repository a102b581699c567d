// NPC templates: the field walk and the checks against stats.json. Both also run on every placement's
// resolved template, so the overrides of a placement are held to the same rules as a template file.
#include "content/content_db.h"
#include "content/field_passes.h"
#include "content/schema/npc_fields.h"
#include "content/validate/validators.h"

namespace qm {

void validateNpcTemplate(const ValidateVisitor<NpcTemplate>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateNpcStats(const NpcTemplate& npc, const ContentDB& content, Diagnostics& diagnostics,
                      const std::string& file, const std::string& path) {
    auto checkList = [&](const std::vector<StatValue>& values, const std::vector<StatDef>& defs, const char* key,
                         const char* word) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const StatValue& v = values[i];
            const std::string at = indexPath(keyPath(path, key), i);
            if (const StatDef* def = findStatDef(defs, v.id)) {
                if (v.value < def->min || v.value > def->max)
                    diagnostics.error(file, keyPath(at, "value"),
                                      "must be " + std::to_string(def->min) + " to " + std::to_string(def->max));
            } else {
                diagnostics.error(file, keyPath(at, "id"), std::string("unknown ") + word + " '" + v.id + "'");
            }
        }
    };
    checkList(npc.attributes, content.stats.attributes, "attributes", "attribute");
    checkList(npc.skills, content.stats.skills, "skills", "skill");
    for (std::size_t i = 0; i < npc.barksWhen.size(); ++i)
        npc.barksWhen[i].when.check(diagnostics, file, keyPath(indexPath(keyPath(path, "barksWhen"), i), "when"));
}

}  // namespace qm
