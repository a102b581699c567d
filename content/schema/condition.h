// The one predicate record of all content. The reader accepts any combination of the 29 keys: which
// combinations make sense, and what a condition evaluates to, is for the rules to decide.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct ConditionContext;
struct Diagnostics;

// The character stat a condition can take as its subject.
enum class ConditionStat : uint8_t { Level = 0, Xp = 1, Water = 2, Day = 3, Parched = 4, Hour = 5, Clock = 6 };
inline constexpr std::array<EnumName<ConditionStat>, kEnumCount<ConditionStat::Clock>> kConditionStatNames{{
    {ConditionStat::Level, "level"},
    {ConditionStat::Xp, "xp"},
    {ConditionStat::Water, "water"},
    {ConditionStat::Day, "day"},
    {ConditionStat::Parched, "parched"},
    {ConditionStat::Hour, "hour"},
    {ConditionStat::Clock, "clock"},
}};
static_assert(enumRowsInOrder(kConditionStatNames));
constexpr std::span<const EnumName<ConditionStat>> enumNames(ConditionStat) { return kConditionStatNames; }

// Default-built it is empty, and an empty condition holds. Empty texts mean "not set".
struct Condition {
    std::vector<Condition> all;
    std::vector<Condition> any;
    std::vector<Condition> none;
    std::string attribute;
    std::string skill;
    std::string perk;
    std::string var;
    std::string item;
    std::string quest;
    std::string stage;
    std::string faction;
    std::string companion;
    std::string background;
    std::string equipped;
    std::string tag;
    std::string placed;
    std::string placedTag;
    std::string zone;
    std::string met;
    std::string visited;
    std::string dead;
    std::optional<ConditionStat> stat;
    std::optional<int32_t> gte;
    std::optional<int32_t> lte;
    std::optional<int32_t> eq;
    std::string is;
    std::string than;
    bool since = false;
    // Stored last, but its key sits between "visited" and "dead".
    std::string onMap;

    // True when the condition holds in the context; no side effect. Defined by the rules.
    bool evaluate(const ConditionContext& context) const;
    // The shape check content validation runs: errors at the path, never a stop. Defined with the content
    // validation (content/validate/), so loading content never needs the world library.
    void check(Diagnostics& diagnostics, const std::string& file, const std::string& path) const;
    // placed and placedTag make one subject; a zone is a subject of its own only without them.
    int32_t subjectCount() const;
    bool isPlayerZone() const;

    bool operator==(const Condition&) const = default;
};

// The object reader: present keys overwrite, absent keys keep what the condition held.
void readCondition(const Json& value, Condition& condition, const ReadContext& context, const std::string& path);
// null makes it absent; anything else makes it present, read into an empty condition.
void readOptionalCondition(const Json& value, std::optional<Condition>& condition, const ReadContext& context,
                           const std::string& path);
// One entry per array element, a failed element being an empty condition.
void readConditionList(const Json& value, std::vector<Condition>& list, const ReadContext& context,
                       const std::string& path);
// The same list reader under the plural name the other record readers follow.
inline void readConditions(const Json& value, std::vector<Condition>& list, const ReadContext& context,
                           const std::string& path) {
    readConditionList(value, list, context, path);
}
void readConditionStat(const Json& value, ConditionStat& stat, const ReadContext& context, const std::string& path);

// Any table holding a condition (by value, optional or in a list) reads it through these, so the
// recursive reader is compiled once, here.
void readMember(const Json& value, Condition& condition, const ReadContext& context, const std::string& path);
void readMember(const Json& value, std::optional<Condition>& condition, const ReadContext& context,
                const std::string& path);
void readMember(const Json& value, std::vector<Condition>& list, const ReadContext& context,
                const std::string& path);
// The same for writing: the condition's write pass is compiled once, with the condition writer.
Json writeMember(const Condition& condition);

}  // namespace qm
