// The HUD frame's per-frame data, exposed for the drawers' tests and the scripted checks.
#pragma once
#include <string>
#include <vector>

#include "ui/hud/dash.h"

namespace qm::game {

class Game;

// The day header: place, day number and phase word, or the facility and neighbourhood clock.
std::string hudDayLine(const Game& game);
// The common fields for the local player's character; `logLines` must outlive the result. False (the
// data untouched) without a local player or its character.
bool fillDashData(Game& game, Canvas& canvas, std::vector<std::string>& logLines, DashData& data);

}  // namespace qm::game
