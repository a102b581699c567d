/*
 * Exercises the stack functions and the inventory's re-dressing step on small hand-written lists.
 * Additions fill existing stacks before opening new ones, and removals work from the back and
 * report how many items really went. Stack sizes, weights and slots come from the yard content, so
 * the expected numbers depend on that fixture.
 */
#include "sim/inventory.h"

#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace qm {
namespace {

using Stacks = std::vector<ItemStack>;

TEST(AddItem, TopsUpThenAppendsStacksOfTheStackSize) {
    const ContentDB c = test::yardContent();
    Stacks s{{"coin", 7}};
    addItem(s, c, "coin", 25);
    // Coins stack to 10: 3 of the 25 fill the first stack, and the other 22 become 10, 10 and 2.
    EXPECT_EQ(s, (Stacks{{"coin", 10}, {"coin", 10}, {"coin", 10}, {"coin", 2}}));

    Stacks two{{"coin", 4}, {"hat", 1}, {"coin", 9}};
    addItem(two, c, "coin", 7);
    // The first stack takes 6 and the last takes 1, with the hat between them left in place.
    EXPECT_EQ(two, (Stacks{{"coin", 10}, {"hat", 1}, {"coin", 10}}));
}

TEST(AddItem, UnknownItemsGoOneToAStackAndNothingHappensForNoItems) {
    const ContentDB c = test::yardContent();
    Stacks s;
    addItem(s, c, "pebble", 3);
    EXPECT_EQ(s, (Stacks{{"pebble", 1}, {"pebble", 1}, {"pebble", 1}}));
    addItem(s, c, "coin", 0);
    addItem(s, c, "coin", -4);
    EXPECT_EQ(s.size(), 3u);
}

TEST(RemoveItem, UsesTheNewestStacksFirst) {
    Stacks s{{"coin", 3}, {"coin", 4}};
    EXPECT_EQ(removeItem(s, "coin", 5), 5);
    // The last stack gives all 4 and the first gives 1 of its 3.
    EXPECT_EQ(s, (Stacks{{"coin", 2}}));
}

TEST(RemoveItem, TakesWhatThereIsAndLeavesOtherItemsInOrder) {
    Stacks s{{"hat", 1}, {"coin", 2}, {"key", 1}, {"coin", 4}, {"hat", 2}};
    EXPECT_EQ(removeItem(s, "coin", 10), 6);
    EXPECT_EQ(s, (Stacks{{"hat", 1}, {"key", 1}, {"hat", 2}}));
    EXPECT_EQ(removeItem(s, "coin", 1), 0);
    EXPECT_EQ(removeItem(s, "hat", 0), 0);
    EXPECT_EQ(countItem(s, "hat"), 3);
}

TEST(Weight, CountsKnownItemsOnly) {
    const ContentDB c = test::yardContent();
    // A coin weighs 2 and a hat 5, which makes 11; the nine pebbles have no definition and add
    // nothing.
    EXPECT_EQ(totalWeight({{"coin", 3}, {"hat", 1}, {"pebble", 9}}, c), 3 * 2 + 5);
}

TEST(PutBackChangedOutOf, PutsBackOnlyCarriedItemsIntoFreeSlots) {
    ContentDB c = test::yardContent();
    ItemDef cap = c.items.at("hat");
    cap.id = "cap";
    c.items.emplace("cap", cap);

    Inventory inv;
    inv.items = {{"hat", 1}, {"cap", 1}, {"coin", 1}};
    // The order matters: the cap is a copy of the hat and wants the same slot, so the earlier
    // entry gets it. The list is emptied even though some entries were not put on.
    inv.changedOutOf = {"coin", "ghost", "hat", "cap"};
    inv.putBackChangedOutOf(c);
    EXPECT_EQ(inv.head, "hat");  // the cap found the slot taken
    EXPECT_TRUE(inv.changedOutOf.empty());

    Inventory notCarried;
    notCarried.changedOutOf = {"hat"};
    notCarried.putBackChangedOutOf(c);
    EXPECT_EQ(notCarried.head, "");
}

}  // namespace
}  // namespace qm
