// The field tables of the records in config_kit.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_kit.h.
#pragma once

#include "content/schema/config_kit.h"
#include "content/schema/common_fields.h"

namespace qm {

inline constexpr auto kItemStackFields = fields<ItemStack>(
    id("item", "Item", &ItemStack::item, rules().requiredField().refTo(RefKind::Item)),
    field("count", "Count", &ItemStack::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const ItemStack*) { return kItemStackFields; }

inline constexpr auto kStatValueFields = fields<StatValue>(
    id("id", "ID", &StatValue::id),
    field("value", "Value", &StatValue::value));
constexpr const auto& fieldTable(const StatValue*) { return kStatValueFields; }

inline constexpr auto kInventoryFields = fields<Inventory>(
    field("items", "Items", &Inventory::items),
    field("water", "Water (litres)", &Inventory::water, rules().atLeast(0)),
    id("weapon", "Equipped weapon", &Inventory::weapon, rules().refTo(RefKind::Item).omitDefault()),
    id("armor", "Equipped armour", &Inventory::armor, rules().refTo(RefKind::Item).omitDefault()),
    id("head", "Equipped headgear", &Inventory::head, rules().refTo(RefKind::Item).omitDefault()),
    id("trinket", "Equipped trinket", &Inventory::trinket, rules().refTo(RefKind::Item).omitDefault()),
    id("changedOutOf", "Changed out of", &Inventory::changedOutOf,
       rules().omitDefault().withHelp("Taken off for clothes worn only in one place; put back on after")));
constexpr const auto& fieldTable(const Inventory*) { return kInventoryFields; }

}  // namespace qm
