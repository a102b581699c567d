// Reputation tiers (named bands of a faction's standing) and the day cycle's tint and lamp keys. Both
// lists keep JSON order: a tier is found as the last one whose `min` is at or below the standing, and
// neighbouring day keys blend, so reading never sorts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct ReputationTier {
    std::string id;
    std::string name;
    int32_t min = -100;
    int32_t pricePercent = 100;
    bool hostile = false;
    bool refusesTalk = false;
    std::string refuseLine;
    bool operator==(const ReputationTier&) const = default;
};
inline constexpr auto kReputationTierFields = fields<ReputationTier>(
    id("id", "Tier ID", &ReputationTier::id, rules().requiredField()),
    field("name", "Name", &ReputationTier::name, rules().requiredField()),
    field("min", "From value", &ReputationTier::min, rules().range(-100, 100)),
    field("pricePercent", "Prices (%)", &ReputationTier::pricePercent, rules().range(10, 1000)),
    field("hostile", "Hostile", &ReputationTier::hostile, rules().omitDefault()),
    field("refusesTalk", "Refuses to talk", &ReputationTier::refusesTalk, rules().omitDefault()),
    field("refuseLine", "Refuse line", &ReputationTier::refuseLine,
          rules().omitDefault().withHelp("{npc} = the NPC's name")));
constexpr const auto& fieldTable(const ReputationTier*) { return kReputationTierFields; }

struct DayCycleKey {
    int32_t at = 0;
    std::string tint;
    int32_t light = 0;
    bool operator==(const DayCycleKey&) const = default;
};
inline constexpr auto kDayCycleKeyFields = fields<DayCycleKey>(
    field("at", "At (% of day)", &DayCycleKey::at, rules().range(0, 100)),
    id("tint", "Tint", &DayCycleKey::tint, rules().requiredField().refTo(RefKind::PaletteColor)),
    field("light", "Lamp light", &DayCycleKey::light, rules().range(0, 255)));
constexpr const auto& fieldTable(const DayCycleKey*) { return kDayCycleKeyFields; }

void readReputationTier(const Json& value, ReputationTier& tier, const ReadContext& context,
                        const std::string& path);
void readReputationTiers(const Json& value, std::vector<ReputationTier>& list, const ReadContext& context,
                         const std::string& path);
void readDayCycleKey(const Json& value, DayCycleKey& key, const ReadContext& context, const std::string& path);
void readDayCycleKeys(const Json& value, std::vector<DayCycleKey>& list, const ReadContext& context,
                      const std::string& path);

}  // namespace qm
