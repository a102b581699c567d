// Placement of the canvas in the window, the frame protocol on the software renderer, the primitives as the
// recorder sees them, the premultiplied composite and screenshots.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <iterator>

#include "render/sprite_atlas.h"
#include "tests/render/canvas_fixture.h"

namespace {

using qm::CanvasPlacement;
using qm::test::atlasOver;
using qm::Color;
using qm::DrawKind;

struct PlacementCase {
    int ow, oh;
    bool bottom;
    float scale, x, y, w, h;
};

TEST(CanvasPlacement, SnapsTheScaleAndCentresOrBottomAligns) {
    const PlacementCase cases[] = {
        {1280, 720, false, 2.0f, 0, 0, 1280, 720},
        {1000, 600, false, 1.5625f, 0, 19, 1000, 562},
        {1366, 768, false, 2.0f, 43, 24, 1280, 720},
        {1366, 768, true, 2.0f, 43, 48, 1280, 720},
        {1920, 1080, false, 3.0f, 0, 0, 1920, 1080},
        {500, 300, false, 1.0f, -70, -30, 640, 360},  // smaller than the canvas: full size, cropped
    };
    for (const PlacementCase& c : cases) {
        const CanvasPlacement p = qm::placeCanvas(c.ow, c.oh, c.bottom);
        SCOPED_TRACE(std::to_string(c.ow) + "x" + std::to_string(c.oh));
        EXPECT_FLOAT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        EXPECT_FLOAT_EQ(p.k, c.w / 640.0f);
    }
}

TEST(InRect, TheLeftAndTopEdgesCountTheRightAndBottomOnesDoNot) {
    const qm::Rect box{10, 20, 30, 40};
    const struct {
        float x, y;
        bool in;
    } cases[] = {{10, 20, true}, {39.9f, 59.9f, true}, {40, 30, false}, {20, 60, false}, {9.9f, 30, false},
                 {20, 19.9f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(qm::inRect(c.x, c.y, box), c.in) << c.x << "," << c.y;
        EXPECT_EQ(qm::inRect(c.x, c.y, box.x, box.y, box.w, box.h), c.in) << c.x << "," << c.y;
    }
    EXPECT_FALSE(qm::inRect(10, 20, qm::Rect{10, 20, 0, 5}));  // an empty box holds no point
}

TEST(ScaleColor, ScalesTheColourChannelsCappedAndKeepsAlpha) {
    // #FF8000 at 150 %: red capped, green 128 x 1.5 = 192.
    EXPECT_EQ(qm::scaleColor(Color{0x800080FFu}, 150), Color{0x8000C0FFu});
    EXPECT_EQ(qm::scaleColor(Color{0xFF6496C8u}, 50), Color{0xFF324B64u});
    EXPECT_EQ(qm::scaleColor(Color{0x10FFFFFFu}, 0), Color{0x10000000u});
}

using CanvasFrame = qm::test::CanvasTest;

struct FrameCase {
    int w, h;
    bool wide;
    int canvasFactor, worldScale, layerW, layerH, layerFactor;
    float canvasY;  // where present puts the canvas
};

TEST_F(CanvasFrame, WindowSizesGiveTheirFactorsAndWorldLayers) {
    canvas->hiRes = true;
    const FrameCase cases[] = {
        {1280, 720, false, 2, 0, 0, 0, 0, 0},
        {1000, 600, false, 1, 0, 0, 0, 0, 19},  // fractional scale: never a layer
        {1366, 768, false, 2, 2, 683, 384, 2, 48},
        {1920, 1080, false, 2, 0, 0, 0, 0, 0},
        {1920, 1100, false, 2, 3, 640, 367, 2, 20},
        {1280, 720, true, 2, 1, 1280, 720, 1, 0},
        {640, 360, true, 1, 0, 0, 0, 0, 0},  // wide at k = 1 keeps the world scale 1: the canvas covers all
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.wide ? " wide" : ""));
        resizeWindow(c.w, c.h);
        canvas->wide = c.wide;
        canvas->beginFrame(Color{0xFF000000u});
        canvas->beginWorldLayer(Color{0xFF000000u});
        EXPECT_EQ(canvas->canvasFactor, c.canvasFactor);
        EXPECT_EQ(canvas->worldScale, c.worldScale);
        if (c.worldScale > 0) {
            EXPECT_EQ(canvas->worldLayerWidth, c.layerW);
            EXPECT_EQ(canvas->worldLayerHeight, c.layerH);
            EXPECT_EQ(canvas->worldLayerFactor, c.layerFactor);
            EXPECT_EQ(canvas->drawScale, c.layerFactor);
            EXPECT_EQ(canvas->target, canvas->worldLayer);
            EXPECT_EQ(canvas->canvasY, c.canvasY);
        } else {
            EXPECT_EQ(canvas->target, canvas->canvasTexture);
        }
        EXPECT_EQ(canvas->placement().y, c.canvasY);
        canvas->selectCanvas();
        EXPECT_EQ(canvas->currentDrawScale(), c.canvasFactor);
        canvas->present();
    }
}

TEST_F(CanvasFrame, HiResGivenAtConstructionMakesTheTextureOnceAtTheFirstFramesSize) {
    struct MadeCase {
        int w, h;
        bool hiRes;
        int factor;
    };
    const MadeCase cases[] = {
        {1280, 720, true, 2}, {1920, 1080, true, 2}, {960, 540, true, 1}, {640, 360, true, 1}, {1280, 720, false, 1},
    };
    for (const MadeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.hiRes ? " hi-res" : ""));
        resizeWindow(c.w, c.h);
        qm::Canvas made(renderer, 640, 360, c.hiRes);
        ASSERT_TRUE(made.hasTexture());
        EXPECT_EQ(made.canvasFactor, c.factor);
        int tw = 0, th = 0;
        SDL_QueryTexture(made.canvasTexture, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, 640 * c.factor);
        EXPECT_EQ(th, 360 * c.factor);
        SDL_Texture* const first = made.canvasTexture;
        made.beginFrame(Color{0xFF000000u});
        EXPECT_EQ(made.canvasTexture, first);  // the first frame draws on it, not on a replacement
        made.present();
    }
    // Without a renderer the canvas only records, at factor 1.
    const qm::Canvas recording(nullptr, 640, 360, true);
    EXPECT_FALSE(recording.hasTexture());
    EXPECT_EQ(recording.canvasFactor, 1);
}

TEST_F(CanvasFrame, WindowPositionsMapToCanvasAndWorld) {
    resizeWindow(1366, 768);
    canvas->beginFrame(Color{});
    // No layer yet: centred at (43, 24), two window pixels a canvas pixel.
    EXPECT_EQ(canvas->windowToCanvas(43, 24), (qm::Vec2{0, 0}));
    EXPECT_EQ(canvas->windowToWorld(45, 26), (qm::Vec2{1, 1}));
    canvas->beginWorldLayer(Color{});
    EXPECT_EQ(canvas->windowToCanvas(43, 48), (qm::Vec2{0, 0}));
    EXPECT_EQ(canvas->windowToWorld(100, 60), (qm::Vec2{50, 30}));
    canvas->menuFrame = true;  // a menu without the world centres the canvas again
    EXPECT_EQ(canvas->windowToCanvas(43, 24), (qm::Vec2{0, 0}));

    resizeWindow(1280, 720);
    canvas->hiRes = true;
    canvas->wide = true;
    canvas->beginFrame(Color{});
    canvas->beginWorldLayer(Color{});
    EXPECT_EQ(canvas->windowToWorld(640, 360), (qm::Vec2{640, 360}));
    EXPECT_EQ(canvas->windowToCanvas(640, 360), (qm::Vec2{320, 180}));
}

