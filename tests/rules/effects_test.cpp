/*
 * Runs Effects records against a small yard world and checks two results: the exact list of events
 * returned and the state left in the world. Content comes from effectsContent and the world from
 * yardWorld; apply then passes both to World::applyEffects and hands back the events of that one
 * call. Event lists are mostly compared whole, so the order of steps is part of what is tested,
 * and an empty list means that nothing reportable happened. Tests that need other content change
 * their own copy before applying anything. Several tests call apply repeatedly on one world, so
 * later expectations build on what earlier calls left behind.
 */
#include "rules/effects.h"

#include <gtest/gtest.h>

#include "../sim/sim_fixture.h"
#include "content/content_db.h"
#include "rules/progress.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/variables.h"

namespace qm {
namespace {

// The yard with numbers to change, a guard and a hand who can join, tagged contraband and a habit-forming
// drink, a town and its friends, and a lockable shed.
ContentDB effectsContent() {
    ContentDB c = test::yardContent();
    // With 1440 ticks to a day an hour is 60 ticks. The clock tests depend on this number and also
    // write it out as a literal.
    c.config.ticksPerDay = 1440;

    VariableDef count;
    count.id = "count";
    count.type = VarType::Int;
    // The upper limit is what the clamping cases run into: setting 90 stores 50, and adding 5 at
    // 50 changes nothing.
    count.max = 50;
    VariableDef mood;
    mood.id = "mood";
    mood.type = VarType::Enum;
    // An enum variable is stored as an index into this list, so "angry" reads back as 2.
    // Reordering the names breaks the expected numbers.
    mood.values = {"calm", "tense", "angry"};
    VariableDef flag;
    flag.id = "flag";
    c.worldState.variables = {count, mood, flag};

    for (const char* id : {"town", "farm", "bandits"}) {
        FactionDef f;
        f.id = id;
        c.factions.emplace(id, f);
    }
    // The link is declared on town only. A change to town spills over to farm at half strength,
    // while a change to farm leaves town alone.
    c.factions["town"].allies = {"farm"};

    NpcTemplate guard;
    guard.id = "guard";
    guard.name = "Guard";
    guard.faction = "town";
    // The clerk shares the guard's faction but isn't a trader, which lets the talk tests tell
    // faction effects from trade effects.
    guard.trader = true;
    NpcTemplate clerk;
    clerk.id = "clerk";
    clerk.name = "Clerk";
    clerk.faction = "town";
    NpcTemplate thug;
    thug.id = "thug";
    thug.name = "Thug";
    thug.faction = "bandits";
    NpcTemplate hand;
    hand.id = "hand";
    hand.name = "Hand";
    hand.companion = CompanionDef{};
    hand.companion->startingApproval = 10;
    // Both "kind" entries answer the same tag, one after the other, for 5 and then 2 points. The
    // -30 is large enough to push a low approval under leaveBelow in a single step.
    hand.companion->reactions = {{"kind", 5, "Good of you."}, {"cruel", -30, "No."}, {"kind", 2, "Again."}};
    hand.companion->leaveBelow = -20;
    hand.companion->leaveLine = "I'm done.";
    // The templates are locals, but each is copied into the map through its pointer, so nothing
    // refers to them after the function returns.
    for (const NpcTemplate* t : {&guard, &clerk, &thug, &hand}) c.npcs.emplace(t->id, *t);

    MapDoc& yard = c.maps.at("yard");
    for (const char* id : {"guard", "clerk", "thug", "hand"}) {
        NpcPlacement p;
        p.id = id;
        // Placement id and template id are the same string here, and yardWorld relies on that when
        // it passes one id for both.
        p.templateId = id;
        yard.npcs.push_back(p);
    }
    ObjectPlacement shed;
    shed.id = "shed";
    shed.templateId = "chest";
    shed.pos = {4, 0};
    yard.objects.push_back(shed);

    ItemDef knife;
    knife.id = "knife";
    knife.tags = {"contraband"};
    knife.equip = EquipSlot::Weapon;
    c.items.emplace("knife", knife);
    ItemDef drink;
    drink.id = "drink";
    drink.chem = ItemChem{};
    drink.chem->addiction = "drink";
    c.items.emplace("drink", drink);

    GamblingTable pips;
    pips.id = "pips";
    pips.name = "The Pips";
    pips.minStake = 3;
    pips.dealer = "Mags";
    c.config.tables = {pips};
    OtherShip cutter;
    cutter.id = "cutter";
    cutter.name = "The Cutter";
    cutter.hull = 40;
    cutter.startRange = 1;
    c.config.ship.ships = {cutter};

    SurveyLocation well;
    well.id = "well";
    well.name = "The Well";
    // The survey test measures from this cell: {6, 6} must be charted by a reveal and {7, 5} must
    // not.
    well.pos = {5, 5};
    c.worldMap.locations = {well};
    return c;
}

Entity character(uint32_t id, const std::string& instance, const std::string& templateId) {
    Entity e;
    e.id = id;
    e.instance = instance;
    e.templateId = templateId;
    // Sheet, inventory and combat state are filled in for everyone, NPCs included, so effects on
    // water, health, items or experience find something to act on. A test that wants one missing
    // resets it itself.
    e.sheet = CharacterSheet{};
    e.inventory = Inventory{};
    e.combat = CombatState{};
    // 15 is also the maximum at level 1, so a character starts at full health and a heal reports
    // nothing until something has hurt it.
    e.combat->hp = 15;
    return e;
}

// Players 1..n, then the guard (n + 1), the clerk, the thug and the hand.
World yardWorld(uint8_t players = 1) {
    World w;
    w.map = "yard";
    for (uint8_t p = 0; p < players; ++p) {
        // Slots count from 0 and entity ids from 1: slot 0 plays entity 1. Expected events use one
        // or the other, so check which of the two a number stands for.
        w.players.push_back({p, uint32_t{p} + 1});
        w.entities.push_back(character(uint32_t{p} + 1, "", "player"));
        w.entities.back().sheet->name = p == 0 ? "Ash" : "Bo";
    }
    // NPC ids shift with the number of players. With one player the guard is 2 and the hand 5;
    // with two they are 3 and 6. Tests therefore look NPCs up through entityOf.
    uint32_t next = uint32_t{players} + 1;
    for (const char* id : {"guard", "clerk", "thug", "hand"}) w.entities.push_back(character(next++, id, id));
    // Kept one past the last id used, so that an entity created later can't share an id with
    // these.
    w.nextEntityId = next;
    return w;
}

uint32_t entityOf(const World& w, const std::string& instance) {
    for (const Entity& e : w.entities)
        if (e.instance == instance) return e.id;
    // No entity has id 0, so it can stand for "not found". Joining the party blanks an entity's
    // instance, so the id of a recruit has to be fetched before the effect is applied.
    return 0;
}

void talkTo(World& w, uint32_t npc, const std::string& with) {
    // Sets the conversation directly, replacing any earlier one and emitting no event. It belongs
    // to slot 0, even in tests where another player is the actor.
    w.conversation = Conversation{0, npc, "talk", "start", {}, false, with};
}

std::vector<SimEvent> apply(World& w, const ContentDB& c, const Effects& e, uint32_t actor = 1) {
    // A new list for each call, so a comparison sees the events of that call alone.
    std::vector<SimEvent> events;
    w.applyEffects(c, e, actor, events);
    return events;
}

TEST(EffectsVars, EachEntryBuildsItsValueFromItsKeysInOrder) {
    const ContentDB c = effectsContent();
    struct Case {
        VarEffect entry;
        int32_t start;
        int32_t stored;
    };
    // A world at tick 0 is on day 1. The "today" case therefore ends at 1 + 1 = 2; had the set
    // value of 3 been used, it would be 4.
    const int32_t today = 1;
    // In the percentage case, 50 percent of the current 8 is 4, which gives 12. In the first mood
    // case set and add would make 7, but the name "angry" wins with its index 2.
    const Case cases[] = {
        {{"count", 5, 2}, 0, 7},                         // set 5 then add 2
        {{"count", std::nullopt, 2}, 3, 5},              // add alone
        {{"mood", 5, 2, "angry"}, 0, 2},                 // a named value overrides set and add
        {{"mood", 1, std::nullopt, "nowhere"}, 0, 1},    // a name the variable lacks is passed over
        {{"count", 3, 1, "", "", 100, true}, 0, today + 1},  // today overrides set, then add
        {{"count", std::nullopt, std::nullopt, "", "count", 50}, 8, 12},  // half of itself added
        {{"count", 90}, 0, 50},                          // clamped by the definition
        {{"flag", 7}, 0, 1},                             // a bool stores 1
    };
    for (const Case& k : cases) {
        // Each case gets its own world, so a value stored by one can't become the start of the
        // next.
        World w = yardWorld();
        // A start of 0 is left unset, so those cases also cover a variable that has never been
        // written.
        if (k.start != 0) w.setVariable(c, k.entry.var, k.start);
        Effects e;
        e.vars = {k.entry};
        const auto events = apply(w, c, e);
        EXPECT_EQ(variableValue(&w, c, k.entry.var), k.stored) << k.entry.var << " " << k.stored;
        ASSERT_EQ(events.size(), 1u);
        // The event carries the old value and the stored one, after clamping: setting count to 90
        // reports 0 to 50. The ASSERT above keeps events[0] from being read out of an empty list.
        EXPECT_EQ(std::get<ev::VariableChanged>(events[0]), (ev::VariableChanged{k.entry.var, k.start, k.stored}));
    }
}

TEST(EffectsVars, NoEventForAnUndefinedVariableOrAnUnchangedValue) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    w.setVariable(c, "count", 50);
    Effects e;
    // Three ways to change nothing: an id without a definition, an addition clamped back to 50,
    // and a set to the value already there.
    e.vars = {{"nothing", 3}, {"count", std::nullopt, 5}, {"count", 50}};
    EXPECT_TRUE(apply(w, c, e).empty());
    EXPECT_TRUE(std::none_of(w.vars.begin(), w.vars.end(), [](const VarValue& v) { return v.id == "nothing"; }));
}

TEST(EffectsItems, GivesAndTakesFromTheActorAndClearsWhatItNoLongerWears) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    Entity& me = *w.findEntity(1);
    me.inventory->items = {{"hat", 1}, {"coin", 1}};
    me.inventory->head = "hat";
    Effects e;
    // Entries run in order and each sees the result of the one before. Coins go 1 + 12 = 13, so
    // taking 20 removes and reports 13. No key is held, so that entry gives no event.
    e.items = {{"coin", 12}, {"hat", -1}, {"key", -3}, {"coin", -20}};
    const auto events = apply(w, c, e);
    const std::vector<SimEvent> expected{ev::ItemsMoved{1, "coin", 12, ItemMoveKind::Got},
                                         ev::ItemsMoved{1, "hat", 1, ItemMoveKind::Lost},
                                         ev::ItemsMoved{1, "coin", 13, ItemMoveKind::Lost}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(me.inventory->items.empty());
    // Losing the last hat must also empty the head slot, or the inventory would name an item it no
    // longer holds.
    EXPECT_EQ(me.inventory->head, "");
}

TEST(EffectsItems, InCoopAMissingQuestItemIsTakenFromTheOtherPlayers) {
    const ContentDB c = effectsContent();
    World w = yardWorld(3);
    w.findEntity(1)->inventory->items = {{"key", 1}, {"coin", 1}};
    w.findEntity(2)->inventory->items = {{"key", 1}, {"coin", 5}};
    w.findEntity(3)->inventory->items = {{"key", 4}};
    Effects e;
    // The actor pays first, then the others in order, each only for what is still owed: 1 + 1 + 1
    // keys, which leaves player 3 with three of four. For coins the actor's single one is all that
    // is taken, though 3 were asked.
    e.items = {{"key", -3}, {"coin", -3}};
    const auto events = apply(w, c, e);
    const std::vector<SimEvent> expected{
        ev::ItemsMoved{1, "key", 1, ItemMoveKind::Lost}, ev::ItemsMoved{2, "key", 1, ItemMoveKind::Lost},
        ev::ItemsMoved{3, "key", 1, ItemMoveKind::Lost}, ev::ItemsMoved{1, "coin", 1, ItemMoveKind::Lost}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(countItem(w.findEntity(3)->inventory->items, "key"), 3);
    EXPECT_EQ(countItem(w.findEntity(2)->inventory->items, "coin"), 5);  // not a quest item: never shared
}

TEST(EffectsWater, NeverBelowZeroAndTheEventCarriesTheRealChange) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    w.findEntity(1)->inventory->water = 4;
    Effects e;
    e.water = -10;
    EXPECT_EQ(apply(w, c, e), (std::vector<SimEvent>{ev::WaterChanged{1, -4}}));
    EXPECT_EQ(w.findEntity(1)->inventory->water, 0);
    // The water is already at 0, so the same record changes nothing and stays silent.
    EXPECT_TRUE(apply(w, c, e).empty());
    // An actor without an inventory has nowhere to keep water, and the effect must pass over it
    // without an event.
    w.findEntity(1)->inventory.reset();
    e.water = 5;
    EXPECT_TRUE(apply(w, c, e).empty());
}

TEST(EffectsHealth, HealCapsAtTheMaximumAndHurtStopsAtOne) {
    const ContentDB c = effectsContent();  // 15 HP at level 1
    World w = yardWorld();
    CombatState& me = *w.findEntity(1)->combat;
    Effects heal;
    heal.heal = 20;
    EXPECT_TRUE(apply(w, c, heal).empty());  // already full

    Effects hurt;
    hurt.hurt = 5;
    apply(w, c, hurt);
    me.hp = 10;
    hurt.hurt = 50;
    // From 10, a hurt of 50 stops at 1, so the reported change is -9. The heal of 20 that follows
    // stops at 15 and reports 14.
    EXPECT_EQ(apply(w, c, hurt), (std::vector<SimEvent>{ev::HealthChanged{1, -9}}));
    EXPECT_EQ(me.hp, 1);
    EXPECT_EQ(apply(w, c, heal), (std::vector<SimEvent>{ev::HealthChanged{1, 14}}));
    EXPECT_EQ(me.hp, 15);
    me.hp = 18;  // above the maximum, say after a bonus wore off
    // The cap limits what a heal adds; it must not pull health that is already higher down to the
    // maximum.
    EXPECT_TRUE(apply(w, c, heal).empty());
    EXPECT_EQ(me.hp, 18);

    // At 0 health the floor of 1 would count as a gain. Neither effect may touch the dead, or a
    // hurt could bring somebody back.
    me.dead = true;
    me.hp = 0;
    EXPECT_TRUE(apply(w, c, hurt).empty());
    EXPECT_TRUE(apply(w, c, heal).empty());
}

TEST(EffectsCure, AllRemovesEveryHabitWithOneLineAndAMissTellsNothing) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    CharacterSheet& sheet = *w.findEntity(1)->sheet;
    sheet.habits = {{"drink", "drink", 0}, {"dust", "dust", 0}, {"smoke", "smoke", 0}};
    Effects e;
    e.cure = {"weed"};
    EXPECT_TRUE(apply(w, c, e).empty());
    e.cure = {"dust"};
    EXPECT_EQ(apply(w, c, e), (std::vector<SimEvent>{ev::Narration{"The craving lets go. For now."}}));
    // Removing the middle habit keeps the order of the rest, so "smoke" moves up to index 1.
    EXPECT_EQ(sheet.habits.size(), 2u);
    EXPECT_EQ(sheet.habits[1].addiction, "smoke");
    // "all" leaves nothing for "drink" to find, and the line is told once per record, not once per
    // habit.
    e.cure = {"all", "drink"};
    EXPECT_EQ(apply(w, c, e).size(), 1u);
    EXPECT_TRUE(sheet.habits.empty());
}

