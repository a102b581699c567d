// The blends the canvas makes itself on the software renderer, against SDL's.
//
// The kernels against SDL's integer arithmetic, pixel by pixel. A kernel that disagrees with SDL is never
// wrong on screen (the canvas checks it against SDL once and then keeps to SDL's way), only slow: so it is
// checked here directly, on every source alpha, every target channel value, and every length and offset its
// wide steps and its tail can meet.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render/canvas_internal.h"
#include "render/sprite_atlas.h"
#include "tests/render/canvas_fixture.h"

namespace {

// SDL's blend of a premultiplied source over a target pixel: each channel, alpha included, is
// s + d x (255 - sa) / 255, rounded down.
uint32_t sdlOver(uint32_t s, uint32_t d) {
    const uint32_t k = 255u - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((s >> shift & 255u) + (d >> shift & 255u) * k / 255u) << shift;
    return out;
}

uint32_t next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// A premultiplied source pixel of alpha a: no colour above it.
uint32_t premultiplied(uint32_t a, uint32_t& seed) {
    const uint32_t r = next(seed) >> 8;
    return r % (a + 1) | (r >> 8) % (a + 1) << 8 | (r >> 16) % (a + 1) << 16 | a << 24;
}

// Every alpha with every target value in each channel, behind sources whose colours run up to their alpha.
TEST(BlendKernels, EachSourceOverEachTargetIsSdlsArithmetic) {
    std::vector<uint32_t> source, target;
    uint32_t seed = 12345;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v) {
            source.push_back(premultiplied(a, seed));
            // v in one channel, turned through the four as the pixels go on, the others at random.
            const int shift = static_cast<int>(8 * ((a + v) % 4));
            target.push_back((next(seed) & ~(255u << shift)) | v << shift);
        }
    std::vector<uint32_t> got = target;
    qm::canvas_detail::overEach(got.data(), source.data(), static_cast<int>(got.size()));
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != sdlOver(source[i], target[i]);
    EXPECT_EQ(wrong, 0u);
}

TEST(BlendKernels, OneSourceOverEveryTargetIsSdlsArithmetic) {
    std::vector<uint32_t> target(256 * 4);
    for (uint32_t v = 0; v < 256; ++v)
        for (int shift = 0; shift < 32; shift += 8) target[v * 4 + shift / 8] = 0x5A3C96E1u ^ v << shift;
    for (uint32_t a = 0; a < 256; ++a) {
        const uint32_t s = a * 3 / 4 | (a / 2) << 8 | (a / 5) << 16 | a << 24;
        std::vector<uint32_t> got = target;
        qm::canvas_detail::overAll(got.data(), s, static_cast<int>(got.size()));
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != sdlOver(s, target[i]);
        EXPECT_EQ(wrong, 0u) << "source alpha " << a;
    }
}

// Short runs and runs that start off any alignment take the kernels' narrower steps and their tails; no pixel
// before or past the run changes.
TEST(BlendKernels, RunsOfEveryLengthAndOffsetBlendOnlyTheirPixels) {
    uint32_t seed = 99;
    std::vector<uint32_t> target(128), source(128);
    for (uint32_t& p : target) p = next(seed);
    for (uint32_t& p : source) p = premultiplied(next(seed) >> 24, seed);
    for (int offset = 0; offset < 8; ++offset)
        for (int n = 0; n + offset <= 100; ++n) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", length " + std::to_string(n));
            std::vector<uint32_t> each = target, all = target;
            qm::canvas_detail::overEach(each.data() + offset, source.data() + offset, n);
            qm::canvas_detail::overAll(all.data() + offset, 0x80402010u, n);
            std::size_t wrongEach = 0, wrongAll = 0;
            for (int i = 0; i < 128; ++i) {
                const bool inside = i >= offset && i < offset + n;
                wrongEach += each[i] != (inside ? sdlOver(source[i], target[i]) : target[i]);
                wrongAll += all[i] != (inside ? sdlOver(0x80402010u, target[i]) : target[i]);
            }
            EXPECT_EQ(wrongEach, 0u);
            EXPECT_EQ(wrongAll, 0u);
        }
}

using GlowsOnTheTarget = qm::test::CanvasTest;
using qm::Color;

std::vector<uint8_t> targetPixels(SDL_Renderer* renderer, int w, int h) {
    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), w * 4), 0);
    return picture;
}

// A glow is read back only around the pixels its colour changes: a black one still darkens, a faint one
// changes only its middle, and an added black one changes nothing. Such glows over stripes of colour, cut by
// every edge and corner, blended then added and added then blended in the same colour and size (what is
// kept for one must not serve the other), give SDL's own pixels.
TEST_F(GlowsOnTheTarget, FaintDarkAndAddedGlowsCutByEveryEdgeEqualSdls) {
    const uint32_t colours[] = {0xC8000000u, 0x40010101u, 0x03FFFFFFu, 0x0CFFFFFFu, 0x28FF8040u, 0xFF802000u,
                                0x01FFFFFFu, 0xFFFFFFFFu};
    const qm::Vec2 centres[] = {{-30, -12}, {320, -20}, {670, -5},  {-40, 180}, {320, 180},
                                {655, 170}, {10, 370},  {330, 385}, {636, 352}, {100.5f, 60.25f}};
    for (const bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
        const int w = hiRes ? 1280 : 640, h = hiRes ? 720 : 360;
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false}) {
            canvas->hiRes = hiRes;
            canvas->fastPaths = fast;
            canvas->beginFrame(Color{0xFF203040u});
            for (int i = 0; i < 18; ++i)
                canvas->fillRect(0, static_cast<float>(20 * i), 640, 20, Color{0xFF000000u | (0x9E3779B9u * (i + 1) >> 8)});
            int k = 0;
            for (const qm::Vec2& c : centres)
                for (const uint32_t colour : colours) {
                    const float rx = 40.0f + static_cast<float>(k % 3) * 16.0f, ry = 18.0f + static_cast<float>(k % 4) * 6.0f;
                    canvas->drawGlow(c, rx, ry, Color{colour}, k % 2 == 0);
                    canvas->drawGlow({c.x + 7, c.y + 5}, rx, ry, Color{colour}, k % 2 == 1);
                    ++k;
                }
            canvas->flush();
            pictures.push_back(targetPixels(renderer, w, h));
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i + 4 <= pictures[0].size(); i += 4)
            differing += std::memcmp(&pictures[0][i], &pictures[1][i], 4) != 0;
        EXPECT_EQ(differing, 0u);
    }
}

