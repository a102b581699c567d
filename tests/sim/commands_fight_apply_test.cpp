/*
 * Runs use-item, attack and end-turn commands straight through their World appliers, then compares
 * the returned events and the changed world with exact expected values. Two fixtures each build a
 * small ContentDB and World in their constructor, one for medicine and chems, one for fights, and
 * a test alters those before it issues a command. The helpers use and attack fix the acting player
 * to number 0, whose entity is 1. Chance is controlled rather than averaged: a test either puts a
 * generator with a known next draw into world.rng or checks that the generator was left unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/combat_numbers.h"
#include "sim/inventory.h"
#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using Events = std::vector<SimEvent>;

// ---------------------------------------------------------------------------------------------------------
// use_item

// Player 0 (entity 1) with medicine, chems of one habit and plenty of room to heal.
struct UseItemApplierFixture : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    UseItemApplierFixture() {
        // The one attribute serves both as the stat that a chem raises and, in one test, as the
        // constitution stat that resists addiction.
        content.stats.attributes = {{"grit", "Grit", "", 1, 10, 5}};
        content.stats.skills = {{"medic", "Medicine", "", 0, 100, 0}};
        content.config.combat.hpBase = 100;
        // A day of 2400 ticks makes an hour 100 ticks, so a 2-hour chem taken at tick 1000 ends at
        // 1200.
        content.config.ticksPerDay = 2400;
        SkillUses& uses = content.config.skillUses;
        uses.medicine = "medic";
        uses.medicinePivot = 40;
        uses.medicinePercent = 50;

        ItemDef medkit;
        medkit.id = "medkit";
        // Stacks hold two, so the inventory below needs two medkit stacks, which lets a test see
        // which of them is used up first.
        medkit.stackSize = 2;
        medkit.use = ItemUse{"You patch up.", {}, true};
        medkit.use->effects.heal = 10;
        content.items["medkit"] = medkit;
        ItemDef jet;
        jet.id = "jet";
        jet.stackSize = 10;
        jet.use = ItemUse{"Rush.", {}, true};
        jet.chem = ItemChem{};
        jet.chem->hours = 2;
        jet.chem->bonuses = {{"grit", 2}};
        jet.chem->addiction = "jet_habit";
        jet.chem->addictionName = "jet";
        jet.chem->addictionChance = 30;
        content.items["jet"] = jet;
        // The copy is taken once jet is complete, so jet2 shares its bonus, its 30 % chance and
        // above all its habit id. Only the item id and the addiction name differ.
        ItemDef jet2 = jet;
        jet2.id = "jet2";
        jet2.chem->addictionName = "";
        content.items["jet2"] = jet2;

        world.map = "yard";
        world.tick = 1000;
        world.players = {{0, 1}};
        Entity e;
        e.id = 1;
        e.sheet = CharacterSheet{};
        e.sheet->skills = {{"medic", 60}};
        e.inventory = Inventory{};
        e.inventory->items = {{"medkit", 2}, {"medkit", 2}, {"jet", 5}, {"jet2", 5}};
        e.combat = CombatState{};
        // Far below the base of 100, so the heals expected here are not cut short by a full health
        // bar.
        e.combat->hp = 10;
        world.entities = {e};
    }
    CharacterSheet& sheet() { return *world.findEntity(1)->sheet; }
    Events use(const std::string& item) { return world.applyUseItem(content, 0, cmd::UseItem{item}); }
    // A stream whose next percent draw is `draw`.
    Pcg32 streamDrawing(uint32_t draw) {
        for (uint64_t s = 0;; ++s) {
            Pcg32 r;
            r.seed(s, 7);
            Pcg32 peek = r;
            if (peek.bounded(100) == draw) return r;
        }
    }
};

TEST_F(UseItemApplierFixture, AConsumedItemGoesFromTheLastStackBeforeItIsAnnounced) {
    // Both medkit stacks start at 2. One unit leaves the later stack, giving 2 and 1, and the
    // ItemUsed event comes ahead of the other events of the use.
    const Events events = use("medkit");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (SimEvent{ev::ItemUsed{1, "medkit", "You patch up."}}));
    EXPECT_EQ(world.findEntity(1)->inventory->items,
              (std::vector<ItemStack>{{"medkit", 2}, {"medkit", 1}, {"jet", 5}, {"jet2", 5}}));
}

TEST_F(UseItemApplierFixture, MedicineSkillAboveThePivotHealsMore) {
    // The cases cover both sides of the pivot. Skill 40 sits on it and adds nothing, skill 20 lies
    // below it and takes nothing away, and an empty skill id switches the bonus off. Skill 100
    // gives 50 x 60 / 100 = 30 % more, so 13.
    struct Case {
        std::string medicine;
        int32_t skill;
        int32_t healed;
    };
    // 50 % x (60 - 40) = 1000 %, / 100 = 10: 10 x 110 / 100 = 11.
    for (const Case& c : {Case{"medic", 60, 11}, Case{"medic", 40, 10}, Case{"medic", 20, 10}, Case{"", 60, 10},
                          Case{"medic", 100, 13}}) {
        content.config.skillUses.medicine = c.medicine;
        sheet().skills = {{"medic", c.skill}};
        // Health goes back to 10 before each use so the cases don't build on each other. The event
        // carries the amount healed, 11 for the first case, and not the new total of 21.
        world.findEntity(1)->combat->hp = 10;
        EXPECT_EQ(eventsOf<ev::HealthChanged>(use("medkit")), (std::vector<ev::HealthChanged>{{1, c.healed}}))
            << c.medicine << " " << c.skill;
    }
}

TEST_F(UseItemApplierFixture, ASecondDoseKeepsTheLaterEndAndDoublesTheHookChance) {
    // Draw 45: a 30 % chance misses, the doubled 60 % hooks.
    world.rng = streamDrawing(45);
    EXPECT_TRUE(eventsOf<ev::Narration>(use("jet")).empty());
    EXPECT_EQ(sheet().chems, (std::vector<ActiveChem>{{"jet", 1200}}));  // 2 h of a 2400-tick day
    EXPECT_EQ(sheet().dosed, (std::vector<StatValue>{{"grit", 2}}));
    EXPECT_TRUE(sheet().habits.empty());

    world.tick = 1100;
    // The first dose has already drawn from the stream, so it is set again to give the second dose
    // the same 45. The different outcome then comes from the chance alone.
    world.rng = streamDrawing(45);
    EXPECT_EQ(eventsOf<ev::Narration>(use("jet")),
              (std::vector<ev::Narration>{{"You're hooked on jet. It'll want feeding."}}));
    EXPECT_EQ(sheet().chems, (std::vector<ActiveChem>{{"jet", 1300}}));
    // The last field of a habit is the tick at which it was last fed, here the tick of the dose
    // that hooked.
    EXPECT_EQ(sheet().habits, (std::vector<Habit>{{"jet_habit", "jet", 1100}}));

    // An earlier dose never gets shortened.
    sheet().chems = {{"jet", 5000}};
    use("jet");
    EXPECT_EQ(sheet().chems, (std::vector<ActiveChem>{{"jet", 5000}}));
}

TEST_F(UseItemApplierFixture, ADoseOfAnotherChemOfTheSameHabitCountsAsDosedBefore) {
    // The jet dose runs until 1500 and is still active at tick 1000. It doubles jet2's chance from
    // 30 to 60 %, so the draw of 45 hooks. Each chem still keeps its own entry and its own end.
    sheet().chems = {{"jet", 1500}};
    world.rng = streamDrawing(45);
    // Without an addiction name the habit's id names it.
    EXPECT_EQ(eventsOf<ev::Narration>(use("jet2")),
              (std::vector<ev::Narration>{{"You're hooked on jet_habit. It'll want feeding."}}));
    EXPECT_EQ(sheet().chems, (std::vector<ActiveChem>{{"jet", 1500}, {"jet2", 1200}}));
}

TEST_F(UseItemApplierFixture, EvenTheToughestRiskAOnePercentHookAndAZeroChanceNeverRolls) {
    content.config.constitutionStat = "grit";
    sheet().attributes = {{"grit", 10}};
    content.items["jet"].chem->addictionChance = 1;  // 1 - (2 x 10 - 10) is below 2: still 1 %
    // A draw hooks when it is below the chance. With 1 % left, a draw of 1 misses and only 0 hits,
    // so the two uses mark the exact edge of the floor.
    world.rng = streamDrawing(1);
    use("jet");
    EXPECT_TRUE(sheet().habits.empty());
    world.rng = streamDrawing(0);
    use("jet");
    EXPECT_EQ(sheet().habits.size(), 1u);

    // A habit already held would skip the roll by itself. It has to go first, or the unchanged
    // generator below would say nothing about the zero chance.
    sheet().habits.clear();
    content.items["jet"].chem->addictionChance = 0;
    // Comparing the whole generator before and after shows that no number was drawn, which an
    // unlucky roll could not be told apart from by its result.
    const Pcg32 before = world.rng;
    use("jet");
    EXPECT_EQ(world.rng, before);
    EXPECT_TRUE(sheet().habits.empty());
}

TEST_F(UseItemApplierFixture, AHabitAlreadyHeldIsFedWithoutARoll) {
    // Last fed at tick 5 through jet2. Feeding it with jet moves only the tick, to 1000, and the
    // habit keeps the chem that first caused it.
    sheet().habits = {{"jet_habit", "jet2", 5}};
    const Pcg32 before = world.rng;
    EXPECT_TRUE(eventsOf<ev::Narration>(use("jet")).empty());
    EXPECT_EQ(sheet().habits, (std::vector<Habit>{{"jet_habit", "jet2", 1000}}));
    EXPECT_EQ(world.rng, before);
}

// ---------------------------------------------------------------------------------------------------------
// attack

// A 30 x 12 field with a wall along row 8 (x 0..12). Player 0 (entity 1) at (5,5) attacks Bob (entity 2) at
// (6,5); his friends of the Watch stand about.
struct AttackApplierFixture : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    AttackApplierFixture() {
        content.config.combat.hitBonus = 100;
        ItemDef pistol;
        pistol.id = "pistol";
        pistol.weapon = Attack{};
        content.items["pistol"] = pistol;
        FactionDef watch;
        watch.id = "watch";
        watch.name = "the Watch";
        content.factions["watch"] = watch;
        NpcTemplate guard;
        guard.id = "guard";
        guard.name = "Bob";
        guard.faction = "watch";
        content.npcs["guard"] = guard;

        MapDoc field("field", "Field", 30, 12, "");
        field.tileKeys = {{"g", "floor"}, {"#", "wall"}};
        field.layers.ground.assign(12, std::string(30, 'g'));
        field.layers.walls.assign(12, std::string(30, '.'));
        for (int x = 0; x <= 12; ++x) field.layers.walls[8][static_cast<size_t>(x)] = '#';
        // The map is stored as a copy, so later changes such as new guards have to be made on
        // content.maps and not on the local field.
        content.maps.emplace("field", field);

        world.map = "field";
        world.players = {{0, 1}};
        Entity me = test::playerCharacter(1, {5, 5});
        me.combat->hp = 30;
        me.seat = "stool";
        world.entities = {me};
        // Bob is the first guard added and so becomes entity 2, the id that the tests pass to
        // attack. Guards added by a test count on from 3.
        world.nextEntityId = 2;
        addGuard("bob", {6, 5}, false);
    }
    // Adds a guard in two places that must agree: a placement in the map's content and a live
    // entity whose instance is that placement's id. The map must already be stored, since the
    // subscript would otherwise create an empty one. Being armed means having the pistol in the
    // weapon slot. Returns the new entity's id.
    uint32_t addGuard(const std::string& instance, TilePos pos, bool armed, bool prisoner = false) {
        NpcPlacement p;
        p.id = instance;
        p.templateId = "guard";
        p.pos = pos;
        content.maps["field"].npcs.push_back(p);
        Entity e;
        e.id = world.nextEntityId++;
        e.templateId = "guard";
        e.instance = instance;
        e.pos = pos;
        e.inventory = Inventory{};
        if (armed) e.inventory->weapon = "pistol";
        e.combat = CombatState{};
        e.combat->hp = 1000;  // outlives any blow, so the turn order stays as the test left it
        e.prisoner = prisoner;
        world.entities.push_back(e);
        return e.id;
    }
    Entity& ent(uint32_t id) { return *world.findEntity(id); }
    Events attack(uint32_t target, const std::string& zone = "") {
        return world.applyAttack(content, 0, cmd::Attack{target, zone});
    }
};

TEST_F(AttackApplierFixture, AttackingAPeacefulNpcStartsAFightWithTheAttackerFirstAndStrikes) {
    const Events events = attack(2);
    // The fixture seats the attacker on a stool, so an empty seat shows that attacking makes him
    // stand up.
    EXPECT_EQ(ent(1).seat, "");
    EXPECT_TRUE(ent(2).combat->hostile);
    ASSERT_TRUE(world.battle);
    ASSERT_FALSE(world.battle->order.empty());
    EXPECT_EQ(world.battle->order.front(), 1u);
    ASSERT_FALSE(eventsOf<ev::FightStarted>(events).empty());
    const auto strikes = eventsOf<ev::AttackResolved>(events);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].attacker, 1);
    EXPECT_EQ(strikes[0].target, 2);
    EXPECT_TRUE(eventsOf<ev::Narration>(events).empty());  // no friends about
}

TEST_F(AttackApplierFixture, ArmedFriendsInReachTakeTheTargetsSide) {
    // Distances count from Bob at (6,5), not from the attacker: x 18 is 12 tiles from Bob and
    // joins, x 19 is 13 and doesn't. Without sight the reach shrinks to 4, which separates the two
    // guards behind the wall.
    const uint32_t inSight12 = addGuard("g12", {18, 5}, true);
    const uint32_t unseen4 = addGuard("u4", {6, 9}, true);    // behind the wall, 4 away
    const uint32_t far13 = addGuard("g13", {19, 5}, true);
    const uint32_t unarmed = addGuard("unarmed", {7, 5}, false);
    const uint32_t prisoner = addGuard("prisoner", {7, 6}, true, true);
    const uint32_t unseen5 = addGuard("u5", {6, 10}, true);  // behind the wall, 5 away
    const Events events = attack(2);

    EXPECT_EQ(eventsOf<ev::Narration>(events), (std::vector<ev::Narration>{{"2 of the Watch take Bob's side."}}));
    for (uint32_t id : {inSight12, unseen4}) EXPECT_TRUE(ent(id).combat->hostile) << id;
    // Each of these fails a single condition: too far, no weapon, held prisoner, or out of sight
    // beyond the short reach.
    for (uint32_t id : {far13, unarmed, prisoner, unseen5}) EXPECT_FALSE(ent(id).combat->hostile) << id;
    ASSERT_TRUE(world.battle);
    const std::vector<uint32_t>& order = world.battle->order;
    for (uint32_t id : {2u, inSight12, unseen4})
        EXPECT_NE(std::find(order.begin(), order.end(), id), order.end()) << id;
}

TEST_F(AttackApplierFixture, OneFriendOfANamelessFactionIsTheTargetsPeople) {
    // With no faction name the line falls back to the target's own name, and a single helper
    // switches it to the singular "One of" and "takes".
    content.factions["watch"].name = "";
    addGuard("g", {8, 5}, true);
    EXPECT_EQ(eventsOf<ev::Narration>(attack(2)), (std::vector<ev::Narration>{{"One of Bob's people takes Bob's side."}}));
}

TEST_F(AttackApplierFixture, InsideAFightThePeacefulTargetAndItsFriendsJoinTheOrder) {
    const uint32_t friendId = addGuard("g", {8, 5}, true);
    // The battle is written in by hand with the attacker alone in it, so his action points are set
    // by hand as well.
    world.battle = Battle{{1}, 0, 1, 0};
    ent(1).combat->ap = 10;
    const Events events = attack(2);
    EXPECT_TRUE(eventsOf<ev::FightStarted>(events).empty());
    // The friend, entity 3, stands ahead of Bob in the order. Both are added to the running fight
    // and no second FightStarted is sent.
    EXPECT_EQ(world.battle->order, (std::vector<uint32_t>{1, friendId, 2}));
    EXPECT_EQ(eventsOf<ev::AttackResolved>(events).size(), 1u);
}

TEST_F(AttackApplierFixture, AHostileTargetInAFightDrawsNoFriends) {
    const uint32_t friendId = addGuard("g", {8, 5}, true);
    // The friend is armed and two tiles from Bob, as in the test before. Bob's being hostile
    // already is the difference that keeps the friend out.
    ent(2).combat->hostile = true;
    world.battle = Battle{{1, 2}, 0, 1, 0};
    ent(1).combat->ap = 10;
    const Events events = attack(2);
    EXPECT_TRUE(eventsOf<ev::Narration>(events).empty());
    EXPECT_FALSE(ent(friendId).combat->hostile);
    EXPECT_EQ(world.battle->order, (std::vector<uint32_t>{1, 2}));
}

TEST_F(AttackApplierFixture, ADownedEnemyIsFinishedWithoutAFight) {
    ent(2).combat->hostile = true;
    // Bob still has 1000 hit points, so his death comes from being finished off while down and not
    // from damage. No strike is resolved and no battle starts.
    ent(2).combat->downed = 2;
    const Events events = attack(2);
    EXPECT_FALSE(world.battle);
    EXPECT_TRUE(eventsOf<ev::AttackResolved>(events).empty());
    EXPECT_TRUE(ent(2).combat->dead);
}

TEST_F(AttackApplierFixture, OnlyAZoneOfTheTargetsPlanIsAimedAt) {
    BodyPlan plan;
    plan.id = "human";
    BodyZone head;
    head.id = "head";
    plan.zones = {head};
    content.config.combat.bodyPlans = {plan};
    ent(2).combat->hostile = true;
    ent(1).combat->ap = 20;
    world.battle = Battle{{1, 2}, 0, 1, 0};
    auto strikes = eventsOf<ev::AttackResolved>(attack(2, "head"));
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].zone, "head");
    // The plan has no tail. The attack still goes ahead, but as an unaimed strike with an empty
    // zone.
    strikes = eventsOf<ev::AttackResolved>(attack(2, "tail"));
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].zone, "");
}

TEST_F(AttackApplierFixture, EndTurnPassesTheTurn) {
    ent(2).combat->hostile = true;
    world.battle = Battle{{1, 2}, 0, 1, 0};
    const Events events = world.applyEndTurn(content, 0, {});
    ASSERT_TRUE(world.battle);
    // The turn is an index into the order {1, 2}: moving from 0 to 1 gives the turn to entity 2,
    // which the event names by its id.
    EXPECT_EQ(world.battle->turn, 1);
    const auto turns = eventsOf<ev::TurnStarted>(events);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].entity, 2);
}

}  // namespace
}  // namespace qm
