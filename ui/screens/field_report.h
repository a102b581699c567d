// The field report's dialog over the play screen: it takes the click before anything under it.
#pragma once
#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// Nothing while no report is open.
void drawFieldReportDialog(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                           CommandSink& sink);

}  // namespace qm::game
