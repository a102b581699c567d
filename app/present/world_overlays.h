// The drawing of quest markers on the canvas, apart from the session's checks of when markers show, so that
// the shapes can be drawn for any list of markers.
#pragma once
#include <cstdint>
#include <vector>

#include "app/session/game.h"

namespace qm::game {

// Arrows (or hollow diamonds for optional steps) over the markers in view, and an arrow at the edge of the
// free area, above the HUD, for each marker out of it. `now` (game clock ms) drives the gentle bob.
void drawMarkerShapes(Canvas& canvas, const std::vector<QuestMarker>& markers, Vec2 camera, uint64_t now);

}  // namespace qm::game
