// The field tables of the records in map_drift.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_drift.h.
#pragma once

#include "content/schema/map_drift.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"

namespace qm {

inline constexpr auto kDriftFields = fields<Drift>(
    field("when", "While", &Drift::when),
    field("speed", "Speed (tenths of a tile a second)", &Drift::speed, rules().range(-400, 400)));
constexpr const auto& fieldTable(const Drift*) { return kDriftFields; }

inline constexpr auto kRoofFields = fields<Roof>(
    field("from", "Corner", &Roof::from),
    field("to", "Opposite corner", &Roof::to),
    field("eaves", "Eaves height (px)", &Roof::eaves, rules().range(0, 256)),
    field("rise", "Arch rise (px)", &Roof::rise, rules().range(0, 128)),
    field("ridgeAlongX", "Ridge along x", &Roof::ridgeAlongX,
          rules().withHelp("The ridge runs east-west; off: north-south")),
    id("color", "Colour", &Roof::color, rules().requiredField().refTo(RefKind::PaletteColor)));
constexpr const auto& fieldTable(const Roof*) { return kRoofFields; }

}  // namespace qm
