// The one read-only file-tree interface that all game data is read through: the loader, the asset
// readers and the audio engine never know whether the bytes come from a folder, a pack or a stack of
// both. Paths are relative with '/' between their parts; names compare as bytes.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class IContentSource {
public:
    virtual ~IContentSource() = default;

    // The files of `folder`, relative to it, in ascending byte order; an absent folder gives none.
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
    // The whole file, or nothing when it is absent or cannot be read. An empty file is "".
    virtual std::optional<std::string> read(std::string_view path) const = 0;
};

}  // namespace qm
