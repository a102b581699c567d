/*
 * Derives combat figures from the configured rules and a character sheet: hit points, action
 * points, critical chance, melee scaling and stun loss. The functions change nothing and build on
 * the effective stats and perk totals, so a changed perk or worn bonus shows at the next call.
 * `apPerTurn` draws on `chemTotals`, which in turn asks `isHabitSatisfied` whether withdrawal
 * applies. Functions that take the sheet as a pointer accept null for an actor without one.
 */
#include "rules/combat_numbers.h"

#include <algorithm>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"

namespace qm {

const ItemChem* chemOf(const ContentDB& content, const std::string& item) {
    const ItemDef* def = content.findItem(item);
    return def && def->chem ? &*def->chem : nullptr;
}

int32_t maxHp(const ContentDB& content, const CharacterSheet& sheet) {
    const CombatRules& rules = content.config.combat;
    // A read sheet may hold any level and bonus: each term is taken wide and saturated, so the sum and the
    // bonus's product stay inside 64 bits.
    const int64_t constitution = effectiveAttribute(content, sheet, content.config.constitutionStat);
    // Level 1 adds nothing. With base 20, 5 per constitution and 3 per level, constitution 6 at
    // level 3 gives 20 + 30 + 6 = 56, and a co-op bonus of 50% makes it 84.
    const int64_t base = int64_t{rules.hpBase} + saturate(rules.hpPerConstitution * constitution) +
                         saturate(rules.hpPerLevel * (int64_t{sheet.level} - 1)) + perkTotals(content, sheet, "").maxHp;
    const int64_t hp = saturate(base);
    return sheet.bonusHpPercent != 0 ? saturate(hp * (100 + int64_t{sheet.bonusHpPercent}) / 100) : saturate(hp);
}

int32_t apPerTurn(const ContentDB& content, const CharacterSheet& sheet) {
    const CombatRules& rules = content.config.combat;
    int64_t a = saturate(rules.apBase + int64_t{effectiveAttribute(content, sheet, content.config.reflexStat)} / 2);
    // The limits hold for the base and reflex part only; perks, chems and thirst come afterwards
    // and may carry the result past them, down to the final floor of 1.
    a = clampInt(static_cast<int32_t>(a), rules.apMin, rules.apMax);
    a += int64_t{perkTotals(content, sheet, "").maxAp} + chemTotals(content, sheet).ap;
    // A flat loss, the same for one parched day as for five.
    if (sheet.parched > 0) a -= content.config.upkeep.parchedAp;
    return std::max(1, saturate(a));
}

ChemTotals chemTotals(const ContentDB& content, const CharacterSheet& sheet) {
    ChemTotals t;
    for (const ActiveChem& active : sheet.chems)
        if (const ItemChem* chem = chemOf(content, active.item)) {
            t.ap += chem->ap;
            t.reduction += chem->reduction;
        }
    // `withdrawalAp` is added, so a loss has to be negative in the content. Each unsatisfied habit
    // counts on its own.
    for (const Habit& habit : sheet.habits)
        if (const ItemChem* hook = chemOf(content, habit.item))
            if (!isHabitSatisfied(content, sheet, habit)) t.ap += hook->withdrawalAp;
    return t;
}

bool isHabitSatisfied(const ContentDB& content, const CharacterSheet& sheet, const Habit& habit) {
    // Matches the addiction, not the item, so another chem of the same addiction satisfies the
    // habit too. `until` isn't looked at: an entry counts for as long as it is on the sheet.
    return std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ActiveChem& active) {
        const ItemChem* chem = chemOf(content, active.item);
        return chem && chem->addiction == habit.addiction;
    });
}

int32_t attributeOverPivot(const ContentDB& content, const CharacterSheet& sheet, std::string_view attribute) {
    if (attribute.empty()) return 0;
    return saturate(int64_t{effectiveAttribute(content, sheet, attribute)} - content.config.progression.attributePivot);
}

int32_t critChance(const ContentDB& content, const CharacterSheet* sheet, const Attack& attack, bool aimed) {
    const AttributeEffects& effects = content.config.attributeEffects;
    int64_t s = 0;
    int64_t k = 0;
    if (sheet) {
        if (!effects.critStat.empty())
            s = saturate(effects.critPerPoint * (int64_t{effectiveAttribute(content, *sheet, effects.critStat)} -
                                                 content.config.progression.attributePivot));
        // One point for each full 10 of skill above 50: 75 gives 2, and 50 or less gives 0.
        k = std::max<int64_t>(0, int64_t{effectiveSkill(content, *sheet, attack.skill)} - 50) / 10;
    }
    const int64_t c = s + (aimed ? 5 : 0) + k + attack.crit + content.config.combat.critPercent;
    // With 2 from the stat, 5 for aiming, 2 from skill, 3 from the weapon and 5 configured, the
    // chance is 17; whatever the sum, it stays within 0 to 50.
    return clampInt(saturate(c), 0, 50);
}

int32_t meleeDamagePercent(const ContentDB& content, const CharacterSheet& sheet, const Attack& attack) {
    const AttributeEffects& effects = content.config.attributeEffects;
    if (effects.meleeSkill.empty() || attack.skill != effects.meleeSkill || effects.meleeStat.empty()) return 100;
    const int64_t over =
        int64_t{effectiveAttribute(content, sheet, effects.meleeStat)} - content.config.progression.attributePivot;
    const int64_t f = saturate(effects.meleeDamagePerPoint * over);
    // The floor is 10%: -89 still gives 11, and anything lower gives 10. With 5 per point, 3
    // points over the pivot make 115.
    return f < -89 ? 10 : saturate(100 + f);
}

bool isSteady(const ContentDB& content, const CharacterSheet* sheet) {
    const AttributeEffects& effects = content.config.attributeEffects;
    if (!sheet || effects.steadyAt <= 0 || effects.critStat.empty()) return false;
    return effectiveAttribute(content, *sheet, effects.critStat) >= effects.steadyAt;
}

int32_t stunApLoss(const ContentDB& content, const CharacterSheet* sheet, int32_t stunAp) {
    const int32_t resistAt = content.config.attributeEffects.stunResistAt;
    const std::string& constitution = content.config.constitutionStat;
    // A threshold of 0 or less switches resistance off. Resisting takes off a single point, so a
    // stun of 1 drops to 0 and `afterTheBlow` skips it.
    const bool resists = sheet && resistAt > 0 && !constitution.empty() &&
                         effectiveAttribute(content, *sheet, constitution) >= resistAt;
    return std::max(0, stunAp - (resists ? 1 : 0));
}

const BodyZone* findZone(const BodyPlan* plan, std::string_view zone) {
    if (!plan) return nullptr;
    for (const BodyZone& z : plan->zones)
        if (z.id == zone) return &z;
    return nullptr;
}

}  // namespace qm
