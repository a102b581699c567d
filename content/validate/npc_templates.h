// The effective NPC template of a map placement: the named template with the placement's overrides.
// Pure: nothing is cached, every call builds its answer afresh from the content.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "content/diagnostics.h"
#include "content/json_fwd.h"
#include "content/schema/npc.h"

namespace qm {

struct ContentDB;
struct NpcPlacement;

// Nothing when the template is unknown (reported at `<path>.template`); otherwise the template with the
// placement's overrides applied (messages under `<path>.overrides`). The running game passes a scratch
// diagnostics list, an empty file and an empty path, and reads only the result.
std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& content, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, const std::string& file,
                                              const std::string& path);

// The override step: the template written canonically, each overridable key of the overrides object
// replacing the written value whole, the result read back. `path` is the overrides value's own path. Always
// a complete template: with any error the template comes back unpatched. Null or {} copies the template
// (writing and reading back would give the same record).
NpcTemplate applyNpcOverrides(const NpcTemplate& npc, const Json& overrides, Diagnostics& diagnostics,
                              const std::string& file, const std::string& path);

// A key of the template's table that is not read-only (every key but `schemaVersion` and `id`).
bool isOverridableNpcKey(std::string_view key);

}  // namespace qm