TEST(EffectsRecruit, TheSpeakerJoinsOnlyWithCompanionSettings) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    const uint32_t guard = entityOf(w, "guard");
    const uint32_t hand = entityOf(w, "hand");
    Effects e;
    e.recruit = true;
    talkTo(w, guard, "guard");
    EXPECT_TRUE(apply(w, c, e).empty());
    EXPECT_TRUE(w.party.empty());

    talkTo(w, hand, "hand");
    // Set so that the check further down shows that joining clears it.
    w.findEntity(hand)->combat->hostile = true;
    EXPECT_EQ(apply(w, c, e), (std::vector<SimEvent>{ev::CompanionJoined{static_cast<int32_t>(hand), "hand"}}));
    ASSERT_EQ(w.party.size(), 1u);
    // The party entry keeps the placement the recruit came from, "yard" and "hand", while the
    // entity's own instance is blanked. Approval begins at the template's 10.
    EXPECT_EQ(w.party[0], (PartyMember{"hand", "yard", "hand", hand, 0, 10, PartyStatus::Active, false}));
    const Entity& joined = *w.findEntity(hand);
    EXPECT_TRUE(joined.companion);
    EXPECT_EQ(joined.instance, "");
    EXPECT_FALSE(joined.combat->hostile);
    EXPECT_TRUE(apply(w, c, e).empty());  // a companion already
}

