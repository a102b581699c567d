// The side games as the world sees them: fights between ships and the gambling tables. The order checks
// and the hold live here; the world's validators forward `ship_order` and `table_order` to them.
// Effects begin or settle a ship fight and seat a player at a table through the World members
// `applyShipEffect` and `sitAtTable`, defined here too.
#pragma once

#include "content/schema/config_kit.h"

namespace qm {

struct ContentDB;

// The configuration names a cargo tag and the stack's item exists and carries it.
bool isCargo(const ContentDB& content, const ItemStack& stack);

}  // namespace qm
