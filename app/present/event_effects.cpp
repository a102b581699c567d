// What the simulation's events look and sound like: a sound for most kinds, and for attacks, throws,
// deaths and kill styles sprays of particles, tracers and slashes, floating numbers, a shake of the view
// and the blast's white-out. Everything here is cosmetic and draws its randomness from the session's own
// generator, never from the world's.
#include <algorithm>
#include <cmath>

#include "app/present/cosmetic_random.h"
#include "app/present/sound_pan.h"
#include "app/session/game.h"
#include "render/iso.h"
#include "render/widgets.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// Checked before each particle is added. When the list is full new particles are dropped and the
// living ones are left alone.
constexpr std::size_t kMaxParticles = 1500;

// The alpha sits in the top byte of the packed colour.
uint32_t alphaOf(Color c) { return c.rgba >> 24; }

// Events carry signed ids. Zero and negatives mean no entity and never reach the unsigned lookup;
// callers must still test for nullptr, since a positive id may no longer be found.
const Entity* entityById(const World& world, int32_t id) {
    return id > 0 ? world.findEntity(static_cast<uint32_t>(id)) : nullptr;
}

// False as well when there is no local character.
bool isLocalCharacter(const Game& game, int32_t entity) {
    const Entity* me = localCharacter(game.world, game.coop.localPlayer);
    return me != nullptr && static_cast<int32_t>(me->id) == entity;
}

// Gives nullptr for an entity without a template, so callers test it before reading a sound or
// blood field.
const NpcTemplate* templateOf(const Game& game, const Entity& entity) {
    const std::optional<NpcTemplate>& npc = game.world.npcTemplateOf(game.content, entity);
    return npc ? &*npc : nullptr;
}

// Returns a reference to one of its arguments, and callers pass temporaries. Use the result within
// the same expression; do not keep it by reference.
const std::string& orSlot(const std::string& own, const std::string& slot) { return own.empty() ? slot : own; }

// The footstep of the tile stepped on: the floor's, else the ground's, else the configured one.
std::string stepSound(const Game& game, TilePos to) {
    const ComposedMap composed = game.world.currentMap(game.content);
    if (const MapDoc* map = composed.get()) {
        const std::string* tile = map->tileAt(MapLayer::Floor, to);
        if (tile == nullptr || tile->empty()) tile = map->tileAt(MapLayer::Ground, to);
        // The layer is settled before the sound is looked up. A floor tile whose definition is
        // missing or has no step sound gives the configured step; the ground beneath it is not
        // tried.
        if (tile != nullptr && !tile->empty())
            if (const TileDef* def = game.content.findTile(*tile); def != nullptr && !def->step.empty())
                return def->step;
    }
    return game.content.config.sounds.step;
}

// The outcomes that earn the victory sound. Any other ends the ship fight without one.
bool shipFightWon(ShipOutcome outcome) {
    return outcome == ShipOutcome::Destroyed || outcome == ShipOutcome::Boarded || outcome == ShipOutcome::Taken ||
           outcome == ShipOutcome::LetGo;
}

}  // namespace

// ---- Sounds ----

void Game::playSoundAt(const std::string& id, TilePos tile, float volume) {
    // Full volume up to 3 tiles away, then falling to a floor of 0.3: at 9 tiles the factor is 1.2
    // - 0.5 = 0.7, and from 17 tiles on it is 0.3. Without a local character the sound plays
    // centred at the volume given.
    float pan = 0.0f;
    if (const Entity* me = localCharacter(world, coop.localPlayer)) {
        const float d = static_cast<float>(tileDistance(tile, me->pos));
        volume *= std::clamp(1.2f - d / 18.0f, 0.3f, 1.0f);
        pan = panFrom(tile, me->pos);
    }
    playSound(id, volume, pan);
}