TEST(EffectsRecruit, ADismissedCompanionComesBackWithItsApproval) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    const uint32_t hand = entityOf(w, "hand");
    // Map, spot and entity id 99 are deliberately out of date. Rejoining must overwrite all three,
    // yet keep the approval of -7 and not return to the starting 10.
    w.party = {{"hand", "farm", "old_spot", 99, 0, -7, PartyStatus::Dismissed, false}};
    talkTo(w, hand, "hand");
    Effects e;
    e.recruit = true;
    apply(w, c, e);
    ASSERT_EQ(w.party.size(), 1u);
    EXPECT_EQ(w.party[0], (PartyMember{"hand", "yard", "hand", hand, 0, -7, PartyStatus::Active, false}));
}

TEST(EffectsReputation, EntriesForOneFactionMergeIntoOneEvent) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    Effects e;
    // Town nets 10 - 30 = -20. Farm gets its own 4 plus the halves 5 and -15, which makes -6.
    // Events come in the order the factions first appear, and a change of 0 yields none.
    e.reputation = {{"town", 10}, {"farm", 4}, {"town", -30}, {"bandits", 0}};
    const std::vector<SimEvent> expected{ev::ReputationChanged{"town", 0, -20},
                                         ev::ReputationChanged{"farm", 0, -6}};
    EXPECT_EQ(apply(w, c, e), expected);
    // Half of 5 is cut toward zero in both directions. Rounding down would give +2 and -3 and
    // leave farm one point lower.
    e.reputation = {{"town", 5}, {"town", -5}};
    const auto back = apply(w, c, e);  // farm moves +2 then -2: no change, no event
    EXPECT_TRUE(back.empty());
}

