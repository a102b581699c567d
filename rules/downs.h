// What happens to an actor at 0 HP and to an NPC whose nerve gives out: the knockout of the last player,
// the co-op player who goes down to wait for the fight's end, death with its capture bookkeeping, boss
// lines, broken nerve, death style, blood, loot, experience and party records; yielding and breaking;
// downing alive; the capture variable; irons; finishing a downed NPC. The operations are members of
// `qm::World` (sim/world.h: downOrKill, checkMorale, setDowned, setCaptureState, restrain, finishDowned).
//
// Each step skips what is missing (no template, inventory, killer or fight) and never reports a problem.
#pragma once
#include "sim/world.h"
