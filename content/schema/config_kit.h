// What characters carry and the small lists every schema shares: item stacks, stat values, inventories,
// integer lists. These records also travel in saves, co-op state and commands, so the readers behave the
// same for every caller.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"

namespace qm {

struct ContentDB;

struct ItemStack {
    std::string item;
    int32_t count = 1;
    bool operator==(const ItemStack&) const = default;
};
inline constexpr auto kItemStackFields = fields<ItemStack>(
    id("item", "Item", &ItemStack::item, rules().requiredField().refTo(RefKind::Item)),
    field("count", "Count", &ItemStack::count, rules().atLeast(1)));
constexpr const auto& fieldTable(const ItemStack*) { return kItemStackFields; }

// Whether the id names an attribute or a skill is decided by the list that holds it.
struct StatValue {
    std::string id;
    int32_t value = 0;
    bool operator==(const StatValue&) const = default;
};
inline constexpr auto kStatValueFields = fields<StatValue>(
    id("id", "ID", &StatValue::id),
    field("value", "Value", &StatValue::value));
constexpr const auto& fieldTable(const StatValue*) { return kStatValueFields; }

// The worn slots hold item ids; empty means nothing is worn there.
struct Inventory {
    std::vector<ItemStack> items;
    int32_t water = 0;
    std::string weapon;
    std::string armor;
    std::string head;
    std::string trinket;
    std::vector<std::string> changedOutOf;
    // Puts the remembered clothes back on where their slot is free and they are still carried, then
    // forgets them all. Defined by the simulation.
    void putBackChangedOutOf(const ContentDB& content);
    // Empties each worn slot whose item is no longer carried. Defined by the game rules.
    void unequipMissing();
    bool operator==(const Inventory&) const = default;
};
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

void readIntList(const Json& value, std::vector<int32_t>& list, const ReadContext& context,
                 const std::string& path);
void readItemStack(const Json& value, ItemStack& stack, const ReadContext& context, const std::string& path);
void readItemStacks(const Json& value, std::vector<ItemStack>& list, const ReadContext& context,
                    const std::string& path);
// JSON null makes the contents absent; any other value makes them present, empty after an error.
void readOptionalItemStacks(const Json& value, std::optional<std::vector<ItemStack>>& list,
                            const ReadContext& context, const std::string& path);
void readStatValue(const Json& value, StatValue& stat, const ReadContext& context, const std::string& path);
void readStatValues(const Json& value, std::vector<StatValue>& list, const ReadContext& context,
                    const std::string& path);
void readInventory(const Json& value, Inventory& inventory, const ReadContext& context, const std::string& path);
// Every table holding an inventory writes it through this, compiled once with the small writers.
Json writeMember(const Inventory& inventory);

}  // namespace qm
