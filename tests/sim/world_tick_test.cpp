/*
 * Checks what one call of advanceTick does and in what order, by running ticks and reading the
 * returned events and the world left behind. The cases cover the held clock, healing, wearing off
 * of doses and habits, leaving by an exit, the survey map and the passing of turns. Timed work is
 * tied to the world's tick number, so many expected values are worked out from an interval and the
 * count of ticks run. The last case runs two equal worlds side by side, since the same commands
 * must give the same events and state.
 */
#include <gtest/gtest.h>

#include "rules/combat_numbers.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::narration;
using test::playerEntity;
using test::runTicks;

// The world is built in SetUp from the prepared content. Tests may still change the content
// afterwards, because advanceTick takes it as an argument each time.
struct WorldTick : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    // "stray" names a placement of no known template: nothing spawns it, and the map keeps the one a test adds.
    void SetUp() override {
        NpcPlacement stray;
        stray.id = "stray";
        stray.templateId = "nobody";
        stray.pos = {3, 3};
        content.maps.at("yard").npcs = {stray};
        world = test::newWorld(content);
    }
};

TEST_F(WorldTick, ClockHoldsAtTheHoldHourUntilPushedPastTheDay) {
    content.config.ticksPerDay = 2400;
    content.config.dayStartHour = 6;
    content.config.court.clockHoldHour = 22;  // 16 hours in: tick 1600 of the day
    runTicks(world, content, 2000);
    // 2400 ticks a day make 100 an hour, so the hold comes at 16 * 100 = 1600. The other 400 of
    // the 2000 ticks are counted in clockHeld instead of moving the clock.
    EXPECT_EQ(world.clockTick(), 1600u);
    EXPECT_EQ(world.clockHeld, 400u);
    // An effect that ends the day moves the clock into the next one, where it runs again.
    world.clockOffset += 2400 - 1600;
    runTicks(world, content, 10);
    // The added 800 lift the clock from 1600 to 2400, the start of the next day, and the ten ticks
    // then count in full.
    EXPECT_EQ(world.clockTick(), 2410u);

    World same = test::newWorld(content);
    // A hold hour equal to the hour the day starts means no hold, so even 3000 ticks leave nothing
    // held.
    content.config.court.clockHoldHour = 6;
    runTicks(same, content, 3000);
    EXPECT_EQ(same.clockHeld, 0u);
}

TEST_F(WorldTick, RegenerationHealsPlayersOnlyWhenAllowed) {
    Entity& p = playerEntity(world);
    const int32_t most = maxHp(content, *p.sheet);
    // The first case heals from 1 to 4, which needs a maximum of at least 4 to be reached.
    ASSERT_GT(most, 3);
    Entity npc;
    // Taking the id from nextEntityId keeps the entity list in rising id order, which findEntity
    // needs.
    npc.id = world.nextEntityId++;
    npc.instance = "stray";
    npc.pos = {3, 3};
    npc.sheet = CharacterSheet{};
    npc.combat = CombatState{};
    npc.combat->hp = 1;
    npc.combat->hostile = true;
    world.entities.push_back(npc);
    // From here on the player is looked up by id or slot, since push_back may have moved the
    // entities and left p dangling.
    const uint32_t pcId = world.players[0].entity;

    struct Case {
        const char* name;
        int32_t regenTicks;
        bool fight;
        int32_t parched;
        int32_t hpBefore;
        int32_t hpAfter;
    };
    const Case cases[] = {
        {"every 10 ticks", 10, false, 0, 1, 4},
        {"off", 0, false, 0, 1, 1},
        {"in a fight", 10, true, 0, 1, 1},
        {"parched", 10, false, 1, 1, 1},
        {"capped", 10, false, 0, most - 1, most},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of the world. The content is shared, so regenTicks is
        // set anew every time.
        World w = world;
        content.config.combat.regenTicks = c.regenTicks;
        Entity& pc = playerEntity(w);
        pc.combat->hp = c.hpBefore;
        pc.sheet->parched = c.parched;
        // The player is on turn and never ends it, so the fight stands still.
        if (c.fight) w.battle = Battle{{pcId, npc.id}, 0, 1, 0};
        // Counting from 0 puts exactly three multiples of 10 into the 30 ticks, hence 1 + 3 = 4 in
        // the first case.
        w.tick = 0;
        for (int i = 0; i < 30; ++i) w.advanceTick(content);
        EXPECT_EQ(playerEntity(w).combat->hp, c.hpAfter) << c.name;
        EXPECT_EQ(w.findEntity(npc.id)->combat->hp, 1) << c.name;
    }
}

