/*
 * Serves files from a folder on disk or from two stacked sources. The folder source checks a
 * requested path as text before joining it to its root, and a refused path looks the same as an
 * absent file. The stacked source merges the answers of its two parts.
 */
#include "content/directory_vfs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "content/regular_file.h"
#include "content/utf8_path.h"

namespace qm::platform {
namespace fs = std::filesystem;

bool isSafeRelativePath(std::string_view path) {
    // The system's calls end a path at its first NUL: "..\0x" would name the parent folder.
    if (path.find('\0') != std::string_view::npos) return false;
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    const fs::path p = utf8Path(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Compares whole segments: "a/../b" is refused at its second one, while "a..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string DirectoryVfs::resolve(std::string_view path) const {
    // Joining with '/' here would turn a relative path into an absolute one.
    if (root.empty()) return std::string(path);
    if (path.empty()) return root;
    std::string out = root;
    out += '/';
    out += path;
    return out;
}

std::vector<std::string> DirectoryVfs::list(std::string_view folder) const {
    std::vector<std::string> names;
    if (!isSafeRelativePath(folder)) return names;
    const fs::path base = utf8Path(resolve(folder));
    std::error_code ec;
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec);
    // A folder that can't be opened sets ec at once and yields an empty list; a later failure ends
    // the walk but keeps the names found so far.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Separate from ec, so an entry whose type can't be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        names.push_back(genericUtf8Text(it->path().lexically_relative(base)));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> DirectoryVfs::read(std::string_view path) const {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return readRegularFile(utf8Path(resolve(path)).native());
}

std::vector<std::string> LayeredVfs::list(std::string_view folder) const {
    std::vector<std::string> names = overlay->list(folder);
    std::unordered_set<std::string> seen(names.begin(), names.end());
    for (std::string& name : base->list(folder)) {
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    // Base names were appended after the overlay's: "b" plus "a", "b" gives "b", "a" until sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> LayeredVfs::read(std::string_view path) const {
    // An empty overlay file still counts as present and hides the base's.
    if (std::optional<std::string> bytes = overlay->read(path)) return bytes;
    return base->read(path);
}

}  // namespace qm::platform
