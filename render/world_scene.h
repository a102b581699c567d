// The world scene: one map drawn in isometric projection, once per frame, from a `WorldScene` record that
// the world pass fills. Tiles, roofs, objects, ground items and actors go into one depth-sorted list; the
// ground ring past the edge lies under it, shadows and floor marks under the first upright thing, and the
// tints, fog, lights, haze, storm and placement ghost over everything. Nothing is kept between frames;
// missing art always falls back to flat placeholder shapes in the content's colours (magenta when a colour
// reference does not resolve).
//
// Projection: tile (x, y) is a 64x32 diamond whose top vertex lies at world pixel (32 (x - y), 16 (x + y));
// the camera is the world pixel at the top-left corner of the drawing target.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/schema/common.h"
#include "render/canvas.h"
#include "render/draw_order.h"
#include "render/iso.h"

namespace qm {
struct ContentDB;
struct MapDoc;
struct LightDef;
}  // namespace qm

namespace qm::game {

// One ground item or decal as the world pass gives it.
struct SpriteMark {
    TilePos tile;
    Color color;
    std::string sprite;
};

// One actor's drawing state for a frame; the "none" of each animation field is -1 or empty.
struct ActorView {
    TilePos tile;
    Vec2 worldPos;  // the feet, in world pixels
    Color color;
    Color ringColor;
    uint8_t ringShown = 0;
    uint8_t lying = 0;
    std::string sprite;
    uint8_t facing = static_cast<uint8_t>(Facing::South);
    int32_t walkFrame = -1;
    int32_t dyingFrame = -1;
    std::string corpse;
    std::string overlay;
    std::string heldLook;
    int32_t attackPhase = -1;
    Vec2 lunge;
    int32_t hitPhase = -1;
    Vec2 recoil;
    int32_t overlayFrame = -1;
    int32_t healthBand = 0;
    uint8_t seated = 0;
    std::vector<std::string> layers;
    uint32_t pickEntity = 0;  // the NPC or companion a click on its drawn body means; 0 none
    uint32_t character = 0;   // the entity drawn, player or not; 0 none
};

// Where a pickable actor's or map object's sprite frame was drawn, in world pixels, in drawing order (the
// last is in front). An object's frame names its placement and has no entity.
struct ActorFrame {
    uint32_t entity = 0;
    Rect rect;
    std::string object;
};

// The rectangle, in world pixels, that drawSprite fills for `sprite` drawn at canvas point `drawnAt`.
Rect spriteFrameInWorld(const Sprite& sprite, Vec2 drawnAt, Vec2 camera);

struct WorldScene {
    const ActorView* actors = nullptr;  // local player first
    std::size_t actorCount = 0;
    TilePos hoverTile;
    bool hoverShown = false;
    TilePos ghostTile;
    std::string ghostSprite;
    uint8_t ghostFacing = static_cast<uint8_t>(Facing::South);
    Color ghostColor;
    bool ghostShown = false;
    Color cursorColor{0xFF000000u};
    std::vector<TilePos> highlightTiles;
    Color highlightColor{0xFF000000u};
    std::optional<Color> exitColor;
    std::vector<std::string> openObjects;
    std::vector<SpriteMark> groundItems;
    std::vector<SpriteMark> decals;
    std::optional<TilePos> playerTile;
    int32_t seeThroughRadius = 6;
    const SpriteAtlas* atlas = nullptr;  // none: placeholders only
    std::optional<Color> dayTint;
    int32_t lampLight = 150;
    float simSeconds = 0.0f;
    float storm = 0.0f;
    Color weatherColor{0xFF547696u};  // (150, 118, 84)
    bool rain = false;
    float realSeconds = 0.0f;
    int32_t groundRing = 0;
    bool indoors = false;
    float driftSpeed = 0.0f;  // tiles a second
    std::vector<ActorFrame>* drawnFrames = nullptr;  // when set, receives the frames of actors and objects
    // When set, receives each actor's drawn extent (all its sprites, or the placeholder figure), in world
    // pixels, with the entity it shows.
    std::vector<ActorFrame>* characterFrames = nullptr;
    // When set, made true where an object is drawn on one of frames of its own, which follow `realSeconds`.
    bool* objectFramesShown = nullptr;
};

// The step of objects' own frames at `realSeconds`: while it stays the same, each shows the same frame.
int64_t objectFrameStep(float realSeconds);

// ---- Projection ----
// A tile-anchored thing whose top vertex lands at (sx, sy) on a W x H target is drawn (strict bounds).
inline bool insideCullingWindow(float sx, float sy, float w, float h) {
    return sx > -64.0f && sx < w + 64.0f && sy > -32.0f && sy < h + 96.0f;
}
// The closed diamond of a tile whose top vertex is at (sx, sy).
std::vector<Vec2> tileDiamond(float sx, float sy);
// centre + (rx cos(2 pi k / n), ry sin(2 pi k / n)), k = 0 .. n - 1.
std::vector<Vec2> ellipsePoints(Vec2 centre, float rx, float ry, int32_t n);
// "north", "east", "south", "west"; empty past west.
const char* facingWord(uint8_t facing);

// Sprite name -> the sprite and its numbered variants, for one frame.
using SpriteListCache = std::map<std::string, std::vector<const Sprite*>, std::less<>>;

// The plain sprite or one of its ".1" .. ".8" variants, fixed per tile by a hash; none without an atlas or
// for an unknown or empty name.
const Sprite* pickSpriteVariant(SpriteListCache& cache, const SpriteAtlas* atlas, const std::string& name,
                                TilePos tile);
// The plain sprite and its variants, in the cache, empty without an atlas or for an unknown or empty name;
// and the one of them fixed for a tile.
const std::vector<const Sprite*>& spriteVariants(SpriteListCache& cache, const SpriteAtlas* atlas,
                                                 const std::string& name);
const Sprite* variantFor(const std::vector<const Sprite*>& list, TilePos tile);

// The box placeholder: two shaded side faces and a top face of height `height` at scale `scale`.
void drawBlockPlaceholder(Canvas& canvas, float x, float y, float scale, float height, Color color);

// Everything one call of the scene shares with its passes.
struct SceneContext {
    Canvas& canvas;
    const ContentDB& content;
    const MapDoc& map;
    Vec2 camera;
    const WorldScene& scene;
    float w = 0.0f;
    float h = 0.0f;
    double drift = 0.0;  // D: tiles slid so far
    int32_t shift = 0;
    float driftFraction = 0.0f;
    std::vector<DrawItem> items;
    SpriteListCache variants;
    SpriteListCache frames;
    // Each tile kind's colour and sprites by the map's own name of it, found once a call: a view is a few
    // kinds many times over.
    struct TileLook {
        Color color;
        const std::vector<const Sprite*>* sprites = nullptr;  // none for an unknown tile
    };
    std::map<const std::string*, TileLook> tileLooks;
    // The same by the map's one-character key, pointing into `tileLooks` (so not copied with it).
    struct KeyLook {
        bool found = false;
        const TileLook* look = nullptr;  // none: no tile, or a key the map does not name
    };
    std::array<KeyLook, 256> keyLooks{};
    // Drawing the flat pass onto the ground layer: where the view sits in it and its size, so that what the
    // view's own culling window skips is marked.
    bool groundLayer = false;
    Vec2 viewShift;
    float viewW = 0.0f;
    float viewH = 0.0f;
};

// The under-layer pass: soft shadows of walls and objects, decals, exit marks, the hover outline and the
// highlighted tiles.
void drawShadowsAndMarks(SceneContext& context);

// The actors' items: sprites chosen by pose name with fallbacks, layers, held item and death overlay.
void addActorItems(SceneContext& context);
// One actor item, with its sprites or as a placeholder figure.
void drawActorItem(SceneContext& context, const DrawItem& item);
// The draw item of view `index` of the scene's list (the local player is 0).
DrawItem actorItem(const SceneContext& context, const ActorView& view, std::size_t index);

void drawWorldScene(Canvas& canvas, const ContentDB& content, const MapDoc& map, Vec2 camera,
                    const WorldScene& scene);

}  // namespace qm::game
