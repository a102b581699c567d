/*
 * Checks how an achievement record is read from JSON: the order of its keys, the values stored,
 * the defaults left by absent keys and the wording of diagnostics. The tests pass a text and
 * readAchievementDef to readInto, which fills the record and returns the reported lines, so an
 * empty Lines means a clean read. The reader judges types and enum names, while limits such as a
 * minimum count are left to validation.
 */
#include "content/schema/achievement.h"
#include "content/schema/achievement_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(AchievementDefTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "sat_down", "name": "Take a Seat", "description": "Sit ten times",
        "hint": "Chairs exist", "category": "odd", "rarity": "legendary", "hidden": true, "coop": true,
        "when": {"stat": "day", "gte": 3}, "counter": "sat", "count": 10})";
    EXPECT_EQ(readFieldKeys(kAchievementDefFields),
              (std::vector<std::string_view>{"schemaVersion", "id", "name", "description", "hint", "category",
                                             "rarity", "hidden", "coop", "when", "counter", "count"}));
    // This guards the sample text itself: a key added to the field table but not to the text above
    // shows up here, so the clean read below keeps covering the whole table.
    EXPECT_EQ(test::keysMissingFrom(test::parseOrFail(text), kAchievementDefFields),
              std::vector<std::string_view>{});
    AchievementDef a;
    EXPECT_EQ(readInto(readAchievementDef, text, a), Lines{});
    EXPECT_EQ(a.rarity, AchievementRarity::Legendary);
    EXPECT_TRUE(a.hidden && a.coop);
    ASSERT_TRUE(a.when.has_value());
    EXPECT_EQ(a.when->gte, 3);
    EXPECT_EQ(a.counter, "sat");
    EXPECT_EQ(a.count, 10);
}

TEST(AchievementDefTest, AbsentKeysLeaveDefaults) {
    AchievementDef a;
    // The text has no name either, and still nothing is reported: a missing key is not the
    // reader's concern.
    EXPECT_EQ(readInto(readAchievementDef, R"({"id": "x", "description": "d"})", a), Lines{});
    EXPECT_EQ(a.rarity, AchievementRarity::Common);
    EXPECT_FALSE(a.hidden || a.coop || a.when.has_value());
    EXPECT_TRUE(a.counter.empty());
    EXPECT_EQ(a.count, 0);
}

TEST(AchievementDefTest, WrongValuesAreReported) {
    struct Case {
        const char* json;
        Lines expected;
    };
    // Enum names are case-sensitive, and 2.5 is a number but no integer. A null is an error for
    // category but silent for the optional when. In the last case stray comes first in the text
    // yet is reported last, because known keys are reported before unknown ones.
    const Case cases[] = {
        {R"({"rarity": "Rare"})",
         {"error: rarity: unknown value 'Rare' (allowed: common, uncommon, rare, legendary)"}},
        {R"({"rarity": 2})", {"error: rarity: expected a string, got number"}},
        {R"({"count": 2.5})", {"error: count: expected an integer, got number"}},
        {R"({"hidden": "yes"})", {"error: hidden: expected true or false, got string"}},
        {R"({"category": null})", {"error: category: expected an id string, got null"}},
        {R"({"when": null})", {}},
        {R"({"stray": 1, "name": 5})",
         {"error: name: expected a string, got number", "warning: stray: unknown key, ignored (typo?)"}},
    };
    for (const Case& c : cases) {
        AchievementDef a;
        EXPECT_EQ(readInto(readAchievementDef, c.json, a), c.expected) << c.json;
        // A rejected value must leave its field at the default, so after these reads the record
        // still equals a fresh one.
        EXPECT_EQ(a, AchievementDef{}) << c.json;
    }
}

TEST(AchievementDefTest, ConditionAndCountAsWritten) {
    AchievementDef a;
    EXPECT_EQ(readInto(readAchievementDef, R"({"when": {}, "count": -3})", a), Lines{});
    EXPECT_EQ(a.when, Condition{});  // present and empty
    EXPECT_EQ(a.count, -3);          // the minimum is validation's
    // The same record is read again on purpose: its condition is set from the first read, so this
    // shows that null clears it and does not merely leave it alone.
    EXPECT_EQ(readInto(readAchievementDef, R"({"when": null})", a), Lines{});
    EXPECT_FALSE(a.when.has_value());
}

}  // namespace
}  // namespace qm
