// The world state's and the reputation tiers' own rules: ids, defaults and the tier table as a whole. The
// running game reads both records without checking them again, so they are checked once here.
#include <algorithm>
#include <set>

#include "content/schema/config_reputation.h"
#include "content/schema/world_state.h"
#include "content/validate/validators.h"

namespace qm {

// The variables' own look-ups, beside their checks: content validation and the game both use them.
int32_t VariableDef::valueIndex(const std::string& name) const {
    // Gives the position of the first match: with values "calm" and "angry", "angry" gives 1 and
    // "sad" gives -1. Callers must test for -1 before using it as an index.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == name) return static_cast<int32_t>(i);
    return -1;
}

// Falls back to the number where no name fits: for an enum of "calm" and "angry", 1 gives "angry"
// and 5 gives "5". A bool of 1 gives "1".
std::string VariableDef::valueText(int32_t value) const {
    if (type == VarType::Enum && value >= 0 && static_cast<std::size_t>(value) < values.size())
        return values[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

std::vector<std::string> unknownPlaceholders(std::string_view text, const std::vector<VariableDef>& variables) {
    std::vector<std::string> out;
    // The search resumes just after the opening brace, not after the closing one, so "{a{b}"
    // yields both "a{b" and "b".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open + 1);
        // With no closing brace after this one, no later opening brace can have one either, so the
        // scan ends.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const bool known = std::any_of(variables.begin(), variables.end(),
                                       [&](const VariableDef& d) { return d.id == name; });
        // Unknown names are added each time they occur: "{player} owes {gold}, {gold}" without a
        // variable `gold` gives "gold" twice.
        if (name == "player" || name == "water" || known) continue;
        out.emplace_back(name);
    }
    return out;
}

void validateWorldState(const WorldStateDoc& doc, Diagnostics& out, const std::string& file) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < doc.variables.size(); ++i) {
        const VariableDef& v = doc.variables[i];
        const std::string at = indexPath("variables", i);
        if (!seen.insert(v.id).second) out.error(file, keyPath(at, "id"), "duplicate variable '" + v.id + "'");
        if (v.type == VarType::Bool && v.defaultValue != 0 && v.defaultValue != 1)
            out.error(file, keyPath(at, "default"), "a bool default must be 0 or 1");
        if (v.type == VarType::Enum) {
            // An enum without values gets this one error; its default is tested only when there is
            // a list to index. Three values allow defaults 0 to 2.
            if (v.values.empty()) out.error(file, keyPath(at, "values"), "an enum needs values");
            else if (v.defaultValue < 0 || static_cast<std::size_t>(v.defaultValue) >= v.values.size())
                out.error(file, keyPath(at, "default"), "default is not an index into values");
        } else if (!v.values.empty()) {
            out.warning(file, keyPath(at, "values"), "values are only used by enums");
        }
    }
    // Rules have their own set, so a rule and a variable may share an id.
    std::set<std::string> rulesSeen;
    for (std::size_t j = 0; j < doc.rules.size(); ++j) {
        const RuleDef& r = doc.rules[j];
        const std::string at = indexPath("rules", j);
        if (!rulesSeen.insert(r.id).second) out.error(file, keyPath(at, "id"), "duplicate rule '" + r.id + "'");
        r.when.check(out, file, keyPath(at, "when"));
    }
}

void validateReputationTiers(const std::vector<ReputationTier>& tiers, Diagnostics& out, const std::string& file) {
    // An empty table is accepted, and returning here is what makes reading the first tier below
    // valid.
    if (tiers.empty()) return;
    if (tiers[0].min != -100) out.error(file, "reputation[0].min", "the first tier must start at -100");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const std::string at = indexPath("reputation", i);
        const ReputationTier& t = tiers[i];
        if (!seen.insert(t.id).second) out.error(file, keyPath(at, "id"), "duplicate tier id '" + t.id + "'");
        // Each tier is compared with the one just before it, and equal minimums count as unsorted:
        // -100, -20, -20 reports the third. For -100, 50, 0, 20 only the third is reported, as 20
        // does follow 0.
        if (i > 0 && tiers[i - 1].min >= t.min)
            out.error(file, keyPath(at, "min"), "tiers must be sorted by 'min', lowest first");
        if (t.refusesTalk && t.refuseLine.empty())
            out.warning(file, keyPath(at, "refuseLine"), "refuses to talk but has no line");
    }
}

}  // namespace qm
