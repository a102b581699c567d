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

// Whether the id names an attribute or a skill is decided by the list that holds it.
struct StatValue {
    std::string id;
    int32_t value = 0;
    bool operator==(const StatValue&) const = default;
};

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
