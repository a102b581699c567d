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

struct RuleDef {
    std::string id;
    std::string description;
    Condition when;
    Effects effects;
    RepeatMode repeat = RepeatMode::Once;
    int32_t delayDays = 0;
    bool operator==(const RuleDef&) const = default;
};

struct WorldStateDoc {
    int32_t schemaVersion = 1;
    std::vector<VariableDef> variables;
    std::vector<RuleDef> rules;
    bool operator==(const WorldStateDoc&) const = default;
};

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
