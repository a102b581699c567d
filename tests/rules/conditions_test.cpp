/*
 * Feeds small JSON condition texts to the rules and checks what comes out: how many subjects are
 * counted, which misuses are reported and where, and how a condition is told in plain words.
 * Validation goes through checked(), which turns the diagnostics into path and message pairs, so a
 * test compares a whole list, order included. Description tests share a fixture that knows just a
 * few ids, so that both the names and the fallback to a raw id show up. Two helpers, for sorted
 * lists and tagged items, are tested at the end on their own data.
 */
#include "rules/conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content_db.h"
#include "content/diagnostics.h"
#include "content/json_text.h"
#include "tests/rules/condition_text.h"

namespace qm {
namespace {

using test::parseCondition;

using Found = std::vector<std::pair<std::string, std::string>>;  // path, message

// The text is parsed with a Diagnostics of its own inside parseCondition, so d holds what check()
// reports and nothing from reading. Severity and file are asserted here, which lets Found carry
// just the path and the message.
Found checked(const std::string& text, const std::string& path = "when") {
    Diagnostics d;
    parseCondition(text).check(d, "rules.json", path);
    Found out;
    for (const Diagnostic& e : d) {
        EXPECT_EQ(e.severity, Severity::Error);
        EXPECT_EQ(e.file, "rules.json");
        out.emplace_back(e.path, e.message);
    }
    return out;
}

// The whole string is compared, so a subject added to this message in the rules must be added here
// as well.
constexpr const char* kShape =
    "a condition must be exactly one of all/any/none or one subject (attribute, skill, perk, var, item, quest, "
    "faction, companion, background, equipped, tag, placed, zone, met, visited, onMap, dead, stat)";
constexpr const char* kNoComparison = "condition has a subject but no gte/lte/eq";

TEST(ConditionShape, SubjectsCountPlacedAndZoneTogether) {
    EXPECT_EQ(parseCondition("{}").subjectCount(), 0);
    EXPECT_EQ(parseCondition(R"({"placed":"lamp","placedTag":"light","zone":"yard"})").subjectCount(), 1);
    EXPECT_EQ(parseCondition(R"({"zone":"yard","stat":"day"})").subjectCount(), 2);
    // Only the quest counts here; stage, gte, is, than and since qualify a subject and add
    // nothing.
    EXPECT_EQ(parseCondition(R"({"quest":"q","stage":"s","gte":1,"is":"x","than":"v","since":true})").subjectCount(), 1);
    EXPECT_TRUE(parseCondition(R"({"zone":"yard"})").isPlayerZone());
    EXPECT_FALSE(parseCondition(R"({"zone":"yard","placedTag":"light"})").isPlayerZone());
}

// A stage, or 'is' with a var, a faction or a placed thing, stands in for the number that gte, lte
// or eq would give.
TEST(ConditionCheck, WellFormedConditionsPass) {
    for (const char* text : {
             R"({})", R"({"all":[]})", R"({"var":"gold","gte":3})", R"({"quest":"q","stage":"done"})",
             R"({"var":"mood","is":"calm"})", R"({"faction":"guild","is":"friendly"})",
             R"({"placed":"lamp","is":"north"})", R"({"var":"day_met","since":true,"gte":7})",
             R"({"var":"a","than":"b","gte":0})", R"({"stat":"level","gte":2})",
             // These hold or fail by themselves and need no comparison.
             R"({"background":"medic"})", R"({"equipped":"helmet"})", R"({"met":"abel"})",
             R"({"visited":"town"})", R"({"onMap":"town"})", R"({"dead":"boss"})", R"({"zone":"yard"})",
             R"({"any":[{"met":"abel"},{"dead":"boss"}]})"}) {
        EXPECT_EQ(checked(text), Found{}) << text;
    }
}

// The expected lists are ordered, so the cases with two messages also fix the order of the checks:
// a missing stage comes before the complaint about numbers. A shape error ends the check: the
// first case has a child with two subjects, yet a single message at "when" is expected.
TEST(ConditionCheck, ReportsEachMisuseAtTheConditionsPath) {
    const std::vector<std::pair<std::string, Found>> cases = {
        {R"({"attribute":"str","skill":"guns","all":[{"skill":"x","perk":"y"}]})", {{"when", kShape}}},
        {R"({"all":[{}],"any":[{}]})", {{"when", kShape}}},
        {R"({"none":[{}],"var":"v","gte":1})", {{"when", kShape}}},
        {R"({"quest":"q","gte":1})",
         {{"when", "a quest condition needs a stage"}, {"when", "quest conditions compare the stage, not numbers"}}},
        {R"({"stage":"s"})", {{"when", "stage without a quest"}}},
        {R"({"background":"medic","eq":1})", {{"when", "a background condition takes no gte/lte/eq"}}},
        {R"({"equipped":"helmet","is":"x"})", {{"when", "an equipped condition takes no gte/lte/eq"}}},
        {R"({"placed":"lamp","placedTag":"light","gte":1})",
         {{"when", "a set-down condition counts an item or a kind, not both"}}},
        {R"({"visited":"town","lte":2})",
         {{"when", "met, visited, onMap and dead take no gte/lte/eq (it happened or it didn't)"}}},
        {R"({"zone":"yard","gte":1})",
         {{"when", "a player-zone condition takes no gte/lte/eq (a player is in it or isn't)"}}},
        {R"({"attribute":"str","is":"high"})",
         {{"when", "'is' only works with an enum var, a faction tier, or a facing with placed/placedTag"}}},
        // A count of things set down still needs its comparison.
        {R"({"placed":"lamp"})", {{"when", kNoComparison}}},
        {R"({"skill":"guns"})", {{"when", kNoComparison}}},
        {R"({"gte":3})", {{"when", "gte/lte/eq without a subject"}}},
        {R"({"is":"x"})",
         {{"when", "'is' only works with an enum var, a faction tier, or a facing with placed/placedTag"},
          {"when", "gte/lte/eq without a subject"}}},
        {R"({"skill":"guns","gte":1,"than":"v"})", {{"when", "than and since only work with a var"}}},
        {R"({"var":"v","is":"x","since":true})", {{"when", "than and since compare numbers, not 'is'"}}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(checked(text), expected) << text;
}

TEST(ConditionCheck, ChildrenAreCheckedInListOrderAtIndexedPaths) {
    // Indexes are list positions from 0, and children that pass count too: the empty one at 0 is
    // silent, so the skill is reported at 1.
    EXPECT_EQ(checked(R"({"all":[{},{"skill":"x"},{"any":[{"stage":"s"}]}]})"),
              (Found{{"when.all[1]", kNoComparison}, {"when.all[2].any[0]", "stage without a quest"}}));
    // With an empty starting path the child's path has no leading dot.
    EXPECT_EQ(checked(R"({"none":[{"gte":1}]})", ""), (Found{{"none[0]", "gte/lte/eq without a subject"}}));
}

struct DescribeFixture : ::testing::Test {
    ContentDB content;
    DescribeFixture() {
        content.stats.attributes = {{"str", "Strength", "", 1, 10, 5}};
        content.stats.skills = {{"guns", "Guns", "", 0, 100, 0}};
        PerkDef perk;
        perk.id = "steady";
        perk.name = "Steady Hands";
        content.perks["steady"] = perk;
        ItemDef helmet;
        helmet.id = "helmet";
        helmet.name = "Tin Helmet";
        content.items["helmet"] = helmet;
    }
    // An id absent from the content is no parse error, so a mistyped id in a case shows up as the
    // raw id in the result.
    std::string described(const std::string& text) { return describeCondition(content, parseCondition(text)); }
};

// Joining words differ by list: " or " for any, a comma for all, and "not " before each entry of
// none. Where several comparisons are given, gte is told before eq and eq before lte, so gte 100
// with eq 5 gives "xp 100". Perks and items drop the number, and a var gives "something else",
// which keeps its id out of the text.
TEST_F(DescribeFixture, TellsEachSubjectInPlainWords) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"any":[{"attribute":"str","gte":6},{"perk":"steady"}]})", "Strength 6 or Steady Hands"},
        {R"({"all":[{"skill":"guns","gte":40},{"skill":"knives","lte":3}]})", "Guns 40, knives at most 3"},
        {R"({"none":[{"equipped":"helmet"},{"item":"key"}]})", "not wearing Tin Helmet, not key"},
        {R"({"stat":"water","lte":3})", "Water at most 3"},
        {R"({"stat":"level","eq":2,"lte":9})", "Level exactly 2"},
        {R"({"stat":"xp","gte":100,"eq":5})", "xp 100"},
        {R"({"stat":"parched"})", "parched"},
        {R"({"perk":"unknown_perk","gte":2})", "unknown_perk"},
        {R"({"item":"helmet","gte":2})", "Tin Helmet"},
        {R"({"var":"gold","gte":3})", "something else"},
        {R"({})", "something else"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(described(text), expected) << text;
}

TEST(ConditionHelpers, SortedContainsNeedsAnExactMatch) {
    // The list must be in order. "abe" sorts just before "abel", so stopping at the first entry
    // not less than it isn't enough without an equality test; "zed" sorts past the end, where
    // there is no entry to compare.
    const std::vector<std::string> sorted{"abel", "abelard", "cain"};
    EXPECT_TRUE(sortedContains(sorted, "abel"));
    EXPECT_TRUE(sortedContains(sorted, "cain"));
    EXPECT_FALSE(sortedContains(sorted, "abe"));
    EXPECT_FALSE(sortedContains(sorted, "zed"));
    EXPECT_FALSE(sortedContains({}, "abel"));
}

TEST(ConditionHelpers, TaggedItemsCountOnlyKnownItemsWithTheTag) {
    ContentDB content;
    ItemDef rum;
    rum.id = "rum";
    rum.tags = {"cargo", "contraband"};
    content.items["rum"] = rum;
    ItemDef rope;
    rope.id = "rope";
    rope.tags = {"cargo"};
    content.items["rope"] = rope;
    Inventory inv;
    // Rum lies in two stacks that are added up: 2 + 1 = 3 contraband, and with 3 rope 6 cargo. The
    // ghost stack has no item definition, so its 9 count for no tag.
    inv.items = {{"rum", 2}, {"rope", 3}, {"ghost", 9}, {"rum", 1}};
    EXPECT_EQ(countTaggedItems(content, inv, "contraband"), 3);
    EXPECT_EQ(countTaggedItems(content, inv, "cargo"), 6);
    EXPECT_EQ(countTaggedItems(content, inv, "weapon"), 0);
}

}  // namespace
}  // namespace qm
