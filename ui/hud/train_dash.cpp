// The train dash (being written).
#include "ui/hud/train_dash.h"

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

void fillTrainDash(const SessionView&, TrainDash&) {}

void drawTrainDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    drawHaulerDash(clicks, canvas, style, data, input);
}

}  // namespace qm::game
