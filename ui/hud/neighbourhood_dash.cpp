// The neighbourhood dash (being written).
#include "ui/hud/neighbourhood_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillNeighbourhoodDash(const SessionView&, NeighbourhoodDash&) {}

void drawNeighbourhoodDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
