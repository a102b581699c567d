// Lists of polygons drawn at once: the pixels, records and frame keys of drawing each polygon in turn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using qm::PolygonList;
using qm::Vec2;
using CanvasLists = qm::test::CanvasTest;

// A tile like a roof's: slanted strips side by side sharing their edges, thin bands over them, a fan of
// nine corners with bands along its edges, a triangle, two quads apart on the same rows, and a shape of
// two corners, which draws nothing. `colour` gives each its colour.
void addTile(PolygonList& list, Vec2 o, float rise, const std::function<Color(int)>& colour) {
    int k = 0;
    for (int i = 0; i < 5; ++i) {
        const float s0 = static_cast<float>(i) / 5.0f, s1 = static_cast<float>(i + 1) / 5.0f;
        const float h0 = rise * std::sin(3.1415927f * s0), h1 = rise * std::sin(3.1415927f * s1);
        list.add({{o.x - 32.0f * s0, o.y + 16.0f * s0 - h0},
                  {o.x + 32.0f - 32.0f * s0, o.y + 16.0f + 16.0f * s0 - h0},
                  {o.x + 32.0f - 32.0f * s1, o.y + 16.0f + 16.0f * s1 - h1},
                  {o.x - 32.0f * s1, o.y + 16.0f * s1 - h1}},
                 colour(k++));
    }
    const auto band = [&](Vec2 a, Vec2 b) {
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        const Vec2 n{-dy / len * 0.5f, dx / len * 0.5f};
        list.add({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}},
                 colour(k++));
    };
    band({o.x, o.y}, {o.x + 32.0f, o.y + 16.0f});
    band({o.x - 16.0f, o.y + 8.0f - rise}, {o.x + 16.0f, o.y + 24.0f - rise});
    band({o.x - 30.0f, o.y + 14.0f}, {o.x + 2.0f, o.y + 30.0f});
    std::vector<Vec2> fan;
    for (int i = 0; i <= 6; ++i) {
        const float s = static_cast<float>(i) / 6.0f;
        fan.push_back({o.x + 32.0f - 32.0f * s, o.y + 16.0f + 16.0f * s - rise * std::sin(3.1415927f * s)});
    }
    fan.push_back({o.x + 1.5f, o.y + 34.0f});
    fan.push_back({o.x + 33.0f, o.y + 19.0f});
    list.points.insert(list.points.end(), fan.begin(), fan.end());
    list.shapes.push_back({static_cast<uint32_t>(fan.size()), colour(k++)});
    for (std::size_t i = 0; i + 1 < 7; ++i) band(fan[i], fan[i + 1]);
    list.add({{o.x - 20.0f, o.y - 4.0f}, {o.x + 12.0f, o.y + 3.5f}, {o.x - 6.0f, o.y + 20.0f}}, colour(k++));
    list.add({{o.x + 40.0f, o.y}, {o.x + 46.0f, o.y}, {o.x + 47.0f, o.y + 9.0f}, {o.x + 41.0f, o.y + 9.0f}},
             colour(k++));
    list.add({{o.x + 52.0f, o.y + 1.0f}, {o.x + 60.0f, o.y + 1.0f}, {o.x + 61.0f, o.y + 8.0f}, {o.x + 53.0f, o.y + 8.0f}},
             colour(k++));
    list.add({{o.x, o.y}, {o.x + 9.0f, o.y + 9.0f}}, colour(k++));
}

Color opaque(int k) { return Color{0xFF000000u | (0x9E3779B9u * static_cast<uint32_t>(k + 1) >> 8)}; }

