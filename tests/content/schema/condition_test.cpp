/*
 * Exercises the condition readers by parsing short JSON texts and comparing both the reported
 * lines and the resulting values. readInto runs one reader on a text, with an optional path
 * prefix, and returns the diagnostics as strings, so an empty result means nothing was reported.
 * Several tests read into an object that already holds data, because what survives a failed or
 * partial read depends on the kind of member. Gate then reaches the same readers through a field
 * table of its own, and the last test measures nesting against the parser's depth limit.
 */
#include "content/schema/condition.h"
#include "content/schema/condition_fields.h"

#include <gtest/gtest.h>

#include "content/field_passes.h"
#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

// The key order is part of the contract: field errors come out in this order whatever order the
// document uses, as a later test shows.
TEST(Condition, TableHasTwentyNineKeysWithOnMapBeforeDead) {
    const std::vector<std::string_view> expected{
        "all", "any", "none", "attribute", "skill", "perk", "var", "item", "quest", "stage", "faction", "companion",
        "background", "equipped", "tag", "placed", "placedTag", "zone", "met", "visited", "onMap", "dead", "stat",
        "gte", "lte", "eq", "is", "than", "since"};
    EXPECT_EQ(readFieldKeys(kConditionFields), expected);
    // Counts the rows flagged omitWhenDefault. The total equals the number of keys, so a new row
    // without the flag fails here even after its key is added to the list above.
    std::size_t omitted = 0;
    visitFields<Condition>([&](const auto& row) { omitted += row.rules.omitWhenDefault ? 1 : 0; });
    EXPECT_EQ(omitted, 29u);
    // The same joined list appears as the allowed values in the error lines below, so adding or
    // reordering a stat changes those expected texts too.
    EXPECT_EQ((enumNameList<ConditionStat>()), "level, xp, water, day, parched, hour, clock");
}

TEST(Condition, EmptyObjectGivesEmptyCondition) {
    Condition c;
    EXPECT_TRUE(readInto(readCondition, "{}", c).empty());
    EXPECT_EQ(c, Condition{});
}

// Covers a nested list, id strings, optional integers, a flag and the stat enum in one document.
// The zero for eq matters: an optional compared with 0 is equal only when it holds a value, so a
// reader that treated 0 as absent would fail.
TEST(Condition, ReadsEveryKind) {
    Condition c;
    const Lines lines = readInto(readCondition,
                                 R"({"any":[{"var":"gold","gte":5,"than":"debt","since":true}],
                                     "quest":"q","stage":"s","onMap":"town","stat":"parched",
                                     "lte":-3,"eq":0,"is":"hostile"})",
                                 c);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(c.any.size(), 1u);
    EXPECT_EQ(c.any[0].var, "gold");
    EXPECT_EQ(c.any[0].gte, 5);
    EXPECT_EQ(c.any[0].than, "debt");
    EXPECT_TRUE(c.any[0].since);
    EXPECT_EQ(c.quest, "q");
    EXPECT_EQ(c.stage, "s");
    EXPECT_EQ(c.onMap, "town");
    EXPECT_EQ(c.stat, ConditionStat::Parched);
    EXPECT_EQ(c.lte, -3);
    EXPECT_EQ(c.eq, 0);
    EXPECT_EQ(c.is, "hostile");
}

TEST(Condition, ScalarErrorsTable) {
    struct Case {
        const char* json;
        const char* line;
    };
    // Names match exactly, so a capital letter or a leading space is refused rather than folded or
    // trimmed. Nothing is converted between kinds: the string "5" is no integer and 1 is no flag.
    // 2147483648 is one past the largest 32-bit signed value, which gives the range message
    // instead of the type message.
    const Case cases[] = {
        {R"({"stat":"Level"})",
         "error: stat: unknown value 'Level' (allowed: level, xp, water, day, parched, hour, clock)"},
        {R"({"stat":" day"})",
         "error: stat: unknown value ' day' (allowed: level, xp, water, day, parched, hour, clock)"},
        {R"({"stat":3})", "error: stat: expected a string, got number"},
        {R"({"gte":"5"})", "error: gte: expected an integer, got string"},
        {R"({"lte":2.5})", "error: lte: expected an integer, got number"},
        {R"({"eq":2147483648})", "error: eq: number 2147483648 is out of range"},
        {R"({"since":1})", "error: since: expected true or false, got number"},
        {R"({"var":7})", "error: var: expected an id string, got number"},
        {R"({"is":false})", "error: is: expected a string, got boolean"},
        {R"({"all":{}})", "error: all: expected an array, got object"},
    };
    for (const Case& c : cases) {
        Condition cond;
        EXPECT_EQ(readInto(readCondition, c.json, cond), (Lines{c.line})) << c.json;
    }
}

