/*
 * Plays out one attack on the world in place and appends what happened to `events`.
 * `World::attack` charges the attacker first, then takes one of two paths: a blast over the actors
 * near a landing tile, or a single blow with its damage steps, boss phases and the aftermath in
 * `afterTheBlow`. Both paths finish by using up the thrown item, spending ammunition and testing
 * for the end of the fight, in that order. Downing, morale and boss effects may change the entity
 * list, so actors are passed on by id and looked up again after such calls instead of keeping a
 * pointer.
 */
#include "rules/attacks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"

namespace qm {

namespace {

// The side is read from the instance id alone: an entity without one counts as the players', and
// one with it can be turned hostile or taken down alive below.
bool onPlayersSide(const Entity& e) { return e.instance.empty(); }

// One of the item from the first stack that holds it; the stack goes when it runs out.
void takeOneFromFirstStack(Inventory& inventory, const std::string& item) {
    for (auto it = inventory.items.begin(); it != inventory.items.end(); ++it) {
        if (it->item != item || it->count <= 0) continue;
        // Erasing invalidates `it`, so the return must follow at once. With stacks of 1 and 3 of
        // the item, the first goes and the second keeps its 3.
        if (--it->count <= 0) inventory.items.erase(it);
        return;
    }
}

// Hit or miss, a player character's shot costs a round; NPCs and companions never run dry.
void spendAmmunition(World& world, uint32_t attacker, const Attack& used) {
    Entity* e = world.findEntity(attacker);
    if (e && !used.ammo.empty() && isPlayerCharacter(*e) && e->inventory) removeItem(e->inventory->items, used.ammo, 1);
}

// The attacker's damage bonuses (co-op scaling, perks, perks against the body plan) on a rolled damage.
struct Boosted {
    int32_t damage = 0;
    // Handed back with the damage because armour comes off later, in the caller, which passes
    // `vs.pierce` on as `ignoresArmour`.
    VsBodyBonus vs;
};
Boosted boostedDamage(const World& world, const ContentDB& content, const Entity* attacker, const Entity& target,
                      const Attack& used, int32_t rolled) {
    Boosted out{rolled, {}};
    // Without an attacker or a sheet the roll passes through unchanged, with no body bonus either.
    if (!attacker || !attacker->sheet) return out;
    const CharacterSheet& sheet = *attacker->sheet;
    if (const BodyPlan* plan = bodyPlanOf(world, content, target)) out.vs = perkVsBody(content, sheet, plan->id);
    const PerkTotals totals = perkTotals(content, sheet, used.skill);
    // The bonuses are added up before the one multiplication, so they don't compound: 10 co-op, 20
    // perk and 25 body make 155%, and a roll of 12 becomes 18 (18.6 cut down).
    const int64_t percent = int64_t{sheet.bonusDamagePercent} + totals.damagePercent + out.vs.damagePercent + 100;
    out.damage = saturate(int64_t{rolled} * percent / 100);
    return out;
}

// The stun, the aimed zone and the target's fate, for a target that is still there after the boss phases.
void afterTheBlow(World& world, const ContentDB& content, uint32_t attackerId, uint32_t targetId, const Attack& used,
                  const BodyZone* zone, bool hit, bool critical, const NpcTemplate* npc,
                  std::vector<SimEvent>& events) {
    // The caller has just checked that the target exists and has combat state, so neither is
    // tested here.
    Entity* t = world.findEntity(targetId);
    const bool standing = t->combat->hp > 0;
    const int32_t s = stunApLoss(content, t->sheet ? &*t->sheet : nullptr, used.stunAp);
    // A stun raises the penalty to `s` and doesn't stack: a penalty of 1 with `s` 2 becomes 2,
    // while one of 3 stays 3 and sends no event.
    if (s > 0 && hit && standing && t->combat->apPenalty < s) {
        t->combat->apPenalty = s;
        events.push_back(ev::Stunned{static_cast<int32_t>(targetId), s});
    }
    if (zone && hit && standing) {
        // The zone's loss is added on top, so it has to come after the stun: stun 2 and zone 3
        // give 5, but in the other order the stun would vanish under the 3.
        t->combat->apPenalty = saturate(int64_t{t->combat->apPenalty} + zone->apLoss);
        if (zone->disarm && t->inventory && !t->inventory->weapon.empty()) {
            // Copied before the slot is cleared, as the name is still needed to take the item out
            // of the stacks, to make the drop and to fill the event.
            const std::string item = t->inventory->weapon;
            t->inventory->weapon.clear();
            takeOneFromFirstStack(*t->inventory, item);
            GroundItem drop;
            drop.id = "dropped_" + std::to_string(world.nextDropId);
            world.nextDropId = saturate(int64_t{world.nextDropId} + 1);
            drop.map = world.map;
            drop.pos = t->pos;
            drop.stack = ItemStack{item, 1};
            world.ground.push_back(std::move(drop));
            events.push_back(ev::WeaponDropped{static_cast<int32_t>(targetId), item});
        }
    }

    // An instanced target at 0 hp gets a chance to be downed alive: outright from a non-lethal
    // attack, by a roll if its template allows capture. Others at 0 hp go straight to
    // `downOrKill`.
    if (t->combat->hp <= 0 && !t->instance.empty()) {
        bool downed = false;
        if (used.nonLethal) {
            world.setDowned(content, targetId, 2, events);
            downed = true;
        } else if (npc && npc->capture && npc->capture->mostlyAlivePercent > 0) {
            Pcg32 roll = rollStream(world.rng, world.tick, mostlyAliveRollKey(attackerId, targetId));
            if (roll.chance(npc->capture->mostlyAlivePercent)) {
                world.setDowned(content, targetId, 3, events);
                downed = true;
            }
        }
        // The hp after `setDowned` decides: still at 0 or below, the target goes on to
        // `downOrKill`; if it was lifted above 0, the downing counts as a hit taken and morale is
        // checked.
        const Entity* after = world.findEntity(targetId);
        if (after && after->combat && after->combat->hp <= 0)
            world.downOrKill(content, targetId, attackerId, events, critical);
        else if (downed && hit) world.checkMorale(content, targetId, events);
    } else if (t->combat->hp <= 0) {
        world.downOrKill(content, targetId, attackerId, events, critical);
    } else if (hit) {
        world.checkMorale(content, targetId, events);
    }
}

}  // namespace

// The attacker fills the high half and the target is mixed into the low bits, so swapping the two
// gives another key. Attacker 1 on target 2 gives 0x16370 here and 0x16d63 below; the differing
// constants keep the two rolls of one pair in one tick apart.
uint32_t critRollKey(uint32_t attacker, uint32_t target) { return (attacker * 65536u + 0x6372u) ^ target; }
uint32_t mostlyAliveRollKey(uint32_t attacker, uint32_t target) { return (attacker * 65536u + 0x6d61u) ^ target; }

TilePos stepToward(TilePos from, TilePos toward) {
    // The differences are taken in 64 bits, so far-apart coordinates can't overflow. From (7,4)
    // toward (3,9) the result is (6,5).
    return {saturate(int64_t{from.x} + sign(saturate(int64_t{toward.x} - from.x))),
            saturate(int64_t{from.y} + sign(saturate(int64_t{toward.y} - from.y)))};
}

int32_t criticalDamage(int32_t damage, int32_t critDamagePercent) {
    const int64_t d = int64_t{damage} * critDamagePercent;
    // Anything under 200 would come to 1 or less after the division, so it is 1 directly, negative
    // products included. Damage 9 at 150% is 1350, giving 13.
    return d < 200 ? 1 : static_cast<int32_t>(std::min<int64_t>(d / 100, INT32_MAX));
}

int32_t damageThroughArmour(int32_t damage, int32_t reduction, int32_t pierce, bool ignoresArmour) {
    if (ignoresArmour) return std::max(1, damage);
    // Pierce can cancel the reduction but not turn it into extra damage: 10 against reduction 6
    // with pierce 2 leaves 6, and against reduction 3 with pierce 5 it stays 10.
    return std::max(1, saturate(int64_t{damage} - std::max<int64_t>(0, int64_t{reduction} - pierce)));
}

// Does nothing unless both actors are living. A null `zone` means an unaimed attack. Neither
// distance nor remaining AP is tested here, so the caller must have settled both.
void World::attack(const ContentDB& content, uint32_t attackerId, uint32_t targetId, std::vector<SimEvent>& events,
                   const BodyZone* zone) {
    Entity* a = findEntity(attackerId);
    Entity* t = findEntity(targetId);
    if (!living(a) || !living(t)) return;
    const CombatRules& rules = content.config.combat;
    // Read once, so that damage, stun and ammunition all come from the same weapon even if an
    // inventory changes on the way.
    const Attack used = weaponAttack(content, *a);
    const bool aimed = zone != nullptr;
    const std::string zoneId = aimed ? zone->id : std::string();
    const BodyZone zoneCopy = aimed ? *zone : BodyZone{};

    // The cost is worked out while `attacksThisTurn` still leaves this attack out; counting first
    // would show `attackApCost` one attack too many.
    a->combat->ap -= attackApCost(content, *a, aimed);
    a->combat->attacksThisTurn = saturate(int64_t{a->combat->attacksThisTurn} + 1);
    a->facing = facingToward(a->pos, t->pos);
    // Kept as a value because the blast loop needs it after calls that may leave `a` dangling.
    const bool playerSideAttacker = onPlayersSide(*a);

    if (used.blastRadius >= 1) {
        // A blast: the throw lands on the target or, missing, one tile short toward the thrower.
        const int32_t h = hitChance(content, *a, *t, this);
        TilePos landing = t->pos;
        if (!rng.chance(h)) landing = stepToward(t->pos, a->pos);
        const int32_t r = used.blastRadius;
        events.push_back(ev::Thrown{static_cast<int32_t>(attackerId), landing, r, used.sound});
        if (!rules.blastDecal.empty()) decals.push_back(Decal{map, landing, rules.blastDecal, "fx.gore"});

        // Ids are gathered before any damage, since downing and morale may change `entities`
        // during the loop. Neither side nor thrower is excluded, so a thrower within the radius is
        // hit too. The order of `entities` fixes the order of the damage draws.
        std::vector<uint32_t> victims;
        for (const Entity& e : entities)
            if (living(&e) && tileDistance(e.pos, landing) <= r) victims.push_back(e.id);
        for (uint32_t id : victims) {
            Entity* v = findEntity(id);
            if (!living(v)) continue;
            const int32_t rolled = rng.range(used.damageMin, used.damageMax);
            Boosted b = boostedDamage(*this, content, findEntity(attackerId), *v, used, rolled);
            // Off the landing tile a victim takes two thirds, cut down: 10 becomes 6. Armour comes
            // off afterwards and still lets at least 1 through.
            if (v->pos != landing) b.damage = saturate(2 * int64_t{b.damage} / 3);
            const int32_t damage =
                damageThroughArmour(b.damage, armourTotals(content, *v).reduction, used.pierce, b.vs.pierce);
            v->combat->hp = saturate(int64_t{v->combat->hp} - damage);
            if (playerSideAttacker && !v->instance.empty()) v->combat->hostile = true;
            events.push_back(ev::AttackResolved{static_cast<int32_t>(attackerId), static_cast<int32_t>(id), 100,
                                                true, damage, std::string(), true, false});
            if (v->combat->hp <= 0) downOrKill(content, id, attackerId, events, false);
            else checkMorale(content, id, events);
        }
        useUpThrown(attackerId, used);
        spendAmmunition(*this, attackerId, used);
        checkFightOver(content, events);
        return;
    }

    const int32_t h = aimed ? aimedHitChance(content, *a, *t, zoneCopy, this) : hitChance(content, *a, *t, this);
    const bool hit = rng.chance(h);
    int32_t damage = 0;
    bool critical = false;
    if (hit) {
        // Damage is drawn only on a hit; a miss leaves it at 0 and skips straight to the hostility
        // mark and the event.
        int32_t d = rng.range(used.damageMin, used.damageMax);
        Boosted b = boostedDamage(*this, content, a, *t, used, d);
        d = b.damage;
        if (a->sheet) d = std::max(1, saturate(int64_t{d} * meleeDamagePercent(content, *a->sheet, used) / 100));
        // Melee and zone percentages are applied one after the other, each cut to whole points: 12
        // at 120% is 14, then at 150% it is 21. A low zone percentage may give 0 here, which both
        // branches below lift to 1.
        if (aimed) d = saturate(int64_t{d} * zoneCopy.damagePercent / 100);
        if (rules.critPercent > 0) {
            const int32_t c = critChance(content, a->sheet ? &*a->sheet : nullptr, used, aimed);
            Pcg32 roll = rollStream(rng, tick, critRollKey(attackerId, targetId));
            critical = roll.chance(c);
        }
        // A critical skips armour altogether: 20 at 200% deals 40 whatever the reduction.
        if (critical) damage = criticalDamage(d, rules.critDamagePercent);
        else damage = damageThroughArmour(d, armourTotals(content, *t).reduction, used.pierce, b.vs.pierce);
        // Tested before the flag is set on the next line, so only the first single-target hit of a
        // fight is halved; misses and blasts don't use it up. 7 becomes 3, and 1 stays 1.
        if (t->sheet && !t->combat->hitThisFight && perkTotals(content, *t->sheet, "").firstHitHalved)
            damage = std::max(1, damage / 2);
        t->combat->hitThisFight = true;
        t->combat->hp = saturate(int64_t{t->combat->hp} - damage);
    }
    // Stands outside the hit branch: a missed attack from the players' side provokes the target as
    // well.
    if (playerSideAttacker && !t->instance.empty()) t->combat->hostile = true;
    events.push_back(ev::AttackResolved{static_cast<int32_t>(attackerId), static_cast<int32_t>(targetId), h, hit,
                                        damage, zoneId, false, critical});

    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *t);
    if (hit && t->combat->hp > 0 && npc && npc->boss && t->sheet) {
        // Taken once before the loop, so effects that alter the boss's maximum don't move the
        // thresholds of later phases in this attack.
        const int32_t m = std::max(1, maxHp(content, *t->sheet));
        const std::vector<BossPhase>& phases = npc->boss->phases;
        // One heavy hit may pass several phases; each one's effects may change the world, so re-find.
        for (Entity* b = findEntity(targetId); b && b->combat;) {
            const int32_t phase = b->combat->bossPhase;
            if (phase < 0 || phase >= static_cast<int32_t>(phases.size())) break;
            const BossPhase& p = phases[static_cast<std::size_t>(phase)];
            // Compared by products to avoid rounding: with a maximum of 200 and `belowPercent` 50,
            // 100 hp stops here and 99 starts the phase.
            if (int64_t{b->combat->hp} * 100 >= int64_t{m} * p.belowPercent) break;
            // Raised before the effects run, so each phase is entered once and the next round
            // looks at the following one. The event therefore reports 1 for the first phase.
            b->combat->bossPhase += 1;
            if (!p.weapon.empty() && b->inventory && countItem(b->inventory->items, p.weapon) >= 1)
                b->inventory->weapon = p.weapon;
            events.push_back(ev::PlainLine{static_cast<int32_t>(targetId), b->combat->bossPhase, p.line});
            applyEffects(content, p.effects, targetId, events);
            b = findEntity(targetId);
        }
    }

    // The phase effects may have moved or removed the target, so the earlier pointer can't be used
    // any more.
    t = findEntity(targetId);
    if (t && t->combat) afterTheBlow(*this, content, attackerId, targetId, used, aimed ? &zoneCopy : nullptr, hit,
                                     critical, npc ? &*npc : nullptr, events);

    useUpThrown(attackerId, used);
    spendAmmunition(*this, attackerId, used);
    // Comes last, so that it sees the downs, deaths and morale results of this attack.
    checkFightOver(content, events);
}

void World::useUpThrown(uint32_t attackerId, const Attack& used) {
    Entity* e = findEntity(attackerId);
    if (!e || !used.thrown || !e->inventory || e->inventory->weapon.empty()) return;
    const std::string item = e->inventory->weapon;
    takeOneFromFirstStack(*e->inventory, item);
    // The slot is emptied with the last one only: throwing one of two leaves the other in hand.
    if (countItem(e->inventory->items, item) <= 0) e->inventory->weapon.clear();
}

}  // namespace qm
