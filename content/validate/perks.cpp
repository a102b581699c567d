// Perks: the field walk, then each rank's requirement and effects, and exclusions that must go both ways.
#include <algorithm>

#include "content/content_db.h"
#include "content/field_passes.h"
#include "content/schema/perk_fields.h"
#include "content/validate/validators.h"

namespace qm {

// Checks one perk in two steps: validatePerkDef runs the generic field walk over the record, and
// validatePerk applies the rules that span several fields or several perks. The second goes
// through the ranks, looking at the requirement, the stat modifiers and the body-plan bonus, and
// then through the exclusion list, where it looks up the other perks in the content database.
// Findings go to the shared Diagnostics with a path to the rank or entry at fault, and an error
// doesn't end the walk.
void validatePerkDef(const ValidateVisitor<PerkDef>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validatePerk(const PerkDef& perk, const ContentDB& content, Diagnostics& diagnostics, const std::string& file) {
    const auto& plans = content.config.combat.bodyPlans;
    for (std::size_t i = 0; i < perk.ranks.size(); ++i) {
        const PerkRankDef& rank = perk.ranks[i];
        const std::string at = indexPath("ranks", i);
        rank.requirement.check(diagnostics, file, keyPath(at, "requires"));
        const std::string effectsAt = keyPath(at, "effects");
        const PerkEffects& e = rank.effects;
        for (std::size_t j = 0; j < e.statModifiers.size(); ++j) {
            const StatBonus& m = e.statModifiers[j];
            const std::string modifierAt = indexPath(keyPath(effectsAt, "statModifiers"), j);
            // Equal emptiness means both names are set or both are missing, so one comparison
            // catches either mistake.
            if (m.attribute.empty() == m.skill.empty())
                diagnostics.error(file, modifierAt, "set exactly one of attribute or skill");
            if (m.amount == 0) diagnostics.warning(file, modifierAt, "modifier of 0 does nothing");
        }
        if (!e.vsBody.empty()) {
            if (std::none_of(plans.begin(), plans.end(), [&](const BodyPlan& p) { return p.id == e.vsBody; }))
                diagnostics.error(file, keyPath(effectsAt, "vsBody"),
                                  "unknown body plan '" + e.vsBody + "' (config combat.bodyPlans)");
        } else if (e.vsBodyPercent != 0 || e.vsBodyPierce) {
            diagnostics.warning(file, effectsAt, "vsBodyPercent/vsBodyPierce do nothing without vsBody");
        }
    }
    for (std::size_t i = 0; i < perk.exclusiveWith.size(); ++i) {
        const std::string& other = perk.exclusiveWith[i];
        const std::string at = indexPath("exclusiveWith", i);
        if (other == perk.id) {
            diagnostics.error(file, at, "a perk can't exclude itself");
            continue;
        }
        // A null result means no perk has that id, and nothing is reported for it here. If A lists
        // B but B doesn't list A, the error lands on A's entry, although the line to add belongs
        // in B.
        const PerkDef* def = content.findPerk(other);
        if (def && std::find(def->exclusiveWith.begin(), def->exclusiveWith.end(), perk.id) == def->exclusiveWith.end())
            diagnostics.error(file, at, "'" + other + "' must also list '" + perk.id + "' in exclusiveWith");
    }
}

}  // namespace qm
