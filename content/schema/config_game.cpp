/*
 * Reads the game record through its field table and checks whether a text can serve as one folder
 * name.
 */
#include "content/schema/config_game.h"
#include "content/schema/config_game_fields.h"

#include "content/field_passes.h"

namespace qm {

void readGameInfo(const Json& value, GameInfo& game, const ReadContext& context, const std::string& path) {
    readRecord(value, game, context, path);
}

bool isPlainPathComponent(std::string_view text) {
    // The empty test comes first because front() on an empty view is undefined.
    if (text.empty() || text.front() == '.') return false;
    if (text.find("..") != std::string_view::npos) return false;
    for (const char c : text) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    }
    return true;
}

}  // namespace qm
