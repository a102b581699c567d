// Player commands: the only way a player changes the world. A command is a small value naming what one
// player wants done; the sender's player id travels beside it, never inside it. The variant is closed and
// its alternatives keep their kind order (0 `move_player` to 26 `table_order`): validator and applier tables
// are indexed by that kind, and the kind names are how the command codec, the command log and co-op
// messages name the kinds, so neither order nor names may change.
//
// Each payload with members carries one field table (JSON key, label, limits, reference kind, omit flag)
// shared by the command writer and the payload readers. The limits there are for tools and the codec's
// tables; whether a command may be carried out is decided by the world's validators.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/command_words.h"
#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/config_kit.h"
#include "content/schema/item.h"

namespace qm {

// The part of the other ship a `ship_order` aims at; the command words name the same enumeration.
using ShipTarget = ShipPart;

namespace cmd {

struct MovePlayer {
    TilePos target;
    bool operator==(const MovePlayer&) const = default;
};

struct ChoosePerk {
    std::string perk;
    bool operator==(const ChoosePerk&) const = default;
};

// The target is an object placement's instance id, an entity's map instance id or a ground item's id.
struct Interact {
    std::string target;
    bool operator==(const Interact&) const = default;
};

struct ChooseOption {
    int32_t index = 0;  // into the current node's choices; 0 also answers a node without choices
    std::optional<bool> won;  // set when the reply was decided by a minigame
    bool operator==(const ChooseOption&) const = default;
};

struct DropItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const DropItem&) const = default;
};

struct EquipItem {
    std::string item;
    bool operator==(const EquipItem&) const = default;
};

struct UnequipItem {
    EquipSlot slot = EquipSlot::Weapon;
    bool operator==(const UnequipItem&) const = default;
};

struct UseItem {
    std::string item;
    bool operator==(const UseItem&) const = default;
};

// An empty item takes everything in the container; count 0 takes every unit of the item.
struct TakeItem {
    std::string container;  // the container's object instance id
    std::string item;
    int32_t count = 0;
    bool operator==(const TakeItem&) const = default;
};

struct PutItem {
    std::string container;
    std::string item;
    int32_t count = 1;
    bool operator==(const PutItem&) const = default;
};

struct BuyItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const BuyItem&) const = default;
};

struct SellItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const SellItem&) const = default;
};

struct EndTrade {
    bool operator==(const EndTrade&) const = default;
};

struct Attack {
    uint32_t target = 0;  // the target's entity id
    std::string zone;     // a body zone of the target's plan: an aimed attack; empty: not aimed
    bool operator==(const Attack&) const = default;
};

struct EndTurn {
    bool operator==(const EndTurn&) const = default;
};

struct TalkToCompanion {
    std::string npc;  // the companion's NPC template id
    bool operator==(const TalkToCompanion&) const = default;
};

// A non-empty location wins over the cell; neither names nowhere.
struct TravelTo {
    std::string location;
    std::optional<TilePos> cell;
    bool operator==(const TravelTo&) const = default;
};

struct ChooseBackground {
    std::string background;
    std::vector<StatValue> attributes;  // points added, {attribute id, points}
    std::vector<std::string> tags;      // skill ids
    std::string name;
    std::vector<std::string> look;    // one option id per look group, in group order
    std::vector<std::string> traits;  // perk ids
    bool operator==(const ChooseBackground&) const = default;
};

struct RaiseSkill {
    std::string skill;
    int32_t points = 1;
    bool operator==(const RaiseSkill&) const = default;
};

struct PlaceDecor {
    std::string item;
    TilePos pos;
    Facing facing = Facing::South;
    bool operator==(const PlaceDecor&) const = default;
};

struct PickUpDecor {
    int32_t decor = 0;  // the id of a decoration set down earlier
    bool operator==(const PickUpDecor&) const = default;
};

struct GiveItem {
    int32_t to = 0;  // the receiving player's id
    std::string item;
    int32_t count = 1;
    bool operator==(const GiveItem&) const = default;
};

struct DoTask {
    std::string target;  // the job's object instance id
    bool operator==(const DoTask&) const = default;
};

struct AssignTask {
    std::string target;
    int32_t to = 0;  // the player who is to do it
    bool operator==(const AssignTask&) const = default;
};

struct PickLock {
    std::string target;  // the lock's object instance id
    bool operator==(const PickLock&) const = default;
};

struct ShipOrder {
    ShipAction action = ShipAction::Fire;
    ShipPart target = ShipPart::Hull;  // read only by `fire`
    bool operator==(const ShipOrder&) const = default;
};

struct TableOrder {
    TableAction action = TableAction::Bet;
    int32_t stake = 0;
    int32_t pick = 0;  // what a bet is placed on; the table's game gives it meaning
    bool operator==(const TableOrder&) const = default;
};

}  // namespace cmd

// The alternatives in kind order; the index is the kind.
using Command = std::variant<
    cmd::MovePlayer, cmd::ChoosePerk, cmd::Interact, cmd::ChooseOption, cmd::DropItem,        // 0-4
    cmd::EquipItem, cmd::UnequipItem, cmd::UseItem, cmd::TakeItem, cmd::PutItem,               // 5-9
    cmd::BuyItem, cmd::SellItem, cmd::EndTrade, cmd::Attack, cmd::EndTurn,                     // 10-14
    cmd::TalkToCompanion, cmd::TravelTo, cmd::ChooseBackground, cmd::RaiseSkill,               // 15-18
    cmd::PlaceDecor, cmd::PickUpDecor, cmd::GiveItem, cmd::DoTask, cmd::AssignTask,            // 19-23
    cmd::PickLock, cmd::ShipOrder, cmd::TableOrder>;                                           // 24-26
inline constexpr std::size_t kCommandKindCount = 27;
static_assert(std::variant_size_v<Command> == kCommandKindCount);

// Row k names kind k.
inline constexpr std::array<std::string_view, kCommandKindCount> kCommandNames{{
    "move_player", "choose_perk", "interact", "choose_option", "drop_item", "equip_item", "unequip_item",
    "use_item", "take_item", "put_item", "buy_item", "sell_item", "end_trade", "attack", "end_turn",
    "talk_to_companion", "travel_to", "choose_background", "raise_skill", "place_decor", "pick_up_decor",
    "give_item", "do_task", "assign_task", "pick_lock", "ship_order", "table_order",
}};

// Whether this player may do this now. Accepted: ok with an empty reason; refused: a short lower-case reason
// without a final stop, which the message log shows to the player.
struct CommandCheck {
    bool ok = false;
    std::string reason;
    bool operator==(const CommandCheck&) const = default;
};

std::size_t commandKindIndex(const Command& command);
std::string_view commandKindName(const Command& command);
// Exact match (case and length); nothing for a name no kind has.
std::optional<std::size_t> commandKindFromName(std::string_view name);

}  // namespace qm
