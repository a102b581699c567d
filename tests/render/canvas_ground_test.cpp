// The ground layer drawn again only around the draws of its pass that moved, as the edge fade's bands do
// when the view's own rounding of their corners changes while the view walks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "render/sprite_atlas.h"
#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using qm::Vec2;

std::vector<uint8_t> layerPicture(SDL_Renderer* renderer, int w, int h) {
    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), w * 4), 0);
    return picture;
}

std::size_t pixelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 4 <= a.size() && i + 4 <= b.size(); i += 4)
        differing += std::memcmp(&a[i], &b[i], 4) != 0;
    return differing;
}

using GroundLayer = qm::test::CanvasTest;

// Tiles, then bands whose corners lie off whole pixels and near the view's edges, where the view's rounding
// of them flips as it walks, then tiles and a translucent shape over the bands: each view must read back as
// drawing its pass directly, and as SDL draws it, while the layer is patched around the bands that moved.
TEST_F(GroundLayer, BandsThatMoveAreDrawnAgainOnlyWhereTheyReachAndGiveTheViewsOwnPixels) {
    canvas->recorder = nullptr;
    canvas->hiRes = true;
    const std::string png = qm::test::makePng(64, 32, [](int x, int y) {
        const int d = std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31);  // 64 on the diamond's edge
        return (static_cast<uint32_t>(x * 37 + y * 11) & 0xFFFFFFu) | (d > 64 ? 0u : 0xFFu) << 24;
    });
    qm::SpriteAtlas atlas;
    atlas.texture = qm::textureFromImage(renderer, png);
    ASSERT_NE(atlas.texture, nullptr);
    canvas->ownedTextures.push_back(atlas.texture);
    atlas.pageTextures = {atlas.texture};
    atlas.sprites = {{"tile", 0, 0, 64, 32, 32, 16, 0, 1}};
    // Walked by a pixel or two at a time, within the layer's margin: the first band's corners cross the
    // view's top and left edges, where the view's rounding toward zero turns the other way.
    const Vec2 cameras[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {3, 2}, {5, 3}, {4, 4}, {-1, 2}, {-2, -1}, {0, 0}, {7, 5}};
    const auto pass = [&](Vec2 origin, Vec2 camera) {
        const auto tile = [&](float x, float y) {
            canvas->drawSprite(atlas, atlas.sprites[0], x - origin.x, y - origin.y, 255, Color{0xFFFFFFFFu});
        };
        for (int row = -8; row < 40; ++row)
            for (int column = -4; column < 14; ++column) tile(64.0f * column + 32.0f * (row & 1), 16.0f * row);
        const Vec2 bands[][4] = {{{1.3f, -40.7f}, {300.6f, 2.2f}, {290.1f, 30.9f}, {-10.8f, 1.6f}},
                                 {{-20.4f, 2.7f}, {40.2f, 3.1f}, {35.7f, 250.3f}, {-15.1f, 240.6f}},
                                 {{400.3f, 100.7f}, {600.6f, 120.2f}, {590.1f, 150.9f}, {390.8f, 130.4f}}};
        const Color colours[] = {Color{0x70FF60A0u}, Color{0x5020C0F0u}, Color{0x90408020u}};
        for (std::size_t k = 0; k < std::size(bands); ++k) {
            const auto from = [&](Vec2 o) {
                std::vector<Vec2> corners;
                for (const Vec2& p : bands[k]) corners.push_back({p.x - o.x, p.y - o.y});
                return corners;
            };
            if (origin.x != camera.x || origin.y != camera.y) canvas->markGroundViewPoints(from(camera));
            canvas->fillPolygon(from(origin), colours[k]);
        }
        // Over the bands: whole tiles that cover parts of them, and a translucent shape across the first.
        for (int k = 0; k < 6; ++k) tile(24.0f + 40.0f * static_cast<float>(k), 8.0f + 6.0f * static_cast<float>(k));
        canvas->fillPolygon({{-6.5f - origin.x, -3.0f - origin.y},
                             {120.0f - origin.x, 10.5f - origin.y},
                             {60.0f - origin.x, 90.0f - origin.y}},
                            Color{0x60FFFFFFu});
    };
    // With the layer, without it, and SDL's own drawing.
    std::vector<std::vector<uint8_t>> pictures[3];
    for (const int way : {0, 1, 2}) {
        canvas->groundLayer = way == 0;
        canvas->fastPaths = way != 2;
        for (const Vec2& camera : cameras) {
            canvas->beginFrame(Color{0xFF302010u});
            Vec2 anchor;
            int32_t w = 0, h = 0;
            bool drawn = false;
            if (canvas->beginGroundLayer(camera, anchor, w, h)) {
                pass(anchor, camera);
                drawn = canvas->endGroundLayer();
            }
            if (!drawn) {
                canvas->beginRepeatable();
                pass(camera, camera);
                canvas->endRepeatable();
            }
            canvas->flush();
            pictures[way].push_back(layerPicture(renderer, 1280, 720));
        }
    }
    for (std::size_t k = 0; k < std::size(cameras); ++k)
        for (const int way : {0, 1})
            EXPECT_EQ(pixelsApart(pictures[way][k], pictures[2][k]), 0u) << "frame " << k << ", way " << way;
    // Most steps move only some of the bands: the layer is patched, not drawn again whole.
    EXPECT_GE(canvas->groundPatches, 3u);
}

}  // namespace
