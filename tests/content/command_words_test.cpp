/*
 * Looks up words in the name tables of ship actions, table actions, ship parts and facings. A miss
 * must return false and leave the caller's value as it was.
 */
#include "content/command_words.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CommandWords, ExactMatchOnly) {
    ShipAction a = ShipAction::Fire;
    EXPECT_TRUE(shipActionFromName("give_up", a));
    EXPECT_EQ(a, ShipAction::GiveUp);
    EXPECT_TRUE(shipActionFromName("let_go", a));
    EXPECT_EQ(a, ShipAction::LetGo);
    for (const char* bad : {"give up", "Give_up", "give", "", "let_go "}) {
        // Set anew for each word, so that a matcher writing its output on a miss would show.
        ShipAction b = ShipAction::Patch;
        EXPECT_FALSE(shipActionFromName(bad, b)) << bad;
        EXPECT_EQ(b, ShipAction::Patch);
    }
}

TEST(CommandWords, EachMatcherReadsOnlyItsTable) {
    ShipAction a = ShipAction::Fire;
    TableAction t = TableAction::Bet;
    EXPECT_TRUE(shipActionFromName("leave", a));
    // "leave" is in both tables, as 10 for ships and 4 for the card table, so the two must stay
    // separate.
    EXPECT_EQ(static_cast<int>(a), 10);
    EXPECT_TRUE(tableActionFromName("leave", t));
    EXPECT_EQ(static_cast<int>(t), 4);
    EXPECT_FALSE(tableActionFromName("fire", t));
    ShipPart p = ShipPart::Hull;
    EXPECT_TRUE(shipPartFromName("guns", p));
    EXPECT_EQ(p, ShipPart::Guns);
    Facing f = Facing::North;
    EXPECT_TRUE(facingFromName("west", f));
    EXPECT_EQ(f, Facing::West);
    EXPECT_FALSE(facingFromName("West", f));
    EXPECT_EQ(f, Facing::West);
    EXPECT_EQ(enumNameList<TableAction>(), "bet, hit, stand, cheat, leave");
}

}  // namespace
}  // namespace qm
