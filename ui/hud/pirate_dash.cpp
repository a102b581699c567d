// The pirate dash (being written).
#include "ui/hud/pirate_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillPirateDash(const SessionView&, PirateDash&) {}

void drawPirateDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