TEST_F(CanvasFrame, PolygonsNeedThreePointsAndLinesTwo) {
    canvas->beginFrame(Color{});
    canvas->fillPolygon({{0, 0}, {10, 0}}, Color{0xFFFFFFFFu});
    canvas->drawPolyline({{5, 5}}, Color{0xFFFFFFFFu});
    EXPECT_TRUE(drawn.records.empty());

    canvas->fillPolygon({{10, 10}, {30, 10}, {10, 30}}, Color{0xFF0000FFu});
    canvas->drawPolyline({{100, 100}, {120, 100}}, Color{0xFF00FF00u});
    ASSERT_EQ(drawn.records.size(), 2u);
    EXPECT_EQ(drawn.records[0].kind, DrawKind::Polygon);
    EXPECT_EQ(drawn.records[0].rect, (qm::Rect{10, 10, 20, 20}));
    EXPECT_EQ(drawn.records[0].points.size(), 3u);
    EXPECT_EQ(drawn.records[1].kind, DrawKind::Line);
    EXPECT_EQ(drawn.records[1].points.size(), 2u);
    // The triangle is really filled, and only inside (canvas factor 1 here).
    EXPECT_EQ(pixelAt(12, 12), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(28, 28), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixelAt(110, 100), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(CanvasFrame, TintsFlashesAndGlowsCoverTheirAreas) {
    canvas->beginFrame(Color{0xFF808080u});
    canvas->multiplyTint(Color{0x00FF0080u});  // alpha ignored: a tint is opaque
    EXPECT_EQ(pixelAt(5, 5), (std::array<int, 3>{64, 0, 128}));
    canvas->addFlash(Color{0x80FFFFFFu});
    canvas->drawGlow({100, 50}, 20, 10, Color{0xFF00FFFFu}, true);
    ASSERT_EQ(drawn.records.size(), 3u);
    EXPECT_EQ(drawn.records[0].rect, (qm::Rect{0, 0, 640, 360}));
    EXPECT_EQ(drawn.records[1].kind, DrawKind::Flash);
    EXPECT_EQ(drawn.records[2].rect, (qm::Rect{80, 40, 40, 20}));
    EXPECT_TRUE(drawn.records[2].additive);
    EXPECT_NE(canvas->glowTexture(false), nullptr);
    EXPECT_EQ(canvas->ownedTextures.size(), 2u);  // both glows made once
    canvas->glowTexture(true);
    EXPECT_EQ(canvas->ownedTextures.size(), 2u);
}

TEST_F(CanvasFrame, InterfaceOverTheWorldIsPremultipliedOnTheSoftwareRenderer) {
    EXPECT_FALSE(canvas->premulOk);  // the software renderer refuses the custom mode
    resizeWindow(1366, 768);
    canvas->beginFrame(Color{});
    canvas->beginWorldLayer(Color{0xFFFF0000u});  // opaque blue
    canvas->selectCanvas();
    canvas->fillRect(0, 0, 640, 360, Color{0x800000FFu});  // red at alpha 128
    canvas->scanlines = true;
    const std::string path = (std::filesystem::temp_directory_path() / "qm_composite.bmp").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    SDL_Surface* shot = SDL_LoadBMP(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 1366);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Plain blending would give (64, 0, 127); no scanline darkens the last row of a canvas pixel.
    EXPECT_EQ(at(700, 401), (std::array<int, 3>{128, 0, 127}));
    EXPECT_EQ(at(700, 767), (std::array<int, 3>{128, 0, 127}));
    EXPECT_EQ(at(700, 10), (std::array<int, 3>{0, 0, 255}));  // above the bottom-aligned canvas: world only
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
    canvas->present();  // the same composite, with scanlines, into the window
}

// A wide view puts the world in a layer of its own and the interface over it in three full-window steps on
// the software renderer; the canvas's rows that hold nothing are left out of them, which must change no pixel:
// nothing drawn, rows drawn far apart and close together, a pixel at the edges, colour without alpha.
TEST_F(CanvasFrame, TheInterfaceOverAWideWorldIsCompositedOnlyWhereItDrewAndAsWhole) {
    const auto scene = [](qm::Canvas& c, int variant) {
        c.beginFrame(Color{});
        c.beginWorldLayer(Color{0xFF402010u});
        for (int i = 0; i < 12; ++i)
            c.fillRect(static_cast<float>(37 * i % 600), static_cast<float>(29 * i % 340), 90, 40,
                       Color{0xFF000000u | (0x1F3D5Bu * static_cast<uint32_t>(i + 1))});
        c.selectCanvas();
        if (variant == 0) return;
        c.fillRect(0, 302, 640, 58, Color{0xFF302820u});    // a strip along the bottom
        c.fillRect(100, 40, 200, 12, Color{0x80A0C0E0u});   // a translucent line high up
        c.fillRect(130, 47, 20, 9, Color{0x40FFFFFFu});     // close under it
        if (variant == 2) {
            c.fillRect(0, 0, 1, 1, Color{0xFF0000FFu});      // the first and the last pixel
            c.fillRect(639, 359, 1, 1, Color{0x01FFFFFFu});
            c.fillPolygon({{300, 150}, {340, 170}, {310, 200}}, Color{0xC000FF00u});
        }
    };
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE("scene " + std::to_string(variant));
        std::string shots[2];
        for (int fast = 0; fast < 2; ++fast) {
            qm::Canvas c(renderer, 640, 360, true);
            c.wide = true;
            c.fastPaths = fast == 1;
            scene(c, variant);
            EXPECT_GT(c.worldScale, 0);
            const std::string path = folder + "/qm_wide_" + std::to_string(fast) + ".bmp";
            ASSERT_TRUE(c.saveScreenshot(path)) << SDL_GetError();
            std::ifstream in(path, std::ios::binary);
            shots[fast].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::filesystem::remove(path);
            c.present();
        }
        EXPECT_GT(shots[0].size(), 1280u * 720u * 3u);
        EXPECT_TRUE(shots[0] == shots[1]);
    }
}

std::string firstBytes(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}

TEST_F(CanvasFrame, ScreenshotsArePngOnlyForALowerCasePngName) {
    canvas->beginFrame(Color{0xFF204060u});
    const auto folder = std::filesystem::temp_directory_path() / "qm_shots";
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "a.png").string(), bmp = (folder / "a.PNG").string();
    ASSERT_TRUE(canvas->saveScreenshot(png)) << SDL_GetError();
    ASSERT_TRUE(canvas->saveScreenshot(bmp)) << SDL_GetError();
    EXPECT_EQ(firstBytes(png, 4), "\x89PNG");
    EXPECT_EQ(firstBytes(bmp, 2), "BM");
    EXPECT_FALSE(canvas->saveScreenshot((folder / "missing" / "b.png").string()));
    EXPECT_NE(std::string(SDL_GetError()).find("couldn't write"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(CanvasFrame, ScreenshotsWorkUnderTheDummyDriver) {
    close();
    open(1366, 768, "dummy");
    canvas->beginFrame(Color{0xFF0000FFu});
    canvas->beginWorldLayer(Color{0xFF00FF00u});
    canvas->selectCanvas();
    const std::string path = (std::filesystem::temp_directory_path() / "qm_dummy.bmp").string();
    EXPECT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    std::filesystem::remove(path);
    close();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    open(1280, 720);
}

// The current target's w x h pixels, as ABGR bytes.
std::vector<uint8_t> readPicture(SDL_Renderer* renderer, int w, int h) {
    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), w * 4), 0);
    return picture;
}

// How many pixels of two pictures of one size differ.
std::size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 4 <= a.size() && i + 4 <= b.size(); i += 4)
        differing += std::memcmp(&a[i], &b[i], 4) != 0;
    return differing;
}

// Shapes whose cells lie close together, sent onto the target from one read-back of the box around them:
// a column of stacked shapes two cells wide, a clean cell beside it, then a column of translucent ones over
// stripes of opaque colour, so that the pixels between them in the box must stay as they were.
void drawCloseShapes(qm::Canvas& canvas) {
    canvas.beginFrame(Color{0xFF203040u});
    for (int i = 0; i < 12; ++i)
        canvas.fillRect(0, static_cast<float>(30 * i), 640, 30, Color{0xFF000000u | (0x9E3779B9u * (i + 1) >> 8)});
    for (int k = 0; k < 6; ++k) {
        const float y = 40.0f + 7.0f * static_cast<float>(k);
        canvas.fillPolygon({{66, y}, {120, y + 2}, {126, y + 9}, {70, y + 7}}, Color{0xFF10C0F0u - k * 0x10u});
        canvas.fillPolygon({{170, y + 1}, {220, y}, {222, y + 6}, {168, y + 8}}, Color{0x80F02010u + k * 0x10u});
    }
    canvas.fillPolygon({{64, 38}, {124, 60}, {90, 84}}, Color{0x60FFFFFFu});
    canvas.fillPolygon({{172, 40}, {222, 70}, {180, 82}}, Color{0xC0102030u});
    canvas.fillRect(300, 200, 4, 4, Color{0xFFFFFFFFu});  // sends them
}

// The canvas fills polygons itself on the software renderer; every pixel must come out as SDL's own
// triangle fill makes it. One scene of awkward polygons (fractions either side of zero, slivers, fans,
// bow ties, repeated and collinear points, rectangles, off-target corners, every alpha from 0 to 255,
// overlapping translucent ones) mixed with other drawing, at both canvas factors and in the shadow layer.
void drawPolygonScene(qm::Canvas& canvas) {
    uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const auto coordinate = [&](float span) { return static_cast<float>(next() % 100000) / 100000.0f * span; };
    canvas.beginFrame(Color{0xFF203040u});
    for (int i = 0; i < 6; ++i)
        canvas.fillRect(coordinate(600), coordinate(300), 40 + coordinate(200), 30 + coordinate(100),
                        Color{next() | 0xFF000000u});
    for (int i = 0; i < 400; ++i) {
        std::vector<qm::Vec2> points;
        const int kind = static_cast<int>(next() % 6);
        const float x = coordinate(900) - 130, y = coordinate(560) - 100;
        if (kind == 0) {  // a long slanted band
            const float l = coordinate(700), t = 1 + coordinate(12);
            points = {{x, y}, {x + l, y + l / 2}, {x + l + t, y + l / 2 - t / 2}, {x + t, y - t / 2}};
        } else if (kind == 1) {  // an axis-aligned rectangle, which SDL fills as one
            points = {{x, y}, {x + coordinate(90), y}, {x + coordinate(90), y + coordinate(60)},
                      {x, y + coordinate(60)}};
            points[2].x = points[1].x;
            points[3].y = points[2].y;
        } else if (kind == 2) {  // a fan around an ellipse
            const int n = 5 + static_cast<int>(next() % 9);
            for (int k = 0; k < n; ++k)
                points.push_back({x + 40 * std::cos(6.2831853f * static_cast<float>(k) / static_cast<float>(n)),
                                  y + 20 * std::sin(6.2831853f * static_cast<float>(k) / static_cast<float>(n))});
        } else if (kind == 3) {  // repeated and collinear points
            points = {{x, y}, {x, y}, {x + 30, y + 15}, {x + 60, y + 30}, {x + 10, y + 40}};
        } else {  // anything, bow ties included
            const int n = 3 + static_cast<int>(next() % 5);
            for (int k = 0; k < n; ++k) points.push_back({x + coordinate(160) - 80, y + coordinate(120) - 60});
        }
        const uint32_t alpha = std::array<uint32_t, 6>{0, 255, 1, 128, 254, next() % 256}[next() % 6];
        canvas.fillPolygon(points, Color{(next() & 0xFFFFFFu) | alpha << 24});
        if (i % 37 == 0) canvas.drawPolyline(points, Color{0xFF00FFFFu});
        if (i % 53 == 0) canvas.fillRect(x, y, 20, 10, Color{0x80FFFFFFu});
        if (i % 61 == 0) canvas.multiplyTint(Color{i % 2 == 0 ? 0xFFFFFFFFu : 0xFFE0F0FFu});
        if (i % 29 == 0) {
            canvas.drawGlow({x, y}, 20 + coordinate(80), 10 + coordinate(40), Color{next() | 0x40000000u}, i % 2 == 0);
            canvas.drawFade(x, y, coordinate(400), coordinate(200), Color{(next() & 0xFFFFFFu) | (next() % 256) << 24});
        }
        if (i == 200) {
            canvas.beginShadowLayer();
            for (int k = 0; k < 30; ++k) {
                const float sx = coordinate(600), sy = coordinate(320);
                canvas.fillPolygon({{sx, sy - 10}, {sx + 30, sy - 8}, {sx + 62, sy + 6}, {sx + 30, sy + 22},
                                    {sx, sy + 10}, {sx - 32, sy}},
                                   Color{0xFFFFFFFFu});
            }
            canvas.compositeShadowLayer(Color{0x4812161Bu});
        }
    }
}

TEST_F(CanvasFrame, PolygonsFillExactlyTheSamePixelsAsSdl) {
    for (const auto draw : {drawPolygonScene, drawCloseShapes}) {
        SCOPED_TRACE(draw == drawPolygonScene ? "awkward polygons" : "close shapes");
        for (const bool hiRes : {false, true}) {
            SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
            std::vector<std::vector<uint8_t>> pictures;
            for (const bool fast : {true, false}) {
                canvas->hiRes = hiRes;
                canvas->fastPaths = fast;
                draw(*canvas);
                canvas->flush();
                int w = 0, h = 0;
                SDL_QueryTexture(canvas->canvasTexture, nullptr, nullptr, &w, &h);
                EXPECT_EQ(w, hiRes ? 1280 : 640);
                pictures.push_back(readPicture(renderer, w, h));
            }
            EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0u);
        }
    }
}

