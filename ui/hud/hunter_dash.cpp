// The hunter dash (being written).
#include "ui/hud/hunter_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillHunterDash(const SessionView&, HunterDash&) {}

void drawHunterDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
