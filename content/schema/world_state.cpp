/*
 * Compiles the table-driven reads of the world-state document, its variables and its rules, so
 * callers need only world_state.h. Records go through readRecord, lists through readMember and the
 * variable type through readEnum.
 */
#include "content/schema/world_state.h"
#include "content/schema/world_state_fields.h"

#include "content/field_passes.h"

namespace qm {

void readWorldStateDoc(const Json& value, WorldStateDoc& doc, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, doc, context, path);
}

void readVariableDefs(const Json& value, std::vector<VariableDef>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

void readVariableDef(const Json& value, VariableDef& variable, const ReadContext& context,
                     const std::string& path) {
    readRecord(value, variable, context, path);
}

void readRuleDefs(const Json& value, std::vector<RuleDef>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

// A rule holds a condition and effects as nested records, which is why world_state_fields.h brings
// in their tables as well.
void readRuleDef(const Json& value, RuleDef& rule, const ReadContext& context, const std::string& path) {
    readRecord(value, rule, context, path);
}

// A bare enum has no field table; its JSON names are those in kVarTypeNames, where "int" stands
// for VarType::Int.
void readVarType(const Json& value, VarType& type, const ReadContext& context, const std::string& path) {
    readEnum(value, type, context, path);
}

}  // namespace qm
