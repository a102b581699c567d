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

inline constexpr auto kAchievementDefFields = fields<AchievementDef>(
    field("schemaVersion", "Schema version", &AchievementDef::schemaVersion, rules().identity()),
    id("id", "ID", &AchievementDef::id, rules().requiredField().identity()),
    field("name", "Name", &AchievementDef::name, rules().requiredField()),
    field("description", "Description", &AchievementDef::description, rules().requiredField()),
    field("hint", "Hint (hidden)", &AchievementDef::hint, rules().omitDefault()),
    id("category", "Category", &AchievementDef::category, rules().requiredField()),
    field("rarity", "Rarity", &AchievementDef::rarity),
    field("hidden", "Hidden", &AchievementDef::hidden, rules().omitDefault()),
    field("coop", "Co-op only", &AchievementDef::coop, rules().omitDefault()),
    field("when", "When", &AchievementDef::when),
    field("counter", "Counter", &AchievementDef::counter,
          rules().omitDefault().withHelp(
              "A counter the game keeps: passed:<skill>, job_won:<minigame>, visited, sat...")),
    field("count", "Count", &AchievementDef::count, rules().atLeast(0).omitDefault()));
constexpr const auto& fieldTable(const AchievementDef*) { return kAchievementDefFields; }

void readAchievementDef(const Json& value, AchievementDef& achievement, const ReadContext& context,
                        const std::string& path);
void readAchievementRarity(const Json& value, AchievementRarity& rarity, const ReadContext& context,
                           const std::string& path);

}  // namespace qm
