/*
 * Hands conditions, lists of them and the stat to the generic write pass.
 */
#include "content/write/condition_writer.h"

#include "content/field_passes.h"
#include "content/schema/condition.h"
#include "content/schema/condition_fields.h"

namespace qm {

Json conditionToJson(const Condition& condition) { return writeRecord(condition); }

Json conditionListToJson(const std::vector<Condition>& list) { return writeMember(list); }

Json writeConditionStat(ConditionStat stat) { return writeMember(stat); }

// Calls writeRecord because writeMember would pick this same overload and recurse without end.
Json writeMember(const Condition& condition) { return writeRecord(condition); }

}  // namespace qm