// The canvas keeps the pixels of the triangles and the opaque many-cornered shapes it filled last: the same
// corners drawn next on a smaller target are clipped to that one, not given the pixels (and the reach) of
// the larger.
TEST_F(CanvasFrame, APolygonDrawnAgainOnASmallerTargetIsClippedToIt) {
    SDL_Texture* small = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 90, 40);
    ASSERT_NE(small, nullptr) << SDL_GetError();
    std::vector<qm::Vec2> fan{{60.0f, 30.0f}};
    for (int k = 0; k <= 8; ++k) {
        const float a = 0.7f * static_cast<float>(k);
        fan.push_back({60.0f + 55.0f * std::cos(a), 30.0f + 35.0f * std::sin(a)});
    }
    const std::vector<std::pair<std::vector<qm::Vec2>, Color>> shapes = {
        {{{10.0f, 5.0f}, {150.0f, 30.0f}, {40.0f, 120.0f}}, Color{0xC03080C0u}}, {fan, Color{0xFF3080C0u}}};
    for (const auto& [points, colour] : shapes) {
        SCOPED_TRACE(points.size());
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false}) {
            canvas->fastPaths = fast;
            canvas->beginFrame(Color{0xFF000000u});
            canvas->fillPolygon(points, colour);
            canvas->setTarget(small);
            SDL_SetRenderDrawColor(renderer, 20, 20, 20, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            canvas->fillPolygon(points, colour);
            canvas->flush();
            pictures.emplace_back(std::size_t{90} * 40 * 4);
            ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pictures.back().data(), 90 * 4),
                      0);
            canvas->selectCanvas();
        }
        EXPECT_EQ(pictures[0], pictures[1]);
    }
    SDL_DestroyTexture(small);
}

// The canvas keeps a shape's pixels by its corners taken from the first one, so the same shape moved by
// whole pixels is looked up, not filled again: moved across every edge of the target, in and out, it is
// clipped where it stands now, each time as SDL clips it.
TEST_F(CanvasFrame, AShapeMovedByWholePixelsAcrossTheEdgesFillsWhatSdlFills) {
    std::vector<qm::Vec2> fan;
    for (int k = 0; k < 9; ++k) {
        const float a = 0.7f * static_cast<float>(k);
        fan.push_back({45.0f * std::cos(a), 25.0f * std::sin(a)});
    }
    const std::vector<std::pair<std::vector<qm::Vec2>, Color>> shapes = {
        {{{0.0f, 0.0f}, {70.0f, 20.0f}, {15.0f, 60.0f}}, Color{0xC03080C0u}},
        {{{0.0f, 0.0f}, {-50.0f, 35.0f}, {20.0f, 75.0f}, {60.0f, 10.0f}}, Color{0xFF60A020u}},
        {fan, Color{0xFF3080C0u}}};
    // From beyond one edge to beyond the opposite one, along each axis and diagonally.
    const std::vector<std::pair<qm::Vec2, qm::Vec2>> walks = {
        {{-90.0f, 150.0f}, {7.0f, 0.0f}}, {{320.0f, -90.0f}, {0.0f, 5.0f}}, {{-90.0f, -90.0f}, {9.0f, 6.0f}}};
    for (const auto& [points, colour] : shapes) {
        SCOPED_TRACE(points.size());
        int differing = 0;
        for (const auto& [from, step] : walks)
            for (int i = 0; static_cast<float>(i) * (step.x + step.y) < 900.0f; ++i) {
                std::vector<qm::Vec2> moved = points;
                for (qm::Vec2& p : moved)
                    p = {p.x + from.x + static_cast<float>(i) * step.x, p.y + from.y + static_cast<float>(i) * step.y};
                std::vector<std::vector<uint8_t>> pictures;
                for (const bool fast : {true, false}) {
                    canvas->fastPaths = fast;
                    canvas->beginFrame(Color{0xFF000000u});
                    canvas->fillPolygon(moved, colour);
                    canvas->flush();
                    pictures.emplace_back(std::size_t{640} * 360 * 4);
                    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                                   pictures.back().data(), 640 * 4),
                              0);
                }
                differing += pictures[0] != pictures[1];
            }
        EXPECT_EQ(differing, 0);
    }
}

// Runs `draw` on a fresh 640x360 hi-res canvas in a 1280x720 window on the software renderer and on SDL's
// `opengl` renderer where one starts.
void onEachRenderer(const char* title, const std::function<void(SDL_Renderer*, qm::Canvas&)>& draw) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const char* name : {"software", "opengl"}) {
        SCOPED_TRACE(name);
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) index = i;
        }
        SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                              std::strcmp(name, "opengl") == 0 ? SDL_WINDOW_OPENGL : 0);
        SDL_Renderer* renderer = window != nullptr && index >= 0 ? SDL_CreateRenderer(window, index, 0) : nullptr;
        if (renderer == nullptr) {
            EXPECT_STRNE(name, "software") << SDL_GetError();
            if (window != nullptr) SDL_DestroyWindow(window);
            continue;  // no GL here
        }
        {
            qm::Canvas canvas(renderer, 640, 360);
            canvas.hiRes = true;
            draw(renderer, canvas);
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> readWholeTarget(SDL_Renderer* renderer) {
    std::vector<uint8_t> picture(std::size_t{1280} * 720 * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), 1280 * 4), 0);
    return picture;
}

// Fades of many heights, on whole pixels and off them, and opaque and translucent fills over a busy
// picture, with the shorter ways and without: the same pixels on each renderer, and the fades do show.
TEST(CanvasRenderers, FadesAndOpaqueFillsTakenTheShortWayChangeNoPixel) {
    onEachRenderer("fades", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false, true}) {
            canvas.fastPaths = fast;
            drawPolygonScene(canvas);
            const bool withFades = pictures.size() < 2;
            const struct {
                float x, y, w, h;
                Color color;
            } fades[] = {{0, 0, 640, 0.45f * 360, Color{0x780C1018u}},  // the haze
                         {0, 0, 640, 360, Color{0x5F203038u}},
                         {13, 40, 300, 1, Color{0xFF4080C0u}},
                         {20, 7, 500, 33, Color{0xC0FFFFFFu}},
                         {3.25f, 11.5f, 200.5f, 77.75f, Color{0x90A02010u}},  // off whole pixels
                         {-40, 300, 720, 100, Color{0x40FFA040u}},           // past the edges
                         {0, 0, 640, 162, Color{0xFFFFFFFFu}}};
            if (withFades)
                for (const auto& f : fades) canvas.drawFade(f.x, f.y, f.w, f.h, f.color);
            for (int i = 0; i < 40; ++i)
                canvas.fillRect(static_cast<float>(i * 15), static_cast<float>(i * 7 % 300), 31.5f, 12,
                                Color{0x01000000u * static_cast<uint32_t>(i % 2 == 0 ? 255 : 7 * i) +
                                      0x00102030u * static_cast<uint32_t>(i % 5)});
            canvas.flush();
            pictures.push_back(readWholeTarget(renderer));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        EXPECT_FALSE(pictures[0] == pictures[2]);
    });
}

// A multiply by white is left out on every renderer, not only the software one: over the same varied picture
// (translucent polygons, glows, fades, shadows and white multiplies among them) the pixels must equal those of
// drawing every multiply.
TEST(CanvasRenderers, LeavingOutAWhiteMultiplyChangesNoPixel) {
    onEachRenderer("white", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        qm::DrawRecorder drawn;
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false}) {
            canvas.fastPaths = fast;
            canvas.recorder = &drawn;
            drawn.clear();
            drawPolygonScene(canvas);
            canvas.flush();
            EXPECT_EQ(drawn.count(DrawKind::Tint), 7u);  // recorded whether drawn or not
            pictures.push_back(readWholeTarget(renderer));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
    });
}

// Large translucent fills, modulated glows, fades and shadows are blended by the canvas itself on the
// software renderer. Over a picture of varied colours and alphas: every alpha, rectangles with fractions,
// negative or tiny sizes and parts off each edge, glows blended and added across the edges, fades cut off
// on every side, shadows, and the cases SDL keeps (small fills, white glows, huge coordinates).
void drawBlendScene(qm::Canvas& canvas) {
    uint32_t seed = 777;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    canvas.beginFrame(Color{0x40203040u});
    for (int i = 0; i < 40; ++i)
        canvas.fillRect(static_cast<float>(next() % 640), static_cast<float>(next() % 360), 20 + next() % 200,
                        10 + next() % 120, Color{next() | (i % 3 == 0 ? 0x80000000u : 0xFF000000u)});
    const float rects[][4] = {{-10.5f, -3.7f, 50.2f, 30.9f}, {630.5f, 350.2f, 40, 40},   {100.9f, 10.1f, 0.3f, 300},
                              {200, 50, -5, 300},            {-0.5f, 100, 641, 1.6f},    {17.25f, 200.75f, 33.5f, 9.5f},
                              {5e9f, 10, 100, 100},          {-3e9f, -3e9f, 6e9f, 6e9f}, {320, 180, 8, 8}};
    const uint32_t alphas[] = {0, 1, 2, 127, 128, 200, 254};
    for (const auto& r : rects)
        for (uint32_t a : alphas) canvas.fillRect(r[0], r[1], r[2], r[3], Color{(next() & 0xFFFFFFu) | a << 24});
    const qm::Vec2 centres[] = {{-20, -10}, {660, 380}, {320, 180}, {0.5f, 359.5f}, {639.7f, 0.2f}, {100.3f, 200.6f}};
    for (int i = 0; i < 24; ++i) {
        const qm::Vec2 c = centres[i % 6];
        const uint32_t colour = i % 8 == 7 ? 0xFFFFFFFFu : (next() & 0xFFFFFFu) | alphas[i % 7] << 24;
        canvas.drawGlow(c, 30.5f + static_cast<float>(i), 20.25f + static_cast<float>(i % 5), Color{colour},
                        i % 3 == 0);
        const float x = c.x - 100, y = c.y - 50;
        canvas.drawFade(x, y, 200.5f + static_cast<float>(i), 100 + static_cast<float>(i % 4), Color{colour});
    }
    canvas.drawFade(0, 0, 640, 162, Color{0x78A0B0C0u});
    // The same size again unmodulated: the stretch kept for its rows alone must now give its pixels too.
    canvas.drawFade(0, 190, 640, 162, Color{0xFFFFFFFFu});
    canvas.drawGlow({1e9f, 1e9f}, 80, 40, Color{0x80FFFFFFu}, false);
    canvas.beginShadowLayer();
    for (int k = 0; k < 20; ++k) {
        const float sx = static_cast<float>(next() % 700) - 30, sy = static_cast<float>(next() % 400) - 20;
        canvas.fillPolygon({{sx, sy - 10}, {sx + 30, sy - 8}, {sx + 62, sy + 6}, {sx + 30, sy + 22}},
                           Color{0xFFFFFFFFu});
    }
    canvas.compositeShadowLayer(Color{0x4812161Bu});
}

