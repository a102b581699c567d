/*
 * Checks the questions a world answers about what surrounds a player: which door is in the way,
 * what an id refers to, which container is in reach, how a lock would be picked and where a
 * decoration may stand. Most tests edit the fixture's content or world, compose the current map
 * from both, and then ask. The composed map is rebuilt after edits, so that the answer reflects
 * them. Refusals are compared by their exact text, which also fixes the order in which the reasons
 * are tried.
 */
#include "sim/player_surroundings.h"

#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

ObjectPlacement placed(const std::string& id, const std::string& templateId, TilePos pos) {
    ObjectPlacement p;
    p.id = id;
    p.templateId = templateId;
    p.pos = pos;
    return p;
}

// An 8 x 3 hall between walls: the only way east is row 1, through two closed doors at x 3 and 5.
struct DoorsOnTheWay : ValidateFixture {
    DoorsOnTheWay() {
        ObjectTemplate shut;
        shut.id = "shut";
        // The false makes the door start closed, so a test has to open it through the world.
        shut.door = ObjectDoor{false};
        content.objects.emplace("shut", shut);
        MapDoc hall("hall", "Hall", 8, 3, "");
        hall.tileKeys = {{"g", "floor"}, {"#", "wall"}};
        hall.layers.ground = {"########", "gggggggg", "########"};
        hall.objects = {placed("d1", "shut", {3, 1}), placed("d2", "shut", {5, 1})};
        content.maps.emplace("hall", hall);
        // Set directly instead of entering the map, so the player's position has to be set by hand
        // as well. The cat waits at the far end, behind both doors.
        world.map = "hall";
        me().pos = {0, 1};
        addNpc("cat", {7, 1});
    }
    MapDoc& hall() { return content.maps.at("hall"); }
    // Composes the map anew on each call, so a changed lock or door state is seen. The composed
    // map is kept in a local because the call works on a reference into it.
    std::optional<std::string> door() {
        const ComposedMap m = world.currentMap(content);
        return world.doorInTheWay(content, *m.get(), me(), {7, 1});
    }
};

TEST_F(DoorsOnTheWay, TheFirstClosedDoorOnTheWayIsNamed) {
    EXPECT_EQ(door(), "d1");
    // The closed doors do not make the command invalid, since a way through them exists once they
    // are opened.
    EXPECT_EQ(why(cmd::Interact{"cat"}), "ok");
}

TEST_F(DoorsOnTheWay, ALockedDoorIsNoWayThrough) {
    // The lock goes on d1, the nearer door, which cuts off everything east of x 3.
    hall().objects[0].lock = ObjectLock{};
    hall().objects[0].lock->key = "key";
    // No value here means there is no way at all, not that the way is clear. The refused command
    // below tells the two apart.
    EXPECT_EQ(door(), std::nullopt);
    EXPECT_EQ(why(cmd::Interact{"cat"}), "can't get close enough");
    // Unlocked in the world, the same door opens the way again.
    world.unlockObject("hall", hall().objects[0]);
    EXPECT_EQ(door(), "d1");
}

TEST_F(DoorsOnTheWay, AnOpenDoorIsNotInTheWay) {
    world.setObjectOpen("hall", hall().objects[0], true);
    EXPECT_EQ(door(), "d2");
    world.setObjectOpen("hall", hall().objects[1], true);
    // With both doors open nothing is in the way, and the result is the same empty value as for a
    // locked door. A caller must check the plain path separately.
    EXPECT_EQ(door(), std::nullopt);
    EXPECT_EQ(why(cmd::Interact{"cat"}), "ok");  // a plain path now
}

TEST_F(DoorsOnTheWay, ReachableCellsFloodFromTheStartWhateverItsCost) {
    const ComposedMap m = world.currentMap(content);
    // Starting from an int keeps the sum in int, so counting the byte cells cannot overflow a
    // byte.
    auto count = [](const std::vector<uint8_t>& cells) { return std::accumulate(cells.begin(), cells.end(), 0); };
    const std::vector<uint8_t> outside = reachableCells(content, *m.get(), {-1, 1});
    // One byte per tile, 8 x 3 = 24, even when the start lies off the map; in that case all stay
    // 0.
    EXPECT_EQ(outside.size(), 24u);
    EXPECT_EQ(count(outside), 0);
    // A wall start marks itself and floods into the hall below it; doors never block the flood.
    const std::vector<uint8_t> fromWall = reachableCells(content, *m.get(), {0, 0});
    // The start tile itself plus the 8 floor tiles of row 1. The wall next to the start, index 1,
    // is not entered.
    EXPECT_EQ(count(fromWall), 9);
    EXPECT_EQ(fromWall[0], 1);
    EXPECT_EQ(fromWall[1], 0);
    // Cells are stored row by row, so y * 8 + x gives the east end of the hall, beyond both doors.
    EXPECT_EQ(fromWall[8 + 7], 1);
}

