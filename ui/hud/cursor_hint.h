// The small box that follows the pointer over the world.
#pragma once
#include <string>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// `hint`: what a click on the hovered tile would do (empty: nothing); `markerLabel`: the quest-marker label
// of the thing there, or empty.
void drawCursorHint(const SessionView& view, Canvas& canvas, const UiStyle& style, const std::string& hint,
                    const std::string& markerLabel);

// Where that box is drawn on the canvas this frame, or an empty rectangle when none is.
Rect cursorHintBox(const SessionView& view, const Canvas& canvas, const Font& font, const std::string& hint,
                   const std::string& markerLabel);

}  // namespace qm::game
