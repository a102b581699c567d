// The fight's caption, the row of the next fighters and the banner of whose turn it is.
#pragma once
#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

void drawTurnBanner(const SessionView& view, Canvas& canvas, const UiStyle& style);

}  // namespace qm::game
