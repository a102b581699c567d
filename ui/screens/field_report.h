// The field report's dialog over the play screen: it takes the click before anything under it.
#pragma once
#include <string>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The open report: the note as typed so far (the session's text input writes it), the folder made for
// it, and whether that folder still waits for this frame's screenshot.
struct FieldReportState {
    std::string reportNote;
    std::string reportFolder;
    bool reportScreenshotDue = false;
};

// Nothing while no report is open.
void drawFieldReportDialog(const SessionView& view, const FieldReportState& state, Canvas& canvas,
                           const UiStyle& style, const UiInput& input, MenuSink& sink);

}  // namespace qm::game
