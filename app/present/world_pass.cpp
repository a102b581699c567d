// The frame's drawing: the world behind the screens that show it, the actor views and camera that every
// on-screen drawer shares, the screen flash, and the hand-over to the overlays. Nothing but the camera, the
// storm level and the flash lives from one frame to the next.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/present/cosmetic_random.h"
#include "app/session/game.h"
#include "render/iso.h"
#include "render/lights.h"
#include "render/widgets.h"
#include "render/world_scene.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// Entry i of a per-player list, wrapping past its end.
template <typename T>
const T* perPlayer(const std::vector<T>& list, uint8_t player) {
    if (list.empty()) return nullptr;
    return &list[player < list.size() ? player : player % list.size()];
}

// Whether the world drawn now draws much the same again while the session stands still: no effects in
// flight and no map adrift, which would run on by the clock. (Objects with frames of their own do too, and
// are held on the frame they showed as the page opened: small, and dimmed to a tenth where they show.)
bool drawsTheSameStanding(const Game& game, const MapDoc* map) {
    return map != nullptr && !game.world.onWorldMap && game.presentation.particles.empty() &&
           game.presentation.blastFlash <= 0.0f && game.presentation.shake <= 0.0f &&
           game.presentation.screenFlash.durationMs == 0 && game.world.currentDrift(game.content) == 0;
}

}  // namespace

Vec2 Game::entityScreenPos(const Entity& entity) const {
    const Vec2 base = tileCentre(entity.pos);
    const auto it = presentation.lastSteps.find(static_cast<int32_t>(entity.id));
    if (it == presentation.lastSteps.end() || it->second.to != entity.pos) return base;
    const double hz = std::max(1, content.config.simHz);
    const double elapsed = static_cast<double>(world.tick) - static_cast<double>(it->second.tick);
    const double p =
        std::clamp((tickAccumulator / (1.0 / hz) + elapsed) / std::max(1, content.config.ticksPerStep), 0.0, 1.0);
    const Vec2 from = tileCentre(it->second.from);
    return {static_cast<float>(from.x + p * (static_cast<double>(base.x) - from.x)),
            static_cast<float>(from.y + p * (static_cast<double>(base.y) - from.y))};
}

