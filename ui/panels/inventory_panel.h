// The inventory panel: what the local player's character carries and wears, and the buttons for the
// selected stack.
#pragma once
#include <cstdint>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The list's scroll and its selected row (-1 the worn page): the toggle key, the HUD button and a load
// reset the row.
struct InventoryState {
    int32_t inventoryScroll = 0;
    int32_t inventorySelection = -1;
};

void drawInventory(const SessionView& view, InventoryState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink);

}  // namespace qm::game
