/*
 * Tests how a world turns its map's content into the map in play, and what movement and sight make
 * of it. currentMap yields the base document as it is, or a composed copy when overlays,
 * conditions or decorations apply; copies made from conditions are cached, those with decorations
 * are not. The later tests hand a map document to isWalkable, walkGrid, hasLineOfSight and
 * pathNear, which combine it with the world's own state. A cost of 0 means blocked and 100 plain
 * ground.
 */
#include "sim/composed_map.h"

#include <gtest/gtest.h>

#include "sim/state_hash.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::intVar;
using test::varAtLeast;

World onYard() {
    World w;
    w.map = "yard";
    return w;
}

TEST(CurrentMap, AMapWithoutConditionsIsTheBaseUncopied) {
    const ContentDB c = test::yardContent();
    // The temporary world is gone after this statement. base stays valid because it points into
    // the content, which must therefore outlive the result.
    const ComposedMap m = onYard().currentMap(c);
    EXPECT_EQ(m.base, c.findMap("yard"));
    EXPECT_EQ(m.composed, nullptr);
    EXPECT_EQ(m.get(), m.base);
    World nowhere;
    nowhere.map = "nowhere";
    EXPECT_EQ(nowhere.currentMap(c).get(), nullptr);
}

TEST(CurrentMap, AFlippingVariableAlternatesBetweenTwoCachedEntries) {
    ContentDB c = test::yardContent();
    c.worldState.variables = {intVar("flood")};
    MapOverlay wet;
    wet.when = varAtLeast("flood", 1);
    wet.layers.walls = {"..#-"};
    c.maps.at("yard").overlays = {wet};

    World w = onYard();
    const ComposedMap dry = w.currentMap(c);
    // An overlay whose condition fails changes nothing, so the base is used uncopied.
    EXPECT_EQ(dry.composed, nullptr);
    w.setVariable(c, "flood", 1);
    const ComposedMap flooded = w.currentMap(c);
    ASSERT_NE(flooded.composed, nullptr);
    EXPECT_EQ(flooded.composed->layers.walls[0], "..#...");  // made of '.' rows first
    EXPECT_TRUE(flooded.composed->overlays.empty());
    for (int i = 0; i < 3; ++i) {
        w.setVariable(c, "flood", 0);
        EXPECT_EQ(w.currentMap(c).composed, nullptr);
        w.setVariable(c, "flood", 1);
        EXPECT_EQ(w.currentMap(c).composed, flooded.composed);  // the same document: not composed again
    }
}

TEST(CurrentMap, TheSeventhKeyEvictsTheFirstEntry) {
    ContentDB c = test::yardContent();
    c.worldState.variables = {intVar("n")};
    // Overlay i holds while n >= i, so each value of n from 1 to 7 is its own key.
    for (int32_t i = 1; i <= 7; ++i) {
        MapOverlay o;
        o.when = varAtLeast("n", i);
        c.maps.at("yard").overlays.push_back(o);
    }
    World w = onYard();
    // Holding the documents keeps them allocated after eviction. Otherwise a new one could land at
    // a freed address and the pointer comparisons below would mean nothing.
    std::vector<std::shared_ptr<const MapDoc>> docs;
    for (int32_t n = 1; n <= 7; ++n) {
        w.setVariable(c, "n", n);
        docs.push_back(w.currentMap(c).composed);
    }
    w.setVariable(c, "n", 7);
    EXPECT_EQ(w.currentMap(c).composed, docs[6]);
    // The cache now holds 2 to 7. If this hit counted as a use, composing 1 would push out 3
    // rather than 2, and the last check, which expects the old document for 3, would fail.
    w.setVariable(c, "n", 2);
    EXPECT_EQ(w.currentMap(c).composed, docs[1]);  // lookups do not refresh: the oldest still goes first
    w.setVariable(c, "n", 1);
    EXPECT_NE(w.currentMap(c).composed, docs[0]);  // evicted, composed anew (and n = 2 goes out)
    w.setVariable(c, "n", 3);
    EXPECT_EQ(w.currentMap(c).composed, docs[2]);
}

TEST(CurrentMap, ANewContentSetNeverMeetsAStaleEntry) {
    ContentDB c = test::yardContent();
    c.maps.at("yard").ambientWhen = {{Condition{}, "dusk"}};
    const ComposedMap first = onYard().currentMap(c);
    ASSERT_NE(first.composed, nullptr);
    // The document is edited in place, so neither its address nor the map's name changes; the
    // fresh generation is what marks the content as new.
    c.maps.at("yard").ambientWhen = {{Condition{}, "dawn"}};
    c.generation = test::freshGeneration();
    EXPECT_EQ(onYard().currentMap(c).composed->ambient, "dawn");
}

