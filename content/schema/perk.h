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

// A chance that a kill gets a death style of the given tier.
struct DeathFlourish {
    int32_t chancePercent = 0;
    int32_t tier = 1;
    int32_t shakeAp = 0;
    bool operator==(const DeathFlourish&) const = default;
};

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

// The key `requires` is a C++ keyword, so the member that holds it is `requirement`.
struct PerkRankDef {
    std::string name;
    std::string description;
    Condition requirement;
    PerkEffects effects;
    bool operator==(const PerkRankDef&) const = default;
};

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