// Tiles at whole-pixel steps (the same lists again) and fractional ones, across every edge of the target,
// between translucent polygons under and over them and other drawing; then lists that cannot go at once:
// one with a translucent polygon, one with a rectangle SDL fills as such, and one far larger than a tile.
void drawTiles(qm::Canvas& canvas, bool atOnce) {
    const auto fill = [&](const PolygonList& list) {
        if (atOnce) return canvas.fillPolygons(list);
        std::size_t at = 0;
        for (const PolygonList::Shape& shape : list.shapes) {
            canvas.fillPolygon(std::vector<Vec2>(list.points.begin() + static_cast<std::ptrdiff_t>(at),
                                                 list.points.begin() + static_cast<std::ptrdiff_t>(at + shape.corners)),
                               shape.color);
            at += shape.corners;
        }
    };
    canvas.beginFrame(Color{0xFF203040u});
    for (int i = 0; i < 6; ++i)
        canvas.fillRect(0, static_cast<float>(60 * i), 640, 60, Color{0xFF000000u | (0x7F4A7C15u * (i + 1) >> 8)});
    canvas.fillPolygon({{100, 20}, {420, 90}, {380, 300}, {60, 200}}, Color{0x70F0C040u});
    PolygonList list;
    for (int i = 0; i < 40; ++i) {
        const float x = -70.0f + 19.0f * static_cast<float>(i) + (i % 3 == 0 ? 0.0f : 0.37f * static_cast<float>(i % 5));
        const float y = -45.0f + 11.0f * static_cast<float>(i) - (i % 4 == 0 ? 0.0f : 0.29f * static_cast<float>(i % 7));
        for (const Vec2 o : {Vec2{x, y}, Vec2{x + 64.0f, y}, Vec2{620.0f - x, 330.0f - y}}) {
            list.clear();
            addTile(list, o, 6.0f + static_cast<float>(i % 4) * 5.0f, opaque);
            fill(list);
        }
        if (i % 9 == 4) canvas.fillPolygon({{x, y}, {x + 90, y + 30}, {x + 20, y + 70}}, Color{0x80FF00FFu});
        if (i % 13 == 6) canvas.fillRect(x + 10, y, 30, 12, Color{0xFFFFFFFFu});
    }
    list.clear();
    addTile(list, {300.5f, 150.25f}, 12.0f, [](int k) { return k == 7 ? Color{0x90102030u} : opaque(k); });
    fill(list);
    list.clear();
    addTile(list, {200.0f, 250.0f}, 9.0f, opaque);
    list.add({{150.6f, 240.3f}, {190.7f, 240.3f}, {190.7f, 270.5f}, {150.6f, 270.5f}}, Color{0xFF00FF00u});
    fill(list);
    // Larger than any list that is kept.
    list.clear();
    list.add({{-50.5f, -40.0f}, {600.0f, 30.25f}, {560.0f, 420.0f}, {20.0f, 330.0f}}, opaque(3));
    list.add({{100.0f, 100.0f}, {300.5f, 120.0f}, {250.0f, 200.0f}}, opaque(4));
    fill(list);
}

std::vector<uint8_t> readTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), w * 4), 0);
    return picture;
}

std::size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t differing = a.size() == b.size() ? 0 : a.size() + b.size();
    for (std::size_t i = 0; i + 4 <= a.size() && i + 4 <= b.size(); i += 4) differing += std::memcmp(&a[i], &b[i], 4) != 0;
    return differing;
}

TEST_F(CanvasLists, AListFillsThePixelsAndRecordsOfEachPolygonInTurn) {
    for (const bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes ? "canvas factor 2" : "canvas factor 1");
        canvas->hiRes = hiRes;
        // At once, each in turn, and each SDL's way; twice at once, the second time from what was kept.
        const struct Way {
            bool atOnce;
            bool fast;
        } ways[] = {{true, true}, {true, true}, {false, true}, {false, false}};
        std::vector<std::vector<uint8_t>> pictures;
        std::vector<std::vector<qm::DrawRecord>> records;
        for (const Way& way : ways) {
            canvas->fastPaths = way.fast;
            drawn.clear();
            drawTiles(*canvas, way.atOnce);
            canvas->flush();
            pictures.push_back(readTarget(renderer, canvas->canvasTexture));
            records.push_back(drawn.records);
        }
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(differingPixels(pictures[i], pictures[2]), 0u);
            ASSERT_EQ(records[i].size(), records[0].size());
            for (std::size_t k = 0; k < records[0].size(); ++k) {
                EXPECT_EQ(records[i][k].kind, records[0][k].kind);
                EXPECT_EQ(records[i][k].rect, records[0][k].rect);
                EXPECT_EQ(records[i][k].points, records[0][k].points);
                EXPECT_EQ(records[i][k].color, records[0][k].color);
            }
        }
    }
}

// A frame keyed from a list is the frame keyed from its polygons drawn one by one. A frame that changed is
// drawn whole and the one after it is drawn and keyed (a list then goes at once); the next after that rests
// where it draws what that one drew.
TEST_F(CanvasLists, AListKeysTheFrameAsItsPolygonsDo) {
    canvas->recorder = nullptr;
    canvas->resting = true;
    const auto frame = [&](bool atOnce, float shift) {
        PolygonList list;
        addTile(list, {200.0f + shift, 120.0f}, 10.0f, opaque);
        canvas->beginFrame(Color{0xFF101010u});
        if (atOnce) {
            canvas->fillPolygons(list);
        } else {
            std::size_t at = 0;
            for (const PolygonList::Shape& shape : list.shapes) {
                canvas->fillPolygon(std::vector<Vec2>(list.points.begin() + static_cast<std::ptrdiff_t>(at),
                                                      list.points.begin() + static_cast<std::ptrdiff_t>(at + shape.corners)),
                                    shape.color);
                at += shape.corners;
            }
        }
        const uint64_t rested = canvas->framesRested;
        canvas->present();
        return canvas->framesRested > rested;
    };
    frame(false, 0.0f);
    frame(false, 0.0f);
    const struct Step {
        bool atOnce;
        float shift;
        bool rests;
    } steps[] = {{true, 0.0f, true},  {true, 1.0f, false}, {true, 1.0f, false}, {false, 1.0f, true},
                 {false, 0.0f, false}, {true, 0.0f, false}, {false, 1.0f, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.atOnce ? "at once" : "one by one") << " shifted " << step.shift);
        EXPECT_EQ(frame(step.atOnce, step.shift), step.rests);
    }
}

}  // namespace
