// Applying an effects record: what content makes happen when a node is reached, a reply chosen, a stage
// begun, a trigger fired, an item used or a side game settled. `qm::World::applyEffects` (sim/world.h)
// applies the keys in one fixed order on behalf of an acting entity and appends the events in the order
// they arise; records applied from inside (a quest stage's effects) run to their end in place.
//
// Nothing is refused or reported: a key whose actor, inventory, sheet, fight record, conversation, party
// member, map, location, template or definition is missing does nothing, and the other keys still apply.
// Limits are kept by clamping (water never below 0, HP within 1 and the maximum, variables by their
// definitions). `travel` and `castOff` are left to the dialogue choice that carries them.
#pragma once
#include "content/schema/effects.h"
#include "sim/world.h"