TEST_F(ValidateFixture, AnUnusablePlacementHidesAnythingOfTheSameId) {
    ObjectTemplate crate;
    crate.id = "crate";
    content.objects.emplace("crate", crate);
    // This placement shares its id with the character added below. The search stops at the
    // placement and, as it offers nothing to interact with, reports nothing found instead of going
    // on to the character.
    content.maps.at("yard").objects.push_back(placed("bob", "crate", {4, 0}));
    addNpc("bob", {3, 0});
    const uint32_t annId = addNpc("ann", {1, 2});
    // Taken after the last addNpc() call, because adding an entity can move the others and leave
    // the reference dangling.
    Entity& ann = entity(annId);
    ann.combat->dead = true;
    const ComposedMap m = world.currentMap(content);
    EXPECT_FALSE(world.findInteractTarget(content, *m.get(), "bob", 0).found);
    const InteractTarget body = world.findInteractTarget(content, *m.get(), "ann", 0);
    ASSERT_TRUE(body.found);
    EXPECT_TRUE(body.dead);
    // Compares addresses: the target points at the world's own entity, not at a copy.
    EXPECT_EQ(body.entity, &ann);
    EXPECT_EQ(body.pos, (TilePos{1, 2}));
    // Player characters have no instance id; an empty target must not find them.
    EXPECT_FALSE(world.findInteractTarget(content, *m.get(), "", 0).found);
}

TEST_F(ValidateFixture, GroundItemsAreFoundOnlyByThoseWhoSeeThem) {
    // Reserved for slot 1. The other item is open to everyone but lies on another map, so slot 0
    // finds neither of them.
    GroundItem mine{"drop_1", "yard", {2, 2}, {"coin", 1}, uint8_t{1}, 0};
    GroundItem elsewhere{"drop_2", "cellar", {2, 2}, {"coin", 1}, std::nullopt, 0};
    world.ground = {mine, elsewhere};
    test::ValidateFixture::addPlayer({0, 1});
    const ComposedMap m = world.currentMap(content);
    EXPECT_FALSE(world.findInteractTarget(content, *m.get(), "drop_1", 0).found);
    EXPECT_TRUE(world.findInteractTarget(content, *m.get(), "drop_1", 1).found);
    EXPECT_FALSE(world.findInteractTarget(content, *m.get(), "drop_2", 0).found);
}

TEST_F(ValidateFixture, OnlyTheFirstContainerOfAnIdCounts) {
    MapDoc& yard = content.maps.at("yard");
    // A second container with the id box, right by the player's starting place, while the first is
    // at (5, 3).
    yard.objects.push_back(placed("box", "chest", {1, 0}));
    world.setObjectOpen("yard", yard.objects[1], true);
    EXPECT_EQ(world.openContainerInReach(content, me(), "box"), std::nullopt);  // the near one is the second
    me().pos = {4, 2};
    const std::optional<ObjectPlacement> found = world.openContainerInReach(content, me(), "box");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pos, (TilePos{5, 3}));
    // Being near is not enough; the container must be open too.
    world.setObjectOpen("yard", yard.objects[1], false);
    EXPECT_EQ(world.openContainerInReach(content, me(), "box"), std::nullopt);
}

TEST(CheckCarrying, NeedsAnInventoryAndEnough) {
    Inventory inv;
    // Two stacks of the same item count together: 3 + 2 covers a demand for 5 but not for 6.
    inv.items = {{"coin", 3}, {"coin", 2}};
    EXPECT_EQ(checkCarrying(nullptr, "coin", 1).reason, "no inventory");
    EXPECT_TRUE(checkCarrying(&inv, "coin", 5).ok);
    EXPECT_EQ(checkCarrying(&inv, "coin", 6).reason, "not carrying that");
    // Zero and negative amounts are refused even though the inventory holds more than that.
    EXPECT_EQ(checkCarrying(&inv, "coin", 0).reason, "not carrying that");
    EXPECT_EQ(checkCarrying(&inv, "coin", -1).reason, "not carrying that");
}

