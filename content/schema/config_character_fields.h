// The field tables of the records in config_character.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_character.h.
#pragma once

#include "content/schema/config_character.h"
#include "content/schema/config_kit_fields.h"

namespace qm {

// The bonuses and items may be left out, but an entry without id, name or description is
// incomplete. `wear` refers to items in general: its refTo names the kind Item, and only the help
// text ties it to this background's own `items` list.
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
// One overload per record type lets the same pass handle them all; a record without one can't be
// walked by table.
constexpr const auto& fieldTable(const Background*) { return kBackgroundFields; }

// Both ids are references, to an attribute and to a skill, so a misspelt one can be told apart
// from a real one. The range is the same on both sides of zero, which lets a high attribute lower
// a skill as well as raise it.
inline constexpr auto kAttributeSkillFields = fields<AttributeSkill>(
    id("attribute", "Attribute", &AttributeSkill::attribute, rules().refTo(RefKind::Attribute)),
    id("skill", "Skill", &AttributeSkill::skill, rules().refTo(RefKind::Skill)),
    field("perPoint", "Per point", &AttributeSkill::perPoint, rules().range(-20, 20)));
constexpr const auto& fieldTable(const AttributeSkill*) { return kAttributeSkillFields; }

// The numbers the struct starts with must fit these ranges: tagGrowth 2 in 1 to 4, skillCap 100 in
// 1 to 200, attributePivot 5 in 1 to 10. The lower limits of 1 keep a point on a tagged skill
// worth something and the cap above zero. `traits` refers to perks, so a trait is defined as a
// perk first and then listed here.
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
// The parameter serves only to pick the overload, so no Progression has to exist to look at its
// rows.
constexpr const auto& fieldTable(const Progression*) { return kProgressionFields; }

// Both members are required: the id goes into sprite names and the name is what a player reads,
// and neither can be worked out from the other.
inline constexpr auto kLookOptionFields = fields<LookOption>(
    id("id", "ID", &LookOption::id, rules().requiredField()),
    field("name", "Name", &LookOption::name, rules().requiredField()));
constexpr const auto& fieldTable(const LookOption*) { return kLookOptionFields; }

// `options` is required, since a group without any offers nothing to pick. `body` starts false and
// may be left out, while `underHead` starts true and has no omitDefault, so it is written
// whichever value it has.
inline constexpr auto kLookGroupFields = fields<LookGroup>(
    id("id", "ID", &LookGroup::id, rules().requiredField()),
    field("name", "Name", &LookGroup::name, rules().requiredField()),
    field("options", "Options", &LookGroup::options, rules().requiredField()),
    field("body", "Picks the body", &LookGroup::body, rules().omitDefault()),
    field("underHead", "Hidden under a helmet", &LookGroup::underHead));
constexpr const auto& fieldTable(const LookGroup*) { return kLookGroupFields; }

// `fallbackName` has no omitDefault, so the name in use stays visible in the written file even
// when it equals the struct's default. The other rows can be left out by a game that has no picks
// at the start.
inline constexpr auto kPlayerLookFields = fields<PlayerLook>(
    id("sprite", "Sprite sets", &PlayerLook::sprite,
       rules().omitDefault().withHelp("<sprite>_<body option> is the body; layers add _<option>")),
    field("groups", "Groups", &PlayerLook::groups, rules().omitDefault()),
    field("fallbackName", "Name for the nameless", &PlayerLook::fallbackName),
    field("askName", "Ask for a name", &PlayerLook::askName, rules().omitDefault()));
constexpr const auto& fieldTable(const PlayerLook*) { return kPlayerLookFields; }

}  // namespace qm
