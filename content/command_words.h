// The one-byte enumerations that command payloads and placements write as words, with their matchers.
// Matching is exact (case, spaces and abbreviations all refuse); a refused word leaves `out` untouched so the
// caller's default stays.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "content/fields.h"
#include "content/schema/common.h"

namespace qm {

// Values follow the order written here, Fire 0 to Leave 10, so inserting one in the middle
// renumbers those after it.
enum class ShipAction : uint8_t { Fire, Evade, Close, Open, Patch, Hail, Board, Flee, GiveUp, LetGo, Leave };
// The size is taken from Leave, so an action added after it has to replace it in kEnumCount as
// well as get a row.
inline constexpr std::array<EnumName<ShipAction>, kEnumCount<ShipAction::Leave>> kShipActionNames{{
    {ShipAction::Fire, "fire"},     {ShipAction::Evade, "evade"}, {ShipAction::Close, "close"},
    {ShipAction::Open, "open"},     {ShipAction::Patch, "patch"}, {ShipAction::Hail, "hail"},
    {ShipAction::Board, "board"},   {ShipAction::Flee, "flee"},   {ShipAction::GiveUp, "give_up"},
    {ShipAction::LetGo, "let_go"},  {ShipAction::Leave, "leave"}}};
// The build stops if enumRowsInOrder rejects the table, so a new row goes at its enumerator's
// place.
static_assert(enumRowsInOrder(kShipActionNames));
// The argument's value is ignored; its type alone picks the overload. The span views a constant
// with static lifetime, so it can be kept.
constexpr std::span<const EnumName<ShipAction>> enumNames(ShipAction) { return kShipActionNames; }

enum class ShipPart : uint8_t { Hull, Engines, Guns };
inline constexpr std::array<EnumName<ShipPart>, kEnumCount<ShipPart::Guns>> kShipPartNames{
    {{ShipPart::Hull, "hull"}, {ShipPart::Engines, "engines"}, {ShipPart::Guns, "guns"}}};
static_assert(enumRowsInOrder(kShipPartNames));
constexpr std::span<const EnumName<ShipPart>> enumNames(ShipPart) { return kShipPartNames; }

// The word "leave" is also a ship action: it gives 4 here and 10 there, so the caller must pick
// the matcher that suits the command.
enum class TableAction : uint8_t { Bet, Hit, Stand, Cheat, Leave };
inline constexpr std::array<EnumName<TableAction>, kEnumCount<TableAction::Leave>> kTableActionNames{{
    {TableAction::Bet, "bet"}, {TableAction::Hit, "hit"}, {TableAction::Stand, "stand"},
    {TableAction::Cheat, "cheat"}, {TableAction::Leave, "leave"}}};
static_assert(enumRowsInOrder(kTableActionNames));
constexpr std::span<const EnumName<TableAction>> enumNames(TableAction) { return kTableActionNames; }

// Each returns whether the word matched. Check it where a refused word must be told from the
// default, since `out` looks the same in both cases.
bool shipActionFromName(std::string_view word, ShipAction& out);
bool shipPartFromName(std::string_view word, ShipPart& out);
bool tableActionFromName(std::string_view word, TableAction& out);
bool facingFromName(std::string_view word, Facing& out);

}  // namespace qm
