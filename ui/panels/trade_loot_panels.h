// The trade panel (buy or sell one at a time with the trader) and the loot panel (take from the open
// container), with what each keeps between frames.
#pragma once
#include <cstdint>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

struct TradeState {
    int32_t tradeTheirsScroll = 0;
    int32_t tradeYoursScroll = 0;
};

// `lootHadItems`: the container last shown (`lastLootContainer`) held something while it was open, so an
// empty one reads "Nothing else in it." rather than "Someone got here first."
struct LootState {
    std::string lastLootContainer;
    bool lootHadItems = false;
    int32_t lootScroll = 0;
};

void drawTrade(const SessionView& view, TradeState& state, Canvas& canvas, const UiStyle& style,
               const UiInput& input, PanelSink& sink);
// The popup slot's open container (`openContainer`, empty none), as the frame began: a take may close it.
void drawLoot(const SessionView& view, LootState& state, const std::string& openContainer, Canvas& canvas,
              const UiStyle& style, const UiInput& input, PanelSink& sink);

}  // namespace qm::game
