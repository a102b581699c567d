/*
 * Reads perk documents, whole or in part, through plain functions that forward to the generic
 * passes. Each structure goes to readRecord, each list to readMember and the category to readEnum,
 * with value, context and path handed on unchanged. The field tables are included here, so callers
 * need only perk.h.
 */
#include "content/schema/perk.h"
#include "content/schema/perk_fields.h"

#include "content/field_passes.h"

namespace qm {

void readPerkDef(const Json& value, PerkDef& perk, const ReadContext& context, const std::string& path) {
    readRecord(value, perk, context, path);
}

// The category is an enum with a name list in perk.h and no field table, so it can't go through
// readRecord as the structures do.
void readPerkCategory(const Json& value, PerkCategory& category, const ReadContext& context,
                      const std::string& path) {
    readEnum(value, category, context, path);
}

void readPerkRanks(const Json& value, std::vector<PerkRankDef>& ranks, const ReadContext& context,
                   const std::string& path) {
    readMember(value, ranks, context, path);
}

void readPerkRankDef(const Json& value, PerkRankDef& rank, const ReadContext& context, const std::string& path) {
    readRecord(value, rank, context, path);
}

void readPerkEffects(const Json& value, PerkEffects& effects, const ReadContext& context, const std::string& path) {
    readRecord(value, effects, context, path);
}

void readStatBonuses(const Json& value, std::vector<StatBonus>& bonuses, const ReadContext& context,
                     const std::string& path) {
    readMember(value, bonuses, context, path);
}

void readStatBonus(const Json& value, StatBonus& bonus, const ReadContext& context, const std::string& path) {
    readRecord(value, bonus, context, path);
}

void readDeathFlourish(const Json& value, DeathFlourish& flourish, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, flourish, context, path);
}

}  // namespace qm
