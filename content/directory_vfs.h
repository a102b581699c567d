// Folder-backed and stacked content sources. A folder source looks at the disk on every call, so files
// that appear or vanish while the game runs are seen by the next call. Neither source reports anything:
// absence is the only failure they know.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_source.h"

namespace qm::platform {

// True when `path` stays below whatever it is joined to: not absolute (no leading separator, no drive)
// and without a ".." segment ('/' and '\\' both count as separators).
bool isSafeRelativePath(std::string_view path);

class DirectoryVfs final : public IContentSource {
public:
    explicit DirectoryVfs(std::string root) : root(std::move(root)) {}

    // root + "/" + path, or whichever of the two is not empty; nothing else is normalised.
    std::string resolve(std::string_view path) const;

    // Every regular file below the folder, sub-folders included, as relative paths.
    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;

    // As given: relative to the working folder or absolute; may be empty. It is trusted (start-up builds
    // roots such as "<data>/../assets"); the paths asked of the source are not.
    std::string root;
};

// Asks the overlay first and the base when the overlay has no such file; keeps both alive.
class LayeredVfs final : public IContentSource {
public:
    LayeredVfs(std::shared_ptr<IContentSource> overlay, std::shared_ptr<IContentSource> base)
        : overlay(std::move(overlay)), base(std::move(base)) {}

    // The names of both, each once, in byte order.
    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;

    const std::shared_ptr<IContentSource> overlay;
    const std::shared_ptr<IContentSource> base;
};

}  // namespace qm::platform
