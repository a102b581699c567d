// Opening one game's data: the content source of a pack or a folder, and its assets beside it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "content/content_db.h"
#include "content/pack.h"

namespace qm {

struct MountedData {
    std::optional<PackVfs> pack;  // the pack's game-data view, when the data is a pack
    std::string packPath;
    std::string dataFolder;       // "game-data" for a pack

    // A second view of the pack under assets/ (sharing its open file), or the folder beside the data.
    std::shared_ptr<IContentSource> assetSource() const;
    // Where the session reads assets from when it has no asset source.
    std::string assetsPath() const { return dataFolder + "/../assets"; }
    LoadedContent load() const;
};

// The pack at that path under its game-data root, or nothing when it does not open (the pack reader's
// reason then goes to `why`, when given).
std::optional<MountedData> mountPack(const std::string& path, std::string* why = nullptr);
MountedData mountFolder(const std::string& folder);

// Logs every diagnostic in order; true when none is an error.
bool logDiagnostics(const Diagnostics& diagnostics);

}  // namespace qm
