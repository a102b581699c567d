// The small box that follows the pointer over the world.
#pragma once
#include <string>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// The pointer over the world and the typed input the next overlay pass consumes.
struct PointerState {
    PendingClick pendingClick;  // x, y: where the pointer stands on the canvas
    CursorMode cursorMode = CursorMode::WalkAndUse;
    int32_t attackConfirm = 0;  // the NPC a first click asked about attacking; 0 none
    int32_t pendingDigit = 0;   // 1-9, 0 none
    int32_t pendingWheel = 0;   // sum of wheel steps, up positive
    std::string actionLabel;    // the name of what the last local use was aimed at, empty after other commands
};

// `hint`: what a click on the hovered tile would do (empty: nothing); `markerLabel`: the quest-marker label
// of the thing there, or empty.
void drawCursorHint(const SessionView& view, const PointerState& pointer, bool placing, Canvas& canvas,
                    const UiStyle& style, const std::string& hint, const std::string& markerLabel);

// Where that box is drawn on the canvas this frame, or an empty rectangle when none is; `placing`: placement
// mode is on (no hint then).
Rect cursorHintBox(const SessionView& view, const PointerState& pointer, bool placing, const Canvas& canvas,
                   const Font& font, const std::string& hint, const std::string& markerLabel);

}  // namespace qm::game
