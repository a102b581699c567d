/*
 * Drives journeys on the survey map one tick at a time. A test sets travelCell or travelTarget,
 * and advanceTick then moves the marker, charges time and fuel, rolls for encounters and enters
 * locations. The base fixture switches fuel off and has no regions, so each test adds just the
 * rule it looks at; Encounters builds on it with one region covering the map. The content is
 * handed in on every call, so edits made after the world exists still take effect.
 */
#include <gtest/gtest.h>

#include "sim/variables.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::narration;
using test::runTicks;

// A 10 x 10 survey map, a cell a tick, no sight; the field is a location at (4, 4).
struct SurveyTravel : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    void SetUp() override {
        content.worldMap.width = 10;
        content.worldMap.height = 10;
        content.worldMap.ticksPerCell = 1;
        content.worldMap.sightRadius = 0;
        content.worldMap.fuel.var.clear();
        SurveyLocation farm;
        farm.id = "farm";
        farm.map = "field";
        farm.spawn = "gate";
        farm.pos = {4, 4};
        farm.arrive.vars = {{"n", 7}};
        content.worldMap.locations = {farm};
        // The content has to be complete enough to start a world before the party is moved to the
        // survey map; the start cell is then fixed so that the expected steps can be counted from
        // (0, 0).
        world = test::newWorld(content);
        world.goToSurveyMap(content);
        world.worldPos = {0, 0};
    }
    std::vector<TilePos> steps(const std::vector<SimEvent>& events) {
        std::vector<TilePos> out;
        for (const ev::SurveyStep& s : eventsOf<ev::SurveyStep>(events)) out.push_back(s.cell);
        return out;
    }
};

TEST_F(SurveyTravel, TheMarkerGoesDiagonallyThenStraight) {
    // Both coordinates close in by one until one of them matches: y is done after the first step,
    // x needs two more.
    world.travelCell = TilePos{3, 1};
    const std::vector<SimEvent> events = runTicks(world, content, 3);
    EXPECT_EQ(steps(events), (std::vector<TilePos>{{1, 1}, {2, 1}, {3, 1}}));
    // At a bare cell the journey ends on the next due step, without an event.
    EXPECT_TRUE(world.advanceTick(content).empty());
    EXPECT_FALSE(world.travelCell);
    EXPECT_TRUE(world.onWorldMap);
}

TEST_F(SurveyTravel, TicksPerCellSpacesTheSteps) {
    content.worldMap.ticksPerCell = 10;
    world.travelCell = TilePos{9, 0};
    // With no cooldown left the first step falls on tick 1, and the following ones 10 ticks apart.
    world.travelCooldown = 0;
    std::vector<uint64_t> at;
    for (int i = 0; i < 25; ++i)
        if (!eventsOf<ev::SurveyStep>(world.advanceTick(content)).empty()) at.push_back(world.tick);
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 11, 21}));
}

TEST_F(SurveyTravel, EachCellCostsAnHourOfTheDayByDefault) {
    // An hour is 2400 / 24 = 100 ticks, so two cells move the clock by 200.
    content.config.ticksPerDay = 2400;
    world.travelCell = TilePos{2, 0};
    const uint64_t before = world.clockOffset;
    runTicks(world, content, 2);
    EXPECT_EQ(world.clockOffset - before, 200u);
    // An explicit cost replaces the hour: the third cell adds 7, for 207 in all.
    content.worldMap.clockTicksPerCell = 7;
    world.travelCell = TilePos{3, 0};
    runTicks(world, content, 1);
    EXPECT_EQ(world.clockOffset - before, 207u);
}

