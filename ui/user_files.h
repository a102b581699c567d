// Small per-user files of the save folder that replace their earlier versions whole: written to a name
// ending ".tmp" and renamed over the old file, so a crash or a full disk mid-write leaves the old file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/json_fwd.h"

namespace qm::game {

// Creates the folder that holds the file when missing (a failure there shows as a failed write). False
// when the temporary file could not be written or renamed, or is no regular file (a pipe, a device or a
// folder, which is left as it is); the old file is then untouched.
bool replaceFileText(const std::string& path, const std::string& text);

// Every per-user file is read through this: a file larger than this reads as a malformed one does.
inline constexpr std::uintmax_t kMaxUserFileBytes = 1024 * 1024;

// The parsed file, or nothing when it is missing, no regular file (a pipe or a folder there), unreadable,
// larger than kMaxUserFileBytes, malformed or nested deeper than the JSON reader allows; the caller then
// keeps its defaults.
std::optional<Json> readUserJson(const std::string& path);

// `tips.json`: a compact JSON array of the ids of the tips that are done. Reading appends every string
// element to `ids` (other elements are skipped) and leaves `ids` as it was when the file is missing or is
// no array.
void readSeenTips(const std::string& path, std::vector<std::string>& ids);
bool writeSeenTips(const std::string& path, const std::vector<std::string>& ids);

}  // namespace qm::game