TEST_F(CanvasFrame, BlendsTheCanvasMakesItselfEqualSdls) {
    for (const char* batching : {"0", "1"}) {
        close();
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, batching);
        open(1280, 720);
        for (const bool hiRes : {false, true}) {
            SCOPED_TRACE(std::string("batching ") + batching + (hiRes ? ", canvas factor 2" : ", canvas factor 1"));
            std::vector<std::vector<uint8_t>> pictures;
            for (const bool fast : {true, false}) {
                canvas->hiRes = hiRes;
                canvas->fastPaths = fast;
                drawBlendScene(*canvas);
                canvas->flush();
                const int w = hiRes ? 1280 : 640, h = hiRes ? 720 : 360;
                pictures.push_back(readPicture(renderer, w, h));
            }
            EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0u);
        }
    }
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
}

// A fade is blended on the target a slab of rows at a time, leaving out the rows its colour makes wholly
// transparent. Over a picture of varied colours and alphas, fades taller than many slabs, cut by each edge,
// faint enough that most rows are left out (or all of them), and of one row's worth of colour: SDL's pixels.
TEST_F(CanvasFrame, FadesBlendedASlabAtATimeEqualSdls) {
    const struct {
        float x, y, w, h;
        uint32_t color;
    } fades[] = {{0, 0, 640, 360, 0x5F203038u},        {0, 0, 640, 0.45f * 360, 0x780C1018u},
                 {0, -90, 640, 300, 0xC0408020u},       {-20, 200, 700, 300, 0x90FFFFFFu},
                 {10, 30, 600, 330, 0x02FFFFFFu},       {0, 0, 640, 360, 0x01FF8040u},
                 {0, 0, 640, 360, 0x00FFFFFFu},         {33.5f, 71.25f, 400.75f, 200.5f, 0x40A0C0E0u},
                 {0, 100, 640, 64, 0xFF000000u}};
    for (const bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
        const int w = hiRes ? 1280 : 640, h = hiRes ? 720 : 360;
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false, true}) {
            canvas->hiRes = hiRes;
            canvas->fastPaths = fast;
            uint32_t seed = 4242;
            const auto next = [&] {
                seed = seed * 1664525u + 1013904223u;
                return seed >> 8;
            };
            canvas->beginFrame(Color{0xFF302010u});
            for (int i = 0; i < 60; ++i)
                canvas->fillRect(static_cast<float>(next() % 640), static_cast<float>(next() % 360),
                                 20 + next() % 300, 10 + next() % 200, Color{next() | (i % 3) * 0x40000000u});
            if (pictures.size() < 2)
                for (const auto& f : fades) canvas->drawFade(f.x, f.y, f.w, f.h, Color{f.color});
            canvas->flush();
            pictures.push_back(readPicture(renderer, w, h));
        }
        EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0u);
        EXPECT_GT(differingPixels(pictures[0], pictures[2]), static_cast<std::size_t>(w) * h / 2);
    }
}

// From a clear on, a translucent fill over pixels of one colour is stored as the blend's one colour without
// reading them back. Whatever else is drawn between (a sprite, a polygon still pending, a line, an outline,
// a glow, a fill under a clip, a shadow) makes the pixels under the next fill unknown again: each such
// scene of fills over the clear, over one another and over that drawing must give SDL's own pixels.
TEST_F(CanvasFrame, FillsOverKnownPixelsGiveSdlsPixelsWhateverIsDrawnBetween) {
    const std::string image = qm::test::makePng(16, 8, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 16 + y * 0x2000 + 0x400000);
    });
    qm::SpriteAtlas atlas = atlasOver(renderer, *canvas, image, {{"s", 0, 0, 16, 8, 0, 0, 0, 1}});
    ASSERT_NE(atlas.texture, nullptr);
    const std::function<void(qm::Canvas&)> between[] = {
        [](qm::Canvas&) {},
        [&](qm::Canvas& c) { c.drawSprite(atlas, atlas.sprites[0], 60, 40, 255, Color{0xFFFFFFFFu}); },
        [](qm::Canvas& c) { c.fillPolygon({{50, 30}, {90, 35}, {70, 70}}, Color{0xFF3060C0u}); },
        [](qm::Canvas& c) { c.drawPolyline({{40, 45}, {120, 50}}, Color{0xFF00FF00u}); },
        [](qm::Canvas& c) { c.drawRect(55, 35, 30, 20, Color{0xFFFF0000u}); },
        [](qm::Canvas& c) { c.drawGlow({70, 50}, 30, 20, Color{0xC0FFE0A0u}, false); },
        [&](qm::Canvas& c) {
            const SDL_Rect clip{0, 0, 70, 360};
            SDL_RenderSetClipRect(renderer, &clip);
            c.fillRect(40, 30, 80, 40, Color{0x90FFFFFFu});
            SDL_RenderSetClipRect(renderer, nullptr);
        },
        [](qm::Canvas& c) {
            c.beginShadowLayer();
            c.fillPolygon({{50, 30}, {90, 35}, {70, 70}}, Color{0xFFFFFFFFu});
            c.compositeShadowLayer(Color{0x60102030u});
        },
    };
    for (const auto& draw : between) {
        std::vector<std::vector<uint8_t>> pictures;
        for (const bool fast : {true, false}) {
            canvas->fastPaths = fast;
            canvas->beginFrame(Color{0xFF402010u});
            canvas->fillRect(0, 0, 640, 100, Color{0x6E000000u});        // over the clear
            canvas->fillRect(20, 20, 200, 60, Color{0xFF808080u});       // opaque, inside it
            canvas->fillRect(30, 25, 180, 1, Color{0x1AFFFFFFu});        // over the opaque one
            canvas->fillRect(10, 10, 300, 20, Color{0x50204080u});       // across both
            draw(*canvas);
            canvas->fillRect(30, 30, 180, 50, Color{0x80FFFFFFu});       // over what was drawn between
            canvas->fillRect(0, 200, 640, 100, Color{0x40102030u});
            canvas->flush();
            pictures.push_back(readPicture(renderer, 640, 360));
        }
        EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0u);
    }
}

// A gauge at zero asks for a fill with no width: SDL's software renderer would still fill a pixel each way,
// so the empty rectangle is kept as a record and changes no pixel, on either path, opaque or blended.
TEST_F(CanvasFrame, AnEmptyFillChangesNoPixelAndIsStillRecorded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const qm::Rect empty[] = {{100, 50, 0, 6}, {100, 50, 6, 0}, {100, 50, -3, 6}, {100, 50, 6, -0.5f}, {100, 50, nan, 6}};
    for (const bool fast : {true, false}) {
        canvas->fastPaths = fast;
        canvas->beginFrame(Color{0xFF402010u});
        canvas->flush();
        const std::vector<uint8_t> cleared = readPicture(renderer, 640, 360);
        for (const qm::Rect& r : empty) {
            for (const Color colour : {Color{0xFFFFFFFFu}, Color{0x80FFFFFFu}}) {
                drawn.clear();
                canvas->fillRect(r, colour);
                canvas->flush();
                EXPECT_EQ(differingPixels(readPicture(renderer, 640, 360), cleared), 0u)
                    << r.x << " " << r.y << " " << r.w << " " << r.h << " fast " << fast;
                ASSERT_EQ(drawn.count(DrawKind::Fill), 1u);
                EXPECT_EQ(drawn.of(DrawKind::Fill)[0]->rect.h, r.h);
            }
        }
    }
}

// The world's flat pass is held and, when it repeats exactly on a target cleared the same way, the last
// picture is copied: frame after frame the pictures must equal SDL's own drawing of the same calls, also
// when the pass changes, when something else is drawn inside it, or when the clear colour differs.
TEST_F(CanvasFrame, RepeatedPassesGiveTheSamePicturesAsDrawingThem) {
    const auto pixel = [](int x, int y) { return 0x80000000u | static_cast<uint32_t>(x * 16 + y * 0x2000); };
    const std::string image = qm::test::makePng(16, 8, pixel);
    SDL_Texture* texture = qm::textureFromImage(renderer, image);
    ASSERT_NE(texture, nullptr);
    struct Frame {
        Color clear;
        float shift;
        bool interrupt;
    };
    const Frame frames[] = {{Color{0xFF102030u}, 0, false}, {Color{0xFF102030u}, 0, false},
                            {Color{0xFF102030u}, 0, false}, {Color{0xFF102030u}, 3, false},
                            {Color{0xFF102031u}, 3, false}, {Color{0xFF102031u}, 3, true},
                            {Color{0xFF102031u}, 3, false}, {Color{0xFF102031u}, 3, false}};
    std::vector<std::vector<uint8_t>> pictures[2];
    for (const bool fast : {true, false}) {
        canvas->fastPaths = fast;
        for (const Frame& f : frames) {
            canvas->beginFrame(f.clear);
            canvas->beginRepeatable();
            for (int i = 0; i < 12; ++i) {
                const float x = 40.0f * static_cast<float>(i) + f.shift, y = 20.0f + 7.0f * static_cast<float>(i);
                canvas->fillPolygon({{x, y}, {x + 64, y + 32}, {x + 3, y + 70}, {x - 40, y + 30}},
                                    Color{0x60FFA040u + static_cast<uint32_t>(i)});
                canvas->drawPolyline({{x, y}, {x + 30, y + 15}, {x, y + 30}}, Color{0xFF00FF00u});
                if (i == 6 && f.interrupt) canvas->fillRect(x, y, 30, 30, Color{0x80FFFFFFu});
                if (i % 3 == 0) {
                    // A sprite through the canvas's own atlas path, drawn as drawSprite draws it.
                    qm::SpriteAtlas atlas;
                    atlas.texture = texture;
                    qm::Sprite sprite;
                    sprite.id = "s";
                    sprite.w = 16;
                    sprite.h = 8;
                    canvas->drawSprite(atlas, sprite, x + 5, y + 9, static_cast<uint8_t>(200 + i), Color{0xFFFFFFFFu});
                }
            }
            canvas->endRepeatable();
            canvas->fillPolygon({{300, 300}, {340, 310}, {320, 350}}, Color{0x80FF00FFu});
            canvas->flush();
            std::vector<uint8_t>& picture = pictures[fast ? 0 : 1].emplace_back(640 * 360 * 4);
            ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), 640 * 4), 0);
        }
    }
    for (std::size_t k = 0; k < std::size(frames); ++k) EXPECT_TRUE(pictures[0][k] == pictures[1][k]) << "frame " << k;
    EXPECT_FALSE(pictures[0][2] == pictures[0][3]);  // the shifted pass really drew anew
    SDL_DestroyTexture(texture);
}

