// The session's cosmetic generator, shared by the drawers over the world: sparks, smoke and idle fidgets
// draw from it, never the simulation.
#pragma once
#include <cstdint>

#include "content/schema/common.h"

namespace qm::game {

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
