// The ship fight played through the world's commands and effects: the order checks, the shots and their
// draws, the other ship's reply, the outcomes, leaving, and two peers staying in step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
using Events = std::vector<SimEvent>;

// The order matters: the result variable holds a position in this list, so "none" is 0, the value
// before any fight, "fighting" is 1 and "yielded" is 2. Moving a word changes what the stored
// numbers mean.
const std::vector<std::string> kShipResultWords = {"none",    "fighting", "yielded", "peace",  "destroyed", "escaped",
                                               "boarded", "taken",    "let_go",  "fled",   "gave_up",   "lost"};

// Turns a word into the number the result variable holds. An unlisted word gives -1, which is no
// position in the list, so a misspelt word makes a comparison fail instead of matching "none".
int32_t shipResultIndex(const std::string& word) {
    for (std::size_t i = 0; i < kShipResultWords.size(); ++i)
        if (kShipResultWords[i] == word) return static_cast<int32_t>(i);
    return -1;
}

VariableDef shipTestVariable(const std::string& id, int32_t value) {
    VariableDef v;
    v.id = id;
    v.type = VarType::Int;
    v.defaultValue = value;
    v.min = 0;
    v.max = 1000;
    return v;
}

// The yard with player 0's character (entity 1); our ship "Dust Runner" at hull 50 of 50, engines and guns
// at 100 %, damage 2 (a spread of 0, so every hit of ours is exact) and nothing else; "The Raider" keeps
// its defaults but for a result variable. The world's stream is seeded.
struct ShipWorld {
    ContentDB content = test::yardContent();
    World world;

    ShipWorld() {
        world = test::yardWithOneCharacter(5);
        VariableDef result;
        result.id = "raider_result";
        result.type = VarType::Enum;
        result.values = kShipResultWords;
        content.worldState.variables = {shipTestVariable("our_hull", 50),    shipTestVariable("our_hull_max", 50),
                                        shipTestVariable("our_engines", 100), shipTestVariable("our_guns", 100),
                                        shipTestVariable("loot", 0),          result};
        ShipConfig& ship = content.config.ship;
        ship.name = "Dust Runner";
        ship.hull = "our_hull";
        ship.hullMax = "our_hull_max";
        ship.engines = "our_engines";
        ship.guns = "our_guns";
        ship.base.damage = 2;
        OtherShip raider;
        raider.id = "raider";
        raider.name = "The Raider";
        raider.result = "raider_result";
        ship.ships = {raider};
    }

    // Looks the ship up anew on each call, because tests add ships to this vector and a push_back
    // can move its elements. Hull, stats and effects are set through it on the content; the
    // running fight has its own hull, engines and guns in fight().
    OtherShip& raider() { return content.config.ship.ships[0]; }
    // Needs a fight on record. Peace and leaving both empty world.shipBattle, so tests check that
    // before they call this where the record may be gone.
    ShipBattle& fight() { return *world.shipBattle; }
    int32_t var(const std::string& id) const { return variableValue(&world, content, id); }
    void setVar(const std::string& id, int32_t v) { world.setVariable(content, id, v); }

    // Drives a fight the way content does, through an Effects value applied for entity 1. The list
    // returned holds this call's events alone, so an empty one shows that a call was ignored.
    Events shipEffect(const std::string& battle, bool yield = false, bool peace = false) {
        Effects effects;
        effects.ship = ShipFightEffect{battle, yield, peace};
        Events events;
        world.applyEffects(content, effects, 1, events);
        return events;
    }
    Events begin(const std::string& ship = "raider") { return shipEffect(ship); }

    // Asks whether an order would be accepted without playing it: validate runs on a const world,
    // so a test can query between orders and leave both the fight and the random stream as they
    // are.
    std::string why(ShipAction action, ShipPart target = ShipPart::Hull, uint8_t player = 0) const {
        const CommandCheck check = world.validate(content, cmd::ShipOrder{action, target}, player);
        return check.ok ? "ok" : check.reason;
    }
    // Plays an order for player 0 and returns its events. A refusal is reported with its reason
    // but does not stop the test, so the first failure printed is the one to read when later
    // checks fail as well.
    Events order(ShipAction action, ShipPart target = ShipPart::Hull) {
        CommandCheck check;
        Events events = world.submit(content, cmd::ShipOrder{action, target}, 0, &check);
        EXPECT_TRUE(check.ok) << check.reason;
        return events;
    }

    // Reseeds the stream with the first seed whose next draws, made by `draws` on a copy, come out its way.
    void seedWhere(const std::function<bool(Pcg32&)>& draws) {
        // Seeds are tried in order from 1, so the same predicate picks the same seed on every run.
        // The predicate has to list the draws in the order the fight makes them, up to the last
        // one that matters.
        for (uint64_t s = 1; s < 100000; ++s) {
            Pcg32 seeded;
            seeded.seed(s, kWorldStreamNumber);
            // The predicate advances what it is given, so it gets a copy; the world receives the
            // generator still at its start and then makes those same draws itself.
            Pcg32 probe = seeded;
            if (draws(probe)) {
                world.rng = seeded;
                return;
            }
        }
        ADD_FAILURE() << "no seed gives those draws";
    }
};

// GoogleTest builds a new fixture for each test, so changes to the content, the variables or the
// fight do not carry over from one test to the next.
struct ShipFightTest : ::testing::Test, ShipWorld {};

