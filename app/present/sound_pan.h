// Where a sound sits between the speakers, worked out one way for a single sound and for a looping one.
#pragma once
#include <algorithm>
#include <cstdint>

#include "content/schema/common.h"

namespace qm::game {

// Left to right across the screen's diagonal, and never wholly in one speaker. In 64 bits: either place may
// stand anywhere a save or a host puts it.
inline float panFrom(TilePos source, TilePos listener) {
    const float side = static_cast<float>((int64_t{source.x} - listener.x) - (int64_t{source.y} - listener.y));
    return std::clamp(side / 14.0f, -0.85f, 0.85f);
}

}  // namespace qm::game
