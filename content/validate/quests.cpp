// Quests: the field walk, then the stage rules of one quest. A quest that has not begun stands at
// "not_started", so no stage may take that id.
#include <set>

#include "content/field_passes.h"
#include "content/schema/quest.h"
#include "content/schema/quest_fields.h"
#include "content/validate/validators.h"

namespace qm {

// Checks one quest: validateQuestDef does the field walk, and validateQuests the rules between its
// stages. The latter goes over the stages twice, first collecting their ids and reporting faults
// of single stages, then holding the advance entries against the finished set. Whether a stage is
// final is gathered in the first pass and judged at the end.
void validateQuestDef(const ValidateVisitor<QuestDef>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateQuests(const QuestDef& quest, Diagnostics& diagnostics, const std::string& file) {
    std::set<std::string> stages;
    bool anyFinal = false;
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const QuestStage& s = quest.stages[i];
        const std::string at = indexPath("stages", i);
        // insert gives false for an id already in the set, so the first stage with an id passes
        // and later ones are flagged.
        if (!stages.insert(s.id).second) diagnostics.error(file, keyPath(at, "id"), "duplicate stage '" + s.id + "'");
        if (s.id == "not_started") diagnostics.error(file, keyPath(at, "id"), "'not_started' is reserved");
        if (s.final && !s.advanceWhen.empty())
            diagnostics.warning(file, keyPath(at, "advanceWhen"), "a final stage never advances");
        if (s.log.empty())
            diagnostics.warning(file, keyPath(at, "log"),
                                "no log entry: the player won't see this stage in the journal");
        anyFinal = anyFinal || s.final;
    }
    // This needs a loop of its own because a stage may advance to one further down: if the first
    // stage leads to the second, the second's id isn't in the set until the first loop has gone
    // past it.
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const std::string listAt = keyPath(indexPath("stages", i), "advanceWhen");
        const auto& entries = quest.stages[i].advanceWhen;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const std::string at = indexPath(listAt, j);
            entries[j].when.check(diagnostics, file, keyPath(at, "when"));
            if (!stages.count(entries[j].to))
                diagnostics.error(file, keyPath(at, "to"), "no stage '" + entries[j].to + "'");
        }
    }
    // A quest with no stages also ends up here, since nothing has set the flag.
    if (!anyFinal) diagnostics.warning(file, "stages", "no final stage: the quest can never end");
}

}  // namespace qm