TEST(RecordingCanvas, RecordsWithoutARenderer) {
    qm::Canvas canvas(nullptr, 640, 360);
    qm::DrawRecorder drawn;
    canvas.recorder = &drawn;
    canvas.beginFrame(Color{});
    canvas.fillRect(1, 2, 3, 4, Color{0xFF112233u});
    canvas.drawRect(5, 6, 7, 8, Color{0xFF445566u});
    EXPECT_FALSE(canvas.hasTexture());
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {1, 2, 3, 4}), 1u);
    EXPECT_EQ(drawn.count(DrawKind::Outline), 1u);
    EXPECT_FALSE(canvas.saveScreenshot("x.png"));
}

}  // namespace

namespace {

// Sprites of varied colours and alphas at twice their size on a hi-res canvas: modulated or not, wholly
// inside, across every edge and at fractional positions, several times from one texture.
void drawDoubledSprites(qm::Canvas& canvas, const qm::SpriteAtlas& atlas) {
    canvas.beginFrame(Color{0xFF302010u});
    uint32_t seed = 4242;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const float spots[][2] = {{-7, 40}, {630, 100}, {300, -5}, {200, 355}, {100.5f, 60.25f}, {320, 180}};
    for (int i = 0; i < 60; ++i) {
        const qm::Sprite& sprite = atlas.sprites[static_cast<std::size_t>(i) % atlas.sprites.size()];
        const float x = i < 6 ? spots[i][0] : static_cast<float>(next() % 620);
        const float y = i < 6 ? spots[i][1] : static_cast<float>(next() % 340);
        const uint8_t alpha = i % 4 == 0 ? static_cast<uint8_t>(next()) : 255;
        const Color tint = i % 3 == 0 ? Color{next() | 0xFF000000u} : Color{0xFFFFFFFFu};
        canvas.drawSprite(atlas, sprite, x, y, alpha, tint);
    }
}

}  // namespace

TEST_F(CanvasFrame, SpritesAtTwiceTheirSizeReadBackAsSdlDrawsThem) {
    // The image as the canvas loads it (streaming on this renderer) and the same pixels in a static texture.
    const std::string png = qm::test::makePng(64, 32, [](int x, int y) {
        const uint32_t alphas[] = {0, 255, 1, 128, 254, 200};
        return (static_cast<uint32_t>(x * 37 + y * 11) & 0xFFFFFFu) | alphas[(x + 3 * y) % 6] << 24;
    });
    SDL_Texture* image = qm::textureFromImage(renderer, png);
    ASSERT_NE(image, nullptr);
    int access = 0;
    SDL_QueryTexture(image, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* fixed = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 32);
    ASSERT_NE(fixed, nullptr);
    {
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(image, nullptr, &pixels, &pitch), 0);
        SDL_UpdateTexture(fixed, nullptr, pixels, pitch);
        SDL_UnlockTexture(image);
    }
    SDL_SetTextureBlendMode(fixed, SDL_BLENDMODE_BLEND);
    canvas->ownedTextures.push_back(image);
    canvas->ownedTextures.push_back(fixed);
    canvas->hiRes = true;

    struct Way {
        SDL_Texture* texture;
        bool fast;
    };
    const Way ways[] = {{image, true}, {image, false}, {fixed, true}, {fixed, false}};
    std::vector<std::vector<uint32_t>> pictures;
    for (const Way& way : ways) {
        qm::SpriteAtlas atlas;
        atlas.texture = way.texture;
        atlas.pageTextures = {way.texture};
        atlas.sprites = {{"a", 0, 0, 20, 12, 3, 10, 0, 1}, {"b", 20, 4, 44, 28, 0, 0, 0, 1}, {"c", 5, 5, 1, 1, 0, 0, 0, 1}};
        canvas->fastPaths = way.fast;
        drawDoubledSprites(*canvas, atlas);
        canvas->flush();
        int w = 0, h = 0;
        SDL_QueryTexture(canvas->canvasTexture, nullptr, nullptr, &w, &h);
        ASSERT_EQ(w, 1280);
        pictures.emplace_back(static_cast<std::size_t>(w) * h);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pictures.back().data(), w * 4), 0);
    }
    for (std::size_t k = 1; k < pictures.size(); ++k) EXPECT_TRUE(pictures[k] == pictures[0]) << "way " << k;
}

// A sprite drawn while translucent polygons are still to be blended onto the target: one that reaches none of
// their pixels may go first, one that reaches any of them must come after them, as SDL draws them.
TEST_F(CanvasFrame, ASpriteBetweenPolygonsKeepsItsPlaceWhereverItMeetsThem) {
    const std::string png = qm::test::makePng(16, 16, [](int x, int y) {
        const uint32_t alphas[] = {255, 128, 0, 254, 1, 200};
        return (static_cast<uint32_t>(x * 53 + y * 29) & 0xFFFFFFu) | alphas[(x + 2 * y) % 6] << 24;
    });
    // A whole sprite, and one of twice the detail whose anchor puts it at half pixels.
    qm::SpriteAtlas atlas =
        atlasOver(renderer, *canvas, png, {{"whole", 0, 0, 16, 16, 0, 0, 0, 1}, {"half", 0, 0, 16, 16, 5, 3, 0, 2}});
    ASSERT_NE(atlas.texture, nullptr);
    struct Case {
        const char* what;
        float x, y;
        std::size_t sprite;
    };
    // The first polygon covers x 100..140, y 50..70 of the canvas, with a point out to x 98 at y 60.
    const Case cases[] = {
        {"over its middle", 112, 54, 0},
        {"its last column over the polygon's point", 84, 52, 0},
        {"its last row over the polygon's top row", 96, 35, 0},
        {"a pixel short of it, in one of its cells", 82, 52, 0},
        {"at half pixels over its corner", 141, 71, 1},
        {"far from it", 400, 250, 0},
        {"partly off the target", -10, 300, 1},
        {"wholly off the target", -40, -40, 0},
    };
    for (const bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::vector<std::vector<uint8_t>> pictures;
            for (const bool fast : {true, false}) {
                canvas->hiRes = hiRes;
                canvas->fastPaths = fast;
                canvas->beginFrame(Color{0xFF203040u});
                canvas->fillRect(0, 0, 320, 180, Color{0xFF80A040u});
                canvas->fillPolygon({{100, 50}, {140, 52}, {141, 70}, {100, 69}, {98, 60}}, Color{0x90F02010u});
                canvas->fillPolygon({{300, 100}, {340, 104}, {310, 130}}, Color{0x6010F0F0u});
                canvas->drawSprite(atlas, atlas.sprites[c.sprite], c.x, c.y, 255, Color{0xFFFFFFFFu});
                canvas->fillPolygon({{96, 46}, {150, 60}, {120, 90}}, Color{0x7030C060u});
                canvas->drawSprite(atlas, atlas.sprites[1], c.x + 3, c.y + 2, 180, Color{0xFFC0E0FFu});
                canvas->flush();
                int w = 0, h = 0;
                SDL_QueryTexture(canvas->canvasTexture, nullptr, nullptr, &w, &h);
                pictures.push_back(readPicture(renderer, w, h));
            }
            EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0u);
        }
    }
}

// The canvas keeps each doubled sprite's premultiplied pixels from one copy to the next: a texture whose
// pixels are written meanwhile must show its new pixels, as SDL draws them.
TEST_F(CanvasFrame, ASpriteAtTwiceItsSizeShowsItsPixelsAfterTheyAreWritten) {
    const std::string png = qm::test::makePng(64, 32, [](int x, int y) {
        const uint32_t alphas[] = {0, 255, 1, 128, 254, 200};
        return (static_cast<uint32_t>(x * 37 + y * 11) & 0xFFFFFFu) | alphas[(x + 3 * y) % 6] << 24;
    });
    qm::SpriteAtlas atlas = atlasOver(renderer, *canvas, png,
                                      {{"a", 0, 0, 20, 12, 3, 10, 0, 1}, {"b", 20, 4, 44, 28, 0, 0, 0, 1}, {"c", 5, 5, 1, 1, 0, 0, 0, 1}});
    ASSERT_NE(atlas.texture, nullptr);
    canvas->hiRes = true;
    const auto picture = [&](bool fast) {
        canvas->fastPaths = fast;
        drawDoubledSprites(*canvas, atlas);
        canvas->flush();
        std::vector<uint32_t> pixels(1280u * 720u);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), 1280 * 4), 0);
        return pixels;
    };
    const std::vector<uint32_t> first = picture(true);
    EXPECT_EQ(picture(true), first);
    // One pixel of each sprite and a whole row of the largest, written through a lock.
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(atlas.texture, nullptr, &locked, &pitch), 0);
    const auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(locked) + y * pitch); };
    row(0)[0] = 0xFF00FF00u;
    row(5)[5] = 0x80FFFFFFu;
    for (int x = 20; x < 64; ++x) row(20)[x] ^= 0x7F00FFFFu;
    SDL_UnlockTexture(atlas.texture);
    const std::vector<uint32_t> written = picture(true);
    EXPECT_NE(written, first);
    EXPECT_EQ(written, picture(false));
}