// Each case takes a fresh fight, changes what its setup names and asks for the verdict on one
// order. Where a setup leaves two grounds for refusal, the expected reason shows which is checked
// first, so reordering the checks can fail a case even if the same orders stay refused.
TEST(ShipOrderChecks, EachRefusalInItsOrder) {
    struct Case {
        const char* what;
        std::function<void(ShipWorld&)> setup;
        ShipAction action;
        std::string reason;
        // The default lets a case leave the player out; only the unknown player case gives one.
        uint8_t player = 0;
    };
    // Hull 40 of 50 gets a Patch order past the "the hull's whole" refusal, so that the next check
    // is the one that answers.
    auto damaged = [](ShipWorld& w) { w.setVar("our_hull", 40); };
    const std::vector<Case> cases = {
        {"no record", [](ShipWorld& w) { w.world.shipBattle.reset(); }, ShipAction::Evade, "no fight between ships"},
        {"unknown ship", [](ShipWorld& w) { w.fight().ship = "ghost"; }, ShipAction::Evade, "no such ship"},
        {"unknown player", [](ShipWorld&) {}, ShipAction::Evade, "no such player", 3},
        {"leave while talking",
         [](ShipWorld& w) {
             // An outcome alone would allow Leave, as a later case shows, so this refusal comes
             // from the open conversation.
             w.fight().over = ShipOutcome::Fled;
             w.world.conversation = Conversation{};
         },
         ShipAction::Leave, "on the comms"},
        {"leave too soon", [](ShipWorld&) {}, ShipAction::Leave, "still fighting"},
        {"leave when over", [](ShipWorld& w) { w.fight().over = ShipOutcome::Fled; }, ShipAction::Leave, "ok"},
        {"order when over", [](ShipWorld& w) { w.fight().over = ShipOutcome::Lost; }, ShipAction::Evade, "it's over"},
        {"unknown order", [](ShipWorld&) {}, static_cast<ShipAction>(11), "no such order"},
        {"guns out", [](ShipWorld& w) { w.setVar("our_guns", 0); }, ShipAction::Fire, "the guns are out"},
        {"no damage", [](ShipWorld& w) { w.content.config.ship.base.damage = 0; }, ShipAction::Fire,
         "nothing aboard to shoot with"},
        {"fire", [](ShipWorld& w) { w.content.config.ship.guns.clear(); }, ShipAction::Fire, "ok"},
        {"closest", [](ShipWorld& w) { w.fight().range = 0; }, ShipAction::Close, "as close as it gets"},
        {"close, engines dead",
         [](ShipWorld& w) {
             // Range 1 lies between the nearest, 0, and the farthest, 2, so neither Close nor Open
             // is refused for its distance and the dead engines give the answer.
             w.fight().range = 1;
             w.setVar("our_engines", 0);
         },
         ShipAction::Close, "the engines are dead"},
        {"farthest", [](ShipWorld&) {}, ShipAction::Open, "as far off as it gets"},
        {"open, engines dead",
         [](ShipWorld& w) {
             w.fight().range = 1;
             w.setVar("our_engines", 0);
         },
         ShipAction::Open, "the engines are dead"},
        {"whole hull", [](ShipWorld&) {}, ShipAction::Patch, "the hull's whole"},
        {"no hull variable", [](ShipWorld& w) { w.content.config.ship.hull.clear(); }, ShipAction::Patch,
         "the hull's whole"},
        {"no whole-hull variable",
         [](ShipWorld& w) {
             // Hull 0 is as damaged as it gets, yet without a variable for the whole hull there is
             // no level to patch up to and the order is refused as if nothing were missing.
             w.content.config.ship.hullMax.clear();
             w.setVar("our_hull", 0);
         },
         ShipAction::Patch, "the hull's whole"},
        {"no repair stat", damaged, ShipAction::Patch, "nobody aboard to patch it"},
        {"no spare part",
         [](ShipWorld& w) {
             // A damaged hull and a repair stat pass the two earlier checks, which leaves the
             // missing part as the reason. Any item id can serve as the part; here it is a coin.
             w.setVar("our_hull", 40);
             w.content.config.ship.base.repair = 5;
             w.content.config.ship.parts = "coin";
         },
         ShipAction::Patch, "no spare parts"},
        {"patch with a spare part",
         [](ShipWorld& w) {
             w.setVar("our_hull", 40);
             w.content.config.ship.base.repair = 5;
             w.content.config.ship.parts = "coin";
             // The part comes out of the character's own inventory, and one is enough.
             w.world.findEntity(1)->inventory->items = {{"coin", 1}};
         },
         ShipAction::Patch, "ok"},
        {"nobody to hail", [](ShipWorld&) {}, ShipAction::Hail, "nobody answers"},
        {"hailing the dead",
         [](ShipWorld& w) {
             // Here the hail names somebody who is present in the world. Being dead gives the same
             // answer as having nobody to hail.
             w.raider().hail = "captain_1";
             Entity captain;
             captain.id = 2;
             captain.instance = "captain_1";
             captain.combat = CombatState{};
             captain.combat->dead = true;
             w.world.entities.push_back(captain);
         },
         ShipAction::Hail, "nobody answers"},
        {"no deck", [](ShipWorld&) {}, ShipAction::Board, "nothing there to board"},
        {"under way", [](ShipWorld& w) { w.raider().boardMap = "deck"; }, ShipAction::Board,
         "they're under way: stop their engines first"},
        {"dead in the water, far off",
         [](ShipWorld& w) {
             // Stopped engines settle the first objection to boarding, and the range is still the
             // 2 that the fight starts at, so the distance is what remains. The next case also
             // sets range 0 and is accepted.
             w.raider().boardMap = "deck";
             w.fight().engines = 0;
         },
         ShipAction::Board, "close in first"},
        {"dead in the water, alongside",
         [](ShipWorld& w) {
             w.raider().boardMap = "deck";
             w.fight().engines = 0;
             w.fight().range = 0;
         },
         ShipAction::Board, "ok"},
        {"struck, far off",
         [](ShipWorld& w) {
             // A ship that has struck can be boarded from any distance: its engines still run and
             // the range is still 2, both of which would refuse the order otherwise.
             w.raider().boardMap = "deck";
             w.fight().yielded = true;
         },
         ShipAction::Board, "ok"},
        {"flee, engines dead", [](ShipWorld& w) { w.setVar("our_engines", 0); }, ShipAction::Flee,
         "the engines are dead"},
        {"flee from a struck ship",
         [](ShipWorld& w) {
             // The same dead engines refuse Flee in the case above; a ship that has struck does
             // not pursue, so here they do not matter.
             w.setVar("our_engines", 0);
             w.fight().yielded = true;
         },
         ShipAction::Flee, "ok"},
        {"let go too soon", [](ShipWorld&) {}, ShipAction::LetGo, "they haven't struck"},
        {"let go", [](ShipWorld& w) { w.fight().yielded = true; }, ShipAction::LetGo, "ok"},
        {"give up, engines dead", [](ShipWorld& w) { w.setVar("our_engines", 0); }, ShipAction::GiveUp, "ok"},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        // The fight must begin before the setup runs, since most setups change the record that
        // begin() creates.
        w.begin();
        c.setup(w);
        EXPECT_EQ(w.why(c.action, ShipPart::Hull, c.player), c.reason) << c.what;
    }
}

