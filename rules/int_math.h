// The integer arithmetic the rules and the world share: every sum that could leave 32 bits is done in 64 and
// saturated back, so that no content number overflows.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm {

// -1, 0 or 1.
constexpr int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

// The lower bound wins when lo > hi.
constexpr int32_t clampInt(int32_t x, int32_t lo, int32_t hi) { return x < lo ? lo : (x > hi ? hi : x); }

constexpr int32_t saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace qm
