// The field tables of the records in config_game.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_game.h.
#pragma once

#include "content/schema/config_game.h"

namespace qm {

inline constexpr auto kGameInfoFields = fields<GameInfo>(
    field("title", "Title", &GameInfo::title),
    field("saveFolder", "Save folder", &GameInfo::saveFolder,
          rules().withHelp("Under %APPDATA%\\TWK Studio; another game's saves never mix with these")),
    field("credits", "Credits", &GameInfo::credits, rules().omitDefault()),
    field("creationTitle", "Character creation heading", &GameInfo::creationTitle, rules().omitDefault()),
    field("updateUrl", "Update manifest", &GameInfo::updateUrl,
          rules().omitDefault().withHelp("https://.../latest.json. Empty: the build's own (QUILLMAR_UPDATE_URL)")));
constexpr const auto& fieldTable(const GameInfo*) { return kGameInfoFields; }

}  // namespace qm
