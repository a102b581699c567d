// Actors of the world scene: where each is drawn (its feet, bobbing with a limp or a stoop, lunging and
// recoiling), which sprites show it (pose names tried from the most to the least specific), and the
// placeholder figure when the atlas has no art for it.
#include <algorithm>
#include <cmath>

#include "render/color.h"
#include "render/sprite_atlas.h"
#include "render/world_scene.h"

namespace qm::game {

namespace {

constexpr Color kWhite{0xFFFFFFFFu};
constexpr Color kHitTint{0xFF5060FFu};

// Empty names are skipped, so callers switch a candidate off by passing an empty string in its
// place. Without an atlas the result is null.
const Sprite* firstFound(const SpriteAtlas* atlas, std::initializer_list<std::string> names) {
    if (atlas == nullptr) return nullptr;
    for (const std::string& name : names)
        if (!name.empty())
            if (const Sprite* sprite = atlas->find(name)) return sprite;
    return nullptr;
}

// Width and height are measured from the new corner to the farther right and bottom edges: {0, 0,
// 10, 10} with {5, -5, 10, 10} gives {0, -5, 15, 15}.
Rect unionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

// A null sprite in the returned item is a valid result: drawActorItem then draws the placeholder
// figure.
DrawItem actorItem(const SceneContext& context, const ActorView& view, std::size_t index) {
    const SpriteAtlas* atlas = context.scene.atlas;
    DrawItem item;
    item.tileX = view.tile.x;
    item.tileY = view.tile.y;
    // A lying actor shares layer 3 with objects and ground items and takes order -2, where ground
    // items have -1. The others go to layer 4 in the order of the scene's actor list.
    item.layer = view.lying ? 3 : 4;
    item.order = view.lying ? -2 : static_cast<int32_t>(index);
    item.shape = DrawShape::Actor;
    item.color = view.color;
    item.ringColor = view.ringColor;
    item.ringShown = view.ringShown;
    item.lying = view.lying;
    item.pickEntity = view.pickEntity;
    item.character = view.character;

    // The offset is added to y, so it lowers the figure. Any health band above 0 limps 2 px on odd
    // walk frames; standing still, only band 2 and up stoops, by 1 px.
    float bob = 0.0f;
    if (!view.lying && !view.seated && view.healthBand > 0) {
        if (view.walkFrame >= 0) bob = (view.walkFrame % 2 != 0) ? 2.0f : 0.0f;
        else bob = view.healthBand >= 2 ? 1.0f : 0.0f;
    }
    Vec2 pos{view.worldPos.x - context.camera.x, view.worldPos.y - context.camera.y + bob};
    // Lunge and recoil add up when an actor is hit during its own attack.
    if (view.attackPhase >= 0) pos = {pos.x + view.lunge.x, pos.y + view.lunge.y};
    if (view.hitPhase >= 0) pos = {pos.x + view.recoil.x, pos.y + view.recoil.y};
    item.screenPos = pos;
    item.hitTint = view.hitPhase >= 0 && !view.lying;
    item.healthBand = view.lying ? 0 : view.healthBand;
    // Looked up before the lying branch returns, so a body keeps its overlay.
    if (atlas != nullptr && !view.overlay.empty() && view.overlayFrame >= 0)
        item.overlaySprite = atlas->find(view.overlay + "." + std::to_string(view.overlayFrame));

    const std::string& b = view.sprite;
    const std::string f = std::string(".") + facingWord(view.facing);
    // A lying actor never falls back to a standing sprite, and it leaves here without layers or a
    // held item. For sprite "rat", corpse "burnt" and dying frame 1 the names tried are
    // rat.burnt.dying1, rat.dying1, rat.burnt and rat.dead.
    if (view.lying) {
        if (!b.empty()) {
            const std::string corpse = view.corpse.empty() ? std::string() : b + "." + view.corpse;
            if (view.dyingFrame >= 0) {
                const std::string dying = ".dying" + std::to_string(view.dyingFrame);
                item.sprite = firstFound(atlas, {corpse.empty() ? corpse : corpse + dying, b + dying});
            }
            if (item.sprite == nullptr) item.sprite = firstFound(atlas, {corpse, b + ".dead"});
        }
        return item;
    }
    const std::string walk = view.walkFrame >= 0 ? ".walk" + std::to_string(view.walkFrame) : std::string();
    // Seated comes before attacking, attacking before walking. An attacking "guard" facing east on
    // walk frame 2 tries guard.east.attack, guard.east.walk2, guard.east and, if `plain`, guard.
    const auto posed = [&](const std::string& name, bool plain) {
        return firstFound(atlas, {view.seated ? name + f + ".sit" : std::string(),
                                  view.attackPhase >= 0 ? name + f + ".attack" : std::string(),
                                  walk.empty() ? walk : name + f + walk, name + f, plain ? name : std::string()});
    };
    if (!b.empty()) {
        item.sprite = posed(b, true);
        // Layers may not use the bare name, so one without art for this facing is left out. Its
        // slot stays null and the later layers keep their places; layers past the fourth are
        // ignored.
        for (std::size_t i = 0; i < view.layers.size() && i < 4; ++i) item.layerSprites[i] = posed(view.layers[i], false);
    }
    // Art made for this body wins even without the pose: "guard" with "spear", facing west in
    // attack phase 1, tries guard.held.spear.west.attack1, guard.held.spear.west,
    // held.spear.west.attack1, then held.spear.west. Unlike the body's single attack pose, the
    // held one is numbered by phase.
    if (!view.seated && !view.heldLook.empty()) {
        const std::string held = view.heldLook + f;
        const std::string pose = view.attackPhase >= 0 ? ".attack" + std::to_string(view.attackPhase) : walk;
        item.heldSprite = firstFound(atlas, {pose.empty() || b.empty() ? std::string() : b + ".held." + held + pose,
                                             b.empty() ? std::string() : b + ".held." + held,
                                             pose.empty() ? pose : "held." + held + pose, "held." + held});
    }
    return item;
}

// `drawnAt` is on screen and is floored before the camera is added back. Sprite sizes and anchors
// are divided by the detail: at x 100.7 with anchor 32, detail 2 and camera 50, the left edge is
// 100 - 16 + 50 = 134.
Rect spriteFrameInWorld(const Sprite& sprite, Vec2 drawnAt, Vec2 camera) {
    const float d = static_cast<float>(std::max(1, sprite.detail));
    return Rect{std::floor(drawnAt.x) - static_cast<float>(sprite.anchorX) / d + camera.x,
                std::floor(drawnAt.y) - static_cast<float>(sprite.anchorY) / d + camera.y,
                static_cast<float>(sprite.w) / d, static_cast<float>(sprite.h) / d};
}

// Actors are not culled here, unlike tiles and objects.
void addActorItems(SceneContext& context) {
    for (std::size_t i = 0; i < context.scene.actorCount; ++i)
        context.items.push_back(actorItem(context, context.scene.actors[i], i));
}

void drawActorItem(SceneContext& context, const DrawItem& item) {
    Canvas& canvas = context.canvas;
    const SpriteAtlas* atlas = context.scene.atlas;
    const Vec2 p = item.screenPos;
    // What is painted later covers what came before: ring, body, layers, wound marks, held item,
    // overlay.
    if (item.sprite != nullptr && atlas != nullptr) {
        if (item.ringShown) canvas.fillPolygon(ellipsePoints(p, 12, 5, 12), withAlpha(item.ringColor, 120));
        const Color tint = item.hitTint ? kHitTint : kWhite;
        canvas.drawSprite(*atlas, *item.sprite, p.x, p.y, 255, tint);
        // This frame is the body sprite's alone, and entity 0 is not recorded; the character frame
        // below also takes in the layers and the held item.
        if (item.pickEntity != 0 && context.scene.drawnFrames != nullptr)
            context.scene.drawnFrames->push_back(
                {item.pickEntity, spriteFrameInWorld(*item.sprite, p, context.camera), {}});
        for (const Sprite* layer : item.layerSprites)
            if (layer != nullptr) canvas.drawSprite(*atlas, *layer, p.x, p.y, 255, tint);
        if (item.healthBand >= 2) {
            const float x0 = std::round(p.x);
            const float y0 = std::round(p.y);
            canvas.fillRect(x0 - 3, y0 - 21, 2, 1, Color{0xEB121684u});
            canvas.fillRect(x0 + 1, y0 - 18, 1, 2, Color{0xEB121684u});
            canvas.fillRect(x0 - 1, y0 - 13, 2, 1, Color{0xEB121684u});
            canvas.fillRect(x0 + 2, y0 - 9, 1, 1, Color{0xDC0E1060u});
        }
        if (item.heldSprite != nullptr) canvas.drawSprite(*atlas, *item.heldSprite, p.x, p.y, 255, tint);
        // Drawn in plain white, so a hit does not tint the overlay.
        if (item.overlaySprite != nullptr) canvas.drawSprite(*atlas, *item.overlaySprite, p.x, p.y, 255, kWhite);
        if (context.scene.characterFrames != nullptr) {
            Rect frame = spriteFrameInWorld(*item.sprite, p, context.camera);
            for (const Sprite* part : {item.heldSprite, item.layerSprites[0], item.layerSprites[1],
                                       item.layerSprites[2], item.layerSprites[3]})
                if (part != nullptr) frame = unionOf(frame, spriteFrameInWorld(*part, p, context.camera));
            context.scene.characterFrames->push_back({item.character, frame, {}});
        }
        return;
    }
    if (context.scene.characterFrames != nullptr) {
        // The placeholder's extent: the standing body and head, or the lying one.
        const Rect frame = item.lying ? Rect{p.x - 16 + context.camera.x, p.y - 8 + context.camera.y, 34, 14}
                                      : Rect{p.x - 11 + context.camera.x, p.y - 45 + context.camera.y, 22, 50};
        context.scene.characterFrames->push_back({item.character, frame, {}});
    }
    // The placeholder has no ring on the ground, so the standing figure's outline carries the ring
    // colour instead.
    const Color outline = item.ringShown ? item.ringColor : scaleColor(item.color, 35);
    if (item.lying) {
        canvas.fillPolygon(ellipsePoints(p, 16, 6, 14), scaleColor(item.color, 45));
        canvas.fillPolygon(ellipsePoints({p.x + 12, p.y - 2}, 5, 4, 10), scaleColor(item.color, 55));
        return;
    }
    canvas.fillPolygon(ellipsePoints(p, 11, 5, 12), Color{0x5A000000u});
    const std::vector<Vec2> body{{p.x - 7, p.y - 2}, {p.x + 7, p.y - 2}, {p.x + 7, p.y - 32}, {p.x - 7, p.y - 32}};
    canvas.fillPolygon(body, item.color);
    canvas.drawPolyline(body, outline);
    // The head spans 31 to 45 px above the feet, overlapping the body's top by 1 px. Its top and
    // the ground ellipse's bottom, 5 px below the feet, give the 50 px height of the frame
    // recorded above; change them together.
    const auto head = ellipsePoints({p.x, p.y - 38}, 7, 7, 12);
    canvas.fillPolygon(head, item.color);
    canvas.drawPolyline(head, outline);
}

}  // namespace qm::game
