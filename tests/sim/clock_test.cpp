/*
 * Checks how a world's clock turns into day, hour, light and storms, and how quest stages and
 * checklists answer to conditions. The time tests pair a short day from dayOf with a world from
 * at, then compare the answers with figures worked out by hand. They set the clock through its
 * offset and never run the simulation. The quest tests instead declare variables in the content,
 * set them on the world and let the conditions read them through conditionContext.
 */
#include "sim/clock.h"

#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

ContentDB dayOf(int32_t ticksPerDay, int32_t startHour) {
    ContentDB c = test::yardContent();
    c.config.ticksPerDay = ticksPerDay;
    c.config.dayStartHour = startHour;
    return c;
}

// Only the offset moves; tick and clockHeld keep their defaults, so clockTick() equals the
// argument.
World at(uint64_t clockTick) {
    World w;
    w.clockOffset = clockTick;
    return w;
}

TEST(Clock, DayHourAndHhmmFromTheClockTick) {
    const ContentDB c = dayOf(1440, 6);
    struct Case {
        uint64_t tick;
        int32_t day, hour, hhmm;
    };
    // A tick is one minute here and tick 0 is 6:00. Tick 1439 reads 5:59 but is still day 1,
    // because the day number turns over at the start hour, not at midnight. Tick 1080 is 18 hours
    // on, 24:00, which wraps to hour 0.
    for (const Case& k : {Case{0, 1, 6, 600}, Case{1439, 1, 5, 559}, Case{1440, 2, 6, 600}, Case{1080, 1, 0, 0}}) {
        const World w = at(k.tick);
        EXPECT_EQ(currentDay(&w, c), k.day) << k.tick;
        EXPECT_EQ(currentHour(&w, c), k.hour) << k.tick;
        EXPECT_EQ(clockHhmm(&w, c), k.hhmm) << k.tick;
    }
    World held = at(100);
    held.tick = 50;
    held.clockHeld = 150;
    EXPECT_EQ(held.clockTick(), 0u);
}

TEST(Clock, FixedAnswersWithoutAWorldOrWithTheClockOff) {
    const ContentDB off = dayOf(0, 6);
    World w = at(5000);
    // The day offset counts even with the clock off, 1 + 3 = 4, while the 5000 ticks change
    // nothing.
    w.dayOffset = 3;
    EXPECT_EQ(currentDay(&w, off), 4);
    EXPECT_EQ(currentHour(&w, off), 12);
    EXPECT_EQ(clockHhmm(&w, off), 1200);
    const ContentDB on = dayOf(1440, 6);
    EXPECT_EQ(currentDay(nullptr, on), 1);
    EXPECT_EQ(currentHour(nullptr, on), 12);
    EXPECT_EQ(clockHhmm(nullptr, on), 1200);
}

TEST(DayLight, InterpolatesBetweenKeysAndAcrossTheWrap) {
    ContentDB c = dayOf(100, 0);
    EXPECT_EQ(at(10).dayLight(c), 0);  // no day cycle
    c.config.dayCycle = {{0, "", 0}, {50, "", 200}};
    struct Case {
        uint64_t tick;
        int32_t light;
    };
    // Tick 75 is halfway from the key at 50 to the key at 0 of the next day, so 200 has dropped to
    // 100. Tick 99 is 49/50 of the way: 200 - 196 = 4.
    for (const Case& k : {Case{0, 0}, Case{25, 100}, Case{50, 200}, Case{75, 100}, Case{99, 4}})
        EXPECT_EQ(at(k.tick).dayLight(c), k.light) << k.tick;
    c.config.dayCycle = {{30, "", 90}};
    EXPECT_EQ(at(10).dayLight(c), 90);
    EXPECT_EQ(at(60).dayLight(c), 90);
}

TEST(Storms, EveryDayFromTheSecondWithAFixedWindow) {
    ContentDB c = dayOf(100, 0);
    c.config.weather.stormChance = 100;
    // Equal bounds leave no spread, so a storm starts at 40 on every stormy day and covers ticks
    // 40 to 49; the end is exclusive.
    c.config.weather.stormEarliest = 40;
    c.config.weather.stormLatest = 40;
    c.config.weather.stormLength = 10;
    for (uint64_t t = 0; t < 100; ++t) EXPECT_FALSE(at(t).stormAt(c, 0)) << t;
    for (uint64_t day = 1; day < 5; ++day) {
        const uint64_t base = day * 100;
        EXPECT_FALSE(at(base + 39).stormAt(c, 0));
        EXPECT_TRUE(at(base + 40).stormAt(c, 0));
        EXPECT_TRUE(at(base + 49).stormAt(c, 0));
        EXPECT_FALSE(at(base + 50).stormAt(c, 0));
    }
    // The second argument looks ahead: 0 + 145 is tick 45 of day 2, inside the storm.
    EXPECT_TRUE(at(0).stormAt(c, 145));
    c.config.weather.stormChance = 0;
    EXPECT_FALSE(at(140).stormAt(c, 0));
}

