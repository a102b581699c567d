/*
 * Runs the rules for what happens when someone falls: death, knockout, co-op downs, yielding and
 * breaking, finishing a downed NPC and putting one in irons. Each test builds a small arena, often
 * starts a fight, drops or hurts an entity and then compares events, the turn order, the party
 * records, loot on the ground and the capture variable. downOrKill is the usual way in, while
 * checkMorale, setDowned, finishDowned and restrain are also called directly. Entity ids and
 * player indexes are different things here: player entity 1 is index 0 in restrain and in the
 * party records. Since startFight adds events of its own, tests that compare exact lists clear
 * them after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/downs.h"
#include "sim/variables.h"
#include "tests/rules/fight_fixture.h"

namespace qm {
namespace {

using Events = test::Events;

// Rook (capture variable "rook_fate", breaks below 30 %) and Vex, a leader; stims, a quest idol and irons.
struct Downs : test::Arena {
    Downs() {
        // Rook must already be in the arena's content, as at() throws on an unknown id; the other
        // two templates are added here.
        NpcTemplate& rook = content.npcs.at("rook");
        rook.breakAtPercent = 30;
        rook.xpValue = 10;
        rook.capture = CaptureDef{"rook_fate", 0, 0, ""};
        NpcTemplate vex;
        vex.id = "vex";
        vex.name = "Vex";
        vex.leader = true;
        content.npcs.emplace("vex", vex);
        // Calm gets no break share and no capture, which makes it the one that does not lose its
        // nerve when a leader falls.
        NpcTemplate calm;
        calm.id = "calm";
        calm.name = "Calm";
        content.npcs.emplace("calm", calm);

        VariableDef fate;
        fate.id = "rook_fate";
        fate.type = VarType::Enum;
        // The variable holds an index into this list, so the order matters: "alive" is 0, the
        // value tests expect when nothing was recorded, and "dead" is 4.
        fate.values = {"alive", "yielded", "out", "wounded", "dead", "fled", "escaped", "delivered"};
        content.worldState.variables.push_back(fate);

        ItemDef stim;
        stim.id = "stim";
        stim.stackSize = 10;
        ItemDef idol;
        idol.id = "idol";
        // The quest category changes how the idol drops in co-op: one for everybody in place of
        // one per player.
        idol.category = ItemCategory::Quest;
        ItemDef irons;
        irons.id = "irons";
        irons.name = "Irons";
        content.items.emplace("stim", stim);
        content.items.emplace("idol", idol);
        content.items.emplace("irons", irons);
    }
    int32_t fate() { return variableValue(&world, content, "rook_fate"); }
    // Position 0 is taken to be rook_fate, so a variable put in front of it would make this look
    // up names in the wrong list.
    int32_t fateOf(const std::string& name) { return content.worldState.variables[0].valueIndex(name); }
};

// Downs is kept free of the test base class so that tests with several cases can build a new one
// for each round of the loop.
struct DownsTest : ::testing::Test, Downs {};

// ---------------------------------------------------------------------------------------------------------
// The last player down, co-op downs and deaths

TEST_F(DownsTest, KnockoutOfTheLastPlayer) {
    // A level of at least 5 is out of reach for the player in this test, so the knockout rule is
    // present but doesn't apply.
    Condition notYet;
    notYet.stat = ConditionStat::Level;
    notYet.gte = 5;
    struct Case {
        std::string name;
        std::optional<Condition> when;
        std::string line;
        bool knockedOut;
        std::string narration;
    };
    const std::vector<Case> cases = {
        {"always", std::nullopt, "", true, "You go down, and stay down. The fight's over."},
        {"own line", std::nullopt, "Lights out.", true, "Lights out."},
        {"when fails", notYet, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Downs t;
        KnockoutRules knockout;
        knockout.when = c.when;
        knockout.line = c.line;
        t.content.config.combat.knockout = knockout;
        t.addPlayer(1, {0, 0});
        t.add(2, {0, 1}, 0).companion = true;
        // The companion is made hostile as well, so the end of the test can show that a knockout
        // calms both sides.
        t.entity(2).combat->hostile = true;
        t.addNpc(3, "a", {3, 0}, true);
        t.world.startFight(t.content, 1, t.events);
        t.events.clear();
        // Below zero on purpose: the knockout has to bring the player back to exactly 1.
        t.entity(1).combat->hp = -4;
        t.world.downOrKill(t.content, 1, 3, t.events, false);
        if (c.knockedOut) {
            // The fight is reported as lost before the line is told, and nothing else may happen,
            // so no Died event.
            EXPECT_EQ(t.events, (Events{ev::FightOver{false}, ev::Narration{c.narration}}));
            EXPECT_EQ(t.entity(1).combat->hp, 1);
            EXPECT_FALSE(t.entity(1).combat->dead);
            EXPECT_FALSE(t.entity(2).combat->hostile);
            EXPECT_FALSE(t.entity(3).combat->hostile);
            EXPECT_FALSE(t.world.battle);
            EXPECT_FALSE(t.world.gameOver);
        } else {
            // An ordinary death when the condition fails. Here downOrKill doesn't end the game by
            // itself; gameOver is asserted after checkFightOver has run.
            EXPECT_EQ(t.events.front(), SimEvent{(ev::Died{1, 3})});
            EXPECT_TRUE(t.entity(1).combat->dead);
            EXPECT_TRUE(t.world.checkFightOver(t.content, t.events));
            EXPECT_TRUE(t.world.gameOver);
        }
    }
}

TEST_F(DownsTest, CoopPlayerGoesDownOnlyWithAGetUpShare) {
    for (const int32_t getUp : {0, 20}) {
        SCOPED_TRACE(getUp);
        Downs t;
        t.content.config.coopGetUpPercent = getUp;
        // Player 1 stays on their feet, so player 2 is not the last one down and the knockout rule
        // isn't involved.
        t.addPlayer(1, {0, 0});
        t.addPlayer(2, {0, 1});
        t.addNpc(3, "a", {3, 0}, true);
        t.world.startFight(t.content, 1, t.events);
        t.events.clear();
        t.entity(2).inventory = Inventory{{{"stim", 2}}};
        t.world.downOrKill(t.content, 2, 3, t.events, false);
        // A downed player is also marked dead and leaves the turn order. What differs from a real
        // death is the event, WentDown in place of Died, and that the inventory stays off the
        // ground.
        EXPECT_TRUE(t.entity(2).combat->dead);
        EXPECT_EQ(t.battle().order, (std::vector<uint32_t>{1, 3}));
        if (getUp == 0) {
            EXPECT_EQ(t.events, (Events{ev::Died{2, 3}}));
            EXPECT_EQ(t.world.ground.size(), 1u);
            continue;
        }
        EXPECT_EQ(t.events, (Events{ev::WentDown{2}}));
        EXPECT_TRUE(t.world.ground.empty());  // no loot for a player who will get up

        // The last hostile is removed by hand. checkFightOver has to come first, as the player
        // gets up in the combatTick that follows the end of the fight.
        t.entity(3).combat->dead = true;
        t.events.clear();
        t.world.checkFightOver(t.content, t.events);
        t.world.combatTick(t.content, t.events);
        EXPECT_EQ(t.events, (Events{ev::FightOver{true}, ev::GotUp{2, 4}}));
    }
}

TEST_F(DownsTest, DeathSetsTheCaptureVariableOnlyWhenItListsTheOutcome) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {3, 0}, true);
    world.downOrKill(content, 2, 1, events, false);
    EXPECT_EQ(fate(), fateOf("dead"));
    EXPECT_EQ(events.front(), SimEvent{(ev::Died{2, 1})});

    // With "dead" gone from the list, that outcome must leave the variable alone. It is set back
    // to 0 first because the death above left it at 4, an index the shorter list no longer has.
    content.worldState.variables[0].values = {"alive", "yielded"};
    world.setVariable(content, "rook_fate", 0);
    world.setCaptureState(content, "rook", "dead", events);
    // An id without a template is ignored, even with an outcome the list does contain.
    world.setCaptureState(content, "nobody", "yielded", events);
    EXPECT_EQ(fate(), 0);
    world.setCaptureState(content, "rook", "yielded", events);
    EXPECT_EQ(fate(), 1);
}

TEST_F(DownsTest, BossLastWordsAndBloodPool) {
    NpcTemplate& vex = content.npcs.at("vex");
    // The boss part is optional and has to be created before its fields are filled.
    vex.boss = BossDef{};
    vex.boss->deathLine = "Vex curses you with her last breath.";
    vex.boss->deathEffects.log = "The hall goes quiet.";
    vex.blood = "palette.ichor";
    content.config.combat.bloodDecal = "palette.blood";
    addPlayer(1, {0, 0});
    // Vex brings her own blood colour, which wins over the configured one.
    addNpc(2, "v", {3, 1}, true, 0, true, "vex");
    addNpc(3, "a", {4, 1}, true);
    addNpc(4, "b", {5, 1}, true, 0, false);  // no template: the configured colour
    world.downOrKill(content, 2, 0, events, false);
    const std::vector<std::string> lines = narrations();
    // More lines may follow the two that matter, so just a minimum is asked for; the assert also
    // guards the indexing below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Vex curses you with her last breath.");
    EXPECT_EQ(lines[1], "The hall goes quiet.");
    world.downOrKill(content, 4, 0, events, false);
    content.config.combat.bloodDecal.clear();
    world.downOrKill(content, 3, 0, events, false);  // Rook has no blood of its own: no pool
    // Three deaths leave two pools. With neither a colour of its own nor a configured one, Rook's
    // death adds no decal.
    EXPECT_EQ(world.decals, (std::vector<Decal>{{"arena", {3, 1}, "palette.ichor", "fx.pool"},
                                                {"arena", {5, 1}, "palette.blood", "fx.pool"}}));
}

TEST_F(DownsTest, ALeaderFallingBreaksItsSideButNotTheSteadyNorTheOtherSide) {
    // Entity 6 gets nerve 6 against this 5, so it stays steady although it shares Rook's template
    // with entity 4.
    content.config.attributeEffects.steadyAt = 5;
    content.config.attributeEffects.critStat = "nerve";
    addPlayer(1, {0, 0});
    Entity& companion = add(2, {0, 1}, 0);
    companion.companion = true;
    addNpc(3, "v", {4, 0}, true, 0, true, "vex");
    addNpc(4, "a", {4, 1}, true);
    addNpc(5, "calm", {4, 2}, true, 0, true, "calm");
    addNpc(6, "b", {5, 0}, true).sheet->attributes.push_back({"nerve", 6});
    // The record gives the companion Rook's template and with it a break share. It could break
    // like entity 4, so staying firm shows that the side matters.
    world.party.push_back(PartyMember{"rook", "arena", "a", 2, 0, 0, PartyStatus::Active, false});
    world.startFight(content, 1, events);
    events.clear();

    world.downOrKill(content, 3, 1, events, false);
    EXPECT_TRUE(entity(4).combat->broken);
    EXPECT_FALSE(entity(5).combat->broken);  // fights to the end
    EXPECT_FALSE(entity(6).combat->broken);  // steady
    EXPECT_FALSE(entity(2).combat->broken);
    // One line covers the whole side, however many of them break.
    EXPECT_EQ(narrations(), (std::vector<std::string>{"With Vex down, the rest lose their nerve."}));
    // Just the dead leader leaves the order; entity 4 is broken but still takes part in the fight.
    EXPECT_EQ(battle().order, (std::vector<uint32_t>{1, 2, 4, 5, 6}));
}

TEST_F(DownsTest, LootDropsOncePerPlayerInCoopAndOnceAlone) {
    for (const bool coop : {true, false}) {
        SCOPED_TRACE(coop);
        Downs t;
        t.addPlayer(1, {0, 0});
        if (coop) t.addPlayer(2, {0, 1});
        Entity& npc = t.addNpc(3, "a", {4, 1}, true);
        // The 10 is water and the second "stim" the weapon in hand, which names an item from the
        // list and so must not drop as one more.
        npc.inventory = Inventory{{{"stim", 3}, {"idol", 1}}, 10, "stim", "", "", "", {}};
        // Drop ids count up from here, so the expected names also fix the order in which things
        // are put down.
        t.world.nextDropId = 7;
        t.world.downOrKill(t.content, 3, 1, t.events, false);

        std::vector<GroundItem> expected;
        // The fourth argument is the index of the player the drop is meant for; nullopt leaves it
        // open to anyone.
        auto item = [](int id, std::string what, int32_t count, std::optional<uint8_t> who, int32_t water) {
            return GroundItem{"dropped_" + std::to_string(id), "arena", {4, 1}, {std::move(what), count}, who, water};
        };
        if (coop) {
            // Two players get a full stack of 3 stims each, the quest idol lies there once for
            // both, and each gets 10 water as a drop with an empty stack: ids 7 to 11.
            expected = {item(7, "stim", 3, 0, 0), item(8, "stim", 3, 1, 0), item(9, "idol", 1, std::nullopt, 0),
                        item(10, "", 1, 0, 10), item(11, "", 1, 1, 10)};
        } else {
            // Alone, nothing is doubled or reserved, and the water is not dropped; it stays on the
            // body, as the last check shows.
            expected = {item(7, "stim", 3, std::nullopt, 0), item(8, "idol", 1, std::nullopt, 0)};
        }
        EXPECT_EQ(t.world.ground, expected);
        EXPECT_TRUE(t.entity(3).inventory->items.empty());
        EXPECT_TRUE(t.entity(3).inventory->weapon.empty());
        EXPECT_EQ(t.entity(3).inventory->water, coop ? 0 : 10);
    }
}

TEST_F(DownsTest, KillExperienceGoesToThePlayersThroughACompanionsLeader) {
    addPlayer(1, {0, 0});
    addPlayer(2, {0, 1});
    Entity& companion = add(3, {0, 2}, 0);
    companion.companion = true;
    // The 1 after the entity id is the index of the leading player, here entity 2. Without this
    // record the companion's kill couldn't be traced to a player.
    world.party.push_back(PartyMember{"calm", "arena", "c", 3, 1, 0, PartyStatus::Active, false});
    addNpc(4, "a", {4, 0}, true);
    addNpc(5, "b", {4, 1}, true);
    addNpc(6, "d", {4, 2}, true);

    world.downOrKill(content, 4, 3, events, false);
    // Both players get Rook's full 10, not a share of it, and the companion who struck the blow
    // gets none.
    EXPECT_EQ(entity(1).sheet->xp, 10);
    EXPECT_EQ(entity(2).sheet->xp, 10);
    EXPECT_EQ(entity(3).sheet->xp, 0);

    world.downOrKill(content, 5, 6, events, false);  // an NPC's kill pays nobody
    // Still 10 from the first kill: the second one added nothing.
    EXPECT_EQ(entity(1).sheet->xp, 10);
    EXPECT_EQ(entity(6).sheet->xp, 0);
}

TEST_F(DownsTest, PartyRecordsOfTheDead) {
    addPlayer(1, {0, 0});
    add(2, {0, 1}, 0).companion = true;
    Entity& prisoner = add(3, {0, 2}, 0);
    prisoner.companion = true;
    prisoner.prisoner = true;
    // Records are matched to the dead by entity id, 2 and 3 here. The last field marks a prisoner.
    world.party = {PartyMember{"calm", "arena", "c", 2, 0, 0, PartyStatus::Active, false},
                   PartyMember{"rook", "arena", "a", 3, 0, 0, PartyStatus::Active, true}};
    world.downOrKill(content, 2, 0, events, false);
    world.downOrKill(content, 3, 0, events, false);
    EXPECT_EQ(world.party[0].status, PartyStatus::Dead);
    EXPECT_EQ(world.party[1].status, PartyStatus::Left);  // a prisoner leaves, it does not die with the party
}

// ---------------------------------------------------------------------------------------------------------
// Morale and downs

TEST_F(DownsTest, MoraleYieldsBelowTheYieldShareAndBreaksBelowTheBreakShare) {
    // Yielding shows as downed 1, breaking as the broken flag. Both comparisons are strict: 10 HP
    // is not below 25 % of 40, but it is below 30 %, so the third case breaks, while 12 HP is
    // exactly 30 % and holds.
    struct Case {
        int32_t hp;
        int32_t yieldAt;
        int32_t breakAt;
        int32_t downed;
        bool broken;
    };
    // 40 HP at most: 9 x 100 < 25 x 40 yields, 10 x 100 does not.
    const std::vector<Case> cases = {{9, 25, 0, 1, false}, {10, 25, 0, 0, false}, {10, 25, 30, 0, true},
                                     {12, 0, 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Downs t;
        // A base of 40 makes the most HP 40, which the numbers in the cases rely on.
        t.content.config.combat.hpBase = 40;
        t.content.npcs.at("rook").capture->yieldAtPercent = c.yieldAt;
        t.content.npcs.at("rook").breakAtPercent = c.breakAt;
        t.addPlayer(1, {0, 0});
        t.addNpc(2, "a", {3, 0}, true).combat->hp = c.hp;
        // Morale is checked without a fight having been started, so this call must not count on
        // world.battle being there.
        t.world.checkMorale(t.content, 2, t.events);
        EXPECT_EQ(t.entity(2).combat->downed, c.downed);
        EXPECT_EQ(t.entity(2).combat->broken, c.broken);
        // Whoever yields doesn't break as well: the first case expects the surrender line alone.
        if (c.downed == 1) {
            EXPECT_EQ(t.narrations(), (std::vector<std::string>{"Rook drops the weapon and puts both hands up."}));
            EXPECT_EQ(t.fate(), t.fateOf("yielded"));
        }
        if (c.broken) {
            EXPECT_EQ(t.narrations(), (std::vector<std::string>{"Rook breaks and runs."}));
        }
    }
}

TEST_F(DownsTest, DownedTypesNarrateAndReport) {
    // Type 1 has yielded, 2 is out cold and 3 is wounded. A yield line of the template's own
    // replaces the stock text. An NPC that wasn't placed has no template, so no name is told and
    // no outcome is recorded.
    struct Case {
        int32_t type;
        bool placed;
        std::string yieldLine;
        std::string narration;
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {1, true, "", "Rook drops the weapon and puts both hands up.", "yielded"},
        {1, true, "Fine! Fine.", "Fine! Fine.", "yielded"},
        {2, true, "", "Rook goes down and stays down. Breathing.", "out"},
        {3, true, "", "Rook goes down, bleeding, alive. Mostly.", "wounded"},
        {3, false, "", "They goes down, bleeding, alive. Mostly.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narration);
        Downs t;
        t.content.npcs.at("rook").capture->yieldLine = c.yieldLine;
        t.addPlayer(1, {0, 0});
        t.addNpc(2, "a", {3, 0}, true, 0, c.placed);
        // A second hostile keeps the fight going; without it the battle would end and there would
        // be no turn order left to look at.
        t.addNpc(3, "b", {3, 1}, true);
        t.world.startFight(t.content, 1, t.events);
        t.events.clear();
        // Negative HP and a path under way are set up to be undone: a downed NPC is alive with 1
        // HP and goes nowhere.
        t.entity(2).combat->hp = -3;
        t.entity(2).path = {{4, 0}};
        t.world.setDowned(t.content, 2, c.type, t.events);
        const CombatState& down = *t.entity(2).combat;
        EXPECT_EQ(down.downed, c.type);
        EXPECT_EQ(down.hp, 1);
        EXPECT_FALSE(down.hostile);
        EXPECT_TRUE(t.entity(2).path.empty());
        EXPECT_EQ(t.battle().order, (std::vector<uint32_t>{1, 3}));
        EXPECT_EQ(t.narrations(), (std::vector<std::string>{c.narration}));
        // The event carries the type even when there is no capture variable to set, as in the last
        // case.
        EXPECT_EQ(t.all<ev::CaptureOutcome>(), (std::vector<ev::CaptureOutcome>{{2, c.type}}));
        EXPECT_EQ(t.fate(), c.outcome.empty() ? 0 : t.fateOf(c.outcome));
    }
}

TEST_F(DownsTest, DowningTheLastHostileEndsTheFightAndPlayersAreNeverDowned) {
    addPlayer(1, {0, 0});
    addNpc(2, "a", {3, 0}, true);
    world.startFight(content, 1, events);
    events.clear();
    // A call for a player is dropped without any event; players go down through downOrKill.
    world.setDowned(content, 1, 2, events);
    EXPECT_TRUE(events.empty());
    world.setDowned(content, 2, 2, events);
    // Downing the last hostile ends the fight within the same call, and it counts as won although
    // nobody died.
    EXPECT_EQ(events.back(), SimEvent{ev::FightOver{true}});
    EXPECT_FALSE(world.battle);
}

TEST_F(DownsTest, FinishingADownedNpc) {
    addPlayer(1, {0, 0});
    // Finishing works on the downed whatever the type; 3 and 1 are tried here. The second NPC has
    // no template, which is why the line says "them".
    addNpc(2, "a", {3, 0}, false).combat->downed = 3;
    addNpc(3, "b", {3, 1}, false, 0, false).combat->downed = 1;
    world.finishDowned(content, 1, 2, events);
    world.finishDowned(content, 1, 3, events);
    // The narration comes before the Died event, so the player reads the deed ahead of its result.
    EXPECT_EQ(events[0], SimEvent{ev::Narration{"You finish Rook where they lie."}});
    EXPECT_EQ(events[1], SimEvent{(ev::Died{2, 1})});
    EXPECT_EQ(narrations().back(), "You finish them where they lie.");
    EXPECT_TRUE(entity(2).combat->dead);
    // Death clears the downed type, so a body no longer counts as someone to be finished or taken
    // alive.
    EXPECT_EQ(entity(2).combat->downed, 0);

    events.clear();
    world.finishDowned(content, 1, 2, events);  // the dead are finished already
    EXPECT_TRUE(events.empty());
}

// ---------------------------------------------------------------------------------------------------------
// Irons

TEST_F(DownsTest, RestrainNeedsTheIrons) {
    // An empty inventory, not a missing one: the refusals below are about the irons. In restrain
    // the 0 is the player's index, not an entity id.
    addPlayer(1, {0, 0}).inventory = Inventory{};
    addNpc(2, "a", {1, 0}, false).combat->downed = 1;
    EXPECT_FALSE(world.restrain(content, 0, 2, events));  // no irons configured: nobody is taken alive
    EXPECT_TRUE(events.empty());

    content.config.combat.restraint = "irons";
    EXPECT_FALSE(world.restrain(content, 0, 2, events));
    // "chain" has no item definition, so the line falls back to the id where the irons are told by
    // name.
    content.config.combat.restraint = "chain";
    EXPECT_FALSE(world.restrain(content, 0, 2, events));
    EXPECT_EQ(narrations(), (std::vector<std::string>{"You'll need Irons for that.", "You'll need chain for that."}));
    EXPECT_FALSE(entity(2).prisoner);
}

TEST_F(DownsTest, RestrainMakesAPrisonerCompanionDownedOrNot) {
    content.config.combat.restraint = "irons";
    // Two irons for two prisoners, so the second one uses up the stack; the stims before it must
    // stay untouched.
    addPlayer(1, {0, 0}).inventory = Inventory{{{"stim", 1}, {"irons", 2}}};
    Entity& npc = addNpc(2, "a", {1, 0}, true);
    // The seat is there to be cleared: a prisoner walks with the party and must not stay tied to a
    // stool.
    npc.seat = "stool";
    EXPECT_TRUE(world.restrain(content, 0, 2, events));
    EXPECT_EQ(events, (Events{ev::Narration{"Irons on Rook."}, ev::Restrained{2, "rook"}}));
    EXPECT_EQ(entity(1).inventory->items, (std::vector<ItemStack>{{"stim", 1}, {"irons", 1}}));
    const Entity& p = entity(2);
    EXPECT_TRUE(p.companion && p.prisoner);
    // The instance is emptied and moves into the party record as the home, "a", so the NPC is
    // found through the record from now on.
    EXPECT_TRUE(p.instance.empty());
    EXPECT_TRUE(p.seat.empty());
    // This NPC was standing and hostile; the irons make it count as yielded. One already downed
    // keeps its type, as the 2 at the end shows.
    EXPECT_EQ(p.combat->downed, 1);
    EXPECT_FALSE(p.combat->hostile);
    EXPECT_EQ(world.party, (std::vector<PartyMember>{{"rook", "arena", "a", 2, 0, 0, PartyStatus::Active, true}}));
    // Its template still resolves, now through the party record.
    ASSERT_TRUE(world.npcTemplateOf(content, p));
    EXPECT_EQ(world.npcTemplateOf(content, p)->id, "rook");

    // The last pair of irons goes with its stack; a prisoner is not put in irons twice.
    EXPECT_FALSE(world.restrain(content, 0, 2, events));
    addNpc(3, "b", {2, 0}, false).combat->downed = 2;
    EXPECT_TRUE(world.restrain(content, 0, 3, events));
    EXPECT_EQ(entity(1).inventory->items, (std::vector<ItemStack>{{"stim", 1}}));
    EXPECT_EQ(entity(3).combat->downed, 2);
}

// A second prisoner of the same template gets its own record; only t's own record or one no longer active
// is taken up again, and then with t's home.
TEST_F(DownsTest, PrisonersOfOneTemplateKeepTheirOwnPartyRecords) {
    content.config.combat.restraint = "irons";
    addPlayer(1, {0, 0}).inventory = Inventory{{{"irons", 5}}};
    addPlayer(2, {0, 1}).inventory = Inventory{{{"irons", 5}}};
    addNpc(3, "a", {1, 0}, false);
    addNpc(4, "b", {2, 0}, false);
    addNpc(5, "c", {3, 0}, false);
    // An old record for the same template, left behind by an entity that isn't in this world. The
    // 40 is there to show what survives when the record is taken up.
    world.party.push_back(PartyMember{"rook", "old_map", "z", 99, 0, 40, PartyStatus::Left, true});

    EXPECT_TRUE(world.restrain(content, 0, 3, events));
    EXPECT_EQ(world.party.size(), 1u);
    // Map, home, entity and status are replaced, but the 40 stays: the record is reused, not
    // written anew.
    EXPECT_EQ(world.party[0], (PartyMember{"rook", "arena", "a", 3, 0, 40, PartyStatus::Active, true}));

    EXPECT_TRUE(world.restrain(content, 1, 4, events));
    ASSERT_EQ(world.party.size(), 2u);
    // The active record of the first prisoner is left as it was. The second gets a new one,
    // starting at 0 and led by player index 1.
    EXPECT_EQ(world.party[0], (PartyMember{"rook", "arena", "a", 3, 0, 40, PartyStatus::Active, true}));
    EXPECT_EQ(world.party[1], (PartyMember{"rook", "arena", "b", 4, 1, 0, PartyStatus::Active, true}));
    // Looking up by entity has to tell the two apart, since both records carry the template id
    // "rook".
    EXPECT_EQ(world.findCompanionByEntity(3)->homeInstance, "a");
    EXPECT_EQ(world.findCompanionByEntity(4)->homeInstance, "b");

    // The first prisoner dies: its record is left, and the next prisoner takes it up with its own home.
    world.downOrKill(content, 3, 0, events, false);
    EXPECT_TRUE(world.restrain(content, 0, 5, events));
    ASSERT_EQ(world.party.size(), 2u);
    // The record is reused in place, so the other prisoner's stays at position 1 with its own
    // entity. The 40 has now passed through three owners.
    EXPECT_EQ(world.party[0], (PartyMember{"rook", "arena", "c", 5, 0, 40, PartyStatus::Active, true}));
    EXPECT_EQ(world.party[1].entity, 4u);
}

}  // namespace
}  // namespace qm
