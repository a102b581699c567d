// Conditions and effects: their field walks, compiled once here for every record that holds them, and the
// condition's shape check, which needs nothing but the condition itself.
#include "content/schema/condition.h"
#include "content/field_passes.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects.h"
#include "content/schema/effects_fields.h"
#include "content/validate/validators.h"

namespace qm {

// The holding field's rules are not consulted, as a condition held by value is always present. The
// walk gets the caller's own path string, not a copy.
void validateMember(const Condition& condition, const FieldRules&, const ValidateContext& context,
                    std::string& path) {
    validateFields(condition, context, path);
}

void validateMember(const Effects& effects, const FieldRules&, const ValidateContext& context, std::string& path) {
    validateFields(effects, context, path);
}

// The walk needs a path it may write to, so it gets a local copy and the visitor's stays as it
// was.
void validateCondition(const ValidateVisitor<Condition>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

// An absent condition is reported only if its field is required; a present one is walked like any
// other, on its own copy of the path.
void validateOptionalCondition(const std::optional<Condition>& condition, const FieldRules& rules,
                               const ValidateContext& context, const std::string& path) {
    if (condition) {
        std::string at = path;
        validateFields(*condition, context, at);
    } else if (rules.required) {
        reportMissing(context, path);
    }
}

void validateEffects(const ValidateVisitor<Effects>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

namespace {

// A name in `is` counts as a comparison too: it satisfies a subject that needs one and is refused
// where none is allowed.
bool hasComparison(const Condition& c) { return c.gte || c.lte || c.eq || !c.is.empty(); }

// Calls back into check for each entry, so groups inside groups are covered at every depth, and
// the index in the path tells which entry a message means.
void checkConditionList(const std::vector<Condition>& list, std::string_view name, Diagnostics& diagnostics,
                        const std::string& file, const std::string& path) {
    if (list.empty()) return;
    const std::string listPath = keyPath(path, name);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].check(diagnostics, file, indexPath(listPath, i));
}

}  // namespace

// Adds up one per subject set. `placed` and `placedTag` share a single count, and `zone` counts
// only without them, since beside them it belongs to the same subject: `placed` with `zone` is 1,
// `zone` alone is 1, `item` with `zone` is 2. `stage` and `is` are not subjects and are left out.
int32_t Condition::subjectCount() const {
    const bool placedSet = !placed.empty() || !placedTag.empty();
    return !attribute.empty() + !skill.empty() + !perk.empty() + !var.empty() + !item.empty() + !quest.empty() +
           !faction.empty() + !companion.empty() + !background.empty() + !equipped.empty() + !tag.empty() +
           placedSet + (!zone.empty() && !placedSet) + !met.empty() + !visited.empty() + !onMap.empty() +
           !dead.empty() + stat.has_value();
}

// The same case in which subjectCount counts `zone` by itself; change the two together.
bool Condition::isPlayerZone() const { return !zone.empty() && placed.empty() && placedTag.empty(); }

// Reports every problem to `diagnostics` and returns nothing. A condition with nothing set passes
// without a message.
void Condition::check(Diagnostics& diagnostics, const std::string& file, const std::string& path) const {
    auto error = [&](const char* message) { diagnostics.error(file, path, message); };
    const int32_t subjects = subjectCount();
    const int32_t kinds = !all.empty() + !any.empty() + !none.empty() + (subjects > 0);
    // All subjects together make one kind, so both tests are needed: `any` with `item` is two
    // kinds, while `item` with `quest` is one kind but two subjects. Returning here lets the
    // checks below assume a single group or a single subject, and skips the nested entries.
    if (kinds > 1 || subjects >= 2) {
        error("a condition must be exactly one of all/any/none or one subject (attribute, skill, perk, var, item, "
              "quest, faction, companion, background, equipped, tag, placed, zone, met, visited, onMap, dead, "
              "stat)");
        return;
    }
    const bool compared = hasComparison(*this);
    if (!quest.empty()) {
        if (stage.empty()) error("a quest condition needs a stage");
        if (compared) error("quest conditions compare the stage, not numbers");
    } else if (!stage.empty()) {
        error("stage without a quest");
    } else if (!background.empty() && compared) {
        error("a background condition takes no gte/lte/eq");
    } else if (!equipped.empty() && compared) {
        error("an equipped condition takes no gte/lte/eq");
    } else if (!placed.empty() && !placedTag.empty()) {
        // The pair counts as one subject, so the test at the top lets it through and it has to be
        // refused here.
        error("a set-down condition counts an item or a kind, not both");
    } else if ((!met.empty() || !visited.empty() || !dead.empty() || !onMap.empty()) && compared) {
        error("met, visited, onMap and dead take no gte/lte/eq (it happened or it didn't)");
    } else if (isPlayerZone() && compared) {
        error("a player-zone condition takes no gte/lte/eq (a player is in it or isn't)");
    } else {
        if (!is.empty() && var.empty() && faction.empty() && placed.empty() && placedTag.empty())
            error("'is' only works with an enum var, a faction tier, or a facing with placed/placedTag");
        // These subjects hold or fail by themselves: asking them for a comparison would reject every use.
        const bool yesNoSubject = !background.empty() || !equipped.empty() || !met.empty() || !visited.empty() ||
                                  !onMap.empty() || !dead.empty() || isPlayerZone();
        // A `skill` alone is reported, while `skill` with `gte` or `met` alone is fine. Groups and
        // empty conditions have no subject and skip this.
        if (subjects == 1 && !compared && !yesNoSubject) error("condition has a subject but no gte/lte/eq");
    }
    // Outside the chain, so it also catches a group with a `gte` beside it. A lone `is` gets two
    // messages, one above and this one.
    if (subjects == 0 && compared) error("gte/lte/eq without a subject");
    // Neither of these counts in hasComparison, so a var with only `than` has already been
    // reported for lacking gte/lte/eq.
    if (!than.empty() || since) {
        if (var.empty()) error("than and since only work with a var");
        if (!is.empty()) error("than and since compare numbers, not 'is'");
    }
    // At most one of the three lists has entries by now, as more than one kind returned early. The
    // recursion ends because conditions hold their children by value and so can't form a cycle.
    checkConditionList(all, "all", diagnostics, file, path);
    checkConditionList(any, "any", diagnostics, file, path);
    checkConditionList(none, "none", diagnostics, file, path);
}

}  // namespace qm
