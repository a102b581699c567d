// The facility dash and its broadcast variant (being written).
#include "ui/hud/facility_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillFacilityDash(const SessionView&, FacilityDash&) {}

void drawFacilityDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                      const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

void drawBroadcastDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                       const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
