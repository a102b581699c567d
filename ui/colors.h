// Small drawing helpers the screens, panels, HUD parts and the world's overlays share: colours from channels
// or hex, alpha changes, and the rounding the layouts use (halves away from zero). A channel given to `rgba`
// keeps its low eight bits; `withAlpha` is the one beside Color, where an alpha past 255 is opaque.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/schema/palettes.h"
#include "render/color.h"

namespace qm::game {

constexpr Color rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
    return Color{(r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16) | ((a & 0xFFu) << 24)};
}

using qm::withAlpha;

// An opaque colour from 0xRRGGBB.
constexpr Color rgb(uint32_t hex) { return rgba(hex >> 16, hex >> 8, hex); }

inline constexpr Color kWhite{0xFFFFFFFFu};

// A truncated alpha of `alpha` x `f`, f clamped to 0..1.
inline Color fadedAlpha(Color c, double alpha, double f) {
    return withAlpha(c, static_cast<uint32_t>(alpha * std::clamp(f, 0.0, 1.0)));
}

inline float roundHalfAway(double v) { return static_cast<float>(std::round(v)); }

}  // namespace qm::game