// The local player's slot first, then every NPC and companion in entity order.
std::vector<ActorView> Game::actorViews(Canvas& canvas, const MapDoc& map, uint64_t now) {
    const Config& config = content.config;
    std::vector<ActorView> actors;
    std::vector<Player> slots = world.players;
    std::stable_partition(slots.begin(), slots.end(), [&](const Player& p) { return p.id == coop.localPlayer; });
    for (const Player& slot : slots) {
        const Entity* e = world.findEntity(slot.entity);
        if (e == nullptr) continue;
        ActorView view;
        view.tile = e->pos;
        view.worldPos = entityScreenPos(*e);
        view.facing = static_cast<uint8_t>(e->facing);
        const std::string* colour = perPlayer(config.playerColors, slot.id);
        view.color = paletteColor(content, colour != nullptr ? *colour : std::string());
        view.lying = e->combat && e->combat->dead ? 1 : 0;
        view.character = e->id;
        view.walkFrame = walkFrame(*e);
        fillDyingView(e->id, view);
        fillCombatMotion(*e, view);
        if (e->combat) view.corpse = e->combat->corpse;
        view.healthBand = healthBand(*e);
        const bool composedLook = e->sheet && composeCharacterSprite(*e, e->sheet->look, view.sprite, view.layers, canvas);
        if (!composedLook)
            if (const std::string* sprite = perPlayer(config.playerSprites, slot.id))
                view.sprite = wornLookSprite(*e, *sprite, canvas);
        if (!e->seat.empty() && view.lying == 0) {
            for (const ObjectPlacement& seat : map.objects) {
                if (seat.id != e->seat) continue;
                view.tile = seat.pos;
                view.worldPos = tileCentre(seat.pos);
                view.worldPos.y -= 3.0f;
                view.facing = static_cast<uint8_t>(seat.facing);
                view.seated = 1;
                view.walkFrame = -1;
            }
        }
        actors.push_back(std::move(view));
    }

    const Entity* localEntity = localCharacter(world, coop.localPlayer);
    const uint32_t hz = static_cast<uint32_t>(std::max(1, config.simHz));
    for (const Entity& e : world.entities) {
        if (e.instance.empty() && !e.companion) continue;
        const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, e);
        ActorView view;
        view.tile = e.pos;
        view.worldPos = entityScreenPos(e);
        view.facing = static_cast<uint8_t>(e.facing);
        view.color = paletteColor(content, npc ? npc->color : std::string());
        const bool outOrHurt = e.combat && (e.combat->downed == 2 || e.combat->downed == 3);
        if (e.combat) view.lying = e.combat->dead || (outOrHurt && !e.prisoner) ? 1 : 0;
        const bool stillDown = e.combat && (e.combat->dead || (outOrHurt && !e.prisoner));
        if (e.path.empty() && !world.battle && !e.companion && !stillDown) {
            const uint32_t slow = static_cast<uint32_t>(world.tick / (3ull * hz));
            const uint32_t look = (slow * 0x9E3779B1u) ^ (e.id * 40503u);
            if (localEntity != nullptr && tileDistance(localEntity->pos, e.pos) <= 3 && localEntity->pos != e.pos)
                view.facing = static_cast<uint8_t>(facingToward(e.pos, localEntity->pos));
            else if (look % 5 == 0)
                view.facing = static_cast<uint8_t>((view.facing + (look >> 8) % 3 + 1) % 4);
            if ((look >> 4) % 7 == 0) view.worldPos.y -= 1.0f;
        }
        view.walkFrame = walkFrame(e);
        view.healthBand = healthBand(e);
        fillDyingView(e.id, view);
        fillCombatMotion(e, view);
        if (view.lying == 0)
            for (const DrillShot& shot : presentation.drillShots) {
                if (shot.entity != e.id) continue;
                view.facing = static_cast<uint8_t>(facingToward(e.pos, shot.target));
                view.attackPhase = now - shot.timeMs >= 140 ? 1 : 0;
            }
        if (e.combat) view.corpse = e.combat->corpse;
        if (npc) view.sprite = wornLookSprite(e, npc->sprite, canvas);
        if (!e.combat || !e.combat->dead) view.pickEntity = e.id;
        view.character = e.id;
        if (e.combat && e.combat->hostile && view.lying == 0) {
            view.ringColor = paletteColor(content, config.ui.hostileOutline);
            view.ringShown = 1;
        }
        actors.push_back(std::move(view));
    }

    return actors;
}

void Game::render(Canvas& canvas) {
    // A frame of its own view: built at the first drawer's need, then shared by all of the frame's drawers.
    keptView.drop();
    presentation.talkPanelDrawn = false;
    // The world can turn busy without the pointer moving (a ship fight or a table starts on the tick): the tile
    // under a still pointer then lies behind a screen and must not feed hints or hit chances.
    if (isBusy()) hoveredTile.reset();
    drawWorld(canvas);
    if (!presentation.talkPanelDrawn) cancelMumble();
}

Facing Game::decorFacingAt(TilePos tile) const {
    const MapDoc* map = content.findMap(world.map);
    const ItemDef* item = placement.placementItem.empty() ? nullptr : content.findItem(placement.placementItem);
    const ObjectTemplate* decor = item != nullptr && !item->decor.empty() ? content.findObject(item->decor) : nullptr;
    if (map != nullptr && decor != nullptr && decor->hitch)
        if (const std::optional<Facing> facing = map->hitchAt(tile)) return *facing;
    return placement.placementFacing;
}

