// Appliers of using an item (medicine, chems and the habits they can start), attacking, and ending one's
// turn in a fight. They run only on a command its validator accepted against the same world (the item's
// use, the target, the turn and the AP are checked there) and repeat none of those checks.
#include <algorithm>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/progress.h"
#include "sim/applier_support.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

namespace {

// The item's chem names a habit, and it is this one.
bool feedsHabit(const ContentDB& content, const std::string& item, const std::string& addiction) {
    // An unknown item, or one that is no chem, feeds no habit.
    const ItemDef* def = content.findItem(item);
    return def && def->chem && def->chem->addiction == addiction;
}

// The fighter must have combat data, as it is used here unchecked. Outside a battle only the
// hostile mark is set; inside one the fighter is also added to the end of the turn order, unless
// already in it.
void joinFight(World& world, Entity& fighter) {
    fighter.combat->hostile = true;
    if (!world.battle) return;
    std::vector<uint32_t>& order = world.battle->order;
    if (std::find(order.begin(), order.end(), fighter.id) == order.end()) order.push_back(fighter.id);
}

}  // namespace

std::vector<SimEvent> World::applyUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    const ItemDef* def = content.findItem(c.item);
    if (!e || !def || !def->use) return events;
    // The id is kept because the entity is looked up again after the effects have run.
    const uint32_t user = e->id;
    const ItemUse& use = *def->use;

    // The item is used up before its effects apply, so they already work on the reduced inventory.
    if (use.consumed && e->inventory) {
        removeItem(e->inventory->items, c.item, 1);
        e->inventory->unequipMissing();
    }
    events.push_back(ev::ItemUsed{eventId(user), c.item, use.message});

    const SkillUses& uses = content.config.skillUses;
    if (use.effects.heal > 0 && !uses.medicine.empty() && e->sheet) {
        // A skilled hand heals more: medicinePercent per point above the pivot, in whole percent.
        Effects effects = use.effects;
        // Skill at or below the pivot leaves the healing as written: it gives no bonus but also no
        // penalty.
        const int64_t d = int64_t{effectiveSkill(content, *e->sheet, uses.medicine)} - uses.medicinePivot;
        const int64_t bonus = d >= 1 ? uses.medicinePercent * d : 0;
        const int64_t healed = int64_t{effects.heal} * (bonus / 100 + 100) / 100;
        effects.heal = static_cast<int32_t>(std::min<int64_t>(healed, INT32_MAX));
        applyEffects(content, effects, user, events);
    } else {
        // Items that do not heal, a configuration without a medicine skill and users without a
        // sheet all get the effects exactly as the content gives them.
        applyEffects(content, use.effects, user, events);
    }

    // Effects can change the world, so the pointer from before them is not relied on, and the chem
    // part is skipped if the user is gone.
    e = findEntity(user);
    if (!def->chem || !e || !e->sheet) return events;
    const ItemChem& chem = *def->chem;
    CharacterSheet& sheet = *e->sheet;
    const uint64_t now = clockTick();
    // Must be worked out before the new dose is recorded, or it would always be true. A dose of
    // another item that feeds the same habit counts too.
    const bool dosedBefore = std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ActiveChem& a) {
        return a.item == c.item || (!chem.addiction.empty() && feedsHabit(content, a.item, chem.addiction));
    });
    const uint64_t ticksPerDay = content.config.ticksPerDay > 0 ? uint64_t(content.config.ticksPerDay) : 14400;
    // Negative hours count as none. Multiplying before dividing keeps the precision: 8 hours at
    // 14400 ticks a day give 115200 / 24 = 4800 ticks.
    const uint64_t duration = uint64_t(std::max(chem.hours, 0)) * ticksPerDay / 24;
    // Matched by item, not by habit, so two different chems that feed one habit each keep their
    // own end time.
    auto dose = std::find_if(sheet.chems.begin(), sheet.chems.end(),
                             [&](const ActiveChem& a) { return a.item == c.item; });
    // A second dose never shortens the one running, and the two do not add up.
    if (dose != sheet.chems.end())
        dose->until = std::max(dose->until, now + duration);
    else
        sheet.chems.push_back({c.item, now + duration});

    if (!chem.addiction.empty()) {
        auto habit = std::find_if(sheet.habits.begin(), sheet.habits.end(),
                                  [&](const Habit& h) { return h.addiction == chem.addiction; });
        // An existing habit only has its last dose renewed; the chance is not rolled again and no
        // second entry is made.
        if (habit != sheet.habits.end()) {
            habit->lastDose = now;
        } else if (chem.addictionChance > 0) {
            const std::string& constitution = content.config.constitutionStat;
            // Constitution 5 gives 0, 8 gives 6 and 3 gives -4, so a weak character's chance goes
            // up. Without a configured stat the value is 0.
            const int64_t toughness =
                constitution.empty() ? 0 : 2 * int64_t{effectiveAttribute(content, sheet, constitution)} - 10;
            // An addiction chance of 15 doubles to 30 for someone already dosed, and a toughness
            // of 6 brings it to 24.
            int64_t chance = int64_t{chem.addictionChance} * (dosedBefore ? 2 : 1) - toughness;
            // However tough, there is always some risk.
            chance = chance < 2 ? 1 : std::min<int64_t>(chance, 100);
            if (rng.chance(static_cast<int32_t>(chance))) {
                sheet.habits.push_back({chem.addiction, c.item, now});
                const std::string& name = chem.addictionName.empty() ? chem.addiction : chem.addictionName;
                events.push_back(ev::Narration{"You're hooked on " + name + ". It'll want feeding."});
            }
        }
    }
    // Comes last, once the doses and habits on the sheet are settled, so that it works from the
    // new state.
    refreshChemBonuses(content, sheet);
    return events;
}

