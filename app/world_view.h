// Small pieces of geometry shared by the drawers over the world: where a tile stands, and how a point of the
// world view lands on the canvas once drawing has moved there.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "content/schema/common.h"
#include "render/canvas.h"
#include "render/iso.h"

namespace qm::game {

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