TEST(EffectsClock, DaysHoursAndTheEndOfTheDay) {
    const ContentDB c = effectsContent();
    // Covers the first tick of a day, the one after it, the middle, the last tick and a later day.
    // From tick 0 a whole day must pass, from 1439 a single tick, and the day number rises by one
    // each time.
    for (uint64_t tick : {uint64_t{0}, uint64_t{1}, uint64_t{700}, uint64_t{1439}, uint64_t{1440 * 3 + 5}}) {
        World w = yardWorld();
        w.tick = tick;
        const int32_t day = currentDay(&w, c);
        Effects e;
        e.endDay = true;
        apply(w, c, e);
        EXPECT_EQ(w.clockTick() % 1440, 0u) << tick;
        EXPECT_EQ(currentDay(&w, c), day + 1) << tick;
    }
    World w = yardWorld();
    w.tick = 100;
    Effects e;
    e.passHours = 6;
    e.passDays = 2;
    apply(w, c, e);
    // Six hours of 60 ticks make 360. Whole days are kept apart in dayOffset and don't show up in
    // the tick offset.
    EXPECT_EQ(w.clockOffset, 360u);
    EXPECT_EQ(w.dayOffset, 2);

    ContentDB timeless = c;
    // Without a day length an hour has no size, so passHours adds nothing, and ending the day can
    // only count one up in dayOffset.
    timeless.config.ticksPerDay = 0;
    World still = yardWorld();
    Effects end;
    end.endDay = true;
    end.passHours = 5;
    apply(still, timeless, end);
    EXPECT_EQ(still.clockOffset, 0u);
    EXPECT_EQ(still.dayOffset, 1);
}

