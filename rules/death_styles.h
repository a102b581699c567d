// Death styles: how a kill looks. The style comes from the world's queue first, then the killer's weapon,
// then a roll on a side stream keyed by the victim (a critical blow, the killer's flourish perk, the plain
// chance, in that order), as a weighted pick among the styles that fit the weapon. Applying one knocks the
// victim back, stains the floor, sets the corpse art and reports `qm::ev::Gore`; a player's flourish also
// shakes the hostiles who saw it.
//
// The entry points are members of `qm::World` (sim/world.h): `styleDeath`, called by the death rules for a
// kill with a living killer, and `killWithStyle`, used by the effects' kill entries.
#pragma once
#include <cstdint>
#include <string_view>

#include "content/schema/death_style.h"
#include "sim/world.h"

namespace qm {

// A style's share of the pick: its weight, or for a rare style a quarter of it (1 below a weight of 8).
int32_t styleWeight(const DeathStyleDef& style);
// The style may be rolled at that tier for a weapon of that skill and effect.
bool styleFits(const DeathStyleDef& style, int32_t tier, std::string_view skill, std::string_view fx);

}  // namespace qm
