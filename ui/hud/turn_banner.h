// The fight's caption, the row of the next fighters and the banner of whose turn it is.
#pragma once
#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

void drawTurnBanner(const SessionView& view, Canvas& canvas, const UiStyle& style);

// The band under the fight's centre caption ("COMBAT" or "THE FIGHT IS OVER") while it shows at `now` on a
// canvas W x H; an empty rectangle when it does not.
Rect fightCaptionBand(const Font& font, const std::string& caption, uint64_t captionTime, uint64_t now, float W,
                      float H);

}  // namespace qm::game