// A doubled sprite is read back only around the pixels it changes: rows and columns of clear pixels at its
// edges, a clear hole, a strip whose few opaque pixels sit far apart, a sprite clear throughout, and one
// made clear by its alpha. Each must leave the pixels around it, inside its box, as they were, and draw
// the rest as SDL draws it, over a picture of many colours.
TEST_F(CanvasFrame, ADoubledSpriteWithClearEdgesAndHolesReadsBackAsSdlDrawsIt) {
    const std::string png = qm::test::makePng(64, 48, [](int x, int y) {
        const uint32_t colour = static_cast<uint32_t>(x * 41 + y * 13) & 0xFFFFFFu;
        if (y < 16) {  // a round shape with clear corners, a clear hole and clear rows above and below
            const int dx = x - 16, dy = y - 8;
            const bool inside = dx * dx + dy * dy <= 36 && !(dx == 1 && dy == 0) && y >= 2 && y < 14;
            return colour | (inside ? ((x + y) % 5 == 0 ? 128u : 255u) : 0u) << 24;
        }
        if (y < 20) return colour | ((x == 3 || x == 60) && y == 17 ? 255u : 0u) << 24;  // a sparse strip
        if (y < 30) return colour;  // clear throughout
        return colour | ((x + y) % 3 == 0 ? 0u : 200u) << 24;
    });
    qm::SpriteAtlas atlas = atlasOver(renderer, *canvas, png,
                                      {{"round", 0, 0, 32, 16, 0, 0, 0, 1},
                                       {"strip", 0, 16, 64, 4, 0, 0, 0, 1},
                                       {"clear", 0, 20, 64, 10, 0, 0, 0, 1},
                                       {"rim", 0, 30, 64, 18, 0, 0, 0, 1}});
    ASSERT_NE(atlas.texture, nullptr);
    canvas->hiRes = true;
    const auto picture = [&](bool fast) {
        canvas->fastPaths = fast;
        canvas->beginFrame(Color{0xFF102030u});
        for (int i = 0; i < 12; ++i)
            canvas->fillRect(static_cast<float>(i * 27), static_cast<float>(i * 13), 90, 70,
                             Color{0xFF000000u | (0x3F1F7Fu * static_cast<uint32_t>(i + 1))});
        // Each twice: the first copy of a texture goes SDL's way.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < atlas.sprites.size(); ++k) {
                const float x = static_cast<float>(10 + 70 * k + 3 * pass), y = static_cast<float>(20 + 40 * pass);
                canvas->drawSprite(atlas, atlas.sprites[k], x, y, 255, Color{0xFFFFFFFFu});
                canvas->drawSprite(atlas, atlas.sprites[k], x + 1, y + 90, pass == 0 ? 0 : 150, Color{0xFFC08040u});
            }
        canvas->flush();
        return readPicture(renderer, 1280, 720);
    };
    const std::vector<uint8_t> fast = picture(true);
    EXPECT_EQ(differingPixels(fast, picture(false)), 0u);
    // Again from the premultiplied sprites kept from the frame before.
    EXPECT_EQ(differingPixels(picture(true), fast), 0u);
}

// Opaque stretches of a doubled sprite are copied and only the rest blended: rows of long and short opaque
// runs, partly transparent pixels between and at their ends, and clear gaps long and short, drawn plain,
// tinted and faded (no pixel opaque then) over a picture of many colours, must give SDL's pixels.
TEST_F(CanvasFrame, OpaqueRunsOfADoubledSpriteCopiedGiveSdlsPixels) {
    // O opaque, h half, f one short of opaque, q barely there, . clear.
    const char* const rows[] = {
        "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO",  // opaque throughout
        "OOOhOOOOhOOOOOhOOOOOOhOOOOOOOhOO",  // opaque runs of every length between partial pixels
        "hOOOOOOOOh....hOOOOh.hOOOOOOOOOf",  // partial ends, a long and a short clear gap
        "...OOOO....OOO...OOOOO.....Oq..O",  // opaque runs between clear stretches
        "q.q.q.q.qOOOOOOOOOOOOq.q.q.q.q.q",  // a long opaque run amid sparse faint pixels
        "ffffOOOOffffOOOOffffOOOOffffOOOO",  // runs of four of each
        "................OOOOOOOOOOOOOOOO",  // opaque to the last column
        "OOOOOOOOOOOOOOOO................",  // opaque from the first
    };
    const std::string png = qm::test::makePng(32, 8, [&](int x, int y) {
        const uint32_t colour = static_cast<uint32_t>(x * 67 + y * 31 + 5) & 0xFFFFFFu;
        const char c = rows[y][x];
        const uint32_t alpha = c == 'O' ? 255u : c == 'h' ? 128u : c == 'f' ? 254u : c == 'q' ? 1u : 0u;
        return colour | alpha << 24;
    });
    qm::SpriteAtlas atlas = atlasOver(renderer, *canvas, png, {{"rows", 0, 0, 32, 8, 0, 0, 0, 1},
                                                               {"part", 3, 1, 20, 6, 0, 0, 0, 1}});
    ASSERT_NE(atlas.texture, nullptr);
    canvas->hiRes = true;
    const auto picture = [&](bool fast) {
        canvas->fastPaths = fast;
        canvas->beginFrame(Color{0xFF102030u});
        for (int i = 0; i < 10; ++i)
            canvas->fillRect(static_cast<float>(i * 7), static_cast<float>(i * 5), 30, 25,
                             Color{0x9F000000u | (0x2F5F3Bu * static_cast<uint32_t>(i + 3))});
        // Each twice: the first copy of a texture goes SDL's way.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < atlas.sprites.size(); ++k) {
                const float x = static_cast<float>(4 + 36 * k + pass), y = static_cast<float>(6 + 12 * pass);
                canvas->drawSprite(atlas, atlas.sprites[k], x, y, 255, Color{0xFFFFFFFFu});
                canvas->drawSprite(atlas, atlas.sprites[k], x + 2, y + 30, 255, Color{0xFF40C0E0u});
                canvas->drawSprite(atlas, atlas.sprites[k], x + 1, y + 60, 200, Color{0xFFFFFFFFu});
            }
        canvas->flush();
        return readPicture(renderer, 1280, 720);
    };
    const std::vector<uint8_t> fast = picture(true);
    EXPECT_EQ(differingPixels(fast, picture(false)), 0u);
    EXPECT_EQ(differingPixels(picture(true), fast), 0u);
}

// A walking view's flat pass goes to a layer larger than the view, and the view's part is copied out. On a
// hi-res canvas its sprites are doubled and the view's edges cut some of them: tiles of only transparent and
// opaque pixels are still copied out, tiles with translucent pixels are drawn for the view instead, a layer
// drawn again for a band that follows the view starts from the tiles kept from the last time, and every
// frame reads back as the pass drawn for the view with the layer off and as SDL's own drawing of it.
TEST_F(CanvasFrame, AGroundLayerOfDoubledTilesCutByTheViewReadsBackAsTheViewsOwnPass) {
    canvas->recorder = nullptr;
    canvas->hiRes = true;
    const qm::Vec2 cameras[] = {{0, 0}, {10, 4}, {24, 8}, {24, 8}, {41, 13}, {260, 150}, {250, 146}};
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "a translucent rim" : "transparent and opaque pixels only");
        const std::string png = qm::test::makePng(64, 32, [translucent](int x, int y) {
            const int d = std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31);  // 64 on the diamond's edge
            const uint32_t alpha = d > 64 ? 0u : (translucent && d > 52 ? 0x90u : 0xFFu);
            return (static_cast<uint32_t>(x * 37 + y * 11 + (translucent ? 5 : 0)) & 0xFFFFFFu) | alpha << 24;
        });
        const qm::SpriteAtlas atlas = atlasOver(renderer, *canvas, png, {{"tile", 0, 0, 64, 32, 32, 16, 0, 1}});
        ASSERT_NE(atlas.texture, nullptr);
        // The tiles, then a band whose corners lie off whole pixels, as the edge fade's do: on the layer it
        // takes the view's own corners, which change as the view walks while the tiles stay as they were.
        const auto tiles = [&](qm::Vec2 origin, qm::Vec2 camera) {
            for (int row = -12; row < 44; ++row)
                for (int column = -6; column < 16; ++column)
                    canvas->drawSprite(atlas, atlas.sprites[0], 64.0f * column + 32.0f * (row & 1) - origin.x,
                                       16.0f * row - origin.y, 255, Color{0xFFFFFFFFu});
            const qm::Vec2 band[] = {{30.3f, -50.7f}, {700.6f, 200.2f}, {690.1f, 230.9f}, {20.8f, -30.4f}};
            const auto from = [&](qm::Vec2 o) {
                std::vector<qm::Vec2> corners;
                for (const qm::Vec2& p : band) corners.push_back({p.x - o.x, p.y - o.y});
                return corners;
            };
            if (origin.x != camera.x || origin.y != camera.y) canvas->markGroundViewPoints(from(camera));
            canvas->fillPolygon(from(origin), Color{0x70FF60A0u});
        };
        // With the layer, without it, and SDL's own drawing.
        std::vector<std::vector<uint8_t>> pictures[3];
        int copied = 0;
        for (const int way : {0, 1, 2}) {
            canvas->groundLayer = way == 0;
            canvas->fastPaths = way != 2;
            for (const qm::Vec2& camera : cameras) {
                canvas->beginFrame(Color{0xFF302010u});
                qm::Vec2 anchor;
                int32_t w = 0, h = 0;
                bool drawn = false;
                if (canvas->beginGroundLayer(camera, anchor, w, h)) {
                    tiles(anchor, camera);
                    drawn = canvas->endGroundLayer();
                    copied += drawn ? 1 : 0;
                }
                if (!drawn) {
                    canvas->beginRepeatable();
                    tiles(camera, camera);
                    canvas->endRepeatable();
                }
                canvas->flush();
                pictures[way].push_back(readPicture(renderer, 1280, 720));
            }
        }
        for (std::size_t k = 0; k < std::size(cameras); ++k)
            for (const int way : {0, 1})
                EXPECT_EQ(differingPixels(pictures[way][k], pictures[2][k]), 0u) << "frame " << k << ", way " << way;
        // Every frame after the first is copied out of the layer, unless the view's edges cut translucent tiles.
        EXPECT_EQ(copied, translucent ? 0 : static_cast<int>(std::size(cameras)) - 1);
    }
}


