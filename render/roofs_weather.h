// Arched roofs over rectangles of tiles, which vanish whole while the local player stands under them, and
// the map's weather: fog banks, a haze fading down from the top, and a storm of rain or dry dust. Roofs are
// shaded geometry only, never sprites, sorted with everything else; fog, haze and storm are full-target
// passes that move with the simulated clock (still while the simulation is paused).
#pragma once
#include <vector>

namespace qm::game {

struct SceneContext;
struct DrawItem;

// Appends one draw item per roof tile on screen (roofs in map order, rows, then columns).
void addRoofItems(SceneContext& context);
void drawRoofTile(SceneContext& context, const DrawItem& item);
void drawFog(SceneContext& context);
void drawHaze(SceneContext& context);
void drawStorm(SceneContext& context);

}  // namespace qm::game
