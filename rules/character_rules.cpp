/*
 * Turns a character sheet and the content into usable numbers. `activePerkEffects` resolves the
 * held perks to their current ranks' effects, and `perkTotals`, `perkVsBody` and `statBonus` each
 * filter and sum that list. The effective attribute is base value plus bonus; the effective skill
 * adds to its own base and bonus a share of each linked attribute, so attribute bonuses reach
 * skills as well. Sums that include sheet values run in 64 bits and are saturated.
 */
#include "rules/character_rules.h"

#include <algorithm>

#include "content/content_db.h"
#include "rules/int_math.h"

namespace qm {

int32_t CharacterSheet::perkRank(const std::string& perk) const {
    auto it = std::lower_bound(perks.begin(), perks.end(), perk,
                               [](const SheetPerk& p, const std::string& wanted) { return p.perk < wanted; });
    // `lower_bound` stops at the first entry not below the wanted id, which may be another perk:
    // looking for "c" among "b" and "d" lands on "d", and the comparison turns that into 0.
    return it != perks.end() && it->perk == perk ? it->rank : 0;
}

CharacterSheet newCharacterSheet(const StatsDoc& stats) {
    CharacterSheet sheet;
    for (const StatDef& def : stats.attributes) sheet.attributes.push_back({def.id, def.defaultValue});
    for (const StatDef& def : stats.skills) sheet.skills.push_back({def.id, def.defaultValue});
    return sheet;
}

int32_t baseStatValue(const std::vector<StatValue>& own, const std::vector<StatDef>& defs, std::string_view id) {
    for (const StatValue& v : own)
        if (v.id == id) return v.value;
    if (const StatDef* def = findStatDef(defs, id)) return def->defaultValue;
    return 0;
}

std::vector<const PerkEffects*> activePerkEffects(const ContentDB& content, const CharacterSheet& sheet) {
    std::vector<const PerkEffects*> out;
    for (const SheetPerk& held : sheet.perks) {
        const PerkDef* def = content.findPerk(held.perk);
        // The test for a rank below 1 must come before the cast, as a negative rank would become a
        // huge index. Rank 2 reads `ranks[1]`.
        if (!def || held.rank < 1 || static_cast<std::size_t>(held.rank) > def->ranks.size()) continue;
        out.push_back(&def->ranks[static_cast<std::size_t>(held.rank) - 1].effects);
    }
    return out;
}

PerkTotals perkTotals(const ContentDB& content, const CharacterSheet& sheet, std::string_view skillInHand) {
    PerkTotals t;
    for (const PerkEffects* e : activePerkEffects(content, sheet)) {
        t.maxHp += e->maxHp;
        t.maxAp += e->maxAp;
        t.hitChance += e->hitChance;
        t.defense += e->defense;
        // An empty `damageSkill` counts for whatever is in hand. Called with an empty skill, the
        // function therefore collects just these general bonuses.
        if (e->damageSkill.empty() || e->damageSkill == skillInHand) t.damagePercent += e->damagePercent;
        if (e->apSkill.empty() || e->apSkill == skillInHand) t.apDiscount += e->apDiscount;
        t.xpPercent += e->xpPercent;
        t.healPercent += e->healPercent;
        t.regen += e->regen;
        // Here empty means that the perk grants nothing; without the first test, a call with an
        // empty skill would match every such perk.
        if (!e->freeFirstShot.empty() && e->freeFirstShot == skillInHand) t.freeFirstShot = true;
        if (!e->freeCheck.empty()) t.freeCheck = e->freeCheck;
        t.loneAp += e->loneAp;
        t.loneHit += e->loneHit;
        t.firstHitHalved = t.firstHitHalved || e->firstHitHalved;
    }
    return t;
}

VsBodyBonus perkVsBody(const ContentDB& content, const CharacterSheet& sheet, std::string_view bodyPlan) {
    VsBodyBonus b;
    // Perks without a body bonus hold an empty `vsBody`, which an empty plan id would match.
    if (bodyPlan.empty()) return b;
    for (const PerkEffects* e : activePerkEffects(content, sheet)) {
        if (e->vsBody != bodyPlan) continue;
        b.damagePercent += e->vsBodyPercent;
        b.pierce = b.pierce || e->vsBodyPierce;
    }
    return b;
}

int32_t statBonus(const ContentDB& content, const CharacterSheet& sheet, std::string_view id, bool isAttribute) {
    // A skill modifier has an empty attribute and the other way round: an empty id must not collect them.
    if (id.empty()) return 0;
    // A read sheet may hold any worn or dosed value: summed wide, the total stops at the ends of 32 bits.
    int64_t sum = 0;
    for (const PerkEffects* e : activePerkEffects(content, sheet))
        for (const StatBonus& m : e->statModifiers)
            if ((isAttribute ? m.attribute : m.skill) == id) sum = saturate(sum + m.amount);
    for (const StatValue& v : sheet.worn)
        if (v.id == id) sum = saturate(sum + v.value);
    for (const StatValue& v : sheet.dosed)
        if (v.id == id) sum = saturate(sum + v.value);
    return saturate(sum);
}

int32_t effectiveAttribute(const ContentDB& content, const CharacterSheet& sheet, std::string_view id) {
    if (id.empty()) return 0;
    return saturate(int64_t{baseStatValue(sheet.attributes, content.stats.attributes, id)} +
                    statBonus(content, sheet, id, true));
}

int32_t effectiveSkill(const ContentDB& content, const CharacterSheet& sheet, std::string_view skill) {
    if (skill.empty()) return 0;
    const Progression& progression = content.config.progression;
    int64_t sum = 0;
    // Links add up, so a skill may draw on several attributes. With pivot 5 and `perPoint` 2, an
    // attribute of 7 adds 4 and one of 3 takes 4 away.
    for (const AttributeSkill& link : progression.attributeSkills)
        if (link.skill == skill)
            sum = saturate(sum + saturate((int64_t{effectiveAttribute(content, sheet, link.attribute)} -
                                           progression.attributePivot) * link.perPoint));
    return saturate(sum + baseStatValue(sheet.skills, content.stats.skills, skill) +
                    statBonus(content, sheet, skill, false));
}

}  // namespace qm
