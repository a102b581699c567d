/*
 * Runs the fight rules on a small arena by calling World directly, then compares the emitted
 * events, the turn order and the fighters' state with exact values. startFight builds the order
 * and opens the first turn; endTurn moves the index on, and when it wraps, counts a new round and
 * lets hostiles that cannot get at anyone give up. removeFromTurnOrder only takes a fighter out:
 * the turn that follows is started by checkFightOver with content, or by the next combatTick. The
 * event list only grows, so tests clear it between their setup and the calls they compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/fight_flow.h"
#include "sim/state_hash.h"
#include "tests/rules/fight_fixture.h"

namespace qm {
namespace {

using test::Arena;
using Events = test::Events;

struct FightFlowTest : ::testing::Test, Arena {
    // Player 1 at (0, 0) against hostiles 2 ("a" at (3, 0)) and 3 ("b" at (3, 1)), its first turn already
    // ended: fighter 2 is on turn.
    void fightTwoPastThePlayersTurn() {
        // With equal reflexes the lower id goes first, so the order is {1, 2, 3} and endTurn moves
        // the index from 0 to 1. The tests that take fighters out of the order count on these
        // positions.
        addPlayer(1, {0, 0});
        addNpc(2, "a", {3, 0}, true);
        addNpc(3, "b", {3, 1}, true);
        world.startFight(content, 1, events);
        world.endTurn(content, events);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Start and order

TEST_F(FightFlowTest, TriggerGoesFirstThenReflexesThenLowerId) {
    // Player 1 leads as the trigger despite reflexes of only 3. Then comes 4 with 9, and 2 goes
    // before 3 because both have 5 and 2 is the lower id. Fighters 5, 6 and 7 also have 9 but get
    // no place: one is not hostile, one is downed and one is a prisoner.
    addPlayer(1, {0, 0}, 3);
    addNpc(2, "a", {3, 0}, true, 5);
    addNpc(3, "b", {3, 1}, true, 5);
    addNpc(4, "c", {3, 2}, true, 9);
    Entity& bystander = addNpc(5, "d", {4, 0}, false, 9);
    bystander.path = {{5, 0}};
    bystander.seat = "bench";
    addNpc(6, "e", {4, 1}, true, 9).combat->downed = 2;
    addNpc(7, "f", {4, 2}, true, 9).prisoner = true;

    // Copied before the fight starts, so that the second start below works from the same untouched
    // fighters and differs in its trigger alone.
    World aggression = world;
    world.startFight(content, 1, events);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split the macro's arguments.
    EXPECT_EQ(battle().order, (std::vector<uint32_t>{1, 4, 2, 3}));
    EXPECT_EQ(battle().round, 1);
    // Starting a fight also halts those who take no part in it: 5 is not in the order, yet it
    // loses its path and its seat.
    EXPECT_TRUE(entity(5).path.empty());
    EXPECT_TRUE(entity(5).seat.empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], SimEvent{ev::FightStarted{}});
    // 2 base + reflexes 3 / 2.
    EXPECT_EQ(events[1], SimEvent{(ev::TurnStarted{1, 3})});

    Events more;
    // No entity has id 0, so nobody is moved to the front and reflexes alone decide: 9, then 5 and
    // 5 by id, then the player's 3.
    aggression.startFight(content, 0, more);
    EXPECT_EQ(aggression.battle->order, (std::vector<uint32_t>{4, 2, 3, 1}));

    // A fight already on is left alone.
    more.clear();
    aggression.startFight(content, 1, more);
    EXPECT_TRUE(more.empty());
    // Had the second call rebuilt the order, its trigger would have put player 1 in front.
    EXPECT_EQ(aggression.battle->order.front(), 4u);
}

TEST_F(FightFlowTest, NoHostileEndsAtOnceAsWon) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {3, 0}, false);
    world.startFight(content, 1, events);
    // The end test runs within startFight, before the first turn opens. That is why no TurnStarted
    // stands between the two events, although the player could have acted.
    EXPECT_EQ(events, (Events{ev::FightStarted{}, ev::FightOver{true}}));
    EXPECT_FALSE(world.battle);
    EXPECT_FALSE(world.gameOver);
}

TEST_F(FightFlowTest, CoopScalingOnceAndOnlyForUnscaledSheets) {
    content.config.coopEnemyHp = 50;
    content.config.coopEnemyDamage = 25;
    addPlayer(1, {0, 0});
    addPlayer(2, {0, 1});
    addPlayer(3, {0, 2});
    addNpc(4, "a", {3, 0}, true);
    // One bonus already on the sheet marks the whole sheet as scaled: the 10 percent stay, and the
    // damage bonus is not filled in either.
    Entity& scaled = addNpc(5, "b", {3, 1}, true);
    scaled.sheet->bonusHpPercent = 10;
    addNpc(6, "c", {3, 2}, true, 0).sheet.reset();

    world.startFight(content, 1, events);
    // Each player beyond the first adds the configured percentage. Three players make two extra,
    // so 2 x 50 = 100 percent HP and 2 x 25 = 50 percent damage, and the current HP rises with it
    // from 20 to 40.
    EXPECT_EQ(entity(4).sheet->bonusHpPercent, 100);
    EXPECT_EQ(entity(4).sheet->bonusDamagePercent, 50);
    EXPECT_EQ(entity(4).combat->hp, 40);
    EXPECT_EQ(entity(5).sheet->bonusHpPercent, 10);
    EXPECT_EQ(entity(5).sheet->bonusDamagePercent, 0);
    EXPECT_EQ(entity(5).combat->hp, 20);
    // Without a sheet there is nowhere to note the bonus, so the NPC is not scaled at all. Raising
    // its HP anyway would repeat with every fight.
    EXPECT_EQ(entity(6).combat->hp, 20);

    // The next fight finds the bonuses on the sheet and leaves the NPC as it is.
    world.battle.reset();
    world.startFight(content, 1, events);
    EXPECT_EQ(entity(4).combat->hp, 40);
    EXPECT_EQ(entity(4).sheet->bonusHpPercent, 100);
}

TEST_F(FightFlowTest, ScalingCountsOnlyLivingPlayers) {
    content.config.coopEnemyHp = 50;
    addPlayer(1, {0, 0});
    addPlayer(2, {0, 1}).combat->dead = true;
    addNpc(3, "a", {3, 0}, true);
    // Two players are listed but one is dead, which leaves no extra player: 0 x 50 = 0 percent,
    // and the HP stay at 20.
    world.startFight(content, 1, events);
    EXPECT_EQ(entity(3).sheet->bonusHpPercent, 0);
    EXPECT_EQ(entity(3).combat->hp, 20);
}

// ---------------------------------------------------------------------------------------------------------
// Turns

TEST_F(FightFlowTest, TurnStartTakesThePenaltyAndResetsTheTurnCounters) {
    addPlayer(1, {0, 0});
    Entity& npc = addNpc(2, "a", {3, 0}, true);
    // Larger than the 2 AP this fighter would get, so the subtraction has to stop at 0 instead of
    // leaving it with -1.
    npc.combat->apPenalty = 3;
    npc.combat->attacksThisTurn = 2;
    Entity& bare = addNpc(3, "b", {3, 1}, true, 0);
    bare.sheet.reset();
    bare.combat->apPenalty = 1;
    world.startFight(content, 1, events);
    events.clear();

    world.endTurn(content, events);
    EXPECT_EQ(events, (Events{ev::TurnStarted{2, 0}}));
    EXPECT_EQ(entity(2).combat->ap, 0);
    // The penalty is used up by the turn it shortens. If it stayed, it would be taken off again in
    // each later turn.
    EXPECT_EQ(entity(2).combat->apPenalty, 0);
    EXPECT_EQ(entity(2).combat->attacksThisTurn, 0);
    EXPECT_EQ(battle().aiDelay, 2);

    // Without a sheet: the combat section's minimum.
    events.clear();
    world.endTurn(content, events);
    // The minimum is 1 AP, and the penalty of 1 set above brings it down to 0. The restart below,
    // with the penalty cleared, shows the plain minimum.
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 0}}));
    entity(3).combat->apPenalty = 0;
    // Index 2 is fighter 3. Calling startTurn directly opens its turn again without moving the
    // index, which endTurn would do.
    world.battle->turn = 2;
    events.clear();
    world.startTurn(content, events);
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 1}}));
}

TEST_F(FightFlowTest, RoundsWrapAndEmptyOrderDropsTheFight) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {3, 0}, true);
    world.startFight(content, 1, events);
    world.endTurn(content, events);
    EXPECT_EQ(onTurn(), 2u);
    // The order has two places, so the second endTurn runs past the end, returns to index 0 and
    // raises the round to 2.
    world.endTurn(content, events);
    EXPECT_EQ(onTurn(), 1u);
    EXPECT_EQ(battle().round, 2);

    events.clear();
    world.battle->order.clear();
    // With nobody in the order there is no index to move to. The fight is dropped silently,
    // without a FightOver that would name a winner.
    world.endTurn(content, events);
    EXPECT_FALSE(world.battle);
    EXPECT_TRUE(events.empty());
}

TEST_F(FightFlowTest, HostilesThatCannotGetAtAnyoneGiveUp) {
    struct Case {
        std::string name;
        int npcs;
        bool placed;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"one without template", 1, false, "Somebody can't get at you, and gives up."},
        {"one with template", 1, true, "Rook can't get at you, and gives up."},
        {"two", 2, true, "2 of them can't get at you, and give up."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets an arena of its own, since walls, fighters and the fight itself would
        // otherwise carry over from the row before.
        Arena t;
        t.wallOffEast();
        t.addPlayer(1, {0, 1});
        t.addNpc(2, "near", {2, 1}, true);  // in reach: keeps the fight going
        for (int i = 0; i < c.npcs; ++i)
            t.addNpc(static_cast<uint32_t>(3 + i), "far" + std::to_string(i), {7, i}, true, 0, c.placed);
        t.world.startFight(t.content, 1, t.events);
        // This call and the loop after it bring the turn to the last fighter without wrapping.
        // With one far NPC the order has three places and two calls reach index 2. Nothing may be
        // narrated yet, because giving up is judged only when a round wraps.
        t.world.endTurn(t.content, t.events);
        for (int i = 0; i < c.npcs; ++i) t.world.endTurn(t.content, t.events);
        EXPECT_TRUE(t.narrations().empty());

        t.events.clear();
        t.world.endTurn(t.content, t.events);  // the round wraps
        // All who give up in the same pass share one line: a single one is named, or called
        // Somebody when it has no template, and several are counted.
        EXPECT_EQ(t.narrations(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(t.battle().order, (std::vector<uint32_t>{1, 2}));
        EXPECT_EQ(t.battle().round, 2);
        EXPECT_EQ(t.events.back(), SimEvent{(ev::TurnStarted{1, 2})});
        // They stay on the map and stay hostile.
        EXPECT_TRUE(t.entity(3).combat->hostile);
    }
}

// The round's first fighter giving up is not a fighter leaving on its own turn: one turn starts.
TEST_F(FightFlowTest, GivingUpFirstInOrderStartsOneTurn) {
    wallOffEast();
    addPlayer(1, {0, 1});
    addNpc(2, "near", {2, 1}, true);
    addNpc(3, "far", {7, 1}, true, 9);
    // Trigger 0 lets reflexes decide, which puts the unreachable fighter with 9 at index 0,
    // exactly where the wrap lands.
    world.startFight(content, 0, events);
    ASSERT_EQ(battle().order, (std::vector<uint32_t>{3, 1, 2}));
    world.endTurn(content, events);
    world.endTurn(content, events);
    events.clear();
    // The wrap lands on index 0 while fighter 3 is still there. The pass removes it first, player
    // 1 slides into that place, and only then does a turn start.
    world.endTurn(content, events);
    EXPECT_EQ(events, (Events{ev::Narration{"Rook can't get at you, and gives up."}, ev::TurnStarted{1, 2}}));
    EXPECT_EQ(battle().order, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(onTurn(), 1u);
    // A mark left here would make the next end test pass the turn once more and cost player 1 its
    // turn.
    EXPECT_EQ(world.turnLeft, World::TurnLeft::None);
}

TEST_F(FightFlowTest, GivingUpCanEndTheFight) {
    wallOffEast();
    addPlayer(1, {0, 1});
    addNpc(2, "far", {7, 1}, true);
    world.startFight(content, 1, events);
    world.endTurn(content, events);
    events.clear();
    world.endTurn(content, events);
    // The only hostile leaves the order in the give-up pass, so the end test has to come between
    // that pass and the new turn. No TurnStarted may follow the FightOver.
    EXPECT_EQ(events, (Events{ev::Narration{"Rook can't get at you, and gives up."}, ev::FightOver{true}}));
    EXPECT_FALSE(world.battle);
}

TEST_F(FightFlowTest, SightAloneOrAPathAloneKeepsAHostileFighting) {
    // A wall with a gap at the bottom: no sight from (7,0) to (0,0), but a way round.
    arena().layers.walls = {".....#..", ".....#..", "........"};
    addPlayer(1, {0, 0});
    addNpc(2, "walker", {7, 0}, true);
    world.startFight(content, 1, events);
    world.endTurn(content, events);
    // The second endTurn wraps the round, so the give-up pass has run by now. The walker stays
    // because the bottom row is open at (5, 2), even though the wall hides the player.
    world.endTurn(content, events);
    EXPECT_TRUE(narrations().empty());
    EXPECT_EQ(battle().order.size(), 2u);
}

// ---------------------------------------------------------------------------------------------------------
// Leaving the order

TEST_F(FightFlowTest, RemovingKeepsTheTurnOnTheSameFighter) {
    fightTwoPastThePlayersTurn();
    world.endTurn(content, events);
    ASSERT_EQ(onTurn(), 3u);

    world.removeFromTurnOrder(2);
    // Fighter 3 stood at index 2. Taking out 2, which came before it, shifts it to index 1, and
    // the index has to follow or it would point past the end.
    EXPECT_EQ(battle().turn, 1);
    EXPECT_EQ(onTurn(), 3u);
    // An id that is not in the order changes nothing.
    world.removeFromTurnOrder(99);
    EXPECT_EQ(battle().order.size(), 2u);

    // The last fighter leaving on its turn wraps the index to 0.
    world.removeFromTurnOrder(3);
    EXPECT_EQ(battle().turn, 0);
    EXPECT_EQ(battle().order, (std::vector<uint32_t>{1}));
}

// A companion whose party record names another entity (an edited save) leaves the map on the next tick; its
// place in the fight goes with it, or the next save would name a fighter that is not there.
TEST_F(FightFlowTest, ACompanionWithoutItsPartyRecordLeavesTheOrderWithTheMap) {
    fightTwoPastThePlayersTurn();
    Entity& pal = add(4, {1, 1}, 5);
    pal.companion = true;
    // Added by hand after fights have begun, so the order is {1, 2, 3, 4} with 2 on turn. The
    // hostiles that remain keep the fight going through the tick.
    world.battle->order.push_back(4);
    world.party = {{"pal", "arena", "pal", 99, 0, 0, PartyStatus::Active, false}};
    world.advanceTick(content);
    EXPECT_FALSE(world.findEntity(4));
    ASSERT_TRUE(world.battle);
    EXPECT_EQ(std::count(battle().order.begin(), battle().order.end(), 4u), 0);
}

// The fighter on turn leaving during its own turn passes the turn once the end test finds the fight on.
TEST_F(FightFlowTest, LeavingOnOwnTurnPassesTheTurnAfterTheEndTest) {
    fightTwoPastThePlayersTurn();
    ASSERT_EQ(onTurn(), 2u);

    events.clear();
    // Fighter 3 slides into index 1, so the index already names the next fighter. What is still
    // owed is the start of its turn, and the removal only notes that.
    world.removeFromTurnOrder(2);
    EXPECT_TRUE(events.empty());  // no turn starts inside the removal
    EXPECT_FALSE(world.checkFightOver(content, events));
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 2}}));
    // No wrap happened, so this is still the first round.
    EXPECT_EQ(battle().round, 1);

    // A second end test passes nothing more.
    events.clear();
    // The first end test cleared the note; otherwise each further test would skip another fighter.
    EXPECT_FALSE(world.checkFightOver(content, events));
    EXPECT_TRUE(events.empty());
}

TEST_F(FightFlowTest, LeavingAsTheLastOfTheOrderStartsANewRoundWithTheGiveUpPass) {
    wallOffEast();
    addPlayer(1, {0, 1});
    addNpc(2, "near", {2, 1}, true);
    addNpc(3, "far", {7, 1}, true);
    addNpc(4, "last", {3, 1}, true);
    world.startFight(content, 1, events);
    // Three calls take the index from 0 to 3, the last place in {1, 2, 3, 4}.
    for (int i = 0; i < 3; ++i) world.endTurn(content, events);
    ASSERT_EQ(onTurn(), 4u);

    events.clear();
    // The index falls back to 0 here, which by itself looks the same as a fighter leaving from the
    // front. The end test must still know that the order was run through, so it counts round 2 and
    // lets 3 give up before player 1 starts.
    world.removeFromTurnOrder(4);
    world.checkFightOver(content, events);
    EXPECT_EQ(battle().round, 2);
    EXPECT_EQ(battle().order, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(events, (Events{ev::Narration{"Rook can't get at you, and gives up."}, ev::TurnStarted{1, 2}}));
}

TEST_F(FightFlowTest, LeavingOnOwnTurnThatEndsTheFightStartsNoTurn) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {3, 0}, true);
    world.startFight(content, 1, events);
    world.endTurn(content, events);
    events.clear();
    world.removeFromTurnOrder(2);
    EXPECT_TRUE(world.checkFightOver(content, events));
    EXPECT_EQ(events, (Events{ev::FightOver{true}}));
    // The note is dropped together with the fight, so that it cannot pass a turn in a later one.
    EXPECT_EQ(world.turnLeft, World::TurnLeft::None);
}

TEST_F(FightFlowTest, LeavingWithoutAnEndTestIsPassedByTheNextFightTick) {
    fightTwoPastThePlayersTurn();
    events.clear();
    world.removeFromTurnOrder(2);
    // This overload takes no content and leaves the note in place for whoever can start the next
    // turn.
    EXPECT_FALSE(world.checkFightOver(events));  // the test alone passes nothing
    EXPECT_TRUE(events.empty());
    world.combatTick(content, events);
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 2}}));
}

// Getting away ends the turn first: the fighter leaves afterwards, not on its own turn.
TEST_F(FightFlowTest, LeavingAfterTheTurnWasEndedPassesNothingMore) {
    fightTwoPastThePlayersTurn();
    events.clear();
    world.endTurn(content, events);
    // The turn is already with 3 when 2 goes, so this is a plain removal before the index: it
    // moves from 2 to 1 and no second TurnStarted follows.
    world.removeFromTurnOrder(2);
    world.checkFightOver(content, events);
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 2}}));
    EXPECT_EQ(onTurn(), 3u);
}

TEST_F(FightFlowTest, ThePlayerKilledOnItsOwnTurnPassesItToTheNextFighter) {
    content.config.coopGetUpPercent = 25;
    addPlayer(1, {0, 0});
    addPlayer(2, {0, 1});
    addNpc(3, "a", {3, 0}, true);
    world.startFight(content, 1, events);
    ASSERT_EQ(onTurn(), 1u);
    events.clear();
    // Its own blast: down and waiting, out of the order; then the attack's end test.
    world.downOrKill(content, 1, 1, events, false);
    world.checkFightOver(content, events);
    EXPECT_EQ(events, (Events{ev::WentDown{1}, ev::TurnStarted{2, 2}}));
}

// ---------------------------------------------------------------------------------------------------------
// End test

TEST_F(FightFlowTest, NoPlayerLeftIsGameOver) {
    addPlayer(1, {0, 0});
    Entity& companion = add(2, {0, 1}, 0);
    companion.companion = true;
    addNpc(3, "a", {3, 0}, true);
    world.startFight(content, 1, events);
    // Set directly rather than through downOrKill, so the order is untouched and the end test
    // below is the first to notice.
    entity(1).combat->dead = true;
    events.clear();
    EXPECT_TRUE(world.checkFightOver(events));  // companions alone do not keep it going
    EXPECT_EQ(events, (Events{ev::FightOver{false}, ev::GameOver{}}));
    EXPECT_TRUE(world.gameOver);
    EXPECT_FALSE(world.battle);
    // There is no fight left to end, so a repeated call reports false and adds no second GameOver.
    EXPECT_FALSE(world.checkFightOver(events));

    // Once the game is over the tick runs no fight logic at all.
    content.config.coopGetUpPercent = 100;
    events.clear();
    world.combatTick(content, events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(entity(1).combat->dead);
}

// ---------------------------------------------------------------------------------------------------------
// The tick

TEST_F(FightFlowTest, DownedCoopPlayersGetUpAfterTheFight) {
    content.config.combat.hpBase = 30;
    content.config.coopGetUpPercent = 25;
    addPlayer(1, {0, 0});
    addPlayer(2, {0, 1}).combat->dead = true;
    world.combatTick(content, events);
    // 25 percent of 30 HP is 7.5, rounded down to 7.
    EXPECT_EQ(events, (Events{ev::GotUp{2, 7}}));
    EXPECT_FALSE(entity(2).combat->dead);
    EXPECT_EQ(entity(2).combat->hp, 7);

    // A percentage of 0 switches getting up off: the dead player stays dead and no event is sent.
    content.config.coopGetUpPercent = 0;
    entity(2).combat->dead = true;
    events.clear();
    world.combatTick(content, events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(entity(2).combat->dead);
}

TEST_F(FightFlowTest, AiFighterWaitsTheDelayAfterItsPathIsWalked) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {6, 0}, true);
    world.startFight(content, 1, events);
    world.endTurn(content, events);
    ASSERT_EQ(battle().aiDelay, 2);
    // combatTick does not walk paths itself, so this one stays until it is cleared below, and the
    // delay must hold still for as long.
    entity(2).path = {{5, 0}};
    world.combatTick(content, events);
    EXPECT_EQ(battle().aiDelay, 2);  // still walking
    entity(2).path.clear();
    world.combatTick(content, events);
    EXPECT_EQ(battle().aiDelay, 1);
    world.combatTick(content, events);
    EXPECT_EQ(battle().aiDelay, 0);

    // A player's turn waits for commands; no delay is counted.
    world.battle->turn = 0;
    world.battle->aiDelay = 2;
    world.combatTick(content, events);
    EXPECT_EQ(battle().aiDelay, 2);
}

TEST_F(FightFlowTest, TheTickEndsTheTurnOfAFighterThatIsGoneOrDead) {
    fightTwoPastThePlayersTurn();
    // Only the flag is set, so the dead fighter keeps its place in the order and the tick has to
    // move past it.
    entity(2).combat->dead = true;
    events.clear();
    world.combatTick(content, events);
    EXPECT_EQ(events, (Events{ev::TurnStarted{3, 2}}));

    world.battle->order.clear();
    world.combatTick(content, events);
    EXPECT_FALSE(world.battle);
}

TEST_F(FightFlowTest, AggressionStartsAFightWithinRangeAndSight) {
    addPlayer(1, {0, 1});
    addNpc(2, "a", {4, 1}, true);  // 4 tiles: beyond the aggro range of 3
    world.combatTick(content, events);
    EXPECT_FALSE(world.battle);

    entity(2).pos = {3, 1};
    // At 3 tiles the hostile is now in range, so the conversation is the one thing that holds the
    // fight back.
    world.conversation = Conversation{};
    world.combatTick(content, events);
    EXPECT_FALSE(world.battle);  // nobody starts a fight in the middle of a talk

    world.conversation.reset();
    arena().layers.walls = {"..#.....", "..#.....", "..#....."};
    // The walls were changed in place after earlier ticks had used the map. The new generation
    // number marks the content as different from what those ticks saw.
    content.generation = test::freshGeneration();
    world.combatTick(content, events);
    EXPECT_FALSE(world.battle);  // no line of sight

    arena().layers.walls = {"........", "........", "........"};
    content.generation = test::freshGeneration();
    events.clear();
    world.combatTick(content, events);
    ASSERT_TRUE(world.battle);
    EXPECT_EQ(events.front(), SimEvent{ev::FightStarted{}});
}

TEST_F(FightFlowTest, AHostileStandingMakesItsFactionsNpcsHostileOutOfRange) {
    content.npcs.at("rook").faction = "gang";
    FactionDef gang;
    gang.id = "gang";
    gang.startingReputation = -80;
    content.factions.emplace("gang", gang);
    ReputationTier hated;
    hated.id = "hated";
    hated.min = -100;
    hated.hostile = true;
    ReputationTier fine;
    fine.id = "fine";
    fine.min = -20;
    // A standing of -80 lies at or above -100 but below -20, so it falls in the hostile tier.
    content.config.reputation = {hated, fine};

    addPlayer(1, {0, 0});
    addNpc(2, "a", {7, 2}, false);
    world.combatTick(content, events);
    // The NPC turns hostile through its faction at 7 tiles, but the aggro range of 3 still decides
    // whether a fight starts.
    EXPECT_TRUE(entity(2).combat->hostile);
    EXPECT_FALSE(world.battle);
}

// The same world and the same calls give the same fight, event for event.
TEST_F(FightFlowTest, SameStartSameFight) {
    content.config.combat.hitBonus = 40;
    addPlayer(1, {0, 1}, 4);
    addNpc(2, "a", {5, 0}, true, 6);
    addNpc(3, "b", {6, 2}, true, 2);
    world.rng.seed(7, 3);

    // The world is taken by value, so both runs begin with the same fighters and the same random
    // state. The limit of 400 ticks keeps a fight that never ends from hanging the test.
    auto run = [&](World w) {
        Events out;
        w.startFight(content, 0, out);
        for (int tick = 0; tick < 400 && w.battle; ++tick) {
            if (w.battle && w.isTurnOf(1)) w.endTurn(content, out);
            // The tick's order: paths are walked, then the fight goes on.
            const ComposedMap map = w.currentMap(content);
            w.moveEntities(content, *map.get(), out);
            w.combatTick(content, out);
        }
        return std::make_pair(out, stateHash(w));
    };
    const auto first = run(world);
    const auto second = run(world);
    const auto attacks = std::count_if(first.first.begin(), first.first.end(), [](const SimEvent& e) {
        return std::holds_alternative<ev::AttackResolved>(e);
    });
    // Two empty or uneventful runs would also be equal, so enough attacks must have been resolved
    // for the comparison to mean something.
    EXPECT_GT(attacks, 2);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

}  // namespace
}  // namespace qm
