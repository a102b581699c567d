// The field tables of the records in common.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only common.h.
#pragma once

#include "content/schema/common.h"

namespace qm {

inline constexpr auto kTilePosFields = fields<TilePos>(field("x", "X", &TilePos::x), field("y", "Y", &TilePos::y));
constexpr const auto& fieldTable(const TilePos*) { return kTilePosFields; }

}  // namespace qm