TEST(Storms, SeededDaysFollowTheMix) {
    // Day 2 with seed 0: z mod 100 and (z >> 17) worked out by hand from the mixing steps.
    uint64_t z = uint64_t{2} * 0x9e3779b97f4a7c15ULL;
    z ^= z >> 31;
    z *= 0x94d049bb133111ebULL;
    z ^= z >> 29;
    ContentDB c = dayOf(100, 0);
    // A day is stormy when its remainder is below the chance, so remainder + 1 is the smallest
    // chance that brings a storm. The bare remainder, tried at the end, brings none.
    c.config.weather.stormChance = static_cast<int32_t>(z % 100) + 1;
    c.config.weather.stormEarliest = 10;
    c.config.weather.stormLatest = 30;
    c.config.weather.stormLength = 5;
    // The spread is 30 - 10 = 20 with the latest bound excluded, so start lies in 10 to 29. The
    // 100 added below steps over day 1.
    const uint64_t start = 10 + (z >> 17) % 20;
    EXPECT_FALSE(at(100 + start - 1).stormAt(c, 0));
    EXPECT_TRUE(at(100 + start).stormAt(c, 0));
    c.config.weather.stormChance = static_cast<int32_t>(z % 100);
    EXPECT_FALSE(at(100 + start).stormAt(c, 0));
}

TEST(Storms, HereOnlyOffTheSurveyMapAndOnMapsItReaches) {
    ContentDB c = dayOf(100, 0);
    c.config.weather.stormChance = 100;
    c.config.weather.stormEarliest = 0;
    c.config.weather.stormLatest = 0;
    c.config.weather.stormLength = 100;
    World w = at(150);
    w.map = "yard";
    EXPECT_TRUE(w.stormHere(c));
    w.onWorldMap = true;
    EXPECT_TRUE(w.stormAt(c, 0));
    EXPECT_FALSE(w.stormHere(c));
    w.onWorldMap = false;
    c.maps.at("yard").indoors = true;
    EXPECT_FALSE(w.stormHere(c));
    // Being named in this list outweighs being indoors; cellar is not named and stays dry.
    c.config.weather.maps = {"yard"};
    EXPECT_TRUE(w.stormHere(c));
    w.map = "cellar";
    EXPECT_FALSE(w.stormHere(c));
}

TEST(QuestStage, NotStartedWithoutAState) {
    World w;
    EXPECT_EQ(questStage(&w, "q"), "not_started");
    EXPECT_EQ(questStage(nullptr, "q"), "not_started");
    w.quests.push_back({"q", "found", {"found"}, 3});
    EXPECT_EQ(questStage(&w, "q"), "found");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

Condition flagSet(const std::string& var) {
    Condition c;
    c.var = var;
    c.gte = 1;
    return c;
}

// The tests below never set "hidden", so a target waiting on it is not shown.
ContentDB withFlags() {
    ContentDB c = test::yardContent();
    for (const char* id : {"found", "shown", "hidden"}) {
        VariableDef d;
        d.id = id;
        c.worldState.variables.push_back(d);
    }
    return c;
}

TEST(QuestStages, FindStageAndTheObjectiveVariant) {
    const ContentDB c = withFlags();
    QuestDef q;
    q.stages.resize(2);
    q.stages[0].id = "a";
    q.stages[1].id = "b";
    q.stages[1].objective = "Go on.";
    q.stages[1].objectiveVariants = {{flagSet("found"), "Bring it back."}};
    EXPECT_EQ(q.findStage("b"), &q.stages[1]);
    EXPECT_EQ(q.findStage("B"), nullptr);
    World w;
    EXPECT_EQ(q.stages[1].currentObjective(w.conditionContext(c)), "Go on.");
    w.setVariable(c, "found", 1);
    EXPECT_EQ(q.stages[1].currentObjective(w.conditionContext(c)), "Bring it back.");
}

TEST(QuestStages, ChecklistSkipsDoneAlternativesCoveredByAShownOne) {
    const ContentDB c = withFlags();
    World w;
    w.setVariable(c, "found", 1);
    w.setVariable(c, "shown", 1);
    QuestStage s;
    QuestTarget a;
    a.label = "Ask the smith";
    a.when = flagSet("shown");
    a.done = flagSet("found");
    a.optional = true;
    QuestTarget b = a;
    b.label = "Ask the priest";
    b.when = flagSet("hidden");
    QuestTarget unlabelled;
    QuestTarget later;
    later.label = "Ask the smith";
    QuestTarget open;
    open.label = "Leave";
    // Only two of the five are listed. b is done but hidden, and a covers it; the third has no
    // label; later repeats the label of a, whose entry comes first and keeps its own flags.
    s.targets = {a, b, unlabelled, later, open};
    EXPECT_EQ(s.targetChecklist(w.conditionContext(c)),
              (std::vector<QuestCheckItem>{{"Ask the smith", true, true}, {"Leave", false, false}}));
    // With nothing else covering it, the hidden but done alternative is listed.
    s.targets = {b};
    EXPECT_EQ(s.targetChecklist(w.conditionContext(c)), (std::vector<QuestCheckItem>{{"Ask the priest", true, true}}));
}

}  // namespace
}  // namespace qm
