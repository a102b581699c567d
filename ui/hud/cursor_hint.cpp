// The small box that follows the pointer over the world: what a click would do and the quest-marker label
// of the thing there, or the LOOK and ATTACK badges of the other pointer modes.
#include "ui/hud/cursor_hint.h"

#include <algorithm>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

void drawCursorHint(const SessionView& view, Canvas& canvas, const UiStyle& style, const std::string& hint,
                    const std::string& markerLabel) {
    if (!style.font || view.busy) return;
    const CursorMode cursorMode = view.cursorMode;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const float mx = view.pendingClick.x;
    const float my = view.pendingClick.y;
    if (cursorMode == CursorMode::Look || cursorMode == CursorMode::Attack) {
        const bool look = cursorMode == CursorMode::Look;
        const std::string badge = look ? "LOOK" : "ATTACK";
        canvas.fillRect(mx + 10.0f, my + 12.0f, static_cast<float>(font.textWidth(badge)) + 8.0f, lh + 4.0f,
                        rgba(12, 10, 8, 200));
        canvas.drawText(font, mx + 14.0f, my + 14.0f, badge, look ? style.checkTag : style.worldTag);
        return;
    }
    if (hint.empty() || view.world.battle || view.world.onWorldMap || view.placementMode) return;
    const std::string& label = markerLabel;
    const float W = static_cast<float>(std::max(font.textWidth(hint), font.textWidth(label))) + 8.0f;
    const float h = label.empty() ? lh + 4.0f : 2.0f * lh + 4.0f;
    const float x = std::min(static_cast<float>(canvas.width) - W - 2.0f, mx + 10.0f);
    canvas.fillRect(x, my + 12.0f, W, h, rgba(12, 10, 8, 170));
    canvas.drawText(font, x + 4.0f, my + 14.0f, hint, style.text);
    if (!label.empty()) canvas.drawText(font, x + 4.0f, my + 14.0f + lh, label, style.checkTag);
}

}  // namespace qm::game
