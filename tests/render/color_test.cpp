// The drawers' alpha rule: the colour keeps its channels and an alpha past 255 is opaque, not wrapped.
#include "render/color.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Color, WithAlphaReplacesTheAlphaAndClampsPastOpaque) {
    const struct {
        uint32_t alpha;
        uint32_t rgba;
    } cases[] = {{0, 0x00563412u}, {90, 0x5A563412u}, {255, 0xFF563412u}, {256, 0xFF563412u}, {1000, 0xFF563412u}};
    for (const auto& c : cases) EXPECT_EQ(withAlpha(Color{0x78563412u}, c.alpha).rgba, c.rgba) << c.alpha;
    static_assert(withAlpha(Color{0x11223344u}, 300).rgba == 0xFF223344u);
}

TEST(Color, BlackAndWhiteAtAnAlphaFollowTheSameClamp) {
    EXPECT_EQ(blackWithAlpha(84).rgba, 0x54000000u);
    EXPECT_EQ(whiteWithAlpha(9).rgba, 0x09FFFFFFu);
    // Past 255 the shade is solid; shifted as it stood, 300 would have come out at alpha 44.
    EXPECT_EQ(blackWithAlpha(300).rgba, 0xFF000000u);
    EXPECT_EQ(whiteWithAlpha(256).rgba, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace qm
