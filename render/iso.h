// The isometric projection of the world: where a tile stands in world pixels, and where a point of the world
// view lands on the canvas once the world layer has its own scale.
#pragma once
#include "content/schema/common.h"
#include "render/canvas.h"

namespace qm {

// The world pixel where a character on the tile stands.
inline Vec2 tileCentre(TilePos tile) {
    return {32.0f * static_cast<float>(tile.x - tile.y), 16.0f * static_cast<float>(tile.x + tile.y) + 16.0f};
}

// A point of the world view (world pixels minus the camera) in canvas pixels; unchanged while the world
// layer and the canvas share their scale.
inline Vec2 worldToCanvas(const Canvas& canvas, Vec2 view) {
    if (canvas.worldScale <= 0 || canvas.canvasScale <= 0) return view;
    const float ws = static_cast<float>(canvas.worldScale);
    const float cs = static_cast<float>(canvas.canvasScale);
    return {(view.x * ws - canvas.canvasX) / cs, (view.y * ws - canvas.canvasY) / cs};
}

}  // namespace qm
