// The tutorial tip's note at the top left of the play screen, with its close mark. Which tip is due is
// the session's to say; the mark retires it for good.
#include "ui/screens/tips.h"

#include <string>
#include <string_view>
#include <vector>

#include "render/widgets.h"

namespace qm::game {

void drawTipBox(const SessionView& view, const TutorialTip* tip, Canvas& canvas, const Font* font,
                const UiInput& input, MenuSink& sink) {
    if (!tip || !font) return;
    const Color ink{0xFF1E262Eu};
    const std::vector<std::string> lines = wrapText(*font, tip->text, 196);
    const float h = static_cast<float>(font->base.lineHeight);
    const float boxH = static_cast<float>(lines.size()) * h + 22.0f;
    canvas.fillRect(10, 11, 212, boxH, Color{0x50000000u});
    canvas.fillRect(8, 8, 212, boxH, Color{0xEBB8D6E2u});
    canvas.fillRect(100, 5, 28, 7, Color{0xC896BEC8u});
    const std::string& heading = view.content.config.ui.notesTitle;
    canvas.drawText(*font, 14, 9, heading.empty() ? std::string_view("NOTES") : std::string_view(heading),
                    scaleColor(ink, 170));
    for (std::size_t i = 0; i < lines.size(); ++i)
        canvas.drawText(*font, 14, 24 + static_cast<float>(i) * h, lines[i], ink);
    const bool overClose = input.x >= 206 && input.x <= 218 && input.y >= 10 && input.y <= 22;
    canvas.drawText(*font, 208, 7, "x", overClose ? Color{0xFF1E2896u} : scaleColor(ink, 150));
    if (overClose && input.clicked) sink.dismissTip(tip->id);
}

}  // namespace qm::game
