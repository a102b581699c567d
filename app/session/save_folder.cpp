/*
 * Builds the path of the save folder from a game's name. The name is checked before the platform
 * is asked for a folder, so a refused one never reaches it.
 */
#include "app/session/save_folder.h"

#include <SDL.h>

#include "content/schema/config_game.h"
#include "platform/platform.h"

namespace qm::game {

namespace {

constexpr const char* kMaker = "TWK Studio";
constexpr const char* kProduct = "Quillmar";

}  // namespace

std::optional<std::string> saveFolder(const std::string& name) {
    const std::string folder = name.empty() ? kProduct : name;
    if (!isPlainPathComponent(folder)) {
        SDL_Log("save folder name '%s' is not a plain folder name; nothing will be saved", folder.c_str());
        return std::nullopt;
    }
    const std::optional<std::string> base = platform::prefPath(kMaker, folder);
    if (!base) return std::nullopt;
    // Joined as a path rather than as text, so the separator is the platform's own.
    return platform::fromPath(platform::toPath(*base) / "saves");
}

}  // namespace qm::game