struct LockPlan : ValidateFixture {
    LockPlan() {
        content.stats.skills = {{"lockpick", "Lockpick", "", 0, 300, 0}, {"tinker", "Tinker", "", 0, 300, 0}};
        ObjectLock lock;
        lock.skill = "lockpick";
        lock.value = 50;
        lock.orSkill = "tinker";
        lock.orValue = 40;
        content.maps.at("yard").objects[0].lock = lock;  // the gate
    }
    // Replaces the whole skill list each time, so cases do not affect one another.
    LockPickPlan plan(int32_t lockpick, int32_t tinker) {
        me().sheet->skills = {{"lockpick", lockpick}, {"tinker", tinker}};
        const ComposedMap m = world.currentMap(content);
        return world.lockPickPlan(content, *m.get(), me(), "gate", 0);
    }
};

// The margin is the skill minus the value it needs, 50 for lockpick and 40 for tinker. With 20 and
// 20 the margins are -30 and -20, so tinker wins; with 30 and 20 both are -20, and the tie stays
// with lockpick. A shortfall of 25 can still be picked, as 25 against 50 shows, while 26 leaves
// the skill empty. Even then the needed value is that of the better margin.
TEST_F(LockPlan, TheBetterMarginPicksAndTheSecondMustBeStrictlyBetter) {
    struct Case {
        int32_t lockpick, tinker;
        const char* skill;
        int32_t needed;
    };
    for (const Case& c : {Case{20, 20, "tinker", 40}, Case{30, 20, "lockpick", 50}, Case{25, 0, "lockpick", 50},
                          Case{24, 0, "", 50}, Case{0, 15, "tinker", 40}, Case{0, 14, "", 40}}) {
        const LockPickPlan p = plan(c.lockpick, c.tinker);
        ASSERT_NE(p.lock, nullptr);
        EXPECT_EQ(p.skill, c.skill) << c.lockpick << "/" << c.tinker;
        EXPECT_EQ(p.needed, c.needed) << c.lockpick << "/" << c.tinker;
    }
}

TEST_F(LockPlan, NoSheetOrNoLockMeansNoLock) {
    EXPECT_EQ(plan(0, 0).target.placement->id, "gate");
    me().sheet.reset();
    const ComposedMap m = world.currentMap(content);
    EXPECT_EQ(world.lockPickPlan(content, *m.get(), me(), "gate", 0).lock, nullptr);
    // A blank sheet is put back so that the next result comes from the box having no lock and not
    // from the missing sheet.
    me().sheet = CharacterSheet{};
    EXPECT_EQ(world.lockPickPlan(content, *m.get(), me(), "box", 0).lock, nullptr);
}

TEST_F(ValidateFixture, NotYetReasonsComeFromTheNeedsThenTheJob) {
    ObjectTask task;
    task.verb = "Mend";
    EXPECT_EQ(world.taskNotYetReason(content, me(), task, "box"), "not yet");
    ObjectPlacement box = content.maps.at("yard").objects[1];
    world.markTaskDone(content, "yard", box);
    EXPECT_EQ(world.taskNotYetReason(content, me(), task, "box"), "that's done");
    // The task's own text wins over the built-in reasons, even for a job that is already done.
    task.notYet = "Later.";
    EXPECT_EQ(world.taskNotYetReason(content, me(), task, "box"), "Later.");
    Condition hat;
    hat.item = "hat";
    hat.gte = 1;
    // Specific needs come before the general text: the first one not met gives the reason. With
    // the hat carried, the answer falls back to the general line.
    task.notYetWhy = {{hat, "Need a hat."}};
    EXPECT_EQ(world.taskNotYetReason(content, me(), task, "box"), "Need a hat.");
    me().inventory->items = {{"hat", 1}};
    EXPECT_EQ(firstUnmetRequirement(world, content, me(), task), "Later.");
}

