/*
 * Writes quests, their stages and the smaller records around them as canonical JSON through the
 * shared field passes. The content hash calls writeQuestDef for each quest in order of its id,
 * just before the factions.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/quest.h"
#include "content/schema/quest_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Quests
void writeQuestDef(const WriteVisitor<QuestDef>& visitor) { writeFields(visitor); }
void writeQuestStage(const WriteVisitor<QuestStage>& visitor) { writeFields(visitor); }
// Takes the stages as a vector, while writeQuestStage needs an object made by the caller for one
// stage.
Json writeQuestStages(const std::vector<QuestStage>& list) { return writeMember(list); }
Json writeAdvanceWhen(const AdvanceWhen& record) { return writeRecord(record); }
Json writeAdvanceWhenList(const std::vector<AdvanceWhen>& list) { return writeMember(list); }
Json writeObjectiveVariant(const ObjectiveVariant& record) { return writeRecord(record); }
Json writeObjectiveVariants(const std::vector<ObjectiveVariant>& list) { return writeMember(list); }
Json writeQuestTarget(const QuestTarget& record) { return writeRecord(record); }
Json writeQuestTargets(const std::vector<QuestTarget>& list) { return writeMember(list); }
Json writeQuestNote(const QuestNote& record) { return writeRecord(record); }
// The note list is passed on whole, with no sorting or filtering at this point.
Json writeQuestNotes(const std::vector<QuestNote>& list) { return writeMember(list); }

}  // namespace qm
