// The fight's caption, the row of the next fighters and the banner of whose turn it is.
#pragma once
#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// The fight's caption and the local turn's start, as the events raise them; none of it is saved.
struct TurnBannerState {
    std::string caption;        // the fight's caption, raised at `captionTime`
    uint64_t captionTime = 0;
    uint64_t yourTurnTime = 0;  // when the local player's turn began: the banner blinks from then
};

void drawTurnBanner(const SessionView& view, const TurnBannerState& state, Canvas& canvas, const UiStyle& style);

// The band under the fight's centre caption ("COMBAT" or "THE FIGHT IS OVER") while it shows at `now` on a
// canvas W x H; an empty rectangle when it does not.
Rect fightCaptionBand(const Font& font, const std::string& caption, uint64_t captionTime, uint64_t now, float W,
                      float H);

}  // namespace qm::game
