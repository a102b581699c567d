// The field tables of the records in tile_def.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only tile_def.h.
#pragma once

#include "content/schema/tile_def.h"

namespace qm {

inline constexpr auto kTileDefFields = fields<TileDef>(
    field("schemaVersion", "Schema version", &TileDef::schemaVersion, rules().identity()),
    id("id", "ID", &TileDef::id, rules().requiredField().identity()),
    field("name", "Name", &TileDef::name, rules().requiredField()),
    field("blocksMovement", "Blocks movement", &TileDef::blocksMovement),
    field("moveCost", "Move cost (%)", &TileDef::moveCost,
          rules().range(100, 1000).withHelp("100 = normal ground. Pathfinding prefers cheaper tiles")),
    id("color", "Placeholder colour", &TileDef::color,
       rules().requiredField().refTo(RefKind::PaletteColor).withHelp("palette.role from palettes.json")),
    id("sprite", "Sprite", &TileDef::sprite,
       rules().omitDefault().withHelp("Sprite id in the atlas (qmt atlas). Missing: placeholder")),
    id("step", "Footstep sound", &TileDef::step,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav when walked on; empty: the default step")));
constexpr const auto& fieldTable(const TileDef*) { return kTileDefFields; }

}  // namespace qm