std::vector<SimEvent> World::applyAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c) {
    std::vector<SimEvent> events;
    Entity* attacker = playerEntity(*this, player);
    if (attacker) attacker->seat.clear();
    const uint32_t attackerId = attacker ? attacker->id : 0;

    Entity* target = findEntity(c.target);
    // A target that is already down is finished off instead of attacked. This returns before any
    // ally is called or a fight is started.
    if (target && target->combat && target->combat->downed != 0) {
        finishDowned(content, attackerId, c.target, events);
        return events;
    }

    // Only an attack on someone not yet hostile calls in its friends; once the target is marked
    // hostile, later attacks skip this.
    if (target && target->combat && !target->combat->hostile && !target->instance.empty() && attacker) {
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *target);
        const ComposedMap composed = currentMap(content);
        const MapDoc* mapDoc = composed.get();
        if (npc && !npc->faction.empty() && mapDoc) {
            // Armed friends of the target's faction take its side: within 12 tiles when they see the target
            // or the attacker, within 4 when they only hear it.
            int32_t turned = 0;
            for (Entity& ally : entities) {
                // Prisoners, the downed, the unarmed and those already hostile stay out, so the
                // count below holds only those who change sides now.
                if (ally.id == target->id || ally.instance.empty() || !isActiveCombatant(ally) || ally.prisoner ||
                    ally.combat->downed != 0 || ally.combat->hostile || !ally.inventory ||
                    ally.inventory->weapon.empty())
                    continue;
                const std::optional<NpcTemplate>& allyNpc = npcTemplateOf(content, ally);
                if (!allyNpc || allyNpc->faction != npc->faction) continue;
                const bool sees = hasLineOfSight(content, *mapDoc, ally.pos, target->pos) ||
                                  hasLineOfSight(content, *mapDoc, ally.pos, attacker->pos);
                // The limits are exclusive: with sight 12 tiles joins and 13 does not, without it
                // 4 joins and 5 does not.
                if (tileDistance(ally.pos, target->pos) >= (sees ? 13 : 5)) continue;
                // If no battle is on yet this only marks the ally hostile, which happens before
                // startFight is called below.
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
        // Outside the faction test on purpose of the flow: a target without a faction or friends
        // joins the running battle too, after any allies.
        if (battle) joinFight(*this, *target);
    }

    if (!battle) {
        if (target && target->combat) target->combat->hostile = true;
        startFight(content, attackerId, events);
        // Starting the fight may give the first turn to someone else. The attack is then not
        // carried out, and the attacker has to order it again on its own turn.
        if (!battle || !isTurnOf(attackerId)) return events;
    }

    const BodyZone* zone = nullptr;
    // The zone stays null when the command names none. The target is looked up afresh because
    // startFight may have run since the first lookup.
    if (!c.zone.empty())
        if (const Entity* t = findEntity(c.target)) zone = findZone(bodyPlanOf(*this, content, *t), c.zone);
    attack(content, attackerId, c.target, events, zone);
    return events;
}

// The player number is ignored: whoever's turn is running is ended, which relies on the validator
// having checked the turn.
std::vector<SimEvent> World::applyEndTurn(const ContentDB& content, uint8_t, const cmd::EndTurn&) {
    std::vector<SimEvent> events;
    endTurn(content, events);
    return events;
}

}  // namespace qm