// Members react differently to a bad value. An optional becomes present with a value-initialised
// content, so gte goes from 9 to 0 and stat from Clock to Level. The flag and the list keep what
// they held. Only null makes an optional absent again.
TEST(Condition, FailedOptionalsArePresentWithTheirFreshValue) {
    Condition c;
    c.gte = 9;
    c.stat = ConditionStat::Clock;
    c.since = true;
    c.all = {Condition{}};
    // Here 1e2 fails although it equals 100, because exponent notation parses as a floating-point
    // number. -2147483649 is one below the 32-bit minimum.
    readInto(readCondition, R"({"stat":"Level","gte":"x","lte":1e2,"eq":-2147483649,"since":0,"all":5})", c);
    EXPECT_EQ(c.stat, ConditionStat::Level);
    EXPECT_EQ(c.gte, 0);
    EXPECT_EQ(c.lte, 0);
    EXPECT_EQ(c.eq, 0);
    EXPECT_TRUE(c.since);          // a failed flag keeps its value
    EXPECT_EQ(c.all.size(), 1u);   // a list given a non-array is unchanged

    EXPECT_TRUE(readInto(readCondition, R"({"stat":null,"gte":null,"lte":null,"eq":null})", c).empty());
    EXPECT_FALSE(c.stat.has_value());
    EXPECT_FALSE(c.gte.has_value());
    EXPECT_FALSE(c.lte.has_value());
    EXPECT_FALSE(c.eq.has_value());
}

// An array replaces the old list, so three elements become two. Element 0 held var "old" and its
// input 5 is no object, yet it ends as a default Condition, which shows that old elements are not
// reused. The failed element keeps its slot, so indexes still match the document.
TEST(Condition, ListElementsStartEmptyAndAreKeptWhenTheyFail) {
    Condition c;
    c.all = {Condition{}, Condition{}, Condition{}};
    c.all[0].var = "old";
    EXPECT_EQ(readInto(readCondition, R"({"all":[5,{}]})", c),
              (Lines{"error: all[0]: expected an object, got number"}));
    ASSERT_EQ(c.all.size(), 2u);
    EXPECT_EQ(c.all[0], Condition{});
    EXPECT_EQ(c.all[1], Condition{});

    // An empty array is valid input and clears the list, unlike a non-array, which leaves it
    // alone.
    EXPECT_TRUE(readInto(readCondition, R"({"all":[]})", c).empty());
    EXPECT_TRUE(c.all.empty());
}

TEST(Condition, NestedPathsAreExact) {
    Condition c;
    // The last argument is the prefix for the reported paths. Indexes count from 0 and include the
    // elements that read without trouble, so the empty object at any[0] puts the bad var at
    // any[2].
    EXPECT_EQ(readInto(readCondition, R"({"any":[{},{"none":[{"stat":"XP"}]},{"var":3}]})", c, "when"),
              (Lines{
                  "error: when.any[1].none[0].stat: unknown value 'XP' (allowed: level, xp, water, day, parched, "
                  "hour, clock)",
                  "error: when.any[2].var: expected an id string, got number",
              }));
}

// The document gives since before all and skill, but the errors follow the table: all, skill,
// since. Unknown keys come after the fields of their own object, so oops is reported inside
// all[0], ahead of the outer skill. Keys are case-sensitive: Var is a stray key and does not
// disturb var.
TEST(Condition, FieldsInTableOrderThenStrayKeysInDocumentOrder) {
    Condition c;
    const Lines lines = readInto(readCondition,
                                 R"({"Var":"x","since":"yes","zz":1,"all":[{"gte":"a","oops":1}],"var":"gold",
                                     "skill":4})",
                                 c, "rule.when");
    EXPECT_EQ(lines, (Lines{
                         "error: rule.when.all[0].gte: expected an integer, got string",
                         "warning: rule.when.all[0].oops: unknown key, ignored (typo?)",
                         "error: rule.when.skill: expected an id string, got number",
                         "error: rule.when.since: expected true or false, got string",
                         "warning: rule.when.Var: unknown key, ignored (typo?)",
                         "warning: rule.when.zz: unknown key, ignored (typo?)",
                     }));
    EXPECT_EQ(c.var, "gold");
}

// Reading an object into a Condition touches only the keys given, so item survives a text that
// holds just gte. Callers who want a fresh result must pass a fresh object or use the optional
// reader.
TEST(Condition, ObjectReaderMergesOptionalReaderReplaces) {
    Condition c;
    c.item = "key";
    c.gte = 2;
    readInto(readCondition, R"({"gte":3})", c);
    EXPECT_EQ(c.item, "key");
    EXPECT_EQ(c.gte, 3);

    // For a plain Condition null is an error and changes nothing, while the optional reader below
    // accepts null as absent.
    EXPECT_EQ(readInto(readCondition, "null", c), (Lines{"error: expected an object, got null"}));
    EXPECT_EQ(c.item, "key");

    std::optional<Condition> opt = c;
    readInto(readOptionalCondition, R"({"gte":3})", opt);
    ASSERT_TRUE(opt.has_value());
    EXPECT_EQ(opt->item, "");  // replaced whole, never merged
    EXPECT_EQ(opt->gte, 3);

    // Input of the wrong kind leaves the optional present but default, dropping the gte of 3 that
    // it held.
    EXPECT_EQ(readInto(readOptionalCondition, R"("quest")", opt, "showWhen"),
              (Lines{"error: showWhen: expected an object, got string"}));
    ASSERT_TRUE(opt.has_value());
    EXPECT_EQ(*opt, Condition{});

    EXPECT_TRUE(readInto(readOptionalCondition, "null", opt).empty());
    EXPECT_FALSE(opt.has_value());
}

