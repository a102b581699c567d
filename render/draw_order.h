// The one depth-sorted list of the world scene. Flat things (ground, then floor) are painted first, layer
// by layer; upright things (walls, objects, items on the ground, actors, roofs) follow by depth on the
// isometric grid, so that what is nearer the viewer (larger x + y) covers what lies behind it. The list is
// built, sorted with a stable sort and drawn within one frame; its sprites belong to the atlas.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm {
struct Roof;
}

namespace qm::game {

enum class DrawShape : uint32_t { FlatTile = 0, WallTile = 1, Object = 2, Actor = 3, GroundItem = 4, Roof = 5 };

// Sort classes: 0 ground, 1 floor, 2 wall, 3 objects / ground items / lying actors, 4 standing actors,
// 5 roofs. `order` breaks ties within a class at equal depth (ground item -1, lying actor -2, a standing
// actor its index in the scene's actor list).
struct DrawItem {
    int32_t tileX = 0;
    int32_t tileY = 0;
    uint8_t layer = 0;
    int32_t order = 0;
    DrawShape shape = DrawShape::FlatTile;
    Vec2 screenPos;
    Color color;
    float lift = 0.0f;
    uint32_t character = 0;  // actors: the entity shown, whose frame the scene reports when asked
    Color ringColor;
    uint8_t ringShown = 0;
    uint8_t lying = 0;
    const Sprite* sprite = nullptr;
    const Sprite* overlaySprite = nullptr;
    const Sprite* heldSprite = nullptr;
    std::array<const Sprite*, 4> layerSprites{};
    uint8_t hitTint = 0;
    int32_t healthBand = 0;
    const Roof* roof = nullptr;
    uint32_t pickEntity = 0;  // actors: the entity a click on the drawn frame means, 0 none
    const std::string* pickObject = nullptr;  // objects: the placement a click on the drawn frame means
};

// a is drawn before b. Reads only the tile, `layer` and `order`.
bool drawOrderLess(const DrawItem& a, const DrawItem& b);

// Stable: items equal under drawOrderLess keep the order in which they were added.
void sortDrawItems(std::vector<DrawItem>& items);

}  // namespace qm::game