// Off the software renderer, fills, polygons, and sprites and glyphs on whole pixels drawn one after another
// go to the renderer as one list of triangles: over busy scenes (sprites modulated, magnified, shrunk, cut
// by the edges and off whole pixels, lines, glows and a shadow layer between them) the pixels must equal
// those of drawing each alone.
TEST(CanvasRenderers, ShapesGatheredIntoOneDrawChangeNoPixel) {
    onEachRenderer("gathered", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        const std::string png = qm::test::makePng(64, 32, [](int x, int y) {
            const uint32_t alphas[] = {0, 255, 1, 128, 254, 200};
            return (static_cast<uint32_t>(x * 37 + y * 11) & 0xFFFFFFu) | alphas[(x + 3 * y) % 6] << 24;
        });
        const qm::SpriteAtlas atlas =
            atlasOver(renderer, canvas, png,
                      {{"a", 0, 0, 20, 12, 3, 10, 0, 1},
                       {"b", 20, 4, 44, 28, 0, 0, 0, 1},
                       {"c", 5, 5, 1, 1, 0, 0, 0, 1},
                       {"fine", 2, 2, 30, 20, 0, 0, 0, 2},     // drawn one image pixel to a target pixel
                       {"finer", 0, 0, 36, 24, 0, 0, 0, 3}});  // shrunk at every canvas factor
        ASSERT_NE(atlas.texture, nullptr);
        std::vector<std::vector<uint8_t>> pictures[4];
        for (const bool fast : {true, false}) {
            canvas.fastPaths = fast;
            canvas.hiRes = true;
            drawBlendScene(canvas);
            canvas.flush();
            pictures[0].push_back(readWholeTarget(renderer));
            drawPolygonScene(canvas);
            for (int i = 0; i < 60; ++i) {
                const float x = static_cast<float>(i * 11 % 600), y = static_cast<float>(i * 29 % 340);
                canvas.fillRect(x, y, 14.5f, 6, Color{0x9A000000u + 0x00030507u * static_cast<uint32_t>(i)});
                if (i % 7 == 0) canvas.drawRect(x - 1, y - 1, 16, 8, Color{0xFFE0C080u});
                canvas.fillPolygon({{x, y}, {x + 9, y + 3}, {x + 2, y + 8}}, Color{0x70FFFFFFu - static_cast<uint32_t>(i)});
            }
            canvas.flush();
            pictures[1].push_back(readWholeTarget(renderer));
            for (const bool hiRes : {true, false}) {
                canvas.hiRes = hiRes;
                drawDoubledSprites(canvas, atlas);
                for (int i = 0; i < 40; ++i) {
                    const float x = static_cast<float>(i * 17 % 610) + static_cast<float>(i % 4) * 0.25f;
                    const float y = static_cast<float>(i * 23 % 330) + static_cast<float>(i % 3) * 0.5f;
                    canvas.drawSprite(atlas, atlas.sprites[static_cast<std::size_t>(i) % atlas.sprites.size()], x, y,
                                      static_cast<uint8_t>(255 - i),
                                      Color{0xFFFFFFFFu - 0x00010203u * static_cast<uint32_t>(i)});
                    if (i % 3 == 0) canvas.fillRect(x + 4, y + 2, 9, 5, Color{0xC0204060u});
                    if (i % 5 == 0)
                        canvas.fillPolygon({{x, y + 9}, {x + 12, y + 12}, {x + 3, y + 20}}, Color{0xFF60A0E0u});
                }
                canvas.flush();
                pictures[hiRes ? 2 : 3].push_back(readWholeTarget(renderer));
            }
        }
        for (const auto& scene : pictures) EXPECT_TRUE(scene[0] == scene[1]);
    });
}

// Interface drawing that begins by covering the bottom strip with an opaque fill keeps the strip's pixels
// while it repeats and draws again only what reaches above, clipped: frame by frame (the same drawing over a
// changed picture, a changed drawing, a strip whose first drawing is translucent, something else drawn
// inside, a strip that leaves the bottom, a strip begun by a sprite reaching above it, opaque or with one
// translucent pixel in the strip) the pixels must equal those of drawing it all. On every renderer a strip
// begun by the opaque sprite is copied while it repeats, and one begun by the holed sprite never is.
TEST(CanvasRenderers, ACoveredPassRepeatsAsDrawingItWhole) {
    onEachRenderer("covered", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        const std::string png = qm::test::makePng(32, 16, [](int x, int y) {
            return (static_cast<uint32_t>(x * 53 + y * 7) & 0xFFFFFFu) | (x % 3 == 0 ? 0x80000000u : 0xFF000000u);
        });
        const qm::SpriteAtlas atlas =
            atlasOver(renderer, canvas, png, {{"icon", 0, 0, 12, 10, 0, 0, 0, 1}, {"wide", 4, 2, 28, 14, 0, 0, 0, 1}});
        ASSERT_NE(atlas.texture, nullptr);
        // The dash's backdrop: 640 x 70 from the top, opaque; from two rows down, its last row is translucent.
        const std::string backdrop = qm::test::makePng(640, 72, [](int x, int y) {
            return (static_cast<uint32_t>(x * 29 + y * 113) & 0xFFFFFFu) | (y == 71 ? 0x80000000u : 0xFF000000u);
        });
        const qm::SpriteAtlas dash =
            atlasOver(renderer, canvas, backdrop, {{"opaque", 0, 0, 640, 70, 0, 0, 0, 1}, {"holed", 0, 2, 640, 70, 0, 0, 0, 1}});
        ASSERT_NE(dash.texture, nullptr);
        struct Frame {
            float shift;      // moves the picture under the strip
            float needle;     // changes the strip's drawing
            bool base;        // the strip starts with its opaque fill
            bool outline;     // something that is not held is drawn inside
            float top;        // where the strip begins
            int backdrop = 0;  // the strip starts with the backdrop sprite from 10 above it: 1 opaque, 2 holed
        };
        const Frame frames[] = {{0, 10, true, false, 302}, {0, 10, true, false, 302}, {17, 10, true, false, 302},
                                {17, 30, true, false, 302}, {40, 30, true, false, 302}, {40, 30, false, false, 302}, {55, 30, false, false, 302},
                                {40, 30, true, false, 302}, {40, 30, true, true, 302}, {40, 30, true, false, 302},
                                {40, 30, true, false, 300}, {40, 30, true, false, 300},
                                {40, 30, false, false, 300, 1}, {40, 30, false, false, 300, 1}, {55, 30, false, false, 300, 1},
                                {55, 10, false, false, 300, 1}, {55, 10, false, false, 300, 2}, {60, 10, false, false, 300, 2}};
        for (const bool hiRes : {true, false}) {
            SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
            canvas.hiRes = hiRes;
            std::vector<std::vector<uint8_t>> pictures[2];
            std::vector<bool> copied;
            for (const bool fast : {true, false}) {
                canvas.fastPaths = fast;
                for (const Frame& f : frames) {
                    const uint64_t repeatsBefore = canvas.coverRepeats;
                    canvas.beginFrame(Color{0xFF203040u});
                    for (int i = 0; i < 30; ++i) {
                        const float x = f.shift + static_cast<float>(i * 23 % 600), y = static_cast<float>(i * 37 % 350);
                        canvas.fillPolygon({{x, y}, {x + 60, y + 20}, {x + 10, y + 45}}, Color{0xC0000000u + 0x00051003u * static_cast<uint32_t>(i)});
                    }
                    const float T = f.top;
                    canvas.beginCoveredPass({0, T, 640, 360 - T});
                    canvas.fillRect(200, 10, 40, 8, Color{0xFF808080u});  // above, before the strip
                    if (f.backdrop != 0) canvas.drawSprite(dash, dash.sprites[static_cast<std::size_t>(f.backdrop - 1)], 0, T - 10, 255, Color{0xFFFFFFFFu});
                    if (f.base) canvas.fillRect(0, T, 640, 360 - T, Color{0xFF6A5030u});
                    for (float y = T + 4; y < 350; y += 2) canvas.fillRect(8, y, 292, 1, Color{0x18FFFFFFu});
                    canvas.fillPolygon({{300, T + 1}, {310, T - 8}, {420, T - 8}, {430, T + 1}}, Color{0xFF6A5030u});
                    canvas.fillRect(12, T - 11, 60, 12, Color{0xFF7A6040u});  // reaches into the strip
                    canvas.fillPolygon({{484, T + 30}, {484 + f.needle, T + 12}, {488, T + 31}}, Color{0xFFE0C040u});
                    canvas.drawSprite(atlas, atlas.sprites[0], 318, T + 4, 255, Color{0xFFFFFFFFu});
                    canvas.drawSprite(atlas, atlas.sprites[1], 100, T - 6, 200, Color{0xFFC0E0FFu});  // across the edge
                    canvas.drawPolyline({{520, T + 10}, {560, T + 10}, {560, T + 30}}, Color{0xFF00FF00u});
                    if (f.outline) canvas.drawRect(330, T + 20, 30, 10, Color{0xFFFF0000u});
                    canvas.fillRect(600, T - 20, 30, 10, Color{0x90FFFFFFu});  // wholly above
                    canvas.endCoveredPass();
                    canvas.fillRect(0, T + 20, 50, 10, Color{0x80FF00FFu});  // after the pass
                    canvas.flush();
                    pictures[fast ? 0 : 1].push_back(readWholeTarget(renderer));
                    if (fast) copied.push_back(canvas.coverRepeats != repeatsBefore);
                }
            }
            for (std::size_t i = 0; i < std::size(frames); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "frame " << i;
            // The same drawing again, and again over a moved picture; then the holed sprite's two frames.
            for (const std::size_t i : {1u, 2u, 13u, 14u}) EXPECT_TRUE(copied[i]) << "frame " << i;
            for (const std::size_t i : {16u, 17u}) EXPECT_FALSE(copied[i]) << "frame " << i;
            EXPECT_FALSE(pictures[0][1] == pictures[0][2]);  // the picture under the strip did move
        }
    });
}

