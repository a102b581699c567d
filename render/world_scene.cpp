// The world scene drawn: tiles, objects and ground items gathered into the depth-sorted list, the ground
// ring past the map's edge and the fade at it, shadows and floor marks, the placement ghost, the lights, and
// the pass that paints it all in order.
#include "render/world_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "content/content_db.h"
#include "render/color.h"
#include "render/lights.h"
#include "render/roofs_weather.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"

namespace qm::game {

int64_t objectFrameStep(float realSeconds) { return static_cast<int64_t>(std::trunc(realSeconds * 4.0f)); }

namespace {

constexpr Color kWhite{0xFFFFFFFFu};
constexpr Color kMagenta{0xFFFF00FFu};


int32_t wrapColumn(int64_t column, int32_t width) {
    if (width <= 0) return 0;
    const int64_t c = column % width;
    return static_cast<int32_t>(c < 0 ? c + width : c);
}

Vec2 screenOf(const SceneContext& context, int32_t x, int32_t y) {
    const Vec2 top = tileTop({x, y});
    return {top.x - context.camera.x, top.y - context.camera.y};
}


// The run [first, last) of the columns in [from, to) of row y whose tiles can pass the culling window, a
// tile wider each way than the window's own bounds: the window is a rectangle on screen, so on a row of
// tiles it is one run of columns, and the loops that test each tile against it find the same tiles in the
// same order when they look only there.
std::pair<int32_t, int32_t> culledColumns(const SceneContext& context, int32_t y, int32_t from, int32_t to) {
    const double cx = context.camera.x, cy = context.camera.y, w = context.w, h = context.h;
    const double lo = std::max(y + (cx - 64.0) / 32.0, (cy - 32.0) / 16.0 - y);
    const double hi = std::min(y + (cx + w + 64.0) / 32.0, (cy + h + 96.0) / 16.0 - y);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {from, to};
    const double first = std::clamp(std::floor(lo) - 1.0, static_cast<double>(from), static_cast<double>(to));
    const double last = std::clamp(std::ceil(hi) + 2.0, first, static_cast<double>(to));
    return {static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

// The colour and sprites of the tile kind the map names `tileId` (one of its own strings); no sprites for an
// unknown kind.
const SceneContext::TileLook& tileLook(SceneContext& context, const std::string& tileId) {
    auto [look, fresh] = context.tileLooks.try_emplace(&tileId);
    if (fresh) {
        look->second.color = kMagenta;
        if (const TileDef* def = context.content.findTile(tileId)) {
            look->second.color = paletteColor(context.content, def->color);
            look->second.sprites = &spriteVariants(context.variants, context.scene.atlas, def->sprite);
        }
    }
    return look->second;
}

// The look of the tile kind a map key names, or null for none ('.', or a key the map does not name): found
// once a call by key, as every tile of a view is one of a few keys.
const SceneContext::TileLook* keyLook(SceneContext& context, char key) {
    SceneContext::KeyLook& known = context.keyLooks[static_cast<unsigned char>(key)];
    if (!known.found) {
        known.found = true;
        const std::string* tile = context.map.tileForKey(key);
        known.look = tile != nullptr ? &tileLook(context, *tile) : nullptr;
    }
    return known.look;
}

void addTileItem(SceneContext& context, int32_t x, int32_t y, uint8_t layer, const SceneContext::TileLook& look,
                 Vec2 at, TilePos variantTile) {
    DrawItem item;
    item.tileX = x;
    item.tileY = y;
    item.layer = layer;
    item.shape = layer == 2 ? DrawShape::WallTile : DrawShape::FlatTile;
    item.screenPos = at;
    item.color = look.color;
    if (look.sprites != nullptr) item.sprite = variantFor(*look.sprites, variantTile);
    context.items.push_back(item);
}

// The tiles of the map's layers [fromLayer, toLayer) that the context's window shows, a layer at a time and
// each by depth (x + y) and then x: the order they are drawn in, so that sorting them costs one pass.
void addTileItemsInOrder(SceneContext& context, uint8_t fromLayer, uint8_t toLayer) {
    const MapDoc& map = context.map;
    if (map.width <= 0 || map.height <= 0) return;
    // On screen a tile's top is at y = 16 d - camera y and x = 32 (2 x - d) - camera x: the window bounds d,
    // and then x on each diagonal; a tile wider each way than its own bounds, as every tile is tested after.
    const double cx = context.camera.x, cy = context.camera.y, w = context.w, h = context.h;
    const double depths = static_cast<double>(map.width) + map.height - 2;
    const double dLo = std::clamp(std::floor((cy - 32.0) / 16.0) - 1.0, 0.0, depths + 1);
    const double dHi = std::clamp(std::ceil((cy + h + 96.0) / 16.0) + 2.0, dLo, depths + 1);
    if (!std::isfinite(dLo) || !std::isfinite(dHi) || !std::isfinite(cx)) return;
    for (uint8_t layer = fromLayer; layer < toLayer; ++layer) {
        for (auto d = static_cast<int32_t>(dLo); d < static_cast<int32_t>(dHi); ++d) {
            const double xLo = std::max(
                {std::floor((d + (cx - 64.0) / 32.0) / 2.0) - 1.0, 0.0, static_cast<double>(d) - map.height + 1});
            const double xHi = std::min(
                {std::ceil((d + (cx + w + 64.0) / 32.0) / 2.0) + 2.0, static_cast<double>(map.width), d + 1.0});
            for (auto x = static_cast<int32_t>(xLo); x < static_cast<int32_t>(std::max(xLo, xHi)); ++x) {
                const int32_t y = d - x;
                const Vec2 s = screenOf(context, x, y);
                if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
                if (const auto* look = keyLook(context, map.keyAt(static_cast<MapLayer>(layer), {x, y})))
                    addTileItem(context, x, y, layer, *look, s, {x, y});
            }
        }
    }
}

// The tiles of a drifting map's layers (ground, floor, walls) that the context's window shows, row by row.
void addDriftingTileItems(SceneContext& context) {
    const MapDoc& map = context.map;
    for (int32_t y = 0; y < map.height; ++y) {
        const auto [first, last] = culledColumns(context, y, -1, map.width);
        for (int32_t x = first; x < last; ++x) {
            const Vec2 s = screenOf(context, x, y);
            if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
            if (x >= 0 && map.tileAt(MapLayer::Floor, {x, y}) != nullptr) {
                for (uint8_t layer = 0; layer < 3; ++layer)
                    if (const auto* look = keyLook(context, map.keyAt(static_cast<MapLayer>(layer), {x, y})))
                        addTileItem(context, x, y, layer, *look, s, {x, y});
                continue;
            }
            // Open land: its ground slides along x and wraps at the width.
            const int32_t column = wrapColumn(int64_t{x} - context.shift, map.width);
            if (const auto* look = keyLook(context, map.keyAt(MapLayer::Ground, {column, y})))
                addTileItem(context, x, y, 0, *look,
                            {s.x + 32.0f * context.driftFraction, s.y + 16.0f * context.driftFraction},
                            {x - context.shift, y});
            if (x >= 0)
                if (const auto* look = keyLook(context, map.keyAt(MapLayer::Walls, {x, y})))
                    addTileItem(context, x, y, 2, *look, s, {x, y});
        }
    }
}

bool isOpen(const SceneContext& context, const std::string& id) {
    const auto& open = context.scene.openObjects;
    return std::find(open.begin(), open.end(), id) != open.end();
}

const Sprite* objectSprite(SceneContext& context, const ObjectTemplate& object, const ObjectPlacement& placement,
                           bool open) {
    const SpriteAtlas* atlas = context.scene.atlas;
    if (atlas == nullptr) return nullptr;
    const std::string& name = open && !object.spriteOpen.empty() ? object.spriteOpen : object.sprite;
    const Sprite* base = name.empty() ? nullptr : atlas->find(name);
    if (placement.facing != Facing::South)
        if (const Sprite* faced = atlas->find(name + "." + facingWord(static_cast<uint8_t>(placement.facing))))
            return faced;
    if (base == nullptr) return nullptr;
    auto it = context.frames.find(name);
    if (it == context.frames.end()) {
        std::vector<const Sprite*> list{base};
        for (int k = 1; k <= 8; ++k) {
            const Sprite* frame = atlas->find(name + ".f" + std::to_string(k));
            if (frame == nullptr) break;
            list.push_back(frame);
        }
        it = context.frames.emplace(name, std::move(list)).first;
    }
    const auto& frames = it->second;
    if (frames.size() < 2) return base;
    if (context.scene.objectFramesShown != nullptr) *context.scene.objectFramesShown = true;
    const int64_t step =
        objectFrameStep(context.scene.realSeconds) + 7 * int64_t{placement.pos.x} + 13 * int64_t{placement.pos.y};
    const auto count = static_cast<int64_t>(frames.size());
    return frames[static_cast<std::size_t>(((step % count) + count) % count)];
}

void addObjectItems(SceneContext& context) {
    const MapDoc& map = context.map;
    const bool drifting = context.scene.driftSpeed != 0.0f;
    for (const ObjectPlacement& placement : map.objects) {
        const ObjectTemplate* object = context.content.findObject(placement.templateId);
        int32_t tileX = placement.pos.x;
        Vec2 world = tileTop(placement.pos);
        if (drifting && object != nullptr && object->drifts) {
            const double r = std::max(1, context.scene.groundRing);
            const double span = 2 * r + map.width;
            double v = std::fmod(placement.pos.x + context.drift + r, span);
            if (v < 0) v += span;
            v -= r;
            world = {static_cast<float>(32.0 * (v - placement.pos.y)), static_cast<float>(16.0 * (v + placement.pos.y))};
            tileX = static_cast<int32_t>(std::round(v));
        }
        const Vec2 s{world.x - context.camera.x, world.y - context.camera.y};
        if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
        const bool open = isOpen(context, placement.id);
        DrawItem item;
        item.tileX = tileX;
        item.tileY = placement.pos.y;
        item.layer = 3;
        item.shape = DrawShape::Object;
        item.screenPos = s;
        item.color = kMagenta;
        item.lift = 4.0f;
        if (object != nullptr) {
            item.color = paletteColor(context.content, object->color);
            if (open && object->container) item.color = scaleColor(item.color, 55);
            if (object->door) item.lift = open ? 3.0f : 28.0f;
            else item.lift = object->blocksMovement ? 20.0f : 4.0f;
            item.sprite = objectSprite(context, *object, placement, open);
        }
        item.pickObject = &placement.id;
        context.items.push_back(item);
    }
}

void addGroundItems(SceneContext& context) {
    for (const SpriteMark& mark : context.scene.groundItems) {
        const Vec2 s = screenOf(context, mark.tile.x, mark.tile.y);
        if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
        DrawItem item;
        item.tileX = mark.tile.x;
        item.tileY = mark.tile.y;
        item.layer = 3;
        item.order = -1;
        item.shape = DrawShape::GroundItem;
        item.screenPos = s;
        item.color = mark.color;
        if (context.scene.atlas != nullptr && !mark.sprite.empty()) item.sprite = context.scene.atlas->find(mark.sprite);
        context.items.push_back(item);
    }
}

// The most frequent floor tile (the first to reach the top count wins ties), or null.
const std::string* commonestFloorTile(const MapDoc& map) {
    std::map<std::string, int32_t, std::less<>> counts;
    const std::string* choice = nullptr;
    int32_t best = 0;
    for (int32_t y = 0; y < map.height; ++y)
        for (int32_t x = 0; x < map.width; ++x)
            if (const std::string* tile = map.tileAt(MapLayer::Floor, {x, y})) {
                const int32_t n = ++counts[*tile];
                if (n > best) {
                    best = n;
                    choice = tile;
                }
            }
    return choice;
}

int32_t ringWidth(const SceneContext& context) {
    return context.scene.indoors ? std::min(context.scene.groundRing, 4) : context.scene.groundRing;
}

// On the ground layer, tells the canvas whether the view's own culling window skips a thing at `s`.
void markOutsideView(SceneContext& context, Vec2 s) {
    if (context.groundLayer)
        context.canvas.markGroundExtra(
            !insideCullingWindow(s.x - context.viewShift.x, s.y - context.viewShift.y, context.viewW, context.viewH));
}

void drawGroundRing(SceneContext& context) {
    const MapDoc& map = context.map;
    const int32_t n = ringWidth(context);
    const bool drifting = context.scene.driftSpeed != 0.0f;
    const std::string* ringTile = context.scene.indoors ? commonestFloorTile(map) : nullptr;
    const SceneContext::TileLook* ringLook = ringTile != nullptr ? &tileLook(context, *ringTile) : nullptr;
    const int64_t reach = 81 * int64_t{n} * n / 100;
    const Vec2 offset = drifting ? Vec2{32.0f * context.driftFraction, 16.0f * context.driftFraction} : Vec2{};
    const int32_t shift = drifting ? context.shift : 0;
    for (int32_t k = -n; k < map.height + n; ++k) {
        const auto [first, last] = culledColumns(context, k, -n, map.width + n);
        for (int32_t l = first; l < last; ++l) {
            if (map.contains({l, k})) {
                l = map.width - 1;  // past the map's own row: only the ring's tiles are drawn here
                continue;
            }
            const int64_t dx = std::max({0, -l, l - map.width + 1});
            const int64_t dy = std::max({0, -k, k - map.height + 1});
            if (dx * dx + dy * dy > reach) continue;
            const Vec2 s = screenOf(context, l, k);
            if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
            markOutsideView(context, s);
            const SceneContext::TileLook* found = ringLook;
            if (ringTile == nullptr) {
                const int32_t row = std::clamp(k, 0, map.height - 1);
                const int32_t column =
                    drifting ? wrapColumn(int64_t{l} - context.shift, map.width) : std::clamp(l, 0, map.width - 1);
                found = keyLook(context, map.keyAt(MapLayer::Ground, {column, row}));
            }
            if (found == nullptr) continue;
            const SceneContext::TileLook& look = *found;
            if (look.sprites == nullptr) continue;
            const Vec2 centre{s.x + offset.x, s.y + 16.0f + offset.y};
            if (const Sprite* sprite = variantFor(*look.sprites, {l - shift, k})) {
                context.canvas.drawSprite(*context.scene.atlas, *sprite, centre.x, centre.y, 255, kWhite);
            } else {
                context.canvas.fillPolygon({{centre.x, centre.y - 16}, {centre.x + 32, centre.y},
                                            {centre.x, centre.y + 16}, {centre.x - 32, centre.y}},
                                           look.color);
            }
        }
    }
}

void drawEdgeFade(SceneContext& context) {
    const int32_t n = ringWidth(context);
    const Color background = paletteColor(context.content, context.content.config.backgroundColor);
    const int32_t bands = std::max(1, 3 * n);
    const float w = static_cast<float>(context.map.width);
    const float h = static_cast<float>(context.map.height);
    for (int32_t i = 0; i < bands; ++i) {
        const float x0 = static_cast<float>(i) / 3.0f;
        const float x1 = static_cast<float>(i + 1) / 3.0f;
        const float m = (static_cast<float>(i) + 0.5f) / (3.0f * static_cast<float>(std::max(1, n)));
        const auto alpha = static_cast<uint32_t>(std::clamp(std::trunc((3.0f - 2.0f * m) * 255.0f * m * m), 0.0f, 255.0f));
        const Color colour = withAlpha(background, alpha);
        // The grown outlines' corners: north (-X, -X), east (w + X, -X), south (w + X, h + X), west (-X, h + X).
        const auto cornerFor = [&](Vec2 camera, int which, float grow) {
            Vec2 world;
            switch (which) {
                case 0: world = cornerWorld(-grow, -grow); break;
                case 1: world = cornerWorld(w + grow, -grow); break;
                case 2: world = cornerWorld(w + grow, h + grow); break;
                default: world = cornerWorld(-grow, h + grow); break;
            }
            return Vec2{world.x - camera.x, world.y - camera.y};
        };
        // The band's quad on one side, in one list kept for the purpose: the fade is a few dozen of them.
        static thread_local std::vector<Vec2> corners(4);
        const auto quad = [&](Vec2 camera, int side) -> const std::vector<Vec2>& {
            const int next = (side + 1) % 4;
            corners.assign({cornerFor(camera, side, x0), cornerFor(camera, next, x0), cornerFor(camera, next, x1),
                            cornerFor(camera, side, x1)});
            return corners;
        };
        // On the ground layer the view's own corners go with each band: subtracted in float, they may
        // round apart from the layer's.
        const Vec2 view{context.camera.x + context.viewShift.x, context.camera.y + context.viewShift.y};
        for (int side = 0; side < 4; ++side) {
            if (context.groundLayer) context.canvas.markGroundViewPoints(quad(view, side));
            context.canvas.fillPolygon(quad(context.camera, side), colour);
        }
    }
}

bool seeThroughWall(const SceneContext& context, const DrawItem& item) {
    if (item.shape != DrawShape::WallTile || !context.scene.playerTile) return false;
    const TilePos p = *context.scene.playerTile;
    const int64_t d = (int64_t{item.tileX} + item.tileY) - (int64_t{p.x} + p.y);
    if (context.map.tileAt(MapLayer::Floor, p) != nullptr) {
        const int64_t radius = context.scene.seeThroughRadius;
        return d > 0 && std::llabs(int64_t{item.tileX} - p.x) <= radius && std::llabs(int64_t{item.tileY} - p.y) <= radius;
    }
    const int64_t column = (int64_t{item.tileX} - item.tileY) - (int64_t{p.x} - p.y);
    return d >= 1 && d <= 4 && std::llabs(column) <= 1;
}

void drawItem(SceneContext& context, const DrawItem& item) {
    if (item.shape == DrawShape::Actor) {
        drawActorItem(context, item);
        return;
    }
    if (item.shape == DrawShape::Roof) {
        drawRoofTile(context, item);
        return;
    }
    Canvas& canvas = context.canvas;
    const Vec2 s = item.screenPos;
    const bool seeThrough = seeThroughWall(context, item);
    if (item.sprite != nullptr && context.scene.atlas != nullptr) {
        canvas.drawSprite(*context.scene.atlas, *item.sprite, s.x, s.y + 16.0f, seeThrough ? 70 : 255, kWhite);
        if (item.pickObject != nullptr && context.scene.drawnFrames != nullptr)
            context.scene.drawnFrames->push_back(
                {0, spriteFrameInWorld(*item.sprite, {s.x, s.y + 16.0f}, context.camera), *item.pickObject});
        return;
    }
    switch (item.shape) {
        case DrawShape::FlatTile:
            canvas.fillPolygon(tileDiamond(s.x, s.y), item.color);
            if (item.layer == 1) canvas.drawPolyline(tileDiamond(s.x, s.y), scaleColor(item.color, 80));
            break;
        case DrawShape::WallTile: drawBlockPlaceholder(canvas, s.x, s.y, 1.0f, seeThrough ? 10.0f : 64.0f, item.color); break;
        case DrawShape::Object: drawBlockPlaceholder(canvas, s.x, s.y, 0.55f, item.lift, item.color); break;
        case DrawShape::GroundItem: drawBlockPlaceholder(canvas, s.x, s.y, 0.3f, 3.0f, item.color); break;
        default: break;
    }
}

void drawLights(SceneContext& context) {
    for (const ObjectPlacement& placement : context.map.objects)
        if (const ObjectTemplate* object = context.content.findObject(placement.templateId); object && object->light)
            drawLightGlow(context, *object->light, placement.pos);
    for (const MapLight& light : context.map.lights) drawLightGlow(context, light.light, light.pos);
}

void drawGhost(SceneContext& context) {
    const WorldScene& scene = context.scene;
    const Vec2 s = screenOf(context, scene.ghostTile.x, scene.ghostTile.y);
    context.canvas.drawPolyline(tileDiamond(s.x, s.y), scene.ghostColor);
    const Sprite* sprite = nullptr;
    if (scene.atlas != nullptr) {
        if (scene.ghostFacing != static_cast<uint8_t>(Facing::South))
            sprite = scene.atlas->find(scene.ghostSprite + "." + facingWord(scene.ghostFacing));
        if (sprite == nullptr) sprite = scene.atlas->find(scene.ghostSprite);
    }
    if (sprite != nullptr) {
        context.canvas.drawSprite(*scene.atlas, *sprite, s.x, s.y + 16.0f, 175, scene.ghostColor);
        return;
    }
    const uint32_t alpha = scene.ghostColor.a() > 96 ? scene.ghostColor.a() - 96u : 0u;
    drawBlockPlaceholder(context.canvas, s.x, s.y, 0.55f, 12.0f, withAlpha(scene.ghostColor, alpha));
}

}  // namespace

std::vector<Vec2> tileDiamond(float sx, float sy) {
    return {{sx, sy}, {sx + 32.0f, sy + 16.0f}, {sx, sy + 32.0f}, {sx - 32.0f, sy + 16.0f}};
}

std::vector<Vec2> ellipsePoints(Vec2 centre, float rx, float ry, int32_t n) {
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int32_t k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / n;
        points.push_back({centre.x + rx * static_cast<float>(std::cos(angle)),
                          centre.y + ry * static_cast<float>(std::sin(angle))});
    }
    return points;
}

const char* facingWord(uint8_t facing) {
    static constexpr const char* kWords[] = {"north", "east", "south", "west"};
    return facing < 4 ? kWords[facing] : "";
}

const Sprite* pickSpriteVariant(SpriteListCache& cache, const SpriteAtlas* atlas, const std::string& name,
                                TilePos tile) {
    return variantFor(spriteVariants(cache, atlas, name), tile);
}

const std::vector<const Sprite*>& spriteVariants(SpriteListCache& cache, const SpriteAtlas* atlas,
                                                 const std::string& name) {
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::vector<const Sprite*> list;
        if (atlas != nullptr && !name.empty())
            if (const Sprite* plain = atlas->find(name)) {
                list.push_back(plain);
                for (int k = 1; k <= 8; ++k) {
                    const Sprite* variant = atlas->find(name + "." + std::to_string(k));
                    if (variant == nullptr) break;
                    list.push_back(variant);
                }
            }
        it = cache.emplace(name, std::move(list)).first;
    }
    return it->second;
}

const Sprite* variantFor(const std::vector<const Sprite*>& list, TilePos tile) {
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front();
    const uint32_t h = (static_cast<uint32_t>(tile.x) * 73856093u) ^ (static_cast<uint32_t>(tile.y) * 19349663u);
    if ((h & 0x80u) == 0) return list.front();
    return list[1 + h % static_cast<uint32_t>(list.size() - 1)];
}

void drawBlockPlaceholder(Canvas& canvas, float x, float y, float scale, float height, Color color) {
    const float e = y + 16.0f;
    const float t = e - height;
    const float s = scale;
    canvas.fillPolygon({{x - 32 * s, e}, {x, e + 16 * s}, {x, t + 16 * s}, {x - 32 * s, t}}, scaleColor(color, 65));
    canvas.fillPolygon({{x, e + 16 * s}, {x + 32 * s, e}, {x + 32 * s, t}, {x, t + 16 * s}}, scaleColor(color, 82));
    const std::vector<Vec2> top{{x, t - 16 * s}, {x + 32 * s, t}, {x, t + 16 * s}, {x - 32 * s, t}};
    canvas.fillPolygon(top, color);
    canvas.drawPolyline(top, scaleColor(color, 55));
}

void drawShadowsAndMarks(SceneContext& context) {
    Canvas& canvas = context.canvas;
    const WorldScene& scene = context.scene;
    if (canvas.beginShadowLayer() != nullptr) {
        // One list for every shadow's corners: a view casts a few hundred a frame.
        static thread_local std::vector<Vec2> shadow(6);
        for (const DrawItem& item : context.items) {
            if (item.shape != DrawShape::WallTile && item.shape != DrawShape::Object) continue;
            const bool wall = item.shape == DrawShape::WallTile;
            float b = wall ? 64.0f : item.lift;
            if (item.sprite != nullptr)
                b = static_cast<float>(item.sprite->h) / static_cast<float>(std::max(1, item.sprite->detail)) - 16.0f;
            const float e = wall ? 1.0f : 0.45f;
            const float l = std::clamp(0.55f * b, 6.0f, 44.0f);
            const float m = 0.15f * l;
            const float x = item.screenPos.x;
            const float y = item.screenPos.y + 16.0f;
            shadow.assign({{x, y - 16 * e}, {x + l, y - 16 * e + m}, {x + 32 * e + l, y + m}, {x + l, y + 16 * e + m},
                           {x, y + 16 * e}, {x - 32 * e, y}});
            canvas.fillPolygon(shadow, kWhite);
        }
        canvas.compositeShadowLayer(Color{0x4812161Bu});
    }
    for (const SpriteMark& mark : scene.decals) {
        const Vec2 s = screenOf(context, mark.tile.x, mark.tile.y);
        if (!insideCullingWindow(s.x, s.y, context.w, context.h)) continue;
        if (const Sprite* sprite = pickSpriteVariant(context.variants, scene.atlas, mark.sprite, mark.tile)) {
            canvas.drawSprite(*scene.atlas, *sprite, s.x, s.y + 16.0f, 235, mark.color);
            continue;
        }
        const Color stain = withAlpha(mark.color, 200);
        canvas.fillPolygon(ellipsePoints({s.x - 4, s.y + 17}, 14, 5, 12), stain);
        canvas.fillPolygon(ellipsePoints({s.x + 9, s.y + 14}, 6, 3, 10), stain);
    }
    if (scene.exitColor) {
        for (const MapExit& exit : context.map.exits) {
            const Vec2 s = screenOf(context, exit.pos.x, exit.pos.y);
            const float cx = s.x;
            const float cy = s.y + 16.0f;
            const std::vector<Vec2> mark{{cx, cy - 11.2f}, {cx + 22.4f, cy}, {cx, cy + 11.2f}, {cx - 22.4f, cy}};
            canvas.fillPolygon(mark, withAlpha(*scene.exitColor, 90));
            canvas.drawPolyline(mark, *scene.exitColor);
        }
    }
    if (scene.hoverShown && context.map.contains(scene.hoverTile)) {
        const Vec2 s = screenOf(context, scene.hoverTile.x, scene.hoverTile.y);
        canvas.drawPolyline(tileDiamond(s.x, s.y), scene.cursorColor);
    }
    for (const TilePos& tile : scene.highlightTiles) {
        if (!context.map.contains(tile)) continue;
        const Vec2 s = screenOf(context, tile.x, tile.y);
        canvas.drawPolyline(tileDiamond(s.x, s.y), scene.highlightColor);
    }
}

void drawWorldScene(Canvas& canvas, const ContentDB& content, const MapDoc& map, Vec2 camera,
                    const WorldScene& scene) {
    SceneContext context{canvas, content, map, camera, scene};
    context.w = static_cast<float>(canvas.targetWidth);
    context.h = static_cast<float>(canvas.targetHeight);
    context.drift = static_cast<double>(scene.driftSpeed) * scene.realSeconds;
    const double whole = std::floor(context.drift);
    context.shift = static_cast<int32_t>(std::clamp(whole, -2.0e9, 2.0e9));
    context.driftFraction = static_cast<float>(context.drift - whole);

    // About as many items as the last time: the list is not grown again item by item every frame.
    static thread_local std::size_t lastItems = 0;
    context.items.reserve(lastItems);
    // A still map's flat tiles are gathered only for the pass that draws them (see below); a drifting map's
    // all at once, as its open land slides under the rest.
    const bool drifting = scene.driftSpeed != 0.0f;
    if (drifting) addDriftingTileItems(context);
    else addTileItemsInOrder(context, 2, 3);
    addRoofItems(context);
    addObjectItems(context);
    addGroundItems(context);
    addActorItems(context);
    sortDrawItems(context.items);

    // The flat pass (the land past the edge, its fade, the floor) comes first in the order. While the view
    // walks it goes through the ground layer; standing still, or where that layer cannot give the same
    // pixels, it is drawn for the view and repeats unchanged while the view stands still.
    const auto flatEnd = [](const std::vector<DrawItem>& items) {
        return std::find_if(items.begin(), items.end(), [](const DrawItem& item) { return item.layer >= 2; });
    };
    // The flat tiles are pass.items[first, end of the flat ones).
    const auto drawFlatPass = [&](SceneContext& pass, std::size_t first) {
        if (scene.groundRing > 0) {
            drawGroundRing(pass);
            if (pass.groundLayer) canvas.markGroundExtra(false);  // the fade is never culled
            drawEdgeFade(pass);
        }
        for (std::size_t i = first; i < pass.items.size() && pass.items[i].layer < 2; ++i) {
            markOutsideView(pass, pass.items[i].screenPos);
            drawItem(pass, pass.items[i]);
        }
    };
    // The upright things are context.items[0, upright): a still map's flat tiles, when the view draws them,
    // follow them in the list.
    const std::size_t upright = context.items.size();
    Vec2 anchor;
    int32_t layerW = 0, layerH = 0;
    bool layered = false;
    if (scene.driftSpeed == 0.0f && canvas.beginGroundLayer(camera, anchor, layerW, layerH)) {
        SceneContext ground{canvas, content, map, anchor, scene};
        ground.w = static_cast<float>(layerW);
        ground.h = static_cast<float>(layerH);
        ground.groundLayer = true;
        ground.viewShift = {camera.x - anchor.x, camera.y - anchor.y};
        ground.viewW = context.w;
        ground.viewH = context.h;
        // The flat tiles only, with the kinds the view has found already.
        ground.tileLooks = context.tileLooks;
        static thread_local std::size_t lastGroundItems = 0;
        ground.items.reserve(lastGroundItems);
        addTileItemsInOrder(ground, 0, 2);
        drawFlatPass(ground, 0);
        lastGroundItems = ground.items.size();
        layered = canvas.endGroundLayer();
    }
    if (!layered) {
        if (!drifting) addTileItemsInOrder(context, 0, 2);
        canvas.beginRepeatable();
        drawFlatPass(context, drifting ? 0 : upright);
        canvas.endRepeatable();
    }
    drawShadowsAndMarks(context);
    const auto uprightFrom = drifting ? flatEnd(context.items) : context.items.begin();
    const auto uprightTo =
        drifting ? context.items.end() : context.items.begin() + static_cast<std::ptrdiff_t>(upright);
    for (auto it = uprightFrom; it != uprightTo; ++it) drawItem(context, *it);
    lastItems = context.items.size();

    if (!map.ambient.empty()) canvas.multiplyTint(paletteColor(content, map.ambient));
    if (scene.dayTint) canvas.multiplyTint(*scene.dayTint);
    drawFog(context);
    drawLights(context);
    drawHaze(context);
    drawStorm(context);
    if (scene.ghostShown) drawGhost(context);
}

}  // namespace qm::game