TEST(EffectsTimers, DueAfterTheClockMovesAndARunningIdRestarts) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    w.timers = {{"siege", "Siege", 3}, {"old", "Old", 2}, {"old", "Old", 4}};
    Effects e;
    e.passDays = 1;
    e.stopTimers = {"old"};
    // The passed day makes it day 2 before timers start, so they fall due on 2 + 0 = 2 and 2 + 5 =
    // 7; started first, they would be due on 1 and 6. The restarted "siege" loses its old entry
    // and is added at the end, and stopping "old" removes both of its entries.
    e.startTimers = {{"now", "Now", 0}, {"siege", "Siege again", 5}};
    apply(w, c, e);
    EXPECT_EQ(w.timers, (std::vector<Timer>{{"now", "Now", 2}, {"siege", "Siege again", 7}}));
}

TEST(EffectsIgnored, TravelAndCastOffChangeNothing) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    const World before = w;
    Effects e;
    e.travel = TravelEffect{"yard", "player_start"};
    e.castOff = true;
    // A duration without a flash colour has nothing to show, so it gives no event either.
    e.flashMs = 900;
    EXPECT_TRUE(apply(w, c, e).empty());
    EXPECT_EQ(w, before);
}

TEST(EffectsOrder, KeysApplyInTheirFixedOrderWhateverTheRecordLooksLike) {
    ContentDB c = effectsContent();
    c.config.levelXp = {10};
    QuestDef q;
    q.id = "errand";
    QuestStage go;
    go.id = "go";
    // A quest stage's own effects run as part of the quest step, so this line is told before the
    // log of the record that started the stage.
    go.effects.log = "Off you go, {player}.";
    q.stages = {go};
    c.quests.emplace("errand", q);
    World w = yardWorld();
    Effects e;
    e.openTrade = true;  // no conversation: nothing
    e.endDay = true;
    e.sound = "bell";
    e.flash = "#ff0000";
    e.log = "{player} waits.";
    e.quests = {{"errand", "go"}};
    e.water = 2;
    e.xp = 10;
    e.vars = {{"count", 1}};
    e.ending = true;
    e.cinematic = "dawn";
    // The list follows the order of application, not the assignments above. Ending the day moves
    // the clock but has no event here, and a flash without a duration gets 600.
    const std::vector<SimEvent> expected{
        ev::VariableChanged{"count", 0, 1},
        ev::LevelUp{1, 2, 0, 0},
        ev::WaterChanged{1, 2},
        ev::QuestStageChanged{"errand", "not_started", "go", false},
        ev::Narration{"Off you go, Ash."},
        ev::Narration{"Ash waits."},
        ev::Cinematic{"dawn"},
        ev::Sound{"bell"},
        ev::Flash{"#ff0000", 600},
        ev::EndingReached{},
    };
    EXPECT_EQ(apply(w, c, e), expected);
}

