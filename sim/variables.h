// World variables: named integers declared in worldstate.json, read by conditions and changed by effects.
// The world stores only what has been set; every read falls back to the declared default. Also the
// placeholders of narrative texts: "{player}", "{water}" and "{<variable id>}".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/diagnostics.h"
#include "content/validate/validators.h"  // the content checks of these records live there
#include "content/schema/world_state.h"

namespace qm {

struct ContentDB;
struct World;

// The stored value, else the declared default, else 0. The world may be null.
int32_t variableValue(const World* world, const ContentDB& content, const std::string& id);
// Every "{player}" becomes the name; scanning goes on after the inserted name, so a name holding
// "{player}" is never expanded again.
std::string substitutePlayerName(std::string text, const std::string& name);
// Fills the placeholders; what names nothing known stays as written. The world may be null.
std::string expandText(std::string_view text, const World* world, const ContentDB& content);

}  // namespace qm
