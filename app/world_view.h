// Small pieces of geometry shared by the drawers over the world: where a tile stands, and how a point of the
// world view lands on the canvas once drawing has moved there.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/canvas.h"
#include "content/schema/common.h"

namespace qm::game {

// The world pixel where a character on the tile stands.
inline Vec2 tileCentre(TilePos tile) {
    return {32.0f * static_cast<float>(tile.x - tile.y), 16.0f * static_cast<float>(tile.x + tile.y) + 16.0f};
}

// A point of the world view (world pixels minus the camera) in canvas pixels; unchanged while the world
// layer and the canvas share their scale.
inline Vec2 worldToCanvas(const Canvas& canvas, Vec2 view) {
    if (canvas.worldScale <= 0 || canvas.canvasScale <= 0) return view;
    const float ws = static_cast<float>(canvas.worldScale);
    const float cs = static_cast<float>(canvas.canvasScale);
    return {(view.x * ws - canvas.canvasX) / cs, (view.y * ws - canvas.canvasY) / cs};
}

inline int32_t chebyshevTiles(TilePos a, TilePos b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// One xorshift32 step of the session's cosmetic generator, and the step as a fraction 0..1.
inline uint32_t xorshiftStep(uint32_t& state) {
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}
inline float unitFraction(uint32_t step) { return static_cast<float>(step & 0xFFFFFFu) / 16777215.0f; }

}  // namespace qm::game
