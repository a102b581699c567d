// The gambling table as the seated player sees it: the felt with the dice, the wheel or the cards, the rules,
// the stake, the floor's suspicion, the last result, the table's last lines and one button per order.
// Everything is drawn afresh from the world's seat and the table's offer every frame; only the chosen
// stake is kept, and it follows the player from table to table.
#pragma once
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "render/widgets.h"
#include "rules/side_games/side_games.h"
#include "ui/session_view.h"

namespace qm::game {

struct GamblingTableState {
    int32_t tableStake = 0;  // the stake chosen on the screen; 0 until a table has been shown
};

// One order the screen offers this frame.
struct TableButton {
    std::string label;
    TableAction action = TableAction::Bet;
    int32_t stake = 0;
    int32_t pick = 0;
    bool enabled = false;
};

// Nothing unless the world seats the local player at a table the configuration knows, and the style has a font.
void drawGamblingTable(const SessionView& view, GamblingTableState& state, Canvas& canvas, const UiStyle& style,
                       const UiInput& input, SideGameSink& sink);
// The same screen from an offer already computed for the local player (the drawer above computes it).
void drawGamblingTableWithOffer(const SessionView& view, const TableOffer& offer, GamblingTableState& state,
                                Canvas& canvas, const UiStyle& style, const UiInput& input, SideGameSink& sink);
// One card of 26 by 36 with its top-left at (x, y); face down it shows only its back.
void drawTableCard(Canvas& canvas, const UiStyle& style, float x, float y, int32_t value, bool faceUp);

}  // namespace qm::game
