// The mayor dash (being written).
#include "ui/hud/mayor_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillTownDash(const SessionView&, TownDash&) {}

void drawMayorDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
