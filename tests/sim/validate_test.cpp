/*
 * Asks the validator about a command of each kind and compares the refusal texts. A command meets
 * the road gate first, then the ship fight, then the table, and after those its own kind's check,
 * which is where the player is looked up. Tests compare with the one text they are about, so a
 * command that passes a gate may still be refused for another reason.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/world.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

// Builds one default command per alternative of the variant, in the variant's order. An index into
// the result is therefore the command's kind, and the bare numbers in these tests depend on that
// order: a kind inserted in the middle shifts those after it.
template <std::size_t... K>
std::vector<Command> everyKind(std::index_sequence<K...>) {
    return {Command{std::in_place_index<K>}...};
}
const std::vector<Command> kAll = everyKind(std::make_index_sequence<kCommandKindCount>{});

TEST_F(ValidateFixture, OnTheRoadOnlyGearPerksTravelAndTheCharacterPass) {
    world.onWorldMap = true;
    for (std::size_t k = 0; k < kCommandKindCount; ++k) {
        // Passing means just that the answer is not the road's; most of these empty commands go on
        // to fail their own check.
        const bool passes = k == 1 || k == 5 || k == 6 || k == 7 || k == 16 || k == 17;
        EXPECT_EQ(why(kAll[k]) != "on the road", passes) << kCommandNames[k];
    }
}

TEST_F(ValidateFixture, TheRoadGateComesBeforeTheValidatorEvenForAnUnknownPlayer) {
    world.onWorldMap = true;
    EXPECT_EQ(why(cmd::MovePlayer{{1, 1}}, 3), "on the road");
    EXPECT_EQ(why(cmd::TravelTo{"", TilePos{0, 0}}, 3), "no such player");
}

TEST_F(ValidateFixture, AShipFightHoldsEveryoneToTheDeck) {
    world.shipBattle = ShipBattle{};
    const std::vector<std::size_t> held{0, 2, 13, 15, 16, 19, 22, 24};
    for (std::size_t k = 0; k < kCommandKindCount; ++k) {
        const bool isHeld = std::find(held.begin(), held.end(), k) != held.end();
        EXPECT_EQ(why(kAll[k]) == "the ship's in a fight", isHeld) << kCommandNames[k];
        // Slot 2 does not exist, yet the answer is the same, because this gate looks at the world
        // and not at who is asking.
        EXPECT_EQ(why(kAll[k], 2) == "the ship's in a fight", isHeld) << kCommandNames[k] << " for another player";
    }
    EXPECT_EQ(why(cmd::PlaceDecor{}), "the ship's in a fight");
    // The order itself reaches the side game's check.
    EXPECT_EQ(why(cmd::ShipOrder{}), "no such ship");
}

TEST_F(ValidateFixture, ATableHoldsOnlyThePlayerSittingAtIt) {
    test::ValidateFixture::addPlayer({3, 0});
    world.table = TableGame{};
    world.table->player = 0;
    // The ship's list without kind 19, which a player may still try at a table.
    const std::vector<std::size_t> held{0, 2, 13, 15, 16, 22, 24};
    for (std::size_t k = 0; k < kCommandKindCount; ++k) {
        const bool isHeld = std::find(held.begin(), held.end(), k) != held.end();
        EXPECT_EQ(why(kAll[k]) == "you're at a table", isHeld) << kCommandNames[k];
        EXPECT_NE(why(kAll[k], 1), "you're at a table") << kCommandNames[k];
    }
    EXPECT_EQ(why(cmd::MovePlayer{{1, 0}}, 1), "ok");
}

// All three gates are closed at once and opened one by one from the outside in, so each answer
// shows which gate comes next.
TEST_F(ValidateFixture, GatesApplyInOrder) {
    world.onWorldMap = true;
    world.shipBattle = ShipBattle{};
    world.table = TableGame{};
    EXPECT_EQ(why(cmd::MovePlayer{}), "on the road");
    world.onWorldMap = false;
    EXPECT_EQ(why(cmd::MovePlayer{}), "the ship's in a fight");
    world.shipBattle.reset();
    EXPECT_EQ(why(cmd::MovePlayer{}), "you're at a table");
}

// Every kind asked of a world with no player slot: the first refusal is the kind's own words.
TEST_F(ValidateFixture, NoPlayerSlotIsToldInEachKindsWords) {
    struct Case {
        std::size_t kind;
        const char* reason;
    };
    // Kind 16 has no row; TravelTo is asked after the loop instead, with the party on the road and
    // a target position.
    const std::vector<Case> cases{
        {0, "unknown player"},
        {1, "player has no character sheet"},
        {2, "player has no character"},
        {3, "not in a conversation"},
        {4, "no inventory"},
        {5, "no inventory"},
        {6, "nothing equipped"},
        {7, "no inventory"},
        {8, "no inventory"},
        {9, "no inventory"},
        {10, "not trading"},
        {11, "not trading"},
        {12, "not trading"},
        {13, "you can't"},
        {14, "not your turn"},
        {15, "not in your party"},
        {17, "player has no character sheet"},
        {18, "player has no character sheet"},
        {19, "you can't"},
        {20, "you can't"},
        {21, "nobody to give it to"},
        {22, "player has no character"},
        {23, "nobody to give it to"},
        {24, "player has no character"},
        {25, "no fight between ships"},
        {26, "not at a table"},
    };
    for (const Case& c : cases) {
        // A copy, so that the recipient can be filled in while the shared list stays as it is.
        Command command = kAll[c.kind];
        if (auto* give = std::get_if<cmd::GiveItem>(&command)) give->to = 1;
        if (auto* assign = std::get_if<cmd::AssignTask>(&command)) assign->to = 1;
        EXPECT_EQ(why(command, 3), c.reason) << kCommandNames[c.kind];
    }
    world.onWorldMap = true;
    EXPECT_EQ(why(cmd::TravelTo{"", TilePos{0, 0}}, 3), "no such player");
}

// A dead player may still manage the sheet and the pack; acting on the world is refused.
TEST_F(ValidateFixture, TheDeadKeepTheirPaperworkOnly) {
    me().combat->dead = true;
    for (std::size_t kind : {0, 2, 7, 13, 15, 19, 20, 22, 24}) {
        const std::string reason = why(kAll[kind]);
        // Some kinds use a general refusal for the dead, so three texts are accepted.
        EXPECT_TRUE(reason == "you're dead" || reason == "you can't" || reason == "not in your party")
            << kCommandNames[kind] << ": " << reason;
    }
    // These may still be refused, for instance for an empty item, but not on account of death.
    for (std::size_t kind : {1, 4, 5, 6, 8, 9, 17, 18, 21, 23})
        EXPECT_NE(why(kAll[kind]), "you're dead") << kCommandNames[kind];
}

TEST_F(ValidateFixture, ValidationChangesNothing) {
    test::ValidateFixture::addPlayer({1, 0});
    // The snapshot is taken after the second player is added, so the comparison covers validation
    // alone, asked for both slots.
    const World before = world;
    for (const Command& command : kAll) {
        (void)world.validate(content, command, 0);
        (void)world.validate(content, command, 1);
    }
    EXPECT_EQ(world, before);
}

}  // namespace
}  // namespace qm
