// The save files in a save folder: one file per save name, "<name>.json". A save is written to
// "<name>.json.tmp", forced to the disk and only then renamed over the old file, so a crash or a power loss
// at any moment leaves either the old save or the new one whole. What a save holds is the caller's
// business: the text is opaque bytes here, written and read without line-end translation.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm::game {

// At least one character, a lower-case letter first, then lower-case letters, digits, '_' or '.'. The
// rule keeps a name inside its folder (no separators, nothing hidden or relative).
bool isSaveName(const std::string& name);

// Nothing on success, else the message: "'<name>' is not a valid save name" (nothing touched), "can't
// write <temporary path>: <reason>" (open, write or sync failed, or a pipe, a device or a folder is at the
// temporary name, which is left there), "can't replace <final path>: <reason>". Creates the folder and its
// parents first. A failed write leaves the temporary file; the next write truncates it. The old save stays
// whole until the rename.
std::optional<std::string> writeSave(const std::string& folder, const std::string& name, const std::string& text);

// Far above any save or command log the game writes; a file larger than this is no save. A cap at all keeps a
// link to an endless device from filling the memory.
inline constexpr std::size_t kMaxSaveBytes = std::size_t{64} * 1024 * 1024;

// The whole save file; nothing for a name that breaks the rule, a file that does not open, anything but a
// regular file (a pipe, a device, a folder) or a file larger than kMaxSaveBytes. Nothing here waits for a
// writer, so a pipe put where a save belongs can't hold the menus that look for saves. An empty file gives an
// empty text.
std::optional<std::string> readSave(const std::string& folder, const std::string& name);

// The names of the "*.json" files in the folder, in byte order; empty for a missing folder. What readSave
// would take for no save (a pipe, a device, a folder, a file over the cap) is left out.
std::vector<std::string> listSaves(const std::string& folder);

}  // namespace qm::game
