/*
 * Exercises the rules that move a character or the world forward: experience and levels, quest
 * stages, companion approval, watched zones, dialogue rewards, worn items and chem bonuses. Tests
 * build a small ContentDB and World by hand, mostly from test::yardContent() and onePlayer(), then
 * call the rule and compare the returned or appended events and the changed state with exact
 * values. Approval and watch tests share the larger fixtures Companions and Watched, whose
 * constructors set up both content and world. Several tests make calls in sequence on one world,
 * so later expectations depend on what earlier calls left behind.
 */
#include "rules/progress.h"

#include <gtest/gtest.h>

#include "../sim/sim_fixture.h"
#include "content/content_db.h"
#include "rules/effects.h"
#include "sim/clock.h"

namespace qm {
namespace {

// An empty instance makes a player; any other name becomes both the instance and the templateId.
// Sheet, inventory and combat are all filled in because tests and rules reach through them with ->
// or *.
Entity person(uint32_t id, const std::string& instance) {
    Entity e;
    e.id = id;
    e.instance = instance;
    e.templateId = instance.empty() ? "player" : instance;
    e.sheet = CharacterSheet{};
    e.inventory = Inventory{};
    e.combat = CombatState{};
    return e;
}

World onePlayer() {
    World w;
    w.map = "yard";
    // Player 0 controls entity 1. Tests that add a second player use {1, 2} in the same way, so
    // player numbers and entity ids differ by one.
    w.players = {{0, 1}};
    w.entities = {person(1, "")};
    w.nextEntityId = 2;
    return w;
}

// Builds a perk with a single rank, so a sheet has to hold it at rank 1 for the effects to apply.
PerkDef perkWith(const std::string& id, PerkEffects effects) {
    PerkDef p;
    p.id = id;
    PerkRankDef rank;
    rank.effects = std::move(effects);
    p.ranks = {rank};
    return p;
}

TEST(GrantXp, SeveralLevelsAtOnceEachWithItsEventUpToTheTop) {
    ContentDB c = test::yardContent();
    c.config.levelXp = {100, 300};
    c.config.perkEveryLevels = 2;
    c.config.progression.skillPointsBase = 3;
    World w = onePlayer();
    // 350 passes both thresholds, 100 and 300, so one grant yields two events in level order. With
    // a perk every 2 levels, reaching level 2 gives one pick and level 3 gives none; each level
    // gives 3 skill points.
    const std::vector<SimEvent> expected{ev::LevelUp{1, 2, 1, 3}, ev::LevelUp{1, 3, 0, 3}};
    EXPECT_EQ(w.grantXp(c, 1, 350), expected);
    const CharacterSheet& s = *w.findEntity(1)->sheet;
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.xp, 350);
    EXPECT_EQ(s.perkPicks, 1);
    EXPECT_EQ(s.skillPoints, 6);
    EXPECT_TRUE(w.grantXp(c, 1, 1000).empty());  // the top level
    EXPECT_EQ(s.level, 3);
    // A zero grant and a grant to an id with no entity both return no events rather than failing.
    EXPECT_TRUE(w.grantXp(c, 1, 0).empty());
    EXPECT_TRUE(w.grantXp(c, 9, 50).empty());
}

TEST(GrantXp, PerksScaleTheGrantAndSkillPointsNeverGoNegative) {
    ContentDB c = test::yardContent();
    PerkEffects quick;
    quick.xpPercent = 50;
    c.perks.emplace("quick", perkWith("quick", quick));
    StatDef wits;
    wits.id = "wits";
    c.stats.attributes = {wits};
    c.config.levelXp = {10};
    c.config.perkEveryLevels = 1;  // every level
    c.config.progression.skillPointsBase = 1;
    c.config.progression.skillPointsAttribute = "wits";
    c.config.progression.skillPointsPerAttribute = 2;
    World w = onePlayer();
    CharacterSheet& s = *w.findEntity(1)->sheet;
    s.perks = {{"quick", 1}};
    s.attributes = {{"wits", -3}};
    // 11 xp plus 50 percent is 16.5, cut to 16, which passes the threshold of 10. Skill points
    // would be 1 + 2 * -3 = -5, so the level grants 0 instead of taking points away.
    EXPECT_EQ(w.grantXp(c, 1, 11), (std::vector<SimEvent>{ev::LevelUp{1, 2, 1, 0}}));
    EXPECT_EQ(s.xp, 16);
    EXPECT_EQ(s.skillPoints, 0);
}

TEST(PartyOf, APlayersExperienceIsSharedByEveryPlayer) {
    World w = onePlayer();
    w.players.push_back({1, 2});
    w.entities.push_back(person(2, ""));
    w.entities.push_back(person(3, "guard"));
    EXPECT_EQ(w.partyOf(2), (std::vector<uint32_t>{1, 2}));
    // Entity 3 is no player's character, so its party is itself alone and the players are left
    // out.
    EXPECT_EQ(w.partyOf(3), (std::vector<uint32_t>{3}));
}

// A quest of three stages: start, the end, and a later amendment of the end.
ContentDB questContent(bool repeatable) {
    ContentDB c = test::yardContent();
    QuestDef q;
    q.id = "well";
    q.repeatable = repeatable;
    QuestStage start;
    start.id = "start";
    start.effects.log = "You take the job.";
    QuestStage middle;
    middle.id = "middle";
    QuestStage done;
    done.id = "done";
    done.final = true;
    QuestStage amended;
    amended.id = "amended";
    amended.final = true;
    amended.amends = true;
    q.stages = {start, middle, done, amended};
    c.quests.emplace("well", q);
    QuestDef a;
    a.id = "apple";
    a.stages = {start};
    c.quests.emplace("apple", a);
    return c;
}

TEST(QuestStages, FirstMoveStartsFromNotStartedAndRunsTheStagesEffects) {
    const ContentDB c = questContent(false);
    World w = onePlayer();
    // The stored quest state is stamped 42, one more than this tick.
    w.tick = 41;
    std::vector<SimEvent> events;
    w.setQuestStage(c, "well", "start", 1, events);
    w.setQuestStage(c, "apple", "start", 1, events);
    w.setQuestStage(c, "well", "start", 1, events);  // there already
    // An unknown stage and an unknown quest are ignored: neither adds an event nor creates a quest
    // entry.
    w.setQuestStage(c, "well", "nowhere", 1, events);
    w.setQuestStage(c, "nothing", "start", 1, events);
    const std::vector<SimEvent> expected{ev::QuestStageChanged{"well", "not_started", "start", false},
                                         ev::Narration{"You take the job."},
                                         ev::QuestStageChanged{"apple", "not_started", "start", false},
                                         ev::Narration{"You take the job."}};
    EXPECT_EQ(events, expected);
    ASSERT_EQ(w.quests.size(), 2u);
    // Quests are kept ordered by id, not by when they began: "apple" was started second but comes
    // first.
    EXPECT_EQ(w.quests[0], (QuestState{"apple", "start", {"start"}, 42}));
    EXPECT_EQ(w.quests[1].quest, "well");
}

TEST(QuestStages, FinishedQuestsMoveOnlyToAmendsAndOnlyRepeatablesGoBackToTheStart) {
    struct Case {
        bool repeatable;
        std::vector<std::string> moves;
        std::string stage;
        std::vector<std::string> history;
    };
    // A refused move changes neither stage nor history. In the first case the second "start" is
    // dropped, while the repeatable quest accepts it and records "start" again, so history may
    // hold duplicates. The last case also shows that a quest can enter at "done" without passing
    // through "start".
    const Case cases[] = {
        {false, {"start", "middle", "start"}, "middle", {"start", "middle"}},
        {true, {"start", "middle", "start"}, "start", {"start", "middle", "start"}},
        {false, {"start", "done", "middle", "start"}, "done", {"start", "done"}},
        {false, {"start", "done", "amended"}, "amended", {"start", "done", "amended"}},
        {false, {"done", "amended", "done"}, "amended", {"done", "amended"}},  // the amendment is final too
    };
    for (const Case& k : cases) {
        const ContentDB c = questContent(k.repeatable);
        World w = onePlayer();
        std::vector<SimEvent> events;
        for (const std::string& m : k.moves) w.setQuestStage(c, "well", m, 1, events);
        ASSERT_EQ(w.quests.size(), 1u);
        EXPECT_EQ(w.quests[0].stage, k.stage) << k.moves.back();
        EXPECT_EQ(w.quests[0].history, k.history) << k.moves.back();
        EXPECT_EQ(questStage(&w, "well"), k.stage);
    }
}

// A companion led by player 0, whose charm is the approval attribute.
struct Companions {
    ContentDB c = test::yardContent();
    World w = onePlayer();
    Companions() {
        StatDef charm;
        charm.id = "charm";
        c.stats.attributes = {charm};
        // Each point of charm above the pivot adds 10 percent to a gain: charm 7 is 2 above 5, so
        // gains grow by 20 percent.
        c.config.progression.attributePivot = 5;
        c.config.attributeEffects.approvalStat = "charm";
        c.config.attributeEffects.approvalPerPoint = 10;
        NpcTemplate hand;
        hand.id = "hand";
        hand.companion = CompanionDef{};
        hand.companion->leaveBelow = -40;
        hand.companion->leaveLine = "That's it.";
        c.npcs.emplace("hand", hand);
        w.findEntity(1)->sheet->attributes = {{"charm", 7}};
        w.entities.push_back(person(2, ""));
        w.entities.back().companion = true;
        // The party entry points at entity 2, the companion body added just above, and is led by
        // player 0, whose entity holds the charm.
        w.party = {{"hand", "yard", "hand", 2, 0, 0, PartyStatus::Active, false}};
    }
};

TEST(Approval, GainsScaleWithTheLeadersAttributeLossesDoNot) {
    Companions f;
    std::vector<SimEvent> events;
    f.w.changeApproval(f.c, f.w.party[0], 5, "kind", "Nice.", events);
    f.w.changeApproval(f.c, f.w.party[0], -5, "", "", events);
    // The gain of 5 becomes 6 at 120 percent, while the loss of 5 is applied as it is, taking 6
    // down to 1. The event carries the approval before and after, not the difference.
    const std::vector<SimEvent> expected{ev::ApprovalChanged{"hand", "kind", 0, 6, "Nice."},
                                         ev::ApprovalChanged{"hand", "", 6, 1, ""}};
    EXPECT_EQ(events, expected);

    // Charm -5 is 10 below the pivot, which is minus 100 percent.
    f.w.findEntity(1)->sheet->attributes = {{"charm", -5}};  // scaled to nothing, a gain still counts 1
    events.clear();
    f.w.changeApproval(f.c, f.w.party[0], 1, "", "", events);
    EXPECT_EQ(f.w.party[0].approval, 2);
    f.w.party[0].leader = 3;  // no such player: unscaled
    f.w.changeApproval(f.c, f.w.party[0], 4, "", "", events);
    EXPECT_EQ(f.w.party[0].approval, 6);
}

TEST(Approval, ClampedToAHundredAndLeavingAtTheThreshold) {
    Companions f;
    // With no approval attribute named, gains are taken unscaled, so 95 + 10 tests the upper clamp
    // alone.
    f.c.config.attributeEffects.approvalStat.clear();
    PartyMember& m = f.w.party[0];
    m.approval = 95;
    std::vector<SimEvent> events;
    f.w.changeApproval(f.c, m, 10, "", "", events);
    EXPECT_EQ(m.approval, 100);
    m.approval = -30;
    events.clear();
    // Both the leader and the companion are in the turn order, so leaving has to take entity 2 out
    // of a running battle as well.
    f.w.battle = Battle{{1, 2}, 1, 1, 0};
    f.w.changeApproval(f.c, m, -10, "cruel", "Ugh.", events);
    // Reaching leaveBelow exactly is enough to leave: -30 - 10 = -40. The approval event comes
    // before the departure, which carries the template's leaveLine and a false flag, where a
    // dismissal carries true.
    const std::vector<SimEvent> expected{ev::ApprovalChanged{"hand", "cruel", -30, -40, "Ugh."},
                                         ev::CompanionLeft{"hand", "That's it.", false}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(m.status, PartyStatus::Left);
    EXPECT_EQ(f.w.battle->order, (std::vector<uint32_t>{1}));
}

TEST(CompanionStatus, DismissedGoesHomeAndTheDismissedAreFoundAgain) {
    Companions f;
    std::vector<SimEvent> events;
    f.w.setCompanionStatus(f.w.party[0], PartyStatus::Dismissed, "", events);
    EXPECT_EQ(events, (std::vector<SimEvent>{ev::CompanionLeft{"hand", "", true}}));
    // The entry stays in the party vector after dismissal and only its status changes, so the
    // lookup returns a pointer to that same element. findCompanion no longer finds it.
    EXPECT_EQ(findDismissedPartyMember(f.w.party, "hand"), &f.w.party[0]);
    EXPECT_EQ(findDismissedPartyMember(f.w.party, "other"), nullptr);
    EXPECT_EQ(f.w.findCompanion("hand"), nullptr);
}

// A watched yard: the town watches all but the gate's square, which anyone may cross once it's legal.
struct Watched {
    ContentDB c = test::yardContent();
    World w = onePlayer();
    Watched() {
        StatDef wits;
        wits.id = "wits";
        StatDef sneak;
        sneak.id = "sneak";
        c.stats.attributes = {wits};
        c.stats.skills = {sneak};
        c.config.watch.witsStat = "wits";
        c.config.theft.stealthSkill = "sneak";  // the fallback: the watch names no skill
        c.config.watch.baseChance = 5;
        c.config.watch.perWits = 3;
        c.config.watch.sneakDivisor = 3;
        c.config.watch.watchRange = 4;
        VariableDef legal;
        legal.id = "legal";
        c.worldState.variables = {legal};
        MapDoc& yard = c.maps.at("yard");
        Zone gate;
        gate.id = "gate_square";
        gate.from = {0, 0};
        gate.to = {0, 0};
        gate.watchedBy = "town";
        Condition isLegal;
        isLegal.var = "legal";
        isLegal.eq = 1;
        gate.allowedWhen = isLegal;
        Zone all;
        all.id = "everywhere";
        all.from = {0, 0};
        all.to = {5, 3};
        all.watchedBy = "town";
        Zone unwatched;
        unwatched.id = "plain";
        unwatched.from = {0, 0};
        unwatched.to = {5, 3};
        // Order matters, since the first watched zone that isn't allowed is the one reported. The
        // unwatched zone comes first to show it is passed over, and the gate precedes the zone
        // that also covers its square.
        yard.zones = {unwatched, gate, all};
        NpcTemplate guard;
        guard.id = "guard";
        guard.faction = "town";
        NpcTemplate thug;
        thug.id = "thug";
        thug.faction = "bandits";
        c.npcs.emplace("guard", guard);
        c.npcs.emplace("thug", thug);
        // The placement ties "far" and "near" to the guard template and so to the town faction,
        // because person() gives each entity its own instance name as templateId.
        for (const char* id : {"far", "near", "thug"}) {
            NpcPlacement p;
            p.id = id;
            p.templateId = std::string(id) == "thug" ? "thug" : "guard";
            yard.npcs.push_back(p);
        }
        auto add = [&](uint32_t id, const char* instance, TilePos pos, int32_t wits) {
            Entity e = person(id, instance);
            e.pos = pos;
            e.sheet->attributes = {{"wits", wits}};
            w.entities.push_back(e);
        };
        add(2, "far", {3, 0}, 4);
        add(3, "near", {1, 0}, 4);
        // The thug has the highest wits and stands close, yet belongs to another faction, so it
        // must never be picked as the town's watcher.
        add(4, "thug", {1, 1}, 9);
        w.findEntity(1)->sheet->skills = {{"sneak", 7}};
    }
};

TEST(CheckWatch, TheSharpestNearestWatcherAndItsChance) {
    Watched f;
    const WatchCheck seen = f.w.checkWatch(f.c, *f.w.findEntity(1));
    // Both guards have wits 4, so the nearer one, entity 3, wins although entity 2 comes first in
    // the list. The chance is 12 + 5 - 2 = 15, with 7 / 3 rounded down.
    EXPECT_EQ(seen, (WatchCheck{"gate_square", "town", 3, 4 * 3 + 5 - 7 / 3}));

    f.w.setVariable(f.c, "legal", 1);  // the gate's square is allowed now: the next watched zone holds
    EXPECT_EQ(f.w.checkWatch(f.c, *f.w.findEntity(1)).zone, "everywhere");

    f.w.findEntity(2)->sheet->attributes = {{"wits", 40}};
    // Wits count before distance, so the farther guard now wins. Its chance of 120 + 5 - 2 = 123
    // is capped at 100.
    EXPECT_EQ(f.w.checkWatch(f.c, *f.w.findEntity(1)), (WatchCheck{"everywhere", "town", 2, 100}));
    f.w.findEntity(2)->combat->dead = true;
    f.w.findEntity(3)->pos = {5, 3};  // out of range
    // A watched zone with nobody left to watch is still reported, with watcher 0 and chance -1,
    // which differs from the empty result given on the world map.
    EXPECT_EQ(f.w.checkWatch(f.c, *f.w.findEntity(1)), (WatchCheck{"everywhere", "town", 0, -1}));
    f.w.onWorldMap = true;
    EXPECT_EQ(f.w.checkWatch(f.c, *f.w.findEntity(1)), WatchCheck{});
}

TEST(DialogueXp, ANodePaysOnceWhoeverReadsItFirst) {
    World w = onePlayer();
    w.players.push_back({1, 2});
    Effects e;
    e.xp = 20;
    e.log = "Well said.";
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:hello", 2), e);
    // Entity 2 was paid first, and the payment counts for everyone: only the xp is zeroed for
    // entity 1, and the log line is kept.
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:hello", 1).xp, 0);
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:hello", 1).log, "Well said.");
    // The entry names player 0, who is entity 1, so entity 2 can still be paid for the same node.
    w.xpPaid.push_back("0/talk:bye");  // the per-player form is honoured when present
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:bye", 1).xp, 0);
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:bye", 2).xp, 20);
    EXPECT_EQ(w.payDialogueXpOnce(e, "talk:aside", 77).xp, 20);
    // An id that belongs to nobody, 77, is paid and recorded too. The list is sorted by text,
    // which puts "*" before "0".
    EXPECT_EQ(w.xpPaid, (std::vector<std::string>{"*/talk:aside", "*/talk:bye", "*/talk:hello", "0/talk:bye"}));
    Effects none;
    none.log = "Hm.";
    EXPECT_EQ(w.payDialogueXpOnce(none, "talk:hm", 1), none);
    // A node without xp leaves no record, so the count stays at 4.
    EXPECT_EQ(w.xpPaid.size(), 4u);
}

TEST(WornSlots, OnlySlotsWhoseItemIsGoneAreCleared) {
    Inventory inv;
    inv.items = {{"hat", 1}, {"coat", 2}};
    inv.weapon = "knife";
    inv.armor = "coat";
    inv.head = "hat";
    inv.trinket = "ring";
    // Knife and ring are not among the carried items, so those slots become empty strings; coat
    // and hat are still carried and stay worn.
    inv.unequipMissing();
    EXPECT_EQ(inv.weapon, "");
    EXPECT_EQ(inv.armor, "coat");
    EXPECT_EQ(inv.head, "hat");
    EXPECT_EQ(inv.trinket, "");
}

TEST(ChemBonuses, BonusesAndUnsatisfiedWithdrawalSumPerId) {
    ContentDB c = test::yardContent();
    ItemDef stim;
    stim.id = "stim";
    stim.chem = ItemChem{};
    stim.chem->bonuses = {{"agility", 2}, {"wits", 1}};
    stim.chem->addiction = "stim";
    ItemDef booze;
    booze.id = "booze";
    booze.chem = ItemChem{};
    booze.chem->addiction = "booze";
    booze.chem->withdrawal = {{"agility", -1}, {"nerve", -2}};
    c.items.emplace("stim", stim);
    c.items.emplace("booze", booze);
    CharacterSheet s;
    // "ghost" matches no item set up here and adds nothing. The running stim satisfies the stim
    // habit, while no running chem satisfies the booze habit, so booze's withdrawal applies.
    s.chems = {{"stim", 100}, {"ghost", 100}};
    s.habits = {{"booze", "booze", 0}, {"stim", "stim", 0}};
    refreshChemBonuses(c, s);
    // Agility is 2 - 1 = 1, merged into one entry. Entries keep the order in which each id first
    // appears, bonuses before withdrawal.
    EXPECT_EQ(s.dosed, (std::vector<StatValue>{{"agility", 1}, {"wits", 1}, {"nerve", -2}}));
    s.chems.clear();
    s.habits.clear();
    // The bonuses are rebuilt from scratch on each refresh, so clearing chems and habits leaves
    // nothing from the earlier call.
    refreshChemBonuses(c, s);
    EXPECT_TRUE(s.dosed.empty());
}

}  // namespace
}  // namespace qm
