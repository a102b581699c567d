/*
 * Makes a MountedData from a pack or a folder; its reads then go to the pack when one is held,
 * else to the data folder.
 */
#include "app/start/data_mount.h"

#include <SDL.h>

#include "content/directory_vfs.h"

namespace qm {

std::shared_ptr<IContentSource> MountedData::assetSource() const {
    if (pack) return std::make_shared<PackVfs>(*pack, "assets/");
    return std::make_shared<platform::DirectoryVfs>(dataFolder + "/../assets");
}

LoadedContent MountedData::load() const {
    if (pack) return loadContent(*pack);
    return loadContent(platform::DirectoryVfs(dataFolder));
}

std::optional<MountedData> mountPack(const std::string& path, std::string* why) {
    std::optional<PackVfs> pack = PackVfs::open(path, kPackKey, "game-data/", why);
    if (!pack) return std::nullopt;
    // The folder name is filled in for a pack too, so assetsPath() yields "game-data/../assets".
    return MountedData{std::move(pack), path, "game-data"};
}

// Nothing is opened or checked here, so a wrong folder can first show in load().
MountedData mountFolder(const std::string& folder) { return MountedData{std::nullopt, "", folder}; }

bool logDiagnostics(const Diagnostics& diagnostics) {
    for (const Diagnostic& d : diagnostics) SDL_Log("%s", formatDiagnostic(d).c_str());
    return diagnostics.errorCount() == 0;
}

}  // namespace qm
