// The yard dash (being written).
#include "ui/hud/yard_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillYardDash(const SessionView&, YardDash&) {}

void drawYardDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
