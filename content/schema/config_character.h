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
    // The key a background is known by; its row marks it as required, along with the name and the
    // description.
    std::string id;
    std::string name;
    std::string description;
    std::vector<StatValue> attributes;
    std::vector<StatValue> skills;
    std::vector<ItemStack> items;
    // Whole units of water; the row allows nothing below 0, so a background can add water but not
    // take it away.
    int32_t water = 0;
    // Ids of items to put on at the start. They are meant to be taken from `items` as well, so an
    // id added here belongs in both lists.
    std::vector<std::string> wear;
    // Compares member by member, and the lists by length and order, so the same skills in another
    // order make an unequal background. A new member whose type has no equality of its own would
    // leave this operator deleted.
    bool operator==(const Background&) const = default;
};

// Adds (attribute - attributePivot) * perPoint to the skill.
struct AttributeSkill {
    std::string attribute;
    std::string skill;
    // Signed, from -20 to 20 by its row. With a pivot of 5 and 4 per point, an attribute of 8 adds
    // (8 - 5) * 4 = 12 to the skill, and an attribute of 3 takes 8 away.
    int32_t perPoint = 0;
    bool operator==(const AttributeSkill&) const = default;
};

struct Progression {
    int32_t attributePoints = 0;
    int32_t tagCount = 0;
    int32_t tagBonus = 0;
    // What one point spent on a tagged skill is worth; at 2, three points raise it by 6.
    int32_t tagGrowth = 2;
    // Goes with the next two members: the base plus the named attribute times the factor. A base
    // of 10, an attribute of 6 and a factor of 2 come to 22 points a level.
    int32_t skillPointsBase = 0;
    std::string skillPointsAttribute;
    int32_t skillPointsPerAttribute = 0;
    int32_t skillCap = 100;
    // The attribute value at which attributeSkills add nothing. Moving it shifts each linked
    // skill: from 5 to 6 costs a skill with 4 per point 4 points.
    int32_t attributePivot = 5;
    std::vector<AttributeSkill> attributeSkills;
    std::vector<std::string> traits;
    // An upper limit on the picks from `traits`, not a number that has to be reached; at 0 there
    // is nothing to pick.
    int32_t traitCount = 0;
    bool operator==(const Progression&) const = default;
};

struct LookOption {
    // Becomes part of a sprite set's name, so renaming an option means renaming its pictures too.
    std::string id;
    std::string name;
    bool operator==(const LookOption&) const = default;
};

// Group order is the order of the picks and of the drawn layers.
struct LookGroup {
    std::string id;
    std::string name;
    std::vector<LookOption> options;
    // Marks the group whose chosen option names the body sprite; the options of other groups name
    // layers on top of it.
    bool body = false;
    // True unless the content says otherwise, so a group that should still show under a helmet has
    // to set it to false.
    bool underHead = true;
    bool operator==(const LookGroup&) const = default;
};

struct PlayerLook {
    // The first part of the sprite set names. With "tech" here, a body option "tall" and a layer
    // option "beard", the body is tech_tall and the layer is tech_tall_beard.
    std::string sprite;
    std::vector<LookGroup> groups;
    // Stands in when the character has no name, which matters most while askName is false.
    std::string fallbackName = "Technician";
    bool askName = false;
    bool operator==(const PlayerLook&) const = default;
};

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