TEST_F(ShipFightTest, ShipOfOnlyIdAndNameClosesAndFiresAtThirtyFivePercent) {
    OtherShip plain;
    plain.id = "plain";
    plain.name = "The Plain";
    content.config.ship.ships.push_back(plain);
    const Events started = begin("plain");
    EXPECT_EQ(eventsOf<ev::ShipFightStarted>(started), std::vector<ev::ShipFightStarted>{{"plain"}});
    // What a ship with nothing but an id and a name starts with: hull 30, engines and guns at 10,
    // long range (2), round 1, no outcome and, having no text, an empty log.
    EXPECT_EQ(fight(), (ShipBattle{"plain", 30, 10, 10, 2, 1, false, false, ShipOutcome::None, {}}));
    const ShipOrderOptions before = shipOrderOptions(world, content);
    // Our chance on the hull is 60 less 20 for long range. Their shot below is made at 35 instead
    // of 40, because they move first: 60 less 15 for moving and 10 for middling range.
    EXPECT_EQ(before.hitHull, 40);
    EXPECT_EQ(before.theirHit, 40);  // as if they hold the range

    // Our shot misses, theirs hits: with no damage stat they draw no damage roll and hit for 1.
    seedWhere([](Pcg32& r) { return !r.chance(40) && r.chance(35) && !r.chance(25); });
    // Replays the expected draws on a copy. Comparing whole generators at the end proves the order
    // made these three draws and no others; since the 25 roll fails, there is none to choose a
    // system.
    Pcg32 expected = world.rng;
    expected.chance(40);
    expected.chance(35);
    expected.chance(25);
    const Events events = order(ShipAction::Fire);
    EXPECT_EQ(eventsOf<ev::ShipShot>(events),
              (std::vector<ev::ShipShot>{{true, false, 0, ShipPart::Hull, 40}, {false, true, 1, ShipPart::Hull, 35}}));
    EXPECT_EQ(eventsOf<ev::VariableChanged>(events), (std::vector<ev::VariableChanged>{{"our_hull", 50, 49}}));
    EXPECT_EQ(fight().log, (std::vector<std::string>{"You fire. A miss.", "The Plain closes in: middling range.",
                                                     "The Plain hits you: hull -1."}));
    EXPECT_EQ(fight().range, 1);
    EXPECT_EQ(fight().round, 2);
    EXPECT_TRUE(world.rng == expected);

    // Battered to nothing it still neither strikes nor runs.
    fight().hull = 1;
    order(ShipAction::Evade);
    EXPECT_FALSE(fight().yielded);
    EXPECT_EQ(fight().over, ShipOutcome::None);
    EXPECT_EQ(fight().round, 3);
}

