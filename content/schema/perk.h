// Perk documents (`perks/<id>.json`): a named advantage taken in ranks, each rank with its requirement
// and what it gives. Which stat modifiers make sense and that exclusions are symmetric is validation's.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

enum class PerkCategory : uint8_t { Combat = 0, Exploration = 1, Social = 2, Identity = 3 };
inline constexpr std::array<EnumName<PerkCategory>, kEnumCount<PerkCategory::Identity>> kPerkCategoryNames{{
    {PerkCategory::Combat, "combat"},
    {PerkCategory::Exploration, "exploration"},
    {PerkCategory::Social, "social"},
    {PerkCategory::Identity, "identity"},
}};
static_assert(enumRowsInOrder(kPerkCategoryNames));
constexpr std::span<const EnumName<PerkCategory>> enumNames(PerkCategory) { return kPerkCategoryNames; }

// Room for both an attribute and a skill; validation wants exactly one.
struct StatBonus {
    std::string attribute;
    std::string skill;
    int32_t amount = 0;
    bool operator==(const StatBonus&) const = default;
};

inline constexpr auto kStatBonusFields = fields<StatBonus>(
    id("attribute", "Attribute", &StatBonus::attribute, rules().refTo(RefKind::Attribute)),
    id("skill", "Skill", &StatBonus::skill, rules().refTo(RefKind::Skill)),
    field("amount", "Amount", &StatBonus::amount, rules().range(-100, 100)));
constexpr const auto& fieldTable(const StatBonus*) { return kStatBonusFields; }

// A chance that a kill gets a death style of the given tier.
struct DeathFlourish {
    int32_t chancePercent = 0;
    int32_t tier = 1;
    int32_t shakeAp = 0;
    bool operator==(const DeathFlourish&) const = default;
};

inline constexpr auto kDeathFlourishFields = fields<DeathFlourish>(
    field("chancePercent", "Chance (%)", &DeathFlourish::chancePercent, rules().range(0, 100)),
    field("tier", "Style tier", &DeathFlourish::tier, rules().range(1, 3)),
    field("shakeAp", "Witnesses lose AP", &DeathFlourish::shakeAp,
          rules().range(0, 3).omitDefault().withHelp("Hostiles within 5 tiles of a styled kill, next turn")));
constexpr const auto& fieldTable(const DeathFlourish*) { return kDeathFlourishFields; }

// The *Skill members limit the bonus beside them to attacks made with that skill; the vsBody pair
// applies to targets of that body plan.
struct PerkEffects {
    std::vector<StatBonus> statModifiers;
    std::optional<DeathFlourish> deathFlourish;
    int32_t maxHp = 0;
    int32_t maxAp = 0;
    int32_t hitChance = 0;
    int32_t defense = 0;
    int32_t damagePercent = 0;
    std::string damageSkill;
    int32_t apDiscount = 0;
    std::string apSkill;
    int32_t xpPercent = 0;
    int32_t healPercent = 0;
    int32_t regen = 0;
    std::string freeFirstShot;
    std::string freeCheck;
    int32_t loneAp = 0;
    int32_t loneHit = 0;
    bool firstHitHalved = false;
    std::string vsBody;
    int32_t vsBodyPercent = 0;
    bool vsBodyPierce = false;
    bool operator==(const PerkEffects&) const = default;
};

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
static_assert(decltype(kPerkEffectsFields)::size == 21);
constexpr const auto& fieldTable(const PerkEffects*) { return kPerkEffectsFields; }

// The key `requires` is a C++ keyword, so the member that holds it is `requirement`.
struct PerkRankDef {
    std::string name;
    std::string description;
    Condition requirement;
    PerkEffects effects;
    bool operator==(const PerkRankDef&) const = default;
};

inline constexpr auto kPerkRankDefFields = fields<PerkRankDef>(
    field("name", "Rank name", &PerkRankDef::name),
    field("description", "Rank description", &PerkRankDef::description),
    field("requires", "Requires", &PerkRankDef::requirement),
    field("effects", "Effects", &PerkRankDef::effects));
constexpr const auto& fieldTable(const PerkRankDef*) { return kPerkRankDefFields; }

struct PerkDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    PerkCategory category = PerkCategory::Combat;
    std::vector<std::string> exclusiveWith;
    std::vector<PerkRankDef> ranks;
    bool operator==(const PerkDef&) const = default;
};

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

void readPerkDef(const Json& value, PerkDef& perk, const ReadContext& context, const std::string& path);
void readPerkCategory(const Json& value, PerkCategory& category, const ReadContext& context,
                      const std::string& path);
void readPerkRanks(const Json& value, std::vector<PerkRankDef>& ranks, const ReadContext& context,
                   const std::string& path);
void readPerkRankDef(const Json& value, PerkRankDef& rank, const ReadContext& context, const std::string& path);
void readPerkEffects(const Json& value, PerkEffects& effects, const ReadContext& context, const std::string& path);
void readStatBonuses(const Json& value, std::vector<StatBonus>& bonuses, const ReadContext& context,
                     const std::string& path);
void readStatBonus(const Json& value, StatBonus& bonus, const ReadContext& context, const std::string& path);
void readDeathFlourish(const Json& value, DeathFlourish& flourish, const ReadContext& context,
                       const std::string& path);

}  // namespace qm