TEST_F(SurveyTravel, FuelRunsOutAndPutsThePartyOnTheFallbackMap) {
    // At 2 a cell, 5 pays for two steps and leaves 1. The third cannot be paid, so the marker
    // stays and the party is moved to the fallback map.
    content.worldState.variables.push_back(test::intVar("fuel", 5));
    content.worldMap.fuel = {"fuel", 2, "field", "", "Out of fuel."};
    content.maps.at("field").spawns.push_back({"player_start", {3, 2}});
    world.travelCell = TilePos{9, 9};
    const std::vector<SimEvent> first = runTicks(world, content, 2);
    EXPECT_EQ(steps(first).size(), 2u);
    EXPECT_EQ(eventsOf<ev::VariableChanged>(first),
              (std::vector<ev::VariableChanged>{{"fuel", 5, 3}, {"fuel", 3, 1}}));
    const std::vector<SimEvent> third = world.advanceTick(content);
    EXPECT_TRUE(steps(third).empty());
    EXPECT_EQ(narration(third), (std::vector<std::string>{"Out of fuel."}));
    EXPECT_EQ(eventsOf<ev::OutOfFuel>(third).size(), 1u);
    EXPECT_EQ(eventsOf<ev::MapChanged>(third), (std::vector<ev::MapChanged>{{"", "field", "player_start"}}));
    EXPECT_FALSE(world.travelCell);
    EXPECT_FALSE(world.onWorldMap);
    EXPECT_EQ(test::playerEntity(world).pos, (TilePos{3, 2}));
}

TEST_F(SurveyTravel, NoFuelCostWithoutAVariableOrARate) {
    content.worldState.variables.push_back(test::intVar("fuel", 0));
    // A rate of 0 takes nothing, so even an empty tank does not stop the journey.
    content.worldMap.fuel = {"fuel", 0, "", "", "Out of fuel."};
    world.travelCell = TilePos{3, 0};
    EXPECT_EQ(steps(runTicks(world, content, 3)).size(), 3u);
}

TEST_F(SurveyTravel, ALocationReachedIsEnteredInTheSameTick) {
    // The farm lies four diagonal steps away: three ticks leave the party at (3, 3), still on the
    // survey map, and the fourth both steps and enters.
    world.travelTarget = "farm";
    runTicks(world, content, 3);
    EXPECT_TRUE(world.onWorldMap);
    const std::vector<SimEvent> events = world.advanceTick(content);
    EXPECT_EQ(steps(events), (std::vector<TilePos>{{4, 4}}));
    // Guards the indexing below, as more events may follow these three.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1], SimEvent(ev::ArrivedAt{"farm"}));
    EXPECT_EQ(events[2], SimEvent(ev::MapChanged{"", "field", "gate"}));
    EXPECT_EQ(variableValue(&world, content, "n"), 7);  // the arrive effects come after the events
    EXPECT_FALSE(world.onWorldMap);
    EXPECT_EQ(world.map, "field");
    EXPECT_TRUE(world.travelTarget.empty());
}

TEST_F(SurveyTravel, AnUnknownTargetIsDroppedSilently) {
    world.travelTarget = "nowhere";
    EXPECT_TRUE(world.advanceTick(content).empty());
    EXPECT_TRUE(world.travelTarget.empty());
}

SurveyEncounter encounter(const std::string& id, int32_t weight) {
    SurveyEncounter e;
    e.id = id;
    e.text = "Met " + id + ".";
    e.weight = weight;
    e.map = "field";
    e.spawn = "gate";
    return e;
}

// Weights 1, 3 and 1 (and 0, which counts as 1) over a region that always rolls.
struct Encounters : SurveyTravel {
    // The base set-up must run first, since it makes the world whose journey is set here. The
    // destination is far enough off that the first tick takes a step and so rolls.
    void SetUp() override {
        SurveyTravel::SetUp();
        SurveyRegion wild;
        wild.from = {0, 0};
        wild.to = {9, 9};
        wild.chancePercent = 100;
        wild.encounters = {encounter("a", 1), encounter("b", 3), encounter("c", 0)};
        content.worldMap.regions = {wild};
        world.travelCell = TilePos{9, 9};
    }
};

