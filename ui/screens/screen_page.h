// What the menu screens share: the page of the settings and achievements screens (the dimmed backdrop over
// the whole target and the framed panel inside it), right-aligned text, the pointer test of a box and the
// menus' line of feedback.
#pragma once
#include <string>

#include "render/canvas.h"
#include "render/font.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// Draws the page and gives the font to write on it with, or null when there is none (nothing more is drawn).
inline const Font* drawScreenPage(Canvas& canvas, const UiStyle& style) {
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    canvas.fillRect(0, 0, W, H, Color{0xE60E0A0Cu});
    drawPanel(canvas, style, Rect{50, 18, W - 100, H - 36}, style.frame);
    return style.font;
}

// The text ends at `right`.
inline void drawRightAligned(Canvas& canvas, const Font& font, float right, float y, const std::string& text,
                             Color color) {
    canvas.drawText(font, right - static_cast<float>(font.textWidth(text)), y, text, color);
}

// The pointer is inside the box: its left and top edges count, its right and bottom ones do not.
inline bool inside(const UiInput& input, float x, float y, float w, float h) {
    return inRect(input.x, input.y, x, y, w, h);
}

}  // namespace qm::game
