// Achievement definitions (`achievements/<id>.json`): how an achievement is shown and how it is earned,
// by a condition on the world or a named counter reaching `count`. Read and validated, never written back;
// the per-user progress file is a different document.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

enum class AchievementRarity : uint8_t { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3 };
inline constexpr std::array<EnumName<AchievementRarity>, kEnumCount<AchievementRarity::Legendary>> kAchievementRarityNames{{
    {AchievementRarity::Common, "common"},
    {AchievementRarity::Uncommon, "uncommon"},
    {AchievementRarity::Rare, "rare"},
    {AchievementRarity::Legendary, "legendary"},
}};
static_assert(enumRowsInOrder(kAchievementRarityNames));
constexpr std::span<const EnumName<AchievementRarity>> enumNames(AchievementRarity) {
    return kAchievementRarityNames;
}

struct AchievementDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string hint;
    std::string category;
    AchievementRarity rarity = AchievementRarity::Common;
    bool hidden = false;
    bool coop = false;
    std::optional<Condition> when;
    std::string counter;
    int32_t count = 0;
    bool operator==(const AchievementDef&) const = default;
};

void readAchievementDef(const Json& value, AchievementDef& achievement, const ReadContext& context,
                        const std::string& path);
void readAchievementRarity(const Json& value, AchievementRarity& rarity, const ReadContext& context,
                           const std::string& path);

}  // namespace qm
