/*
 * Counts, adds, removes and weighs items on plain vectors of stacks, and refills worn slots from a
 * list of remembered ids. The count and weight totals are summed in 64 bits and saturated.
 * putBackChangedOutOf asks countItem whether an item is still carried before a slot names it
 * again.
 */
#include "sim/inventory.h"

#include <algorithm>

#include "content/content_db.h"
#include "rules/int_math.h"

namespace qm {

int32_t countItem(const std::vector<ItemStack>& stacks, const std::string& item) {
    int32_t total = 0;
    for (const ItemStack& s : stacks)
        if (s.item == item) total = saturate(int64_t{total} + s.count);
    return total;
}

void addItem(std::vector<ItemStack>& stacks, const ContentDB& content, const std::string& item, int32_t n) {
    const ItemDef* def = content.findItem(item);
    const int32_t cap = def && def->stackSize >= 2 ? def->stackSize : 1;
    for (ItemStack& s : stacks) {
        if (n <= 0) return;
        if (s.item != item || s.count >= cap) continue;
        // A stack below zero (an edited save) takes at most what is added, so the sum stays in range.
        const int32_t add = saturate(std::min<int64_t>(int64_t{cap} - s.count, n));
        s.count += add;
        n -= add;
    }
    // With a cap of 20, one stack of 15 and n = 30, the loop above adds 5 and this one appends
    // stacks of 20 and 5.
    while (n > 0) {
        const int32_t add = std::min(cap, n);
        stacks.push_back({item, add});
        n -= add;
    }
}

int32_t removeItem(std::vector<ItemStack>& stacks, const std::string& item, int32_t n) {
    if (n <= 0) return 0;
    int32_t taken = 0;
    // Walking down from the end keeps the entries still to visit in place when one is erased.
    for (std::size_t i = stacks.size(); i > 0 && taken < n; --i) {
        ItemStack& s = stacks[i - 1];
        if (s.item != item) continue;
        const int32_t want = n - taken;
        if (s.count <= want) {
            // A stack at or below zero is dropped but counts as nothing taken.
            taken += std::max(s.count, 0);
            stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(i - 1));
        } else {
            s.count -= want;
            taken += want;
        }
    }
    return taken;
}

int32_t totalWeight(const std::vector<ItemStack>& stacks, const ContentDB& content) {
    int32_t total = 0;
    for (const ItemStack& s : stacks)
        if (const ItemDef* def = content.findItem(s.item))
            total = saturate(int64_t{total} + int64_t{s.count} * def->weight);
    return total;
}

void Inventory::putBackChangedOutOf(const ContentDB& content) {
    for (const std::string& id : changedOutOf) {
        const ItemDef* def = content.findItem(id);
        if (!def || !def->equip) continue;
        std::string* slot = nullptr;
        switch (*def->equip) {
            case EquipSlot::Weapon: slot = &weapon; break;
            case EquipSlot::Armor: slot = &armor; break;
            case EquipSlot::Head: slot = &head; break;
            case EquipSlot::Trinket: slot = &trinket; break;
        }
        // The first id to fit an empty slot wins; its stack stays in the list.
        if (!slot || !slot->empty() || countItem(items, id) == 0) continue;
        *slot = id;
    }
    // Ids that could not go back on are forgotten too.
    changedOutOf.clear();
}

}  // namespace qm