void Game::drawWorld(Canvas& canvas) {
    const uint64_t now = nowMs();
    const Config& config = content.config;
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();

    // The intro's pictures are given back as soon as another screen shows.
    if (introAtlasCache.atlas && screen != Screen::Intro) {
        canvas.releaseAtlas(*introAtlasCache.atlas);
        introAtlasCache.atlas.reset();
        introAtlasCache.settled = false;
        intro.introClockCard = -1;
    }

    updateStormLevel();
    updateAmbience();
    updateMusic();
    updateEmitters();

    const Color background = paletteColor(content, config.backgroundColor);
    // A solo world stands still under the settings' and achievements' page (a co-op one runs on): it is
    // drawn as the page opens and then shown as it was, so that the page's frames can rest.
    const bool standing = !coop.hostSession && !coop.clientSession && drawsTheSameStanding(*this, map);
    const bool paged = (screen == Screen::Settings || screen == Screen::Achievements) && standing;
    // Under the pause menu too, but there objects with frames of their own go on with the clock, as does a
    // drill shot in flight: the world is shown as it was until the frames it shows move on, and is drawn
    // anew only then.
    const bool paused = screen == Screen::Paused && standing && presentation.drillShots.empty();
    const bool pausedKept =
        paused && presentation.pausedWorldKept &&
        (!presentation.pausedWorldStep ||
         *presentation.pausedWorldStep == objectFrameStep(static_cast<float>(now) / 1000.0f));
    if (((paged && presentation.worldStill) || pausedKept) && canvas.beginFrameOverKeptWorld()) {
        drawFloatingTexts(canvas, presentation.frameDt);
        drawQuestMarkers(canvas);
        drawWorldLabels(canvas);
        drawOverlayPass(canvas);
        return;
    }
    presentation.worldStill = false;
    presentation.pausedWorldKept = false;
    canvas.beginFrame(background);
    presentation.drawnBodies.clear();
    presentation.characterFrames.clear();
    if (isMenuScreen(screen)) {
        drawOverlayPass(canvas);
        return;
    }
    if (world.onWorldMap) {
        drawSurveyMap(canvas);
        drawOverlayPass(canvas);
        return;
    }
    if (map == nullptr) return;

    canvas.beginWorldLayer(background);
    fireDrillShots(*map);

    std::vector<ActorView> actors = actorViews(canvas, *map, now);
    const Entity* localEntity = localCharacter(world, coop.localPlayer);
    const uint32_t hz = static_cast<uint32_t>(std::max(1, config.simHz));

    if (!actors.empty()) {
        const Vec2 a = actors.front().worldPos;
        presentation.camera = {std::round(a.x - static_cast<float>(canvas.targetWidth) * 0.5f),
                  std::round(a.y - static_cast<float>(canvas.targetHeight) * 0.5f - 16.0f)};
    }

    // The scene description.
    WorldScene scene;
    scene.actors = actors.data();
    scene.actorCount = actors.size();
    scene.atlas = spriteAtlas(canvas);
    scene.drawnFrames = &presentation.drawnBodies;
    bool objectFramesShown = false;
    scene.objectFramesShown = &objectFramesShown;
    scene.characterFrames = &presentation.characterFrames;
    const bool myTalk = world.conversation && world.conversation->player == coop.localPlayer;
    if (hoveredTile && !myTalk) {
        scene.hoverTile = *hoveredTile;
        scene.hoverShown = true;
    }
    switch (pointer.cursorMode) {
    case CursorMode::Attack: scene.cursorColor = rgba(200, 64, 44); break;
    case CursorMode::Look: scene.cursorColor = rgba(96, 196, 220); break;
    default: scene.cursorColor = paletteColor(content, config.cursorColor); break;
    }
    if (!config.exitColor.empty()) scene.exitColor = paletteColor(content, config.exitColor);
    for (const ObjectPlacement& placement : map->objects)
        if (world.isObjectOpen(content, world.map, placement)) scene.openObjects.push_back(placement.id);
    for (const GroundItem& item : world.ground) {
        if (item.map != world.map || item.stack.item.empty() ||
            !world.isGroundItemVisible(content, item, coop.localPlayer))
            continue;
        const ItemDef* def = content.findItem(item.stack.item);
        scene.groundItems.push_back({item.pos, paletteColor(content, def != nullptr ? def->color : std::string()),
                                     def != nullptr ? def->sprite : std::string()});
    }
    const float nowF = static_cast<float>(now);
    if (popups.showLoot && !isBusy()) {
        for (const SpriteMark& mark : scene.groundItems) scene.highlightTiles.push_back(mark.tile);
        for (const ObjectPlacement& placement : map->objects) {
            const ObjectTemplate* object = content.findObject(placement.templateId);
            if (object == nullptr || !object->container || world.isObjectOpen(content, world.map, placement))
                continue;
            if (!world.containerContents(content, world.map, placement, coop.localPlayer).empty())
                scene.highlightTiles.push_back(placement.pos);
        }
    }
    // The overlay pass floats a marker over each of them.
    popups.lootMarkers = scene.highlightTiles;
    scene.highlightColor =
        rgba(240, 200, 90, static_cast<uint32_t>((std::sin(nowF / 160.0f) * 0.5f + 0.5f) * 105.0f + 150.0f));
    for (const Decal& decal : world.decals)
        if (decal.map == world.map)
            scene.decals.push_back({decal.pos, paletteColor(content, decal.color), decal.shape});
    if (placement.placementMode && !placement.placementItem.empty() && hoveredTile &&
        placement.placementMap == world.map) {
        const ItemDef* item = content.findItem(placement.placementItem);
        const ObjectTemplate* decor = item != nullptr ? content.findObject(item->decor) : nullptr;
        if (decor != nullptr) {
            const Facing facing = decorFacingAt(*hoveredTile);
            const bool accepted = world.validate(content, cmd::PlaceDecor{placement.placementItem, *hoveredTile, facing}, coop.localPlayer).ok;
            scene.ghostTile = *hoveredTile;
            scene.ghostSprite = decor->sprite;
            scene.ghostFacing = static_cast<uint8_t>(facing);
            scene.ghostColor = accepted ? rgba(150, 255, 150) : rgba(255, 110, 100);
            scene.ghostShown = true;
        }
    }
    if (localEntity != nullptr) scene.playerTile = localEntity->pos;
    scene.seeThroughRadius = 6;
    scene.lampLight = 150;
    if (map->indoors) {
        scene.lampLight = 200;
    } else if (config.ticksPerDay > 0) {
        const double percent =
            static_cast<double>(world.clockTick() % static_cast<uint64_t>(config.ticksPerDay)) * 100.0 /
            config.ticksPerDay;
        if (const std::optional<DayTint> tint = dayCycleTint(content, percent)) {
            scene.dayTint = tint->tint;
            scene.lampLight = tint->lampLight;
        }
    }
    scene.simSeconds = static_cast<float>(static_cast<double>(world.tick) / hz);
    scene.storm = audioDirection.stormLevel;
    scene.weatherColor =
        config.weather.color.empty() ? rgba(150, 118, 84) : paletteColor(content, config.weather.color);
    scene.rain = config.weather.style == "rain";
    scene.realSeconds = nowF / 1000.0f;
    scene.groundRing = map->adrift ? 0 : 12;
    scene.indoors = map->indoors;
    scene.driftSpeed = static_cast<float>(world.currentDrift(content)) / 10.0f;

    // The shake moves this frame's view only.
    const Vec2 steady = presentation.camera;
    if (presentation.shake > 0.0f) {
        const uint32_t s1 = xorshiftStep(uiRandom);
        const uint32_t s2 = xorshiftStep(uiRandom);
        const float k = presentation.shake;
        const float dx = std::round(static_cast<float>(s1 & 0xFFFFFFu) * 2.0f * k / 16777215.0f - k);
        const float dy = std::round((static_cast<float>(s2 & 0xFFFFFFu) * 2.0f * k / 16777215.0f - k) * 0.6f);
        presentation.camera.x += dx;
        presentation.camera.y += dy;
    }
    drawWorldScene(canvas, content, *map, presentation.camera, scene);
    updateParticles(canvas, presentation.frameDt);

    if (presentation.screenFlash.durationMs > 0) {
        const float f = static_cast<float>(now - presentation.screenFlash.startMs) /
                        static_cast<float>(presentation.screenFlash.durationMs);
        if (f >= 1.0f) {
            presentation.screenFlash.durationMs = 0;
        } else {
            const float left = 1.0f - f;
            Color c = presentation.screenFlash.color;
            c.rgba = (c.rgba & 0x00FFFFFFu) | (static_cast<uint32_t>(200.0f * left * left) << 24);
            canvas.addFlash(c);
        }
    }

    canvas.selectCanvas();
    presentation.worldStill = paged;
    presentation.pausedWorldKept = paused;
    presentation.pausedWorldStep =
        objectFramesShown ? std::optional<int64_t>(objectFrameStep(scene.realSeconds)) : std::nullopt;
    drawFloatingTexts(canvas, presentation.frameDt);
    presentation.camera = steady;
    drawQuestMarkers(canvas);
    drawWorldLabels(canvas);
    drawOverlayPass(canvas);
}

}  // namespace qm::game
