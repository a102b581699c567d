// The effective NPC template of a map placement: the named template with the placement's overrides.
// Pure: nothing is cached, every call builds its answer afresh from the content.
#pragma once
#include <optional>
#include <string>

#include "content/diagnostics.h"
#include "content/schema/npc.h"

namespace qm {

struct ContentDB;
struct NpcPlacement;

// Nothing when the template is unknown (reported at `<path>.template`); the running game passes a scratch
// diagnostics list, an empty file and an empty path, and reads only the result.
std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& content, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, const std::string& file,
                                              const std::string& path);

}  // namespace qm
