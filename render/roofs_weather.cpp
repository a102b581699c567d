// Roofs and weather of the world scene: the arched roofs' geometry and their place in the depth order,
// then the fog banks, the haze and the storm drawn over the whole target.
#include "render/roofs_weather.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/content_db.h"
#include "render/color.h"
#include "render/widgets.h"
#include "render/world_scene.h"

namespace qm::game {

namespace {

// Queues the map's roofs as draw items, paints them tile by tile, and lays fog, haze and storm
// over the picture. A roof passes through two stages: addRoofItems stores a camera-relative
// position and a pointer to the roof in each item, and drawRoofTile later rebuilds that tile's
// slice of the arch from them. All parts of a roof take their heights from one arch formula, so
// neighbouring tiles meet at their seams. The weather keeps no state between frames: positions
// follow from a tile or loop index and the simulated time.
struct RoofFrame {
    int32_t minX, maxX, minY, maxY;
    int32_t span;    // n: tiles across the arch
    int32_t offset;  // o: this tile's place in the span
    // Both are in screen pixels, since roofPoint subtracts heights straight from y; the apex
    // stands at eaves + rise.
    float eaves, rise;
    bool alongX;
};

// The corners may come in either order. The arch spans the axis the ridge does not follow: corners
// (8, 2) and (4, 4) with the ridge along x give a span of 3, and tile (5, 3) gets offset 1.
RoofFrame roofFrame(const Roof& roof, int32_t x, int32_t y) {
    RoofFrame f{};
    f.minX = std::min(roof.from.x, roof.to.x);
    f.maxX = std::max(roof.from.x, roof.to.x);
    f.minY = std::min(roof.from.y, roof.to.y);
    f.maxY = std::max(roof.from.y, roof.to.y);
    f.alongX = roof.ridgeAlongX;
    f.span = f.alongX ? f.maxY - f.minY + 1 : f.maxX - f.minX + 1;
    f.offset = f.alongX ? y - f.minY : x - f.minX;
    f.eaves = static_cast<float>(roof.eaves);
    f.rise = static_cast<float>(roof.rise);
    return f;
}

// Half an ellipse: k runs from -1 at one eaves to 1 at the other. With a span of 3, offset 1 and s
// 0.5 give k = 0, the full rise; offset 0 at s 1 and offset 1 at s 0 both give k = -1/3, so the
// seam closes. The max keeps rounding from putting a negative number under the root.
float archHeight(const RoofFrame& f, float s) {
    const float k = 2.0f * (static_cast<float>(f.offset) + s) / static_cast<float>(f.span) - 1.0f;
    return f.eaves + f.rise * std::sqrt(std::max(0.0f, 1.0f - k * k));
}

// The tile-local point at span position s, ridge position q and height h, on screen.
Vec2 roofPoint(const RoofFrame& f, Vec2 top, float q, float s, float h) {
    // Swapping the two here lets all the drawing code work in ridge and span terms, whichever way
    // the ridge runs.
    const float u = f.alongX ? q : s;
    const float v = f.alongX ? s : q;
    return {top.x + 32.0f * (u - v), top.y + 16.0f * (u + v) - h};
}

// Adds a line one pixel thick as a quad, half a pixel to each side along the normal. The lower
// bound on the length prevents a division by zero when both ends coincide.
void band(PolygonList& tile, Vec2 p0, Vec2 p1, Color color) {
    const float dx = p1.x - p0.x;
    const float dy = p1.y - p0.y;
    const float len = std::max(std::sqrt(dx * dx + dy * dy), 0.001f);
    const Vec2 n{-dy / len * 0.5f, dx / len * 0.5f};
    tile.add({{p0.x + n.x, p0.y + n.y}, {p1.x + n.x, p1.y + n.y}, {p1.x - n.x, p1.y - n.y}, {p0.x - n.x, p0.y - n.y}},
             color);
}

// Clamped before the cast, because converting a double outside the target's range to an unsigned
// integer is undefined.
uint32_t truncAlpha(double value) { return static_cast<uint32_t>(std::clamp(std::trunc(value), 0.0, 255.0)); }

}  // namespace

void addRoofItems(SceneContext& context) {
    const MapDoc& map = context.map;
    for (const Roof& roof : map.roofs) {
        // Only the rectangle's bounds are used here, so the tile passed in does not matter;
        // drawRoofTile builds the frame again with the real one.
        const RoofFrame f = roofFrame(roof, 0, 0);
        if (const auto& p = context.scene.playerTile;
            p && p->x >= f.minX && p->x <= f.maxX && p->y >= f.minY && p->y <= f.maxY)
            continue;
        const Color colour = paletteColor(context.content, roof.color);
        for (int32_t y = std::max(0, f.minY); y <= std::min(map.height - 1, f.maxY); ++y) {
            for (int32_t x = std::max(0, f.minX); x <= std::min(map.width - 1, f.maxX); ++x) {
                const Vec2 top = tileTop({x, y});
                const float sx = top.x - context.camera.x;
                const float sy = top.y - context.camera.y;
                const float lowered = sy + static_cast<float>(roof.eaves + roof.rise);
                if (!(sx > -64.0f && sx < context.w + 64.0f && lowered > -32.0f && lowered < context.h + 96.0f))
                    continue;
                DrawItem item;
                item.tileX = x;
                item.tileY = y;
                item.layer = 5;
                item.shape = DrawShape::Roof;
                // This is the tile's ground position; the arch heights are subtracted only when
                // the tile is drawn.
                item.screenPos = {sx, sy};
                item.color = colour;
                // Points into the map's own list, so map.roofs must not change between queueing
                // and drawing.
                item.roof = &roof;
                context.items.push_back(item);
            }
        }
    }
}

void drawRoofTile(SceneContext& context, const DrawItem& item) {
    if (item.roof == nullptr) return;
    Canvas& canvas = context.canvas;
    const RoofFrame f = roofFrame(*item.roof, item.tileX, item.tileY);
    const Vec2 top = item.screenPos;
    const Color c = item.color;
    const auto at = [&](float q, float s, float h) { return roofPoint(f, top, q, s, h); };
    // The arch's height at the strips' edges, s = k / 6, which every part below is drawn along.
    std::array<float, 7> arch{};
    for (int k = 0; k <= 6; ++k) arch[static_cast<std::size_t>(k)] = archHeight(f, static_cast<float>(k) / 6.0f);
    const auto archAt = [&](int k) { return arch[static_cast<std::size_t>(k)]; };
    // The tile's polygons are drawn as one list, kept for the purpose: a roof is many tiles a frame.
    static thread_local PolygonList tile;
    // The list outlives the call, so anything left from the previous tile would be painted again
    // here.
    tile.clear();
    // 1. The surface in six strips, brighter toward the apex.
    for (int k = 1; k <= 6; ++k) {
        const float s0 = static_cast<float>(k - 1) / 6.0f;
        const float s1 = static_cast<float>(k) / 6.0f;
        const float h0 = archAt(k - 1);
        const float h1 = archAt(k);
        // Shade by the strip's mean height: 74 percent at the eaves up to 108 at the apex. On a
        // roof one tile across with a rise of 10, the first strip gets 86 and the third 107. The
        // divisor's floor of 1 covers a flat roof, which stays at 74.
        const auto percent = static_cast<int32_t>(
            std::trunc(((h0 + h1) / 2.0f - f.eaves) / std::max(1.0f, f.rise) * 34.0f + 74.0f));
        tile.add({at(0, s0, h0), at(1, s0, h0), at(1, s1, h1), at(0, s1, h1)}, scaleColor(c, percent));
    }
    // A map coordinate rather than a distance from the roof's start, so the pattern runs on across
    // roofs laid end to end. Ribs fall on even values and vents on 1, 5, 9, so they never share a
    // tile.
    const int32_t ridgeCoord = f.alongX ? item.tileX : item.tileY;
    // 2. Ribs on every second tile along the ridge.
    if (ridgeCoord % 2 == 0)
        for (int j = 0; j < 6; ++j) {
            const float s0 = static_cast<float>(j) / 6.0f;
            const float s1 = static_cast<float>(j + 1) / 6.0f;
            band(tile, at(0, s0, archAt(j)), at(0, s1, archAt(j + 1)), scaleColor(c, 84));
        }
    // 3, 4. The eaves lines on the outermost tiles of the span (both on a roof one tile across).
    if (f.offset == 0) band(tile, at(0, 0, archAt(0)), at(1, 0, archAt(0)), scaleColor(c, 48));
    if (f.offset == f.span - 1) {
        const float h1 = archAt(6);
        band(tile, at(0, 1, h1), at(1, 1, h1), scaleColor(c, 45));
        band(tile, at(0, 1, h1 - 1), at(1, 1, h1 - 1), scaleColor(c, 40));
    }
    // 5. The gable at the far end of the ridge.
    if (ridgeCoord == (f.alongX ? f.maxX : f.maxY)) {
        // Seven points follow the arch and two return along the eaves level to close the shape. On
        // the outermost tiles the arch itself ends at the eaves, so two points coincide there.
        std::array<Vec2, 9> gable{};
        for (int k = 0; k <= 6; ++k) {
            const float s = static_cast<float>(k) / 6.0f;
            gable[static_cast<std::size_t>(k)] = at(1, s, archAt(k));
        }
        gable[7] = at(1, 1, f.eaves);
        gable[8] = at(1, 0, f.eaves);
        // The shape entry holds only a point count and a colour, so its nine points must be
        // appended together with it and in the same order.
        tile.points.insert(tile.points.end(), gable.begin(), gable.end());
        tile.shapes.push_back({static_cast<uint32_t>(gable.size()), scaleColor(c, 58)});
        for (int k = 0; k < 6; ++k) band(tile, gable[static_cast<std::size_t>(k)],
                                         gable[static_cast<std::size_t>(k + 1)], scaleColor(c, 110));
    }
    // The vent is filled directly on the canvas, so the collected polygons have to go out first or
    // they would cover it.
    canvas.fillPolygons(tile);
    // 6. A vent on the apex every fourth tile along the ridge.
    if (ridgeCoord >= 0 && ridgeCoord % 4 == 1 && item.roof->rise > 0) {
        // The apex in this tile's own span position. A span of 3 gives 0.5 on offset 1 alone; a
        // span of 4 puts it on a seam, so offset 1 gets 1, offset 2 gets 0, and both draw the vent
        // at the same point.
        const float centre = static_cast<float>(f.span) / 2.0f - static_cast<float>(f.offset);
        if (centre >= 0.0f && centre <= 1.0f) {
            const Vec2 apex = at(0.5f, centre, archHeight(f, centre));
            const float x = std::round(apex.x);
            const float y = std::round(apex.y);
            canvas.fillRect(x - 3, y - 3, 6, 3, scaleColor(c, 45));
            canvas.fillRect(x - 3, y - 4, 6, 1, scaleColor(c, 120));
        }
    }
}

void drawFog(SceneContext& context) {
    const MapDoc& map = context.map;
    if (!map.fog) return;
    const Fog& fog = *map.fog;
    const Color colour = withAlpha(paletteColor(context.content, fog.color), static_cast<uint32_t>(std::clamp(fog.density, 0, 255)));
    std::vector<const Zone*> zones;
    if (!fog.zones.empty()) {
        for (const Zone& zone : map.zones)
            if (std::find(fog.zones.begin(), fog.zones.end(), zone.id) != fog.zones.end()) zones.push_back(&zone);
        // An empty list means the whole map from here on, so fog whose named zones are all absent
        // must stop now or it would spread everywhere.
        if (zones.empty()) return;
    }
    const float t = context.scene.simSeconds;
    for (int32_t y = 0; y < map.height; ++y) {
        // Every other tile in a checkerboard: (0, 0), (2, 0), then (1, 1), (3, 1).
        for (int32_t x = (y % 2 == 0) ? 0 : 1; x < map.width; x += 2) {
            if (!zones.empty() &&
                std::none_of(zones.begin(), zones.end(), [&](const Zone* z) { return z->contains({x, y}); }))
                continue;
            const Vec2 top = tileTop({x, y});
            const float sx = top.x - context.camera.x;
            const float sy = top.y - context.camera.y;
            if (!insideCullingWindow(sx, sy, context.w, context.h)) continue;
            // A phase from the tile's position keeps neighbours from swaying in step. Each bank
            // drifts up to 10 px sideways and 4 px up or down.
            const float p = static_cast<float>(13 * y + 7 * x);
            context.canvas.drawGlow({sx + 10.0f * std::sin(0.15f * t + p),
                                     sy + 16.0f + 4.0f * std::cos(0.11f * t + 0.7f * p) - 6.0f},
                                    72.0f, 34.0f, colour, false);
        }
    }
}

void drawHaze(SceneContext& context) {
    if (context.map.haze.empty()) return;
    context.canvas.drawFade(0, 0, context.w, 0.45f * context.h,
                            withAlpha(paletteColor(context.content, context.map.haze), 120));
}

void drawStorm(SceneContext& context) {
    const WorldScene& scene = context.scene;
    // Written as a negation so that a NaN strength also draws nothing.
    if (!(scene.storm > 0.01f)) return;
    Canvas& canvas = context.canvas;
    const double a = std::min(1.0f, scene.storm);
    const double t = scene.simSeconds;
    const double w = context.w;
    const double h = context.h;
    const uint32_t r = scene.weatherColor.r(), g = scene.weatherColor.g(), b = scene.weatherColor.b();
    const auto rgb = [](uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
        // Each channel is capped before shifting; a larger value would spill into the next
        // channel's byte.
        return Color{std::min(red, 255u) | std::min(green, 255u) << 8 | std::min(blue, 255u) << 16 |
                     std::min(alpha, 255u) << 24};
    };
    if (scene.rain) {
        canvas.drawFade(0, 0, context.w, context.h,
                        rgb(static_cast<uint32_t>(0.55 * r), static_cast<uint32_t>(0.55 * g),
                            static_cast<uint32_t>(0.6 * b), truncAlpha(95 * a)));
        const uint32_t lr = std::min(255u, r + 70), lg = std::min(255u, g + 70), lb = std::min(255u, b + 70);
        for (int k = 0; k < 320; ++k) {
            const double speed = 620 + (53 * k % 260);
            const double travelled = speed * t;
            // Wraps 80 px beyond the width, and the drawing shifts x back by 40, so streaks cross
            // both edges out of sight. Height works alike with 60 and 30; the longest streak, 22
            // px, starts wholly above the target.
            const auto x = static_cast<float>(std::fmod(0.22 * travelled + 173.0 * k, w + 80));
            const auto y = static_cast<float>(std::fmod(311.0 * k + travelled, h + 60));
            const auto l = static_cast<float>(4 * (k % 4) + 10);
            canvas.fillPolygon({{x - 40, y - 30}, {x - 38.8f, y - 30}, {x - 38.8f - 0.22f * l, y - 30 + l},
                                {x - 40 - 0.22f * l, y - 30 + l}},
                               rgb(lr, lg, lb, truncAlpha((30 * (k % 3) + 70) * a)));
        }
        for (int j = 0; j < 46; ++j) {
            // The fraction is a splash's age and the whole part counts its cycles, each moving it
            // to a new spot. For j = 0 at t = 1, u is 2.2: cycle 2, age 0.2, radii 3.4 and 1.6,
            // alpha 88 at full strength. It has faded out by the time it jumps.
            const double u = 2.2 * t + 0.37 * j;
            const double f = std::fmod(u, 1.0);
            const double base = std::floor(u);
            const Vec2 centre{static_cast<float>(std::fmod(97 * base + 389.0 * j, w)),
                              static_cast<float>(std::fmod(61 * base + 271.0 * j, h))};
            canvas.drawGlow(centre, static_cast<float>(7 * f + 2), static_cast<float>(3 * f + 1),
                            rgb(lr, lg, lb, truncAlpha((1 - f) * 110 * a)), false);
        }
        return;
    }
    // All three channels come to three quarters of the weather colour, in integer arithmetic.
    canvas.drawFade(0, 0, context.w, context.h, rgb(3 * r / 4, 192 * g / 256, 49152 * b / 65536, truncAlpha(120 * a)));
    for (int k = 0; k < 70; ++k) {
        const double speed = 170 + (37 * k % 130);
        const auto x = static_cast<float>(std::fmod(speed * t + 211.0 * k, w + 260) - 130);
        // fmod keeps the sign, so puff 0 can bob up to 14 px above the top edge; the others start
        // from a positive offset.
        const auto y = static_cast<float>(std::fmod(14 * std::sin(0.7 * t + k) + 97.0 * k, h));
        canvas.drawGlow({x, y}, static_cast<float>(90 + (13 * k % 70)), static_cast<float>(3 * (k % 5) + 7),
                        rgb(r, g, b, truncAlpha(115 * a)), false);
    }
}

}  // namespace qm::game
