// The reader of update packages: zip archives whose stored and deflated entries are written under one
// folder and nowhere else. A name that is rooted, holds a drive or climbs out of the folder is refused
// before anything of it is written; '\' counts as a separator everywhere, so a package reads the same on
// every system. CRCs are not checked: the package as a whole was verified by its digest first.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace qm::platform {

// Unpacks every entry of the zip into the folder (made with its parents). What the entries state they unpack
// to is at most 2 GiB in all and must fit the folder's free space, both checked before anything is written;
// deflated entries stream to their files and never make more than they state. Nothing on success, else the
// first error's text; entries written before it stay, the one that failed does not.
std::optional<std::string> extractZip(const std::filesystem::path& zipPath, const std::filesystem::path& folder);

}  // namespace qm::platform
