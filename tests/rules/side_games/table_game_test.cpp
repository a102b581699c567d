/*
 * Checks the three gambling tables (dice, wheel and cards) by driving a small World through its
 * real entry points: an effect seats the player, orders are validated and played, and the seat,
 * water, variables and events are then compared with expected values. The order is sit first, then
 * bet or cheat, then at cards hit or stand until the hand settles, then leave. Chance is
 * controlled by reseeding the world stream, either to predict its draws or to search for a wanted
 * outcome, and by laying out card hands directly. Each test gets a fresh fixture, so changes to
 * the content or the world don't leak between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/side_games/side_games.h"
#include "sim/state_hash.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "tests/sim/sim_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::narration;

VariableDef intVariable(const std::string& id) {
    VariableDef v;
    v.id = id;
    v.type = VarType::Int;
    v.min = 0;
    v.max = 1000;
    return v;
}

// The yard with one player character carrying 100 L, three tables (dice, the wheel, cards) and the
// variables they keep.
struct TableGameTest : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    // The wheel and the cards are copied from the filled-in dice table, so they share its heat,
    // won, lost and caught variables, its cheat item and its onCaught penalty. A field set on the
    // dice after the copies would not reach them. The heat limit of 0 means no limit here: several
    // tests raise the heat and still have their orders accepted.
    TableGameTest() {
        world = test::yardWithOneCharacter(5);
        me().inventory->water = 100;
        for (const char* id : {"heat", "won", "lost", "caught", "rig", "know"})
            content.worldState.variables.push_back(intVariable(id));
        ItemDef dice;
        dice.id = "loaded_dice";
        content.items.emplace(dice.id, dice);

        GamblingTable pips;
        pips.id = "dice";
        pips.name = "Bone dice";
        pips.minStake = 2;
        pips.maxStake = 50;
        pips.heatVar = "heat";
        pips.heatLimit = 0;
        pips.wonVar = "won";
        pips.lostVar = "lost";
        pips.caughtVar = "caught";
        pips.cheatItem = "loaded_dice";
        pips.cheatSkill = "sleight";
        pips.onCaught.water = -7;
        GamblingTable wheel = pips;
        wheel.id = "wheel";
        wheel.name = "The Spigot";
        wheel.game = GamblingGame::Wheel;
        wheel.rigVar = "rig";
        wheel.knowVar = "know";
        wheel.dealer = "Old Moss";
        GamblingTable cards = pips;
        cards.id = "cards";
        cards.name = "Nineteen";
        cards.game = GamblingGame::Tally;
        cards.minStake = 1;
        content.config.tables = {pips, wheel, cards};
    }

    // Looks the character up on each call, so it stays right after playUntil replaces the whole
    // world. It needs entity 1 to exist, as the pointer is not checked.
    Entity& me() { return *world.findEntity(1); }
    int32_t water() { return me().inventory->water; }
    int32_t var(const std::string& id) { return variableValue(&world, content, id); }
    // Gives a reference into the content itself, so a test's change holds for the calls that
    // follow. The id must be one of the configured tables, because the search result is
    // dereferenced without a check.
    GamblingTable& cfg(const std::string& id) {
        return *std::find_if(content.config.tables.begin(), content.config.tables.end(),
                             [&](const GamblingTable& t) { return t.id == id; });
    }

    // Seats an actor the way game content does, through an effect and not an order. A refused seat
    // shows up only as an empty event list.
    std::vector<SimEvent> sit(const std::string& id, uint32_t actor = 1) {
        Effects effects;
        effects.table = id;
        std::vector<SimEvent> events;
        world.applyEffects(content, effects, actor, events);
        return events;
    }
    std::string why(const Command& command, uint8_t player = 0) {
        const CommandCheck check = world.validate(content, command, player);
        return check.ok ? "ok" : check.reason;
    }
    // Accepted orders only: a refusal fails the test where it happens.
    std::vector<SimEvent> play(const cmd::TableOrder& order, uint8_t player = 0) {
        // The check is an EXPECT, so a refused order is reported with its reason and the test
        // still runs on.
        CommandCheck check;
        std::vector<SimEvent> events = world.submit(content, order, player, &check);
        EXPECT_TRUE(check.ok) << check.reason;
        return events;
    }
    // The world stream set so that its next bounded 100 draw (a cheat's roll) gives `value`.
    void nextRollIs(uint32_t value) {
        // Tries seeds from 1 upward and draws from a copy, so the stream stored in the world has
        // not yet made the draw. The loop has no upper end: a value of 100 or more can't come out
        // of the draw and would hang the test.
        for (uint64_t s = 1;; ++s) {
            Pcg32 r;
            r.seed(s, kWorldStreamNumber);
            Pcg32 probe = r;
            if (probe.bounded(100) == value) {
                world.rng = r;
                return;
            }
        }
    }
    // Plays the order from a fresh stream seed at a time, from the same world, until the outcome holds.
    std::vector<SimEvent> playUntil(const cmd::TableOrder& order, const std::function<bool(const World&)>& holds) {
        // The world is put back before each seed, so the tries that miss leave no water, heat,
        // hands or log lines behind. On success the world stays as the matching try left it. The
        // order goes through apply and not submit, so no refusal is checked here, and the caller
        // must pass an order that is open at that moment.
        const World before = world;
        for (uint64_t s = 1; s < 200000; ++s) {
            world = before;
            world.rng.seed(s, kWorldStreamNumber);
            std::vector<SimEvent> events = world.apply(content, order, 0);
            if (holds(world)) return events;
        }
        ADD_FAILURE() << "no seed gives that outcome";
        return {};
    }
    // A hand out at the card table, as a deal leaves it; the deck's last card is dealt first.
    void handOut(std::vector<int32_t> hand, std::vector<int32_t> dealer, std::vector<int32_t> deck, int32_t stake) {
        // Needs a seat already taken. It writes the stake without taking it from the player's
        // water, so a later settlement adds the full payout to a balance that never went down.
        world.table->playing = true;
        world.table->hand = std::move(hand);
        world.table->dealer = std::move(dealer);
        world.table->deck = std::move(deck);
        world.table->stake = stake;
    }
};

TEST_F(TableGameTest, ASeatIsTakenOnceAndOpensWithTheTablesLine) {
    const std::vector<SimEvent> events = sit("wheel");
    ASSERT_TRUE(world.table);
    EXPECT_EQ(narration(events), std::vector<std::string>{"The Spigot. Old Moss deals."});
    EXPECT_EQ(eventsOf<ev::SatAtTable>(events), (std::vector<ev::SatAtTable>{{0, "wheel"}}));
    // The whole seat is compared, so the fields left alone here must still hold their defaults: no
    // hand out, no stake, no dice. The last stake starts at the table's minimum of 2, not at zero.
    TableGame expected;
    expected.table = "wheel";
    expected.lastStake = 2;
    expected.log = {"The Spigot. Old Moss deals."};
    EXPECT_EQ(*world.table, expected);

    // A second player's seat, another table, or an unknown id: nothing at all.
    const uint32_t second = world.nextEntityId++;
    world.entities.push_back(test::playerCharacter(second, {1, 0}));
    world.players.push_back({1, second});
    EXPECT_TRUE(sit("dice", second).empty());
    EXPECT_TRUE(sit("dice").empty());
    EXPECT_EQ(*world.table, expected);
    // Emptied first so that the refusal below comes from the unknown id and not from the seat
    // already being taken.
    world.table.reset();
    EXPECT_TRUE(sit("roulette").empty());
    EXPECT_FALSE(world.table);

    // The seat is the slot whose character the effect acts for; a table without a dealer ends on a period.
    EXPECT_EQ(narration(sit("dice", second)), std::vector<std::string>{"Bone dice."});
    // The seat stores the player slot, 1, and not the entity id of the actor passed to the effect.
    EXPECT_EQ(world.table->player, 1);
}

TEST_F(TableGameTest, TheOfferFollowsTheGameTheWaterAndTheSuspicion) {
    // Someone without a seat gets a default offer and not an error, and so does a player asking
    // about another player's seat.
    EXPECT_EQ(world.tableBets(content, 0), TableOffer{}) << "not seated";
    sit("dice");
    EXPECT_EQ(world.tableBets(content, 1), TableOffer{}) << "another player's seat";

    TableOffer dice = world.tableBets(content, 0);
    // The fields are label, pick, odds to one and rounded win percent. Of 36 rolls, 15 total 2 to
    // 6, which is 41.7 % and shows as 42; 6 total seven, which is 16.7 % and shows as 17; 15 total
    // 8 to 12.
    EXPECT_EQ(dice.bets, (std::vector<TableBet>{{"LOW 2-6", 0, 1, 42}, {"SEVEN", 1, 4, 17}, {"HIGH 8-12", 2, 1, 42}}));
    EXPECT_EQ(dice.minStake, 2);
    EXPECT_EQ(dice.maxStake, 50);
    EXPECT_TRUE(dice.canBet);
    EXPECT_FALSE(dice.canCheat) << "without the loaded dice";
    me().inventory->items = {{"loaded_dice", 1}};
    EXPECT_TRUE(world.tableBets(content, 0).canCheat);
    me().inventory->water = 30;
    // The highest stake is the smaller of the table's limit and the water carried: 30 here, not
    // 50.
    EXPECT_EQ(world.tableBets(content, 0).maxStake, 30);

    // One litre is below the minimum of 2. The offer still reports a maximum of 1, so the maximum
    // can be less than the minimum; canBet is what tells whether a bet is open.
    me().inventory->water = 1;
    dice = world.tableBets(content, 0);
    EXPECT_EQ(dice.refusal, "you haven't the minimum stake");
    EXPECT_FALSE(dice.canBet || dice.canCheat);
    EXPECT_EQ(dice.maxStake, 1);
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 2, 0}), "you haven't the minimum stake");

    me().inventory->water = 100;
    cfg("dice").heatLimit = 10;
    // The limit itself already closes the table: heat 10 of 10 refuses both bets and cheats, and
    // heat 9 lets them through. The loaded dice are still carried, so the heat alone makes the
    // difference.
    world.setVariable(content, "heat", 10);
    dice = world.tableBets(content, 0);
    EXPECT_EQ(dice.refusal, "the pit boss has had a word: no more bets for you here tonight");
    EXPECT_EQ(dice.heat, 10);
    EXPECT_EQ(dice.heatLimit, 10);
    EXPECT_FALSE(dice.canBet || dice.canCheat);
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Cheat, 2, 1}), "the pit boss has had a word: no more bets for you here tonight");
    world.setVariable(content, "heat", 9);
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Cheat, 2, 1}), "ok");

    // The wheel: HOUSE only while the rig is known, at 20 while it is on; no cheating at the wheel.
    world.table.reset();
    sit("wheel");
    struct WheelCase {
        int32_t know;
        int32_t rig;
        std::vector<TableBet> bets;
    };
    // The wheel has 20 slots: 9 of a colour give 45 %, and HOUSE has 2 fair (10 %) or 4 rigged (20
    // %). The colours are still quoted at 45 with the rig on, though they then hold 8 slots each,
    // and this stays so even when the player knows.
    const std::vector<TableBet> plain{{"WATER", 0, 1, 45}, {"DUST", 1, 1, 45}};
    std::vector<TableBet> knownRig = plain;
    knownRig.push_back({"HOUSE", 2, 4, 20});
    std::vector<TableBet> knownFair = plain;
    knownFair.push_back({"HOUSE", 2, 4, 10});
    for (const WheelCase& c : {WheelCase{0, 0, plain}, WheelCase{0, 1, plain}, WheelCase{1, 1, knownRig},
                               WheelCase{1, 0, knownFair}}) {
        world.setVariable(content, "know", c.know);
        world.setVariable(content, "rig", c.rig);
        const TableOffer wheel = world.tableBets(content, 0);
        EXPECT_EQ(wheel.bets, c.bets) << c.know << c.rig;
        EXPECT_FALSE(wheel.canCheat);
        // Pick 2 is refused whenever HOUSE is not on offer, so an order can't bet on what the
        // player hasn't learnt. The rig alone doesn't open it.
        EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 2, 2}), c.know ? "ok" : "that bet isn't on this table");
    }
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Cheat, 2, 0}), "not now");

    // Cards: no bets to pick, any pick goes; while a hand is out only hit and stand are open.
    world.table.reset();
    sit("cards");
    EXPECT_TRUE(world.tableBets(content, 0).bets.empty());
    // The pick of 9 matches no bet and is accepted all the same, because this game ignores it.
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 3, 9}), "ok");
    handOut({5, 6}, {10, 2}, {4}, 3);
    const TableOffer out = world.tableBets(content, 0);
    EXPECT_TRUE(out.canHit && out.canStand);
    EXPECT_FALSE(out.canBet || out.canCheat);
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 3, 0}), "not now");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Leave}), "finish the hand first");
    EXPECT_EQ(why(cmd::TableOrder{static_cast<TableAction>(5)}), "not now");
    // The table is looked up before the action is judged: with the same hand out, Leave now gets
    // this reason and not "finish the hand first".
    world.table->table = "gone";
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Leave}), "no such table");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Stand}), "no such table");
}

TEST_F(TableGameTest, FairDiceRollTwoDrawsAndPayByThePick) {
    sit("dice");
    struct Case {
        int32_t pick;
        // Counts the stake that comes back, unlike the odds in the offer. SEVEN is offered at 4 to
        // 1 and pays 5 here: a stake of 3 returns 15, for a net of 12.
        int32_t pays;  // times the stake
        bool (*wins)(int32_t total);
    };
    const Case cases[] = {{0, 2, [](int32_t t) { return t <= 6; }},
                          {1, 5, [](int32_t t) { return t == 7; }},
                          {2, 2, [](int32_t t) { return t >= 8; }}};
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            // The expected dice come from a copy of the stream, drawn in the order the game must
            // use: die one, then die two, each 0 to 5 plus one. Swapping the draws would exchange
            // the dice, and one draw more would leave the streams unequal.
            world.rng.seed(seed, kWorldStreamNumber);
            Pcg32 expectRng = world.rng;
            const int32_t die1 = static_cast<int32_t>(expectRng.bounded(6)) + 1;
            const int32_t die2 = static_cast<int32_t>(expectRng.bounded(6)) + 1;
            const int32_t total = die1 + die2;
            const int32_t payout = c.wins(total) ? 3 * c.pays : 0;
            const int32_t before = water();
            const int32_t hands = world.table->hands;
            const std::vector<SimEvent> events = play({TableAction::Bet, 3, c.pick});
            EXPECT_EQ(world.rng, expectRng) << "two draws, no more";
            EXPECT_EQ(world.table->die1, die1);
            EXPECT_EQ(world.table->die2, die2);
            const int32_t net = payout - 3;
            EXPECT_EQ(water(), before + net);
            // The stake leaves in its own event before the roll is paid, so a win gives two water
            // changes, such as -3 and then +15, and a loss gives just the first.
            std::vector<ev::WaterChanged> moves{{1, -3}};
            if (payout > 0) moves.push_back({1, payout});
            EXPECT_EQ(eventsOf<ev::WaterChanged>(events), moves);
            EXPECT_EQ(eventsOf<ev::HandSettled>(events), (std::vector<ev::HandSettled>{{0, "dice", net}}));
            const std::string roll =
                std::to_string(die1) + " and " + std::to_string(die2) + ": " + std::to_string(total) + ".";
            // The net is -3, 3 or 12, never zero, so the dice need no line for a returned stake.
            EXPECT_EQ(world.table->log.back(), roll + (net > 0 ? " You win " + std::to_string(net) + " L."
                                                               : " You lose 3 L."));
            EXPECT_EQ(world.table->hands, hands + 1);
            EXPECT_EQ(world.table->lastNet, net);
            EXPECT_EQ(world.table->stake, 0);
            EXPECT_EQ(world.table->lastStake, 3);
        }
    EXPECT_GT(var("won"), 0);
    EXPECT_GT(var("lost"), 0);
}

TEST_F(TableGameTest, CheatedDiceWinUnlessCaughtAndACatchKeepsTheStake) {
    sit("dice");
    me().inventory->items = {{"loaded_dice", 1}};
    // Roll 66 is the first that escapes a 66 % catch (skill 0, heat 2 after the cheat: 60 + 6).
    struct Forced {
        // Cheated dice are loaded to suit the pick: the first die is fixed and the second keeps a
        // range. LOW gives 1 and 2 to 4, totalling 3 to 5; SEVEN gives 3 and 4; HIGH gives 6 and 3
        // to 6, totalling 9 to 12.
        int32_t pick;
        int32_t lowDie2, highDie2, die1, pays;
    };
    for (const Forced& f : {Forced{0, 2, 4, 1, 2}, Forced{1, 4, 4, 3, 5}, Forced{2, 3, 6, 6, 2}}) {
        // Each cheat raises the heat, and the heat feeds the catch chance, so without this reset a
        // roll of 66 would be caught on the next pass.
        world.setVariable(content, "heat", 0);
        nextRollIs(66);
        const int32_t before = water();
        const std::vector<SimEvent> events = play({TableAction::Cheat, 4, f.pick});
        EXPECT_EQ(world.table->die1, f.die1);
        EXPECT_GE(world.table->die2, f.lowDie2);
        EXPECT_LE(world.table->die2, f.highDie2);
        EXPECT_EQ(water(), before - 4 + 4 * f.pays);
        // A win is big from five times the minimum stake, which is 10 here. LOW and HIGH net 4 and
        // add nothing, so the heat stays at the 2 that the cheat itself costs.
        EXPECT_EQ(var("heat"), 2 + (f.pick == 1 ? 1 : 0)) << "a cheat's heat, and a big win's at SEVEN (net 16)";
    }

    world.setVariable(content, "heat", 0);
    // With a 66 % chance, rolls 0 to 65 are caught, so this is the highest that still is.
    nextRollIs(65);
    const TableGame seat = *world.table;
    const int32_t before = water();
    const std::vector<SimEvent> events = play({TableAction::Cheat, 4, 1});
    EXPECT_EQ(water(), before - 4 - 7) << "the stake stays; onCaught takes 7 more";
    // A caught cheat is settled with an event but is not counted as a hand.
    EXPECT_EQ(world.table->hands, seat.hands);
    // Just the stake counts as the loss; the 7 L penalty is a separate effect and appears in
    // neither the net nor the lost total.
    EXPECT_EQ(world.table->lastNet, -4);
    EXPECT_EQ(world.table->stake, 0);
    EXPECT_EQ(world.table->die1, seat.die1) << "no dice are thrown";
    EXPECT_EQ(world.table->log.back(), "The dealer puts a hand flat on your stake. Seen. It stays on the cloth.");
    EXPECT_EQ(eventsOf<ev::HandSettled>(events), (std::vector<ev::HandSettled>{{0, "dice", -4}}));
    EXPECT_EQ(eventsOf<ev::WaterChanged>(events), (std::vector<ev::WaterChanged>{{1, -4}, {1, -7}}));
    EXPECT_EQ(var("heat"), 8) << "2 for the cheat, 6 for the catch";
    EXPECT_EQ(var("caught"), 1);
    EXPECT_EQ(var("lost"), 4);
    // The order matters. The cheat's heat comes first because the roll is judged against the
    // raised heat; the lost stake, the catch's heat and the caught count follow once the roll has
    // failed.
    const std::vector<ev::VariableChanged> changes = eventsOf<ev::VariableChanged>(events);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0], (ev::VariableChanged{"heat", 0, 2}));
    EXPECT_EQ(changes[1], (ev::VariableChanged{"lost", 0, 4}));
    EXPECT_EQ(changes[2], (ev::VariableChanged{"heat", 2, 8}));
    EXPECT_EQ(changes[3], (ev::VariableChanged{"caught", 0, 1}));

    // A named dealer does the catching.
    cfg("dice").dealer = "Kell";
    nextRollIs(0);
    play({TableAction::Cheat, 2, 0});
    EXPECT_EQ(world.table->log.back(), "Kell puts a hand flat on your stake. Seen. It stays on the cloth.");
}

TEST_F(TableGameTest, TheCatchChanceFollowsSkillAndTheRaisedHeat) {
    sit("dice");
    me().inventory->items = {{"loaded_dice", 1}};
    struct Case {
        int32_t skill;
        int32_t heatBefore;
        int32_t cheatHeat;
        bool sheet;
        int32_t percent;
    };
    // The expected chance is 60, less half the skill, plus 3 for each point of heat after the
    // cheat's own is added, kept within 5 to 90. Halving rounds toward zero: skill 21 takes off
    // 10, giving 56, and skill -3 adds 1, giving 67. Skill 200 would give -34 and is held at 5;
    // heat 12 would give 96 and is held at 90. Skill 40 with heat 3 + 1 gives 60 - 20 + 12 = 52.
    const Case cases[] = {
        {0, 0, 2, true, 66},    {20, 0, 2, true, 56},  {21, 0, 2, true, 56}, {-3, 0, 2, true, 67},
        {200, 0, 2, true, 5},   {0, 10, 2, true, 90},  {0, 1, 0, true, 63},  {40, 3, 1, true, 52},
        {200, 0, 2, false, 66},
    };
    for (const Case& c : cases)
        for (const bool caughtRoll : {true, false}) {
            if (c.sheet) {
                me().sheet = CharacterSheet{};
                me().sheet->skills = {{"sleight", c.skill}};
            } else {
                // A character without a sheet counts as skill 0, so the 200 in that case has no
                // effect.
                me().sheet.reset();
            }
            cfg("dice").cheatHeat = c.cheatHeat;
            // Both are set again for each roll, since the play before has changed the heat and
            // perhaps the caught count.
            world.setVariable(content, "heat", c.heatBefore);
            world.setVariable(content, "caught", 0);
            // The two rolls on either side of the boundary pin the percentage exactly: one below
            // it is caught, and the percentage itself escapes.
            nextRollIs(static_cast<uint32_t>(caughtRoll ? c.percent - 1 : c.percent));
            play({TableAction::Cheat, 2, 1});
            EXPECT_EQ(var("caught"), caughtRoll ? 1 : 0) << "skill " << c.skill << ", heat " << c.heatBefore;
        }
    // Without a skill to name, the base chance alone.
    me().sheet = CharacterSheet{};
    me().sheet->skills = {{"sleight", 100}};
    // The sheet still holds skill 100, which would bring the chance down to 10. Being caught on a
    // roll of 59 shows that the skill is not read once the table names none.
    cfg("dice").cheatSkill.clear();
    cfg("dice").cheatHeat = 0;
    world.setVariable(content, "heat", 0);
    world.setVariable(content, "caught", 0);
    nextRollIs(59);
    play({TableAction::Cheat, 2, 1});
    EXPECT_EQ(var("caught"), 1);
}

TEST_F(TableGameTest, BigWinsRaiseTheHeatUntilThePitBossStepsIn) {
    sit("dice");
    cfg("dice").heatLimit = 2;
    cfg("dice").heatPerBigWin = 1;
    // LOW pays 1:1, so its net is the stake: 10 is five times the minimum stake of 2, 9 is not.
    const auto lowWins = [](const World& w) { return w.table->die1 + w.table->die2 <= 6; };
    // LOW wins are searched for because a lost bet could not test the big-win rule, which looks at
    // the net.
    playUntil({TableAction::Bet, 9, 0}, lowWins);
    EXPECT_EQ(var("heat"), 0);
    playUntil({TableAction::Bet, 10, 0}, lowWins);
    EXPECT_EQ(var("heat"), 1);
    playUntil({TableAction::Bet, 10, 0}, lowWins);
    EXPECT_EQ(var("heat"), 2);
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 2, 0}), "the pit boss has had a word: no more bets for you here tonight");
    // A closed table must still let the player get up, or the seat could not be ended.
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Leave}), "ok");
}

TEST_F(TableGameTest, TheRiggedWheelTurnsFourSlotsToTheHouse) {
    // Indexed by rigged, then by colour, where 0, 1 and 2 are WATER, DUST and HOUSE, the same
    // numbers as the bets' picks.
    int32_t count[2][3] = {};
    for (int32_t slot = 0; slot < 20; ++slot)
        for (const bool rigged : {false, true}) ++count[rigged][wheelColour(slot, rigged)];
    EXPECT_EQ(std::vector<int32_t>(count[0], count[0] + 3), (std::vector<int32_t>{9, 9, 2}));
    EXPECT_EQ(std::vector<int32_t>(count[1], count[1] + 3), (std::vector<int32_t>{8, 8, 4}));
    for (const int32_t slot : {0, 1, 10, 11}) EXPECT_EQ(wheelColour(slot, true), 2) << slot;
    // The rig takes one slot from each colour, 10 from DUST and 11 from WATER, which turns 9, 9, 2
    // into 8, 8, 4.
    EXPECT_EQ(wheelColour(10, false), 1);
    EXPECT_EQ(wheelColour(11, false), 0);

    sit("wheel");
    world.setVariable(content, "rig", 1);
    world.setVariable(content, "know", 1);
    EXPECT_EQ(world.tableBets(content, 0).bets[0].winPercent, 45);
    // A spin draws once; HOUSE pays 4:1 on slot 10 while rigged.
    const std::vector<SimEvent> events = playUntil({TableAction::Bet, 5, 2}, [](const World& w) {
        return w.table->slot == 10;
    });
    EXPECT_EQ(world.table->log.back(), "The Spigot slows on 10, the HOUSE. You win 20 L.");
    // From 100 L, the stake of 5 goes out and 25 comes back: the stake plus four times 5.
    EXPECT_EQ(water(), 120);
    playUntil({TableAction::Bet, 5, 0}, [](const World& w) { return w.table->slot == 7; });
    EXPECT_EQ(world.table->log.back(), "The Spigot slows on 7, WATER. You win 5 L.");
    // Unrigged, slot 11 is WATER and DUST would lose on it anyway, so it is the HOUSE in the log
    // line that shows the rig at work.
    playUntil({TableAction::Bet, 5, 1}, [](const World& w) { return w.table->slot == 11; });
    EXPECT_EQ(world.table->log.back(), "The Spigot slows on 11, the HOUSE. You lose 5 L.");

    Pcg32 expectRng = world.rng;
    expectRng.bounded(20);
    play({TableAction::Bet, 5, 0});
    EXPECT_EQ(world.rng, expectRng);
}

TEST_F(TableGameTest, ADealShufflesFortyCardsInThirtyNineDrawsAndLeavesThirtySix) {
    sit("cards");
    world.rng.seed(9, kWorldStreamNumber);
    Pcg32 expectRng = world.rng;
    // The shuffle makes one draw for each bound from 40 down to 2, which is 39 draws, and none for
    // the last card. Dealing must take nothing more from the stream.
    for (uint32_t n = 40; n >= 2; --n) expectRng.bounded(n);
    const std::vector<SimEvent> dealt = play({TableAction::Bet, 2, 0});
    EXPECT_EQ(world.rng, expectRng);
    const TableGame& t = *world.table;
    EXPECT_EQ(t.deck.size(), 36u);
    ASSERT_EQ(t.hand.size(), 2u);
    ASSERT_EQ(t.dealer.size(), 2u);
    // The deck and both hands put together must be exactly four of each value from 1 to 10, so a
    // card lost or dealt twice shows up here.
    std::vector<int32_t> all = t.deck;
    all.insert(all.end(), t.hand.begin(), t.hand.end());
    all.insert(all.end(), t.dealer.begin(), t.dealer.end());
    std::sort(all.begin(), all.end());
    std::vector<int32_t> fresh;
    for (int32_t v = 1; v <= 10; ++v) fresh.insert(fresh.end(), 4, v);
    EXPECT_EQ(all, fresh);
    EXPECT_FALSE(t.marked);
    const std::string line = "Dealt: " + std::to_string(t.hand[0]) + " and " + std::to_string(t.hand[1]) +
                             ". The House shows " + std::to_string(t.dealer[0]) + ".";
    // The first event of each kind is read, because a dealt nineteen would settle within the same
    // order and add more behind it. Of the House's cards the line names just the first.
    EXPECT_EQ(narration(dealt).front(), line);
    EXPECT_EQ(eventsOf<ev::WaterChanged>(dealt).front(), (ev::WaterChanged{1, -2}));

    // A cheat's deal is marked and comes after its one roll.
    world.table->playing = false;
    me().inventory->items = {{"loaded_dice", 1}};
    // The chance is capped at 90, so a roll of 99 escapes whatever the heat.
    nextRollIs(99);
    expectRng = world.rng;
    expectRng.bounded(100);
    for (uint32_t n = 40; n >= 2; --n) expectRng.bounded(n);
    play({TableAction::Cheat, 2, 0});
    EXPECT_EQ(world.rng, expectRng);
    EXPECT_TRUE(world.table->marked);
    EXPECT_EQ(world.table->deck.size(), 36u);
}

TEST_F(TableGameTest, DealtNineteensSettleAtOnceAndTwoTensWaitForTheNextOrder) {
    sit("cards");
    // Two tens: over already, yet out until a stand (or a hit) settles it with nothing paid.
    for (const TableAction next : {TableAction::Stand, TableAction::Hit}) {
        // Twenty is already lost, but the deal settles only a nineteen, so the hand stays out with
        // its stake held.
        playUntil({TableAction::Bet, 4, 0}, [](const World& w) { return w.table->hand == std::vector<int32_t>{10, 10}; });
        EXPECT_TRUE(world.table->playing);
        EXPECT_EQ(world.table->stake, 4);
        const int32_t before = water();
        const int32_t hands = world.table->hands;
        const std::size_t deck = world.table->deck.size();
        const std::vector<SimEvent> events = play({next});
        // A hit still draws its card before the hand is found to be over, so the total is then 21
        // to 30 and is read back from the hand. A stand settles the 20 as it is.
        const std::string over =
            next == TableAction::Stand ? "Over: 20." : "Over: " + std::to_string(handTotal(world.table->hand)) + ".";
        EXPECT_EQ(world.table->log.back(), over + " You lose 4 L.");
        EXPECT_EQ(world.table->deck.size(), deck - (next == TableAction::Hit ? 1 : 0)) << "the House never draws";
        EXPECT_EQ(water(), before);
        EXPECT_FALSE(world.table->playing);
        EXPECT_EQ(world.table->hands, hands + 1);
        // The stake left the player's water at the deal, so losing it now moves no water.
        EXPECT_TRUE(eventsOf<ev::WaterChanged>(events).empty());
    }

    // 9 and 10 at stake 1: 1 + 3 * 1 / 2 = 2 comes back, net +1.
    const int32_t before = water();
    // A House nineteen is ruled out because that would return the stake instead of paying a
    // natural. With integer division, 3 * 1 / 2 is 1, so the smallest stake wins 1 L and not one
    // and a half.
    const std::vector<SimEvent> natural = playUntil({TableAction::Bet, 1, 0}, [](const World& w) {
        return w.table->hand == std::vector<int32_t>{9, 10} && handTotal(w.table->dealer) != 19;
    });
    EXPECT_FALSE(world.table->playing);
    EXPECT_EQ(world.table->lastNet, 1);
    EXPECT_EQ(water(), before + 1);
    EXPECT_EQ(world.table->log.back(), "A natural nineteen. You win 1 L.");
    EXPECT_EQ(eventsOf<ev::HandSettled>(natural), (std::vector<ev::HandSettled>{{0, "cards", 1}}));

    // This needs two nines and two tens among the first four cards, shared one of each to a side.
    // About one deal in 3,800 does so, which the seed limit covers comfortably.
    playUntil({TableAction::Bet, 6, 0}, [](const World& w) {
        return handTotal(w.table->hand) == 19 && handTotal(w.table->dealer) == 19;
    });
    EXPECT_EQ(world.table->log.back(), "Nineteen each. Your stake comes back.");
    EXPECT_EQ(world.table->lastNet, 0);
    EXPECT_EQ(water(), before + 1);
}

TEST_F(TableGameTest, StandingDrawsTheHouseToFifteenAndComparesTotals) {
    sit("cards");
    struct Case {
        std::vector<int32_t> hand, dealer, deck;
        std::vector<int32_t> houseAfter;
        std::string line;
        int32_t net;
    };
    // The House draws from the back of the deck while it is under 15. From 2 and 3 with the deck
    // 9, 4, 2, 1 it goes 5, 6, 8, 12, 21 and is over. With 9, 1 it stops at exactly 15. When the
    // deck runs out it stops wherever it is, at 6 in the last row.
    const Case cases[] = {
        {{10, 8}, {10, 7}, {3}, {10, 7}, "You 18, the House 17. You win 5 L.", 5},
        {{10, 7}, {10, 7}, {3}, {10, 7}, "You 17, the House 17. Your stake comes back.", 0},
        {{10, 6}, {10, 8}, {3}, {10, 8}, "You 16, the House 18. You lose 5 L.", -5},
        // Twenty or more for the House pays double whatever the player holds.
        {{5, 6}, {10, 10}, {3}, {10, 10}, "You 11, the House 20. You win 5 L.", 5},
        {{5, 6}, {2, 3}, {9, 4, 2, 1}, {2, 3, 1, 2, 4, 9}, "You 11, the House 21. You win 5 L.", 5},
        {{9, 9}, {2, 3}, {9, 1}, {2, 3, 1, 9}, "You 18, the House 15. You win 5 L.", 5},
        {{9, 9}, {2, 3}, {1}, {2, 3, 1}, "You 18, the House 6. You win 5 L.", 5},
    };
    for (const Case& c : cases) {
        handOut(c.hand, c.dealer, c.deck, 5);
        world.table->lastStake = 9;  // the settled stake is the hand's, not the last order's
        const int32_t before = water();
        play({TableAction::Stand});
        EXPECT_EQ(world.table->dealer, c.houseAfter) << c.line;
        EXPECT_EQ(world.table->log.back(), c.line);
        EXPECT_EQ(world.table->lastNet, c.net) << c.line;
        // The 5 is added because handOut never took the stake: a loss leaves the water as it was,
        // a returned stake adds 5 and a win adds 10.
        EXPECT_EQ(water(), before + 5 + c.net) << c.line;
    }
}

TEST_F(TableGameTest, HitsTakeTheTopCardAndNineteenStandsAtOnce) {
    sit("cards");
    // The hand starts at 9 and takes 3 and then 7 from the back of the deck, reaching 12 and then
    // 19. The 5 at the front is never drawn.
    handOut({5, 4}, {10, 8}, {5, 7, 3}, 3);
    std::vector<SimEvent> events = play({TableAction::Hit});
    EXPECT_EQ(narration(events), std::vector<std::string>{"A 3. You're on 12."});
    EXPECT_TRUE(world.table->playing);
    events = play({TableAction::Hit});
    // One order gives two lines: reaching nineteen stands by itself, so the House plays and the
    // stake is settled without a Stand.
    EXPECT_EQ(narration(events), (std::vector<std::string>{"A 7. You're on 19.", "You 19, the House 18. You win 3 L."}));
    EXPECT_FALSE(world.table->playing);
    EXPECT_EQ(world.table->hand, (std::vector<int32_t>{5, 4, 3, 7}));

    // Over nineteen on a hit: settled as over, the House untouched.
    handOut({10, 8}, {2, 3}, {9, 4}, 3);
    events = play({TableAction::Hit});
    EXPECT_EQ(narration(events), (std::vector<std::string>{"A 4. You're on 22.", "Over: 22. You lose 3 L."}));
    // The House holds just 5 and would have to draw if it played. Its unchanged cards show that a
    // hand gone over is settled before its turn.
    EXPECT_EQ(world.table->dealer, (std::vector<int32_t>{2, 3}));

    // A hand out over an empty deck (only a record can hold one): no card, the hand is stood.
    handOut({10, 7}, {10, 6}, {}, 3);
    // The House's 16 needs no card either, so the empty deck is touched by neither side.
    events = play({TableAction::Hit});
    EXPECT_EQ(narration(events), std::vector<std::string>{"You 17, the House 16. You win 3 L."});
}

TEST_F(TableGameTest, TheLogKeepsTheNewestSixLines) {
    TableGame seat;
    std::vector<SimEvent> events;
    for (int i = 1; i <= 8; ++i) seat.addLog("line " + std::to_string(i), events);
    EXPECT_EQ(seat.log, (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6", "line 7", "line 8"}));
    // All eight lines went out as events; only the copy kept in the seat is cut to six.
    EXPECT_EQ(narration(events).size(), 8u);
}

TEST_F(TableGameTest, LeavingEndsTheSeatAndReturnsNothing) {
    sit("cards");
    world.table->stake = 4;  // never paid back: a leave waits for the hand to settle
    const int32_t before = water();
    const std::vector<SimEvent> events = play({TableAction::Leave});
    EXPECT_FALSE(world.table);
    // Leaving gives a single event, so no water change or log line goes with it.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(eventsOf<ev::LeftTable>(events), (std::vector<ev::LeftTable>{{0, "cards"}}));
    EXPECT_EQ(water(), before);
    // The move may be refused for some other reason, so the test asks only that the seat is no
    // longer what stops it.
    EXPECT_NE(why(cmd::MovePlayer{{1, 0}}), "you're at a table");
    sit("cards");
    EXPECT_EQ(why(cmd::MovePlayer{{1, 0}}), "you're at a table");
}

// Two worlds fed the same orders stay equal at every step, through every game and the cheats' rolls.
TEST_F(TableGameTest, TheSameOrdersGiveTheSameWorldAtEveryStep) {
    me().inventory->items = {{"loaded_dice", 1}};
    // Without this the wheel's bet on HOUSE, pick 2, would be refused.
    world.setVariable(content, "know", 1);
    // Copied after the setup, so both worlds start with the same stream as well as the same items
    // and variables.
    World twin = world;
    const std::vector<std::pair<std::string, std::vector<cmd::TableOrder>>> session{
        {"dice", {{TableAction::Bet, 3, 0}, {TableAction::Cheat, 2, 1}, {TableAction::Bet, 5, 2},
                  {TableAction::Cheat, 4, 2}, {TableAction::Leave}}},
        {"wheel", {{TableAction::Bet, 2, 0}, {TableAction::Bet, 3, 2}, {TableAction::Bet, 4, 1}, {TableAction::Leave}}},
        {"cards", {{TableAction::Bet, 2, 0}, {TableAction::Hit}, {TableAction::Stand}, {TableAction::Cheat, 3, 0},
                   {TableAction::Stand}, {TableAction::Bet, 1, 0}, {TableAction::Stand}, {TableAction::Leave}}},
    };
    std::size_t played = 0;
    for (const auto& [id, orders] : session) {
        Effects seat;
        seat.table = id;
        std::vector<SimEvent> ignored;
        // Both worlds are seated by hand here because sit() reaches only the fixture's own world.
        world.applyEffects(content, seat, 1, ignored);
        twin.applyEffects(content, seat, 1, ignored);
        for (const cmd::TableOrder& order : orders) {
            CommandCheck a;
            CommandCheck b;
            const std::vector<SimEvent> ea = world.submit(content, order, 0, &a);
            const std::vector<SimEvent> eb = twin.submit(content, order, 0, &b);
            // Some card orders may be refused, for instance a Stand after the deal has settled
            // itself. That is fine as long as both worlds agree.
            EXPECT_EQ(a.ok, b.ok);
            EXPECT_EQ(ea, eb);
            // Compared after each order and not just at the end, so a failure names the step where
            // the worlds first part.
            EXPECT_EQ(stateHash(world), stateHash(twin)) << id << " order " << played;
            played += a.ok ? 1 : 0;
        }
    }
    // Refused orders would match trivially, so at least 12 of the 17 must have been accepted for
    // the comparison to mean anything.
    EXPECT_GE(played, 12u) << "the session must mostly be played, not refused";
}

}  // namespace
}  // namespace qm
