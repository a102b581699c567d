// Lights and the day cycle. After the sprites the picture is multiplied by the map's ambient tint and the
// tint of the time of day; then every light paints a soft glow over it. Lights breathe (pulse), drop out
// like a tired tube (flicker) and run through colours; a light of strength 0 follows the day's lamp level.
// Everything is a function of the light, its tile and the simulated clock, so lights stand still while the
// simulation is paused.
#pragma once
#include <cstdint>
#include <optional>

#include "content/schema/common.h"
#include "render/canvas.h"

namespace qm {

struct ContentDB;
struct LightDef;

struct LightSample {
    uint64_t colorIndex = 0;  // 0 the base colour, k the k-th of the further colours
    float intensity = 1.0f;
};

LightSample sampleLight(const LightDef& light, double seconds, int32_t seed);

}  // namespace qm

namespace qm::game {

struct SceneContext;

struct DayTint {
    Color tint;  // alpha always 255
    int32_t lampLight = 0;
};

// The blend of the day-cycle keys around `percent` (0 .. 100) of the day; none without keys.
std::optional<DayTint> dayCycleTint(const ContentDB& content, double percent);

// One glow centred on the tile, or nothing when it lies off the target or comes out fully dark.
void drawLightGlow(const SceneContext& context, const LightDef& light, TilePos tile);

}  // namespace qm::game
