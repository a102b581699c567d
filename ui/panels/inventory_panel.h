// The inventory panel: what the local player's character carries and wears, and the buttons for the
// selected stack.
#pragma once
#include <cstdint>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The list's scroll. The selected row is the session's (`SessionView::inventorySelection`): the toggle
// key, the HUD button and a load reset it.
struct InventoryState {
    int32_t inventoryScroll = 0;
};

void drawInventory(const SessionView& view, InventoryState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, CommandSink& sink);

}  // namespace qm::game
