// What the world scene needs of the session: the animation records that event presentation keeps, the
// helpers that turn them into an actor's pose, the drill practice of idle soldiers, the character's sprite
// names, and the sprite atlas and font loaded once per canvas.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/session/game.h"
#include "content/directory_vfs.h"
#include "render/iso.h"
#include "render/world_scene.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "ui/screens/character_look.h"

namespace qm::game {

namespace {

// The unit vector from tile a to tile b on screen times k, each part rounded; zero for the same tile. In
// 64 bits: a tile read from a save or a host may stand at the edges of 32.
Vec2 towards(TilePos a, TilePos b, float k) {
    // Tile steps become screen steps: x minus y runs across at 32 a tile, x plus y runs down at
    // 16. From (0,0) to (1,0) gives (32,16), length about 35.8; with k = 3 the parts 2.68 and 1.34
    // round to (3,1). A negative k points away from b.
    const float vx = 32.0f * static_cast<float>((int64_t{b.x} - b.y) - (int64_t{a.x} - a.y));
    const float vy = 16.0f * static_cast<float>((int64_t{b.x} + b.y) - (int64_t{a.x} + a.y));
    const float length = std::sqrt(vx * vx + vy * vy);
    if (length <= 0.0f) return {};
    return {std::round(vx / length * k), std::round(vy / length * k)};
}

}  // namespace

// ---- Animation records ----

void recordAnimations(Game& game, const std::vector<SimEvent>& events) {
    // The whole batch is dated with the world's tick at this call. The pose helpers below subtract
    // that tick from the current one, so a record needs no countdown of its own.
    const uint64_t tick = game.world.tick;
    for (const SimEvent& event : events) {
        if (const auto* moved = std::get_if<ev::Moved>(&event)) {
            // One record per entity: a new step replaces the last. The tile stepped to is kept so
            // that walkFrame can tell whether the step still describes where the entity stands.
            game.presentation.lastSteps[moved->entity] = {moved->from, moved->to, tick};
        } else if (const auto* attack = std::get_if<ev::AttackResolved>(&event)) {
            game.presentation.attackPoses[attack->attacker] = {tick, attack->target};
            // Dated four ticks ahead so that the flinch begins with the second phase of the
            // attacker's pose: an attack at tick 100 lunges fully from 104, and the target recoils
            // from 104 too.
            if (attack->hit) game.presentation.hitFlinches[attack->target] = {tick + 4, attack->attacker};
        } else if (const auto* died = std::get_if<ev::Died>(&event)) {
            // Died and Gore may come in either order. After a Gore this refreshes the tick and
            // keeps the style's animation; before one, the plain record of 3 frames at 4 ticks is
            // overwritten below.
            auto it = game.presentation.deathAnims.find(died->entity);
            if (it != game.presentation.deathAnims.end()) it->second.tick = tick;
            else game.presentation.deathAnims[died->entity] = {tick, std::string(), 3, 4};
        } else if (const auto* gore = std::get_if<ev::Gore>(&event)) {
            const auto style = game.content.deathStyles.find(gore->style);
            // An unknown style changes nothing, so a plain record made by Died still plays.
            if (style == game.content.deathStyles.end()) continue;
            const DeathStyleDef& def = style->second;
            // Frame count and ticks per frame are brought to at least 1 here: fewer than two
            // frames become one, and a length of zero or less becomes 4 ticks.
            game.presentation.deathAnims[gore->entity] = {tick, def.animation,
                                                          def.dyingFrames < 2 ? 1 : def.dyingFrames,
                                                          def.dyingTicks <= 0 ? 4 : def.dyingTicks};
        } else if (std::holds_alternative<ev::MapChanged>(event)) {
            game.presentation.forgetAnimations();
        }
    }
}

// ---- Actor helpers ----

int32_t Game::healthBand(const Entity& entity) const {
    if (!entity.combat || !entity.sheet || entity.combat->dead) return 0;
    // 64-bit: hit points read from a save may be far past what a hundredfold fits in 32 bits.
    const int64_t pct = int64_t{entity.combat->hp} * 100 / std::max(1, maxHp(content, *entity.sheet));
    // The percentage is cut to a whole number first: 3 of 20 hit points is 15, band 2; 7 of 20 is
    // 35, band 1; 8 of 20 is 40, band 0. Band 0 is also the answer for the dead and for entities
    // without combat values or a sheet.
    return pct < 20 ? 2 : pct < 40 ? 1 : 0;
}

// Gives the frame of the step in progress, 0 to 3 as it advances, or -1 when no step is under way.
int32_t Game::walkFrame(const Entity& entity) const {
    const auto it = presentation.lastSteps.find(static_cast<int32_t>(entity.id));
    // An entity that no longer stands on the step's end tile was moved by something else since, so
    // the record is stale.
    if (it == presentation.lastSteps.end() || entity.pos != it->second.to) return -1;
    // Whole ticks plus the part of a tick gathered so far keep the walk smooth between ticks. At
    // 20 ticks a second, 2 ticks elapsed, an accumulator of 0.025 and 5 ticks a step, p is 2.5 / 5
    // = 0.5, which is frame 2.
    const double elapsed = static_cast<double>(world.tick) - static_cast<double>(it->second.tick);
    const double p = (elapsed + tickAccumulator * std::max(1, content.config.simHz)) /
                     std::max(1, content.config.ticksPerStep);
    if (p >= 1.0) return -1;
    return static_cast<int32_t>(std::trunc(4.0 * p)) % 4;
}

void Game::fillDyingView(uint32_t entity, ActorView& view) const {
    // A body not lying keeps its view untouched, even if a death record for its id remains.
    if (!view.lying) return;
    const auto it = presentation.deathAnims.find(static_cast<int32_t>(entity));
    if (it == presentation.deathAnims.end()) return;
    const DeathAnim& anim = it->second;
    // The unsigned difference is read as signed, so a record dated after the current tick comes
    // out negative and fails the tests below.
    const auto elapsed = static_cast<int64_t>(world.tick - anim.tick);
    const int64_t perFrame = std::max<int64_t>(1, anim.ticksPerFrame);
    // A plain record runs 3 * 4 = 12 ticks: elapsed 7 gives frame 1. From tick 12 on, dyingFrame
    // stays as the caller set it.
    if (elapsed >= 0 && elapsed < anim.frames * perFrame) view.dyingFrame = static_cast<int32_t>(elapsed / perFrame);
    // The overlay has its own clock, apart from the body's frames: 18 ticks at 3 a frame, so
    // frames 0 to 5.
    if (elapsed >= 0 && elapsed <= 17) {
        view.overlay = anim.animation;
        view.overlayFrame = static_cast<int32_t>(elapsed / 3);
    }
}

// The attack pose and the flinch are looked up separately, so an entity struck while attacking
// gets both a lunge and a recoil.
void Game::fillCombatMotion(const Entity& entity, ActorView& view) const {
    if (entity.inventory && !entity.inventory->weapon.empty())
        if (const ItemDef* weapon = content.findItem(entity.inventory->weapon); weapon && weapon->weapon)
            view.heldLook = weapon->weapon->held;
    const auto id = static_cast<int32_t>(entity.id);
    if (const auto it = presentation.attackPoses.find(id); it != presentation.attackPoses.end()) {
        const auto elapsed = static_cast<int64_t>(world.tick - it->second.tick);
        // Eight ticks in two phases: 0 to 3 lean one pixel towards the target, 4 to 7 lean three.
        // If the target is gone the phase is still set, without a lunge.
        if (elapsed >= 0 && elapsed <= 7) {
            view.attackPhase = static_cast<int32_t>(elapsed / 4);
            if (const Entity* target = world.findEntity(static_cast<uint32_t>(it->second.other)))
                view.lunge = towards(entity.pos, target->pos, view.attackPhase == 0 ? 1.0f : 3.0f);
        }
    }
    if (const auto it = presentation.hitFlinches.find(id); it != presentation.hitFlinches.end()) {
        // Signed: a flinch is stored four ticks ahead, so it waits out its first ticks.
        const int64_t elapsed = static_cast<int64_t>(world.tick) - static_cast<int64_t>(it->second.tick);
        // Six ticks: the negative lengths push away from the attacker, three pixels for the first
        // three ticks and one for the last three.
        if (elapsed >= 0 && elapsed <= 5) {
            view.hitPhase = static_cast<int32_t>(elapsed);
            if (const Entity* attacker = world.findEntity(static_cast<uint32_t>(it->second.other)))
                view.recoil = towards(entity.pos, attacker->pos, elapsed < 3 ? -3.0f : -1.0f);
        }
    }
}

// ---- Drill practice ----

void Game::fireDrillShots(const MapDoc& map) {
    const uint64_t now = nowMs();
    // Runs before the early returns, so old shots disappear after half a second even when practice
    // has stopped. The first comparison keeps the unsigned subtraction from wrapping for a shot
    // dated after now.
    std::erase_if(presentation.drillShots,
                  [now](const DrillShot& shot) { return now > shot.timeMs && now - shot.timeMs > 500; });
    if (world.battle || screen != Screen::Playing || capture.cleanCapture) return;
    std::vector<TilePos> targets;
    for (const ObjectPlacement& placement : map.objects)
        if (const ObjectTemplate* object = content.findObject(placement.templateId); object && object->drillTarget)
            targets.push_back(placement.pos);
    if (targets.empty()) return;
    for (const Entity& entity : world.entities) {
        // Companions, entities without a placement id and those still walking a path do not
        // practise.
        if (entity.instance.empty() || entity.companion || !entity.path.empty()) continue;
        if (entity.combat && (entity.combat->hostile || entity.combat->dead)) continue;
        const auto& npc = world.npcTemplateOf(content, entity);
        if (!npc || !npc->drills) continue;
        uint64_t& timer = presentation.drillTimers[entity.id];
        // The spread comes from the id and the clock alone: it holds for 997 ms and differs
        // between soldiers, so they do not fire in step.
        const uint32_t h = (entity.id * 0x9E3779B1u) ^ static_cast<uint32_t>(now / 997);
        // Zero marks a timer not yet set. The first shot comes 600 to 4099 ms after the soldier is
        // first seen here, not at once.
        if (timer == 0) timer = now + 600 + h % 3500;
        if (now < timer) continue;
        // Set before the search for a target, so a soldier with nothing to shoot at also waits
        // 2600 to 5799 ms before the sight lines are tried again.
        timer = now + 2600 + h % 3200;
        const TilePos* best = nullptr;
        int32_t bestDistance = 0;
        for (const TilePos& target : targets) {
            const int32_t d = tileDistance(entity.pos, target);
            // Range is 1 to 8 tiles, and of equally near targets the first placed wins. The
            // distance is tested before the costlier line of sight.
            if (d < 1 || d > 8 || (best != nullptr && d >= bestDistance)) continue;
            if (!world.hasLineOfSight(content, map, entity.pos, target)) continue;
            best = &target;
            bestDistance = d;
        }
        if (best == nullptr) continue;
        presentation.drillShots.push_back({entity.id, *best, now});
        const Vec2 top = tileTop(*best);
        const float px = top.x;
        const float py = top.y + 2.0f;
        shotEffect(entity, px, py, true);
        burstParticles(px, py, 18.0f, 4, Color{0xDC78AAC4u}, 18.0f, {}, false, 1);
        playSoundAt(weaponAttack(content, entity).sound, entity.pos, 0.45f);
    }
}

// ---- Assets ----

const SpriteAtlas* Game::spriteAtlas(Canvas& canvas) {
    // The result points into the cache: a later load for another canvas replaces what it points
    // to, so ask again each frame instead of keeping it.
    if (atlasCache.atlas && atlasCache.canvas == &canvas) return &*atlasCache.atlas;
    // One failure is remembered, so a missing atlas is not loaded and logged again on the next
    // call.
    if (atlasCache.failed || content.config.spriteAtlas.empty()) return nullptr;
    const platform::DirectoryVfs folder(assetsPath);
    // The session's own source goes first, the folder on disk second. The reference may point to
    // the local folder, so the load has to finish within this call.
    const IContentSource& source = assets ? *assets : static_cast<const IContentSource&>(folder);
    auto loaded = loadSpriteAtlas(canvas, source, "atlas", content.config.spriteAtlas);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        SDL_Log("%s (placeholders only)", error->c_str());
        atlasCache.failed = true;
        return nullptr;
    }
    atlasCache.atlas = std::move(std::get<SpriteAtlas>(loaded));
    atlasCache.canvas = &canvas;
    return &*atlasCache.atlas;
}

