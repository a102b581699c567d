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
inline constexpr auto kMovePlayerFields = fields<MovePlayer>(field("target", "Target", &MovePlayer::target));
constexpr const auto& fieldTable(const MovePlayer*) { return kMovePlayerFields; }

struct ChoosePerk {
    std::string perk;
    bool operator==(const ChoosePerk&) const = default;
};
inline constexpr auto kChoosePerkFields =
    fields<ChoosePerk>(id("perk", "Perk", &ChoosePerk::perk, rules().refTo(RefKind::Perk)));
constexpr const auto& fieldTable(const ChoosePerk*) { return kChoosePerkFields; }

// The target is an object placement's instance id, an entity's map instance id or a ground item's id.
struct Interact {
    std::string target;
    bool operator==(const Interact&) const = default;
};
inline constexpr auto kInteractFields = fields<Interact>(id("target", "Target", &Interact::target));
constexpr const auto& fieldTable(const Interact*) { return kInteractFields; }

struct ChooseOption {
    int32_t index = 0;  // into the current node's choices; 0 also answers a node without choices
    std::optional<bool> won;  // set when the reply was decided by a minigame
    bool operator==(const ChooseOption&) const = default;
};
inline constexpr auto kChooseOptionFields = fields<ChooseOption>(
    field("index", "Choice index", &ChooseOption::index, rules().atLeast(0)),
    field("won", "Minigame won", &ChooseOption::won, rules().omitDefault()));
constexpr const auto& fieldTable(const ChooseOption*) { return kChooseOptionFields; }

