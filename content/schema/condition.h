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

inline constexpr auto kConditionFields = fields<Condition>(
    field("all", "All of", &Condition::all, rules().omitDefault()),
    field("any", "Any of", &Condition::any, rules().omitDefault()),
    field("none", "None of", &Condition::none, rules().omitDefault()),
    id("attribute", "Attribute", &Condition::attribute, rules().refTo(RefKind::Attribute).omitDefault()),
    id("skill", "Skill", &Condition::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("perk", "Perk", &Condition::perk, rules().refTo(RefKind::Perk).omitDefault()),
    id("var", "Variable", &Condition::var, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("item", "Item", &Condition::item, rules().refTo(RefKind::Item).omitDefault()),
    id("quest", "Quest", &Condition::quest, rules().refTo(RefKind::Quest).omitDefault()),
    id("stage", "Quest stage", &Condition::stage, rules().omitDefault()),
    id("faction", "Faction reputation", &Condition::faction, rules().refTo(RefKind::Faction).omitDefault()),
    id("companion", "Companion approval", &Condition::companion,
       rules().refTo(RefKind::NpcTemplate).omitDefault()),
    id("background", "Background", &Condition::background,
       rules().withHelp("The player's background id (config backgrounds)").omitDefault()),
    id("equipped", "Equipped", &Condition::equipped,
       rules().refTo(RefKind::Item).withHelp("Worn or held in an equipment slot").omitDefault()),
    id("tag", "Carried of a kind (item tag)", &Condition::tag,
       rules().withHelp("How many carried things have this tag: contraband, cargo").omitDefault()),
    id("placed", "Set down (item)", &Condition::placed,
       rules()
           .refTo(RefKind::Item)
           .withHelp("How many of this item are set down; 'is': facing that way")
           .omitDefault()),
    id("placedTag", "Set down of a kind (item tag)", &Condition::placedTag,
       rules().withHelp("How many set down have this tag; 'is': facing that way").omitDefault()),
    id("zone", "In zone", &Condition::zone,
       rules()
           .withHelp("With set down: only those inside this zone. Alone: a player stands in this zone of the "
                     "current map")
           .omitDefault()),
    id("met", "Met (NPC)", &Condition::met,
       rules()
           .refTo(RefKind::NpcTemplate)
           .withHelp("The party has talked with them before (a conversation ended)")
           .omitDefault()),
    id("visited", "Visited (map)", &Condition::visited,
       rules().refTo(RefKind::Map).withHelp("The party has been there").omitDefault()),
    id("onMap", "On map (now)", &Condition::onMap,
       rules().refTo(RefKind::Map).withHelp("The party is on this map now").omitDefault()),
    id("dead", "Dead (NPC)", &Condition::dead,
       rules().refTo(RefKind::NpcTemplate).withHelp("Someone of this NPC template is dead").omitDefault()),
    field("stat", "Character stat", &Condition::stat, rules().omitDefault()),
    field("gte", "At least", &Condition::gte, rules().omitDefault()),
    field("lte", "At most", &Condition::lte, rules().omitDefault()),
    field("eq", "Equals", &Condition::eq, rules().omitDefault()),
    field("is", "Is (enum value / tier)", &Condition::is, rules().omitDefault()),
    id("than", "Minus variable", &Condition::than,
       rules().refTo(RefKind::WorldVar).withHelp("With a variable: compare it minus this one").omitDefault()),
    field("since", "Days since", &Condition::since,
          rules().withHelp("With a variable holding a day: compare the days since then").omitDefault()));
static_assert(decltype(kConditionFields)::size == 29);
constexpr const auto& fieldTable(const Condition*) { return kConditionFields; }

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
