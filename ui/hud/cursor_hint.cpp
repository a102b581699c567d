// The small box that follows the pointer over the world: what a click would do and the quest-marker label
// of the thing there, or the LOOK and ATTACK badges of the other pointer modes.
#include "ui/hud/cursor_hint.h"

#include <algorithm>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

bool pointerMode(CursorMode mode) { return mode == CursorMode::Look || mode == CursorMode::Attack; }

}  // namespace

// An empty rectangle means no box. drawCursorHint takes its place and size from here, so a caller
// who asks where the box is gets the one drawn. The Look and Attack badges are decided before the
// hint's conditions and so also show in a battle, on the world map and while placing.
Rect cursorHintBox(const SessionView& view, const PointerState& pointer, bool placing, const Canvas& canvas,
                   const Font& font, const std::string& hint, const std::string& markerLabel) {
    if (view.busy()) return {};
    const float lh = static_cast<float>(font.base.lineHeight);
    const float mx = pointer.pendingClick.x;
    const float my = pointer.pendingClick.y;
    if (pointerMode(pointer.cursorMode)) {
        const std::string badge = pointer.cursorMode == CursorMode::Look ? "LOOK" : "ATTACK";
        return {mx + 10.0f, my + 12.0f, static_cast<float>(font.textWidth(badge)) + 8.0f, lh + 4.0f};
    }
    // A marker label alone gives no box: it is only the second line under a hint.
    if (hint.empty() || view.world.battle || view.world.onWorldMap || placing) return {};
    const float W = static_cast<float>(std::max(font.textWidth(hint), font.textWidth(markerLabel))) + 8.0f;
    const float h = markerLabel.empty() ? lh + 4.0f : 2.0f * lh + 4.0f;
    // Near the right edge the box slides left to end 2 px inside: on a 640-px canvas a 100-px box
    // starts at x 538 at the furthest.
    return {std::min(static_cast<float>(canvas.width) - W - 2.0f, mx + 10.0f), my + 12.0f, W, h};
}

void drawCursorHint(const SessionView& view, const PointerState& pointer, bool placing, Canvas& canvas,
                    const UiStyle& style, const std::string& hint, const std::string& markerLabel) {
    if (!style.font) return;
    const Font& font = *style.font;
    const Rect box = cursorHintBox(view, pointer, placing, canvas, font, hint, markerLabel);
    // A drawn box has 8 px of padding in its width, so zero stands for the empty rectangle.
    if (box.w <= 0.0f) return;
    const float lh = static_cast<float>(font.base.lineHeight);
    if (pointerMode(pointer.cursorMode)) {
        const bool look = pointer.cursorMode == CursorMode::Look;
        canvas.fillRect(box.x, box.y, box.w, box.h, rgba(12, 10, 8, 200));
        // The words must match those cursorHintBox measured, or they no longer fit the box.
        canvas.drawText(font, box.x + 4.0f, box.y + 2.0f, look ? "LOOK" : "ATTACK", look ? style.checkTag : style.worldTag);
        return;
    }
    canvas.fillRect(box.x, box.y, box.w, box.h, rgba(12, 10, 8, 170));
    canvas.drawText(font, box.x + 4.0f, box.y + 2.0f, hint, style.text);
    if (!markerLabel.empty()) canvas.drawText(font, box.x + 4.0f, box.y + 2.0f + lh, markerLabel, style.checkTag);
}

}  // namespace qm::game