TEST(EffectsOrder, ExperienceGoesToEveryPlayerForAPlayerActorOnlyToAnyoneElse) {
    ContentDB c = effectsContent();
    c.config.levelXp = {10};
    World w = yardWorld(2);
    Effects e;
    e.xp = 10;
    // Player 2 is the actor, yet both players gain, and the events come in player order.
    EXPECT_EQ(apply(w, c, e, 2), (std::vector<SimEvent>{ev::LevelUp{1, 2, 0, 0}, ev::LevelUp{2, 2, 0, 0}}));
    const uint32_t guard = entityOf(w, "guard");
    EXPECT_EQ(apply(w, c, e, guard), (std::vector<SimEvent>{ev::LevelUp{static_cast<int32_t>(guard), 2, 0, 0}}));
    // Still 10 and not 20: the guard's gain doesn't reach the players.
    EXPECT_EQ(w.findEntity(1)->sheet->xp, 10);
}

TEST(EffectsWorld, ConfiscateRegrowUnlockAndEquip) {
    const ContentDB c = effectsContent();
    World w = yardWorld(2);
    // The knives lie in two stacks, and each stack taken is reported by itself. "ghost_item" has
    // no definition and so no tags to match, which means it stays.
    w.findEntity(1)->inventory->items = {{"knife", 1}, {"coin", 2}, {"ghost_item", 1}, {"knife", 2}};
    w.findEntity(1)->inventory->weapon = "knife";
    w.findEntity(2)->inventory->items = {{"knife", 1}};
    // Regrowing goes by the shape alone: the mown decal on "other" disappears as well, although
    // the world is on "yard".
    w.decals = {{"yard", {1, 1}, "red", "fx.mown"}, {"other", {2, 2}, "red", "fx.mown"}, {"yard", {0, 0}, "red", "fx.pool"}};
    Effects e;
    e.confiscate = {"contraband"};
    e.regrow = "fx.mown";
    e.unlock = {"shed", "nothing_here"};
    const std::vector<SimEvent> expected{
        ev::ItemsMoved{1, "knife", 1, ItemMoveKind::Lost}, ev::ItemsMoved{1, "knife", 2, ItemMoveKind::Lost},
        ev::ItemsMoved{2, "knife", 1, ItemMoveKind::Lost}, ev::Unlocked{1, "shed", false}};
    EXPECT_EQ(apply(w, c, e), expected);
    EXPECT_EQ(w.findEntity(1)->inventory->items, (std::vector<ItemStack>{{"coin", 2}, {"ghost_item", 1}}));
    EXPECT_EQ(w.findEntity(1)->inventory->weapon, "");
    ASSERT_EQ(w.decals.size(), 1u);
    EXPECT_EQ(w.decals[0].shape, "fx.pool");
    Effects again;
    again.unlock = {"shed"};
    // The shed is open already, so a second unlock has nothing to tell.
    EXPECT_TRUE(apply(w, c, again).empty());

    w.findEntity(1)->inventory->items = {{"hat", 1}, {"knife", 1}};
    Effects wear;
    // Coin and key aren't carried and are passed over, and the second "hat" is already worn. The
    // weapon slot was emptied by the confiscation above, which is why the knife counts as a
    // change.
    wear.equip = {"hat", "knife", "coin", "key", "hat"};
    const std::vector<SimEvent> worn{ev::EquipChanged{1, "hat", EquipSlot::Head},
                                     ev::EquipChanged{1, "knife", EquipSlot::Weapon}};
    EXPECT_EQ(apply(w, c, wear), worn);
}

TEST(EffectsTalk, TurnHostileTakesTheSpeakersFactionAndOpenTradeNeedsATrader) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    const uint32_t guard = entityOf(w, "guard");
    talkTo(w, guard, "guard");
    Effects e;
    e.turnHostile = true;
    e.openTrade = true;
    // The conversation closes before the trade opens. Turning hostile adds no event of its own and
    // doesn't stop the guard from trading in the same record.
    const std::vector<SimEvent> expected{ev::ConversationEnded{0}, ev::TradeStarted{0, static_cast<int32_t>(guard)}};
    EXPECT_EQ(apply(w, c, e), expected);
    EXPECT_TRUE(w.findEntity(guard)->combat->hostile);
    EXPECT_TRUE(w.findEntity(entityOf(w, "clerk"))->combat->hostile);
    EXPECT_FALSE(w.findEntity(entityOf(w, "thug"))->combat->hostile);
    EXPECT_FALSE(w.findEntity(1)->combat->hostile);
    ASSERT_TRUE(w.trade);
    EXPECT_EQ(*w.trade, (Trade{0, guard}));
    EXPECT_FALSE(w.conversation);
    EXPECT_EQ(w.met, (std::vector<std::string>{"guard"}));

    World plain = yardWorld();
    talkTo(plain, entityOf(plain, "clerk"), "clerk");
    Effects trade;
    trade.openTrade = true;
    // A request to trade ends the talk even when the speaker isn't a trader; only the trade itself
    // is left out.
    EXPECT_EQ(apply(plain, c, trade), (std::vector<SimEvent>{ev::ConversationEnded{0}}));
    EXPECT_FALSE(plain.trade);
}