TEST(Condition, ListReaderAndStatReader) {
    std::vector<Condition> list{Condition{}};
    EXPECT_EQ(readInto(readConditionList, R"({"var":"x"})", list, "requires"),
              (Lines{"error: requires: expected an array, got object"}));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(readInto(readConditionList, R"([{"var":"x"},"y"])", list, "requires"),
              (Lines{"error: requires[1]: expected an object, got string"}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].var, "x");

    // Read directly, a stat keeps its old value on failure: Hour stays Hour. The optional stat
    // member of a Condition falls back to Level instead.
    ConditionStat stat = ConditionStat::Hour;
    EXPECT_EQ(readInto(readConditionStat, R"("hours")", stat, "s"),
              (Lines{"error: s: unknown value 'hours' (allowed: level, xp, water, day, parched, hour, clock)"}));
    EXPECT_EQ(stat, ConditionStat::Hour);
    EXPECT_TRUE(readInto(readConditionStat, R"("clock")", stat).empty());
    EXPECT_EQ(stat, ConditionStat::Clock);
}

// A record of another document holding conditions every way reads them through the condition's readers.
struct Gate {
    Condition when;
    std::optional<Condition> showWhen;
    // The JSON key is plain requires, which is a keyword from C++20 on and could not name the
    // member there.
    std::vector<Condition> requires_;
};
inline constexpr auto kGateFields =
    fields<Gate>(field("when", "When", &Gate::when), field("showWhen", "Show when", &Gate::showWhen),
                 field("requires", "Requires", &Gate::requires_));
// The parameter is unnamed, so only its type counts: the overload ties Gate to its table. The
// readRecord call below passes a Gate and no table.
constexpr const auto& fieldTable(const Gate*) { return kGateFields; }

TEST(Condition, HeldByValueOptionalAndInListsByOtherTables) {
    Gate g;
    const Lines lines = readInto([](const Json& v, Gate& r, const ReadContext& c,
                                    const std::string& p) { readRecord(v, r, c, p); },
                                 R"({"when":{"perk":"p"},"showWhen":7,"requires":[{"zone":"z"},[]]})", g);
    EXPECT_EQ(lines, (Lines{
                         "error: showWhen: expected an object, got number",
                         "error: requires[1]: expected an object, got array",
                     }));
    EXPECT_EQ(g.when.perk, "p");
    // Comparing an optional with a value is false when it is absent, so this also proves that the
    // failed showWhen is present.
    EXPECT_EQ(g.showWhen, Condition{});
    ASSERT_EQ(g.requires_.size(), 2u);
    EXPECT_EQ(g.requires_[0].zone, "z");
}

TEST(Condition, EqualityIsMemberwiseAndRecursive) {
    Condition a;
    a.any = {Condition{}};
    a.any[0].eq = 0;
    Condition b = a;
    EXPECT_EQ(a, b);
    b.any[0].eq.reset();  // absent differs from present 0
    EXPECT_NE(a, b);
    // Restores equality first, so that the next inequality can come only from onMap.
    b = a;
    b.onMap = "m";
    EXPECT_NE(a, b);
}

// With the innermost object the depth is 2 * 250 + 1 = 501, under 512. The 300 levels further down
// reach 600 and are refused with a single error.
TEST(Condition, DeepNestingUpToTheJsonDepthLimitReads) {
    // Each level is an object and an array: 250 levels stay inside the parser's limit of 512.
    constexpr int kLevels = 250;
    std::string text;
    for (int i = 0; i < kLevels; ++i) text += R"({"all":[)";
    text += R"({"var":"v"})";
    for (int i = 0; i < kLevels; ++i) text += "]}";
    Condition c;
    EXPECT_TRUE(readInto(readCondition, text, c).empty());
    const Condition* at = &c;
    for (int i = 0; i < kLevels; ++i) {
        // ASSERT leaves the test on a mismatch, so all[0] is never taken from an empty list.
        ASSERT_EQ(at->all.size(), 1u);
        at = &at->all[0];
    }
    EXPECT_EQ(at->var, "v");

    // Beyond the limit the text is refused before any reader runs.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += R"({"all":[)";
    for (int i = 0; i < 300; ++i) deep += "]}";
    Diagnostics d;
    EXPECT_FALSE(parseJsonWithDiagnostics(deep, d, "deep.json").has_value());
    EXPECT_EQ(d.errorCount(), 1u);
}

}  // namespace
}  // namespace qm
