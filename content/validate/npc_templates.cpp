/*
 * Builds the NPC template a placement really uses by patching the named template's JSON form and
 * reading it back through the ordinary reader. Overrides thus meet the same parsing rules as a
 * template file. resolveNpcTemplate finds the template and hands it to applyNpcOverrides, which
 * asks isOverridableNpcKey about each key.
 */
#include "content/validate/npc_templates.h"

#include <nlohmann/json.hpp>

#include "content/content_db.h"
#include "content/schema/map_placements.h"
#include "content/schema/npc_fields.h"
#include "content/write/content_writers.h"

namespace qm {

bool isOverridableNpcKey(std::string_view key) {
    bool overridable = false;
    bool found = false;
    visitFields<NpcTemplate>([&](const auto& row) {
        // The visit has no early exit, so found turns the remaining rows into no-ops. A key
        // without a row leaves the answer false.
        if (found || row.key != key) return;
        found = true;
        overridable = !row.rules.readOnly;
    });
    return overridable;
}

NpcTemplate applyNpcOverrides(const NpcTemplate& npc, const Json& overrides, Diagnostics& diagnostics,
                              const std::string& file, const std::string& path) {
    if (overrides.is_null()) return npc;
    if (!overrides.is_object()) {
        diagnostics.error(file, path, "overrides must be an object");
        return npc;
    }
    if (overrides.empty()) return npc;

    Json patched = Json::object();
    writeNpcTemplate({npc, patched});
    for (const auto& [key, value] : overrides.items()) {
        // A refused key is reported and left out, while the other keys still go into the patch.
        if (isOverridableNpcKey(key)) patched[key] = value;
        else diagnostics.error(file, keyPath(path, key), "not an overridable field");
    }

    // The reader reports into a private list first, so that its paths can be put under the overrides path
    // and its errors can decide whether the patch is taken.
    Diagnostics readBack;
    NpcTemplate result;
    // Read with an empty path, so each message's path is relative and can be joined to the
    // overrides path below.
    readNpcTemplate(patched, result, ReadContext{&readBack, &file}, "");
    for (const Diagnostic& d : readBack) {
        if (d.severity == Severity::Error) diagnostics.error(file, keyPath(path, d.path), d.message);
        else diagnostics.warning(file, keyPath(path, d.path), d.message);
    }
    // Only errors from the reader discard the patch; warnings are passed on and the result is
    // kept.
    if (readBack.errorCount() > 0) return npc;
    return result;
}

std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& content, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, const std::string& file,
                                              const std::string& path) {
    const NpcTemplate* npc = content.findNpc(placement.templateId);
    if (!npc) {
        diagnostics.error(file, keyPath(path, "template"), "unknown NPC template '" + placement.templateId + "'");
        return std::nullopt;
    }
    return applyNpcOverrides(*npc, placement.overrides.get(), diagnostics, file, keyPath(path, "overrides"));
}

}  // namespace qm
