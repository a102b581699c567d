// The HUD frame and its per-frame data, exposed for the drawers' tests and the scripted checks.
#pragma once
#include <string>
#include <vector>

#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {

// What the last frame's dash left for the input and the panels.
struct HudDashState {
    // Where the last frame's dash put its day tab (empty when it drew none): it stands above the strip,
    // outside the kind's tab, and its click is the dash's.
    Rect hudDayTab;
    // Where this frame's panels stop above an adventure dash's pieces (0 none): see SessionView::dashTop.
    float panelDashTop = 0.0f;
    float canvasHeight = 360.0f;  // the canvas height of the last frame
    bool aimedShots = false;      // the weapon box's shot mode
};

// The boss bar, the dash of the theme's kind with its click actions (after it has drawn), and the game-over
// band. Returns the drawer's record, for where its day tab and highest piece went. The weapon box's click
// turns `state`'s shot mode over and says so on the log.
HudClicks drawHud(const SessionView& view, HudDashState& state, Canvas& canvas, const UiStyle& style,
                  const UiInput& input, HudSink& sink);
// The top of the highest piece the theme's dash raises over its strip on a canvas w x h (the dash laid out
// without drawing), or 0 without a character.
float dashPiecesTop(const SessionView& view, const HudDashState& state, const UiStyle& style, int32_t w, int32_t h);
// The day header: place, day number and phase word, or the facility and neighbourhood clock.
std::string hudDayLine(const SessionView& view);
// The common fields for the local player's character; `logLines` must outlive the result. False (the
// data untouched) without a local player or its character.
bool fillDashData(const SessionView& view, const HudDashState& state, std::vector<std::string>& logLines,
                  DashData& data);

}  // namespace qm::game
