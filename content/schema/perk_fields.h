// The field tables of the records in perk.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only perk.h.
#pragma once

#include "content/schema/perk.h"
#include "content/schema/condition_fields.h"

namespace qm {

// Neither id is required, because a rule on one row can't say "exactly one of these two"; that
// check belongs to validation as a whole. The amount may be negative, so a bonus can also be a
// penalty.
inline constexpr auto kStatBonusFields = fields<StatBonus>(
    id("attribute", "Attribute", &StatBonus::attribute, rules().refTo(RefKind::Attribute)),
    id("skill", "Skill", &StatBonus::skill, rules().refTo(RefKind::Skill)),
    field("amount", "Amount", &StatBonus::amount, rules().range(-100, 100)));
constexpr const auto& fieldTable(const StatBonus*) { return kStatBonusFields; }

// The struct's defaults (chance 0, tier 1, shake 0) lie within these ranges, so an untouched
// flourish satisfies them. Tier has no zero: a flourish that should not happen is expressed by its
// chance.
inline constexpr auto kDeathFlourishFields = fields<DeathFlourish>(
    field("chancePercent", "Chance (%)", &DeathFlourish::chancePercent, rules().range(0, 100)),
    field("tier", "Style tier", &DeathFlourish::tier, rules().range(1, 3)),
    field("shakeAp", "Witnesses lose AP", &DeathFlourish::shakeAp,
          rules().range(0, 3).omitDefault().withHelp("Hostiles within 5 tiles of a styled kill, next turn")));
constexpr const auto& fieldTable(const DeathFlourish*) { return kDeathFlourishFields; }

// Each number here defaults to 0 and each range includes 0, so an effect that is left out
// satisfies its own limits. Ranges that go below zero let a perk cost something, as with `maxHp`
// from -50 to 200; `regen`, `apDiscount`, `loneAp`, `loneHit` and `vsBodyPercent` can only help.
// The skill rows refer to RefKind::Skill, but `vsBody` has no refTo, and only its help text says
// where its ids come from.
inline constexpr auto kPerkEffectsFields = fields<PerkEffects>(
    field("statModifiers", "Stat modifiers", &PerkEffects::statModifiers),
    field("deathFlourish", "Death flourish", &PerkEffects::deathFlourish),
    field("maxHp", "Max HP", &PerkEffects::maxHp, rules().range(-50, 200).omitDefault()),
    field("maxAp", "AP", &PerkEffects::maxAp, rules().range(-5, 5).omitDefault()),
    field("hitChance", "Hit chance", &PerkEffects::hitChance, rules().range(-50, 50).omitDefault()),
    field("defense", "Defense", &PerkEffects::defense, rules().range(-50, 50).omitDefault()),
    field("damagePercent", "Damage (%)", &PerkEffects::damagePercent, rules().range(-90, 300).omitDefault()),
    id("damageSkill", "Damage: only with skill", &PerkEffects::damageSkill,
       rules().refTo(RefKind::Skill).omitDefault()),
    field("apDiscount", "AP off each attack", &PerkEffects::apDiscount, rules().range(0, 5).omitDefault()),
    id("apSkill", "AP off: only with skill", &PerkEffects::apSkill, rules().refTo(RefKind::Skill).omitDefault()),
    field("xpPercent", "XP (%)", &PerkEffects::xpPercent, rules().range(-90, 300).omitDefault()),
    field("healPercent", "Healing (%)", &PerkEffects::healPercent, rules().range(-90, 300).omitDefault()),
    field("regen", "Regeneration", &PerkEffects::regen, rules().range(0, 10).omitDefault()),
    id("freeFirstShot", "First attack free (skill)", &PerkEffects::freeFirstShot,
       rules().refTo(RefKind::Skill).omitDefault()),
    id("freeCheck", "One free check per talk (skill)", &PerkEffects::freeCheck,
       rules().refTo(RefKind::Skill).omitDefault()),
    field("loneAp", "AP when alone", &PerkEffects::loneAp, rules().range(0, 5).omitDefault()),
    field("loneHit", "Hit when alone", &PerkEffects::loneHit, rules().range(0, 50).omitDefault()),
    field("firstHitHalved", "First hit each fight halved", &PerkEffects::firstHitHalved, rules().omitDefault()),
    id("vsBody", "Against body plan", &PerkEffects::vsBody,
       rules().omitDefault().withHelp("config combat.bodyPlans id: the two fields below apply to targets with it")),
    field("vsBodyPercent", "Damage vs that body (%)", &PerkEffects::vsBodyPercent,
          rules().range(0, 300).omitDefault()),
    field("vsBodyPierce", "Ignore that body's armour", &PerkEffects::vsBodyPierce, rules().omitDefault()));
// Counts the table's rows, not the struct's members. Adding or removing a row stops the build
// until the number is updated, but a new member without a row still compiles and would be unknown
// to the passes that walk this table.
static_assert(decltype(kPerkEffectsFields)::size == 21);
constexpr const auto& fieldTable(const PerkEffects*) { return kPerkEffectsFields; }

// No row is required, so a rank with no name, requirement or effects passes these rules. The
// nested records bring their own tables: effects from above, the condition from
// condition_fields.h.
inline constexpr auto kPerkRankDefFields = fields<PerkRankDef>(
    field("name", "Rank name", &PerkRankDef::name),
    field("description", "Rank description", &PerkRankDef::description),
    field("requires", "Requires", &PerkRankDef::requirement),
    field("effects", "Effects", &PerkRankDef::effects));
constexpr const auto& fieldTable(const PerkRankDef*) { return kPerkRankDefFields; }

// `category` is not required, and PerkDef starts it as Combat, so that is its value when nothing
// else sets it. `exclusiveWith` is a list of perk ids whose reference rule names RefKind::Perk;
// the row says nothing about the other perk listing this one back.
inline constexpr auto kPerkDefFields = fields<PerkDef>(
    field("schemaVersion", "Schema version", &PerkDef::schemaVersion, rules().identity()),
    id("id", "ID", &PerkDef::id, rules().requiredField().identity()),
    field("name", "Name", &PerkDef::name, rules().requiredField()),
    field("description", "Description", &PerkDef::description, rules().requiredField()),
    id("icon", "Icon", &PerkDef::icon),
    field("category", "Category", &PerkDef::category),
    id("exclusiveWith", "Exclusive with", &PerkDef::exclusiveWith, rules().refTo(RefKind::Perk)),
    field("ranks", "Ranks", &PerkDef::ranks, rules().requiredField()));
constexpr const auto& fieldTable(const PerkDef*) { return kPerkDefFields; }

}  // namespace qm
