/*
 * Checks what a computer-controlled fighter does with one call of npcTurn: attack, walk closer,
 * run, get away or end its turn. Each test places fighters in a yard, sets the turn order by hand
 * and reads the outcome from the events, the fighter's AP and path, and the index in the battle. A
 * single call takes one such action, so a second call needs the events cleared to be judged on its
 * own. At the end, a whole fight is played twice to compare the runs, and fleeTile is tried on
 * bare grids.
 */
#include "rules/npc_turns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "sim/variables.h"
#include "tests/rules/attack_fixture.h"

namespace qm {
namespace {

using test::eventsOf;

// Kept apart from the gtest fixture so that a plain TEST can build a fresh yard for each
// combination it tries.
struct NpcYard : test::Yard {
    std::vector<SimEvent> events;

    NpcYard() {
        Attack stick;
        stick.apCost = 2;
        // Equal bounds give fixed damage, and with 8 tiles of range the stick reaches its target
        // from most places used here, so a missing attack points to the decision and not to the
        // weapon.
        stick.damageMin = stick.damageMax = 1;
        stick.range = 8;
        addWeapon("stick", stick);
        content.config.combat.moveApCost = 1;
    }
    // The NPC is hostile but not yet in any fight; it takes part once its id is passed to fight().
    uint32_t armedNpc(const std::string& instance, TilePos pos, const std::string& weapon = "stick") {
        const uint32_t id = addNpc(instance, "guard", pos, 30);
        entity(id).inventory->weapon = weapon;
        combat(id).hostile = true;
        return id;
    }
    // Lists targets in the order the attacks were resolved, from everything gathered since events
    // was last cleared.
    std::vector<int32_t> targetsAttacked() {
        std::vector<int32_t> out;
        for (const auto& r : eventsOf<ev::AttackResolved>(events)) out.push_back(r.target);
        return out;
    }
};

struct NpcTurnTest : ::testing::Test, NpcYard {};

TEST_F(NpcTurnTest, TargetsTheNearestOpponentTheEarlierInTurnOrderOnATie) {
    const uint32_t npc = armedNpc("guard_1", {5, 4});
    const uint32_t second = addPlayer({8, 4}, 20);
    const uint32_t far = addPlayer({5, 0}, 20);
    struct Case {
        std::vector<uint32_t> order;
        uint32_t target;
    };
    // Player 1 at (2, 4) and the second one at (8, 4) are both 3 tiles from (5, 4), and the third
    // is 4 away. Swapping the first two in the order must swap the target; going by id would pick
    // player 1 both times.
    for (const Case& c : {Case{{npc, second, 1, far}, second}, Case{{npc, 1, second, far}, 1}}) {
        fight(c.order);
        events.clear();
        world.npcTurn(content, npc, events);
        EXPECT_EQ(targetsAttacked(), (std::vector<int32_t>{static_cast<int32_t>(c.target)}));
    }
}

TEST_F(NpcTurnTest, ACompanionFightsTheNpcs) {
    const uint32_t npc = armedNpc("guard_1", {9, 4});
    const uint32_t pal = addPlayer({6, 4}, 20);
    // Taken off the player list again, the entity has a player's gear and stats but is nobody's
    // character, and the companion flag puts it on the players' side.
    world.players.pop_back();
    entity(pal).companion = true;
    entity(pal).inventory->weapon = "stick";
    combat(pal).ap = 10;
    fight({pal, 1, npc});
    world.npcTurn(content, pal, events);
    EXPECT_EQ(targetsAttacked(), (std::vector<int32_t>{static_cast<int32_t>(npc)}));
    // Acting loads the delay anew, so that the fighter's next action waits its ticks.
    EXPECT_EQ(world.battle->aiDelay, content.config.combat.aiDelayTicks);
}

TEST_F(NpcTurnTest, ABrokenNpcOutOfSightGetsAwayAtThreeTilesAndFleesAtTwo) {
    content.worldState.variables = {
        VariableDef{"guard_fate", VarType::Enum, 0, "", "", {"none", "fled", "dead"}, {}, {}}};
    // Names the variable that records what became of the guard. Getting away stores 1, the
    // position of "fled" in the list above.
    content.npcs["guard"].capture = CaptureDef{"guard_fate", 0, 0, ""};
    // Three walls in column 3 hide the player at (2, 4) from a guard at (5, 4), which is 3 tiles
    // away.
    wall({3, 4});
    wall({3, 3});
    wall({3, 5});
    const uint32_t runner = armedNpc("guard_1", {5, 4});
    // A second hostile has to remain, or the runner's escape would end the fight and there would
    // be no turn to check.
    const uint32_t stays = armedNpc("guard_2", {11, 7});
    combat(runner).broken = true;
    fight({runner, 1, stays});
    world.npcTurn(content, runner, events);

    EXPECT_EQ(world.findEntity(runner), nullptr);
    EXPECT_EQ(eventsOf<ev::Narration>(events), (std::vector<ev::Narration>{{"Guard gets away."}}));
    EXPECT_EQ(variableValue(&world, content, "guard_fate"), 1);
    // The entity is gone from the map, so its fate is kept in the saved NPC states.
    ASSERT_EQ(world.npcStates.size(), 1u);
    EXPECT_TRUE(world.npcStates[0].combat->fled);
    // The turn passed once, to the player, and stays there.
    ASSERT_TRUE(world.battle);
    EXPECT_EQ(world.battle->order, (std::vector<uint32_t>{1, stays}));
    EXPECT_EQ(world.battle->turn, 0);
    // The runner leaves from index 0 and the player slides into its place. Passing the turn for
    // both the escape and the removal would send a second TurnStarted and skip the player.
    EXPECT_EQ(eventsOf<ev::TurnStarted>(events), (std::vector<ev::TurnStarted>{{1, combat(1).ap}}));

    // Two tiles away it runs rather than vanishing.
    const uint32_t close = armedNpc("guard_3", {4, 4});
    combat(close).broken = true;
    fight({close, 1, stays});
    events.clear();
    world.npcTurn(content, close, events);
    ASSERT_NE(world.findEntity(close), nullptr);
    ASSERT_EQ(eventsOf<ev::PathStarted>(events).size(), 1u);
    EXPECT_GT(tileDistance(entity(close).path.back(), {2, 4}), 2);
}

TEST_F(NpcTurnTest, AFighterKilledByItsOwnGrenadeOnItsTurnPassesTheTurnOnce) {
    Attack grenade;
    grenade.apCost = 3;
    grenade.damageMin = grenade.damageMax = 5;
    grenade.blastRadius = 1;
    grenade.range = 4;
    addWeapon("grenade", grenade);
    // It stands next to the player at (2, 4), so a blast of radius 1 on its target also reaches
    // the thrower, whose 2 HP do not outlast 5 damage.
    const uint32_t bomber = armedNpc("guard_1", {3, 4}, "grenade");
    combat(bomber).hp = 2;
    const uint32_t other = armedNpc("guard_2", {9, 7});
    fight({bomber, 1, other});
    world.npcTurn(content, bomber, events);

    EXPECT_TRUE(combat(bomber).dead);
    ASSERT_TRUE(world.battle);
    EXPECT_EQ(world.battle->order, (std::vector<uint32_t>{1, other}));
    EXPECT_EQ(world.battle->turn, 0);
    // The death and the end of the attack both touch the turn, but only one of them may hand it
    // on.
    EXPECT_EQ(eventsOf<ev::TurnStarted>(events), (std::vector<ev::TurnStarted>{{1, combat(1).ap}}));
}

TEST_F(NpcTurnTest, ABrokenNpcAtTheEscapeRangeGetsAwayInPlainSight) {
    content.config.combat.escapeRange = 6;
    // Exactly 6 tiles from the player at (2, 4), so the range itself counts as far enough. The
    // guard at (7, 4) below is 5 away and has to run.
    const uint32_t runner = armedNpc("guard_1", {8, 4});
    const uint32_t stays = armedNpc("guard_2", {3, 7});
    combat(runner).broken = true;
    fight({runner, 1, stays});
    world.npcTurn(content, runner, events);
    EXPECT_EQ(world.findEntity(runner), nullptr);

    const uint32_t nearer = armedNpc("guard_3", {7, 4});
    combat(nearer).broken = true;
    fight({nearer, 1, stays});
    events.clear();
    world.npcTurn(content, nearer, events);
    EXPECT_NE(world.findEntity(nearer), nullptr);
    EXPECT_EQ(eventsOf<ev::PathStarted>(events).size(), 1u);
}

TEST_F(NpcTurnTest, ABrokenNpcThatCannotRunFightsOn) {
    // Too tired: 2 AP at 3 AP a tile.
    content.config.combat.moveApCost = 3;
    const uint32_t tired = armedNpc("guard_1", {4, 4});
    combat(tired).broken = true;
    // The stick costs 2 AP, so what does not buy a single step still buys one attack.
    combat(tired).ap = 2;
    fight({tired, 1});
    world.npcTurn(content, tired, events);
    EXPECT_EQ(targetsAttacked(), (std::vector<int32_t>{1}));

    // Cornered: the only tile it can reach is nearer the player than its own.
    content.config.combat.moveApCost = 1;
    // With both walls set, (10, 0) is the one way out of the corner. From there (9, 0) holds the
    // player, and the diagonal to (9, 1) would cut the corner of the wall at (10, 1).
    wall({10, 1});
    wall({11, 1});
    const uint32_t cornered = armedNpc("guard_2", {11, 0});
    entity(1).pos = {9, 0};
    combat(cornered).broken = true;
    combat(cornered).ap = 2;  // farther off it could run past the player
    fight({cornered, 1});
    events.clear();
    world.npcTurn(content, cornered, events);
    EXPECT_TRUE(eventsOf<ev::PathStarted>(events).empty());
    EXPECT_EQ(targetsAttacked(), (std::vector<int32_t>{1}));
}

TEST_F(NpcTurnTest, OutOfSightItWalksRightUpToTheTarget) {
    Attack rifle;
    rifle.range = 5;
    addWeapon("rifle", rifle);
    wall({3, 4});
    // At 3 tiles the target is within the rifle's 5, but the wall at (3, 4) blocks the shot.
    // Stopping at weapon range would leave the NPC where it is, so it heads for a tile next to the
    // target.
    const uint32_t npc = armedNpc("guard_1", {5, 4}, "rifle");
    fight({npc, 1});
    world.npcTurn(content, npc, events);
    ASSERT_FALSE(entity(npc).path.empty());
    EXPECT_LE(tileDistance(entity(npc).path.back(), {2, 4}), 1);
    EXPECT_EQ(eventsOf<ev::PathStarted>(events),
              (std::vector<ev::PathStarted>{{static_cast<int32_t>(npc), entity(npc).path}}));
    EXPECT_EQ(entity(npc).stepCooldown, 0);
}

TEST_F(NpcTurnTest, AWalkIsCutToWhatTheApPayFor) {
    content.config.combat.moveApCost = 2;
    content.config.combat.aiDelayTicks = 9;
    const uint32_t npc = armedNpc("guard_1", {9, 4}, "");
    combat(npc).ap = 5;
    fight({npc, 1});
    world.npcTurn(content, npc, events);
    // 5 AP at 2 a tile pay for two tiles, which leaves 5 - 4 = 1. The cost is taken when the walk
    // begins, not step by step.
    EXPECT_EQ(entity(npc).path.size(), 2u);
    EXPECT_EQ(combat(npc).ap, 1);
    EXPECT_EQ(world.battle->aiDelay, 9);

    // Not even one tile's worth: the turn ends.
    world.battle->turn = 0;
    // Nothing walks the path in this test, so it is removed by hand; the NPC still stands at (9,
    // 4) with 1 AP.
    entity(npc).path.clear();
    events.clear();
    world.npcTurn(content, npc, events);
    EXPECT_EQ(world.battle->turn, 1);
    EXPECT_EQ(eventsOf<ev::TurnStarted>(events).size(), 1u);
}

TEST_F(NpcTurnTest, TheAiPaysThePlainCostWithoutDiscounts) {
    PerkDef perk;
    perk.id = "quick";
    perk.ranks.resize(1);
    perk.ranks[0].effects.apDiscount = 1;
    content.perks["quick"] = perk;
    const uint32_t npc = armedNpc("guard_1", {5, 4}, "pistol");
    entity(npc).sheet = CharacterSheet{};
    entity(npc).sheet->perks = {{"quick", 1}};
    // Enough for the pistol only if the perk's discount of 1 were counted. The turn then ends with
    // all 3 AP unspent, so the NPC does not walk instead either.
    combat(npc).ap = 3;
    fight({npc, 1});
    world.npcTurn(content, npc, events);
    EXPECT_TRUE(targetsAttacked().empty());
    EXPECT_EQ(combat(npc).ap, 3);
    EXPECT_EQ(world.battle->turn, 1);
}

TEST_F(NpcTurnTest, WithoutAnOpponentTheTurnEnds) {
    const uint32_t npc = armedNpc("guard_1", {5, 4});
    const uint32_t other = armedNpc("guard_2", {6, 4});
    // The only opponent is dead and the other guard is on the same side, which leaves nobody to
    // attack or walk to.
    combat(1).dead = true;
    fight({npc, other, 1});
    world.npcTurn(content, npc, events);
    EXPECT_TRUE(targetsAttacked().empty());
    EXPECT_TRUE(eventsOf<ev::PathStarted>(events).empty());
    ASSERT_TRUE(world.battle);
    EXPECT_EQ(world.battle->turn, 1);
}

// A saved position far off the map must not make the turn's work grow with the coordinate: nobody off the map
// is in sight or reachable, so the fighter, fleeing or not, passes its turn at once.
TEST(NpcTurnFarOff, AFighterFarOffTheMapEndsItsTurnAtOnce) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    // The extremes also test the arithmetic: the smallest value minus the player's x of 2 no
    // longer fits in 32 bits.
    for (const TilePos at : {TilePos{100'000'000, 4}, TilePos{big, big}, TilePos{small, 4}, TilePos{5, small}})
        for (const bool broken : {false, true}) {
            NpcYard fresh;
            const uint32_t npc = fresh.armedNpc("guard_1", at);
            fresh.combat(npc).broken = broken;
            fresh.fight({npc, 1});
            const auto start = std::chrono::steady_clock::now();
            fresh.world.npcTurn(fresh.content, npc, fresh.events);
            const auto took = std::chrono::steady_clock::now() - start;
            // One second is far more than a turn needs, so only work that grows with the
            // coordinate can exceed it.
            EXPECT_LT(took, std::chrono::seconds(1)) << at.x << "," << at.y << (broken ? " fleeing" : "");
            EXPECT_TRUE(fresh.targetsAttacked().empty()) << at.x << "," << at.y;
            // A fleeing fighter may be gone from the map or the fight may be over, so the turn is
            // checked only where both are still there.
            if (fresh.world.battle && fresh.world.findEntity(npc)) {
                EXPECT_NE(fresh.world.battle->order[static_cast<std::size_t>(fresh.world.battle->turn)], npc)
                    << at.x << "," << at.y << (broken ? " fleeing" : "");
            }
        }
}

TEST_F(NpcTurnTest, TheSameSeedAndCallsGiveTheSameFightEventForEvent) {
    CombatRules& rules = content.config.combat;
    // Hits, criticals and damage are all left to chance here, so one random draw out of step would
    // soon show in the events.
    rules.minHitChance = 5;
    rules.maxHitChance = 95;
    rules.hitBonus = 45;
    rules.critPercent = 15;
    rules.aiDelayTicks = 2;
    content.items["pistol"].weapon->damageMin = 1;
    content.items["pistol"].weapon->damageMax = 6;
    content.items["stick"].weapon->damageMax = 3;
    combat(1).hp = 40;
    entity(1).inventory->items = {{"pistol", 1}, {"bullets", 60}};
    const uint32_t a = armedNpc("guard_1", {5, 4});
    const uint32_t b = armedNpc("guard_2", {6, 2});
    combat(a).hp = combat(b).hp = 12;
    // Holds the random state as well as the fighters, and play takes its world by value, so both
    // runs start alike.
    const World start = world;

    auto play = [&](World w) {
        std::vector<SimEvent> out;
        w.startFight(content, 1, out);
        for (int step = 0; step < 2000 && w.battle; ++step) {
            w.tick += 1;
            // Taken anew in each step, because a tick or an attack may end the fight and with it
            // the object referred to.
            const Battle& fight = *w.battle;
            if (fight.order[static_cast<std::size_t>(fight.turn)] != 1) {
                w.combatTick(content, out);
                continue;
            }
            const Entity* foe = nullptr;
            // Later matches overwrite earlier ones, so the player attacks the last living enemy in
            // the order. Any rule would do as long as both runs follow the same one.
            for (uint32_t id : fight.order)
                if (const Entity* e = w.findEntity(id); e && id != 1 && e->combat && !e->combat->dead) foe = e;
            if (foe && w.findEntity(1)->combat->ap >= 4) w.attack(content, 1, foe->id, out);
            else w.endTurn(content, out);
        }
        return std::make_pair(w, out);
    };
    const auto first = play(start);
    const auto second = play(start);
    // The fight must have been decided within the 2000 steps; otherwise the comparison would cover
    // only an unfinished part of it.
    EXPECT_FALSE(first.first.battle);
    EXPECT_EQ(eventsOf<ev::FightOver>(first.second).size(), 1u);
    EXPECT_GT(eventsOf<ev::AttackResolved>(first.second).size(), 4u);
    EXPECT_EQ(first.second, second.second);
    EXPECT_EQ(first.first, second.first);
}

TEST(FleeTile, TheFirstStrictlyFartherCellInRingAndNeighbourOrderWins) {
    PathGrid grid(7, 7, 100);
    const std::vector<TilePos> foes{{3, 6}};
    // North is tried first and is strictly farther; the later cells of the same ring tie at best.
    EXPECT_EQ(fleeTile(grid, {3, 3}, foes, 1), (TilePos{3, 2}));
    // The foe at (3, 6) is 3 tiles from the start, 4 from (3, 2) and 5 from (3, 1), so a second
    // step is worth taking.
    EXPECT_EQ(fleeTile(grid, {3, 3}, foes, 2), (TilePos{3, 1}));
    // Zero steps, or nowhere better to go: its own tile.
    EXPECT_EQ(fleeTile(grid, {3, 3}, foes, 0), (TilePos{3, 3}));
    PathGrid walled(7, 7, 0);
    // Only the fighter's own cell can be walked on, so no ring offers a tile and the start is
    // returned.
    walled.set({3, 3}, 100);
    EXPECT_EQ(fleeTile(walled, {3, 3}, foes, 3), (TilePos{3, 3}));
}

}  // namespace
}  // namespace qm
