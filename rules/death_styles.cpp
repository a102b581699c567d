/*
 * Chooses a look for a kill and applies it to the body and the map. styleDeath settles on one
 * style, then moves the victim, marks the floor, sets the corpse and reports the event, in that
 * order, because the mark belongs where the body comes to rest. Rolled styles pass through
 * styleFits and are weighed by styleWeight; styles named by id skip both. killWithStyle takes a
 * named style and leaves the death itself to downOrKill.
 */
#include "rules/death_styles.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"

namespace qm {

namespace {

// One attempt at a roll: the percent chance that it happens, and the highest style tier it may
// draw from.
struct Candidate {
    int32_t chance = 0;
    int32_t tier = 1;
};

// The killer's strongest flourish (the first of equal tiers) and the largest shake among all of them.
struct Flourishes {
    std::optional<DeathFlourish> best;
    int32_t shakeAp = 0;
};
// Best and shake are gathered separately, so they may come from different perks: tier 3 with shake
// 0 beside tier 1 with shake 2 gives best tier 3 and shakeAp 2. A killer without a sheet has
// neither.
Flourishes flourishesOf(const ContentDB& content, const Entity& killer) {
    Flourishes out;
    if (!killer.sheet) return out;
    for (const PerkEffects* effects : activePerkEffects(content, *killer.sheet)) {
        if (!effects->deathFlourish) continue;
        const DeathFlourish& f = *effects->deathFlourish;
        if (!out.best || f.tier > out.best->tier) out.best = f;
        out.shakeAp = std::max(out.shakeAp, f.shakeAp);
    }
    return out;
}

const DeathStyleDef* rollStyle(const World& world, const ContentDB& content, uint32_t victim, const Entity& killer,
                               bool critical, const Flourishes& flourishes) {
    const CombatRules& rules = content.config.combat;
    std::vector<Candidate> candidates;
    // A critical blow uses the higher of the two tiers: critStyleTier 2 with a tier 3 flourish
    // allows tier 3.
    if (critical && rules.critStyleTier > 0)
        candidates.push_back(
            {100, flourishes.best ? std::max(rules.critStyleTier, flourishes.best->tier) : rules.critStyleTier});
    if (flourishes.best) candidates.push_back({flourishes.best->chancePercent, flourishes.best->tier});
    if (rules.styleChance >= 1) candidates.push_back({rules.styleChance, 1});

    // The world is const here, so these draws do not advance its own generator. All candidates
    // share this one stream, so their order affects the result.
    Pcg32 stream = rollStream(world.rng, world.tick, victim);
    const Attack& weapon = weaponAttack(content, killer);
    for (const Candidate& c : candidates) {
        if (!stream.chance(c.chance)) continue;
        std::vector<const DeathStyleDef*> eligible;
        int64_t total = 0;
        for (const auto& [id, style] : content.deathStyles)
            if (styleFits(style, c.tier, weapon.skill, weapon.fx)) {
                eligible.push_back(&style);
                total += styleWeight(style);
            }
        // bounded takes 32 bits, so a larger total would be cut short by the cast. A candidate
        // with nothing to pick gives way to the next one, just as a failed chance does.
        if (eligible.empty() || total <= 0 || total > UINT32_MAX) continue;
        // Each weight is taken off r until it drops below zero. With weights 5 and 3, r runs from
        // 0 to 7: 0 to 4 pick the first style, 5 to 7 the second.
        int64_t r = stream.bounded(static_cast<uint32_t>(total));
        for (const DeathStyleDef* style : eligible) {
            r -= styleWeight(*style);
            if (r < 0) return style;
        }
        return eligible.back();
    }
    return nullptr;
}

const DeathStyleDef* findStyle(const ContentDB& content, const std::string& id) {
    auto it = content.deathStyles.find(id);
    return it == content.deathStyles.end() ? nullptr : &it->second;
}

}  // namespace

// The division drops the remainder: a rare weight of 11 counts as 2. The floor of 1 keeps small
// rare weights in the draw, where 3 / 4 would give 0.
int32_t styleWeight(const DeathStyleDef& style) {
    if (!style.rare) return style.weight;
    return style.weight >= 8 ? style.weight / 4 : 1;
}

// An empty skill or effect list sets no limit; when both are filled, both must match. A rare style
// needs a roll of tier 3 even if its own tier is 1, and a weaponOnly style is never rolled, only
// named.
bool styleFits(const DeathStyleDef& style, int32_t tier, std::string_view skill, std::string_view fx) {
    if (style.weaponOnly || style.tier > tier) return false;
    if (style.rare && tier < 3) return false;
    if (!style.skills.empty() && !listContains(style.skills, skill)) return false;
    if (!style.fx.empty() && !listContains(style.fx, fx)) return false;
    return true;
}

void World::styleDeath(const ContentDB& content, uint32_t victim, uint32_t killer, bool critical,
                       std::vector<SimEvent>& events) {
    Entity* v = findEntity(victim);
    const Entity* k = findEntity(killer);
    if (!v || !k) return;

    const DeathStyleDef* style = nullptr;
    if (!queuedDeathStyles.empty()) {
        // Copied before the erase, which would leave a reference to the front dangling. The entry
        // is used up even if the content has no such style, and the choice then moves on to the
        // weapon.
        const std::string id = queuedDeathStyles.front();
        queuedDeathStyles.erase(queuedDeathStyles.begin());
        style = findStyle(content, id);
    }
    if (!style) style = findStyle(content, weaponAttack(content, *k).killStyle);
    const Flourishes flourishes = flourishesOf(content, *k);
    if (!style && k->sheet && !content.deathStyles.empty())
        style = rollStyle(*this, content, victim, *k, critical, flourishes);
    if (!style) return;

    if (style->knockbackTiles > 0 && v->pos != k->pos) {
        const ComposedMap here = currentMap(content);
        if (const MapDoc* m = here.get()) {
            // One step directly away from the killer on each axis: killer at (2,5) and victim at
            // (4,6) give (1,1). On a shared tile both signs would be 0, so that case is left out
            // above.
            const TilePos dir{sign(saturate(int64_t{v->pos.x} - k->pos.x)),
                              sign(saturate(int64_t{v->pos.y} - k->pos.y))};
            for (int32_t i = 0; i < style->knockbackTiles; ++i) {
                const TilePos next{saturate(int64_t{v->pos.x} + dir.x), saturate(int64_t{v->pos.y} + dir.y)};
                // The push ends at the first tile that is off the map or blocked: a knockback of 3
                // with a wall on the second tile moves the body by 1.
                if (!m->contains(next) || isWalkable(content, *m, next, victim) == 0) break;
                v->pos = next;
            }
        }
    }
    if (!style->decal.empty()) decals.push_back(Decal{map, v->pos, style->decal, "fx.gore"});
    if (v->combat) v->combat->corpse = style->corpse;
    events.push_back(ev::Gore{static_cast<int32_t>(victim), static_cast<int32_t>(killer), style->id});

    // A player's flourish shakes the hostiles who saw the kill.
    if (!k->sheet || flourishes.shakeAp <= 0 || !k->instance.empty() || k->companion) return;
    int32_t shaken = 0;
    // Taken after the knockback, so the distance is measured from where the body came to rest.
    const TilePos at = v->pos;
    for (Entity& e : entities) {
        if (e.id == victim || e.id == killer || !e.combat || e.combat->dead || !e.combat->hostile) continue;
        if (tileDistance(e.pos, at) > 5 || isSteady(content, e.sheet ? &*e.sheet : nullptr)) continue;
        // The penalty is capped at 3, so several kills in a row cannot pile it up: 2 already there
        // plus a shake of 2 gives 3.
        e.combat->apPenalty = std::min<int64_t>(3, int64_t{e.combat->apPenalty} + flourishes.shakeAp);
        ++shaken;
    }
    if (shaken == 1) events.push_back(ev::Narration{"Somebody flinches, and loses a moment to it."});
    else if (shaken > 1) events.push_back(ev::Narration{"They flinch. Nobody wants to be next."});
}

void World::killWithStyle(const ContentDB& content, uint32_t entity, const std::string& style,
                          std::vector<SimEvent>& events) {
    const Entity* e = findEntity(entity);
    if (!e || !e->combat || e->combat->dead) return;
    downOrKill(content, entity, 0, events, false);
    const DeathStyleDef* s = findStyle(content, style);
    // Looked up again instead of reusing e, since downOrKill can run content effects in between.
    // An unknown style still kills, but leaves no mark.
    Entity* after = findEntity(entity);
    if (!s || !after) return;
    if (!s->decal.empty()) decals.push_back(Decal{map, after->pos, s->decal, "fx.gore"});
    if (after->combat) after->combat->corpse = s->corpse;
    events.push_back(ev::Gore{static_cast<int32_t>(entity), 0, s->id});
}

}  // namespace qm
