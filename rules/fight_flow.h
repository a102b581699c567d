// The fight in progress: how it starts (a player's attack or an NPC's aggression), who fights in which
// order, each turn's action points, new rounds in which hostiles that cannot reach anyone give up, and the
// test that ends it. The operations are members of `qm::World` (sim/world.h: startFight, checkFightOver,
// startTurn, endTurn, removeFromTurnOrder, combatTick; isTurnOf with the validators); each appends its
// events to the list the caller passes.
//
// Guarantees: the order only shrinks during a fight; `turn` always names an entry of a non-empty order or
// is 0; the turn of a fighter that leaves the order during its own turn passes on exactly once, at the end
// test of the operation that removed it (or at the next fight tick when that operation ran none).
#pragma once
#include "sim/world.h"
