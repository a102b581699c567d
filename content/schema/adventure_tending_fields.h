// The field tables of the records in adventure_tending.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_tending.h.
#pragma once

#include "content/schema/adventure_tending.h"

namespace qm {

inline constexpr auto kTendedGroundFields = fields<TendedGround>(
    id("tile", "Ground (tile)", &TendedGround::tile, rules().requiredField().refTo(RefKind::Tile)),
    id("tool", "Tool (item)", &TendedGround::tool, rules().refTo(RefKind::Item).omitDefault()),
    // The decal's art, which no content kind holds, so nothing checks it.
    id("shape", "Shape (decal art)", &TendedGround::shape, rules().requiredField()),
    id("color", "Colour", &TendedGround::color, rules().refTo(RefKind::PaletteColor).omitDefault()),
    id("countVar", "Count (variable)", &TendedGround::countVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    // A zone of whatever map the player stands on, so it cannot be resolved here.
    id("zone", "Only in zone", &TendedGround::zone, rules().omitDefault()));
constexpr const auto& fieldTable(const TendedGround*) { return kTendedGroundFields; }

}  // namespace qm
