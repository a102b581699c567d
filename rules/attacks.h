// Attack resolution: one attack of one actor on another, from the AP it costs to the down, death or
// morale check of the target and the end test of the fight. The draws happen in a fixed order on fixed
// streams: the hit and the damage on the world's stream, the critical and the capture rolls on side streams
// keyed by the pair of actors, so co-op peers and command logs replaying the same attacks draw alike.
//
// The entry points are members of `qm::World` (sim/world.h): `attack` and `useUpThrown`.
#pragma once
#include <cstdint>

#include "content/schema/common.h"
#include "sim/world.h"

namespace qm {

// The side-stream keys of the two rolls that belong to a pair of actors (attacker, target).
uint32_t critRollKey(uint32_t attacker, uint32_t target);
uint32_t mostlyAliveRollKey(uint32_t attacker, uint32_t target);

// One step from `from` toward `toward` on each axis; no step on an axis where both are level.
TilePos stepToward(TilePos from, TilePos toward);

// A critical hit's damage from the damage so far: times the percentage, in whole points, at least 1.
int32_t criticalDamage(int32_t damage, int32_t critDamagePercent);
// What gets through armour: at least 1; `ignoresArmour` (a perk against this body plan) skips the armour.
int32_t damageThroughArmour(int32_t damage, int32_t reduction, int32_t pierce, bool ignoresArmour);

}  // namespace qm
