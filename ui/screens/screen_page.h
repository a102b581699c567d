// The page the settings and achievements screens share: the dimmed backdrop over the whole target and the
// framed panel inside it.
#pragma once
#include "render/canvas.h"
#include "render/widgets.h"

namespace qm::game {

// Draws the page and gives the font to write on it with, or null when there is none (nothing more is drawn).
inline const Font* drawScreenPage(Canvas& canvas, const UiStyle& style) {
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    canvas.fillRect(0, 0, W, H, Color{0xE60E0A0Cu});
    drawPanel(canvas, style, Rect{50, 18, W - 100, H - 36}, style.frame);
    return style.font;
}

}  // namespace qm::game
