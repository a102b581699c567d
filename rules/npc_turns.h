// The fight AI. One call of `qm::World::npcTurn` (sim/world.h) makes one decision for the fighter on turn
// and leaves it in the fighter's path, its AP and the fight's AI delay; the fight tick calls again once the
// path is walked and the delay has run out, until a decision ends the turn. No state of its own.
#pragma once
#include <cstdint>
#include <span>

#include "content/schema/common.h"
#include "rules/path_grid.h"
#include "sim/world.h"

namespace qm {

// Where a fleeing fighter runs to: a flood over at most `steps` rings of the grid from `from` (eight
// neighbours in a fixed order, cells of cost 0 never taken), keeping the first cell reached that is
// strictly farther from the nearest of `foes` than the best so far; `from` itself when none is.
TilePos fleeTile(const WalkGrid& grid, TilePos from, std::span<const TilePos> foes, int32_t steps);

}  // namespace qm