// Setting down a decoration: a 6 x 4 yard where the whole map is a decoration zone, an exit at (5, 0).
struct DecorPlacement : ValidateFixture {
    DecorPlacement() {
        ObjectTemplate pot;
        pot.id = "pot";
        // The pot can be walked over, whereas the screen keeps the blocking default. The tests use
        // the pair to show which rules concern blocking pieces only.
        pot.blocksMovement = false;
        ObjectTemplate screen;
        screen.id = "screen";
        content.objects.emplace("pot", pot);
        content.objects.emplace("screen", screen);
        MapDoc& yard = content.maps.at("yard");
        Zone zone;
        zone.id = "all";
        zone.from = {0, 0};
        zone.to = {5, 3};
        zone.decor = true;
        yard.zones = {zone};
        MapExit exit;
        exit.pos = {5, 0};
        exit.targetMap = "yard";
        yard.exits = {exit};
    }
    // Turns the empty result into "none", so that success can stand in the same table as the
    // refusals.
    std::string problem(const std::string& tmpl, TilePos tile) {
        const ComposedMap m = world.currentMap(content);
        const std::optional<std::string> p =
            world.decorPlacementProblem(content, *content.findMap("yard"), *m.get(), tmpl, tile, me().pos);
        return p ? *p : "none";
    }
};

TEST_F(DecorPlacement, PlacementProblemsInOrder) {
    // Moves the player off the entry tile, so (0, 0) is refused as the place where people come in
    // and not because someone stands there.
    me().pos = {1, 2};
    NpcPlacement guard;
    guard.id = "guard";
    guard.pos = {3, 3};
    // Only a placement is added, with no entity behind it: the spot is kept free even while its
    // owner is not there.
    content.maps.at("yard").npcs = {guard};
    world.ground = {{"drop_1", "yard", {4, 3}, {"coin", 1}, std::nullopt, 0}};
    struct Case {
        const char* tmpl;
        TilePos tile;
        const char* want;
    };
    // The last rows set the two pieces against each other at (4, 1), diagonal to the exit: the
    // blocking screen is refused and the pot is accepted.
    for (const Case& c : {Case{"nope", {1, 1}, "not a thing you can set down"}, Case{"pot", {6, 0}, "off the map"},
                          Case{"pot", {2, 1}, "something's in the way"},  // the gate
                          Case{"pot", {1, 2}, "someone's standing there"}, Case{"pot", {3, 3}, "that's somebody's spot"},
                          Case{"pot", {4, 3}, "there's something on the floor there"},
                          Case{"pot", {5, 0}, "that's the way out"}, Case{"screen", {4, 1}, "too close to the way out"},
                          Case{"pot", {4, 1}, "none"}, Case{"pot", {0, 0}, "that's where people come in"},
                          Case{"screen", {3, 2}, "none"}})
        EXPECT_EQ(problem(c.tmpl, c.tile), c.want) << c.tmpl << " at " << c.tile.x << "," << c.tile.y;
}

TEST_F(DecorPlacement, ABlockingPieceMayNotCutTheYardInTwo) {
    // Walls down column 3 but for (3, 1): a screen there would shut the east side off.
    MapDoc& yard = content.maps.at("yard");
    yard.layers.ground = {"ggg#gg", "gggggg", "ggg#gg", "ggg#gg"};
    // The gate stands at (2, 1), in the same single passage, and is removed so that the gap in the
    // wall is the only thing tested.
    yard.objects.erase(yard.objects.begin());  // the gate
    EXPECT_EQ(problem("screen", {3, 1}), "it would block the way");
    EXPECT_EQ(problem("pot", {3, 1}), "none");
    EXPECT_EQ(problem("nope", {3, 1}), "not a thing you can set down");
    // Without a decoration zone no tile is allowed, not even for a piece that blocks nothing.
    yard.zones.clear();
    EXPECT_EQ(problem("pot", {3, 1}), "not somewhere you can set things down");
}

TEST_F(DecorPlacement, AHangingPieceNeedsAHitch) {
    content.objects.at("pot").hitch = true;
    EXPECT_EQ(problem("pot", {1, 1}), "nothing to hang it from");
    // The zone supplies the hitch, so the same piece on the same tile becomes acceptable without
    // any change to the piece.
    content.maps.at("yard").zones[0].hitch = Facing::East;
    EXPECT_EQ(problem("pot", {1, 1}), "none");
}

}  // namespace
}  // namespace qm
