// The `game` section: which game a content set makes, and where its saves go.
#pragma once
#include <string>
#include <string_view>

#include "content/fields.h"

namespace qm {

struct GameInfo {
    std::string title = "Quillmar";
    std::string saveFolder = "Quillmar";
    std::string credits;
    std::string creationTitle = "BEFORE THE MULE";
    std::string updateUrl;
    bool operator==(const GameInfo&) const = default;
};

void readGameInfo(const Json& value, GameInfo& game, const ReadContext& context, const std::string& path);

// `saveFolder` comes from an adventure's data, which anyone can write, and becomes a folder under the
// per-user folder: only a single plain name may be used there, never a path that climbs out or names a
// drive. True when the text is one such name: not empty, no '/', '\\', ':' or NUL, no "..", no leading '.'.
// The empty text is refused here; callers give it its meaning (the product's name) before asking.
bool isPlainPathComponent(std::string_view text);

}  // namespace qm
