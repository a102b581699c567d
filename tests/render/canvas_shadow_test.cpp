// The shadow layer from frame to frame. Most frames blend their shadows straight from the pending polygons
// and leave the layer as it was; others put pixels on it (a translucent polygon, a fill) and composite it by
// its cells or whole. Whatever came before, the layer must hold nothing but this frame's shadows when it is
// composited, so a run of such frames, shadows moving between them, must read back as drawing each frame
// with a layer cleared and composited whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using CanvasShadows = qm::test::CanvasTest;

enum class Reach {
    None,     // white polygons only: blended from the pending polygons
    Polygon,  // and a translucent polygon, which sends them onto the layer
    Fill,     // and a fill on the layer, after which its cells no longer tell where its pixels are
};

struct ShadowFrame {
    Reach reach;
    float x, y;  // where the shadows begin
};

void drawShadowFrame(qm::Canvas& canvas, const ShadowFrame& f) {
    canvas.beginFrame(Color{0xFF283848u});
    for (int i = 0; i < 12; ++i)
        canvas.fillRect(static_cast<float>(i * 53 % 600), static_cast<float>(i * 31 % 320), 90, 50,
                        Color{0xFF000000u | (0x00102030u * static_cast<uint32_t>(i + 1) & 0xFFFFFFu)});
    canvas.beginShadowLayer();
    for (int k = 0; k < 8; ++k) {
        const float sx = f.x + static_cast<float>(k % 4) * 70, sy = f.y + static_cast<float>(k / 4) * 45;
        canvas.fillPolygon({{sx, sy - 10}, {sx + 30, sy - 8}, {sx + 62, sy + 6}, {sx + 30, sy + 22}, {sx, sy + 10},
                            {sx - 32, sy}},
                           Color{0xFFFFFFFFu});
        if (f.reach == Reach::Polygon && k == 5)
            canvas.fillPolygon({{sx + 10, sy}, {sx + 50, sy + 4}, {sx + 20, sy + 30}}, Color{0x80FFFFFFu});
    }
    if (f.reach == Reach::Fill) canvas.fillRect(f.x + 100, f.y - 30, 40, 20, Color{0xFFFFFFFFu});
    canvas.compositeShadowLayer(Color{0x4812161Bu});
    canvas.flush();
}

TEST_F(CanvasShadows, FramesThatLeaveTheLayerAloneOrDrawOnItReadBackAsAWholeLayerEachFrame) {
    // Each kind after each other, the shadows somewhere else every time, and the edges cut some.
    const ShadowFrame frames[] = {
        {Reach::None, 40, 40},      {Reach::None, 300, 200},   {Reach::Polygon, 60, 120}, {Reach::None, 200, 60},
        {Reach::Fill, 400, 250},    {Reach::None, 20, 300},    {Reach::Fill, 100, 80},    {Reach::Polygon, 380, 30},
        {Reach::Polygon, 150, 220}, {Reach::None, 500, 330},   {Reach::Fill, -20, -5},    {Reach::None, 250, 150},
        {Reach::None, 250, 150},    {Reach::Fill, 30, 200},    {Reach::Polygon, 0, 0},    {Reach::Fill, 300, 90},
    };
    for (const bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
        const int w = hiRes ? 1280 : 640, h = hiRes ? 720 : 360;
        std::vector<std::vector<uint8_t>> pictures[2];
        for (const bool fast : {true, false}) {
            canvas->hiRes = hiRes;
            canvas->fastPaths = fast;
            canvas->shadowCells = fast;
            for (const ShadowFrame& f : frames) {
                drawShadowFrame(*canvas, f);
                std::vector<uint8_t>& picture = pictures[fast ? 0 : 1].emplace_back(static_cast<std::size_t>(w) * h * 4);
                ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), w * 4), 0);
            }
        }
        for (std::size_t i = 0; i < std::size(frames); ++i)
            EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "frame " << i;
    }
}

}  // namespace
