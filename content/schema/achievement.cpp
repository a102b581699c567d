/*
 * Hands an achievement to the record pass, which walks its field table, and a rarity to the enum
 * pass, as it is one name rather than a record.
 */
#include "content/schema/achievement.h"
#include "content/schema/achievement_fields.h"

#include "content/field_passes.h"

namespace qm {

void readAchievementDef(const Json& value, AchievementDef& achievement, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, achievement, context, path);
}

void readAchievementRarity(const Json& value, AchievementRarity& rarity, const ReadContext& context,
                           const std::string& path) {
    readEnum(value, rarity, context, path);
}

}  // namespace qm