// Turns one event into its sounds. It only reads the world and looks entities up by id at the time
// of the call, so every branch with an id must cope with an entity that is not found.
void Game::spawnEventEffects(const SimEvent& event) {
    if (audio == nullptr && !capture.frozenClock) {
        // The ship panel draws its traces from this list, so a silent game still keeps it.
        if (const auto* shot = std::get_if<ev::ShipShot>(&event)) shipScreen.shotTraces.push_back({shot->ours, shot->hit, nowMs()});
        return;
    }
    const SoundSlots& sounds = content.config.sounds;
    const auto centre = [this](const std::string& id, float volume) { playSound(id, volume, 0.0f); };

    // The chain is resolved at compile time for each event type. A kind with no branch compiles to
    // nothing and stays silent, so a new event needs its own branch here to be heard.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ev::AttackResolved>) {
                const Entity* attacker = entityById(world, e.attacker);
                const Entity* target = entityById(world, e.target);
                // An attack marked as a blast plays no weapon sound of its own, but its hit,
                // critical and miss sounds still follow.
                if (attacker != nullptr && !e.blast) playSoundAt(weaponAttack(content, *attacker).sound, attacker->pos, 1.0f);
                if (e.hit && target != nullptr) {
                    const NpcTemplate* npc = templateOf(*this, *target);
                    playSoundAt(orSlot(npc != nullptr ? npc->hitSound : std::string(), sounds.hit), target->pos, 0.8f);
                    if (e.critical) playSoundAt(sounds.crit, target->pos, 0.7f);
                }
                // Played on top of the positioned sounds: a critical hit on the local character
                // gives the hit, the critical and this one.
                if (e.hit && isLocalCharacter(*this, e.target)) centre(sounds.hurt, 0.7f);
                if (!e.hit) centre(sounds.miss, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::Thrown>) {
                playSoundAt(e.sound, e.tile, 1.0f);
            } else if constexpr (std::is_same_v<E, ev::Died>) {
                // A victim that can no longer be found has no position or template, so the
                // configured death sound plays centred.
                if (const Entity* victim = entityById(world, e.entity)) {
                    const NpcTemplate* npc = templateOf(*this, *victim);
                    playSoundAt(orSlot(npc != nullptr ? npc->deathSound : std::string(), sounds.death), victim->pos, 1.0f);
                } else {
                    centre(sounds.death, 1.0f);
                }
            } else if constexpr (std::is_same_v<E, ev::Gore>) {
                // Both an unknown style and a known style without a sound end at the configured
                // gore sound.
                const auto style = content.deathStyles.find(e.style);
                centre(style != content.deathStyles.end() ? orSlot(style->second.sound, sounds.gore) : sounds.gore, 1.0f);
            } else if constexpr (std::is_same_v<E, ev::LevelUp>) {
                centre(sounds.levelUp, 1.0f);
            } else if constexpr (std::is_same_v<E, ev::PerkTaken>) {
                centre(sounds.perk, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::FightStarted>) {
                centre(sounds.combatStart, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::FightOver>) {
                if (e.won) centre(sounds.combatWon, 0.6f);
            } else if constexpr (std::is_same_v<E, ev::ConversationStarted>) {
                const Entity* npcEntity = entityById(world, e.npc);
                const NpcTemplate* npc = npcEntity != nullptr ? templateOf(*this, *npcEntity) : nullptr;
                // A non-null npc implies a non-null npcEntity, because the template was read from
                // it; that is why the position needs no test of its own.
                if (npc != nullptr && !npc->talkSound.empty()) playSoundAt(npc->talkSound, npcEntity->pos, 0.7f);
                else centre(sounds.talk, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::Stunned>) {
                if (const Entity* who = entityById(world, e.entity)) playSoundAt(sounds.stun, who->pos, 0.7f);
            } else if constexpr (std::is_same_v<E, ev::Refused>) {
                // Matches by prefix, so any reason that begins with "locked" rattles the lock and
                // every other refusal is silent.
                if (e.reason.starts_with("locked")) centre(sounds.locked, 0.7f);
            } else if constexpr (std::is_same_v<E, ev::Unlocked>) {
                centre(sounds.unlock, 0.7f);
            } else if constexpr (std::is_same_v<E, ev::EquipChanged>) {
                // An empty item makes no sound.
                if (!e.item.empty()) centre(sounds.equip, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::DecorMoved>) {
                centre(sounds.equip, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::HealthChanged>) {
                // Only gains are heard here. A loss from an attack has its sounds in the
                // AttackResolved branch.
                if (e.delta > 0) centre(sounds.heal, 0.6f);
            } else if constexpr (std::is_same_v<E, ev::UpkeepPaid>) {
                if (isLocalCharacter(*this, e.entity)) centre(sounds.drink, 0.4f);
            } else if constexpr (std::is_same_v<E, ev::ThirstChanged>) {
                // Days above zero mean thirst is building; zero plays the drinking sound.
                if (isLocalCharacter(*this, e.entity)) centre(e.days > 0 ? sounds.parched : sounds.drink, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::WaterChanged>) {
                centre(sounds.water, 0.5f);
            } else if constexpr (std::is_same_v<E, ev::SurveyStep>) {
                centre(sounds.travel, 0.35f);
            } else if constexpr (std::is_same_v<E, ev::Encounter>) {
                centre(sounds.encounter, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::Rested>) {
                centre(sounds.rest, 0.6f);
            } else if constexpr (std::is_same_v<E, ev::Restrained>) {
                centre(sounds.restrain, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::PrisonerDelivered>) {
                centre(sounds.deliver, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::ShipFightStarted>) {
                centre(sounds.shipAlarm, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::ShipShot>) {
                // Our own shot sounds the same whether it hits or not. Only an incoming shot tells
                // hit from miss.
                centre(e.ours ? sounds.shipFire : e.hit ? sounds.shipHit : sounds.shipMiss, 0.8f);
                // The early return at the top pushes the same record when there is no sound, so
                // both places must change together.
                shipScreen.shotTraces.push_back({e.ours, e.hit, nowMs()});
            } else if constexpr (std::is_same_v<E, ev::ShipFightOver>) {
                if (shipFightWon(e.outcome)) centre(sounds.shipWon, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::CaptureOutcome>) {
                if (const Entity* who = entityById(world, e.entity)) playSoundAt(sounds.downed, who->pos, 0.8f);
            } else if constexpr (std::is_same_v<E, ev::PlainLine>) {
                centre(sounds.bossPhase, 1.0f);
            } else if constexpr (std::is_same_v<E, ev::DoorToggled>) {
                centre(sounds.door, 0.7f);
            } else if constexpr (std::is_same_v<E, ev::ContainerToggled>) {
                centre(sounds.container, 0.7f);
            } else if constexpr (std::is_same_v<E, ev::ItemsMoved>) {
                if (e.how == ItemMoveKind::PickedUp) centre(sounds.pickup, 0.6f);
            } else if constexpr (std::is_same_v<E, ev::QuestStageChanged>) {
                centre(e.ended ? sounds.questDone : sounds.quest, 0.6f);
            } else if constexpr (std::is_same_v<E, ev::Moved>) {
                const std::string step = stepSound(*this, e.to);
                // The local character's steps are always heard, centred, and neither wait for nor
                // move the limit that the others share.
                if (isLocalCharacter(*this, e.entity)) {
                    centre(step, 0.25f);
                    return;
                }
                const Entity* me = localCharacter(world, coop.localPlayer);
                const uint64_t now = nowMs();
                // All other walkers share one limit of a step every 140 ms, so a crowd does not
                // turn into noise. After a step at 1000, one at 1100 is dropped and one at 1140
                // plays. Steps more than 7 tiles away do not use up the slot.
                if (me != nullptr && now >= presentation.nextStepSoundAt && tileDistance(e.to, me->pos) <= 7) {
                    playSoundAt(step, e.to, 0.12f);
                    presentation.nextStepSoundAt = now + 140;
                }
            }
        },
        static_cast<const SimEventVariant&>(event));
}

// ---- Particles ----

void Game::burstParticles(float px, float py, float height, int32_t count, Color color, float speed, Vec2 direction,
                          bool smoke, float size) {
    // A count of zero or less adds nothing, and a large count stops at the cap.
    for (int32_t i = 0; i < count && presentation.particles.size() < kMaxParticles; ++i) {
        // Five separate statements fix the order of the draws, which C++ would not do for the
        // arguments of one call. Every particle takes all five, smoke or not, so its kind does not
        // shift the sequence for the next.
        const float f1 = unitFraction(xorshiftStep(uiRandom));
        const float f2 = unitFraction(xorshiftStep(uiRandom));
        const float f3 = unitFraction(xorshiftStep(uiRandom));
        const float f4 = unitFraction(xorshiftStep(uiRandom));
        const float f5 = unitFraction(xorshiftStep(uiRandom));
        const float angle = f1 * 6.2832f;
        const float m = (0.3f + f2 * 0.7f) * speed;
        Particle p;
        p.x = px;
        p.y = py;
        // A random ring plus a push along direction. With speed 60 and direction (1, 0), vx runs
        // from 48 - 60 = -12 to 48 + 60 = 108. The vertical parts are half as large, which
        // flattens the burst to suit the tilted view.
        p.vx = std::cos(angle) * m + speed * direction.x * 0.8f;
        p.vy = std::sin(angle) * m * 0.5f + speed * direction.y * 0.4f;
        p.height = height;
        // Smoke rises at 10 to 30 whatever the speed. Other particles start at 20 to 90 for speed
        // 60 and scale with it, so speed 120 throws them up at 40 to 180.
        p.vz = smoke ? 10.0f + f3 * 20.0f : (20.0f + f3 * 70.0f) * speed / 60.0f;
        // fullLife keeps the starting value, because updateParticles needs the remaining share to
        // fade and grow smoke.
        p.life = p.fullLife = smoke ? 0.8f + f4 * (1.8f - 0.8f) : 0.4f + f4 * (0.9f - 0.4f);
        p.size = (f5 < 0.25f ? 2.0f : 1.0f) * size;
        p.color = color;
        p.smoke = smoke;
        presentation.particles.push_back(p);
    }
}

// Lays motionless particles evenly from the first point to the second, both ends included. Draws
// nothing from the generator.
void Game::lineParticles(float x0, float y0, float x1, float y1, float height, int32_t count, Color color,
                         float lifeScale, float size) {
    for (int32_t i = 0; i < count && presentation.particles.size() < kMaxParticles; ++i) {
        // A single particle goes to the far end, which also avoids dividing by count - 1 = 0.
        const float t = count == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        Particle p;
        p.x = x0 + t * (x1 - x0);
        p.y = y0 + t * (y1 - y0);
        p.height = height;
        // Life grows from 0.6 to 1.0 of lifeScale along the line, so the near end goes out first
        // and the trace seems to fly. At 0.09 the ends last 0.054 and 0.09 seconds.
        p.life = p.fullLife = (t * 0.4f + 0.6f) * lifeScale;
        p.size = size;
        p.color = color;
        // Tells updateParticles to skip gravity and rising.
        p.still = true;
        presentation.particles.push_back(p);
    }
}

// The template's blood colour wins over the configured decal. The second value, read as sparks by
// the callers, comes from the template having its own death sound, so adding a deathSound to a
// template also adds sparks to its hits and its death.
BloodLook Game::bloodOf(const Entity& entity) const {
    const NpcTemplate* npc = templateOf(*this, entity);
    const std::string& blood = npc != nullptr && !npc->blood.empty() ? npc->blood : content.config.combat.bloodDecal;
    return {paletteColor(content, blood), npc != nullptr && !npc->deathSound.empty()};
}

// Draws the shot from shooter to target according to the attack's fx name. A name with no branch
// below draws nothing.
void Game::shotEffect(const Entity& shooter, float tx, float ty, bool hit) {
    const Attack& attack = weaponAttack(content, shooter);
    // Weapons with a blast radius draw no trace here.
    if (attack.blastRadius > 0) return;
    std::string fx = attack.fx;
    // Without a named effect, close combat or a range below 2 gives a slash and everything else a
    // bullet.
    if (fx.empty()) fx = attack.skill == "melee" || attack.skill == "unarmed" || attack.range < 2 ? "slash" : "bullet";

    const Vec2 a = entityScreenPos(shooter);
    const float dx = tx - a.x;
    const float dy = ty - a.y;
    // Kept at 1 or more, so two figures on the same spot give a zero direction and no division by
    // zero.
    const float len = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
    const Vec2 dir{dx / len, dy / len};
    // About one particle every 3 pixels: 90 pixels give 30, 6 pixels are raised to 4 and 300 are
    // held at 80.
    const int32_t n = std::clamp(static_cast<int32_t>(len / 3.0f), 4, 80);
    const Vec2 side{dir.y, -dir.x};
    // A miss ends 10 pixels to the side of the target, along the unit vector at right angles to
    // the shot.
    const Vec2 end = hit ? Vec2{tx, ty} : Vec2{tx + 10.0f * side.x, ty + 10.0f * side.y};
    const Vec2 muzzle{a.x + 8.0f * dir.x, a.y + 8.0f * dir.y};
    const Vec2 still{};

    if (fx == "bullet" || fx == "rivet") {
        burstParticles(muzzle.x, muzzle.y, 24.0f, 5, rgba(255, 226, 140), 30.0f, dir, false, 1.0f);
        burstParticles(muzzle.x, muzzle.y, 26.0f, 2, rgba(150, 140, 128, 160), 10.0f, still, true, 2.0f);
        const Color trace = fx == "rivet" ? rgba(200, 196, 186) : rgba(255, 240, 190, 220);
        lineParticles(muzzle.x, muzzle.y, end.x, end.y, 24.0f, n, trace, 0.09f, 1.0f);
    } else if (fx == "pellets") {
        burstParticles(muzzle.x, muzzle.y, 24.0f, 9, rgba(255, 214, 120), 40.0f, dir, false, 2.0f);
        burstParticles(muzzle.x, muzzle.y, 26.0f, 4, rgba(150, 140, 128, 160), 14.0f, still, true, 2.0f);
        // Five traces fan out from one muzzle to ends 10 pixels either side of the aim. Each has
        // half the usual particles, and n is at least 4, so never fewer than two.
        for (int32_t k = -2; k <= 2; ++k) {
            const float o = 5.0f * static_cast<float>(k);
            lineParticles(muzzle.x, muzzle.y, end.x + o * side.x, end.y + o * side.y, 24.0f, n / 2,
                          rgba(255, 230, 170, 200), 0.07f, 1.0f);
        }
    } else if (fx == "laser") {
        // Particles are painted in list order, so the thin pale core added second lies over the
        // wide red beam. The core also goes out sooner, 0.1 against 0.16.
        lineParticles(muzzle.x, muzzle.y, end.x, end.y, 24.0f, 2 * n, rgba(255, 60, 50), 0.16f, 2.0f);
        lineParticles(muzzle.x, muzzle.y, end.x, end.y, 24.0f, n, rgba(255, 220, 210), 0.1f, 1.0f);
        // The direction is reversed, so the sparks spray back towards the shooter.
        burstParticles(end.x, end.y, 24.0f, 6, rgba(255, 120, 90), 40.0f, {-dir.x, -dir.y}, false, 1.0f);
    } else if (fx == "flame") {
        // Each puff sits at a random 0.1 to 1.0 of the way. Those further out are faster and
        // larger: speed 14 to 32 and size 2.2 to 4 before the random doubling.
        for (int32_t i = 0; i < 26; ++i) {
            const float f = unitFraction(xorshiftStep(uiRandom)) * 0.9f + 0.1f;
            const bool bright = unitFraction(xorshiftStep(uiRandom)) < 0.5f;
            burstParticles(a.x + f * (end.x - a.x), a.y + f * (end.y - a.y), 22.0f, 1,
                           bright ? rgba(255, 190, 70) : rgba(240, 100, 30), f * 20.0f + 12.0f, dir, true,
                           f * 2.0f + 2.0f);
        }
        burstParticles(end.x, end.y, 22.0f, 6, rgba(70, 64, 60, 180), 18.0f, still, true, 3.0f);
    } else if (fx == "slash") {
        // The arc is centred 6 pixels short of the target. It uses tx and ty, not end, so a missed
        // slash is drawn in the same place as a hit.
        const Vec2 c{tx - 6.0f * dir.x, ty - 6.0f * dir.y};
        for (int32_t k = 0; k <= 8 && presentation.particles.size() < kMaxParticles; ++k) {
            // Nine points from -1 to 1 radian on an ellipse of 10 by 5 pixels, turned to the
            // direction of the blow. Life rises from 0.08 to 0.176 seconds, so the arc vanishes
            // from one end like a sweep.
            const float theta = 0.25f * static_cast<float>(k) - 1.0f;
            Particle p;
            p.x = c.x + (std::cos(theta) * -dir.y - std::sin(theta) * dir.x) * 10.0f;
            p.y = c.y + (std::cos(theta) * dir.x - std::sin(theta) * dir.y) * 5.0f;
            p.height = 24.0f;
            p.life = p.fullLife = 0.012f * static_cast<float>(k) + 0.08f;
            p.size = 1.0f;
            p.color = rgba(240, 236, 220, 230);
            p.still = true;
            presentation.particles.push_back(p);
        }
    } else if (fx == "blunt") {
        burstParticles(tx, ty, 20.0f, 6, rgba(170, 150, 120, 200), 20.0f, still, true, 2.0f);
    }
}

// The visual half of an event, next to the sounds of spawnEventEffects. Positions come from
// entities as they stand now, so an attack, death or gore event whose target or victim is not
// found shows nothing.
void Game::showAttackEffects(const SimEvent& event) {
    const Vec2 still{};
    if (const auto* attack = std::get_if<ev::AttackResolved>(&event)) {
        const Entity* target = entityById(world, attack->target);
        if (target == nullptr) return;
        const Entity* attacker = entityById(world, attack->attacker);
        const Vec2 t = entityScreenPos(*target);
        if (attacker != nullptr && !attack->blast) shotEffect(*attacker, t.x, t.y, attack->hit);
        // Stays zero when the attacker is unknown, and the blood then spreads evenly.
        Vec2 dir{};
        if (attacker != nullptr && attack->hit) {
            const Vec2 a = entityScreenPos(*attacker);
            const float dx = t.x - a.x;
            const float dy = t.y - a.y;
            const float len = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
            dir = {dx / len, dy / len};
        }
        // A miss still gets its shot trace from above, but no blood, number or shake.
        if (!attack->hit) {
            presentation.floatingTexts.push_back({{t.x, t.y - 40.0f}, 0.0f, "miss", rgba(200, 196, 180)});
            return;
        }
        const BloodLook blood = bloodOf(*target);
        const int32_t damage = attack->damage;
        // Saturated: a blow boosted by a saved sheet may carry any damage; the spray stops at its cap anyway.
        burstParticles(t.x, t.y, 24.0f, saturate(int64_t{damage} + 8), blood.color, 60.0f, dir, false, 1.0f);
        if (attack->critical) {
            burstParticles(t.x, t.y, 24.0f, saturate(int64_t{damage} + 30), blood.color, 120.0f, dir, false, 2.0f);
            // The age starts below zero, so this text outlasts the damage number by a tenth of a
            // second.
            presentation.floatingTexts.push_back({{t.x, t.y - 56.0f}, -0.1f, "CRITICAL!", rgba(255, 60, 40)});
            // Shakes take the larger value and do not add up, so many hits in one frame cannot
            // throw the view about.
            presentation.shake = std::max(presentation.shake, 4.0f);
        }
        if (blood.sparks) burstParticles(t.x, t.y, 26.0f, 10, rgba(255, 220, 120), 90.0f, dir, false, 1.0f);
        const uint32_t s = xorshiftStep(uiRandom);
        // Shifts the number by -4 to 4 pixels, so that repeated hits on one target do not print
        // exactly over each other.
        const float jitter = static_cast<float>(s & 0xFFFFFFu) * 8.0f / 16777215.0f - 4.0f;
        const bool mine = isLocalCharacter(*this, attack->target);
        presentation.floatingTexts.push_back({{t.x + jitter, t.y - 42.0f}, 0.0f, "-" + std::to_string(damage),
                                 mine ? rgba(255, 90, 70) : rgba(255, 236, 200)});
        // Only blows to the local character shake by damage: 10 points give 5, which then
        // outweighs the 4 of a critical.
        if (mine) presentation.shake = std::max(presentation.shake, static_cast<float>(damage) * 0.3f + 2.0f);
    } else if (const auto* thrown = std::get_if<ev::Thrown>(&event)) {
        // Uses the tile and no entity, so the blast shows even where nobody stands.
        const Vec2 c = tileCentre(thrown->tile);
        burstParticles(c.x, c.y, 6.0f, 50, rgba(255, 214, 100), 110.0f, still, false, 2.0f);
        burstParticles(c.x, c.y, 6.0f, 40, rgba(240, 120, 40), 80.0f, still, false, 2.0f);
        burstParticles(c.x, c.y, 4.0f, 25, rgba(60, 52, 46), 70.0f, still, false, 1.0f);
        burstParticles(c.x, c.y, 10.0f, 30, rgba(80, 72, 66, 200), 30.0f, still, true, 3.0f);
        presentation.shake = std::max(presentation.shake, 7.0f);
        // Starts the white-out that updateParticles paints and fades.
        presentation.blastFlash = 1.0f;
    } else if (const auto* died = std::get_if<ev::Died>(&event)) {
        const Entity* victim = entityById(world, died->entity);
        if (victim == nullptr) return;
        const Vec2 p = entityScreenPos(*victim);
        const BloodLook blood = bloodOf(*victim);
        burstParticles(p.x, p.y, 18.0f, 24, blood.color, 50.0f, still, false, 1.0f);
        // Victims whose look includes sparks also give off a shower of them and dark smoke.
        if (blood.sparks) {
            burstParticles(p.x, p.y, 20.0f, 30, rgba(255, 230, 140), 110.0f, still, false, 1.0f);
            burstParticles(p.x, p.y, 20.0f, 16, rgba(70, 66, 62, 200), 20.0f, still, true, 3.0f);
        }
    } else if (const auto* gore = std::get_if<ev::Gore>(&event)) {
        const Entity* victim = entityById(world, gore->entity);
        if (victim == nullptr) return;
        const Vec2 p = entityScreenPos(*victim);
        const auto style = content.deathStyles.find(gore->style);
        // Only a known style that leaves ash burns with embers and smoke. Any other, unknown
        // styles included, bursts in the victim's blood colour.
        if (style != content.deathStyles.end() && style->second.corpse == "ash") {
            burstParticles(p.x, p.y, 20.0f, 60, rgba(255, 170, 60), 30.0f, still, true, 2.0f);
            burstParticles(p.x, p.y, 30.0f, 40, rgba(70, 64, 60, 190), 25.0f, still, true, 3.0f);
        } else {
            burstParticles(p.x, p.y, 20.0f, 50, bloodOf(*victim).color, 100.0f, still, false, 2.0f);
        }
    }
}

// Moves the particles, drops the dead ones, then paints the white-out and the living. The list
// order is also the paint order, and the flash comes first so that the particles stay visible over
// it.
void Game::updateParticles(Canvas& canvas, double seconds) {
    // A long stall advances the effects by at most 0.1 seconds, and a negative time by nothing.
    const float dt = std::clamp(static_cast<float>(seconds), 0.0f, 0.1f);
    for (Particle& p : presentation.particles) {
        p.life -= dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        if (p.still) continue;
        if (p.smoke) {
            p.height += p.vz * dt;
            p.vx *= 0.97f;
        } else {
            p.vz -= 260.0f * dt;
            p.height += p.vz * dt;
            // On reaching the ground a particle loses all its speed and lies there until its life
            // runs out.
            if (p.height < 0.0f) p.vx = p.vy = p.height = p.vz = 0.0f;
        }
    }
    // Removal comes before painting, so a particle that has just expired is not drawn once more.
    std::erase_if(presentation.particles, [](const Particle& p) { return p.life <= 0.0f; });
    if (presentation.blastFlash > 0.0f) {
        // Painted before it decays, so the first frame has the full alpha of 150. At 5 per second
        // the flash is gone after 0.2 seconds.
        canvas.fillRect(0.0f, 0.0f, static_cast<float>(canvas.targetWidth), static_cast<float>(canvas.targetHeight),
                        rgba(255, 240, 210, static_cast<uint32_t>(presentation.blastFlash * 150.0f)));
        presentation.blastFlash = std::max(0.0f, presentation.blastFlash - 5.0f * dt);
    }
    // Falls by 18 per second and stops at zero: the 7 of a blast lasts about 0.4 seconds.
    presentation.shake = std::max(0.0f, presentation.shake - 18.0f * dt);
    for (const Particle& p : presentation.particles) {
        // The share of life left, from 1 down to 0; a fullLife of zero counts as spent and is not
        // divided by.
        const float e = std::clamp(p.fullLife > 0.0f ? p.life / p.fullLife : 0.0f, 0.0f, 1.0f);
        Color color = p.color;
        float edge = p.size;
        if (p.smoke) {
            // Smoke thins and swells as it ages: at half its life it has half the alpha and 1.5
            // times the size. Other particles keep colour and size until they vanish.
            color = withAlpha(color, static_cast<uint32_t>(static_cast<float>(alphaOf(color)) * e));
            edge = p.size * (2.0f - e);
        }
        // Height is subtracted because y grows downwards on the canvas. Rounding puts the squares
        // on whole pixels.
        canvas.fillRect(std::round(p.x - presentation.camera.x - edge / 2.0f),
                        std::round(p.y - p.height - presentation.camera.y - edge / 2.0f), edge, edge, color);
    }
}

// Ages, draws and then removes the texts. Without a font it returns before any of that, so their
// ages stand still.
void Game::drawFloatingTexts(Canvas& canvas, double seconds) {
    const Font* face = font(canvas);
    if (face == nullptr) return;
    const float dt = std::clamp(static_cast<float>(seconds), 0.0f, 0.1f);
    for (FloatingText& text : presentation.floatingTexts) {
        text.age += dt;
        const Vec2 p =
            worldToCanvas(canvas, {text.position.x - presentation.camera.x, text.position.y - presentation.camera.y});
        const float x = std::round(p.x - static_cast<float>(face->textWidth(text.text)) / 2.0f);
        // The rise of 18 pixels per second is applied after worldToCanvas, so it is measured on
        // the canvas and not in the world.
        const float y = std::round(p.y - text.age * 18.0f);
        // Opaque until age 0.2, then fading evenly to nothing at 1.2; at 0.7 the alpha is 127.
        const auto alpha = static_cast<uint32_t>(std::clamp(1.2f - text.age, 0.0f, 1.0f) * 255.0f);
        // The dark copy goes first, one pixel down and right, and shares the alpha so that shadow
        // and text fade together.
        canvas.drawText(*face, x + 1.0f, y + 1.0f, text.text, rgba(20, 16, 12, alpha));
        canvas.drawText(*face, x, y, text.text, withAlpha(text.color, alpha));
    }
    // The limit matches the age at which the alpha reaches zero, so no text disappears while it
    // can still be seen.
    std::erase_if(presentation.floatingTexts, [](const FloatingText& t) { return t.age > 1.2f; });
}

}  // namespace qm::game
