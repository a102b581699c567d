// All JSON the program reads or writes passes through these three functions. Objects keep insertion order,
// so written JSON follows the field tables and is canonical.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/diagnostics.h"
#include "content/json_fwd.h"

namespace qm {

// Deeper nesting than this is refused: no content needs a tenth of it, and unbounded depth would let a
// crafted file overflow the stack in every recursive pass.
inline constexpr std::size_t kMaxJsonDepth = 512;

std::optional<Json> parseJsonWithDiagnostics(std::string_view text, Diagnostics& diagnostics,
                                             const std::string& file);
std::string dumpPretty(const Json& value);
std::string dumpCompact(const Json& value);

}  // namespace qm
