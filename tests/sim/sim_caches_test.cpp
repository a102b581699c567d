#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sim/npc_template_pass.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tick_fixture.h"

namespace qm {
namespace {

NpcPlacement placement(const std::string& id, const std::string& templateId, TilePos pos) {
    NpcPlacement p;
    p.id = id;
    p.templateId = templateId;
    p.pos = pos;
    return p;
}

NpcTemplate npcTemplate(const std::string& id, bool hostile = false) {
    NpcTemplate t;
    t.id = id;
    t.name = id;
    t.hostile = hostile;
    return t;
}

const Entity& byInstance(const World& world, const std::string& instance) {
    for (const Entity& e : world.entities)
        if (e.instance == instance) return e;
    throw std::runtime_error("no entity " + instance);
}

TEST(SimCaches, TemplatesAreResolvedOncePerContentSetAndNeverPartOfTheWorld) {
    ContentDB content = test::tickContent();
    content.npcs.emplace("guard", npcTemplate("guard"));
    content.maps.at("yard").npcs = {placement("guard_1", "guard", {3, 3})};
    World world = test::newWorld(content);
    const World untouched = world;
    const Entity& guard = byInstance(world, "guard_1");

    const std::optional<NpcTemplate>& first = world.npcTemplateOf(content, guard);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "guard");
    // Handed out from the cache: the same record every time, whatever changed in place since.
    content.npcs.at("guard").name = "Captain";
    EXPECT_EQ(&world.npcTemplateOf(content, guard), &first);
    EXPECT_EQ(world.npcTemplateOf(content, guard)->name, "guard");
    const uint64_t resolved = world.caches.resolvedCount();

    // A new content generation drops the cache: the template is resolved again from the new set.
    content.generation = test::freshGeneration();
    EXPECT_EQ(world.npcTemplateOf(content, guard)->name, "Captain");
    EXPECT_EQ(world.caches.resolvedCount(), 1u);
    EXPECT_GE(resolved, 1u);

    // Warm caches change neither equality nor the saved state; a copy starts without them.
    EXPECT_EQ(world, untouched);
    EXPECT_EQ(stateHash(world), stateHash(untouched));
    const World copy = world;
    EXPECT_EQ(copy.caches.resolvedCount(), 0u);
    EXPECT_EQ(copy, world);
}

// What is kept for a place in the entity list answers only for the entity that holds the place now: two
// NPCs whose placements are swapped in place, then one whose placement is cleared (as a recruit's is),
// answer with their new placements, and the population step sees the cleared one's placement empty.
TEST(SimCaches, AnswersKeptForAPlaceInTheListFollowTheEntityThere) {
    ContentDB content = test::tickContent();
    content.npcs.emplace("guard", npcTemplate("guard"));
    content.npcs.emplace("cook", npcTemplate("cook"));
    content.maps.at("yard").npcs = {placement("guard_1", "guard", {1, 3}), placement("cook_1", "cook", {4, 3})};
    World fast = test::newWorld(content);
    World plain = fast;
    plain.caches.bypass = true;
    auto placeOf = [](const World& w, const std::string& instance) {
        for (std::size_t k = 0; k < w.entities.size(); ++k)
            if (w.entities[k].instance == instance) return k;
        throw std::runtime_error("no entity " + instance);
    };
    const std::size_t guard = placeOf(fast, "guard_1");
    const std::size_t cook = placeOf(fast, "cook_1");
    auto tickBoth = [&](const char* what) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(fast.advanceTick(content), plain.advanceTick(content)) << what;
            ASSERT_EQ(stateHash(fast), stateHash(plain)) << what;
        }
    };
    tickBoth("warming");
    ASSERT_EQ(NpcTemplatePass(fast, content).of(fast.entities[guard])->id, "guard");

    for (World* w : {&fast, &plain}) std::swap(w->entities[guard].instance, w->entities[cook].instance);
    EXPECT_EQ(fast.npcTemplateOf(content, fast.entities[guard])->id, "cook");
    EXPECT_EQ(NpcTemplatePass(fast, content).of(fast.entities[cook])->id, "guard");
    tickBoth("swapped");

    const std::size_t before = fast.entities.size();
    for (World* w : {&fast, &plain}) w->entities[guard].instance.clear();
    tickBoth("cleared");
    EXPECT_EQ(fast.entities.size(), before + 1);
    EXPECT_EQ(fast, plain);
}

