/*
 * Checks that a Condition is written as compact JSON holding just the members that are set, in the
 * order of the writer's table. A case fills a default Condition through a callback and the dumped
 * text is compared whole, so a stray, missing or misplaced key fails. The second test pins
 * equality, which the round trips of larger records lean on.
 */
#include "content/write/condition_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "content/schema/condition.h"

namespace qm {
namespace {

TEST(ConditionWriter, SetMembersInTableOrder) {
    struct Case {
        const char* what;
        std::function<void(Condition&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", [](Condition&) {}, "{}"},
        {"var with a held 0",
         [](Condition& c) {
             c.var = "debt";
             // A bound that holds 0 is written; an absent one gives no key, as the next case shows
             // with `var` and no `gte`.
             c.gte = 0;
         },
         R"({"var":"debt","gte":0})"},
        {"than without since",
         [](Condition& c) {
             c.var = "a";
             c.than = "b";
         },
         R"({"var":"a","than":"b"})"},
        {"since ends it",
         [](Condition& c) {
             c.var = "a";
             // Set before `than` but written after it: the order of assignment must not reach the
             // text.
             c.since = true;
             c.than = "b";
         },
         R"({"var":"a","than":"b","since":true})"},
        {"onMap between visited and dead",
         [](Condition& c) {
             c.dead = "d";
             c.onMap = "m";
             c.visited = "v";
         },
         R"({"visited":"v","onMap":"m","dead":"d"})"},
        {"stat day",
         [](Condition& c) {
             c.stat = ConditionStat::Day;
             c.lte = -3;
         },
         R"({"stat":"day","lte":-3})"},
        {"stat out of table", [](Condition& c) { c.stat = static_cast<ConditionStat>(9); }, R"({"stat":""})"},
        {"two subjects are written as they are",
         [](Condition& c) {
             c.item = "rope";
             c.skill = "climb";
             c.eq = 1;
             c.is = "x";
         },
         R"({"skill":"climb","item":"rope","eq":1,"is":"x"})"},
        {"nesting",
         [](Condition& c) {
             Condition inner;
             inner.all = {Condition{}, Condition{}};
             // Only the second entry gets a member, so the list has to keep the empty first one as
             // {}.
             inner.all[1].perk = "p";
             c.any = {inner};
             c.none = {Condition{}};
         },
         R"({"any":[{"all":[{},{"perk":"p"}]}],"none":[{}]})"},
    };
    for (const Case& c : cases) {
        Condition condition;
        c.set(condition);
        EXPECT_EQ(conditionToJson(condition).dump(), c.expected) << c.what;
    }
    EXPECT_EQ(conditionListToJson({}).dump(), "[]");
    EXPECT_EQ(conditionListToJson({Condition{}, Condition{}}).dump(), "[{},{}]");
    EXPECT_EQ(writeConditionStat(ConditionStat::Clock).dump(), R"("clock")");
}

TEST(ConditionWriter, Equality) {
    Condition a;
    a.var = "v";
    Condition b = a;
    EXPECT_EQ(a, b);
    b.onMap = "m";
    EXPECT_NE(a, b);
    // Start again from a copy of `a`, so the next comparison differs in one member only.
    b = a;
    b.gte = 0;
    EXPECT_NE(a, b);  // a held 0 is not an absent bound
    b = a;
    b.any = {Condition{}};
    EXPECT_NE(a, b);
    // Nested lists compare by content: two separately built lists of one empty condition are
    // equal.
    a.any = {Condition{}};
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace qm
