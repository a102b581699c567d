#include "platform/platform.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "content/directory_vfs.h"

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& utf8) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(std::u8string(utf8.begin(), utf8.end())), ec) && !ec;
}

bool holdsConfig(const std::string& folder) { return isRegularFile(DirectoryVfs(folder).resolve("config.json")); }

}  // namespace

// ---- Files and paths ----

std::optional<std::string> basePath() {
    char* raw = SDL_GetBasePath();
    if (raw == nullptr) return std::nullopt;
    std::string path(raw);
    SDL_free(raw);
    return path;
}

std::optional<std::string> findDataFolder(const std::vector<std::string>& candidates) {
    const std::optional<std::string> exeFolder = basePath();
    for (const std::string& candidate : candidates) {
        if (holdsConfig(candidate)) return candidate;
        if (exeFolder) {
            std::string besideExe = *exeFolder + candidate;
            if (holdsConfig(besideExe)) return besideExe;
        }
    }
    return std::nullopt;
}

}  // namespace qm::platform
