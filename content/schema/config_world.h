// The world rules sections: theft, watched zones, skill uses, water upkeep, what attributes do, and storms.
// Default-built, theft, watched zones and skill uses are in force; upkeep (no litres), attribute effects (no
// ids) and storms (no chance) are off.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct TheftRules {
    int32_t watchRange = 6;
    int32_t baseChance = 30;
    int32_t perWits = 5;
    int32_t stealthDivisor = 2;
    int32_t reputation = -15;
    std::string witsStat;
    std::string stealthSkill;
    bool operator==(const TheftRules&) const = default;
};

// Empty ids fall back to the theft section's watcher attribute and thief skill.
struct WatchRules {
    int32_t watchRange = 6;
    int32_t baseChance = 5;
    int32_t perWits = 3;
    int32_t sneakDivisor = 3;
    int32_t reputation = -5;
    std::string witsStat;
    std::string sneakSkill;
    bool operator==(const WatchRules&) const = default;
};

// An empty `barter` or `survival` switches that use off.
struct SkillUses {
    std::string barter;
    int32_t barterPivot = 20;
    int32_t barterStep = 3;
    int32_t barterMax = 25;
    std::string medicine;
    int32_t medicinePivot = 15;
    int32_t medicinePercent = 50;
    std::string survival;
    int32_t survivalPivot = 20;
    int32_t survivalPercent = 50;
    int32_t survivalMax = 60;
    bool operator==(const SkillUses&) const = default;
};

struct WaterUpkeep {
    int32_t litres = 0;
    int32_t roadLitres = 0;
    std::string roadSkill;
    int32_t roadSkillAt = 0;
    bool companions = false;
    int32_t parchedAp = 1;
    std::vector<std::string> parchedLines;
    std::string drinkLine;
    bool operator==(const WaterUpkeep&) const = default;
};

// Each effect is off while its attribute or skill id is empty.
struct AttributeEffects {
    std::string critStat;
    int32_t critPerPoint = 0;
    int32_t steadyAt = 0;
    std::string meleeStat;
    std::string meleeSkill;
    int32_t meleeDamagePerPoint = 0;
    int32_t stunResistAt = 0;
    std::string approvalStat;
    int32_t approvalPerPoint = 0;
    bool operator==(const AttributeEffects&) const = default;
};

// Storms: an empty `maps` means every map that is not indoors or adrift.
struct Weather {
    int32_t stormChance = 0;
    int32_t stormEarliest = 0;
    int32_t stormLatest = 50;
    int32_t stormLength = 10;
    int32_t seed = 0;
    int32_t hitPenalty = 0;
    std::string color;
    std::string label;
    std::string sound;
    std::string startLine;
    std::string endLine;
    std::string warnSkill;
    int32_t warnAt = 0;
    std::string warnLine;
    std::vector<std::string> maps;
    std::string style;
    bool operator==(const Weather&) const = default;
};

void readTheftRules(const Json& value, TheftRules& theft, const ReadContext& context, const std::string& path);
void readWatchRules(const Json& value, WatchRules& watch, const ReadContext& context, const std::string& path);
void readSkillUses(const Json& value, SkillUses& uses, const ReadContext& context, const std::string& path);
void readWaterUpkeep(const Json& value, WaterUpkeep& upkeep, const ReadContext& context, const std::string& path);
void readAttributeEffects(const Json& value, AttributeEffects& effects, const ReadContext& context,
                          const std::string& path);
void readWeather(const Json& value, Weather& weather, const ReadContext& context, const std::string& path);

}  // namespace qm
