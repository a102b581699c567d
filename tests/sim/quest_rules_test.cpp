/*
 * Checks how quests, world rules and timers react to variables and to the day. The fixture sets
 * the variable n and jumps the tick counter to a day, then calls advanceQuests() or runRules()
 * directly, so each call stands for one evaluation. Rule states and pending days stay in the world
 * between calls, and the order of the calls within a test therefore matters.
 */
#include <gtest/gtest.h>

#include "sim/variables.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::varAtLeast;

AdvanceWhen advance(Condition when, const std::string& to) { return AdvanceWhen{std::move(when), to}; }

QuestStage stage(const std::string& id, std::vector<AdvanceWhen> next, bool final = false) {
    QuestStage s;
    s.id = id;
    s.advanceWhen = std::move(next);
    s.final = final;
    return s;
}

// Every rule made here watches for n of at least 1, so setN() alone raises or drops its condition.
RuleDef rule(const std::string& id, RepeatMode repeat, int32_t delayDays = 0) {
    RuleDef r;
    r.id = id;
    r.when = varAtLeast("n", 1);
    r.repeat = repeat;
    r.delayDays = delayDays;
    return r;
}

struct QuestRules : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    void SetUp() override {
        content.config.ticksPerDay = 100;
        world = test::newWorld(content);
    }
    void setN(int32_t n) { world.setVariable(content, "n", n); }
    // Day 1 begins at tick 0, so day 5 is tick 400. The day must be at least 1, as a negative
    // result would wrap in the unsigned counter. The days in between are skipped, not played.
    void goToDay(int32_t day) { world.tick = static_cast<uint64_t>(day - 1) * 100; }
    std::vector<std::string> fired() {
        std::vector<SimEvent> events;
        world.runRules(content, events);
        std::vector<std::string> out;
        for (const ev::RuleFired& f : eventsOf<ev::RuleFired>(events)) out.push_back(f.rule);
        return out;
    }
    std::string stageAfterAdvance() {
        std::vector<SimEvent> events;
        world.advanceQuests(content, events);
        return world.quests.at(0).stage;
    }
};

TEST_F(QuestRules, AQuestMovesOneStagePerTickToTheFirstEntryThatHolds) {
    QuestDef q;
    q.id = "q";
    q.stages = {stage("start", {}),
                stage("s1", {advance(varAtLeast("n", 1), "s2"), advance(varAtLeast("n", 1), "s3")}),
                stage("s2", {advance(varAtLeast("n", 5), "s3")}), stage("s3", {advance({}, "s2")}, true)};
    q.stages[2].effects.vars = {{"n", 5}};  // lets s2's condition hold at once
    content.quests.emplace("q", q);
    world.quests = {{"q", "s1", {"s1"}, 0}};
    EXPECT_EQ(stageAfterAdvance(), "s1");
    setN(1);
    // Entering s2 sets n to 5, which already satisfies its way on to s3, yet the move waits for
    // the next call.
    EXPECT_EQ(stageAfterAdvance(), "s2");
    EXPECT_EQ(variableValue(&world, content, "n"), 5);
    EXPECT_EQ(stageAfterAdvance(), "s3");
    EXPECT_EQ(stageAfterAdvance(), "s3");  // final, whatever its entries say
}

TEST_F(QuestRules, UnknownQuestsAndStagesArePassedOver) {
    // No quest of this id exists in content; the entry is skipped without any event.
    world.quests = {{"ghost", "s1", {}, 0}};
    std::vector<SimEvent> events;
    world.advanceQuests(content, events);
    EXPECT_TRUE(events.empty());
}

TEST_F(QuestRules, OnceRulesFireOnceAndEveryTimeRulesOnEachRisingEdge) {
    content.worldState.rules = {rule("once", RepeatMode::Once), rule("each", RepeatMode::EveryTime)};
    std::vector<std::string> all;
    // The condition rises on the first and fourth values. The repeating rule fires on both, the
    // other only on the first.
    for (int32_t n : {1, 1, 0, 1, 1}) {
        setN(n);
        for (const std::string& f : fired()) all.push_back(f);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"once", "each", "each"}));
    ASSERT_EQ(world.rules.size(), 2u);
    EXPECT_EQ(world.rules[0], (RuleState{"once", true, true, -1}));
}

TEST_F(QuestRules, ADelayedRuleFiresOnItsDayOnlyIfItsConditionStillHolds) {
    content.worldState.rules = {rule("late", RepeatMode::EveryTime, 2)};
    goToDay(5);
    setN(1);
    EXPECT_TRUE(fired().empty());
    // Day 5 plus a delay of 2.
    EXPECT_EQ(world.rules[0].pendingDay, 7);
    goToDay(6);
    setN(0);
    EXPECT_TRUE(fired().empty());
    setN(1);
    EXPECT_TRUE(fired().empty());  // a new edge while one is pending is ignored
    // The edge on day 6 does not restart the delay, which would have given day 8.
    EXPECT_EQ(world.rules[0].pendingDay, 7);
    // Kept to play day 7 twice, once with the condition holding and once without.
    World dropped = world;
    goToDay(7);
    EXPECT_EQ(fired(), (std::vector<std::string>{"late"}));
    EXPECT_EQ(world.rules[0].pendingDay, -1);

    world = dropped;
    goToDay(7);
    setN(0);
    EXPECT_TRUE(fired().empty());
    // A rule whose condition fails on its day is dropped, not postponed: no pending day remains.
    EXPECT_EQ(world.rules[0], (RuleState{"late", false, false, -1}));
}

TEST_F(QuestRules, RuleStatesGoByPositionUnlessTheCountChanged) {
    content.worldState.rules = {rule("r", RepeatMode::Once)};
    setN(1);
    // One state for one rule: they are matched by position, so the state marked as fired still
    // holds the rule back under another name.
    world.rules = {{"renamed", true, true, -1}};
    EXPECT_TRUE(fired().empty());
    EXPECT_EQ(world.rules[0].rule, "renamed");

    // Two states for one rule: now they are matched by id, and the one without a rule is removed.
    world.rules = {{"gone", false, false, -1}, {"r", true, true, -1}};
    EXPECT_TRUE(fired().empty());
    EXPECT_EQ(world.rules, (std::vector<RuleState>{{"r", true, true, -1}}));
    world.rules.clear();
    EXPECT_EQ(fired(), (std::vector<std::string>{"r"}));
}

TEST_F(QuestRules, TimersFallDueInListOrderOnTheirDay) {
    world.timers = {{"a", "A", 3}, {"b", "B", 5}, {"c", "C", 3}};
    goToDay(2);
    std::vector<SimEvent> events;
    world.runRules(content, events);
    EXPECT_TRUE(events.empty());
    // Day 3 was never evaluated, yet its timers are still reported on day 4; those that fell due
    // are removed and the rest stay.
    goToDay(4);
    world.runRules(content, events);
    EXPECT_EQ(eventsOf<ev::TimerDue>(events), (std::vector<ev::TimerDue>{{"a", "A"}, {"c", "C"}}));
    EXPECT_EQ(world.timers, (std::vector<Timer>{{"b", "B", 5}}));
}

}  // namespace
}  // namespace qm