// Adds two items that feed the same addiction, and shortens the day to 100 ticks so that habits
// fade within a few hundred ticks. jolt starts as a copy of stim and so shares its addiction and
// its clean days.
struct Chems : WorldTick {
    void SetUp() override {
        WorldTick::SetUp();
        ItemDef stim;
        stim.id = "stim";
        stim.name = "Stim";
        stim.chem = ItemChem{};
        stim.chem->addiction = "buzz";
        stim.chem->addictionName = "the buzz";
        stim.chem->cleanDays = 2;
        content.items.emplace("stim", stim);
        ItemDef jolt = stim;
        jolt.id = "jolt";
        jolt.name = "Jolt";
        content.items.emplace("jolt", jolt);
        content.config.ticksPerDay = 100;
    }
    // Looks the player up on every call, so it stays valid when the entity list changes.
    CharacterSheet& sheet() { return *playerEntity(world).sheet; }
};

TEST_F(Chems, ADoseWearsOffOnTheNextThirtiethTick) {
    // The dose ends at tick 25, but doses are checked on every thirtieth tick only, so nothing is
    // said until tick 30.
    sheet().chems = {{"stim", 25}};
    sheet().habits = {{"buzz", "stim", 0}};
    EXPECT_TRUE(narration(runTicks(world, content, 29)).empty());
    ASSERT_EQ(sheet().chems.size(), 1u);
    EXPECT_EQ(narration(world.advanceTick(content)), (std::vector<std::string>{"Stim wears off. The shakes start."}));
    EXPECT_TRUE(sheet().chems.empty());
    // The dose is gone but the habit stays, and with no dose left to feed it the shakes are
    // announced.
    EXPECT_EQ(sheet().habits.size(), 1u);
}

TEST_F(Chems, AnotherDoseOfTheSameHabitKeepsTheShakesAway) {
    // At tick 30 the stim is over while the jolt runs until 500, and both feed "buzz", so the
    // message leaves the shakes out. After 430 ticks the jolt is still active; unfed, the habit
    // would have faded after 200.
    sheet().chems = {{"stim", 10}, {"jolt", 500}};
    sheet().habits = {{"buzz", "stim", 0}};
    EXPECT_EQ(narration(runTicks(world, content, 30)), (std::vector<std::string>{"Stim wears off."}));
    // Fed by the running jolt, the habit never fades, however old its last dose.
    runTicks(world, content, 400);
    EXPECT_EQ(sheet().habits.size(), 1u);
}

TEST_F(Chems, AHabitFadesAfterItsCleanDays) {
    sheet().habits = {{"buzz", "stim", 0}, {"other", "unknown_item", 0}};
    // Two clean days of 100 ticks for the stim habit, five for an unknown item.
    EXPECT_TRUE(narration(runTicks(world, content, 180)).empty());
    // 200 ticks is not a multiple of 30, so the habit that is due then fades at tick 210, within
    // these 30 ticks.
    EXPECT_EQ(narration(runTicks(world, content, 30)),
              (std::vector<std::string>{"You've gone 2 days without the buzz. The habit's gone quiet."}));
    // Five days end at tick 500 and the next check is tick 510, which is just where this run
    // stops. The unknown item has no addiction name, so the habit's own id appears in the text.
    EXPECT_EQ(narration(runTicks(world, content, 300)),
              (std::vector<std::string>{"You've gone 5 days without other. The habit's gone quiet."}));
    EXPECT_TRUE(sheet().habits.empty());
}

TEST_F(Chems, NpcDosesWearOffSilently) {
    Entity npc;
    npc.id = world.nextEntityId++;
    npc.instance = "stray";
    npc.sheet = CharacterSheet{};
    npc.sheet->chems = {{"stim", 1}};
    world.entities.push_back(npc);
    // The dose is removed by the same check as a player's, but no narration is given for an NPC.
    EXPECT_TRUE(narration(runTicks(world, content, 30)).empty());
    EXPECT_TRUE(world.findEntity(npc.id)->sheet->chems.empty());
}

// A rule that always holds fires on the first tick that runs rules, so it shows whether a tick ran them.
TEST_F(WorldTick, LeavingByAnExitEndsTheTickBeforeQuestsRulesAndTriggers) {
    RuleDef always;
    always.id = "always";
    content.worldState.rules = {always};
    Entity& p = playerEntity(world);
    p.pos = {4, 0};
    p.path = {{5, 0}};

    const std::vector<SimEvent> first = world.advanceTick(content);
    EXPECT_EQ(world.map, "field");
    ASSERT_EQ(eventsOf<ev::MapChanged>(first).size(), 1u);
    EXPECT_EQ(eventsOf<ev::MapChanged>(first)[0], (ev::MapChanged{"yard", "field", "gate"}));
    // The map change cuts the tick short, so the rule has to wait for the next tick, run on the
    // new map.
    EXPECT_TRUE(eventsOf<ev::RuleFired>(first).empty());
    EXPECT_EQ(eventsOf<ev::RuleFired>(world.advanceTick(content)).size(), 1u);
}