TEST_F(ShipFightTest, AShotInTheDriveLeavesThemDeadInTheWater) {
    // These go on the content before the fight begins; the lower hull and engines are then set on
    // the record itself, so the ship starts the round already battered.
    raider().hull = 100;
    raider().stats.evade = 30;
    raider().stats.armour = -5;  // our exact 2 becomes 7
    raider().boardMap = "deck";
    begin();
    fight().hull = 20;
    fight().engines = 5;
    const ShipOrderOptions before = shipOrderOptions(world, content);
    // Aiming at a system starts from 45 instead of 60. Their evade of 30 costs us 15 and long
    // range costs 20, which leaves 10 for the engines and 25 for the hull.
    EXPECT_EQ(before.hitEngines, 45 - 15 - 20);
    EXPECT_EQ(before.hitHull, 60 - 15 - 20);
    EXPECT_LT(before.fleeChance, 100);

    // Only our hit is fixed. Whatever the reply rolls, nothing below depends on it, and our hull
    // of 50 survives one shot.
    seedWhere([](Pcg32& r) { return r.chance(10); });
    const Events events = order(ShipAction::Fire, ShipPart::Engines);
    ASSERT_FALSE(eventsOf<ev::ShipShot>(events).empty());
    EXPECT_EQ(eventsOf<ev::ShipShot>(events)[0], (ev::ShipShot{true, true, 7, ShipPart::Engines, 10}));
    // Of the 7 points the hull loses 3, from 20 to 17, while the engines had 5 left and stop at 0
    // instead of going negative.
    EXPECT_EQ(fight().hull, 17);
    EXPECT_EQ(fight().engines, 0);
    EXPECT_EQ(fight().log.at(0), "Their drive goes dark. They're dead in the water.");
    EXPECT_EQ(fight().range, 2);  // dead in the water, they no longer steer for their range

    const ShipOrderOptions after = shipOrderOptions(world, content);
    // A ship without engines cannot dodge, so the 15 for its evade no longer counts and the chance
    // rises from 25 to 40.
    EXPECT_EQ(after.hitHull, 60 - 20);
    EXPECT_EQ(after.fleeChance, 100);
    EXPECT_FALSE(after.canBoard);
    // Dead engines alone do not allow boarding from long range. Closing the distance by hand,
    // without an order, shows that range was the only thing left in the way.
    fight().range = 0;
    EXPECT_TRUE(shipOrderOptions(world, content).canBoard);
    EXPECT_EQ(why(ShipAction::Board), "ok");

    // The chance to get clear is now 100, and a certain chance consumes no output. The outcome
    // also ends the fight before a reply, so the stream must not have moved at all.
    const Pcg32 untouched = world.rng;
    const Events fled = order(ShipAction::Flee);
    EXPECT_TRUE(world.rng == untouched);
    EXPECT_EQ(fight().over, ShipOutcome::Fled);
    EXPECT_EQ(narration(fled), std::vector<std::string>{"You run for it, and get clear."});
}

TEST_F(ShipFightTest, AHitToExactlyNothingSinksThemWithoutAReply) {
    raider().onDestroyed.vars = {VarEffect{"loot", std::nullopt, 5}};
    begin();
    // Equal to our exact damage of 2, so the hull lands on 0 and not below, which tests that 0
    // already counts as destroyed.
    fight().hull = 2;
    seedWhere([](Pcg32& r) { return r.chance(40); });
    Pcg32 expected = world.rng;
    expected.chance(40);
    // With a spread of 0 the damage roll can only give 2, but a range of one value still takes an
    // output, so the replay must make it too.
    expected.range(2, 2);
    const Events events = order(ShipAction::Fire);
    EXPECT_EQ(eventsOf<ev::ShipShot>(events), (std::vector<ev::ShipShot>{{true, true, 2, ShipPart::Hull, 40}}));
    EXPECT_EQ(fight().log, (std::vector<std::string>{"A hit amidships: their hull -2.", "The Raider comes apart."}));
    EXPECT_EQ(fight().hull, 0);
    EXPECT_EQ(fight().over, ShipOutcome::Destroyed);
    // The round is counted after the reply, and a destroyed ship makes none, so it stays at 1.
    EXPECT_EQ(fight().round, 1);
    EXPECT_EQ(var("raider_result"), shipResultIndex("destroyed"));
    EXPECT_EQ(var("loot"), 5);
    EXPECT_EQ(eventsOf<ev::ShipFightOver>(events), std::vector<ev::ShipFightOver>{{ShipOutcome::Destroyed}});
    EXPECT_TRUE(world.rng == expected);
    // The record outlives the outcome and refuses further orders; it is only dropped on leaving.
    EXPECT_EQ(why(ShipAction::Evade), "it's over");
}

TEST_F(ShipFightTest, TheyStrikeOrRunOnlyAtTheirThresholds) {
    struct Case {
        int32_t hull, yieldAt, fleeAt;
        bool strikes, runs;
    };
    // With a whole hull of 100, points and percent are the same number. The threshold itself
    // counts: 40 strikes at 40 but 41 does not. A threshold of 0 turns the reaction off even at
    // hull 1, and when both are met, as in the last case, striking comes first.
    for (const Case& c : {Case{40, 40, 0, true, false}, Case{41, 40, 0, false, false}, Case{1, 0, 0, false, false},
                          Case{40, 0, 40, false, true}, Case{40, 40, 50, true, false}}) {
        ShipWorld w;
        w.raider().hull = 100;
        w.raider().yieldAt = c.yieldAt;
        w.raider().fleeAt = c.fleeAt;
        w.raider().onYield.vars = {VarEffect{"loot", std::nullopt, 1}};
        w.begin();
        w.fight().hull = c.hull;
        // Their run chance: 30 + 15 at long range; the first draw either way is theirs.
        w.seedWhere([](Pcg32& r) { return r.chance(60); });
        const Events events = w.order(ShipAction::Evade);
        const std::string what = "hull " + std::to_string(c.hull);
        EXPECT_EQ(w.fight().yielded, c.strikes) << what;
        EXPECT_EQ(w.var("loot"), c.strikes ? 1 : 0) << what;
        EXPECT_EQ(w.fight().over, c.runs ? ShipOutcome::Escaped : ShipOutcome::None) << what;
        // Evading fires nothing of ours, so any shot in the list is theirs. Striking or running
        // takes the place of it.
        EXPECT_EQ(eventsOf<ev::ShipShot>(events).empty(), c.strikes || c.runs) << what;
        EXPECT_EQ(w.fight().round, 2) << what;  // an escape in the reply still counts the round
        if (c.strikes) {
            EXPECT_EQ(narration(events), std::vector<std::string>{"The Raider strikes its colours."});
            EXPECT_EQ(w.var("raider_result"), shipResultIndex("yielded"));
        }
        if (c.runs) {
            EXPECT_EQ(w.fight().log.back(), "The Raider runs for it, and gets away.");
        }
    }
}

