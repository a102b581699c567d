// The commands of a fight, each checked and applied side by side: attacking and ending one's turn.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/path_grid.h"
#include "rules/progress.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

// Turns a fighter hostile and, if a battle is on, puts them at the end of the turn order unless
// they are in it. The fighter must have combat data, which is used here without a test.
void joinFight(World& world, Entity& fighter) {
    fighter.combat->hostile = true;
    if (!world.battle) return;
    std::vector<uint32_t>& order = world.battle->order;
    if (std::find(order.begin(), order.end(), fighter.id) == order.end()) order.push_back(fighter.id);
}

}  // namespace

CommandCheck World::checkAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c) const {
    const Player* slot = findPlayer(player);
    if (!slot) return refused("you can't");
    const Entity* e = findEntity(slot->entity);
    if (!e || !isActiveCombatant(*e)) return refused("you can't");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Entity* target = findEntity(c.target);
    if (!target || target->id == e->id || !isActiveCombatant(*target)) return refused("nothing to attack");
    // An entity without an instance counts as being on the player's side and can't be attacked.
    if (target->instance.empty()) return refused("on your side");
    const Attack& attack = weaponAttack(content, *e);
    if (isOutOfAmmo(content, *e)) {
        const ItemDef* ammo = content.findItem(attack.ammo);
        return refused("out of " + (ammo ? ammo->name : attack.ammo) + "s");
    }
    if (tileDistance(e->pos, target->pos) > attack.range) return refused("out of range");
    const bool aimed = !c.zone.empty();
    // The zone is looked up in the target's own body plan, so a zone that one kind of target has
    // may be refused for another.
    if (aimed && !findZone(bodyPlanOf(*this, content, *target), c.zone)) return refused("no such target zone");
    if (aimed && attack.blastRadius > 0) return refused("you can't aim a grenade at a knee");
    const ComposedMap composed = currentMap(content);
    if (const MapDoc* m = composed.get())
        if (!hasLineOfSight(content, *m, e->pos, target->pos)) return refused("no line of sight");
    // Turn, movement and AP matter only in a battle. Outside one the attack is accepted here, and
    // applyAttack starts the fight.
    if (!battle) return accepted();
    if (!isTurnOf(e->id)) return refused("not your turn");
    if (!e->path.empty()) return refused("still moving");
    const int32_t ap = e->combat ? e->combat->ap : 0;
    // The cost depends on whether the attack is aimed, so the same AP may pay for a plain attack
    // and not for an aimed one.
    if (ap < attackApCost(content, *e, aimed)) return refused("not enough AP");
    return accepted();
}

std::vector<SimEvent> World::applyAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c) {
    std::vector<SimEvent> events;
    Entity* attacker = playerEntity(*this, player);
    if (attacker) attacker->seat.clear();
    const uint32_t attackerId = attacker ? attacker->id : 0;

    Entity* target = findEntity(c.target);
    // A target that is already down is finished off, and the command ends there: no friends are
    // called and no fight is started.
    if (target && target->combat && target->combat->downed != 0) {
        finishDowned(content, attackerId, c.target, events);
        return events;
    }

    // Friends take sides only when the target wasn't hostile before. Once it is, further attacks
    // skip this block, so the call isn't repeated for the same target.
    if (target && target->combat && !target->combat->hostile && !target->instance.empty() && attacker) {
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *target);
        const ComposedMap composed = currentMap(content);
        const MapDoc* mapDoc = composed.get();
        if (npc && !npc->faction.empty() && mapDoc) {
            // Armed friends of the target's faction take its side: within 12 tiles when they see the target
            // or the attacker, within 4 when they only hear it.
            int32_t turned = 0;
            for (Entity& ally : entities) {
                // Passes over the target itself, entities without an instance, prisoners, those
                // down or already hostile, and those without a weapon in hand. The tests for
                // combat data and inventory must come before the values inside them are read.
                if (ally.id == target->id || ally.instance.empty() || !isActiveCombatant(ally) || ally.prisoner ||
                    ally.combat->downed != 0 || ally.combat->hostile || !ally.inventory ||
                    ally.inventory->weapon.empty())
                    continue;
                const std::optional<NpcTemplate>& allyNpc = npcTemplateOf(content, ally);
                if (!allyNpc || allyNpc->faction != npc->faction) continue;
                const bool sees = hasLineOfSight(content, *mapDoc, ally.pos, target->pos) ||
                                  hasLineOfSight(content, *mapDoc, ally.pos, attacker->pos);
                // The bounds are exclusive: at 12 tiles a friend who sees joins and at 13 not, and
                // one who only hears joins at 4 but not at 5.
                if (tileDistance(ally.pos, target->pos) >= (sees ? 13 : 5)) continue;
                joinFight(*this, ally);
                ++turned;
            }
            if (turned > 0) {
                const FactionDef* faction = content.findFaction(npc->faction);
                const std::string group =
                    faction && !faction->name.empty() ? faction->name : npc->name + "'s people";
                events.push_back(ev::Narration{
                    turned == 1 ? "One of " + group + " takes " + npc->name + "'s side."
                                : std::to_string(turned) + " of " + group + " take " + npc->name + "'s side."});
            }
        }
        if (battle) joinFight(*this, *target);
    }

    if (!battle) {
        // The target is made hostile before the fight starts, so that startFight already finds it
        // on the other side.
        if (target && target->combat) target->combat->hostile = true;
        startFight(content, attackerId, events);
        // Someone else may get the first turn. The command then ends with the fight begun and this
        // attack not carried out.
        if (!battle || !isTurnOf(attackerId)) return events;
    }

    // Stays null for an unaimed attack, which is how attack is told that no zone was chosen.
    const BodyZone* zone = nullptr;
    if (!c.zone.empty())
        if (const Entity* t = findEntity(c.target)) zone = findZone(bodyPlanOf(*this, content, *t), c.zone);
    attack(content, attackerId, c.target, events, zone);
    return events;
}

// A fighter who is still walking can't end the turn, so the path has to be empty first.
CommandCheck World::checkEndTurn(const ContentDB&, uint8_t player, const cmd::EndTurn&) const {
    const Player* slot = findPlayer(player);
    if (!slot || !isTurnOf(slot->entity)) return refused("not your turn");
    const Entity* e = findEntity(slot->entity);
    if (e && !e->path.empty()) return refused("still moving");
    return accepted();
}

// The player isn't needed here: the validator has made sure that the turn being ended is theirs.
std::vector<SimEvent> World::applyEndTurn(const ContentDB& content, uint8_t, const cmd::EndTurn&) {
    std::vector<SimEvent> events;
    endTurn(content, events);
    return events;
}

}  // namespace qm
