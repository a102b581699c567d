// Small per-user files of the save folder that replace their earlier versions whole: written to a name
// ending ".tmp" and renamed over the old file, so a crash or a full disk mid-write leaves the old file.
#pragma once
#include <string>
#include <vector>

namespace qm::game {

// Creates the folder that holds the file when missing (a failure there shows as a failed write). False
// when the temporary file could not be written or renamed; the old file is then untouched.
bool replaceFileText(const std::string& path, const std::string& text);

// `tips.json`: a compact JSON array of the ids of the tips that are done. Reading appends every string
// element to `ids` (other elements are skipped) and leaves `ids` as it was when the file is missing or is
// no array.
void readSeenTips(const std::string& path, std::vector<std::string>& ids);
bool writeSeenTips(const std::string& path, const std::vector<std::string>& ids);

}  // namespace qm::game