TEST_F(ShipFightTest, EvadingSpoilsOnlyThisRoundsShotAndMovingCostsThemFifteen) {
    raider().range = 2;  // they hold the long range they start at
    begin();
    Events events = order(ShipAction::Evade);
    ASSERT_EQ(eventsOf<ev::ShipShot>(events).size(), 1u);
    // From 60, long range takes 20 and our evading 25, which leaves 15. They already hold their
    // range, so nothing is taken off for moving.
    EXPECT_EQ(eventsOf<ev::ShipShot>(events)[0].chance, 60 - 20 - 25);
    EXPECT_TRUE(fight().evading);
    // The flag is still set, yet the options show 40 and not 15: evading counts against the shot
    // in its own round, and the next order clears it.
    EXPECT_EQ(shipOrderOptions(world, content).theirHit, 40);

    events = order(ShipAction::Close);
    EXPECT_FALSE(fight().evading);
    ASSERT_EQ(eventsOf<ev::ShipShot>(events).size(), 1u);
    EXPECT_EQ(eventsOf<ev::ShipShot>(events)[0].chance, 45 - 20);  // they pulled back out to long range first
    // Their shot has the last line, their move the one before it and our own move the third from
    // the end. Counting from the back avoids relying on the lines of the first round.
    EXPECT_EQ(fight().log.at(fight().log.size() - 3), "You close in: middling range.");
    EXPECT_EQ(fight().log.at(fight().log.size() - 2), "The Raider pulls away: long range.");
}

TEST_F(ShipFightTest, TheirHitCanTakeASystemAndSinkUs) {
    raider().onLost.vars = {VarEffect{"loot", std::nullopt, 3}};
    begin();
    setVar("our_hull", 1);
    // Our shot at their guns (45 - 20) misses; they close and hit at 35; the 25 roll holds and the 50 roll
    // picks the engines.
    seedWhere([](Pcg32& r) { return !r.chance(25) && r.chance(35) && r.chance(25) && r.chance(50); });
    const Events events = order(ShipAction::Fire, ShipPart::Guns);
    EXPECT_EQ(eventsOf<ev::ShipShot>(events), (std::vector<ev::ShipShot>{{true, false, 0, ShipPart::Guns, 25},
                                                                         {false, true, 1, ShipPart::Engines, 35}}));
    const std::vector<ev::VariableChanged> changed = eventsOf<ev::VariableChanged>(events);
    // Guards the two look-ups below. Further changes follow them, for the result variable and the
    // loot, so the size is not compared exactly.
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[0], (ev::VariableChanged{"our_hull", 1, 0}));
    // One point of damage to the hull takes three percent off the system it also hits.
    EXPECT_EQ(changed[1], (ev::VariableChanged{"our_engines", 100, 97}));
    const std::vector<std::string>& log = fight().log;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "The Raider hits you: hull -1. The engines take it: 97%.");
    EXPECT_EQ(log.back(), "The hull gives. It's over.");
    EXPECT_EQ(fight().over, ShipOutcome::Lost);
    // We are sunk during their reply, and that still counts the round; sinking them with our own
    // shot leaves the number as it was.
    EXPECT_EQ(fight().round, 2);
    EXPECT_EQ(var("loot"), 3);
    EXPECT_EQ(var("raider_result"), shipResultIndex("lost"));
}

TEST_F(ShipFightTest, PatchingSpendsAPartAndStopsAtTheWholeHull) {
    content.config.ship.base.repair = 15;
    content.config.ship.parts = "coin";
    // Two parts for two patches: the first lifts the hull from 30 to 45, the second could give 15
    // but stops at 50. It costs a whole part all the same, so the inventory ends up empty.
    world.findEntity(1)->inventory->items = {{"coin", 2}};
    raider().stats.aim = -100;  // their shots go wide and change nothing we look at
    begin();
    setVar("our_hull", 30);
    Events events = order(ShipAction::Patch);
    EXPECT_EQ(eventsOf<ev::ItemsMoved>(events), (std::vector<ev::ItemsMoved>{{1, "coin", 1, ItemMoveKind::Lost}}));
    EXPECT_EQ(var("our_hull"), 45);
    EXPECT_EQ(fight().log.at(0), "You patch the hull: +15.");
    order(ShipAction::Patch);
    EXPECT_EQ(var("our_hull"), 50);
    // Their shot is logged after our patch, so our line is the last but one.
    EXPECT_EQ(fight().log.at(fight().log.size() - 2), "You patch the hull: +5.");
    EXPECT_EQ(why(ShipAction::Patch), "the hull's whole");
    EXPECT_TRUE(world.findEntity(1)->inventory->items.empty());
}