TEST_F(Encounters, WeightsSetTheOdds) {
    std::map<std::string, int> seen;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        // A fresh copy per seed, so each run makes its first step from the same state.
        World w = world;
        w.rng.seed(seed, kWorldStreamNumber);
        // A copy of the stream foretells the draw without using it up. The weights total 5: 0
        // picks "a", 1 to 3 pick "b" and 4 picks "c".
        Pcg32 expect = w.rng;
        const uint32_t r = expect.bounded(5);  // a chance of 100 draws nothing
        const std::vector<ev::Encounter> met = eventsOf<ev::Encounter>(w.advanceTick(content));
        ASSERT_EQ(met.size(), 1u);
        EXPECT_EQ(met[0].encounter, r < 1 ? "a" : r < 4 ? "b" : "c");
        ++seen[met[0].encounter];
        EXPECT_EQ(w.map, "field");
        EXPECT_EQ(w.travelCell, (TilePos{9, 9}));  // the journey goes on after the encounter
    }
    // A fifth of 1000 is 200 and three fifths are 600. The seeds are fixed, so the counts do not
    // vary between runs.
    EXPECT_NEAR(seen["a"], 200, 50);
    EXPECT_NEAR(seen["b"], 600, 60);
    EXPECT_NEAR(seen["c"], 200, 50);
}

TEST_F(Encounters, NoneWhenNothingIsEligibleOrTheChanceIsZero) {
    Condition never = test::varAtLeast("n", 1);
    for (SurveyEncounter& e : content.worldMap.regions[0].encounters) e.when = never;
    EXPECT_TRUE(eventsOf<ev::Encounter>(runTicks(world, content, 5)).empty());
    // Makes "a" eligible again, so that the zero chance is what holds it back in the second run.
    content.worldMap.regions[0].encounters[0].when.reset();
    content.worldMap.regions[0].chancePercent = 0;
    EXPECT_TRUE(eventsOf<ev::Encounter>(runTicks(world, content, 3)).empty());
    // The path crosses the farm's cell at (4, 4); travelling to a cell does not enter a location
    // on the way.
    EXPECT_TRUE(world.onWorldMap);
}

TEST_F(Encounters, AMapThatIsNotKeptStartsAfresh) {
    content.worldMap.regions[0].encounters = {encounter("a", 1)};
    world.decals.push_back({"field", {0, 0}, "red", ""});
    world.advanceTick(content);
    EXPECT_TRUE(world.decals.empty());
    // The journey to (9, 9) is still set, so the next tick steps and rolls again, this time with
    // an encounter that keeps its map.
    world.goToSurveyMap(content);
    content.worldMap.regions[0].encounters[0].keep = true;
    world.decals.push_back({"field", {0, 0}, "red", ""});
    world.advanceTick(content);
    EXPECT_EQ(world.decals.size(), 1u);
}

TEST_F(SurveyTravel, SurvivalLowersTheEncounterChance) {
    content.stats.skills = {{"survival", "Survival", "", 0, 100, 0, ""}};
    content.config.skillUses.survival = "survival";
    content.config.skillUses.survivalPivot = 20;
    content.config.skillUses.survivalPercent = 50;
    content.config.skillUses.survivalMax = 60;
    struct Case {
        int32_t skill;
        int32_t chance;
    };
    // (skill - 20) x 50 hundredths of a percent off, at most 60 percent off, never more than the base.
    for (const Case c : {Case{0, 40}, Case{20, 40}, Case{60, 32}, Case{100, 24}, Case{300, 16}}) {
        // Skill 60 takes 40 x 50 / 100 = 20 percent off, which is 8 of 40. Skill 300 would take
        // 140 percent, is held at 60 and leaves 16. Below the pivot of 20 nothing is added.
        test::playerEntity(world).sheet->skills = {{"survival", c.skill}};
        EXPECT_EQ(world.encounterChance(content, 40), c.chance) << c.skill;
    }
    // The sheet still holds a skill of 300; without a skill named in the config it no longer
    // counts.
    content.config.skillUses.survival.clear();
    EXPECT_EQ(world.encounterChance(content, 40), 40);
}

}  // namespace
}  // namespace qm
