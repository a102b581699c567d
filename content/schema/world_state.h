// `worldstate.json`: the story's world-state variables and the world rules that fire effects when a
// condition turns true. Reading accepts any combination of type, default, values and limits; which make
// sense is content validation's to say.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"
#include "content/schema/map_overlays.h"

namespace qm {

enum class VarType : uint8_t { Bool = 0, Int = 1, Enum = 2 };
inline constexpr std::array<EnumName<VarType>, 3> kVarTypeNames{{
    {VarType::Bool, "bool"}, {VarType::Int, "int"}, {VarType::Enum, "enum"}}};
static_assert(kVarTypeNames.size() == 3);
constexpr std::span<const EnumName<VarType>> enumNames(VarType) { return kVarTypeNames; }

struct VariableDef {
    std::string id;
    VarType type = VarType::Bool;
    // One plain integer whatever the type: 0 or 1 for a bool, an index into `values` for an enum.
    int32_t defaultValue = 0;
    std::string category;
    std::string description;
    std::vector<std::string> values;
    std::optional<int32_t> min;
    std::optional<int32_t> max;
    // The index of the name in `values`, -1 when absent. Both are defined with the content validation.
    int32_t valueIndex(const std::string& name) const;
    // An enum's value name when the value indexes `values`, else the value in decimal.
    std::string valueText(int32_t value) const;
    bool operator==(const VariableDef&) const = default;
};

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

struct RuleDef {
    std::string id;
    std::string description;
    Condition when;
    Effects effects;
    RepeatMode repeat = RepeatMode::Once;
    int32_t delayDays = 0;
    bool operator==(const RuleDef&) const = default;
};

inline constexpr auto kRuleDefFields = fields<RuleDef>(
    id("id", "Rule ID", &RuleDef::id, rules().requiredField()),
    field("description", "Description", &RuleDef::description),
    field("when", "When", &RuleDef::when),
    field("effects", "Then", &RuleDef::effects),
    field("repeat", "Fires", &RuleDef::repeat),
    field("delayDays", "Delay (days)", &RuleDef::delayDays, rules().range(0, 1000)));
constexpr const auto& fieldTable(const RuleDef*) { return kRuleDefFields; }

struct WorldStateDoc {
    int32_t schemaVersion = 1;
    std::vector<VariableDef> variables;
    std::vector<RuleDef> rules;
    bool operator==(const WorldStateDoc&) const = default;
};

inline constexpr auto kWorldStateDocFields = fields<WorldStateDoc>(
    field("schemaVersion", "Schema version", &WorldStateDoc::schemaVersion, qm::rules().identity()),
    field("variables", "Variables", &WorldStateDoc::variables),
    field("rules", "Rules", &WorldStateDoc::rules, qm::rules().omitDefault()));
constexpr const auto& fieldTable(const WorldStateDoc*) { return kWorldStateDocFields; }

void readWorldStateDoc(const Json& value, WorldStateDoc& doc, const ReadContext& context,
                       const std::string& path);
void readVariableDefs(const Json& value, std::vector<VariableDef>& list, const ReadContext& context,
                      const std::string& path);
void readVariableDef(const Json& value, VariableDef& variable, const ReadContext& context,
                     const std::string& path);
void readRuleDefs(const Json& value, std::vector<RuleDef>& list, const ReadContext& context,
                  const std::string& path);
void readRuleDef(const Json& value, RuleDef& rule, const ReadContext& context, const std::string& path);
void readVarType(const Json& value, VarType& type, const ReadContext& context, const std::string& path);

}  // namespace qm