TEST_F(ShipFightTest, TheLogKeepsItsLastEightLines) {
    raider().text = "A raider bears down on you.";
    // Holding long range keeps them from logging a move, so each round adds exactly two lines. The
    // opening text and four rounds make nine, and the oldest, the text, is dropped to keep eight.
    raider().range = 2;
    begin();
    ASSERT_EQ(fight().log, std::vector<std::string>{"A raider bears down on you."});
    for (int i = 0; i < 4; ++i) order(ShipAction::Evade);  // two lines each: ours and their shot
    EXPECT_EQ(fight().log.size(), 8u);
    EXPECT_EQ(fight().log.front(), "You throw the ship about.");
}

TEST_F(ShipFightTest, ARangeOutsideTheTableIsNamedByItsNearestEnd) {
    raider().range = 0;
    begin();
    // They steer one step a round towards range 0, so 7 becomes 6. No name exists for 6, and the
    // log falls back on that of range 2, the farthest one.
    fight().range = 7;
    order(ShipAction::Evade);
    EXPECT_EQ(fight().range, 6);
    EXPECT_EQ(fight().log.at(1), "The Raider closes in: long range.");
}

TEST_F(ShipFightTest, BattleWithYieldBeginsStruck) {
    raider().text = "Sails on the horizon.";
    raider().onYield.vars = {VarEffect{"loot", std::nullopt, 7}};
    const Events events = shipEffect("raider", true);
    ASSERT_TRUE(world.shipBattle);
    EXPECT_TRUE(fight().yielded);
    EXPECT_EQ(fight().log, (std::vector<std::string>{"Sails on the horizon.", "The Raider strikes its colours."}));
    // Even a ship that begins struck passes through "fighting": the result goes from 0 to 1 and
    // then to 2, and only then do the effects of yielding run. Content that watches the variable
    // sees both steps.
    EXPECT_EQ(eventsOf<ev::VariableChanged>(events),
              (std::vector<ev::VariableChanged>{{"raider_result", 0, shipResultIndex("fighting")},
                                                {"raider_result", shipResultIndex("fighting"), shipResultIndex("yielded")},
                                                {"loot", 0, 7}}));
    EXPECT_EQ(narration(events), std::vector<std::string>{"The Raider strikes its colours."});
    // A second battle while this one goes on is ignored; its yield changes nothing more.
    EXPECT_TRUE(shipEffect("raider", true).empty());
    // Still 7, which shows that the effects of yielding did not run a second time.
    EXPECT_EQ(var("loot"), 7);
    // A ship that has struck does not shoot, so there is no chance to show.
    EXPECT_EQ(shipOrderOptions(world, content).theirHit, 0);
}

TEST_F(ShipFightTest, PeaceEndsTheFightAtOnceWithoutOutcomeEffects) {
    // Every one of these outcomes would set the loot to 1, so a loot of 0 at the end proves that
    // peace ran none of them.
    for (Effects* outcome : {&raider().onDestroyed, &raider().onEscaped, &raider().onBoard, &raider().onLetGo,
                             &raider().onFled, &raider().onGaveUp, &raider().onLost})
        outcome->vars = {VarEffect{"loot", std::nullopt, 1}};
    // An unknown ship starts no fight, and peace without a fight does nothing; both are ignored
    // without an event.
    EXPECT_TRUE(shipEffect("ghost").empty());
    EXPECT_FALSE(world.shipBattle);
    EXPECT_TRUE(shipEffect("", false, true).empty());
    begin();
    const Events events = shipEffect("", false, true);
    // Unlike the other outcomes, peace drops the record at once, so no Leave order is needed or
    // possible afterwards.
    EXPECT_FALSE(world.shipBattle);
    // The whole list is compared, so the order is fixed as well: first the variable, then the
    // narration, then the end of the fight.
    EXPECT_EQ(events, (Events{ev::VariableChanged{"raider_result", shipResultIndex("fighting"), shipResultIndex("peace")},
                              ev::Narration{"The Raider goes on its way, and so do you."},
                              ev::ShipFightOver{ShipOutcome::Peace}}));
    EXPECT_EQ(var("loot"), 0);
    EXPECT_EQ(why(ShipAction::Evade), "no fight between ships");
    EXPECT_EQ(shipOrderOptions(world, content), ShipOrderOptions{});
}

// A second map to go aboard, and a survey map to cast off onto.
void addShipDeckAndSurvey(ShipWorld& w) {
    MapDoc deck("deck", "Deck", 4, 2, "");
    deck.tileKeys = {{"g", "floor"}};
    deck.layers.ground = {"gggg", "gggg"};
    // The spawn that the boarding cases expect to arrive at; the name has to match the one in
    // their travel and board settings.
    deck.spawns = {{"gangway", {1, 1}}};
    w.content.maps.emplace("deck", deck);
    w.content.worldMap.width = 10;
    w.content.worldMap.height = 10;
    SurveyLocation port;
    port.id = "port";
    // Ties the yard, where the character stands, to a point on the survey map.
    port.map = "yard";
    port.pos = {3, 3};
    w.content.worldMap.locations = {port};
}

