// The field report's dialog: a sheet of lined paper over the dimmed play screen with the note as typed
// (the session's text input writes it), a blinking caret on the session's clock, and Save and Cancel.
#include "ui/screens/field_report.h"

#include <string>

#include "render/font.h"
#include "render/widgets.h"

namespace qm::game {

void drawFieldReportDialog(const SessionView& view, const FieldReportState& state, Canvas& canvas,
                           const UiStyle& style, const UiInput& input, MenuSink& sink) {
    if (!view.panels.reportOpen) return;
    const float w = static_cast<float>(canvas.targetWidth);
    const float h = static_cast<float>(canvas.targetHeight);
    const Color ink{0xFF1E262Eu};
    canvas.fillRect(0, 0, w, h, Color{0x78000000u});
    canvas.fillRect(123, 44, 400, 240, Color{0x5A000000u});
    canvas.fillRect(120, 40, 400, 240, Color{0xFFB8D6E2u});
    canvas.fillRect(290, 34, 60, 12, scaleColor(style.frame, 70));
    for (int32_t i = 0; i < 9; ++i) canvas.fillRect(130, 106.0f + 16.0f * static_cast<float>(i), 380, 1, Color{0xFF7896A8u});
    canvas.fillRect(154, 86, 1, 164, Color{0xFF465ABEu});
    if (!style.font) return;
    canvas.drawText(*style.font, 132, 50, "FIELD REPORT", ink);
    canvas.drawText(*style.font, 132, 64, "What went wrong? Enter saves, Esc throws it away.", scaleColor(ink, 170));
    const std::string caret = (view.nowMs() / 400) % 2 == 0 ? "_" : " ";
    drawWrappedText(canvas, style, Rect{160, 90, 348, 156}, state.reportNote + caret, ink);
    if (drawButton(canvas, style, Rect{428, 254, 80, 20}, "Save", input)) {
        const FieldReportResult result = sink.endFieldReport(true);
        sink.logLine(result.failed ? "Report not saved: " + result.text : "Report saved: " + result.text);
    } else if (drawButton(canvas, style, Rect{132, 254, 80, 20}, "Cancel", input)) {
        sink.endFieldReport(false);
    }
}

}  // namespace qm::game
