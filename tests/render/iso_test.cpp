// The projection both ways: the inverse floors toward negative tiles, and each tile's centre maps back to it.
#include "render/iso.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Iso, ViewToTileFloorsTowardNegativeTiles) {
    const struct {
        Vec2 point, camera;
        TilePos tile;
    } cases[] = {
        {{-33, 16}, {0, 0}, {-1, 1}},  // just left of tile (0, 0)'s left vertex
        {{0, 16}, {0, 0}, {0, 0}},
        {{33, 16}, {0, 0}, {1, -1}},
        {{0, 48}, {0, 0}, {1, 1}},
        {{-1, 16}, {1, 0}, {0, 0}},  // the camera is added before flooring
        {{0, -1}, {0, 0}, {-1, -1}},
        {{-0.5f, 0}, {0, 0}, {-1, 0}},  // a fraction left of the origin is the pixel before it
        {{0, -0.25f}, {0, 0}, {-1, -1}},
        {{-64, -32}, {0, 0}, {-2, 0}},      // a vertex belongs to the tile below and right of it
        {{-10, -10}, {-500, -300}, {-18, -2}},  // far left and above, through the camera
    };
    for (const auto& c : cases) {
        const TilePos got = viewToTile(c.point, c.camera);
        EXPECT_EQ(got, c.tile) << c.point.x << "," << c.point.y << " + " << c.camera.x << "," << c.camera.y << " -> "
                               << got.x << "," << got.y;
    }
}

TEST(Iso, EveryTileCentreMapsBackToItsTile) {
    for (int32_t x = -4; x <= 4; ++x)
        for (int32_t y = -4; y <= 4; ++y) {
            const Vec2 centre = tileCentre({x, y});
            EXPECT_EQ(viewToTile(centre, {0, 0}), (TilePos{x, y})) << x << "," << y;
            EXPECT_EQ(viewToTile({centre.x - 100.0f, centre.y + 40.0f}, {100.0f, -40.0f}), (TilePos{x, y}));
        }
}

}  // namespace
}  // namespace qm
