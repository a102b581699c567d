/*
 * Checks what a change of day does: players and companions drink their upkeep, the ledger pays its
 * daily lines, events roll and the papers are printed. upkeepDay and ledgerDay record how far the
 * two settlements have come, and the days after them are settled in turn, up to a limit. Some
 * tests set the clock with goToDay and call settle() directly; others run real ticks, the first of
 * which sets the counters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "sim/variables.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::intVar;
using test::narration;
using test::playerEntity;
using test::runTicks;

// Days of 100 ticks; `goToDay` puts the clock at the start of a day with the counters on the day before.
struct DailyCycle : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    void SetUp() override {
        content.config.ticksPerDay = 100;
        world = test::newWorld(content);
    }
    void goToDay(int32_t day) {
        // Day 4 gives tick 301 with both counters at 3, so exactly one day is due. Widening before
        // the multiplication keeps a large day from overflowing int32_t.
        world.tick = static_cast<uint64_t>(day - 1) * 100 + 1;
        world.upkeepDay = day - 1;
        world.ledgerDay = day - 1;
    }
    // Refers into an entity of the current world, so call it afresh after the world is replaced or
    // an entity is added; a kept reference could dangle.
    int32_t& water() { return playerEntity(world).inventory->water; }
    int32_t& parched() { return playerEntity(world).sheet->parched; }
    // Runs the two settlements without a tick, upkeep before the ledger, and collects the events
    // of both in one list.
    std::vector<SimEvent> settle() {
        std::vector<SimEvent> events;
        world.payWaterUpkeep(content, events);
        world.runDay(content, events);
        return events;
    }
    DailyLine line(const std::string& label, int32_t water) {
        DailyLine l;
        l.id = label;
        l.label = label;
        l.effects.water = water;
        return l;
    }
};

TEST(FormatAmount, SignsOnlyGains) {
    EXPECT_EQ(formatAmount("L", 5), "+5 L");
    EXPECT_EQ(formatAmount("L", -3), "-3 L");
    EXPECT_EQ(formatAmount("L", 0), "0 L");
    EXPECT_EQ(formatAmount("cr", 12), "+12 cr");
}

TEST_F(DailyCycle, TheFirstTickSetsTheCountersAndPaysNothing) {
    content.config.upkeep.litres = 2;
    content.config.daily = {line("Rations", -6)};
    water() = 10;
    // The first tick takes its own day as already settled; otherwise a new game would open with a
    // bill.
    const std::vector<SimEvent> events = world.advanceTick(content);
    EXPECT_EQ(world.upkeepDay, 1);
    EXPECT_EQ(world.ledgerDay, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(water(), 10);
}

TEST_F(DailyCycle, TheLedgerPaysTheSalaryOutOfTheTreasury) {
    content.worldState.variables = {intVar("treasury", 100), intVar("salary", 10)};
    content.config.town.treasury = "treasury";
    content.config.town.salary = "salary";
    content.config.daily = {line("Rations", -6)};
    water() = 0;
    goToDay(4);
    // The treasury pays 100 - 6 - 10 = 84. The salary arrives in the player's water, which goes
    // from 0 to 10, while the rations touch the treasury alone.
    EXPECT_EQ(narration(settle()),
              (std::vector<std::string>{"Day 4: Rations -6 L, Your salary -10 L. Net -16 L. Treasury 84 L."}));
    EXPECT_EQ(variableValue(&world, content, "treasury"), 84);
    EXPECT_EQ(water(), 10);
}

TEST_F(DailyCycle, ANetOfZeroLeavesTheTreasuryButStillShowsIt) {
    content.worldState.variables = {intVar("treasury", 50)};
    content.config.town.treasury = "treasury";
    content.config.daily = {line("Fees", 4), line("Rations", -4)};
    goToDay(2);
    EXPECT_EQ(narration(settle()), (std::vector<std::string>{"Day 2: Fees +4 L, Rations -4 L. Net 0 L. Treasury 50 L."}));
    // A net of zero writes no variable; the 50 shown is the starting value from the content.
    EXPECT_TRUE(world.vars.empty());
}

TEST_F(DailyCycle, WithoutATreasuryTheShortfallIsOwed) {
    content.worldState.variables = {intVar("debt")};
    content.config.ledger.debt = "debt";
    content.config.daily = {line("Rent", -10)};
    struct Case {
        int32_t water;
        int32_t debt;
        const char* text;
    };
    // With 4 litres against a rent of 10, 4 are paid and 6 become debt; with 15 nothing is owed
    // and 5 remain.
    const Case cases[] = {
        {4, 6, "Day 2: Rent -10 L. Net -10 L. Short 6 L: owed."},
        {0, 10, "Day 2: Rent -10 L. Net -10 L. Short 10 L: owed."},
        {15, 0, "Day 2: Rent -10 L. Net -10 L."},
    };
    // Every case starts from this copy, or the debt of one would carry into the next.
    const World start = world;
    for (const Case& c : cases) {
        world = start;
        water() = c.water;
        goToDay(2);
        EXPECT_EQ(narration(settle()), (std::vector<std::string>{c.text})) << c.water;
        EXPECT_EQ(water(), std::max(0, c.water - 10)) << c.water;
        EXPECT_EQ(variableValue(&world, content, "debt"), c.debt) << c.water;
    }
}

TEST_F(DailyCycle, AParchedPlayerDrinksOnceWaterComes) {
    content.config.upkeep.litres = 2;
    // One litre does not cover the 2 due and is not taken in part: it is still there after day 3,
    // while parched climbs by one a day.
    water() = 1;
    runTicks(world, content, 1);
    runTicks(world, content, 100);  // day 2
    EXPECT_EQ(parched(), 1);
    const std::vector<SimEvent> day3 = runTicks(world, content, 100);
    EXPECT_EQ(parched(), 2);
    EXPECT_EQ(eventsOf<ev::ThirstChanged>(day3), (std::vector<ev::ThirstChanged>{{1, 2}}));
    EXPECT_EQ(water(), 1);

    // A drink needs no new day: tick 201 plus 30 is still day 3. Paying the 2 litres once clears
    // both parched days.
    water() = 2;
    const std::vector<SimEvent> drink = runTicks(world, content, 30);
    EXPECT_EQ(parched(), 0);
    EXPECT_EQ(water(), 0);
    EXPECT_EQ(eventsOf<ev::ThirstChanged>(drink), (std::vector<ev::ThirstChanged>{{1, 0}}));
}

TEST_F(DailyCycle, ARoadDayCostsUpToTheRoadLitresMore) {
    content.config.upkeep.litres = 2;
    content.config.upkeep.roadLitres = 3;
    world.onWorldMap = true;
    water() = 3;
    goToDay(2);
    // The full road day would cost 2 + 3 = 5. With 3 in stock the basic 2 are covered and the
    // extra takes what is left, so 3 are paid and none remain.
    EXPECT_EQ(eventsOf<ev::UpkeepPaid>(settle()), (std::vector<ev::UpkeepPaid>{{1, 3, 1, true, 2, 0}}));
}

TEST_F(DailyCycle, CompanionsDrinkFromTheLeadersWaterAfterThePlayers) {
    content.config.upkeep.litres = 2;
    content.config.upkeep.companions = true;
    Entity pal;
    pal.id = world.nextEntityId++;
    pal.companion = true;
    pal.sheet = CharacterSheet{};
    pal.combat = CombatState{};
    world.entities.push_back(pal);
    world.party.push_back({"pal", "yard", "pal_1", pal.id, 0, 0, PartyStatus::Active, false});
    // The leader drinks 2 of the 3, and the 1 left is short of the 2 that pal needs, so pal goes
    // thirsty.
    water() = 3;
    goToDay(2);
    const std::vector<SimEvent> events = settle();
    EXPECT_EQ(eventsOf<ev::UpkeepPaid>(events), (std::vector<ev::UpkeepPaid>{{1, 2, 1, false, 2, 1}}));
    EXPECT_EQ(eventsOf<ev::ThirstChanged>(events),
              (std::vector<ev::ThirstChanged>{{static_cast<int32_t>(pal.id), 1}}));
}

TEST_F(DailyCycle, AJumpOfThreeDaysSettlesEachDayAndPrintsThePapersOnce) {
    content.config.upkeep.litres = 1;
    content.config.daily = {line("Rations", -1)};
    DailyEvent rain;
    rain.id = "rain";
    rain.chance = 100;
    rain.once = false;
    rain.effects.vars = {{"n", std::nullopt, 1}};
    content.config.events = {rain};
    PapersSection news;
    news.section = "News";
    news.text = "Rain {n} times, {nobody} knows why.";
    content.config.court.report = {news};
    water() = 20;
    runTicks(world, content, 1);
    // 300 ticks are three days, so the next tick falls on day 4 with days 2, 3 and 4 due. Each
    // costs 1 upkeep and 1 rations: 20 - 6 = 14. The event is certain and fires three times, hence
    // n = 3, but eventsHappened lists it once.
    world.clockOffset += 300;
    const std::vector<SimEvent> events = runTicks(world, content, 1);
    EXPECT_EQ(eventsOf<ev::UpkeepPaid>(events).size(), 3u);
    EXPECT_EQ(narration(events), (std::vector<std::string>{"Day 2: Rations -1 L. Net -1 L.",
                                                          "Day 3: Rations -1 L. Net -1 L.",
                                                          "Day 4: Rations -1 L. Net -1 L."}));
    EXPECT_EQ(water(), 14);
    EXPECT_EQ(world.eventsHappened, (std::vector<std::string>{"rain"}));
    ASSERT_EQ(world.papers.size(), 1u);
    EXPECT_EQ(world.papers[0].day, 4);
    // A name in braces that matches no variable is printed as it stands.
    EXPECT_EQ(world.papers[0].lines, (std::vector<PapersLine>{{"News", "Rain 3 times, {nobody} knows why."}}));
    EXPECT_TRUE(world.papersUnread);
    // Unread for the one tick that printed them: the world clears it itself, so every peer does alike.
    runTicks(world, content, 1);
    EXPECT_FALSE(world.papersUnread);
    EXPECT_EQ(world.papers.size(), 1u);
}

// A day far ahead of the settled one (only an edited or hostile world has one) settles the last thousand
// days, not two billion.
TEST_F(DailyCycle, AJumpOfBillionsOfDaysSettlesOnlyItsLastThousand) {
    content.config.upkeep.litres = 1;
    content.config.daily = {line("Rations", -1)};
    water() = 5000;
    runTicks(world, content, 1);
    // The current day stops at the int32_t maximum instead of wrapping, which both counters
    // confirm. Upkeep and rations take 1 litre each for 1000 days, leaving 3000.
    world.dayOffset = std::numeric_limits<int32_t>::max();
    const std::vector<SimEvent> events = runTicks(world, content, 1);
    EXPECT_EQ(world.upkeepDay, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(world.ledgerDay, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(eventsOf<ev::UpkeepPaid>(events).size(), 1000u);
    EXPECT_EQ(water(), 5000 - 1000 - 1000);
}

TEST_F(DailyCycle, DailyEventsKeepToOnceAndToTheDailyLimit) {
    DailyEvent first;
    first.id = "first";
    first.chance = 100;
    first.once = true;
    first.effects.vars = {{"n", std::nullopt, 1}};
    DailyEvent second = first;
    second.id = "second";
    second.once = false;
    second.effects.vars = {{"n", std::nullopt, 10}};
    content.config.events = {first, second};
    // One slot a day goes to the events in list order. Having happened once, the first cannot take
    // it again, so the second gets days 3 and 4: 1 + 10 + 10 = 21.
    content.config.eventsPerDay = 1;
    runTicks(world, content, 1);
    runTicks(world, content, 300);  // days 2, 3 and 4
    // Day 2 takes the first event (the limit keeps the second out); later days the second.
    EXPECT_EQ(variableValue(&world, content, "n"), 21);
    EXPECT_EQ(world.eventsHappened, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DailyCycle, EventRollsDependOnTheDayAndTheGameNotOnTheWorldStream) {
    DailyEvent coin;
    coin.id = "coin";
    coin.chance = 50;
    coin.once = false;
    coin.effects.vars = {{"n", std::nullopt, 1}};
    content.config.events = {coin};
    runTicks(world, content, 1);
    World other = world;
    other.rng.next();  // the world stream's position must not matter
    const Pcg32 before = world.rng;
    // 2000 ticks are 20 daily rolls at 50 in 100, so about 10 hits are likely; the loose bounds
    // below rule out a roll that gives the same result every day.
    runTicks(world, content, 2000);
    runTicks(other, content, 2000);
    EXPECT_EQ(variableValue(&world, content, "n"), variableValue(&other, content, "n"));
    const int32_t n = variableValue(&world, content, "n");
    EXPECT_GT(n, 2);
    EXPECT_LT(n, 18);
    // The rolls draw nothing from the world's own stream, so adding a daily event does not by its
    // roll shift other random results.
    EXPECT_EQ(world.rng, before);
}

}  // namespace
}  // namespace qm
