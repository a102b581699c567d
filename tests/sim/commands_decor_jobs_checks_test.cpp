/*
 * Checks the verdicts on commands about decorations, jobs, locks, ship fights and gambling tables,
 * along with the count of space in the ship's hold. Small fixtures on top of ValidateFixture add
 * the objects a group of tests needs, and why() returns "ok" or the refusal for a player, the
 * first one unless told otherwise. Many tests let their changes pile up: a new obstacle is added
 * while the old ones remain, so the changed answer shows which check comes first. Moving a line in
 * such a test can therefore change what the later lines prove.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "rules/side_games/side_games.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

struct DecorChecks : ValidateFixture {
    DecorChecks() {
        ObjectTemplate pot;
        pot.id = "pot";
        pot.blocksMovement = false;
        content.objects.emplace("pot", pot);
        ItemDef potItem;
        potItem.id = "pot_item";
        potItem.decor = "pot";
        potItem.tags = {"plant"};
        content.items.emplace("pot_item", potItem);
        Zone garden;
        garden.id = "garden";
        garden.from = {0, 2};
        garden.to = {4, 3};
        garden.decor = true;
        // One shared tag is enough: the pot is a plant and has nothing to do with stone.
        garden.decorTags = {"plant", "stone"};
        content.maps.at("yard").zones = {garden};
        me().inventory->items = {{"pot_item", 1}, {"coin", 1}};
    }
};

TEST_F(DecorChecks, PlaceDecorChecksInOrder) {
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {1, 2}}), "ok");
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {0, 0}}), "not somewhere you can set things down");
    EXPECT_EQ(why(cmd::PlaceDecor{"coin", {1, 2}}), "that's not a decoration");
    // An item without a definition gets the same answer as one without a decor object.
    EXPECT_EQ(why(cmd::PlaceDecor{"ghost", {1, 2}}), "that's not a decoration");
    // The player's own body blocks the tile too, which is why the lines after this one aim at (2,
    // 2).
    me().pos = {1, 2};
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {1, 2}}), "someone's standing there");
    content.items.at("pot_item").tags = {"junk"};
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {2, 2}}), "that doesn't go there");
    // An empty tag list lets in any decoration, even the one tagged junk.
    content.maps.at("yard").zones[0].decorTags.clear();
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {2, 2}}), "ok");
    // From here on nothing is undone. The trade stays while the battle is added, and both stay
    // when the player dies, so death is reported before the fight and the fight before being busy.
    world.trade = Trade{0, 9};
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {2, 2}}), "busy");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {2, 2}}), "not in a fight");
    me().combat->dead = true;
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {2, 2}}), "you can't");
}

TEST_F(DecorChecks, PlaceDecorNeedsTheItemAndAMap) {
    me().inventory->items = {{"coin", 1}};
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {1, 2}}), "not carrying that");
    me().inventory->items = {{"pot_item", 1}};
    world.map = "cellar";
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {1, 2}}), "you can't");
    world.map = "yard";
    me().combat.reset();  // no fight record: not active
    EXPECT_EQ(why(cmd::PlaceDecor{"pot_item", {1, 2}}), "you can't");
}

TEST_F(DecorChecks, AnyPlayerPicksUpADecorationOfThisMap) {
    addPlayer({3, 3});
    // Both lie on the same tile but on different maps. The one in the cellar is refused with the
    // same words as id 3, which doesn't exist.
    world.decor = {{1, "yard", "pot_item", {1, 2}}, {2, "cellar", "pot_item", {1, 2}}};
    EXPECT_EQ(why(cmd::PickUpDecor{1}, 1), "ok");
    EXPECT_EQ(why(cmd::PickUpDecor{2}), "nothing of yours there");
    EXPECT_EQ(why(cmd::PickUpDecor{3}), "nothing of yours there");
    world.conversation = Conversation{};
    EXPECT_EQ(why(cmd::PickUpDecor{1}), "busy");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::PickUpDecor{1}), "not in a fight");
    me().inventory.reset();
    EXPECT_EQ(why(cmd::PickUpDecor{1}), "you can't");
}

// A workbench at (4, 0) whose job needs a hat carried and a hammer as its tool.
struct JobChecks : ValidateFixture {
    uint32_t friendId = 0;
    JobChecks() {
        ObjectTemplate bench;
        bench.id = "bench";
        bench.task = ObjectTask{};
        bench.task->verb = "Mend";
        bench.task->tool = "hammer";
        Condition hat;
        hat.item = "hat";
        hat.gte = 1;
        bench.task->when = hat;
        // The text is tied to its condition and replaces a general refusal when that condition is
        // what fails.
        bench.task->notYetWhy = {{hat, "You'd want a hat."}};
        content.objects.emplace("bench", bench);
        ObjectPlacement p;
        p.id = "bench_1";
        p.templateId = "bench";
        p.pos = {4, 0};
        content.maps.at("yard").objects.push_back(p);
        me().inventory->items = {{"hat", 1}, {"hammer", 1}};
        me().pos = {2, 0};
        friendId = addPlayer({0, 3});
        // The second player has the hat but no hammer, and an assignment still passes.
        other().inventory->items = {{"hat", 1}};
    }
    // Looked up by id on every call, so no reference is kept while entities are added.
    Entity& other() { return *world.findEntity(friendId); }
};

TEST_F(JobChecks, DoTaskChecksInOrder) {
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "ok");  // two tiles off: reach plus one
    // Three tiles from the bench at (4, 0), one more than is allowed.
    me().pos = {1, 0};
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "too far: get closer");
    // Diagonally next to the bench, so distance no longer hides the checks for the tool and the
    // hat. The tool is asked for first.
    me().pos = {3, 1};
    me().inventory->items = {{"hat", 1}};
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "no tool for it");
    me().inventory->items = {{"hammer", 1}};
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "You'd want a hat.");
    EXPECT_EQ(why(cmd::DoTask{"box"}), "nothing to do there");
    EXPECT_EQ(why(cmd::DoTask{"nowhere"}), "nothing to do there");
    world.trade = Trade{0, 9};
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "busy");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "not during a fight");
    me().combat->dead = true;
    EXPECT_EQ(why(cmd::DoTask{"bench_1"}), "you're dead");
}

TEST_F(JobChecks, AssignTaskJudgesTheWorker) {
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "ok");  // the worker walks there
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 0}), "that's you");
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 2}), "nobody to give it to");
    EXPECT_EQ(why(cmd::AssignTask{"box", 1}), "nothing to do there");
    other().inventory->items.clear();
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "You'd want a hat.");  // the worker's own pack counts
    other().inventory->items = {{"hat", 1}};
    // Row 2 becomes a wall between the worker at (0, 3) and the bench in row 0. This edit and the
    // one that takes the wall away are both followed by a new generation number; keep the two
    // steps together.
    content.maps.at("yard").layers.ground = {"gggggg", "gggggg", "######", "gggggg"};
    content.generation = test::freshGeneration();
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "they can't get there");
    world.conversation = Conversation{1};
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "busy");
    world.conversation = Conversation{0};  // the sender talking is no bar
    // The wall is still up, so the answer can't be "ok" yet; the test only shows that being busy
    // is no longer the reason.
    EXPECT_NE(why(cmd::AssignTask{"bench_1", 1}), "busy");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "not during a fight");
    other().combat->dead = true;
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "they're down");
    me().combat->dead = true;  // the sender may be dead
    other().combat->dead = false;
    world.battle.reset();
    // The battle is gone and the way is open again, leaving the sender's death and conversation as
    // the only things that could object.
    content.maps.at("yard").layers.ground = {"gggggg", "gggggg", "gggggg", "gggggg"};
    content.generation = test::freshGeneration();
    EXPECT_EQ(why(cmd::AssignTask{"bench_1", 1}), "ok");
}

struct PickLockChecks : ValidateFixture {
    PickLockChecks() {
        content.stats.skills = {{"lockpick", "Lockpick", "", 0, 300, 0}};
        ObjectLock lock;
        lock.skill = "lockpick";
        lock.value = 50;
        content.maps.at("yard").objects[0].lock = lock;  // the gate at (2, 1)
        // Two tiles from the gate, which is close enough.
        me().pos = {0, 1};
    }
    void skill(int32_t v) { me().sheet->skills = {{"lockpick", v}}; }
};

TEST_F(PickLockChecks, PickLockChecksInOrder) {
    skill(25);  // a margin of -25 keeps the skill
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "ok");
    // 24 - 50 = -26, one below the lowest margin allowed.
    skill(24);
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "beyond you");
    skill(40);
    me().pos = {5, 1};
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "too far: get closer");
    EXPECT_EQ(why(cmd::PickLock{"box"}), "no lock there");
    // The player is still three tiles away, so an open lock is reported before the distance.
    world.unlockObject("yard", content.maps.at("yard").objects[0]);
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "it's open");
}

TEST_F(PickLockChecks, KeyOnlyAndConditionOpenedLocks) {
    skill(300);
    ObjectLock& lock = *content.maps.at("yard").objects[0].lock;
    lock.skill.clear();
    lock.key = "key";
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "beyond you");
    // A condition with nothing filled in holds, so the lock counts as open without being picked.
    Condition always;
    lock.openWhen = always;
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "it's open");
    // A missing sheet is noticed first, although the lock still counts as open.
    me().sheet.reset();
    EXPECT_EQ(why(cmd::PickLock{"gate"}), "no lock there");
}

TEST_F(ValidateFixture, ShipOrdersAreTheSideGamesToJudge) {
    OtherShip raider;
    raider.id = "raider";
    content.config.ship.ships = {raider};
    EXPECT_EQ(why(cmd::ShipOrder{}), "no fight between ships");
    world.shipBattle = ShipBattle{};
    world.shipBattle->ship = "ghost";
    EXPECT_EQ(why(cmd::ShipOrder{}), "no such ship");
    world.shipBattle->ship = "raider";
    EXPECT_EQ(why(cmd::ShipOrder{}, 2), "no such player");
    EXPECT_EQ(why(cmd::ShipOrder{}), "nothing aboard to shoot with");
    // The default order is a shot, and any damage above 0 is enough to allow it.
    content.config.ship.base.damage = 1;
    EXPECT_EQ(why(cmd::ShipOrder{}), "ok");
    EXPECT_EQ(why(cmd::ShipOrder{ShipAction::Leave}), "still fighting");
    EXPECT_EQ(why(cmd::ShipOrder{ShipAction::Board}), "nothing there to board");
    EXPECT_EQ(why(cmd::ShipOrder{ShipAction::LetGo}), "they haven't struck");
    world.shipBattle->range = 0;
    EXPECT_EQ(why(cmd::ShipOrder{ShipAction::Close}), "as close as it gets");
    world.conversation = Conversation{};
    EXPECT_EQ(why(cmd::ShipOrder{}), "on the comms");
    world.conversation.reset();
    // Once the fight has an outcome the answers turn round: the shot is refused and leaving is
    // allowed.
    world.shipBattle->over = ShipFightOutcome::Destroyed;
    EXPECT_EQ(why(cmd::ShipOrder{}), "it's over");
    EXPECT_EQ(why(cmd::ShipOrder{ShipAction::Leave}), "ok");
}

TEST_F(ValidateFixture, TheHoldCountsEveryPlayersCargoAndNeverGoesBelowZero) {
    EXPECT_EQ(world.holdSpace(content), 1073741823);  // no hold configured
    content.config.ship.cargoTag = "cargo";
    EXPECT_EQ(world.holdSpace(content), 1073741823);  // a tag but no space variable
    content.config.ship.cargoSpace = "hold";
    VariableDef hold;
    hold.id = "hold";
    hold.type = VarType::Int;
    hold.defaultValue = 10;
    content.worldState.variables = {hold};
    content.items.at("coin").tags = {"cargo"};
    // Cargo is 3 + 4 coins = 7 over both players. The ghost has no definition and the hat isn't
    // counted, so 10 - 7 = 3 is left.
    me().inventory->items = {{"coin", 3}, {"ghost", 5}};
    entity(addPlayer({1, 1})).inventory->items = {{"coin", 4}, {"hat", 1}};
    EXPECT_FALSE(isCargo(content, {"ghost", 5}));
    EXPECT_EQ(world.cargoCount(content), 7);
    EXPECT_EQ(world.holdSpace(content), 3);
    // 30 + 4 is far more than 10, and the shortfall is reported as 0, not as -24.
    me().inventory->items = {{"coin", 30}};
    EXPECT_EQ(world.holdSpace(content), 0);
}

TEST_F(ValidateFixture, TableOrdersNeedASeatAndAStakeInRange) {
    GamblingTable dice;
    dice.id = "dice";
    dice.minStake = 2;
    dice.maxStake = 10;
    content.config.tables = {dice};
    me().inventory->water = 6;
    EXPECT_EQ(why(cmd::TableOrder{}), "not at a table");
    world.table = TableGame{};
    world.table->table = "cards";
    EXPECT_EQ(why(cmd::TableOrder{}), "no such table");
    world.table->table = "dice";
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 6, 2}), "ok");
    // 7 is within the table's limits but more than the 6 litres of water carried, and it gets the
    // same text as a stake that is too low.
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 7, 0}), "the table takes 2 to 10 L");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 1, 0}), "the table takes 2 to 10 L");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 2, 3}), "that bet isn't on this table");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Hit}), "no hand out");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Leave}), "ok");
    me().inventory->water = 1;
    // A purse below the minimum of 2 is reported before the stake itself, which is also too low.
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 1, 0}), "you haven't the minimum stake");
    me().inventory->water = 6;
    world.table->playing = true;
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Leave}), "finish the hand first");
    EXPECT_EQ(why(cmd::TableOrder{TableAction::Bet, 2, 0}), "not now");
}

}  // namespace
}  // namespace qm
