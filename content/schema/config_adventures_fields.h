// The field tables of the records in config_adventures.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_adventures.h.
#pragma once

#include "content/schema/config_adventures.h"

namespace qm {

inline constexpr auto kAdventureFields = fields<Adventure>(
    id("id", "Id", &Adventure::id),
    field("title", "Title", &Adventure::title),
    field("blurb", "Line under it", &Adventure::blurb, rules().omitDefault()),
    field("pack", "Pack (release)", &Adventure::pack,
          rules().omitDefault().withHelp("Beside the executable: adventures/<id>.pak")),
    field("root", "Folders (development)", &Adventure::root,
          rules().omitDefault().withHelp("From this game's game-data: ../<id>/game-data")),
    id("cover", "Cover sprite", &Adventure::cover, rules().omitDefault()));
constexpr const auto& fieldTable(const Adventure*) { return kAdventureFields; }

}  // namespace qm