TEST_F(WorldTick, OnTheSurveyMapQuestsAndRulesRunButNothingMoves) {
    RuleDef always;
    always.id = "always";
    content.worldState.rules = {always};
    Entity& p = playerEntity(world);
    p.path = {{1, 0}, {2, 0}};
    world.onWorldMap = true;

    const std::vector<SimEvent> events = runTicks(world, content, 20);
    // The rule holds on all 20 ticks but fires just once.
    EXPECT_EQ(eventsOf<ev::RuleFired>(events).size(), 1u);
    EXPECT_TRUE(eventsOf<ev::Moved>(events).empty());
    EXPECT_EQ(playerEntity(world).pos, (TilePos{0, 0}));
}

// Triggers run last in the tick: a trigger's kill of the fighter on turn must still pass the turn in that
// tick, since the pending pass is not saved.
TEST_F(WorldTick, ATriggersKillOfTheFighterOnTurnPassesTheTurnBeforeTheTickEnds) {
    // The order holds the player, then the raider and the thug. Its size also gives the NPCs their
    // rows: (3, 1) for the raider and (3, 2) for the thug.
    std::vector<uint32_t> order{playerEntity(world).id};
    for (const char* name : {"raider", "thug"}) {
        Entity npc;
        npc.id = world.nextEntityId++;
        npc.instance = name;
        npc.pos = {3, static_cast<int32_t>(order.size())};
        npc.combat = CombatState{};
        npc.combat->hp = 5;
        npc.combat->hostile = true;
        world.entities.push_back(npc);
        order.push_back(npc.id);
    }
    world.battle = Battle{order, 1, 1, 1000};  // the raider's turn; its AI waits
    Zone start;
    start.id = "start";
    // Both corners belong to a zone, so equal corners cover one tile. The player already stands on
    // it, and the first tick counts that as entering.
    start.from = {0, 0};
    start.to = {0, 0};
    Trigger ambush;
    ambush.id = "ambush";
    ambush.on = TriggerOn::EnterZone;
    ambush.target = "start";
    ambush.effects.kill = {KillEffect{"raider", ""}};
    content.maps.at("yard").zones = {start};
    content.maps.at("yard").triggers = {ambush};
    content.generation = test::freshGeneration();

    const std::vector<SimEvent> events = world.advanceTick(content);
    ASSERT_EQ(eventsOf<ev::Died>(events).size(), 1u);
    EXPECT_EQ(world.turnLeft, World::TurnLeft::None);
    ASSERT_TRUE(world.battle);
    // Taking the raider out moves the thug into index 1, so the turn index stays 1 and yet names
    // the next fighter.
    EXPECT_EQ(world.battle->order, (std::vector<uint32_t>{order[0], order[2]}));
    EXPECT_EQ(world.battle->turn, 1);
    const auto started = eventsOf<ev::TurnStarted>(events);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].entity, static_cast<int32_t>(order[2]));
}

TEST_F(WorldTick, TwoCopiesFedTheSameCommandsStayEqual) {
    content.config.combat.regenTicks = 7;
    content.config.ticksPerDay = 200;
    World a = test::newWorld(content, 2, 99);
    World b = a;
    const TilePos targets[] = {{4, 3}, {0, 2}, {3, 0}, {1, 3}};
    int moved = 0;
    for (int t = 0; t < 1000; ++t) {
        // A new order goes out every 40 ticks, to slots 0 and 1 in turn. Slot 0 therefore gets (4,
        // 3) and (3, 0), and slot 1 gets (0, 2) and (1, 3).
        if (t % 40 == 0) {
            const cmd::MovePlayer move{targets[(t / 40) % 4]};
            const uint8_t slot = static_cast<uint8_t>((t / 40) % 2);
            EXPECT_EQ(a.submit(content, move, slot), b.submit(content, move, slot));
        }
        const std::vector<SimEvent> ea = a.advanceTick(content);
        EXPECT_EQ(ea, b.advanceTick(content));
        moved += static_cast<int>(eventsOf<ev::Moved>(ea).size());
        // Events are compared on every tick and the full state only on every thirtieth. ASSERT
        // stops at the first mismatch, because later ticks would only repeat it.
        if (t % 30 == 0) {
            ASSERT_EQ(stateHash(a), stateHash(b)) << "tick " << t;
        }
    }
    // Shows that the players really walked; two worlds in which nothing happens would be equal
    // too.
    EXPECT_GT(moved, 20);
    EXPECT_EQ(a.tick, 1000u);
    EXPECT_EQ(stateHash(a), stateHash(b));
}

}  // namespace
}  // namespace qm