TEST(ComposeMap, OverlaysReplaceAndAddObjectsAndFailingPlacementsGo) {
    ContentDB c = test::yardContent();
    c.worldState.variables = {intVar("v")};
    MapDoc& yard = c.maps.at("yard");
    MapOverlay o;
    // Removal has to come before adding: both name "gate", so the other way round would delete the
    // replacement too. The box moves up to index 0 and the new gate lands behind it.
    o.removeObjects = {"gate"};
    ObjectPlacement newGate;
    newGate.id = "gate";
    newGate.templateId = "chest";
    o.objects = {newGate};
    yard.overlays = {o};
    LooseItem hidden;
    hidden.id = "coin1";
    // v starts below 1, so the coin and the exit both fail their condition and are left out of the
    // copy.
    hidden.visibleWhen = varAtLeast("v", 1);
    yard.items = {hidden};
    MapExit exit;
    exit.when = varAtLeast("v", 1);
    yard.exits = {exit};

    World w = onYard();
    const ComposedMap m = w.currentMap(c);
    ASSERT_NE(m.composed, nullptr);
    ASSERT_EQ(m.composed->objects.size(), 2u);
    EXPECT_EQ(m.composed->objects[0].id, "box");
    EXPECT_EQ(m.composed->objects[1].templateId, "chest");
    EXPECT_TRUE(m.composed->items.empty());
    EXPECT_TRUE(m.composed->exits.empty());
    EXPECT_EQ(m.base->objects.size(), 2u);
}

TEST(PaintLayer, DotKeepsDashEmptiesOthersReplace) {
    MapDoc m("m", "M", 4, 2, "");
    std::vector<std::string> walls{"abcd"};
    // "abcd" under "..x-" keeps a and b, takes x for c and empties d to a dot.
    paintLayer(m, walls, {"..x-"});
    EXPECT_EQ(walls, std::vector<std::string>{"abx."});
    std::vector<std::string> none;
    // A layer with no rows is first filled with dots to the map's 4 by 2, and tiles past the end
    // of a short row stay dots.
    paintLayer(m, none, {"x-", ""});
    EXPECT_EQ(none, (std::vector<std::string>{"x...", "...."}));
    paintLayer(m, walls, {});
    EXPECT_EQ(walls, std::vector<std::string>{"abx."});
}

TEST(CurrentMap, DecorationsAreAddedToAFreshCopyEveryCall) {
    ContentDB c = test::yardContent();
    c.items.at("hat").decor = "chest";
    World w = onYard();
    // Decoration 4 becomes an object, 5 does not because coin has no decor, and 6 lies on another
    // map: two base objects plus one make three.
    w.decor = {{4, "yard", "hat", {1, 2}, Facing::West}, {5, "yard", "coin", {0, 1}, Facing::South},
               {6, "cellar", "hat", {0, 0}, Facing::South}};
    const ComposedMap a = w.currentMap(c);
    ASSERT_NE(a.composed, nullptr);
    ASSERT_EQ(a.composed->objects.size(), 3u);
    EXPECT_EQ(a.composed->objects[2].id, "decor_4");
    EXPECT_EQ(a.composed->objects[2].facing, Facing::West);
    // a still holds the earlier copy, so differing pointers prove that a second one was made.
    EXPECT_NE(w.currentMap(c).composed, a.composed);

    w.decor = {{5, "yard", "coin", {0, 1}, Facing::South}};  // no decor object: still a copy
    const ComposedMap b = w.currentMap(c);
    ASSERT_NE(b.composed, nullptr);
    EXPECT_EQ(b.composed->objects.size(), 2u);
}

TEST(Walkable, LivingNpcsAndClosedDoorsBlock) {
    const ContentDB c = test::yardContent();
    World w = onYard();
    const MapDoc& yard = *c.findMap("yard");
    Entity guard;
    guard.id = 7;
    guard.instance = "guard";
    guard.pos = {1, 1};
    guard.combat = CombatState{};
    w.entities = {guard};
    // The last argument is the walker's own id: guard 7 blocks walker 1 but not itself.
    EXPECT_EQ(w.isWalkable(c, yard, {1, 1}, 1), 0);
    EXPECT_EQ(w.isWalkable(c, yard, {1, 1}, 7), 100);
    w.entities[0].combat->dead = true;
    EXPECT_EQ(w.isWalkable(c, yard, {1, 1}, 1), 100);

    EXPECT_EQ(w.isWalkable(c, yard, {2, 1}, 1), 100);  // the gate starts open
    w.setObjectOpen("yard", yard.objects[0], false);
    EXPECT_EQ(w.isWalkable(c, yard, {2, 1}, 1), 0);
    EXPECT_EQ(w.isWalkable(c, yard, {5, 3}, 1), 0);  // the chest blocks
}