TEST(ShipLeaving, LeaveGoesWhereTheOutcomeLeads) {
    struct Case {
        const char* what;
        ShipOutcome over;
        std::function<void(ShipWorld&)> setup;
        Events expected;
        std::string map;
        bool surveyed = false;
    };
    // The cases cover a boarding map, which wins over travel; travel alone; casting off, which
    // keeps the map but sets onWorldMap; a map id that does not exist; and no destination. In the
    // last two nobody moves and no event is sent, but the fight is closed all the same.
    const std::vector<Case> cases = {
        {"taken, to the deck map", ShipOutcome::Taken,
         [](ShipWorld& w) {
             w.raider().boardMap = "deck";
             w.raider().boardSpawn = "gangway";
             // Would lead back to the yard. The expected event goes to the deck, so the boarding
             // map takes precedence when both are given.
             w.raider().onBoard.travel = TravelEffect{"yard", "player_start"};
             // State left on the deck from before. It has to be gone after leaving, so that the
             // deck is entered afresh; the loop at the end of the test checks for it.
             w.world.objects.push_back(ObjectState{"deck", "hatch", true, {}, false, {}, false});
         },
         {ev::MapChanged{"yard", "deck", "gangway"}}, "deck"},
        {"taken, no deck map", ShipOutcome::Taken,
         [](ShipWorld& w) { w.raider().onBoard.travel = TravelEffect{"deck", "gangway"}; },
         {ev::MapChanged{"yard", "deck", "gangway"}}, "deck"},
        {"fled, cast off", ShipOutcome::Fled, [](ShipWorld& w) { w.raider().onFled.castOff = true; },
         {ev::WentToSurveyMap{}}, "yard", true},
        {"boarded, to no map at all", ShipOutcome::Boarded, [](ShipWorld& w) { w.raider().boardMap = "sunk"; }, {},
         "yard"},
        {"gave up, nowhere to go", ShipOutcome::GaveUp, [](ShipWorld&) {}, {}, "yard"},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        addShipDeckAndSurvey(w);
        c.setup(w);
        w.begin();
        // The outcome is written straight into the record, so reaching it runs no effects and the
        // events below come from Leave alone.
        w.fight().over = c.over;
        const Events events = w.order(ShipAction::Leave);
        EXPECT_EQ(events, c.expected) << c.what;
        EXPECT_FALSE(w.world.shipBattle) << c.what;
        EXPECT_EQ(w.world.map, c.map) << c.what;
        EXPECT_EQ(w.world.onWorldMap, c.surveyed) << c.what;
        for (const ObjectState& kept : w.world.objects) EXPECT_NE(kept.map, "deck") << c.what;
    }
}

// Adds a captain who can be hailed. The placement, the entity and the ship's hail share the id
// "captain_1", and the placement and entity name the template, which is where the dialogue hangs.
// Without giveDialogue() the captain is there but has nothing to say.
struct HailTest : ShipFightTest {
    HailTest() {
        NpcTemplate captain;
        captain.id = "captain";
        captain.name = "Captain";
        content.npcs["captain"] = captain;
        NpcPlacement placed;
        placed.id = "captain_1";
        placed.templateId = "captain";
        placed.pos = {4, 2};
        content.maps.at("yard").npcs = {placed};
        Entity e;
        e.id = 2;
        e.instance = "captain_1";
        e.templateId = "captain";
        e.pos = {4, 2};
        world.entities.push_back(e);
        // Entity 2 was added by hand, so the counter is moved past it; otherwise the next entity
        // created could get the same id.
        world.nextEntityId = 3;
        raider().hail = "captain_1";
    }
    // Gives the captain a dialogue of one node whose effects run as soon as the hail opens it. Its
    // single choice keeps the conversation open until somebody answers, which the tests below rely
    // on.
    void giveDialogue(Effects startEffects) {
        DialogueNode start;
        start.id = "start";
        start.effects = std::move(startEffects);
        DialogueChoice bye;
        bye.text = "Over and out.";
        start.choices = {bye};
        DialogueDoc talk;
        talk.id = "parley";
        talk.start = "start";
        talk.nodes = {start};
        content.dialogues["parley"] = talk;
        content.npcs["captain"].dialogue = "parley";
        content.generation = test::freshGeneration();  // the template look-up is cached per generation
    }
};

TEST_F(HailTest, AHailIsNoMoveInTheFight) {
    begin();
    const Pcg32 untouched = world.rng;
    Events events = order(ShipAction::Hail);
    EXPECT_TRUE(eventsOf<ev::ShipShot>(events).empty());
    // Without a dialogue the hail is still accepted and logged, but it makes no move: the round
    // stays at 1 and they do not shoot.
    EXPECT_EQ(fight().log, std::vector<std::string>{"Nobody answers."});
    EXPECT_EQ(fight().round, 1);

    giveDialogue({});
    events = order(ShipAction::Hail);
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(eventsOf<ev::ConversationStarted>(events).size(), 1u);
    EXPECT_EQ(fight().log.size(), 1u);
    EXPECT_EQ(fight().round, 1);
    EXPECT_TRUE(world.rng == untouched);
    EXPECT_EQ(why(ShipAction::Evade), "on the comms");
    // An outcome would normally allow Leave, but the open conversation is checked first and has to
    // end before anybody can go.
    fight().over = ShipOutcome::LetGo;
    EXPECT_EQ(why(ShipAction::Leave), "on the comms");
}

TEST_F(HailTest, APeaceMadeOverTheCommsEndsTheFightThere) {
    Effects peace;
    peace.ship = ShipFightEffect{"", false, true};
    giveDialogue(peace);
    begin();
    const Events events = order(ShipAction::Hail);
    // The effects of the first node ran within the Hail order, so the fight is already gone while
    // the conversation that ended it goes on.
    EXPECT_FALSE(world.shipBattle);
    EXPECT_TRUE(world.conversation);
    EXPECT_EQ(eventsOf<ev::ShipFightOver>(events), std::vector<ev::ShipFightOver>{{ShipOutcome::Peace}});
}