struct DropItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const DropItem&) const = default;
};
inline constexpr auto kDropItemFields = fields<DropItem>(
    id("item", "Item", &DropItem::item, rules().refTo(RefKind::Item)),
    field("count", "Count", &DropItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const DropItem*) { return kDropItemFields; }

struct EquipItem {
    std::string item;
    bool operator==(const EquipItem&) const = default;
};
inline constexpr auto kEquipItemFields =
    fields<EquipItem>(id("item", "Item", &EquipItem::item, rules().refTo(RefKind::Item)));
constexpr const auto& fieldTable(const EquipItem*) { return kEquipItemFields; }

struct UnequipItem {
    EquipSlot slot = EquipSlot::Weapon;
    bool operator==(const UnequipItem&) const = default;
};
inline constexpr auto kUnequipItemFields = fields<UnequipItem>(field("slot", "Slot", &UnequipItem::slot));
constexpr const auto& fieldTable(const UnequipItem*) { return kUnequipItemFields; }

struct UseItem {
    std::string item;
    bool operator==(const UseItem&) const = default;
};
inline constexpr auto kUseItemFields =
    fields<UseItem>(id("item", "Item", &UseItem::item, rules().refTo(RefKind::Item)));
constexpr const auto& fieldTable(const UseItem*) { return kUseItemFields; }

// An empty item takes everything in the container; count 0 takes every unit of the item.
struct TakeItem {
    std::string container;  // the container's object instance id
    std::string item;
    int32_t count = 0;
    bool operator==(const TakeItem&) const = default;
};
inline constexpr auto kTakeItemFields = fields<TakeItem>(
    id("container", "Container", &TakeItem::container),
    id("item", "Item", &TakeItem::item),
    field("count", "Count", &TakeItem::count, rules().atLeast(0)));
constexpr const auto& fieldTable(const TakeItem*) { return kTakeItemFields; }

struct PutItem {
    std::string container;
    std::string item;
    int32_t count = 1;
    bool operator==(const PutItem&) const = default;
};
inline constexpr auto kPutItemFields = fields<PutItem>(
    id("container", "Container", &PutItem::container),
    id("item", "Item", &PutItem::item),
    field("count", "Count", &PutItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const PutItem*) { return kPutItemFields; }

struct BuyItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const BuyItem&) const = default;
};
inline constexpr auto kBuyItemFields = fields<BuyItem>(
    id("item", "Item", &BuyItem::item),
    field("count", "Count", &BuyItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const BuyItem*) { return kBuyItemFields; }

struct SellItem {
    std::string item;
    int32_t count = 1;
    bool operator==(const SellItem&) const = default;
};
inline constexpr auto kSellItemFields = fields<SellItem>(
    id("item", "Item", &SellItem::item),
    field("count", "Count", &SellItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const SellItem*) { return kSellItemFields; }

struct EndTrade {
    bool operator==(const EndTrade&) const = default;
};

struct Attack {
    uint32_t target = 0;  // the target's entity id
    std::string zone;     // a body zone of the target's plan: an aimed attack; empty: not aimed
    bool operator==(const Attack&) const = default;
};
inline constexpr auto kAttackFields = fields<Attack>(
    field("target", "Target", &Attack::target),
    id("zone", "Zone", &Attack::zone, rules().omitDefault()));
constexpr const auto& fieldTable(const Attack*) { return kAttackFields; }

struct EndTurn {
    bool operator==(const EndTurn&) const = default;
};

struct TalkToCompanion {
    std::string npc;  // the companion's NPC template id
    bool operator==(const TalkToCompanion&) const = default;
};
inline constexpr auto kTalkToCompanionFields =
    fields<TalkToCompanion>(id("npc", "Companion", &TalkToCompanion::npc));
constexpr const auto& fieldTable(const TalkToCompanion*) { return kTalkToCompanionFields; }

// A non-empty location wins over the cell; neither names nowhere.
struct TravelTo {
    std::string location;
    std::optional<TilePos> cell;
    bool operator==(const TravelTo&) const = default;
};
inline constexpr auto kTravelToFields = fields<TravelTo>(
    id("location", "Location", &TravelTo::location),
    field("cell", "Cell", &TravelTo::cell, rules().omitDefault()));
constexpr const auto& fieldTable(const TravelTo*) { return kTravelToFields; }

struct ChooseBackground {
    std::string background;
    std::vector<StatValue> attributes;  // points added, {attribute id, points}
    std::vector<std::string> tags;      // skill ids
    std::string name;
    std::vector<std::string> look;    // one option id per look group, in group order
    std::vector<std::string> traits;  // perk ids
    bool operator==(const ChooseBackground&) const = default;
};
inline constexpr auto kChooseBackgroundFields = fields<ChooseBackground>(
    id("background", "Background", &ChooseBackground::background),
    field("attributes", "Attribute points", &ChooseBackground::attributes, rules().omitDefault()),
    id("tags", "Tagged skills", &ChooseBackground::tags, rules().omitDefault()),
    field("name", "Name", &ChooseBackground::name, rules().omitDefault()),
    id("look", "Look", &ChooseBackground::look, rules().omitDefault()),
    id("traits", "Traits", &ChooseBackground::traits, rules().omitDefault()));
constexpr const auto& fieldTable(const ChooseBackground*) { return kChooseBackgroundFields; }

struct RaiseSkill {
    std::string skill;
    int32_t points = 1;
    bool operator==(const RaiseSkill&) const = default;
};
inline constexpr auto kRaiseSkillFields = fields<RaiseSkill>(
    id("skill", "Skill", &RaiseSkill::skill),
    field("points", "Points", &RaiseSkill::points, rules().range(1, 100)));
constexpr const auto& fieldTable(const RaiseSkill*) { return kRaiseSkillFields; }

struct PlaceDecor {
    std::string item;
    TilePos pos;
    Facing facing = Facing::South;
    bool operator==(const PlaceDecor&) const = default;
};
inline constexpr auto kPlaceDecorFields = fields<PlaceDecor>(
    id("item", "Item", &PlaceDecor::item, rules().refTo(RefKind::Item)),
    field("pos", "Where", &PlaceDecor::pos),
    field("facing", "Facing", &PlaceDecor::facing));
constexpr const auto& fieldTable(const PlaceDecor*) { return kPlaceDecorFields; }

struct PickUpDecor {
    int32_t decor = 0;  // the id of a decoration set down earlier
    bool operator==(const PickUpDecor&) const = default;
};
inline constexpr auto kPickUpDecorFields =
    fields<PickUpDecor>(field("decor", "Decoration", &PickUpDecor::decor));
constexpr const auto& fieldTable(const PickUpDecor*) { return kPickUpDecorFields; }

struct GiveItem {
    int32_t to = 0;  // the receiving player's id
    std::string item;
    int32_t count = 1;
    bool operator==(const GiveItem&) const = default;
};
inline constexpr auto kGiveItemFields = fields<GiveItem>(
    field("to", "To player", &GiveItem::to, rules().range(0, 3)),
    id("item", "Item", &GiveItem::item, rules().refTo(RefKind::Item)),
    field("count", "Count", &GiveItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const GiveItem*) { return kGiveItemFields; }

struct DoTask {
    std::string target;  // the job's object instance id
    bool operator==(const DoTask&) const = default;
};
inline constexpr auto kDoTaskFields = fields<DoTask>(id("target", "Object", &DoTask::target));
constexpr const auto& fieldTable(const DoTask*) { return kDoTaskFields; }

struct AssignTask {
    std::string target;
    int32_t to = 0;  // the player who is to do it
    bool operator==(const AssignTask&) const = default;
};
inline constexpr auto kAssignTaskFields = fields<AssignTask>(
    id("target", "Object", &AssignTask::target),
    field("to", "To player", &AssignTask::to, rules().range(0, 3)));
constexpr const auto& fieldTable(const AssignTask*) { return kAssignTaskFields; }

struct PickLock {
    std::string target;  // the lock's object instance id
    bool operator==(const PickLock&) const = default;
};
inline constexpr auto kPickLockFields = fields<PickLock>(id("target", "Object", &PickLock::target));
constexpr const auto& fieldTable(const PickLock*) { return kPickLockFields; }

struct ShipOrder {
    ShipAction action = ShipAction::Fire;
    ShipPart target = ShipPart::Hull;  // read only by `fire`
    bool operator==(const ShipOrder&) const = default;
};
inline constexpr auto kShipOrderFields = fields<ShipOrder>(
    field("action", "Order", &ShipOrder::action),
    field("target", "Target", &ShipOrder::target, rules().omitDefault()));
constexpr const auto& fieldTable(const ShipOrder*) { return kShipOrderFields; }

struct TableOrder {
    TableAction action = TableAction::Bet;
    int32_t stake = 0;
    int32_t pick = 0;  // what a bet is placed on; the table's game gives it meaning
    bool operator==(const TableOrder&) const = default;
};
inline constexpr auto kTableOrderFields = fields<TableOrder>(
    field("action", "Order", &TableOrder::action),
    field("stake", "Stake", &TableOrder::stake, rules().omitDefault()),
    field("pick", "Bet", &TableOrder::pick, rules().omitDefault()));
constexpr const auto& fieldTable(const TableOrder*) { return kTableOrderFields; }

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