TEST(EffectsSurvey, RevealChartsAroundTheLocationAndTellsOnce) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    Effects e;
    e.reveal = {"well", "nowhere", "well"};
    // The unknown place is skipped, and the repeated "well" is told once because it was marked by
    // the first entry.
    EXPECT_EQ(apply(w, c, e), (std::vector<SimEvent>{ev::Narration{"Marked on your survey map: The Well."}}));
    EXPECT_TRUE(w.isCharted(c.worldMap, {6, 6}));
    EXPECT_FALSE(w.isCharted(c.worldMap, {7, 5}));
}

TEST(EffectsSideGames, ATableSeatAndAShipFightEndTheConversationFirst) {
    const ContentDB c = effectsContent();
    World w = yardWorld(2);
    talkTo(w, entityOf(w, "guard"), "guard");
    Effects sit;
    sit.table = "pips";
    // The seat is reported by slot, so entity 2 shows up as 1. The talk that ends belongs to slot
    // 0, although the other player is the one sitting down.
    const std::vector<SimEvent> seated{ev::ConversationEnded{0}, ev::Narration{"The Pips. Mags deals."},
                                       ev::SatAtTable{1, "pips"}};
    EXPECT_EQ(apply(w, c, sit, 2), seated);
    ASSERT_TRUE(w.table);
    // The stake starts at the table's minimum, 3.
    EXPECT_EQ(w.table->lastStake, 3);
    EXPECT_EQ(w.table->slot, -1);
    EXPECT_TRUE(apply(w, c, sit).empty());  // somebody sits there already

    talkTo(w, entityOf(w, "guard"), "guard");
    Effects fight;
    fight.ship = ShipFightEffect{"cutter", false, false};
    EXPECT_EQ(apply(w, c, fight), (std::vector<SimEvent>{ev::ConversationEnded{0}, ev::ShipFightStarted{"cutter"}}));
    ASSERT_TRUE(w.shipBattle);
    EXPECT_EQ(w.shipBattle->hull, 40);
    EXPECT_EQ(w.shipBattle->range, 1);
    talkTo(w, entityOf(w, "guard"), "guard");
    Effects peace;
    peace.ship = ShipFightEffect{"cutter", false, true};  // a fight is on: the talk goes on, the fight ends
    const std::vector<SimEvent> over{ev::Narration{"The Cutter goes on its way, and so do you."},
                                     ev::ShipFightOver{ShipOutcome::Peace}};
    EXPECT_EQ(apply(w, c, peace), over);
    EXPECT_FALSE(w.shipBattle);
    EXPECT_TRUE(w.conversation);
}

TEST(EffectsParty, TagsApprovalDismissReleaseAndDelivery) {
    ContentDB c = effectsContent();
    MapDoc crew("crew", "Crew", 4, 4, "");
    NpcPlacement bunk;
    bunk.id = "hand_bunk";
    bunk.templateId = "hand";
    crew.npcs = {bunk};
    c.maps.emplace("crew", crew);
    c.config.crewMap = "crew";

    World w = yardWorld();
    const uint32_t hand = entityOf(w, "hand");
    // Written by hand with an approval of 0, so the template's starting 10 plays no part in the
    // sums below.
    w.party = {{"hand", "yard", "hand", hand, 0, 0, PartyStatus::Active, false}};
    Effects kind;
    kind.tags = {"kind"};
    // Tags are answered before direct approval changes: 0 + 5 + 2 = 7, then 7 - 1 = 6. An id that
    // isn't in the party is ignored.
    kind.approval = {{"hand", -1}, {"nobody", 5}};
    const std::vector<SimEvent> liked{ev::ApprovalChanged{"hand", "kind", 0, 5, "Good of you."},
                                      ev::ApprovalChanged{"hand", "kind", 5, 7, "Again."},
                                      ev::ApprovalChanged{"hand", "", 7, 6, ""}};
    EXPECT_EQ(apply(w, c, kind), liked);

    Effects cruel;
    cruel.tags = {"cruel", "kind"};  // she leaves at the first and hears no more
    // 6 - 30 = -24 lies below the limit of -20, so the departure follows at once.
    const std::vector<SimEvent> left{ev::ApprovalChanged{"hand", "cruel", 6, -24, "No."},
                                     ev::CompanionLeft{"hand", "I'm done.", false}};
    EXPECT_EQ(apply(w, c, cruel), left);
    EXPECT_EQ(w.party[0].status, PartyStatus::Left);

    // Put back so that there is somebody to dismiss. Approval is still -24, but leaving is not
    // triggered again without a new reaction.
    w.party[0].status = PartyStatus::Active;
    Effects dismiss;
    dismiss.dismiss = "hand";
    EXPECT_EQ(apply(w, c, dismiss), (std::vector<SimEvent>{ev::CompanionLeft{"hand", "", true}}));
    // Her home moves from the yard to the crew map, to the placement there that uses her template.
    EXPECT_EQ(w.party[0].homeMap, "crew");
    EXPECT_EQ(w.party[0].homeInstance, "hand_bunk");
    Effects release;
    // Release also works on a member who has been dismissed, and turns the status into Left. Once
    // it is Left, a repeat does nothing.
    release.release = "hand";
    EXPECT_EQ(apply(w, c, release), (std::vector<SimEvent>{ev::CompanionLeft{"hand", "", false}}));
    EXPECT_EQ(w.party[0].status, PartyStatus::Left);
    EXPECT_TRUE(apply(w, c, release).empty());

    // The last value marks a prisoner, which the delivery below needs.
    w.party.push_back({"thug", "yard", "thug", entityOf(w, "thug"), 0, 0, PartyStatus::Active, true});
    Effects deliver;
    deliver.capture = CaptureEffect{false, false, "thug"};
    const std::vector<SimEvent> handed{ev::Narration{"Thug is handed over, irons and all."},
                                       ev::PrisonerDelivered{"thug"}};
    EXPECT_EQ(apply(w, c, deliver), handed);
    EXPECT_EQ(w.party[1].status, PartyStatus::Left);
    EXPECT_TRUE(apply(w, c, deliver).empty());
}

