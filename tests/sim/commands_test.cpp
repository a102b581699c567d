/*
 * Pins the Command variant and the tables that describe its payloads. Static asserts fix the
 * position of several alternatives at compile time, then a test walks the whole range of kinds
 * through index, name and back again. The field tables are checked twice: as data, by key order,
 * labels and limits, and in use, by letting readRecord fill payloads from JSON. The tests share no
 * state, so their order does not matter.
 */
#include "sim/commands.h"
#include "sim/commands_fields.h"

#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

#include "content/field_passes.h"

namespace qm {
namespace {

template <std::size_t I, class T>
constexpr bool kAt = std::is_same_v<std::variant_alternative_t<I, Command>, T>;

static_assert(kAt<0, cmd::MovePlayer>);
static_assert(kAt<8, cmd::TakeItem>);
static_assert(kAt<12, cmd::EndTrade>);
static_assert(kAt<14, cmd::EndTurn>);
static_assert(kAt<17, cmd::ChooseBackground>);
static_assert(kAt<21, cmd::GiveItem>);
static_assert(kAt<25, cmd::ShipOrder>);
static_assert(kAt<26, cmd::TableOrder>);

// Builds a default command of kind K, so every row of the name table is checked against its alternative.
template <std::size_t... K>
std::vector<Command> everyKind(std::index_sequence<K...>) {
    // Alternatives are picked by position, not by type, and each must be default constructible for
    // this to compile.
    return {Command{std::in_place_index<K>}...};
}

TEST(Command, KindNamesRoundTrip) {
    const auto all = everyKind(std::make_index_sequence<kCommandKindCount>{});
    std::set<std::string_view> seen;
    // The position k is the expected index, so the walk proves that index, name and reverse lookup
    // agree; the set catches two kinds sharing a name.
    for (std::size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(commandKindIndex(all[k]), k);
        const std::string_view name = commandKindName(all[k]);
        EXPECT_EQ(commandKindFromName(name), k) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    EXPECT_EQ(commandKindName(Command{cmd::MovePlayer{}}), "move_player");
    EXPECT_EQ(commandKindName(Command{cmd::PickUpDecor{}}), "pick_up_decor");
    EXPECT_EQ(commandKindName(Command{cmd::TableOrder{}}), "table_order");
}

TEST(Command, KindNamesMatchExactly) {
    // Near misses: another case, a trailing space, a bare prefix, a longer word and a dash for the
    // underscore. A lookup that trimmed, folded case or matched prefixes would fail here.
    for (const char* name : {"", "Move_player", "move_player ", "move", "table_orders", "end-turn"})
        EXPECT_FALSE(commandKindFromName(name).has_value()) << '"' << name << '"';
}

TEST(Command, DefaultCountsAndFacings) {
    EXPECT_EQ(cmd::DropItem{}.count, 1);
    EXPECT_EQ(cmd::PutItem{}.count, 1);
    EXPECT_EQ(cmd::BuyItem{}.count, 1);
    EXPECT_EQ(cmd::SellItem{}.count, 1);
    EXPECT_EQ(cmd::GiveItem{}.count, 1);
    EXPECT_EQ(cmd::RaiseSkill{}.points, 1);
    // A default take is "everything in the container".
    EXPECT_EQ(cmd::TakeItem{}.count, 0);
    EXPECT_TRUE(cmd::TakeItem{}.item.empty());
    EXPECT_EQ(cmd::PlaceDecor{}.facing, Facing::South);
    EXPECT_EQ(cmd::UnequipItem{}.slot, EquipSlot::Weapon);
    EXPECT_FALSE(cmd::ChooseOption{}.won.has_value());
    EXPECT_FALSE(cmd::TravelTo{}.cell.has_value());
    const cmd::ShipOrder ship;
    EXPECT_EQ(ship.action, ShipAction::Fire);
    EXPECT_EQ(ship.target, ShipPart::Hull);
    const cmd::TableOrder table;
    EXPECT_EQ(table.action, TableAction::Bet);
    EXPECT_EQ(table.stake, 0);
    EXPECT_EQ(table.pick, 0);
}

TEST(Command, FieldTablesKeepKeyOrder) {
    using Keys = std::vector<std::string_view>;
    // Order matters as well as content, because rows are also fetched by position: in the next
    // test rowOf<0> of the give table must be the row of "to".
    EXPECT_EQ(readFieldKeys(cmd::kChooseOptionFields), (Keys{"index", "won"}));
    EXPECT_EQ(readFieldKeys(cmd::kTakeItemFields), (Keys{"container", "item", "count"}));
    EXPECT_EQ(readFieldKeys(cmd::kChooseBackgroundFields),
              (Keys{"background", "attributes", "tags", "name", "look", "traits"}));
    EXPECT_EQ(readFieldKeys(cmd::kPlaceDecorFields), (Keys{"item", "pos", "facing"}));
    EXPECT_EQ(readFieldKeys(cmd::kGiveItemFields), (Keys{"to", "item", "count"}));
    EXPECT_EQ(readFieldKeys(cmd::kTableOrderFields), (Keys{"action", "stake", "pick"}));
}

TEST(Command, FieldRowsCarryLimitsAndOmitFlags) {
    const auto& raise = rowOf<1>(cmd::kRaiseSkillFields);
    EXPECT_EQ(raise.rules.min, 1);
    EXPECT_EQ(raise.rules.max, 100);
    const auto& to = rowOf<0>(cmd::kGiveItemFields);
    EXPECT_EQ(to.label, "To player");
    EXPECT_EQ(to.rules.max, 3);
    EXPECT_EQ(rowOf<1>(cmd::kGiveItemFields).rules.ref, RefKind::Item);
    EXPECT_EQ(rowOf<0>(cmd::kChoosePerkFields).rules.ref, RefKind::Perk);
    EXPECT_EQ(rowOf<1>(cmd::kPlaceDecorFields).label, "Where");
    // Both members of a ship order have a default, Fire and Hull, but only the target row carries
    // the omit flag.
    EXPECT_FALSE(rowOf<0>(cmd::kShipOrderFields).rules.omitWhenDefault);
    EXPECT_TRUE(rowOf<1>(cmd::kShipOrderFields).rules.omitWhenDefault);
    EXPECT_TRUE(rowOf<1>(cmd::kAttackFields).rules.omitWhenDefault);
    EXPECT_EQ(rowOf<2>(cmd::kTakeItemFields).rules.min, 0);
}

// The codec reads payloads through these tables; a payload read from JSON fills its members by key.
TEST(Command, PayloadReadsThroughItsTable) {
    Diagnostics diagnostics;
    const std::string file = "command";
    const ReadContext context{&diagnostics, &file};
    cmd::TravelTo travel;
    readRecord(Json::parse(R"({"location":"","cell":{"x":4,"y":-2}})"), travel, context, "");
    ASSERT_TRUE(travel.cell.has_value());
    EXPECT_EQ(*travel.cell, (TilePos{4, -2}));
    cmd::ShipOrder order;
    readRecord(Json::parse(R"({"action":"give_up","target":"guns"})"), order, context, "");
    EXPECT_EQ(order, (cmd::ShipOrder{ShipAction::GiveUp, ShipPart::Guns}));
    // Both reads report into the same diagnostics, so one count of zero covers the two payloads.
    EXPECT_EQ(diagnostics.size(), 0u);
}

TEST(Command, CheckDefaultsToRefused) {
    // A check that is returned before anything sets ok therefore refuses.
    const CommandCheck check;
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.reason.empty());
}

}  // namespace
}  // namespace qm