TEST(LineOfSight, SymmetricAndBlockedByAClosedDoor) {
    const ContentDB c = test::yardContent();
    World w = onYard();
    const MapDoc& yard = *c.findMap("yard");
    // The gate stands at (2, 1), exactly halfway between these two tiles.
    EXPECT_TRUE(w.hasLineOfSight(c, yard, {0, 0}, {4, 2}));
    w.setObjectOpen("yard", yard.objects[0], false);
    EXPECT_FALSE(w.hasLineOfSight(c, yard, {0, 0}, {4, 2}));
    EXPECT_FALSE(w.hasLineOfSight(c, yard, {4, 2}, {0, 0}));
    // Here the closed gate is the end tile, and an end tile does not block the view of itself.
    EXPECT_TRUE(w.hasLineOfSight(c, yard, {1, 1}, {2, 1}));
    EXPECT_TRUE(w.hasLineOfSight(c, yard, {3, 3}, {3, 3}));

    MapDoc walled = yard;
    walled.layers.walls = {"......", "...#..", "......", "......"};
    // The gate lies on the tested row too and is reopened, so the wall at (3, 1) alone must
    // account for the blocked view.
    w.setObjectOpen("yard", yard.objects[0], true);
    EXPECT_FALSE(w.hasLineOfSight(c, walled, {1, 1}, {5, 1}));
}

TEST(WalkGrid, ExitsCloseExceptTheGoal) {
    ContentDB c = test::yardContent();
    MapExit exit;
    exit.pos = {5, 0};
    c.maps.at("yard").exits = {exit};
    const MapDoc& yard = *c.findMap("yard");
    World w = onYard();
    // An exit tile is closed so that a path to somewhere else does not run across it, and opens
    // when it is the goal itself.
    EXPECT_EQ(w.walkGrid(c, yard, 1, std::nullopt).cost({5, 0}), 0);
    EXPECT_EQ(w.walkGrid(c, yard, 1, TilePos{5, 0}).cost({5, 0}), 100);
    EXPECT_EQ(w.walkGrid(c, yard, 1, std::nullopt).cost({5, 3}), 0);
}

// The static grid is made when the map becomes current and read in place by every walker after, copies of
// the world included; it never shows in the state hash.
TEST(WalkGrid, BuiltOnEnteringAMapAndSharedByWalkersAndCopies) {
    const ContentDB c = test::yardContent();
    const MapDoc& yard = *c.findMap("yard");
    World w = onYard();
    const uint64_t hashBefore = stateHash(w);
    w.prepareMap(c);
    EXPECT_EQ(w.caches.gridCount(), 1u);
    EXPECT_EQ(stateHash(w), hashBefore);
    // base() refers to the cached grid, so equal addresses prove that neither another walker nor
    // another goal builds a second one.
    const PathGrid* shared = &w.walkGrid(c, yard, 1, std::nullopt).base();
    EXPECT_EQ(&w.walkGrid(c, yard, 2, TilePos{1, 1}).base(), shared);
    const World copy = w;
    EXPECT_EQ(&copy.walkGrid(c, yard, 1, std::nullopt).base(), shared);
    EXPECT_EQ(w.caches.gridCount(), 1u);
}

TEST(PathNear, RangeZeroActsAsOneAndAStartInReachNeedsNoSteps) {
    const ContentDB c = test::yardContent();
    const MapDoc& yard = *c.findMap("yard");
    World w = onYard();
    Entity me;
    me.id = 1;
    me.pos = {0, 3};
    // Range 0 is treated as 1, so the walk stops beside (4, 3): going from x = 0 to x = 3 takes
    // three steps.
    const PathResult far = w.pathNear(c, yard, me, {4, 3}, 0);
    ASSERT_TRUE(far.found);
    ASSERT_EQ(far.steps.size(), 3u);
    EXPECT_EQ(far.steps.back().x, 3);  // the first of the equally cheap tiles in reach, row by row
    me.pos = {3, 2};
    const PathResult near = w.pathNear(c, yard, me, {4, 3}, 1);
    EXPECT_TRUE(near.found);
    EXPECT_TRUE(near.steps.empty());
    // The start is diagonal to the target and so in reach, as (3, 2) was to (4, 3), yet with every
    // tile at cost 0 there is none to stand on and nothing is found.
    EXPECT_FALSE(pathToNearestInRange(PathGrid(3, 3, 0), {0, 0}, {1, 1}, 1).found);
}

}  // namespace
}  // namespace qm
