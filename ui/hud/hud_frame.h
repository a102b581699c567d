// The HUD frame and its per-frame data, exposed for the drawers' tests and the scripted checks.
#pragma once
#include <string>
#include <vector>

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

// The boss bar, the dash of the theme's kind with its click actions (after it has drawn), and the game-over
// band. Returns the drawer's record, for where its day tab and highest piece went.
HudClicks drawHud(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input, CommandSink& sink);
// The top of the highest piece the theme's dash raises over its strip on a canvas w x h (the dash laid out
// without drawing), or 0 without a character.
float dashPiecesTop(const SessionView& view, const UiStyle& style, int32_t w, int32_t h);
// The day header: place, day number and phase word, or the facility and neighbourhood clock.
std::string hudDayLine(const SessionView& view);
// The common fields for the local player's character; `logLines` must outlive the result. False (the
// data untouched) without a local player or its character.
bool fillDashData(const SessionView& view, std::vector<std::string>& logLines, DashData& data);

}  // namespace qm::game