// A yard of walkers who bump into each other, a closed door, two placements sharing an id whose conditions
// flip and a raiding party: ticked once with the fast paths and once
// with every look-up made the long way, the two worlds must stay equal event for event and hash for hash.
TEST(SimCaches, FastPathsTickExactlyAsThePlainLookUps) {
    ContentDB content;
    test::floorAndWallTiles(content);
    ObjectTemplate door;
    door.id = "door";
    door.door = ObjectDoor{false};
    door.blocksMovement = true;
    content.objects.emplace("door", door);
    content.worldState.variables = {test::intVar("n")};
    for (const char* id : {"walker", "twin_a", "twin_b"}) content.npcs.emplace(id, npcTemplate(id));
    NpcTemplate raider = npcTemplate("raider", true);
    raider.aggroRange = 5;
    content.npcs.emplace("raider", raider);
    content.config.combat.hpBase = 1000000;  // nobody falls: the fight goes on to the end of the run
    content.config.ticksPerStep = 2;

    MapDoc yard("yard", "Yard", 20, 12, "");
    yard.tileKeys = {{"g", "floor"}, {"#", "wall"}};
    yard.layers.ground.assign(12, std::string(20, 'g'));
    yard.layers.walls.assign(12, std::string(20, '.'));
    for (int32_t y = 0; y < 11; ++y) yard.layers.walls[static_cast<std::size_t>(y)][10] = '#';
    ObjectPlacement gate;
    gate.id = "gate";
    gate.templateId = "door";
    gate.pos = {10, 5};
    yard.objects = {gate};
    for (int32_t i = 0; i < 8; ++i)
        yard.npcs.push_back(placement("walker_" + std::to_string(i), "walker", {1 + i, 2 + i % 3}));
    NpcPlacement shy = placement("twin", "twin_a", {2, 9});
    shy.visibleWhen = test::varAtLeast("n", 1);
    yard.npcs.push_back(shy);
    yard.npcs.push_back(placement("twin", "twin_b", {3, 9}));
    for (int32_t i = 0; i < 3; ++i) yard.npcs.push_back(placement("raider_" + std::to_string(i), "raider", {16 + i, 9}));
    yard.spawns = {{"player_start", {1, 0}}};
    content.maps.emplace("yard", yard);
    content.config.playerSpawn = "player_start";
    content.config.playerTemplate = "player";

    World fast = test::newWorld(content);
    World plain = fast;
    plain.caches.bypass = true;
    const uint32_t player = fast.players.front().entity;

    auto drive = [&](World& w, int tick) {
        std::vector<SimEvent> events;
        auto add = [&](std::vector<SimEvent> more) { events.insert(events.end(), more.begin(), more.end()); };
        // Walkers pace across the yard and into each other.
        for (Entity& e : w.entities)
            if (e.templateId == "walker" && e.path.empty()) {
                const int32_t to = e.pos.x < 5 ? 8 : 1;
                for (int32_t x = e.pos.x; x != to;) {
                    x += to > x ? 1 : -1;
                    e.path.push_back({x, e.pos.y});
                }
            }
        if (tick == 40) w.setVariable(content, "n", 1);
        if (tick == 120) w.setVariable(content, "n", 0);
        if (tick == 150) add(w.submit(content, cmd::MovePlayer{{9, 10}}, 0));
        if (tick == 200) add(w.submit(content, cmd::MovePlayer{{14, 10}}, 0));
        if (w.isTurnOf(player)) add(w.submit(content, cmd::EndTurn{}, 0));
        add(w.advanceTick(content));
        return events;
    };
    bool fought = false;
    for (int tick = 0; tick < 900; ++tick) {
        const std::vector<SimEvent> a = drive(fast, tick);
        const std::vector<SimEvent> b = drive(plain, tick);
        ASSERT_EQ(a, b) << "events differ at tick " << tick;
        ASSERT_EQ(stateHash(fast), stateHash(plain)) << "state differs at tick " << tick;
        fought = fought || fast.battle.has_value();
    }
    EXPECT_EQ(fast, plain);
    // The run reached what it is there to compare: a fight, and the twin of the second placement.
    EXPECT_TRUE(fought);
    EXPECT_EQ(fast.npcTemplateOf(content, byInstance(fast, "twin"))->id, "twin_b");
}

}  // namespace
}  // namespace qm
