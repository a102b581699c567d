/*
 * Checks the sections with world rules: theft, watch, skill uses, water upkeep, attribute effects
 * and weather. The first test pins the keys and kinds of each table. The second reads partly
 * faulty sections and shows that members not given, or given wrongly, stay as they were.
 */
#include "content/schema/config_world.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigText;

TEST(ConfigWorld, TableOrderAndMemberKinds) {
    // Each listed key is fed a wrong type, text for an integer and a number for the rest, and must
    // be reported under the section's path. The theft and watch tables differ only in two names:
    // stealthDivisor and stealthSkill here, sneakDivisor and sneakSkill there.
    test::expectShape(kTheftRulesFields, {"/theft", "theft",
                                          {"watchRange:i", "baseChance:i", "perWits:i", "stealthDivisor:i",
                                           "reputation:i", "witsStat:d", "stealthSkill:d"}});
    test::expectShape(kWatchRulesFields, {"/watch", "watch",
                                          {"watchRange:i", "baseChance:i", "perWits:i", "sneakDivisor:i",
                                           "reputation:i", "witsStat:d", "sneakSkill:d"}});
    test::expectShape(kSkillUsesFields, {"/skillUses", "skillUses",
                                         {"barter:d", "barterPivot:i", "barterStep:i", "barterMax:i", "medicine:d",
                                          "medicinePivot:i", "medicinePercent:i", "survival:d", "survivalPivot:i",
                                          "survivalPercent:i", "survivalMax:i"}});
    test::expectShape(kWaterUpkeepFields, {"/upkeep", "upkeep",
                                           {"litres:i", "roadLitres:i", "roadSkill:d", "roadSkillAt:i",
                                            "companions:b", "parchedAp:i", "parchedLines:a", "drinkLine:t"}});
    test::expectShape(kAttributeEffectsFields,
                      {"/attributeEffects", "attributeEffects",
                       {"critStat:d", "critPerPoint:i", "steadyAt:i", "meleeStat:d", "meleeSkill:d",
                        "meleeDamagePerPoint:i", "stunResistAt:i", "approvalStat:d", "approvalPerPoint:i"}});
    test::expectShape(kWeatherFields, {"/weather", "weather",
                                       {"stormChance:i", "stormEarliest:i", "stormLatest:i", "stormLength:i",
                                        "seed:i", "hitPenalty:i", "color:d", "label:t", "sound:d", "startLine:t",
                                        "endLine:t", "warnSkill:d", "warnAt:i", "warnLine:t", "maps:a", "style:t"}});
}

TEST(ConfigWorld, SectionsReadOverTheirDefaults) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"theft": {"baseChance": 50, "stealthDivisor": 0}, "watch": {"stealthSkill": "x",
                                 "watchRange": 4.5}, "upkeep": {"parchedLines": ["Dry.", 3, "Drier."]},
                                 "weather": {"maps": "flats"}})",
                             config),
              (Lines{"error: config.json: watch.watchRange: expected an integer, got number",
                     "warning: config.json: watch.stealthSkill: unknown key, ignored (typo?)",
                     "error: config.json: upkeep.parchedLines[1]: expected a string, got number",
                     "error: config.json: weather.maps: expected an array, got string"}));
    // Only the two given members change, 30 to 50 and 2 to 0. A divisor of 0 is read without
    // complaint, so a silent read does not promise a usable one.
    EXPECT_EQ(config.theft, (TheftRules{6, 50, 5, 0, -15, "", ""}));
    // stealthSkill is a key of theft, not of watch, and 4.5 is no integer, so nothing in this
    // section changes.
    EXPECT_EQ(config.watch, WatchRules{});
    EXPECT_EQ(config.upkeep.parchedLines, (std::vector<std::string>{"Dry.", "", "Drier."}));
    // A lone string is not taken as a list of one.
    EXPECT_TRUE(config.weather.maps.empty());

    // upkeep is written first, but skillUses comes earlier in the root table and is reported
    // first.
    EXPECT_EQ(readConfigText(R"({"upkeep": [], "skillUses": {"barter": 4}})", config),
              (Lines{"error: config.json: skillUses.barter: expected an id string, got number",
                     "error: config.json: upkeep: expected an object, got array"}));
}

}  // namespace
}  // namespace qm
