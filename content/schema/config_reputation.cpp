/*
 * Reads reputation tiers and day cycle keys, one at a time or as lists, through the field tables
 * of the two records.
 */
#include "content/schema/config_reputation.h"
#include "content/schema/config_reputation_fields.h"

#include "content/field_passes.h"

namespace qm {

void readReputationTier(const Json& value, ReputationTier& tier, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, tier, context, path);
}

// File order decides the tier: with mins listed as 0, then -100, a standing of 30 finds the -100
// tier, the last that fits.
void readReputationTiers(const Json& value, std::vector<ReputationTier>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readDayCycleKey(const Json& value, DayCycleKey& key, const ReadContext& context, const std::string& path) {
    readRecord(value, key, context, path);
}

void readDayCycleKeys(const Json& value, std::vector<DayCycleKey>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
