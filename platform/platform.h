// The small operating-system layer over SDL2. Everything that asks the system about files, paths and
// (later) time goes through here, grouped by topic, so the rest of the program never calls SDL for it.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qm::platform {

// ---- Files and paths ----

// The executable's folder, ending with a path separator; nothing when SDL cannot tell.
std::optional<std::string> basePath();

// The first candidate folder that holds a regular file "config.json": each is tried as given (relative
// to the working folder) and then glued to the executable's folder. The candidates are trusted.
std::optional<std::string> findDataFolder(const std::vector<std::string>& candidates);

}  // namespace qm::platform