// A frame that draws what the frame on screen drew is left as it is: not drawn, not presented; one that
// differs in a few calls is drawn again only where they drew and draw. Over a run of frames, some the same
// as the one before and some not (a moved fill, a line of text changed, a moved polygon, the world layer,
// the window's scanlines, a window that lost its pixels), the canvas must give the same pictures as drawing
// every frame, on its texture and in the window, and its texts the same advances, while only repeats rest:
// not the first frame after one drawn whole, nor a frame with a world layer. The game's rest before a frame
// reaches the window is taken once for each frame sent, whole or in parts, and never for one that rests.
TEST(CanvasRenderers, AFrameDrawingWhatIsOnScreenRestsAndAnyChangeDrawsIt) {
    onEachRenderer("rest", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        qm::test::MemorySource assets;
        qm::test::addTestFont(assets, "fonts", "test", 6, true);
        auto loaded = qm::loadFont(canvas, assets, "fonts", "test");
        ASSERT_TRUE(std::holds_alternative<qm::Font>(loaded));
        const qm::Font font = std::get<qm::Font>(loaded);
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
        // A GL window's pixels after a present are the driver's; the software renderer's are its surface's.
        const bool readWindow = std::strcmp(info.name, "software") == 0;
        const struct Frame {
            float fillX;
            const char* text;
            bool world;
            bool scanlines;
            bool forget;
            bool rests;
            bool patched;
            float polygonX = 300;
        } frames[] = {
            {10, "New game", false, false, false, false, false},  {10, "New game", false, false, false, true, false},
            {10, "New game", false, false, false, true, false},   {11, "New game", false, false, false, false, true},
            {11, "New game", false, false, false, true, false},   {11, "New game", false, false, false, true, false},
            {11, "Load game", false, false, false, false, true},  {11, "Load game", true, false, false, false, false},
            {11, "Load game", true, false, false, false, false},  {11, "Load game", false, false, false, false, false},
            {11, "Load game", false, false, false, true, false},  {11, "Load game", false, true, false, false, false},
            {11, "Load game", false, true, false, false, false},  {11, "Load game", false, true, false, true, false},
            {11, "Load game", false, true, true, false, false},   {11, "Load game", false, true, false, true, false},
            {11, "Load game", false, true, false, false, true, 307.5f},
            {370, "Load game", false, false, false, false, false, 307.5f},
            {370, "Load game", false, false, false, false, false, 307.5f},
            {370, "Load game", false, false, false, true, false, 307.5f},
            {370, "Load game", false, false, false, false, true, 300},
        };
        // At rest, drawing every frame, and drawing every frame SDL's way.
        const struct Way {
            bool resting;
            bool fast;
        } ways[] = {{true, true}, {false, true}, {false, false}};
        std::vector<std::vector<uint8_t>> pictures[3];
        std::vector<std::vector<uint8_t>> windows[3];
        std::vector<int32_t> advances[3];
        for (std::size_t way = 0; way < 3; ++way) {
            const bool resting = ways[way].resting;
            canvas.resting = resting;
            canvas.fastPaths = ways[way].fast;
            canvas.forgetRest();
            canvas.framesRested = 0;
            for (const Frame& f : frames) {
                SCOPED_TRACE(f.text);
                const uint64_t before = canvas.framesRested;
                const uint64_t patchedBefore = canvas.framesPatched;
                canvas.scanlines = f.scanlines;
                if (f.forget) canvas.forgetRest();
                canvas.beginFrame(Color{0xFF302010u});
                if (f.world) {
                    canvas.beginWorldLayer(Color{0xFF000000u});
                    canvas.fillRect(0, 0, 100, 100, Color{0xFF00FF00u});
                    canvas.selectCanvas();
                }
                // An opaque backdrop over everything, as the title's, then the interface over it.
                canvas.fillRect(0, 0, 640, 360, Color{0xFF2C1A1Eu});
                canvas.fillRect(f.fillX, 20, 200, 40, Color{0xC0806040u});
                canvas.fillRect(0, 300, 640, 60, Color{0xFF101010u});
                canvas.drawRect(30.5f, 80, 100, 30, Color{0xFFFFFFFFu});
                canvas.fillPolygon({{f.polygonX, 100}, {f.polygonX + 100, 120}, {f.polygonX + 50, 200}}, Color{0x80FF0000u});
                canvas.drawPolyline({{20, 250}, {200, 260}, {120, 330}}, Color{0xFF00FFFFu});
                advances[way].push_back(canvas.drawText(font, 40.5f, 140, f.text, Color{0xFFE0D0B0u}));
                int shows = 0;
                canvas.beforeShow = [](void* count) { ++*static_cast<int*>(count); };
                canvas.beforeShowContext = &shows;
                canvas.present();
                canvas.beforeShow = nullptr;
                EXPECT_EQ(shows, resting && f.rests ? 0 : 1);
                EXPECT_EQ(canvas.framesRested - before, resting && f.rests ? 1u : 0u);
                EXPECT_EQ(canvas.framesPatched - patchedBefore, resting && f.patched ? 1u : 0u);
                if (readWindow && !f.scanlines) {
                    canvas.selectWindow();
                    windows[way].push_back(readWholeTarget(renderer));
                }
                canvas.selectCanvas();
                pictures[way].push_back(readWholeTarget(renderer));
            }
        }
        for (std::size_t way = 1; way < 3; ++way) {
            EXPECT_EQ(advances[0], advances[way]);
            ASSERT_EQ(pictures[0].size(), pictures[way].size());
            for (std::size_t i = 0; i < pictures[0].size(); ++i)
                EXPECT_TRUE(pictures[0][i] == pictures[way][i]) << way << " " << i;
            ASSERT_EQ(windows[0].size(), windows[way].size());
            for (std::size_t i = 0; i < windows[0].size(); ++i)
                EXPECT_TRUE(windows[0][i] == windows[way][i]) << "window " << way << " " << i;
        }
        EXPECT_FALSE(pictures[0][2] == pictures[0][3]);  // the moved fill did show
    });
}

// A frame whose calls differ from the ones on screen only where they give the same pixels is neither drawn nor
// sent again: on the software renderer a fill is the whole pixels it covers, so a speck drifting by less than
// one of them rests. The differing calls are found one by one: two specks moving before and after a panel
// that stands still over most of the canvas are drawn again around the specks only, not with the panel (the
// whole frame). Each frame shows what drawing it whole shows, on the canvas and in the software window.
TEST(CanvasRenderers, OnlyTheCallsThatChangePixelsAreDrawnAgain) {
    onEachRenderer("pixels", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
        const bool software = std::strcmp(info.name, "software") == 0;
        enum Shown { Whole, Rests, Patched };
        // The canvas is drawn at twice its size here: a texture pixel is half a canvas pixel.
        const struct Frame {
            float speck;
            Shown onSoftware;
            Shown onGl;
        } frames[] = {
            {100.0f, Whole, Whole}, {100.0f, Rests, Rests}, {100.2f, Rests, Patched},
            {100.6f, Patched, Patched}, {100.6f, Rests, Rests}, {100.9f, Rests, Patched},
        };
        std::vector<std::vector<uint8_t>> pictures[2], windows[2];
        for (const bool resting : {true, false}) {
            canvas.resting = resting;
            canvas.forgetRest();
            for (const Frame& f : frames) {
                SCOPED_TRACE(f.speck);
                const uint64_t rested = canvas.framesRested, patched = canvas.framesPatched;
                canvas.beginFrame(Color{0xFF302010u});
                canvas.fillRect(0, 0, 640, 360, Color{0xFF2C1A1Eu});
                canvas.fillRect(f.speck, 20, 1, 1, Color{0x90E0D0C0u});
                canvas.fillRect(20, 40, 600, 300, Color{0x80406080u});
                canvas.fillRect(f.speck + 400.0f, 350, 2, 1, Color{0x5AD8B979u});
                canvas.present();
                if (resting) {
                    const Shown expected = software ? f.onSoftware : f.onGl;
                    EXPECT_EQ(canvas.framesRested - rested, expected == Rests ? 1u : 0u);
                    EXPECT_EQ(canvas.framesPatched - patched, expected == Patched ? 1u : 0u);
                }
                if (software) {
                    canvas.selectWindow();
                    windows[resting ? 0 : 1].push_back(readWholeTarget(renderer));
                }
                canvas.selectCanvas();
                pictures[resting ? 0 : 1].push_back(readWholeTarget(renderer));
            }
        }
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << i;
            if (software) {
                EXPECT_TRUE(windows[0][i] == windows[1][i]) << "window " << i;
            }
        }
        EXPECT_FALSE(pictures[1][2] == pictures[1][3]);  // the specks did move
    });
}

// Motes drifting over a backdrop under a translucent panel and text, as the title's: from the second patched
// frame on, the backdrop comes from the layer kept of it, the motes are drawn whole and the panel under each
// part's clip; the backdrop changing, or the twinkles before the motes, draw it again. Each frame shows what
// drawing it whole shows.
TEST(CanvasRenderers, APatchedFrameOverAKeptBackdropDrawsWhatDrawingItWholeDraws) {
    onEachRenderer("kept", [](SDL_Renderer* renderer, qm::Canvas& canvas) {
        qm::test::MemorySource assets;
        qm::test::addTestFont(assets, "fonts", "test", 6, true);
        auto loaded = qm::loadFont(canvas, assets, "fonts", "test");
        ASSERT_TRUE(std::holds_alternative<qm::Font>(loaded));
        const qm::Font font = std::get<qm::Font>(loaded);
        std::vector<std::vector<uint8_t>> pictures[2];
        for (const bool resting : {true, false}) {
            canvas.resting = resting;
            canvas.forgetRest();
            const uint64_t patchedBefore = canvas.framesPatched;
            for (int frame = 0; frame < 24; ++frame) {
                SCOPED_TRACE(frame);
                canvas.beginFrame(Color{0xFF302010u});
                // The backdrop changes once, at frame 12.
                canvas.fillRect(0, 0, 640, 360, frame < 12 ? Color{0xFF2C1A1Eu} : Color{0xFF1E2C1Au});
                canvas.fillRect(100, 50, 300, 200, Color{0x80406080u});
                // Twinkles that change every sixth frame, then motes that move every frame by a part of a pixel.
                for (int i = 0; i < 6; ++i)
                    if ((frame / 6 + i) % 3 != 0)
                        canvas.fillRect(static_cast<float>(40 + 90 * i), 30.0f, 1.0f, 1.0f, Color{0x90E0D0C0u});
                for (int i = 0; i < 8; ++i)
                    canvas.fillRect(std::fmod(static_cast<float>(60 * i) + 0.7f * static_cast<float>(frame * (i % 3 + 1)), 640.0f),
                                    static_cast<float>(90 + 25 * i), 1.0f + static_cast<float>(i % 2), 1.0f,
                                    Color{0x5AD8B979u});
                canvas.fillRect(80.5f, 120, 260, 60, Color{0xB0201818u});
                canvas.drawText(font, 90.5f, 140, "Continue", Color{0xFFE0D0B0u});
                canvas.present();
                canvas.selectCanvas();
                pictures[resting ? 0 : 1].push_back(readWholeTarget(renderer));
            }
            // All but the first frame and the two whose backdrop or twinkles changed over much of it are patched.
            if (resting) {
                EXPECT_GE(canvas.framesPatched - patchedBefore, 20u);
            }
        }
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        for (std::size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << i;
        EXPECT_FALSE(pictures[1][1] == pictures[1][2]);  // the motes did move
    });
}
