/*
 * Drives a world of one or two players tick by tick and checks the steps, events and narration
 * that come out. The walk() helper puts a path straight onto an entity, and advanceTick(),
 * runTicks() or moveEntities() then uses it up. Content lives beside the world and is passed into
 * the world's calls, so a test can still change a speed, an exit or a wait after the world is
 * made. Derived fixtures add a second player near an exit and a zone with a guard.
 */
#include <gtest/gtest.h>

#include "sim/variables.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::narration;
using test::playerEntity;
using test::runTicks;

struct Movement : ::testing::Test {
    ContentDB content = test::tickContent();
    World world;
    void SetUp() override {
        ItemDef& key = content.items.at("key");
        key.name = "Brass key";
        world = test::newWorld(content);
    }
    // Looked up on each call, so edits made through content are seen. The map must exist, since
    // the result is dereferenced unchecked.
    const MapDoc& yard() const { return *content.findMap("yard"); }
    // Places the entity without any check of the tile and replaces its old path. The zero cooldown
    // makes the first step fall on the very next tick; interactTarget is left alone, so a test
    // sets the errand itself.
    void walk(World& w, uint8_t slot, TilePos from, std::vector<TilePos> path) {
        Entity& e = playerEntity(w, slot);
        e.pos = from;
        e.path = std::move(path);
        e.stepCooldown = 0;
    }
};

TEST_F(Movement, TicksPerStepSetsTheWalkingSpeed) {
    // The path doubles back at its end, so the sixth step turns the player from East to West. From
    // a zero cooldown the steps fall on ticks 1, 7, 13, 19, 25 and 31.
    const std::vector<TilePos> path{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {4, 2}};
    walk(world, 0, {0, 2}, path);
    // 6 ticks a step at 30 ticks a second: 5 tiles in the first second, the sixth on tick 31.
    EXPECT_EQ(eventsOf<ev::Moved>(runTicks(world, content, 30)).size(), 5u);
    EXPECT_EQ(playerEntity(world).pos, (TilePos{5, 2}));
    EXPECT_EQ(playerEntity(world).facing, Facing::East);
    const std::vector<SimEvent> last = world.advanceTick(content);
    EXPECT_EQ(eventsOf<ev::Moved>(last), (std::vector<ev::Moved>{{1, {5, 2}, {4, 2}}}));
    EXPECT_EQ(eventsOf<ev::Arrived>(last), (std::vector<ev::Arrived>{{1, {4, 2}}}));
    EXPECT_EQ(playerEntity(world).facing, Facing::West);

    // The new speed counts at once because the tick reads it from content. The walk() call below
    // also clears the cooldown left by the sixth step, which would otherwise delay the first of
    // these six.
    content.config.ticksPerStep = 1;
    walk(world, 0, {0, 2}, path);
    EXPECT_EQ(eventsOf<ev::Moved>(runTicks(world, content, 6)).size(), 6u);
}

TEST_F(Movement, AClosedDoorBlocksTheWayAndDropsTheErrand) {
    // This object stands on (2, 1), the first tile of the path, so the walk is stopped before any
    // step.
    world.setObjectOpen("yard", yard().objects[0], false);
    walk(world, 0, {1, 1}, {{2, 1}, {3, 1}});
    playerEntity(world).interactTarget = "box";
    const std::vector<SimEvent> events = world.advanceTick(content);
    EXPECT_EQ(eventsOf<ev::MoveBlocked>(events), (std::vector<ev::MoveBlocked>{{1, {1, 1}, {2, 1}}}));
    EXPECT_TRUE(playerEntity(world).path.empty());
    // Path and errand go together: a blocked player neither tries the door again next tick nor
    // interacts from where it stands.
    EXPECT_TRUE(playerEntity(world).interactTarget.empty());
    EXPECT_EQ(playerEntity(world).pos, (TilePos{1, 1}));
}

TEST_F(Movement, AnErrandWhoseTargetIsGoneIsOutOfReach) {
    // One tile of path lets the step, the arrival and the check of the errand all happen within a
    // single tick.
    walk(world, 0, {0, 3}, {{1, 3}});
    playerEntity(world).interactTarget = "nothing_here";
    EXPECT_EQ(eventsOf<ev::Refused>(world.advanceTick(content)),
              (std::vector<ev::Refused>{{1, "nothing_here", "out of reach"}}));
    EXPECT_TRUE(playerEntity(world).interactTarget.empty());
}

