// The isometric projection of the world, both ways: where a tile stands in world pixels, where a point of
// the world view lands on the canvas once the world layer has its own scale, and which tile lies under a
// point of the world view. A tile is 64 x 32 world pixels; its top vertex is the tile's origin.
#pragma once
#include <cmath>
#include <cstdint>

#include "content/schema/common.h"
#include "render/canvas.h"

namespace qm {

// The top vertex of a tile in world pixels. The sum and difference are 64-bit: a position read from a save or
// a host may stand at the edges of 32 bits.
inline Vec2 tileTop(TilePos tile) {
    const int64_t x = tile.x;
    const int64_t y = tile.y;
    return {32.0f * static_cast<float>(x - y), 16.0f * static_cast<float>(x + y)};
}

// The world pixel where a character on the tile stands: half a tile below the top vertex.
inline Vec2 tileCentre(TilePos tile) {
    const Vec2 top = tileTop(tile);
    return {top.x, top.y + 16.0f};
}

// A tile-corner point (a, b), in whole or fractional tiles, in world pixels. Kept apart from tileTop because
// it subtracts in float, which its callers (outlines that grow by a fraction of a tile) rely on.
inline Vec2 cornerWorld(float a, float b) { return {32.0f * (a - b), 16.0f * (a + b)}; }

// A point of the world view (world pixels minus the camera) in canvas pixels; unchanged while the world
// layer and the canvas share their scale.
inline Vec2 worldToCanvas(const Canvas& canvas, Vec2 view) {
    if (canvas.worldScale <= 0 || canvas.canvasScale <= 0) return view;
    const float ws = static_cast<float>(canvas.worldScale);
    const float cs = static_cast<float>(canvas.canvasScale);
    return {(view.x * ws - canvas.canvasX) / cs, (view.y * ws - canvas.canvasY) / cs};
}

// The tile under a point of the world view seen from the camera. The camera is added in float before the
// whole world pixel is taken, and the division by 64 floors (an arithmetic shift), so points left of or
// above the map give negative tiles. 64-bit sums keep far points from overflowing.
inline TilePos viewToTile(Vec2 view, Vec2 camera) {
    const auto x = static_cast<int64_t>(std::floor(view.x + camera.x));
    const auto y = static_cast<int64_t>(std::floor(view.y + camera.y));
    return {static_cast<int32_t>((x + 2 * y) >> 6), static_cast<int32_t>((2 * y - x) >> 6)};
}

}  // namespace qm
