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

struct DayCycleKey {
    int32_t at = 0;
    std::string tint;
    int32_t light = 0;
    bool operator==(const DayCycleKey&) const = default;
};

void readReputationTier(const Json& value, ReputationTier& tier, const ReadContext& context,
                        const std::string& path);
void readReputationTiers(const Json& value, std::vector<ReputationTier>& list, const ReadContext& context,
                         const std::string& path);
void readDayCycleKey(const Json& value, DayCycleKey& key, const ReadContext& context, const std::string& path);
void readDayCycleKeys(const Json& value, std::vector<DayCycleKey>& list, const ReadContext& context,
                      const std::string& path);

}  // namespace qm
