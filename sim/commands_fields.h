// The field tables of the records in commands.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only commands.h.
#pragma once

#include "sim/commands.h"
#include "content/schema/common_fields.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/item_fields.h"

namespace qm {
namespace cmd {

// An inline constexpr variable is built at compile time and is one object shared by all the files
// that include this header. The member pointers tie each row to its record, so renaming a member
// without changing its row fails to compile.
inline constexpr auto kMovePlayerFields = fields<MovePlayer>(field("target", "Target", &MovePlayer::target));
// Generic code gets a record's table by overload: the pointer's type picks the function. The
// parameter has no name and isn't read, so a null pointer will do. The table is returned by
// reference, not copied.
constexpr const auto& fieldTable(const MovePlayer*) { return kMovePlayerFields; }

// The perk is declared as a reference to a perk in the content; whether this player may pick it is
// left to checkChoosePerk.
inline constexpr auto kChoosePerkFields =
    fields<ChoosePerk>(id("perk", "Perk", &ChoosePerk::perk, rules().refTo(RefKind::Perk)));
constexpr const auto& fieldTable(const ChoosePerk*) { return kChoosePerkFields; }

// The target is an id here, while MovePlayer has a plain field for its own.
inline constexpr auto kInteractFields = fields<Interact>(id("target", "Target", &Interact::target));
constexpr const auto& fieldTable(const Interact*) { return kInteractFields; }

// Choices count from 0, so the index has a lower bound and no upper one; the table can't know how
// many choices there are.
inline constexpr auto kChooseOptionFields = fields<ChooseOption>(
    field("index", "Choice index", &ChooseOption::index, rules().atLeast(0)),
    field("won", "Minigame won", &ChooseOption::won, rules().omitDefault()));
constexpr const auto& fieldTable(const ChooseOption*) { return kChooseOptionFields; }

// At least one item must be named, so a drop of nothing or of a negative number doesn't fit the
// table.
inline constexpr auto kDropItemFields = fields<DropItem>(
    id("item", "Item", &DropItem::item, rules().refTo(RefKind::Item)),
    field("count", "Count", &DropItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const DropItem*) { return kDropItemFields; }

inline constexpr auto kEquipItemFields =
    fields<EquipItem>(id("item", "Item", &EquipItem::item, rules().refTo(RefKind::Item)));
constexpr const auto& fieldTable(const EquipItem*) { return kEquipItemFields; }

inline constexpr auto kUnequipItemFields = fields<UnequipItem>(field("slot", "Slot", &UnequipItem::slot));
constexpr const auto& fieldTable(const UnequipItem*) { return kUnequipItemFields; }

inline constexpr auto kUseItemFields =
    fields<UseItem>(id("item", "Item", &UseItem::item, rules().refTo(RefKind::Item)));
constexpr const auto& fieldTable(const UseItem*) { return kUseItemFields; }

// A count of 0 is within the rule here, unlike in the tables for dropping, putting, buying,
// selling and giving, which start at 1.
inline constexpr auto kTakeItemFields = fields<TakeItem>(
    id("container", "Container", &TakeItem::container),
    id("item", "Item", &TakeItem::item),
    field("count", "Count", &TakeItem::count, rules().atLeast(0)));
constexpr const auto& fieldTable(const TakeItem*) { return kTakeItemFields; }

// The item row has no reference rule, and neither do those of TakeItem, BuyItem and SellItem.
inline constexpr auto kPutItemFields = fields<PutItem>(
    id("container", "Container", &PutItem::container),
    id("item", "Item", &PutItem::item),
    field("count", "Count", &PutItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const PutItem*) { return kPutItemFields; }

inline constexpr auto kBuyItemFields = fields<BuyItem>(
    id("item", "Item", &BuyItem::item),
    field("count", "Count", &BuyItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const BuyItem*) { return kBuyItemFields; }

inline constexpr auto kSellItemFields = fields<SellItem>(
    id("item", "Item", &SellItem::item),
    field("count", "Count", &SellItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const SellItem*) { return kSellItemFields; }

// The zone may stay at its default: checkAttack reads an empty zone as an unaimed attack.
inline constexpr auto kAttackFields = fields<Attack>(
    field("target", "Target", &Attack::target),
    id("zone", "Zone", &Attack::zone, rules().omitDefault()));
constexpr const auto& fieldTable(const Attack*) { return kAttackFields; }

inline constexpr auto kTalkToCompanionFields =
    fields<TalkToCompanion>(id("npc", "Companion", &TalkToCompanion::npc));
constexpr const auto& fieldTable(const TalkToCompanion*) { return kTalkToCompanionFields; }

inline constexpr auto kTravelToFields = fields<TravelTo>(
    id("location", "Location", &TravelTo::location),
    field("cell", "Cell", &TravelTo::cell, rules().omitDefault()));
constexpr const auto& fieldTable(const TravelTo*) { return kTravelToFields; }

// The background is the one row without omitDefault. The others may be left empty, and
// applyChooseBackground fills an empty look itself. No row has a reference rule, so
// checkChooseBackground looks the ids up in the config and the stats.
inline constexpr auto kChooseBackgroundFields = fields<ChooseBackground>(
    id("background", "Background", &ChooseBackground::background),
    field("attributes", "Attribute points", &ChooseBackground::attributes, rules().omitDefault()),
    id("tags", "Tagged skills", &ChooseBackground::tags, rules().omitDefault()),
    field("name", "Name", &ChooseBackground::name, rules().omitDefault()),
    id("look", "Look", &ChooseBackground::look, rules().omitDefault()),
    id("traits", "Traits", &ChooseBackground::traits, rules().omitDefault()));
constexpr const auto& fieldTable(const ChooseBackground*) { return kChooseBackgroundFields; }

// The range bounds a single command to between 1 and 100 points. What the player really has is
// compared in checkRaiseSkill, so both limits hold: with 8 points in hand, 9 fits the table and is
// still refused.
inline constexpr auto kRaiseSkillFields = fields<RaiseSkill>(
    id("skill", "Skill", &RaiseSkill::skill),
    field("points", "Points", &RaiseSkill::points, rules().range(1, 100)));
constexpr const auto& fieldTable(const RaiseSkill*) { return kRaiseSkillFields; }

// The reference rule covers items in general; that the item is a decoration is found out in
// checkPlaceDecor. The facing is a wish, as a hitch on the map can override it.
inline constexpr auto kPlaceDecorFields = fields<PlaceDecor>(
    id("item", "Item", &PlaceDecor::item, rules().refTo(RefKind::Item)),
    field("pos", "Where", &PlaceDecor::pos),
    field("facing", "Facing", &PlaceDecor::facing));
constexpr const auto& fieldTable(const PlaceDecor*) { return kPlaceDecorFields; }

// The decoration is named by the number applyPlaceDecor gave it, not by its item id, since several
// may come from the same item.
inline constexpr auto kPickUpDecorFields =
    fields<PickUpDecor>(field("decor", "Decoration", &PickUpDecor::decor));
constexpr const auto& fieldTable(const PickUpDecor*) { return kPickUpDecorFields; }

// Player slots run from 0 to 3, the same range as in AssignTask.
inline constexpr auto kGiveItemFields = fields<GiveItem>(
    field("to", "To player", &GiveItem::to, rules().range(0, 3)),
    id("item", "Item", &GiveItem::item, rules().refTo(RefKind::Item)),
    field("count", "Count", &GiveItem::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const GiveItem*) { return kGiveItemFields; }

inline constexpr auto kDoTaskFields = fields<DoTask>(id("target", "Object", &DoTask::target));
constexpr const auto& fieldTable(const DoTask*) { return kDoTaskFields; }

// The table can't compare the slot with the sender's; giving a job to oneself is refused in
// checkAssignTask.
inline constexpr auto kAssignTaskFields = fields<AssignTask>(
    id("target", "Object", &AssignTask::target),
    field("to", "To player", &AssignTask::to, rules().range(0, 3)));
constexpr const auto& fieldTable(const AssignTask*) { return kAssignTaskFields; }

inline constexpr auto kPickLockFields = fields<PickLock>(id("target", "Object", &PickLock::target));
constexpr const auto& fieldTable(const PickLock*) { return kPickLockFields; }

// The order itself has to be given, while the target may keep its default. TableOrder treats its
// stake and pick in the same way.
inline constexpr auto kShipOrderFields = fields<ShipOrder>(
    field("action", "Order", &ShipOrder::action),
    field("target", "Target", &ShipOrder::target, rules().omitDefault()));
constexpr const auto& fieldTable(const ShipOrder*) { return kShipOrderFields; }

inline constexpr auto kTableOrderFields = fields<TableOrder>(
    field("action", "Order", &TableOrder::action),
    field("stake", "Stake", &TableOrder::stake, rules().omitDefault()),
    field("pick", "Bet", &TableOrder::pick, rules().omitDefault()));
constexpr const auto& fieldTable(const TableOrder*) { return kTableOrderFields; }

}  // namespace cmd
}  // namespace qm
