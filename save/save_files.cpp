#include "save/save_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "content/regular_file.h"
#include "content/shown_text.h"
#include "content/utf8_path.h"

namespace qm::game {

namespace fs = std::filesystem;

bool isSaveName(const std::string& name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

std::optional<std::string> writeSave(const std::string& folder, const std::string& name, const std::string& text) {
    if (!isSaveName(name)) return "'" + escapeControlBytes(name) + "' is not a valid save name";
    const fs::path dir = utf8Path(folder);
    std::error_code ec;
    // A folder that cannot be made shows up as a temporary file that does not open.
    fs::create_directories(dir, ec);
    const fs::path finalPath = dir / utf8Path(name + ".json");
    const fs::path tempPath = dir / utf8Path(name + ".json.tmp");
    const auto cantWrite = [&](const std::string& reason) {
        return "can't write " + utf8Text(tempPath) + ": " + reason;
    };

    // Forced to the disk before the rename, and never through a pipe, a device or a folder at the temporary
    // name: that fails the write like a file that does not open, and the old save stays as it was.
    if (std::optional<std::string> failure =
            platform::writeRegularFile(tempPath.native(), text, platform::WriteMode::Replace, true))
        return cantWrite(*failure);

    fs::rename(tempPath, finalPath, ec);
    if (ec) return "can't replace " + utf8Text(finalPath) + ": " + ec.message();
    if (std::optional<std::string> failure = platform::syncFolder(dir.native())) return cantWrite(*failure);
    return std::nullopt;
}

std::optional<std::string> readSave(const std::string& folder, const std::string& name) {
    if (!isSaveName(name)) return std::nullopt;
    return platform::readRegularFile((utf8Path(folder) / utf8Path(name + ".json")).native(), kMaxSaveBytes);
}

std::vector<std::string> listSaves(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(utf8Path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path file = it->path().filename();
        if (file.extension() != ".json") continue;
        // The entry's target, as reading would open it: a link to a save counts, a link to a device does not.
        std::error_code statError;
        if (!fs::is_regular_file(it->status(statError)) || statError) continue;
        const std::uintmax_t size = fs::file_size(it->path(), statError);
        if (statError || size > kMaxSaveBytes) continue;
        names.push_back(utf8Text(file.stem()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qm::game
