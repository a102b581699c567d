// Colour helpers beside the content's Color, for the world's drawing and the drawers alike (ui/colors.h
// brings them into the drawers' namespace), so that every alpha change follows one rule.
#pragma once
#include <algorithm>
#include <cstdint>

#include "content/schema/palettes.h"

namespace qm {

// The colour with its alpha replaced. An alpha past 255 is opaque: wrapping it round would turn a colour
// meant to be solid nearly transparent.
constexpr Color withAlpha(Color c, uint32_t alpha) {
    return Color{(c.rgba & 0x00FFFFFFu) | std::min(alpha, 255u) << 24};
}

// Black and white at an alpha, under the same rule: shades and glints laid over the dashes.
constexpr Color blackWithAlpha(uint32_t alpha) { return withAlpha(Color{0x000000u}, alpha); }
constexpr Color whiteWithAlpha(uint32_t alpha) { return withAlpha(Color{0xFFFFFFu}, alpha); }

}  // namespace qm