// Works as spriteAtlas does, with a separate cache and failure flag: a font that fails to load
// leaves the sprites alone. Callers must be ready for null.
const Font* Game::font(Canvas& canvas) {
    if (fontCache.font && fontCache.canvas == &canvas) return &*fontCache.font;
    if (fontCache.failed || content.config.ui.font.empty()) return nullptr;
    const platform::DirectoryVfs folder(assetsPath);
    const IContentSource& source = assets ? *assets : static_cast<const IContentSource&>(folder);
    auto loaded = loadFont(canvas, source, "fonts", content.config.ui.font);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        SDL_Log("%s (text disabled)", error->c_str());
        fontCache.failed = true;
        return nullptr;
    }
    fontCache.font = std::move(std::get<Font>(loaded));
    fontCache.canvas = &canvas;
    return &*fontCache.font;
}

// ---- Character sprites ----

std::string Game::wornLookSprite(const Entity& entity, const std::string& base, Canvas& canvas) {
    // The namespace is spelled out because the bare name would find this member first and hide the
    // free function.
    return game::wornLookSprite(content, spriteAtlas(canvas), entity, base);
}

bool Game::composeCharacterSprite(const Entity& entity, const std::vector<std::string>& choices, std::string& base,
                                  std::vector<std::string>& layers, Canvas& canvas) {
    return game::composeCharacterSprite(content, spriteAtlas(canvas), entity, choices, base, layers);
}

}  // namespace qm::game
