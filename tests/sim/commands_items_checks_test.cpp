/*
 * Asks for the verdict on item commands, which is "ok" or the reason for refusal, without carrying
 * them out, so one command can be tried repeatedly against a slowly changing world. Each test
 * starts from a state that passes or fails in a known way and then alters one thing at a time.
 * Where several faults are present at once, the reason returned shows which check comes first, so
 * the order of the lines within a test matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

// The player carries 4 coins and a hat. The suit and the tonic exist only as definitions, so a
// test must add them to the inventory before they count as carried.
struct CarriedItemChecks : ValidateFixture {
    CarriedItemChecks() {
        me().inventory->items = {{"coin", 4}, {"hat", 1}};
        ItemDef suit;
        suit.id = "suit";
        suit.equip = EquipSlot::Armor;
        suit.onlyOn = "yard";
        ItemDef tonic;
        tonic.id = "tonic";
        tonic.use = ItemUse{};
        content.items.emplace("suit", suit);
        content.items.emplace("tonic", tonic);
    }
    ObjectPlacement& box() { return content.maps.at("yard").objects[1]; }
    // Meets both conditions for using the chest at (5,3): it is open and the player stands on the
    // next tile.
    void openBoxBeside() {
        world.setObjectOpen("yard", box(), true);
        me().pos = {4, 3};
    }
    // Coins are cargo and the hold takes `room` in all.
    void holdOf(int32_t room) {
        content.config.ship.cargoTag = "cargo";
        content.config.ship.cargoSpace = "hold";
        content.items.at("coin").tags = {"cargo"};
        VariableDef hold;
        hold.id = "hold";
        hold.type = VarType::Int;
        hold.defaultValue = room;
        content.worldState.variables = {hold};
    }
};

TEST_F(CarriedItemChecks, DropNeedsTheCount) {
    EXPECT_EQ(why(cmd::DropItem{"coin", 4}), "ok");
    EXPECT_EQ(why(cmd::DropItem{"coin", 5}), "not carrying that");
    // Zero gets the same answer as too many: a drop must name at least one unit and at most what
    // is carried.
    EXPECT_EQ(why(cmd::DropItem{"coin", 0}), "not carrying that");
    EXPECT_EQ(why(cmd::DropItem{"key", 1}), "not carrying that");
    world.conversation = Conversation{};
    EXPECT_EQ(why(cmd::DropItem{"coin", 1}), "busy");
    world.conversation.reset();
    me().combat->dead = true;
    // Death doesn't bar dropping, unlike using an item further down.
    EXPECT_EQ(why(cmd::DropItem{"coin", 1}), "ok");
    me().inventory.reset();
    EXPECT_EQ(why(cmd::DropItem{"coin", 1}), "no inventory");
}

TEST_F(CarriedItemChecks, EquipNeedsAWearableItemAndTheRightPlace) {
    EXPECT_EQ(why(cmd::EquipItem{"hat"}), "ok");
    EXPECT_EQ(why(cmd::EquipItem{"coin"}), "can't be equipped");
    // The suit is wearable but not yet carried, so this shows the carrying check. It passes once
    // the suit is added below.
    EXPECT_EQ(why(cmd::EquipItem{"suit"}), "not carrying that");
    me().inventory->items.push_back({"suit", 1});
    me().inventory->items.push_back({"relic", 1});
    EXPECT_EQ(why(cmd::EquipItem{"relic"}), "can't be equipped");  // unknown
    EXPECT_EQ(why(cmd::EquipItem{"suit"}), "ok");
    world.map = "cellar";
    EXPECT_EQ(why(cmd::EquipItem{"suit"}), "not out here");
    world.map = "yard";
    world.onWorldMap = true;  // the survey map keeps the last map's id
    EXPECT_EQ(why(cmd::EquipItem{"suit"}), "not out here");
}

TEST_F(CarriedItemChecks, UnequipNeedsSomethingInTheSlot) {
    me().inventory->head = "hat";
    EXPECT_EQ(why(cmd::UnequipItem{EquipSlot::Head}), "ok");
    EXPECT_EQ(why(cmd::UnequipItem{EquipSlot::Trinket}), "nothing equipped");
    // A slot value outside the enum is answered like an empty slot.
    EXPECT_EQ(why(cmd::UnequipItem{static_cast<EquipSlot>(9)}), "nothing equipped");
    me().inventory.reset();
    // A missing inventory gets the same reason here, where the other commands answer "no
    // inventory".
    EXPECT_EQ(why(cmd::UnequipItem{EquipSlot::Head}), "nothing equipped");
}

TEST_F(CarriedItemChecks, UseChecksInOrder) {
    me().inventory->items.push_back({"tonic", 1});
    EXPECT_EQ(why(cmd::UseItem{"tonic"}), "ok");
    EXPECT_EQ(why(cmd::UseItem{"hat"}), "nothing to use it for");
    EXPECT_EQ(why(cmd::UseItem{"relic"}), "not carrying that");
    me().combat->dead = true;
    EXPECT_EQ(why(cmd::UseItem{"tonic"}), "you're dead");
    // The player is still dead at this point, so "busy" shows that an open trade is checked before
    // death.
    world.trade = Trade{0, 9};
    EXPECT_EQ(why(cmd::UseItem{"tonic"}), "busy");
}

TEST_F(CarriedItemChecks, TakeFromAnOpenContainerInReach) {
    EXPECT_EQ(why(cmd::TakeItem{"box", "", 0}), "no open container in reach");
    openBoxBeside();
    EXPECT_EQ(why(cmd::TakeItem{"box", "", 0}), "ok");
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 0}), "ok");
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 3}), "ok");
    // The chest holds 3 coins: a count of 0 means all of them, 3 is the most that can be asked
    // for, and 4 is refused instead of being cut down to 3.
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 4}), "not in there");
    EXPECT_EQ(why(cmd::TakeItem{"box", "hat", 0}), "not in there");
    EXPECT_EQ(why(cmd::TakeItem{"gate", "", 0}), "no open container in reach");
    world.setContainerContents(content, "yard", box(), std::nullopt, {});
    EXPECT_EQ(why(cmd::TakeItem{"box", "", 0}), "it's empty");
    me().inventory.reset();
    // The chest is still empty, so the missing inventory is reported ahead of it.
    EXPECT_EQ(why(cmd::TakeItem{"box", "", 0}), "no inventory");
}

TEST_F(CarriedItemChecks, TakingCargoNeedsRoomInTheHold) {
    openBoxBeside();
    holdOf(6);  // 4 coins already carried: room for 2
    // Taking everything would bring 3 coins on top of the 4 carried, 7 against a hold of 6. The
    // whole take is refused, even though the key would fit.
    EXPECT_EQ(why(cmd::TakeItem{"box", "", 0}), "the hold's full");
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 3}), "the hold's full");
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 2}), "ok");
    EXPECT_EQ(why(cmd::TakeItem{"box", "key", 0}), "ok");  // not cargo
    // A capped take over two stacks counts only what it takes.
    world.setContainerContents(content, "yard", box(), std::nullopt, {{"coin", 2}, {"coin", 2}});
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 2}), "ok");
    EXPECT_EQ(why(cmd::TakeItem{"box", "coin", 3}), "the hold's full");
}

TEST_F(CarriedItemChecks, PutNeedsTheItemsAndTheContainer) {
    EXPECT_EQ(why(cmd::PutItem{"box", "coin", 1}), "no open container in reach");
    openBoxBeside();
    EXPECT_EQ(why(cmd::PutItem{"box", "coin", 4}), "ok");
    EXPECT_EQ(why(cmd::PutItem{"box", "coin", 5}), "not carrying that");
    EXPECT_EQ(why(cmd::PutItem{"box", "coin", 0}), "not carrying that");
}

TEST_F(CarriedItemChecks, GiveChecksInOrder) {
    const uint32_t friendId = addPlayer({3, 3});
    // Finds the entity anew on each call, so no reference is kept while the world changes.
    auto other = [&]() -> Entity& { return *world.findEntity(friendId); };
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 4}), "ok");  // three tiles off
    EXPECT_EQ(why(cmd::GiveItem{0, "coin", 1}), "that's you");
    // A negative player number is treated as the giver, while numbers with no player behind them,
    // such as 2 and 300, give "nobody to give it to".
    EXPECT_EQ(why(cmd::GiveItem{-1, "coin", 1}), "that's you");
    EXPECT_EQ(why(cmd::GiveItem{2, "coin", 1}), "nobody to give it to");
    EXPECT_EQ(why(cmd::GiveItem{300, "coin", 1}), "nobody to give it to");
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 5}), "not carrying that");
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 0}), "not carrying that");
    world.conversation = Conversation{1};
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "ok");  // talking is no bar
    // Player 1 is the receiver and player 0 the giver. A trade on either side blocks the gift.
    world.trade = Trade{1, 9};
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "busy");
    world.trade = Trade{0, 9};
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "busy");
    world.trade.reset();
    // From here on the faults pile up, and each new one is reported ahead of those before it. Read
    // backwards, that gives the order of the checks: receiver's inventory, fight, receiver down,
    // distance. Four tiles is already too far, while three was allowed above.
    other().pos = {4, 0};
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "too far: get closer");
    other().combat->dead = true;
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "they're down");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "not during a fight");
    other().inventory.reset();
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "nobody to give it to");
    // The giver's own dead state does not matter; the giver's inventory does.
    other().inventory = Inventory{};
    other().combat->dead = false;
    other().pos = {1, 1};
    world.battle.reset();
    me().combat->dead = true;
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "ok");
    me().inventory.reset();
    EXPECT_EQ(why(cmd::GiveItem{1, "coin", 1}), "no inventory");
}

}  // namespace
}  // namespace qm
