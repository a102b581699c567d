/*
 * Runs the map triggers on hand-made events and player positions, then checks the daily ledger,
 * the choice of a bark, overheard exchanges and map drift. A trigger test adds triggers to the
 * yard, moves or injures entities, and calls `run`, which returns the given events followed by
 * whatever the triggers added. Zone triggers remember in `world.triggers` whether the zone was
 * occupied at the last run, so a move counts only once a run has seen it, and the order of moves
 * and runs is part of each test. Edits to the maps are followed by a fresh `content.generation`,
 * so that what was resolved from the old content is not reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using Events = std::vector<SimEvent>;

// Every trigger here pays its acting entity 1 litre, so the `WaterChanged` event names who acted.
struct TriggerFixture : test::ValidateFixture {
    // The zone includes both corners: later tests enter it at (5, 0) and at (4, 1).
    TriggerFixture() {
        Zone porch;
        porch.id = "porch";
        porch.from = {4, 0};
        porch.to = {5, 1};
        content.maps.at("yard").zones = {porch};
        me().combat->hp = 5;
    }

    // Returns a reference into the yard's trigger list so that a test can add a condition. It must
    // not be kept across another addTrigger, which may move the list's elements.
    Trigger& addTrigger(const std::string& id, TriggerOn on, const std::string& target,
                        RepeatMode repeat = RepeatMode::Once) {
        Trigger t;
        t.id = id;
        t.on = on;
        t.target = target;
        t.repeat = repeat;
        t.effects.water = 1;
        std::vector<Trigger>& list = content.maps.at("yard").triggers;
        list.push_back(t);
        content.generation = test::freshGeneration();
        return list.back();
    }

    // Takes the events by value, so a test can pass a braced list. Called without events, an empty
    // result means that no trigger fired and no effect was applied.
    Events run(Events events = {}) {
        world.runMapTriggers(content, events);
        return events;
    }
    static std::vector<ev::TriggerFired> fired(const Events& events) { return eventsOf<ev::TriggerFired>(events); }
    // Lists the paid entities in event order, one entry per payment, so a trigger that fired twice
    // or paid two players would show up as a longer list.
    static std::vector<int32_t> actors(const Events& events) {
        std::vector<int32_t> out;
        for (const ev::WaterChanged& w : eventsOf<ev::WaterChanged>(events)) out.push_back(w.entity);
        return out;
    }
};

TEST_F(TriggerFixture, TwoPlayersEnteringTogetherFireOnceWithTheFirstSlotAndNotAgainWhileInside) {
    addTrigger("porch_t", TriggerOn::EnterZone, "porch", RepeatMode::EveryTime);
    // The second player gets entity id 2 and slot 1; both are inside at the first run, yet only
    // entity 1 is paid.
    const uint32_t second = addPlayer({5, 1});
    entity(second).combat->hp = 5;
    me().pos = {4, 0};
    Events events = run();
    EXPECT_EQ(fired(events), (std::vector<ev::TriggerFired>{{"yard", "porch_t"}}));
    EXPECT_EQ(actors(events), (std::vector<int32_t>{1}));

    me().pos = {0, 0};  // one leaves, the other stays: still occupied
    EXPECT_TRUE(run().empty());

    entity(second).pos = {0, 3};
    EXPECT_TRUE(run().empty());
    // The run before this one saw the zone empty, so this is a new entry and the repeating trigger
    // fires again.
    me().pos = {5, 0};
    EXPECT_EQ(fired(run()).size(), 1u);
}

// Occupancy and firing are recorded separately. The failed condition uses up the entry but not the
// one permitted firing, so the trigger waits for the next entry instead of firing as soon as the
// water suffices.
TEST_F(TriggerFixture, AOnceTriggerWhoseConditionFailedFiresOnlyAfterLeavingAndComingBack) {
    Trigger& t = addTrigger("rich", TriggerOn::EnterZone, "porch");
    Condition rich;
    rich.stat = ConditionStat::Water;
    rich.gte = 5;
    t.when = rich;
    me().pos = {4, 1};
    EXPECT_TRUE(run().empty());
    ASSERT_EQ(world.triggers.size(), 1u);
    // The false is `fired` and the true records that the zone is occupied.
    EXPECT_EQ(world.triggers[0], (TriggerState{"yard", "rich", false, true}));

    me().inventory->water = 10;
    EXPECT_TRUE(run().empty());  // still standing there: no new entry
    me().pos = {0, 0};
    EXPECT_TRUE(run().empty());
    me().pos = {4, 1};
    EXPECT_EQ(fired(run()).size(), 1u);
    EXPECT_TRUE(world.triggers[0].fired);

    me().pos = {0, 0};
    // This run is needed to record the leaving. Without it the return would not be a new entry,
    // and the check below would pass even for a repeating trigger.
    run();
    me().pos = {4, 1};
    EXPECT_TRUE(run().empty());  // once is once
}

// The zone "attic" does not exist on the yard, which is no error. A dead player does not occupy a
// zone either, so being alive again on the same tile counts as entering.
TEST_F(TriggerFixture, ADeadOrMissingZoneNeverFires) {
    addTrigger("nowhere", TriggerOn::EnterZone, "attic");
    addTrigger("porch_t", TriggerOn::EnterZone, "porch");
    me().pos = {4, 0};
    me().combat->dead = true;
    EXPECT_TRUE(run().empty());
    me().combat->dead = false;
    EXPECT_EQ(fired(run()), (std::vector<ev::TriggerFired>{{"yard", "porch_t"}}));
}

// A door event carries no actor, so the payment goes to entity 1, the character in slot 0. A
// worked task names its worker, here entity 2, who is paid instead.
TEST_F(TriggerFixture, ADoorOpenedBySomeoneElseActsAsPlayerZeroAndATaskAsItsWorker) {
    addTrigger("gate_t", TriggerOn::Interact, "gate", RepeatMode::EveryTime);
    const int32_t worker = static_cast<int32_t>(addPlayer({1, 1}));
    Events events = run({ev::DoorToggled{"gate", true}});
    EXPECT_EQ(actors(events), (std::vector<int32_t>{1}));
    events = run({ev::TaskWorked{worker, "gate"}});
    EXPECT_EQ(actors(events), (std::vector<int32_t>{worker}));
    EXPECT_TRUE(fired(run({ev::DoorToggled{"box", true}})).empty());
}

TEST_F(TriggerFixture, CollectFiresOnPickUpTakeAndBuyNotOnDropPutOrSell) {
    addTrigger("coin_t", TriggerOn::Collect, "coin", RepeatMode::EveryTime);
    // The trigger repeats every time, otherwise the first pick-up would silence it and the later
    // rows would prove nothing.
    const struct {
        ItemMoveKind how;
        bool fires;
    } cases[] = {{ItemMoveKind::PickedUp, true}, {ItemMoveKind::Dropped, false}, {ItemMoveKind::Taken, true},
                 {ItemMoveKind::Put, false},     {ItemMoveKind::Bought, true},   {ItemMoveKind::Sold, false}};
    for (const auto& c : cases) {
        const Events events = run({ev::ItemsMoved{1, "coin", 1, c.how}});
        EXPECT_EQ(fired(events).size(), c.fires ? 1u : 0u) << static_cast<int>(c.how);
    }
    EXPECT_TRUE(fired(run({ev::ItemsMoved{1, "hat", 1, ItemMoveKind::PickedUp}})).empty());
}

// A death event holds just two entity ids, and a killer of 0 means nobody. The trigger's target is
// an instance name, which has to be found through the body; once that is removed, not even a kill
// by the player matches.
TEST_F(TriggerFixture, AKillCountsOnlyWithAKillerAndABodyStillInTheWorld) {
    addTrigger("boss_t", TriggerOn::Kill, "boss", RepeatMode::EveryTime);
    const int32_t bossId = static_cast<int32_t>(addNpc("boss", {3, 3}));
    const int32_t thugId = static_cast<int32_t>(addNpc("thug", {3, 2}));
    EXPECT_TRUE(fired(run({ev::Died{bossId, 0}})).empty());
    // An NPC's kill acts for player 0.
    EXPECT_EQ(actors(run({ev::Died{bossId, thugId}})), (std::vector<int32_t>{1}));
    world.removeEntity(static_cast<uint32_t>(bossId));
    EXPECT_TRUE(fired(run({ev::Died{bossId, 1}})).empty());
}

// The instance text in the event decides the match: no entity has id 7 here, and the trigger fires
// all the same. The payment goes to the examining player, not to slot 0.
TEST_F(TriggerFixture, TalkMatchesTheInstanceAndFiresForTheOneWhoSteppedUp) {
    addTrigger("talk_t", TriggerOn::Talk, "elder", RepeatMode::EveryTime);
    const int32_t id = static_cast<int32_t>(addPlayer({1, 1}));
    EXPECT_TRUE(fired(run({ev::NpcExamined{1, 7, "stranger"}})).empty());
    const Events events = run({ev::NpcExamined{id, 7, "elder"}});
    EXPECT_EQ(fired(events), (std::vector<ev::TriggerFired>{{"yard", "talk_t"}}));
    EXPECT_EQ(actors(events), (std::vector<int32_t>{id}));
}

// A line with a water effect goes to the ledger, a labelled one without effects to the notes, and
// one with neither label nor effect to neither. The world has no players, so the bonus asking for
// 1000 water fails its condition and is left out of both.
TEST(DailyLedger, SalaryLineOnlyAboveZeroAndNotesAreTheDryLines) {
    ContentDB content = test::yardContent();
    VariableDef salary;
    salary.id = "salary";
    salary.type = VarType::Int;
    salary.max = 100;
    VariableDef treasury = salary;
    treasury.id = "treasury";
    content.worldState.variables = {salary, treasury};
    content.config.town.treasury = "treasury";
    content.config.town.salary = "salary";
    DailyLine rent;
    rent.label = "Rent";
    rent.effects.water = -3;
    DailyLine quiet;
    quiet.label = "A quiet day";
    DailyLine unlabelled;
    Condition never;
    never.stat = ConditionStat::Water;
    never.gte = 1000;
    DailyLine bonus;
    bonus.label = "Bonus";
    bonus.effects.water = 5;
    bonus.when = never;
    content.config.daily = {rent, quiet, unlabelled, bonus};
    World world;

    EXPECT_EQ(world.dailyLedger(content), (std::vector<LedgerLine>{{"Rent", -3}}));
    ASSERT_TRUE(world.setVariable(content, "salary", 12));
    // The salary is listed after the configured lines with its sign turned: a variable of 12 shows
    // as -12.
    EXPECT_EQ(world.dailyLedger(content), (std::vector<LedgerLine>{{"Rent", -3}, {"Your salary", -12}}));
    EXPECT_EQ(world.dailyNotes(content), (std::vector<std::string>{"A quiet day"}));
}

TEST(PickBark, RumourOddsFollowThePercentAndNoBarksMeansAlwaysARumour) {
    ContentDB content = test::yardContent();
    Rumour r;
    r.text = "They say the well is dry.";
    content.config.rumours = {r};
    NpcTemplate npc;
    npc.barks = {"Hm.", "Go on."};
    World world;
    // The bark is picked by seed modulo the number of barks, so even seeds give "Hm." and odd ones
    // "Go on.". At 0 and 100 percent the seed has no say in whether a rumour is told.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        content.config.rumourPercent = 0;
        EXPECT_EQ(world.pickBark(content, npc, seed), npc.barks[seed % 2]);
        content.config.rumourPercent = 100;
        EXPECT_EQ(world.pickBark(content, npc, seed), r.text);
    }
    content.config.rumourPercent = 0;
    NpcTemplate quiet;
    // With no barks a rumour is told even at 0 percent; with no rumours either, the result is an
    // empty string.
    EXPECT_EQ(world.pickBark(content, quiet, 3), r.text);
    content.config.rumours.clear();
    EXPECT_EQ(world.pickBark(content, quiet, 3), "");

}

struct ExchangeFixture : test::ValidateFixture {
    ExchangeFixture() {
        MapDoc& yard = content.maps.at("yard");
        // The yard is widened so that speakers can stand 13 tiles apart, and the ground rows have
        // to grow to the same width.
        yard.width = 20;
        yard.layers.ground = {std::string(20, 'g'), std::string(20, 'g'), std::string(20, 'g'),
                              std::string(20, 'g')};
        for (const char* id : {"ann", "bob"}) {
            NpcTemplate t;
            t.id = id;
            content.npcs[id] = t;
            // Lines name their speakers by template id, while addNpc gives an entity its instance
            // name as template id too. This placement is what ties "ann_here" to the speaker
            // "ann".
            NpcPlacement p;
            p.id = std::string(id) + "_here";
            p.templateId = id;
            yard.npcs.push_back(p);
        }
        Exchange talk;
        talk.id = "gossip";
        talk.lines = {{"ann", "Did you hear?"}, {"bob", "I did."}};
        content.config.exchanges = {talk};
        content.generation = test::freshGeneration();
        me().pos = {7, 0};
    }
};

TEST_F(ExchangeFixture, SpeakersMustStandNearThePlayerAndNearEachOther) {
    const uint32_t ann = addNpc("ann_here", {1, 0});
    const uint32_t bob = addNpc("bob_here", {14, 0});
    EXPECT_EQ(world.findExchange(content, 1, {}, 7), std::nullopt);  // 6 and 7 away, but 13 apart

    // Bob is now 3 tiles from the player and 3 from Ann. The match holds the exchange's index and
    // the speakers' entity ids in the order of the lines.
    entity(bob).pos = {4, 0};
    const auto match = world.findExchange(content, 1, {}, 7);
    ASSERT_TRUE(match);
    EXPECT_EQ(*match, (ExchangeMatch{0, {static_cast<int32_t>(ann), static_cast<int32_t>(bob)}}));
    EXPECT_EQ(world.findExchange(content, 1, {"gossip"}, 7), std::nullopt);  // heard, and it does not repeat
    entity(ann).combat->hostile = true;
    EXPECT_EQ(world.findExchange(content, 1, {}, 7), std::nullopt);
}

// No drift on the map and a drift whose condition fails both read as 0; the speed appears once the
// player has the 3 water asked for.
TEST_F(ExchangeFixture, DriftOnlyWhileItsConditionHolds) {
    EXPECT_EQ(world.currentDrift(content), 0);
    Drift drift;
    drift.speed = -25;
    drift.when.stat = ConditionStat::Water;
    drift.when.gte = 3;
    content.maps.at("yard").drift = drift;
    content.generation = test::freshGeneration();
    EXPECT_EQ(world.currentDrift(content), 0);
    me().inventory->water = 3;
    EXPECT_EQ(world.currentDrift(content), -25);
}

}  // namespace
}  // namespace qm
