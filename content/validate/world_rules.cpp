// The world state's and the reputation tiers' own rules: ids, defaults and the tier table as a whole. The
// running game reads both records without checking them again, so they are checked once here.
#include <set>

#include "content/schema/config_reputation.h"
#include "content/schema/world_state.h"
#include "content/validate/validators.h"

namespace qm {

void validateWorldState(const WorldStateDoc& doc, Diagnostics& out, const std::string& file) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < doc.variables.size(); ++i) {
        const VariableDef& v = doc.variables[i];
        const std::string at = indexPath("variables", i);
        if (!seen.insert(v.id).second) out.error(file, keyPath(at, "id"), "duplicate variable '" + v.id + "'");
        if (v.type == VarType::Bool && v.defaultValue != 0 && v.defaultValue != 1)
            out.error(file, keyPath(at, "default"), "a bool default must be 0 or 1");
        if (v.type == VarType::Enum) {
            if (v.values.empty()) out.error(file, keyPath(at, "values"), "an enum needs values");
            else if (v.defaultValue < 0 || static_cast<std::size_t>(v.defaultValue) >= v.values.size())
                out.error(file, keyPath(at, "default"), "default is not an index into values");
        } else if (!v.values.empty()) {
            out.warning(file, keyPath(at, "values"), "values are only used by enums");
        }
    }
    std::set<std::string> rulesSeen;
    for (std::size_t j = 0; j < doc.rules.size(); ++j) {
        const RuleDef& r = doc.rules[j];
        const std::string at = indexPath("rules", j);
        if (!rulesSeen.insert(r.id).second) out.error(file, keyPath(at, "id"), "duplicate rule '" + r.id + "'");
        r.when.check(out, file, keyPath(at, "when"));
    }
}

void validateReputationTiers(const std::vector<ReputationTier>& tiers, Diagnostics& out, const std::string& file) {
    if (tiers.empty()) return;
    if (tiers[0].min != -100) out.error(file, "reputation[0].min", "the first tier must start at -100");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const std::string at = indexPath("reputation", i);
        const ReputationTier& t = tiers[i];
        if (!seen.insert(t.id).second) out.error(file, keyPath(at, "id"), "duplicate tier id '" + t.id + "'");
        if (i > 0 && tiers[i - 1].min >= t.min)
            out.error(file, keyPath(at, "min"), "tiers must be sorted by 'min', lowest first");
        if (t.refusesTalk && t.refuseLine.empty())
            out.warning(file, keyPath(at, "refuseLine"), "refuses to talk but has no line");
    }
}

}  // namespace qm