TEST(EffectsCapture, ASurrenderInTalkIsNotNarratedTwiceAndTheIronsGoOn) {
    ContentDB c = effectsContent();
    c.config.combat.restraint = "irons";
    ItemDef irons;
    irons.id = "irons";
    irons.name = "irons";
    c.items.emplace("irons", irons);
    World w = yardWorld();
    w.findEntity(1)->inventory->items = {{"irons", 1}};
    const uint32_t thug = entityOf(w, "thug");
    talkTo(w, thug, "thug");
    Effects e;
    // No name is given, so the capture falls on the partner in the current talk.
    e.capture = CaptureEffect{true, true, ""};
    const auto events = apply(w, c, e);
    ASSERT_FALSE(events.empty());
    // Only the first and last events are pinned down; what comes between them is left open, except
    // for the number of narrations.
    EXPECT_EQ(events.front(), (SimEvent{ev::CaptureOutcome{static_cast<int32_t>(thug), 1}}));
    EXPECT_EQ(events.back(), (SimEvent{ev::Restrained{static_cast<int32_t>(thug), "thug"}}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const SimEvent& s) { return std::holds_alternative<ev::Narration>(s); }),
              1);  // only the irons' line
    ASSERT_EQ(w.party.size(), 1u);
    EXPECT_TRUE(w.party[0].prisoner);
    EXPECT_TRUE(apply(w, c, e).empty());  // down and in irons already
}

TEST(EffectsKill, EveryEntityOfTheInstanceDies) {
    const ContentDB c = effectsContent();
    World w = yardWorld();
    Effects e;
    // An instance that matches nobody is skipped without disturbing the other entry.
    e.kill = {{"thug", ""}, {"nobody", ""}};
    const auto events = apply(w, c, e);
    EXPECT_TRUE(w.findEntity(entityOf(w, "thug"))->combat->dead);
    EXPECT_FALSE(w.findEntity(entityOf(w, "guard"))->combat->dead);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const SimEvent& s) { return std::holds_alternative<ev::Died>(s); }));
}

TEST(EffectsDeterminism, TheSameWorldAndRecordGiveTheSameEventsAndWorld) {
    ContentDB c = effectsContent();
    c.config.levelXp = {5, 20};
    // The world is rebuilt and reseeded inside the lambda, so the second run can't inherit
    // anything from the first.
    auto run = [&] {
        World w = yardWorld(2);
        w.rng.seed(42, 7);
        talkTo(w, entityOf(w, "hand"), "hand");
        Effects e;
        // 25 is enough to pass both level steps, so one grant covers more than one level.
        e.xp = 25;
        e.recruit = true;
        e.vars = {{"count", 4}, {"count", std::nullopt, 3}};
        e.items = {{"coin", 15}};
        e.reputation = {{"town", 10}};
        e.kill = {{"thug", ""}};
        e.passHours = 3;
        e.startTimers = {{"t", "T", 2}};
        std::vector<SimEvent> events;
        w.applyEffects(c, e, 1, events);
        // The second pass meets a world already changed: the thug is dead and the hand has joined.
        // Repeated effects are therefore compared as well as first ones.
        w.applyEffects(c, e, 2, events);
        return std::make_pair(w, events);
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a.second, b.second);
    EXPECT_EQ(a.first, b.first);
}

}  // namespace
}  // namespace qm
