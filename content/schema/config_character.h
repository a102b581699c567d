// Character creation and growth: the backgrounds a character can have had, the numbers of progression,
// and the look groups picked at the start and drawn in layers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/config_kit.h"

namespace qm {

struct Background {
    std::string id;
    std::string name;
    std::string description;
    std::vector<StatValue> attributes;
    std::vector<StatValue> skills;
    std::vector<ItemStack> items;
    int32_t water = 0;
    std::vector<std::string> wear;
    bool operator==(const Background&) const = default;
};
inline constexpr auto kBackgroundFields = fields<Background>(
    id("id", "ID", &Background::id, rules().requiredField()),
    field("name", "Name", &Background::name, rules().requiredField()),
    field("description", "Description", &Background::description, rules().requiredField()),
    field("attributes", "Attribute bonuses", &Background::attributes, rules().omitDefault()),
    field("skills", "Skill bonuses", &Background::skills, rules().omitDefault()),
    field("items", "Items", &Background::items, rules().omitDefault()),
    field("water", "Water", &Background::water, rules().atLeast(0).omitDefault()),
    id("wear", "Worn at the start", &Background::wear,
       rules().refTo(RefKind::Item).omitDefault().withHelp("Items from the list above, equipped")));
constexpr const auto& fieldTable(const Background*) { return kBackgroundFields; }

// Adds (attribute - attributePivot) * perPoint to the skill.
struct AttributeSkill {
    std::string attribute;
    std::string skill;
    int32_t perPoint = 0;
    bool operator==(const AttributeSkill&) const = default;
};
inline constexpr auto kAttributeSkillFields = fields<AttributeSkill>(
    id("attribute", "Attribute", &AttributeSkill::attribute, rules().refTo(RefKind::Attribute)),
    id("skill", "Skill", &AttributeSkill::skill, rules().refTo(RefKind::Skill)),
    field("perPoint", "Per point", &AttributeSkill::perPoint, rules().range(-20, 20)));
constexpr const auto& fieldTable(const AttributeSkill*) { return kAttributeSkillFields; }

struct Progression {
    int32_t attributePoints = 0;
    int32_t tagCount = 0;
    int32_t tagBonus = 0;
    int32_t tagGrowth = 2;
    int32_t skillPointsBase = 0;
    std::string skillPointsAttribute;
    int32_t skillPointsPerAttribute = 0;
    int32_t skillCap = 100;
    int32_t attributePivot = 5;
    std::vector<AttributeSkill> attributeSkills;
    std::vector<std::string> traits;
    int32_t traitCount = 0;
    bool operator==(const Progression&) const = default;
};
inline constexpr auto kProgressionFields = fields<Progression>(
    field("attributePoints", "Attribute points at the start", &Progression::attributePoints, rules().range(0, 20)),
    field("tagCount", "Tagged skills", &Progression::tagCount, rules().range(0, 6)),
    field("tagBonus", "Tag bonus", &Progression::tagBonus, rules().range(0, 50)),
    field("tagGrowth", "Tagged skill per point", &Progression::tagGrowth, rules().range(1, 4)),
    field("skillPointsBase", "Skill points per level", &Progression::skillPointsBase, rules().range(0, 50)),
    id("skillPointsAttribute", "...plus this attribute", &Progression::skillPointsAttribute,
       rules().refTo(RefKind::Attribute).omitDefault()),
    field("skillPointsPerAttribute", "...times", &Progression::skillPointsPerAttribute, rules().range(0, 10)),
    field("skillCap", "Skill cap", &Progression::skillCap, rules().range(1, 200)),
    field("attributePivot", "Attribute pivot", &Progression::attributePivot, rules().range(1, 10)),
    field("attributeSkills", "Attributes into skills", &Progression::attributeSkills, rules().omitDefault()),
    id("traits", "Traits (perks picked at the start)", &Progression::traits,
       rules().refTo(RefKind::Perk).omitDefault()),
    field("traitCount", "Traits to pick, at most", &Progression::traitCount, rules().range(0, 4).omitDefault()));
constexpr const auto& fieldTable(const Progression*) { return kProgressionFields; }

struct LookOption {
    std::string id;
    std::string name;
    bool operator==(const LookOption&) const = default;
};
inline constexpr auto kLookOptionFields = fields<LookOption>(
    id("id", "ID", &LookOption::id, rules().requiredField()),
    field("name", "Name", &LookOption::name, rules().requiredField()));
constexpr const auto& fieldTable(const LookOption*) { return kLookOptionFields; }

// Group order is the order of the picks and of the drawn layers.
struct LookGroup {
    std::string id;
    std::string name;
    std::vector<LookOption> options;
    bool body = false;
    bool underHead = true;
    bool operator==(const LookGroup&) const = default;
};
inline constexpr auto kLookGroupFields = fields<LookGroup>(
    id("id", "ID", &LookGroup::id, rules().requiredField()),
    field("name", "Name", &LookGroup::name, rules().requiredField()),
    field("options", "Options", &LookGroup::options, rules().requiredField()),
    field("body", "Picks the body", &LookGroup::body, rules().omitDefault()),
    field("underHead", "Hidden under a helmet", &LookGroup::underHead));
constexpr const auto& fieldTable(const LookGroup*) { return kLookGroupFields; }

struct PlayerLook {
    std::string sprite;
    std::vector<LookGroup> groups;
    std::string fallbackName = "Technician";
    bool askName = false;
    bool operator==(const PlayerLook&) const = default;
};
inline constexpr auto kPlayerLookFields = fields<PlayerLook>(
    id("sprite", "Sprite sets", &PlayerLook::sprite,
       rules().omitDefault().withHelp("<sprite>_<body option> is the body; layers add _<option>")),
    field("groups", "Groups", &PlayerLook::groups, rules().omitDefault()),
    field("fallbackName", "Name for the nameless", &PlayerLook::fallbackName),
    field("askName", "Ask for a name", &PlayerLook::askName, rules().omitDefault()));
constexpr const auto& fieldTable(const PlayerLook*) { return kPlayerLookFields; }

void readBackground(const Json& value, Background& background, const ReadContext& context, const std::string& path);
void readBackgrounds(const Json& value, std::vector<Background>& list, const ReadContext& context,
                     const std::string& path);
void readProgression(const Json& value, Progression& progression, const ReadContext& context,
                     const std::string& path);
void readAttributeSkill(const Json& value, AttributeSkill& entry, const ReadContext& context,
                        const std::string& path);
void readAttributeSkills(const Json& value, std::vector<AttributeSkill>& list, const ReadContext& context,
                         const std::string& path);
void readPlayerLook(const Json& value, PlayerLook& look, const ReadContext& context, const std::string& path);
void readLookGroup(const Json& value, LookGroup& group, const ReadContext& context, const std::string& path);
void readLookGroups(const Json& value, std::vector<LookGroup>& list, const ReadContext& context,
                    const std::string& path);
void readLookOption(const Json& value, LookOption& option, const ReadContext& context, const std::string& path);
void readLookOptions(const Json& value, std::vector<LookOption>& list, const ReadContext& context,
                     const std::string& path);

}  // namespace qm