// An outcome's effects may settle the fight or begin another; the order that reached the outcome leaves the
// new record as the effects made it.
TEST_F(ShipFightTest, OutcomeEffectsMayBeginANewFightInsideTheOrder) {
    OtherShip second;
    second.id = "second";
    second.name = "The Second";
    second.text = "Another sail.";
    content.config.ship.ships.push_back(second);
    raider().onLost.ship = ShipFightEffect{"second", false, false};
    raider().onDestroyed.ship = ShipFightEffect{"second", false, false};

    // Sunk in their reply: the reply does not count a round of the fight that replaced ours.
    begin();
    setVar("our_hull", 1);
    seedWhere([](Pcg32& r) { return !r.chance(40) && r.chance(35) && !r.chance(25); });
    Events events = order(ShipAction::Fire);
    EXPECT_EQ(eventsOf<ev::ShipFightOver>(events), std::vector<ev::ShipFightOver>{{ShipOutcome::Lost}});
    EXPECT_EQ(eventsOf<ev::ShipFightStarted>(events), std::vector<ev::ShipFightStarted>{{"second"}});
    // The new record is untouched by the rest of the old order: still round 1, and a log with its
    // own opening text but no line about our loss.
    EXPECT_EQ(fight(), (ShipBattle{"second", 30, 10, 10, 2, 1, false, false, ShipOutcome::None, {"Another sail."}}));

    // Sunk by our shot: the same.
    world.shipBattle.reset();
    // Our hull variable is still 0 from the first half. That does not matter here, because our
    // shot decides the fight before they can reply.
    begin();
    fight().hull = 1;
    seedWhere([](Pcg32& r) { return r.chance(40); });
    events = order(ShipAction::Fire);
    EXPECT_EQ(fight().ship, "second");
    EXPECT_EQ(fight().round, 1);
    EXPECT_EQ(fight().log, std::vector<std::string>{"Another sail."});
}

TEST_F(ShipFightTest, PeaceMadeWhenTheyStrikeLeavesNothingForTheReply) {
    raider().hull = 10;
    raider().yieldAt = 50;
    raider().onYield.ship = ShipFightEffect{"", false, true};
    begin();
    // Half of the hull of 10 meets the threshold of 50, so they strike in the reply to our next
    // order.
    fight().hull = 5;
    const Pcg32 untouched = world.rng;
    const Events events = order(ShipAction::Evade);
    EXPECT_FALSE(world.shipBattle);
    // Neither evading nor striking draws, and once peace has removed the record the reply must
    // stop there, without a shot that would move the stream or touch a fight that no longer
    // exists.
    EXPECT_TRUE(world.rng == untouched);
    EXPECT_EQ(narration(events), (std::vector<std::string>{"The Raider strikes its colours.",
                                                           "The Raider goes on its way, and so do you."}));
}

// Two worlds built alike get the same orders and must agree after each one. Nothing is copied
// between them, so a result that depended on anything outside the world and its content would show
// up as a difference.
TEST(ShipPeers, TwoWorldsGivenTheSameOrdersStayInStep) {
    ShipWorld a;
    ShipWorld b;
    for (ShipWorld* w : {&a, &b}) {
        w->raider().hull = 60;
        w->raider().stats = {10, 10, 6, 1, 0, 0, 5};
        w->raider().yieldAt = 20;
        w->raider().boardMap = "deck";
        w->content.config.ship.base = {10, 10, 5, 0, 8, 0, 10};
        w->begin();
    }
    const std::vector<cmd::ShipOrder> orders = {
        {ShipAction::Fire, ShipPart::Engines}, {ShipAction::Evade}, {ShipAction::Close},
        {ShipAction::Fire, ShipPart::Guns},    {ShipAction::Patch}, {ShipAction::Fire},
        {ShipAction::Flee},                    {ShipAction::Board}, {ShipAction::Leave}};
    int accepted = 0;
    // The nine orders are gone through more than four times. Some are refused along the way, such
    // as boarding a ship under way, and both worlds must then refuse alike.
    for (int i = 0; i < 40; ++i) {
        const cmd::ShipOrder& o = orders[static_cast<std::size_t>(i) % orders.size()];
        // Looking at one world is enough, since the comparisons below would already have reported
        // a difference. A new fight starts in both, so the remaining orders keep having something
        // to act on.
        if (!a.world.shipBattle) {
            a.begin();
            b.begin();
        }
        CommandCheck ca;
        CommandCheck cb;
        const Events ea = a.world.submit(a.content, o, 0, &ca);
        const Events eb = b.world.submit(b.content, o, 0, &cb);
        EXPECT_EQ(ca.ok, cb.ok) << i;
        EXPECT_EQ(ea, eb) << i;
        // Events can agree while hidden state does not, so the hashes are compared after each
        // order, refused ones included; the index printed is that of the first order where the
        // worlds part.
        EXPECT_EQ(stateHash(a.world), stateHash(b.world)) << i;
        accepted += ca.ok ? 1 : 0;
    }
    // Two worlds that refused everything would also agree, so a minimum of accepted orders keeps
    // the test from passing without a fight.
    EXPECT_GT(accepted, 5);
}

}  // namespace
}  // namespace qm