TEST_F(Movement, CompanionsCatchUpWithTheirLeader) {
    Entity pal;
    // Taking the id from the world's counter and moving the counter on keeps ids unique, which
    // findEntity() below relies on.
    pal.id = world.nextEntityId++;
    pal.companion = true;
    pal.combat = CombatState{};
    world.entities.push_back(pal);
    // The party entry is tied to the entity by pal.id; the companion flag alone does not say which
    // party member it is.
    world.party.push_back({"pal", "yard", "pal_1", pal.id, 0, 0, PartyStatus::Active, false});
    struct Case {
        TilePos at;
        bool fight;
        std::vector<TilePos> path;
    };
    const Case cases[] = {
        {{2, 0}, false, {}},                  // two tiles away: stays
        {{3, 0}, false, {{2, 0}, {1, 0}}},    // three: to the nearest free tile beside the leader
        {{0, 0}, false, {{1, 0}}},            // on the leader's tile: off it
        {{3, 0}, true, {}},                   // nobody catches up during a fight
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so no path, position or battle carries over to the
        // next.
        World w = world;
        playerEntity(w).pos = {0, 0};
        Entity& e = *w.findEntity(pal.id);
        e.pos = c.at;
        // Starts above zero, so the later check for 0 proves that planning a path resets the
        // cooldown.
        e.stepCooldown = 3;
        if (c.fight) w.battle = Battle{};
        std::vector<SimEvent> events;
        // Called directly instead of through a tick, so the whole planned path can be compared
        // before a step removes part of it.
        w.catchUpCompanions(content, yard(), events);
        EXPECT_EQ(w.findEntity(pal.id)->path, c.path) << c.at.x;
        if (!c.path.empty()) {
            EXPECT_EQ(w.findEntity(pal.id)->stepCooldown, 0);
        }
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(Movement, ALockedExitWantsItsKeyFromAnyPlayer) {
    content.maps.at("yard").exits[0].requiresItem = "key";
    walk(world, 0, {4, 0}, {{5, 0}});
    EXPECT_EQ(narration(world.advanceTick(content)), (std::vector<std::string>{"Locked. It wants Brass key."}));
    EXPECT_EQ(world.map, "yard");

    World coop = test::newWorld(content, 2);
    // Only the second player carries the key, while the one without it does the walking.
    playerEntity(coop, 1).inventory->items.push_back({"key", 1});
    playerEntity(coop, 1).pos = {3, 1};
    walk(coop, 0, {4, 0}, {{5, 0}});
    const std::vector<SimEvent> events = coop.advanceTick(content);
    EXPECT_EQ(eventsOf<ev::MapChanged>(events), (std::vector<ev::MapChanged>{{"yard", "field", "gate"}}));
}

TEST_F(Movement, AnExitToTheSurveyMapLeavesTheMap) {
    content.maps.at("yard").exits[0].worldMap = true;
    walk(world, 0, {4, 0}, {{5, 0}});
    EXPECT_EQ(eventsOf<ev::WentToSurveyMap>(world.advanceTick(content)).size(), 1u);
    EXPECT_TRUE(world.onWorldMap);
    // The map name stays as it was when the party leaves for the survey map, so onWorldMap has to
    // be read along with it.
    EXPECT_EQ(world.map, "yard");
}

// Uses its own two-player world; the base fixture's single-player world stays idle. The second
// player starts at (0, 3), well outside the gather distance of 1, and the first is one step short
// of the exit.
struct CoopExit : Movement {
    World coop;
    void SetUp() override {
        Movement::SetUp();
        content.config.coopGather = 1;
        content.config.coopExitWait = 2;
        coop = test::newWorld(content, 2);
        playerEntity(coop, 1).pos = {0, 3};
        walk(coop, 0, {4, 0}, {{5, 0}});
    }
};

TEST_F(CoopExit, TheFirstAtTheExitWaitsForTheOthers) {
    const std::vector<SimEvent> first = coop.advanceTick(content);
    EXPECT_EQ(narration(first),
              (std::vector<std::string>{
                  "Player 1 wants to go to Field. Everyone goes in 2 seconds, or once you're all at the exit."}));
    ASSERT_TRUE(coop.departure);
    // Holds the slot of the player who asked, the exit tile and the tick on which the wait began.
    EXPECT_EQ(*coop.departure, (Departure{0, {5, 0}, 1}));
    EXPECT_EQ(coop.map, "yard");
    // The second walks up beside the exit: everyone goes at once.
    walk(coop, 1, {3, 0}, {{4, 1}});
    EXPECT_EQ(eventsOf<ev::MapChanged>(coop.advanceTick(content)),
              (std::vector<ev::MapChanged>{{"yard", "field", "gate"}}));
    EXPECT_FALSE(coop.departure);
}

TEST_F(CoopExit, ThePartyGoesWhenTheWaitIsOverButNeverInAConversation) {
    // Copied before the first tick, so both halves of the test start from the same untouched
    // state.
    World talking = coop;
    runTicks(coop, content, 60);
    EXPECT_EQ(coop.map, "yard");
    EXPECT_EQ(eventsOf<ev::MapChanged>(coop.advanceTick(content)).size(), 1u);  // tick 61 = 1 + 2 x 30

    talking.conversation = Conversation{};
    runTicks(talking, content, 1);
    // Another player on the same exit adds no second line while the party waits.
    walk(talking, 1, {4, 1}, {{5, 0}});
    // 200 ticks is far beyond the 61 the wait needs, and both players now stand on the exit, so
    // only the conversation holds them back.
    EXPECT_TRUE(narration(runTicks(talking, content, 200)).empty());
    EXPECT_EQ(talking.map, "yard");
}

TEST_F(CoopExit, SteppingOffTheExitCancelsTheWait) {
    runTicks(coop, content, 1);
    // The player is put back on the exit with no cooldown, so the step off it happens on the next
    // tick.
    walk(coop, 0, {5, 0}, {{4, 0}});
    EXPECT_EQ(narration(coop.advanceTick(content)), (std::vector<std::string>{"Player 1 stays."}));
    EXPECT_FALSE(coop.departure);
}

// The guard stands at (5, 1), just outside a zone covering (3, 2) to (5, 3). All of this must be
// in content before the base SetUp() builds the world; the player's name can only be set after it,
// when the entity exists.
struct WatchedZone : Movement {
    void SetUp() override {
        FactionDef guards;
        guards.id = "guards";
        content.factions.emplace("guards", guards);
        NpcTemplate guard;
        guard.id = "guard";
        guard.name = "Guard";
        guard.faction = "guards";
        content.npcs.emplace("guard", guard);
        MapDoc& m = content.maps.at("yard");
        NpcPlacement post;
        post.id = "guard_1";
        post.templateId = "guard";
        post.pos = {5, 1};
        m.npcs = {post};
        Zone office;
        office.id = "office";
        office.from = {3, 2};
        office.to = {5, 3};
        office.watchedBy = "guards";
        office.watchLine = "Out, {player}!";
        office.ejectTo = "player_start";
        office.caughtEffects.vars = {{"n", 1}};
        m.zones = {office};
        content.config.watch.baseChance = 100;
        content.config.watch.reputation = -5;
        Movement::SetUp();
        playerEntity(world).sheet->name = "Ann";
    }
};

TEST_F(WatchedZone, ASeenTrespasserIsToldOffAndPutOut) {
    walk(world, 0, {2, 2}, {{3, 2}, {4, 2}});
    const std::vector<SimEvent> events = world.advanceTick(content);
    EXPECT_EQ(eventsOf<ev::ReputationChanged>(events), (std::vector<ev::ReputationChanged>{{"guards", 0, -5}}));
    EXPECT_EQ(narration(events), (std::vector<std::string>{"Guard: \"Out, Ann!\""}));
    EXPECT_EQ(variableValue(&world, content, "n"), 1);
    // Both moves belong to one tick: the step into the zone, then the ejection to the spawn point.
    // The second path tile, (4, 2), is never reached.
    EXPECT_EQ(eventsOf<ev::Moved>(events), (std::vector<ev::Moved>{{1, {2, 2}, {3, 2}}, {1, {3, 2}, {0, 0}}}));
    EXPECT_EQ(eventsOf<ev::Arrived>(events), (std::vector<ev::Arrived>{{1, {0, 0}}}));
    EXPECT_EQ(playerEntity(world).pos, (TilePos{0, 0}));
    EXPECT_TRUE(playerEntity(world).path.empty());
}

TEST_F(WatchedZone, NobodyIsSeenDuringAFight) {
    runTicks(world, content, 1);  // the guard is spawned
    world.battle = Battle{};
    walk(world, 0, {2, 2}, {{3, 2}});
    std::vector<SimEvent> events;
    // Moves entities without the rest of the tick. The step into the zone still counts during a
    // battle; only the sighting and the ejection are left out.
    world.moveEntities(content, yard(), events);
    EXPECT_TRUE(narration(events).empty());
    EXPECT_EQ(playerEntity(world).pos, (TilePos{3, 2}));
}

}  // namespace
}  // namespace qm
