// Colour helpers for the drawers, beside the content's Color. The screens' own ui/colors.h has its copy in
// the session's namespace; a second one here is included only by the drawers that do not see that one, so
// that a call never finds both.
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

}  // namespace qm
