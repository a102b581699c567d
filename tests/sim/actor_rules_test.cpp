/*
 * Evaluates small JSON conditions against a hand-built world and checks the verdicts, then checks
 * the reason given when a character can't take a perk. Most tests take one path: change the world,
 * a sheet or an inventory in place, then pass condition text to holds, which parses it and
 * evaluates it for entity 1. holdsWithoutWorld runs the text with a null world, which shows what a
 * subject falls back to. Fixtures are built anew for each test, but within a test the changes add
 * up, so the order of its steps matters.
 */
#include "sim/actor_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "tests/rules/condition_text.h"

namespace qm {
namespace {

using test::parseCondition;

// Sets only the id and the name. Callers add a category, tags or decor before storing the item,
// and store it under the same id.
ItemDef item(const std::string& id, const std::string& name) {
    ItemDef def;
    def.id = id;
    def.name = name;
    return def;
}

// Two players on the yard: A (entity 1) at the gate, B (entity 2) further in; a guard placement on the map.
struct WorldFixture : ::testing::Test {
    ContentDB content;
    World world;

    WorldFixture() {
        // Stats go in before the players are made, because player() builds its sheet from them.
        content.stats.attributes = {{"str", "Strength", "", 1, 10, 5}};
        content.stats.skills = {{"guns", "Guns", "", 0, 200, 0}};
        // A short day keeps the sums easy: tick 0 is day 1 at 6:00, 25 ticks are 6 hours, and the
        // day number goes up at multiples of 100 ticks, not at midnight.
        content.config.ticksPerDay = 100;
        content.config.dayStartHour = 6;
        // gold is 2 while world.vars has no entry for it. The list tests rely on that: gte 2 holds
        // and gte 3 fails.
        content.worldState.variables = {{"gold", VarType::Int, 2},
                                        {"debt", VarType::Int, 0},
                                        {"met_day", VarType::Int, 0},
                                        {"mood", VarType::Enum, 0, "", "", {"calm", "angry"}}};
        FactionDef guild;
        guild.id = "guild";
        guild.startingReputation = 10;
        content.factions["guild"] = guild;
        // The numbers are the lowest reputation of a tier: the guild's starting 10 reaches
        // friendly (5), while -20 falls back to hated.
        content.config.reputation = {{"hated", "Hated", -100}, {"friendly", "Friendly", 5}};

        ItemDef idol = item("idol", "Idol");
        // The category is what makes idols count across players; coin is left without it as the
        // counterexample.
        idol.category = ItemCategory::Quest;
        content.items["idol"] = idol;
        content.items["coin"] = item("coin", "Coin");
        ItemDef rum = item("rum", "Rum");
        rum.tags = {"contraband"};
        content.items["rum"] = rum;
        ItemDef lamp = item("lamp", "Lamp");
        lamp.tags = {"light"};
        // Conditions name a lamp that was set down by its item id, not by this decor id.
        lamp.decor = "lamp_obj";
        content.items["lamp"] = lamp;

        MapDoc yard("yard", "Yard", 10, 10, "");
        yard.zones.push_back({});
        yard.zones.back().id = "gate";
        // Both corners belong to the zone: a lamp at (1, 1) counts as inside the gate.
        yard.zones.back().from = {0, 0};
        yard.zones.back().to = {1, 1};
        yard.npcs.push_back({});
        // Entities, stashed states and party records point to a placement by this id; the dead
        // condition asks for its templateId.
        yard.npcs.back().id = "guard_1";
        yard.npcs.back().templateId = "guard";
        // The map is copied in, so tests that change it later must go through content.maps, not
        // through this local.
        content.maps.emplace("yard", yard);
        MapDoc cellar("cellar", "Cellar", 4, 4, "");
        cellar.npcs.push_back({});
        cellar.npcs.back().id = "rat_1";
        cellar.npcs.back().templateId = "rat";
        content.maps.emplace("cellar", cellar);

        world.map = "yard";
        world.visitedMaps = {"cellar", "yard"};
        // Pairs of player id and entity id: player 0 is entity 1, player 1 is entity 2. The
        // entities pushed below must carry these ids.
        world.players = {{0, 1}, {1, 2}};
        world.entities.push_back(player(1, {0, 0}));
        world.entities.push_back(player(2, {5, 5}));
        world.nextEntityId = 3;
    }
    // Sheet, inventory and combat are all filled, since ctxOfA and the tests dereference them
    // without checking.
    Entity player(uint32_t id, TilePos pos) {
        Entity e;
        e.id = id;
        e.pos = pos;
        e.sheet = newCharacterSheet(content.stats);
        e.inventory = Inventory{};
        e.combat = CombatState{};
        return e;
    }
    // Looked up again on each call, so a reference isn't kept across a push to world.entities.
    // There is no null check: entity 1 has to exist.
    Entity& a() { return *world.findEntity(1); }
    Entity& b() { return *world.findEntity(2); }
    // The context holds pointers into content, the world and A's entity. Use it at once, before
    // entities are added or removed.
    ConditionContext ctxOfA(bool partyBest = false) {
        return {&content, &*a().sheet, &world, &*a().inventory, partyBest};
    }
    bool holds(const std::string& text, bool partyBest = false) { return parseCondition(text).evaluate(ctxOfA(partyBest)); }
    // Only the world is taken away; A's sheet and inventory still come along, and party best is
    // off.
    bool holdsWithoutWorld(const std::string& text) {
        return parseCondition(text).evaluate({&content, &*a().sheet, nullptr, &*a().inventory, false});
    }
};

// An empty all holds because nothing in it fails. In the mixed lists the deciding child stands
// second, so looking at the first one alone would give the wrong verdict.
TEST_F(WorldFixture, ListsStopAtTheChildThatDecides) {
    EXPECT_TRUE(holds("{}"));
    EXPECT_TRUE(holds(R"({"all":[]})"));
    EXPECT_TRUE(holds(R"({"gte":5})"));  // comparisons alone are ignored
    EXPECT_TRUE(holds(R"({"all":[{"var":"gold","gte":2},{}]})"));
    EXPECT_FALSE(holds(R"({"all":[{"var":"gold","gte":2},{"var":"gold","gte":3}]})"));
    EXPECT_TRUE(holds(R"({"any":[{"var":"gold","gte":3},{"var":"gold","eq":2}]})"));
    EXPECT_FALSE(holds(R"({"any":[{"var":"gold","gte":3}]})"));
    EXPECT_TRUE(holds(R"({"none":[{"var":"gold","gte":3},{"var":"gold","lte":1}]})"));
    EXPECT_FALSE(holds(R"({"none":[{"var":"gold","gte":3},{"var":"gold","lte":2}]})"));
}

TEST_F(WorldFixture, VariablesCompareRelativeToAnotherOrAsDaysSince) {
    // gold sits at index 1, which the lines below rewrite to try values above, at and below the
    // limit of 3.
    world.vars = {{"debt", 4}, {"gold", 3}, {"met_day", 2}};
    EXPECT_TRUE(holds(R"({"var":"gold","gte":3})"));
    world.vars[1].value = 4;
    EXPECT_TRUE(holds(R"({"var":"gold","gte":3})"));
    world.vars[1].value = 2;
    EXPECT_FALSE(holds(R"({"var":"gold","gte":3})"));
    // With than, the difference is compared: 2 - 4 = -2 fails gte 0, and 4 - 4 = 0 further down
    // passes.
    EXPECT_FALSE(holds(R"({"var":"gold","than":"debt","gte":0})"));
    world.vars[1].value = 4;
    EXPECT_TRUE(holds(R"({"var":"gold","than":"debt","gte":0})"));

    // Stored on day 2: the 7th day after is day 9, clock tick 800 with 100 ticks a day.
    world.tick = 799;
    // Tick 799 is still day 8 (799 / 100 + 1), six days after day 2, so the condition fails by a
    // single tick.
    EXPECT_FALSE(holds(R"({"var":"met_day","since":true,"gte":7})"));
    world.tick = 800;
    EXPECT_TRUE(holds(R"({"var":"met_day","since":true,"gte":7})"));
    // Without a world the declared default stands.
    EXPECT_TRUE(holdsWithoutWorld(R"({"var":"gold","eq":2})"));
}

// An enum variable is stored as an index into its declared values: calm is 0, which is also the
// default, and angry is 1. A name not in the list, such as sleepy, matches nothing.
TEST_F(WorldFixture, IsComparesTheIndexOfAnEnumValue) {
    EXPECT_TRUE(holds(R"({"var":"mood","is":"calm"})"));
    EXPECT_FALSE(holds(R"({"var":"mood","is":"angry"})"));
    world.vars = {{"mood", 1}};
    EXPECT_TRUE(holds(R"({"var":"mood","is":"angry"})"));
    EXPECT_FALSE(holds(R"({"var":"mood","is":"sleepy"})"));
    // ghost holds 0, the index calm has in mood, yet without a definition there is no list to find
    // calm in.
    world.vars = {{"ghost", 0}, {"mood", 1}};
    EXPECT_FALSE(holds(R"({"var":"ghost","is":"calm"})"));  // no definition
}

// A quest without a record counts as not started, with or without a world. Once a record exists
// its stage decides, even though content defines no quest q.
TEST_F(WorldFixture, QuestStageHoldsForNotStartedWithoutAWorld) {
    EXPECT_TRUE(holds(R"({"quest":"q","stage":"not_started"})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"quest":"q","stage":"not_started"})"));
    world.quests = {{"q", "found_idol", {}, 0}};
    EXPECT_FALSE(holds(R"({"quest":"q","stage":"not_started"})"));
    EXPECT_TRUE(holds(R"({"quest":"q","stage":"found_idol"})"));
}

TEST_F(WorldFixture, QuestItemsCountAcrossCoopPlayersOtherItemsDoNot) {
    // A carries nothing yet, so the idol that counts is B's, while B's five coins don't count for
    // A.
    b().inventory->items = {{"idol", 1}, {"coin", 5}};
    EXPECT_TRUE(holds(R"({"item":"idol","gte":1})"));
    EXPECT_FALSE(holds(R"({"item":"coin","gte":1})"));
    a().inventory->items = {{"idol", 2}};
    // A's 2 and B's 1 make 3.
    EXPECT_TRUE(holds(R"({"item":"idol","eq":3})"));
    // Solo there is nobody to share with.
    world.players.pop_back();
    // Entity 2 is still in the world with its idol, but it is no longer a player's, so only A's 2
    // count.
    EXPECT_TRUE(holds(R"({"item":"idol","eq":2})"));
    // Without an inventory in the context the condition fails, although A carries two idols in the
    // world.
    EXPECT_FALSE(parseCondition(R"({"item":"idol","gte":1})").evaluate({&content, nullptr, &world, nullptr, false}));
}

// Rum isn't marked as a quest item, yet its tag is summed over both players: 1 + 2 = 3. Without a
// world only the context's own inventory is left, which gives 1.
TEST_F(WorldFixture, TagsCountOverEveryPlayerWithAWorld) {
    a().inventory->items = {{"rum", 1}};
    b().inventory->items = {{"rum", 2}};
    EXPECT_TRUE(holds(R"({"tag":"contraband","eq":3})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"tag":"contraband","eq":1})"));
}

TEST_F(WorldFixture, PartyBestTakesTheBestLivingPlayer) {
    a().sheet->skills = {{"guns", 10}};
    b().sheet->skills = {{"guns", 50}};
    // The flag decides whether B's 50 may stand in for A's 10; the same text without it fails.
    EXPECT_TRUE(holds(R"({"skill":"guns","gte":50})", true));
    EXPECT_FALSE(holds(R"({"skill":"guns","gte":50})", false));
    EXPECT_FALSE(holdsWithoutWorld(R"({"skill":"guns","gte":50})"));

    uint32_t better = 0;
    EXPECT_EQ(bestPartySkill(world, content, *a().sheet, "guns", &better), 50);
    // The out value is the entity id of the better player (2), not the player id (1).
    EXPECT_EQ(better, 2u);
    b().sheet->skills = {{"guns", 10}};  // a tie keeps the given sheet
    // Set back to 0 so that a write would show: the out value is left alone when nobody beats the
    // given sheet.
    better = 0;
    EXPECT_EQ(bestPartySkill(world, content, *a().sheet, "guns", &better), 10);
    EXPECT_EQ(better, 0u);
    b().sheet->skills = {{"guns", 50}};
    // A dead player's skill no longer helps, so A's 10 is the best and gte 50 fails.
    b().combat->dead = true;
    EXPECT_FALSE(holds(R"({"skill":"guns","gte":50})", true));
}

TEST_F(WorldFixture, SetDownThingsFilterByItemKindFacingAndZone) {
    EXPECT_TRUE(holds(R"({"placed":"lamp"})"));  // no comparison: holds with nothing set down
    EXPECT_FALSE(holds(R"({"placed":"lamp","gte":1})"));
    world.decor = {{1, "yard", "lamp", {1, 1}, Facing::North},
                   {2, "yard", "lamp", {5, 5}, Facing::South},
                   {3, "cellar", "lamp", {0, 0}, Facing::North},
                   {4, "nowhere", "lamp", {0, 0}, Facing::North},
                   {5, "yard", "coin", {0, 0}, Facing::North}};
    // Lamps 1 to 4 count, even the one on a map that content doesn't have. The coin is another
    // item.
    EXPECT_TRUE(holds(R"({"placed":"lamp","eq":4})"));  // every map counts
    // Lamps 1, 3 and 4 face north.
    EXPECT_TRUE(holds(R"({"placed":"lamp","is":"north","eq":3})"));
    // Only lamp 1 fits. Lamp 2 is outside the gate, the maps of lamps 3 and 4 have no such zone,
    // and the coin lacks the tag.
    EXPECT_TRUE(holds(R"({"placedTag":"light","zone":"gate","eq":1})"));
    EXPECT_TRUE(holds(R"({"placedTag":"light","is":"south","eq":1})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"placed":"lamp","eq":0})"));
}

TEST_F(WorldFixture, HappeningsNeedAWorld) {
    world.met = {"abel", "cain"};
    EXPECT_TRUE(holds(R"({"met":"cain"})"));
    // Names must match in full; the start of one isn't enough.
    EXPECT_FALSE(holds(R"({"met":"ca"})"));
    EXPECT_TRUE(holds(R"({"visited":"cellar"})"));
    EXPECT_FALSE(holds(R"({"visited":"attic"})"));
    EXPECT_TRUE(holds(R"({"onMap":"yard"})"));
    // world.map still says yard, but on the world map the party counts as being on no map.
    world.onWorldMap = true;
    EXPECT_FALSE(holds(R"({"onMap":"yard"})"));
    for (const char* text : {R"({"met":"cain"})", R"({"visited":"cellar"})", R"({"onMap":"yard"})",
                             R"({"dead":"guard"})", R"({"zone":"gate"})", R"({"companion":"abel"})"})
        EXPECT_FALSE(holdsWithoutWorld(text)) << text;
}

// A death is found through a placement: a live entity or a stashed state names its instance, a
// companion's party record names its home. The placement's template is then compared with the
// condition.
TEST_F(WorldFixture, DeadLooksAtPlacementsHereStashedNpcsAndCompanionsHomes) {
    Entity guard;
    guard.id = 3;
    guard.templateId = "rat";  // the placement's template decides, not the entity's
    guard.instance = "guard_1";
    guard.combat = CombatState{};
    world.entities.push_back(guard);
    EXPECT_FALSE(holds(R"({"dead":"guard"})"));
    world.findEntity(3)->combat->dead = true;
    EXPECT_TRUE(holds(R"({"dead":"guard"})"));
    EXPECT_FALSE(holds(R"({"dead":"rat"})"));

    NpcState rat;
    // The players are on the yard, so the cellar's rat has no entity here. Its death is read from
    // this stashed state, and rat_1 leads to the template rat.
    rat.map = "cellar";
    rat.instance = "rat_1";
    rat.combat = CombatState{};
    rat.combat->dead = true;
    world.npcStates.push_back(rat);
    EXPECT_TRUE(holds(R"({"dead":"rat"})"));

    Entity mule;
    mule.id = 4;
    mule.companion = true;
    mule.combat = CombatState{};
    mule.combat->dead = true;
    world.entities.push_back(mule);
    // The record ties entity 4 to its home, placement mule_home in the cellar. The entity itself
    // names neither a template nor an instance.
    world.party.push_back({"mule", "cellar", "mule_home", 4});
    EXPECT_FALSE(holds(R"({"dead":"mule"})"));  // its home placement is missing
    content.maps["cellar"].npcs.push_back({});
    content.maps["cellar"].npcs.back().id = "mule_home";
    content.maps["cellar"].npcs.back().templateId = "mule";
    EXPECT_TRUE(holds(R"({"dead":"mule"})"));
    // The mule's dead entity and its home placement are both still there; the changed status alone
    // turns the answer.
    world.party.back().status = PartyStatus::Left;  // no active record: skipped
    EXPECT_FALSE(holds(R"({"dead":"mule"})"));
}

// One player inside is enough: first A at (0, 0), then neither, then B at (1, 0). A zone the map
// doesn't have holds for nobody.
TEST_F(WorldFixture, PlayerZoneAskedOfEveryPlayer) {
    EXPECT_TRUE(holds(R"({"zone":"gate"})"));
    a().pos = {3, 3};
    EXPECT_FALSE(holds(R"({"zone":"gate"})"));
    b().pos = {1, 0};
    EXPECT_TRUE(holds(R"({"zone":"gate"})"));
    EXPECT_FALSE(holds(R"({"zone":"well"})"));
}

TEST_F(WorldFixture, FactionTiersAndCompanionApproval) {
    EXPECT_TRUE(holds(R"({"faction":"guild","eq":10})"));  // starting reputation
    EXPECT_TRUE(holds(R"({"faction":"guild","is":"friendly"})"));
    // A stored reputation replaces the starting one, so the value is -20, not 10 - 20.
    world.reputation = {{"guild", -20}};
    EXPECT_TRUE(holds(R"({"faction":"guild","is":"hated"})"));
    EXPECT_FALSE(holds(R"({"faction":"guild","is":"friendly"})"));
    // Without tiers no name can match, whatever the reputation is.
    content.config.reputation.clear();
    EXPECT_FALSE(holds(R"({"faction":"guild","is":"hated"})"));

    EXPECT_FALSE(holds(R"({"companion":"abel"})"));
    // The last number is the approval that gte compares. No entity 9 exists, so the party record
    // alone decides.
    world.party.push_back({"abel", "yard", "abel_1", 9, 0, 30});
    EXPECT_TRUE(holds(R"({"companion":"abel","gte":30})"));
    EXPECT_FALSE(holds(R"({"companion":"abel","gte":31})"));
    world.party.back().status = PartyStatus::Dismissed;
    EXPECT_FALSE(holds(R"({"companion":"abel"})"));
}

TEST_F(WorldFixture, ClockStatsFromTheWorldOrTheirFixedValues) {
    // clock reads as the hour times 100 on a full hour, hence 1800. Without a world the time
    // stands at noon on day 1.
    world.tick = 150;  // day 2, halfway: 6 + 12 hours
    EXPECT_TRUE(holds(R"({"stat":"day","eq":2})"));
    EXPECT_TRUE(holds(R"({"stat":"hour","eq":18})"));
    EXPECT_TRUE(holds(R"({"stat":"clock","eq":1800})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"stat":"day","eq":1})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"stat":"hour","eq":12})"));
    EXPECT_TRUE(holdsWithoutWorld(R"({"stat":"clock","eq":1200})"));
}

TEST_F(WorldFixture, InventoryAndSheetSubjects) {
    a().inventory->water = 4;
    a().inventory->head = "helmet";
    a().sheet->attributes = {{"str", 7}};
    a().sheet->perks = {{"steady", 2}};
    a().sheet->background = "medic";
    a().sheet->level = 3;
    a().sheet->xp = 250;
    a().sheet->parched = 1;
    // A perk the sheet lacks counts as rank 0, so eq 0 holds for it. Compare the context without a
    // sheet below, where even eq 0 fails.
    for (const char* text :
         {R"({"stat":"water","eq":4})", R"({"equipped":"helmet"})", R"({"attribute":"str","gte":7})",
          R"({"perk":"steady","eq":2})", R"({"perk":"other","eq":0})", R"({"background":"medic"})",
          R"({"stat":"level","eq":3})", R"({"stat":"xp","gte":250})", R"({"stat":"parched","eq":1})"})
        EXPECT_TRUE(holds(text)) << text;
    EXPECT_FALSE(holds(R"({"equipped":"coin"})"));
    EXPECT_FALSE(holds(R"({"background":"thief"})"));
    EXPECT_FALSE(holds(R"({"attribute":"str","gte":8})"));
    // Without a sheet or an inventory these subjects are false, or count 0.
    const ConditionContext bare{&content, nullptr, &world, nullptr, false};
    EXPECT_FALSE(parseCondition(R"({"perk":"steady","eq":0})").evaluate(bare));
    EXPECT_FALSE(parseCondition(R"({"background":"medic"})").evaluate(bare));
    EXPECT_FALSE(parseCondition(R"({"equipped":"helmet"})").evaluate(bare));
    EXPECT_TRUE(parseCondition(R"({"stat":"water","eq":0})").evaluate(bare));
}

// ---------------------------------------------------------------------------------------------------------

struct PerkPickFixture : ::testing::Test {
    ContentDB content;
    CharacterSheet sheet;
    PerkPickFixture() {
        content.stats.attributes = {{"str", "Strength", "", 1, 10, 5}};
        sheet = newCharacterSheet(content.stats);
        add("brawler", "Brawler", 2);
        add("sniper", "Sniper", 1);
        add("lucky", "Lucky", 1);
        // Only sniper lists the exclusion; brawler doesn't list it back. ghost_perk has no
        // definition, so its message has to fall back to the id.
        content.perks["sniper"].exclusiveWith = {"ghost_perk", "brawler"};
        // Index 1 is the second rank; the first stays free. add must have run before, because
        // indexing an unknown id would create a perk with no ranks.
        content.perks["brawler"].ranks[1].requirement = parseCondition(R"({"attribute":"str","gte":6})");
        content.config.progression.traits = {"lucky"};
    }
    // The new ranks are blank, so a perk has no requirement until a caller sets one.
    void add(const std::string& id, const std::string& name, std::size_t ranks) {
        PerkDef def;
        def.id = id;
        def.name = name;
        def.ranks.resize(ranks);
        content.perks[id] = def;
    }
};

TEST_F(PerkPickFixture, ReasonsComeInTheirOrder) {
    // The answer is text for the player, and an empty string means the perk can be picked.
    EXPECT_EQ(whyCantPickPerk(content, sheet, "flying"), "unknown perk");
    EXPECT_EQ(whyCantPickPerk(content, sheet, "lucky"), "a trait: picked at the start or never");
    // A rank with no requirement can be taken.
    EXPECT_EQ(whyCantPickPerk(content, sheet, "brawler"), "");
    sheet.perks = {{"brawler", 1}};
    EXPECT_EQ(whyCantPickPerk(content, sheet, "sniper"), "can't be combined with Brawler");
    // The sheet has rank 1, so rank 2 is what gets checked, and a new sheet's Strength is below 6.
    EXPECT_EQ(whyCantPickPerk(content, sheet, "brawler"), "needs Strength 6");
    sheet.attributes = {{"str", 6}};
    EXPECT_EQ(whyCantPickPerk(content, sheet, "brawler"), "");
    // sniper has a single rank, which is taken here, and brawler would exclude it too: two reasons
    // apply and one is told.
    sheet.perks = {{"brawler", 2}, {"sniper", 1}};
    // The highest rank is told before any exclusion is looked at.
    EXPECT_EQ(whyCantPickPerk(content, sheet, "sniper"), "already at the highest rank");
    EXPECT_EQ(whyCantPickPerk(content, sheet, "brawler"), "already at the highest rank");
    sheet.perks = {{"ghost_perk", 1}};
    EXPECT_EQ(whyCantPickPerk(content, sheet, "sniper"), "can't be combined with ghost_perk");
}

}  // namespace
}  // namespace qm
