#include "ui/user_files.h"

#include <filesystem>

#include "content/json_text.h"
#include "content/regular_file.h"
#include "platform/platform.h"

namespace qm::game {

bool replaceFileText(const std::string& path, const std::string& text) {
    const std::filesystem::path file = platform::toPath(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    // A pipe, a device or a folder at the temporary name fails the write, as a file that does not open would,
    // and is left there with the old file beside it.
    if (platform::writeRegularFile(temp.native(), text, platform::WriteMode::Replace)) return false;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

std::optional<Json> readUserJson(const std::string& path) {
    // Read as the content is: a pipe or a device where the file belongs would otherwise hold start-up for
    // good, and a huge file is refused by its size before a byte of it is read.
    const std::optional<std::string> text = platform::readRegularFile(platform::toPath(path).native(), kMaxUserFileBytes);
    if (!text) return std::nullopt;
    Diagnostics ignored;
    return parseJsonWithDiagnostics(*text, ignored, path);
}

void readSeenTips(const std::string& path, std::vector<std::string>& ids) {
    const std::optional<Json> j = readUserJson(path);
    if (!j || !j->is_array()) return;
    for (const Json& e : *j)
        if (e.is_string()) ids.push_back(e.get<std::string>());
}

bool writeSeenTips(const std::string& path, const std::vector<std::string>& ids) {
    Json j = Json::array();
    for (const std::string& id : ids) j.push_back(id);
    return replaceFileText(path, dumpCompact(j));
}

}  // namespace qm::game
