/*
 * Checks what happens to a world when the party changes maps, when placements are re-evaluated,
 * and when the party leaves for the survey map. The fixture builds its content first and then
 * starts a two-player game in the yard; tests alter the world or content, call enterMap,
 * spawnPopulation or goToSurveyMap, and look at the result. NPCs that leave the current map are
 * kept in npcStates and restored from there, so many tests make a round trip between yard and
 * field. The last tests cover charting and survey lookups without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

NpcPlacement placedNpc(const std::string& id, const std::string& tmpl, TilePos pos) {
    NpcPlacement p;
    p.id = id;
    p.templateId = tmpl;
    p.pos = pos;
    return p;
}

// Builds a condition that holds while the variable equals the value; every other field keeps its
// default.
Condition varIs(const std::string& var, int32_t value) {
    Condition c;
    c.var = var;
    c.eq = value;
    return c;
}

// The yard (a guard and a thief who can be taken prisoner) and a field next to it (a gate spawn, a coin
// and a key lying about, a post for a guard); a 20 x 20 survey map with the farm on it.
struct MapEntryWorld : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    void SetUp() override {
        // The sixth value is the skill's default, which an NPC gets when its template does not
        // list the skill: 20 for aim, 0 for hide.
        content.stats.skills = {{"aim", "Aim", "", 0, 100, 20, ""}, {"hide", "Hide", "", 0, 100, 0, ""}};
        NpcTemplate guard;
        guard.id = "guard";
        guard.level = 2;
        guard.skills = {{"aim", 30}};
        guard.inventory.water = 4;
        guard.companion = CompanionDef{};
        content.npcs.emplace("guard", guard);
        NpcTemplate thief;
        thief.id = "thief";
        thief.hostile = true;
        // The capture record names the variable that is written when the prisoner gets away, so
        // this id has to match the variable defined below.
        thief.capture = CaptureDef{"thief_fate", 0, 0, ""};
        content.npcs.emplace("thief", thief);
        VariableDef fate;
        fate.id = "thief_fate";
        fate.type = VarType::Enum;
        // Enum variables are read as an index into this list: loose is 0 and escaped is 1.
        fate.values = {"loose", "escaped"};
        VariableDef shown;
        shown.id = "shown";
        // Starts at 1, so a placement conditioned on shown being 1 is visible until a test changes
        // the variable.
        shown.defaultValue = 1;
        content.worldState.variables = {fate, shown};

        MapDoc& yard = content.maps.at("yard");
        yard.npcs = {placedNpc("guard_1", "guard", {4, 0}), placedNpc("thief_1", "thief", {4, 3})};

        MapDoc field("field", "Field", 4, 3, "");
        field.tileKeys = {{"g", "floor"}};
        field.layers.ground = {"gggg", "gggg", "gggg"};
        field.spawns = {{"gate", {1, 1}}};
        field.items = {{"coins", {3, 0}, "coin", 2, std::nullopt}, {"the_key", {3, 2}, "key", 1, std::nullopt}};
        field.npcs = {placedNpc("post", "guard", {0, 2})};
        content.maps.emplace("field", field);
        // A single tile has room for one player but not for two, which makes entry fail after the
        // map itself has been found.
        MapDoc closet("closet", "Closet", 1, 1, "");
        closet.tileKeys = {{"g", "floor"}};
        closet.layers.ground = {"g"};
        content.maps.emplace("closet", closet);

        content.worldMap.width = 20;
        content.worldMap.height = 20;
        SurveyLocation farm;
        farm.id = "farm";
        // The link from location to map is what puts the party at the farm's cell when it leaves
        // the field for the survey map.
        farm.map = "field";
        farm.pos = {5, 5};
        SurveyLocation cave;
        cave.id = "cave";
        cave.pos = {15, 15};
        cave.hidden = true;
        content.worldMap.locations = {farm, cave};

        // Must come after all the content above, because newGame already populates the yard from
        // it. Each test begins with two players, guard_1 and thief_1 on the map.
        world = *World::newGame(content, "yard", 2, 1).world;
    }

    // Searches the current entities only, so an NPC put away in npcStates gives nullptr. The
    // pointer goes into the entities vector: look it up again after anything that adds or removes
    // entities.
    Entity* byInstance(const std::string& instance) {
        for (Entity& e : world.entities)
            if (e.instance == instance) return &e;
        return nullptr;
    }
    // Goes from slot to entity id to entity without checking, so the slot must belong to a player
    // of this game. Like byInstance, it refers into the entities vector.
    Entity& player(uint8_t slot) { return *world.findEntity(world.players[slot].entity); }
    // An empty optional from enterMap means success. The ASSERT ends only this helper, not the
    // calling test, so a failed entry is reported but the test runs on in the old map.
    void enter(const std::string& map, const std::string& spawn = "") {
        const std::optional<std::string> error = world.enterMap(content, map, spawn);
        ASSERT_FALSE(error) << *error;
    }
};

TEST_F(MapEntryWorld, AnUnknownMapOrOneWithoutRoomLeavesTheWorldExactlyAsItWas) {
    // Everything the entry would change: a fight, a co-op exit, seats, clothes, downed NPCs.
    world.battle = Battle{{1, 2}, 0, 1, 0};
    world.departure = Departure{0, {1, 1}, 3};
    player(0).seat = "bench";
    player(0).path = {{1, 0}};
    byInstance("thief_1")->combat->downed = 2;
    byInstance("guard_1")->combat->downed = 1;
    // Copied after the set-up above, so the comparisons cover the battle, departure, seat, path
    // and downed counters as well. A refusal must leave all of them alone.
    const World before = world;
    EXPECT_EQ(world.enterMap(content, "nowhere", ""), "unknown map 'nowhere'");
    // Control characters in the map name are written as escapes, which keeps the message on one
    // line.
    EXPECT_EQ(world.enterMap(content, "a\r\nb\x1b", ""), "unknown map 'a\\r\\nb\\x1b'");
    EXPECT_EQ(world, before);
    // Players are counted from 1 in the message: slot 0 would fit on the only tile, slot 1 would
    // not.
    EXPECT_EQ(world.enterMap(content, "closet", ""), "no walkable tile for player 2 on map 'closet'");
    EXPECT_EQ(world, before);
}

TEST_F(MapEntryWorld, EnteringPlacesThePartyAndSwapsTheNpcs) {
    world.battle = Battle{{1, 2}, 0, 1, 0};
    world.departure = Departure{0, {1, 1}, 3};
    world.onWorldMap = true;
    player(0).seat = "bench";
    player(0).path = {{1, 0}};
    player(0).stepCooldown = 4;
    player(0).interactTarget = "box";
    // Moved off its placement at {4, 0}, so the later checks can tell a remembered position from a
    // fresh spawn.
    byInstance("guard_1")->pos = {3, 0};
    enter("field", "gate");
    EXPECT_EQ(world.map, "field");
    EXPECT_FALSE(world.battle);
    EXPECT_FALSE(world.departure);
    EXPECT_FALSE(world.onWorldMap);
    EXPECT_EQ(player(0).pos, (TilePos{1, 1}));
    // The spawn tile goes to the first player, and the second gets a free tile beside it.
    EXPECT_EQ(player(1).pos, (TilePos{2, 1}));
    EXPECT_EQ(player(0).seat, "");
    EXPECT_TRUE(player(0).path.empty());
    EXPECT_EQ(player(0).stepCooldown, 0);
    EXPECT_EQ(player(0).interactTarget, "");
    // The yard's NPCs are put away as they were; the field's post is manned.
    EXPECT_EQ(byInstance("guard_1"), nullptr);
    ASSERT_NE(byInstance("post"), nullptr);
    ASSERT_EQ(world.npcStates.size(), 2u);
    EXPECT_EQ(world.npcStates[0].instance, "guard_1");
    EXPECT_EQ(world.npcStates[0].pos, (TilePos{3, 0}));
    // Sorted by name, not by time of visit: the yard was entered first.
    EXPECT_EQ(world.visitedMaps, (std::vector<std::string>{"field", "yard"}));

    // Back in the yard the guard stands where it was left; a missing spawn means the map centre.
    enter("yard", "no_such_spawn");
    EXPECT_EQ(player(0).pos, (TilePos{3, 2}));
    ASSERT_NE(byInstance("guard_1"), nullptr);
    EXPECT_EQ(byInstance("guard_1")->pos, (TilePos{3, 0}));
    EXPECT_FALSE(byInstance("guard_1")->combat->fled);
}

TEST_F(MapEntryWorld, LooseItemsAreLaidOutOnceAPlayerOrSharedWhenTheyMatterToTheStory) {
    enter("field", "gate");
    ASSERT_EQ(world.ground.size(), 3u);
    // Coins are laid out once per player, each stack of 2 marked with its slot, while the key is a
    // single item with no owner. Two players therefore give 2 + 1 = 3 ground items.
    EXPECT_EQ(world.ground[0], (GroundItem{"coins", "field", {3, 0}, {"coin", 2}, uint8_t{0}, 0}));
    EXPECT_EQ(world.ground[1], (GroundItem{"coins", "field", {3, 0}, {"coin", 2}, uint8_t{1}, 0}));
    EXPECT_EQ(world.ground[2], (GroundItem{"the_key", "field", {3, 2}, {"key", 1}, std::nullopt, 0}));
    enter("yard");
    enter("field");
    // A second visit must not lay the items out again, or the party could collect them on every
    // return.
    EXPECT_EQ(world.ground.size(), 3u);

    World solo = *World::newGame(content, "field", 1, 1).world;
    ASSERT_EQ(solo.ground.size(), 2u);
    // With one player there is nobody to share with, so the coins carry no slot either.
    EXPECT_FALSE(solo.ground[0].forPlayer);
}

TEST_F(MapEntryWorld, ADownedPrisonerSlipsAwayWhileOthersGetUp) {
    // Both NPCs are downed, but only the thief's template has a capture record. That is the
    // difference between vanishing and standing up again with downed back at 0.
    byInstance("thief_1")->combat->downed = 2;
    byInstance("guard_1")->combat->downed = 3;
    enter("field", "gate");
    enter("yard");
    EXPECT_EQ(byInstance("thief_1"), nullptr);
    ASSERT_NE(byInstance("guard_1"), nullptr);
    EXPECT_EQ(byInstance("guard_1")->combat->downed, 0);
    // 1 is the index of escaped in the values of thief_fate.
    EXPECT_EQ(variableValue(&world, content, "thief_fate"), 1);
    // It stays gone for good.
    world.spawnPopulation(content);
    EXPECT_EQ(byInstance("thief_1"), nullptr);
}

TEST_F(MapEntryWorld, ClothesForOneMapComeOffElsewhereAndTheOldOnesGoBackOn) {
    ItemDef suit;
    suit.id = "suit";
    suit.equip = EquipSlot::Armor;
    suit.onlyOn = "yard";
    ItemDef vest = suit;
    // A copy of the suit without the map restriction. Both use the armor slot, so the vest can
    // return only once the suit is off.
    vest.id = "vest";
    vest.onlyOn.clear();
    content.items.emplace("suit", suit);
    content.items.emplace("vest", vest);
    // Used only before the first map change. Afterwards the inventory is fetched again through
    // player, since entering a map may rebuild the entities.
    Inventory& inv = *player(0).inventory;
    inv.items = {{"suit", 1}, {"vest", 1}};
    inv.armor = "suit";
    inv.head = "hat";  // no item restriction: stays
    inv.items.push_back({"hat", 1});
    // Records what was taken off for the suit. The vest must also be among the carried items to go
    // back on.
    inv.changedOutOf = {"vest"};
    enter("yard");
    EXPECT_EQ(player(0).inventory->armor, "suit");  // still on its own map
    enter("field");
    EXPECT_EQ(player(0).inventory->armor, "vest");
    EXPECT_EQ(player(0).inventory->head, "hat");
    EXPECT_TRUE(player(0).inventory->changedOutOf.empty());
}

TEST_F(MapEntryWorld, CompanionsFollowAndTheirHomePlacementWaitsUntilTheyAreSentHome) {
    Entity* guard = byInstance("guard_1");
    guard->companion = true;
    // A companion is no longer tied to a placement, so its instance is cleared and the party row
    // below remembers the home map and placement instead.
    guard->instance.clear();
    const uint32_t companionId = guard->id;
    world.party = {{"guard", "yard", "guard_1", companionId, 0, 0, PartyStatus::Active, false}};
    enter("field", "gate");
    // The gate is at {1, 1} and the players take {1, 1} and {2, 1}, leaving {1, 2} as the
    // companion's tile.
    EXPECT_EQ(world.findEntity(companionId)->pos, (TilePos{1, 2}));  // after both players
    EXPECT_EQ(byInstance("post"), nullptr);  // its template is with the party
    enter("yard");
    EXPECT_EQ(byInstance("guard_1"), nullptr);
    // With no instance to go by, the template has to be found through the party row that holds
    // this entity id.
    ASSERT_TRUE(world.npcTemplateOf(content, *world.findEntity(companionId)));
    EXPECT_EQ(world.npcTemplateOf(content, *world.findEntity(companionId))->id, "guard");

    // Sent home: the companion entity goes, and the home placement is manned on the home map only.
    world.party[0].status = PartyStatus::Dismissed;
    enter("field");
    EXPECT_EQ(world.findEntity(companionId), nullptr);
    // The post uses the guard template too, but a dismissed companion belongs at its home in the
    // yard, so the post stays empty.
    EXPECT_EQ(byInstance("post"), nullptr);
    enter("yard");
    EXPECT_NE(byInstance("guard_1"), nullptr);
}

TEST_F(MapEntryWorld, DuringAFightOnlyStrayCompanionsGo) {
    world.battle = Battle{{1}, 0, 1, 0};
    Entity stray;
    stray.id = world.nextEntityId++;
    // No party row mentions this id, which is what makes the companion a stray.
    stray.companion = true;
    world.entities.push_back(stray);
    content.maps.at("yard").npcs.pop_back();  // the thief's placement is gone
    world.spawnPopulation(content);
    EXPECT_EQ(world.findEntity(stray.id), nullptr);
    // The thief has lost its placement but stays while the battle runs; the same call after the
    // reset removes it.
    EXPECT_NE(byInstance("thief_1"), nullptr);
    world.battle.reset();
    world.spawnPopulation(content);
    EXPECT_EQ(byInstance("thief_1"), nullptr);
}

TEST_F(MapEntryWorld, APlacementWhoseConditionFailsSendsItsNpcOffUntilItHoldsAgain) {
    content.maps.at("yard").npcs[0].visibleWhen = varIs("shown", 1);
    // Away from the placement's {4, 0}, to show that an NPC sent off by its condition returns to
    // where it stood.
    byInstance("guard_1")->pos = {1, 3};
    world.setVariable(content, "shown", 0);
    world.spawnPopulation(content);
    EXPECT_EQ(byInstance("guard_1"), nullptr);
    world.setVariable(content, "shown", 1);
    world.spawnPopulation(content);
    ASSERT_NE(byInstance("guard_1"), nullptr);
    EXPECT_EQ(byInstance("guard_1")->pos, (TilePos{1, 3}));
    // Its template is found even while its placement is out of the composed map.
    world.setVariable(content, "shown", 0);
    // The variable has changed but spawnPopulation has not run, so the guard is still present
    // while its condition already fails. The lookup must not depend on that condition.
    EXPECT_EQ(world.npcTemplateOf(content, *byInstance("guard_1"))->id, "guard");
}

TEST_F(MapEntryWorld, TheNpcInConversationStaysUntilTheTalkIsOver) {
    content.maps.at("yard").npcs[0].visibleWhen = varIs("shown", 1);
    // The conversation holds the guard's entity id. Without it, the failing condition would send
    // the guard off as in the previous test.
    world.conversation = Conversation{0, byInstance("guard_1")->id, "d", "n", {}, false, "guard"};
    world.setVariable(content, "shown", 0);
    world.spawnPopulation(content);
    EXPECT_NE(byInstance("guard_1"), nullptr);
}

TEST_F(MapEntryWorld, NpcsAreScaledTowardThePartyLevelUnlessFixed) {
    content.maps.at("field").scalePercent = 50;
    content.npcs.at("guard").skills = {{"aim", 30}, {"hide", 0}, {"lock", 94}};
    player(0).sheet->level = 3;
    // The higher of the two player levels counts as the party level, so the 3 above has no effect.
    player(1).sheet->level = 8;
    enter("field");
    // Party level 8, guard level 2: gain (8 - 2) x 50 % = 3 levels, 2 skill points a level.
    const CharacterSheet& s = *byInstance("post")->sheet;
    EXPECT_EQ(s.level, 5);
    // Three levels add 6 points: aim goes from 30 to 36, lock would reach 100 but is held at 95,
    // and hide stays at 0 because an untrained skill is not raised.
    EXPECT_EQ(s.skills, (std::vector<StatValue>{{"aim", 36}, {"hide", 0}, {"lock", 95}}));
    EXPECT_EQ(byInstance("post")->inventory->water, 4);
    // The combat state must agree with the scaled sheet, so it is compared with one computed from
    // the finished entity.
    EXPECT_EQ(byInstance("post")->combat, makeCombatState(content, *byInstance("post"), false));

    // Forgotten, the field starts afresh: a fixed-level guard keeps its level.
    World fixedWorld = world;
    content.npcs.at("guard").fixedLevel = true;
    // The field is still the current map of the copy, so the party leaves it before it is
    // forgotten. Otherwise leaving would save the guard's scaled state again.
    ASSERT_FALSE(fixedWorld.enterMap(content, "yard", ""));
    fixedWorld.forgetMap("field");
    ASSERT_FALSE(fixedWorld.enterMap(content, "field", ""));
    // byInstance searches the fixture's world, so the copy has to be searched by hand.
    auto post = std::find_if(fixedWorld.entities.begin(), fixedWorld.entities.end(),
                             [](const Entity& e) { return e.instance == "post"; });
    ASSERT_NE(post, fixedWorld.entities.end());
    EXPECT_EQ(post->sheet->level, 2);
}

TEST(NpcSheet, TemplateStatsMergeOverTheDefaults) {
    StatsDoc stats;
    stats.skills = {{"a", "A", "", 0, 100, 5, ""}, {"b", "B", "", 0, 100, 10, ""}};
    NpcTemplate t;
    t.level = 4;
    t.skills = {{"a", 20}, {"c", 7}};
    const CharacterSheet s = npcSheetFromTemplate(t, stats);
    EXPECT_EQ(s.level, 4);
    // The template's 20 replaces the default 5 for a, b keeps its default 10, and c is kept
    // although the stats do not define it.
    EXPECT_EQ(s.skills, (std::vector<StatValue>{{"a", 20}, {"b", 10}, {"c", 7}}));
}

TEST_F(MapEntryWorld, TheEffectiveTemplateOfPlayersAndUnknownsIsNothing) {
    EXPECT_FALSE(world.npcTemplateOf(content, player(0)));
    EXPECT_EQ(world.npcTemplateOf(content, *byInstance("thief_1"))->id, "thief");
    Entity ghost;
    ghost.instance = "nobody";
    EXPECT_FALSE(world.npcTemplateOf(content, ghost));
    Entity lostCompanion;
    lostCompanion.id = 900;
    lostCompanion.companion = true;
    // Being flagged as a companion is not enough: no party row holds id 900.
    EXPECT_FALSE(world.npcTemplateOf(content, lostCompanion));
}

TEST_F(MapEntryWorld, LeavingForTheSurveyMapChartsAroundTheLocations) {
    enter("field", "gate");
    world.goToSurveyMap(content);
    EXPECT_TRUE(world.onWorldMap);
    EXPECT_EQ(world.map, "field");
    EXPECT_EQ(world.worldPos, (TilePos{5, 5}));
    EXPECT_EQ(world.travelCooldown, 0);
    EXPECT_EQ(world.entities.size(), 2u);
    // Only the two players remain as entities; guard_1, thief_1 and the field's post are all in
    // npcStates.
    EXPECT_EQ(world.npcStates.size(), 3u);
    // The farm gets a 5 x 5 block without its four corners, 25 - 4 = 21. The hidden cave gets
    // nothing. Seen from {5, 5}, {7, 6} lies inside the shape and {7, 7} is a missing corner.
    EXPECT_EQ(std::count(world.charted.begin(), world.charted.end(), '#'), 21);
    EXPECT_TRUE(world.isCharted(content.worldMap, {7, 6}));
    EXPECT_FALSE(world.isCharted(content.worldMap, {7, 7}));
    const SurveyLocation& cave = content.worldMap.locations[1];
    EXPECT_FALSE(world.isSurveyLocationShown(content.worldMap, cave, world.conditionContext(content)));
    // Radius 0 charts just the cave's own cell, which is enough to reveal a hidden location.
    world.chartAround(content.worldMap, {15, 15}, 0);
    EXPECT_TRUE(world.isSurveyLocationShown(content.worldMap, cave, world.conditionContext(content)));
    SurveyLocation farm = content.worldMap.locations[0];
    EXPECT_TRUE(world.isSurveyLocationShown(content.worldMap, farm, world.conditionContext(content)));
    // Changes a local copy. The variable is still 1, so the condition fails and hides the farm
    // even though its cell is charted.
    farm.visibleWhen = varIs("shown", 0);
    EXPECT_FALSE(world.isSurveyLocationShown(content.worldMap, farm, world.conditionContext(content)));

    // Back on a map, the NPCs come back.
    enter("field", "gate");
    EXPECT_NE(byInstance("post"), nullptr);
}

TEST(Charting, RadiusShapesAndTheMapsEdges) {
    WorldMapDoc survey;
    survey.width = 10;
    survey.height = 8;
    World w;
    w.chartAround(survey, {5, 4}, -1);
    // A negative radius marks nothing, yet the chart is still sized to the map: 10 x 8 = 80 cells.
    EXPECT_EQ(w.charted, std::string(80, '.'));
    struct Case {
        TilePos cell;
        int32_t radius;
        long charted;
    };
    // Radius 1 is a full 3 x 3 block, diagonals included, while radius 2 drops the corners. At {0,
    // 0} a 3 x 3 quarter less its corner is left, 8 cells. The huge radius is clipped to the map
    // and comes last on purpose: it leaves every cell charted for the checks below.
    for (const Case& c : std::vector<Case>{{{5, 4}, 0, 1}, {{5, 4}, 1, 9}, {{5, 4}, 2, 21}, {{0, 0}, 2, 8},
                                           {{5, 4}, 1000000, 80}}) {
        w.charted.clear();
        w.chartAround(survey, c.cell, c.radius);
        EXPECT_EQ(std::count(w.charted.begin(), w.charted.end(), '#'), c.charted) << c.radius;
    }
    // The whole map is charted by now, so only a bounds check can return false. {10, 0} would
    // otherwise land on the first cell of the next row.
    for (TilePos off : {TilePos{-1, 0}, TilePos{0, -1}, TilePos{10, 0}, TilePos{0, 8}})
        EXPECT_FALSE(w.isCharted(survey, off));
    // A cell past the end of the string counts as uncharted instead of being read out of range.
    w.charted = "##";  // shorter than the map
    EXPECT_TRUE(w.isCharted(survey, {1, 0}));
    EXPECT_FALSE(w.isCharted(survey, {2, 0}));
}

TEST(SurveyLookups, LocationsAndRegions) {
    WorldMapDoc survey;
    SurveyLocation a;
    a.id = "a";
    SurveyLocation b;
    b.id = "b";
    b.map = "town";
    survey.locations = {a, b};
    SurveyRegion r1;
    r1.id = "r1";
    // The corners are given in reverse, and the region still covers 2 to 5 on both axes, edges
    // included.
    r1.from = {5, 5};
    r1.to = {2, 2};
    SurveyRegion r2;
    r2.id = "r2";
    r2.from = {0, 0};
    r2.to = {9, 9};
    survey.regions = {r1, r2};
    EXPECT_EQ(survey.findLocation("b"), &survey.locations[1]);
    EXPECT_EQ(survey.findLocation("c"), nullptr);
    EXPECT_EQ(survey.locationForMap("town"), &survey.locations[1]);
    EXPECT_EQ(survey.locationForMap(""), nullptr);
    // {2, 5} lies in both regions and the earlier one in the list wins. {6, 5} is outside r1 and
    // falls to r2, and {10, 5} is one past r2's edge.
    EXPECT_EQ(survey.regionAt({2, 5})->id, "r1");
    EXPECT_EQ(survey.regionAt({6, 5})->id, "r2");
    EXPECT_EQ(survey.regionAt({10, 5}), nullptr);
}

}  // namespace
}  // namespace qm