// A glow is kept until whatever is drawn next, and a fade over its rows blends it in the fade's own
// read-back. Glows inside the fade, across its edge and below it, overlapping one another, added and
// blended, then each kind of drawing between them and the fade (or none), and a fade too faint to change
// any row: SDL's pixels, in SDL's order.
TEST_F(GlowsOnTheTarget, GlowsTakenIntoTheNextFadeKeepTheirOrderWithWhateverIsDrawnBetween) {
    const std::string image = qm::test::makePng(16, 8, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 16 + y * 0x2000 + 0x400000);
    });
    qm::SpriteAtlas atlas = qm::test::atlasOver(renderer, *canvas, image, {{"s", 0, 0, 16, 8, 0, 0, 0, 1}});
    ASSERT_NE(atlas.texture, nullptr);
    const std::function<void(qm::Canvas&)> between[] = {
        [](qm::Canvas&) {},
        [&](qm::Canvas& c) { c.drawSprite(atlas, atlas.sprites[0], 300, 40, 255, Color{0xFFFFFFFFu}); },
        [](qm::Canvas& c) { c.fillPolygon({{250, 30}, {390, 35}, {330, 90}}, Color{0x903060C0u}); },
        [](qm::Canvas& c) { c.fillRect(280, 20, 120, 60, Color{0x80FFFFFFu}); },
        [](qm::Canvas& c) { c.drawPolyline({{240, 45}, {420, 50}}, Color{0xFF00FF00u}); },
        [](qm::Canvas& c) {
            c.beginShadowLayer();
            c.fillPolygon({{250, 30}, {390, 35}, {330, 70}}, Color{0xFFFFFFFFu});
            c.compositeShadowLayer(Color{0x60102030u});
        },
        [](qm::Canvas& c) { c.drawGlow({320, 300}, 60, 30, Color{0x80FF00FFu}, false); },
    };
    const uint32_t fades[] = {0x78A0B0C0u, 0x00FFFFFFu};
    for (const bool hiRes : {false, true})
        for (std::size_t k = 0; k < std::size(between); ++k)
            for (const uint32_t fade : fades) {
                SCOPED_TRACE(std::string(hiRes ? "canvas factor 2" : "canvas factor 1") + ", drawing " +
                             std::to_string(k) + ", fade " + std::to_string(fade));
                const int w = hiRes ? 1280 : 640, h = hiRes ? 720 : 360;
                // The first frame makes the stretches; the glows of the second find them kept and wait.
                std::vector<std::vector<uint8_t>> pictures;
                for (const bool fast : {true, true, false}) {
                    canvas->hiRes = hiRes;
                    canvas->fastPaths = fast;
                    canvas->beginFrame(Color{0xFF203040u});
                    for (int i = 0; i < 18; ++i)
                        canvas->fillRect(0, static_cast<float>(20 * i), 640, 20,
                                         Color{0xFF000000u | (0x9E3779B9u * (i + 1) >> 8)});
                    canvas->drawGlow({320, 100}, 72, 34, Color{0x40C0D0E0u}, false);  // inside the fade
                    canvas->drawGlow({360, 60}, 72, 34, Color{0x40C0D0E0u}, false);   // over the first
                    canvas->drawGlow({350, 70}, 50, 25, Color{0x60FF8040u}, true);    // over both, added
                    canvas->drawGlow({200, 250}, 40, 22, Color{0xC0FFE0A0u}, true);   // below the fade
                    canvas->drawGlow({330, 135}, 60, 30, Color{0x90204060u}, false);  // across its edge, over one
                    canvas->drawGlow({-20, 20}, 72, 34, Color{0x40C0D0E0u}, false);   // cut by the target
                    canvas->drawGlow({500, 60}, 72, 34, Color{0x40C0D0E0u}, false);
                    between[k](*canvas);
                    canvas->drawFade(0, 0, 640, 162, Color{fade});
                    canvas->fillRect(0, 0, 640, 360, Color{0x10000000u});
                    canvas->flush();
                    pictures.push_back(targetPixels(renderer, w, h));
                }
                for (const std::size_t fast : {0u, 1u}) {
                    std::size_t differing = 0;
                    for (std::size_t i = 0; i + 4 <= pictures[2].size(); i += 4)
                        differing += std::memcmp(&pictures[fast][i], &pictures[2][i], 4) != 0;
                    EXPECT_EQ(differing, 0u) << "frame " << fast;
                }
            }
}

}  // namespace
