/*
 * Reads quest documents and their nested parts through plain functions, one for each record or
 * list a caller may want to read alone. Single records go to readRecord, which works from the
 * field tables included here, and vectors go to readMember. Value, context and path are passed on
 * unchanged, and the target is an object the caller owns.
 */
#include "content/schema/quest.h"
#include "content/schema/quest_fields.h"

#include "content/field_passes.h"

namespace qm {

void readQuestDef(const Json& value, QuestDef& quest, const ReadContext& context, const std::string& path) {
    readRecord(value, quest, context, path);
}

void readQuestStage(const Json& value, QuestStage& stage, const ReadContext& context, const std::string& path) {
    readRecord(value, stage, context, path);
}

void readAdvanceWhen(const Json& value, AdvanceWhen& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}

void readObjectiveVariant(const Json& value, ObjectiveVariant& variant, const ReadContext& context,
                          const std::string& path) {
    readRecord(value, variant, context, path);
}

void readQuestTarget(const Json& value, QuestTarget& target, const ReadContext& context, const std::string& path) {
    readRecord(value, target, context, path);
}

void readQuestNote(const Json& value, QuestNote& note, const ReadContext& context, const std::string& path) {
    readRecord(value, note, context, path);
}

// A vector has no field table of its own; the tables describe its elements. That is why the list
// readers use readMember, while the single-record readers above use readRecord. A new nested
// record needs a table in quest_fields.h before either kind can serve it.
void readQuestStages(const Json& value, std::vector<QuestStage>& stages, const ReadContext& context,
                     const std::string& path) {
    readMember(value, stages, context, path);
}

void readAdvanceWhenList(const Json& value, std::vector<AdvanceWhen>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readObjectiveVariants(const Json& value, std::vector<ObjectiveVariant>& variants, const ReadContext& context,
                           const std::string& path) {
    readMember(value, variants, context, path);
}

void readQuestTargets(const Json& value, std::vector<QuestTarget>& targets, const ReadContext& context,
                      const std::string& path) {
    readMember(value, targets, context, path);
}

void readQuestNotes(const Json& value, std::vector<QuestNote>& notes, const ReadContext& context,
                    const std::string& path) {
    readMember(value, notes, context, path);
}

}  // namespace qm
