/*
 * Pins the numbers and words that identify simulation events: positions in the event variant,
 * integer values of item move kinds, and ship outcome names. The static_asserts stop the build
 * when an anchored alternative moves, and the tests check the numbering again through SimEvent
 * values at run time. The remaining tests cover what default-built events hold and how events
 * compare.
 */
#include "sim/events.h"

#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

namespace qm {
namespace {

// An index past the end does not yield false: std::variant_alternative_t is ill-formed there, so
// the build stops either way.
template <std::size_t I, class T>
constexpr bool kAt = std::is_same_v<std::variant_alternative_t<I, SimEventVariant>, T>;

// Presenters, triggers and audio look kinds up by index, so the anchors across the whole range are pinned.
static_assert(kAt<0, ev::PathStarted>);
static_assert(kAt<9, ev::NpcExamined>);
static_assert(kAt<10, ev::Refused>);
static_assert(kAt<11, ev::MapChanged>);
static_assert(kAt<16, ev::ItemsMoved>);
static_assert(kAt<22, ev::FightStarted>);
static_assert(kAt<29, ev::Died>);
static_assert(kAt<34, ev::Narration>);
static_assert(kAt<37, ev::ReputationChanged>);
static_assert(kAt<46, ev::WentToSurveyMap>);
static_assert(kAt<57, ev::UpkeepPaid>);
static_assert(kAt<63, ev::ItemGiven>);
static_assert(kAt<68, ev::LockPickOffered>);
static_assert(kAt<72, ev::ShipFightStarted>);
static_assert(kAt<75, ev::OutOfFuel>);
static_assert(kAt<78, ev::LeftTable>);

TEST(SimEvent, IndexIsTheKind) {
    // With 79 alternatives the last index is 78, anchored above as LeftTable. A kind added at the
    // end moves no anchor and is noticed here.
    EXPECT_EQ(std::variant_size_v<SimEventVariant>, 79u);
    EXPECT_EQ(SimEvent{ev::MapChanged{}}.index(), 11u);
    EXPECT_EQ(SimEvent{ev::ReputationChanged{}}.index(), 37u);
    EXPECT_EQ(SimEvent{ev::TaskAssigned{}}.index(), 67u);
    EXPECT_EQ(SimEvent{ev::HandSettled{}}.index(), 77u);
}

TEST(SimEvent, ItemMoveKindsKeepTheLogOrder) {
    EXPECT_EQ(static_cast<int>(ItemMoveKind::PickedUp), 0);
    EXPECT_EQ(static_cast<int>(ItemMoveKind::Taken), 2);
    EXPECT_EQ(static_cast<int>(ItemMoveKind::Bought), 4);
    EXPECT_EQ(static_cast<int>(ItemMoveKind::Got), 6);
    // Lost has to stay the last kind, since the count is one more than its value.
    EXPECT_EQ(static_cast<int>(ItemMoveKind::Lost), kItemMoveKindCount - 1);
}

TEST(SimEvent, ShipOutcomeWordsRoundTrip) {
    for (const auto& row : kShipOutcomeNames) {
        EXPECT_EQ(enumFromName<ShipOutcome>(row.name), row.value);
        EXPECT_EQ(enumName(row.value), row.name);
    }
    EXPECT_EQ(enumName(ShipOutcome::LetGo), "let_go");
    EXPECT_EQ(static_cast<int>(ShipOutcome::Peace), 9);
    // The lookup is case-sensitive, and a word without a row gives an empty optional, not a
    // fallback outcome.
    EXPECT_FALSE(enumFromName<ShipOutcome>("Let_go").has_value());
}

TEST(SimEvent, DefaultsNameNothing) {
    const ev::ShipShot shot;
    EXPECT_EQ(shot.part, ShipPart::Hull);
    EXPECT_FALSE(shot.ours);
    EXPECT_EQ(ev::ShipFightOver{}.outcome, ShipOutcome::None);
    EXPECT_EQ(ev::Died{}.killer, 0);
    EXPECT_EQ(ev::ItemsMoved{}.how, ItemMoveKind::PickedUp);
    EXPECT_EQ(ev::EquipChanged{}.slot, EquipSlot::Weapon);
    EXPECT_TRUE(ev::MapChanged{}.from.empty());
}

TEST(SimEvent, EventsCompareByValue) {
    const SimEvent a = ev::ItemsMoved{7, "canteen", 2, ItemMoveKind::Sold};
    EXPECT_EQ(a, (SimEvent{ev::ItemsMoved{7, "canteen", 2, ItemMoveKind::Sold}}));
    EXPECT_NE(a, (SimEvent{ev::ItemsMoved{7, "canteen", 2, ItemMoveKind::Bought}}));
    // The same text in a different alternative is still a different event.
    EXPECT_NE(a, SimEvent{ev::Narration{"canteen"}});
}

}  // namespace
}  // namespace qm
