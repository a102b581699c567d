// The field tables of the records in world_state.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only world_state.h.
#pragma once

#include "content/schema/world_state.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"
#include "content/schema/map_overlays_fields.h"

namespace qm {

inline constexpr auto kVariableDefFields = fields<VariableDef>(
    id("id", "ID", &VariableDef::id, rules().requiredField()),
    field("type", "Type", &VariableDef::type),
    field("default", "Default", &VariableDef::defaultValue),
    field("category", "Category", &VariableDef::category),
    field("description", "Description", &VariableDef::description),
    field("values", "Enum values", &VariableDef::values, rules().omitDefault()),
    field("min", "Lowest", &VariableDef::min, rules().omitDefault().withHelp("Ints: changes stop here")),
    field("max", "Highest", &VariableDef::max, rules().omitDefault().withHelp("Ints: changes stop here")));
constexpr const auto& fieldTable(const VariableDef*) { return kVariableDefFields; }

inline constexpr auto kRuleDefFields = fields<RuleDef>(
    id("id", "Rule ID", &RuleDef::id, rules().requiredField()),
    field("description", "Description", &RuleDef::description),
    field("when", "When", &RuleDef::when),
    field("effects", "Then", &RuleDef::effects),
    field("repeat", "Fires", &RuleDef::repeat),
    field("delayDays", "Delay (days)", &RuleDef::delayDays, rules().range(0, 1000)));
constexpr const auto& fieldTable(const RuleDef*) { return kRuleDefFields; }

inline constexpr auto kWorldStateDocFields = fields<WorldStateDoc>(
    field("schemaVersion", "Schema version", &WorldStateDoc::schemaVersion, qm::rules().identity()),
    field("variables", "Variables", &WorldStateDoc::variables),
    field("rules", "Rules", &WorldStateDoc::rules, qm::rules().omitDefault()));
constexpr const auto& fieldTable(const WorldStateDoc*) { return kWorldStateDocFields; }

}  // namespace qm
