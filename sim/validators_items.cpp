// Validators of carried items: dropping, wearing, using, taking from and putting into containers, and
// handing items to another player.
#include <algorithm>

#include "content/content_db.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"
#include "rules/side_games/side_games.h"

namespace qm {

namespace {

// Also null when the entity is null, so after one test of the result a validator may dereference
// the entity too, as checkTakeItem and checkPutItem do.
const Inventory* inventoryOf(const Entity* e) { return e && e->inventory ? &*e->inventory : nullptr; }

// The result points into the inventory passed in and must not outlive it.
const std::string* slotItem(const Inventory& inventory, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return &inventory.weapon;
        case EquipSlot::Armor: return &inventory.armor;
        case EquipSlot::Head: return &inventory.head;
        case EquipSlot::Trinket: return &inventory.trinket;
    }
    return nullptr;  // a byte that names no slot
}

}  // namespace

CommandCheck World::checkDropItem(const ContentDB&, uint8_t player, const cmd::DropItem& c) const {
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    if (!inv) return refused("no inventory");
    // The sign has its own test because a negative count would pass the second one: with 3
    // carried, 3 < -1 is false.
    if (c.count <= 0 || countItem(inv->items, c.item) < c.count) return refused("not carrying that");
    return accepted();
}

CommandCheck World::checkEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c) const {
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    if (!inv) return refused("no inventory");
    if (countItem(inv->items, c.item) <= 0) return refused("not carrying that");
    const ItemDef* item = content.findItem(c.item);
    if (!item || !item->equip) return refused("can't be equipped");
    // An item with onlyOn can be put on just on that map, and not while onWorldMap is set, even if
    // map still holds the right name.
    if (item->onlyOn.empty()) return accepted();
    if (!onWorldMap && map == item->onlyOn) return accepted();
    return refused("not out here");
}

CommandCheck World::checkUnequipItem(const ContentDB&, uint8_t player, const cmd::UnequipItem& c) const {
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    // No inventory and a slot byte that names nothing both end as null and get the same refusal as
    // an empty slot.
    const std::string* worn = inv ? slotItem(*inv, c.slot) : nullptr;
    if (!worn || worn->empty()) return refused("nothing equipped");
    return accepted();
}

CommandCheck World::checkUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c) const {
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Entity* e = playerEntity(*this, player);
    if (e && isDeadEntity(*e)) return refused("you're dead");
    const Inventory* inv = inventoryOf(e);
    if (!inv) return refused("no inventory");
    if (countItem(inv->items, c.item) <= 0) return refused("not carrying that");
    // Carrying the item isn't enough: content must define it and give it a use.
    const ItemDef* item = content.findItem(c.item);
    if (!item || !item->use) return refused("nothing to use it for");
    return accepted();
}

CommandCheck World::checkTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!inventoryOf(e)) return refused("no inventory");
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *e, c.container);
    if (!container) return refused("no open container in reach");
    const std::vector<ItemStack> contents = containerContents(content, map, *container, player);
    if (contents.empty()) return refused("it's empty");
    // Without an item id the command means the whole container and its count is ignored. With one,
    // a count of 0 or less means no cap, yet at least one unit must be there.
    const bool one = !c.item.empty();
    if (one && countItem(contents, c.item) < std::max(1, c.count)) return refused("not in there");
    // Cargo the take would bring aboard. A count caps the whole take, not each stack, so several stacks of
    // the item never count for more than the units actually taken.
    const bool capped = one && c.count > 0;
    int64_t remaining = capped ? c.count : 0;
    int64_t cargo = 0;
    // For a count of 5 and two cargo stacks of 3 and 4 of the item, the first adds 3 and leaves 2
    // remaining, the second is cut to 2, and the cargo is 5. Without the cap it would be 7.
    for (const ItemStack& stack : contents) {
        if (one && stack.item != c.item) continue;
        if (!isCargo(content, stack)) continue;
        int64_t n = std::max(0, stack.count);
        if (capped) {
            n = std::min(n, remaining);
            remaining -= n;
        }
        cargo += n;
    }
    if (holdSpace(content) < cargo) return refused("the hold's full");
    return accepted();
}

CommandCheck World::checkPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c) const {
    const Entity* e = playerEntity(*this, player);
    const Inventory* inv = inventoryOf(e);
    if (!inv) return refused("no inventory");
    if (c.count <= 0 || countItem(inv->items, c.item) < c.count) return refused("not carrying that");
    if (!openContainerInReach(content, *e, c.container)) return refused("no open container in reach");
    return accepted();
}

CommandCheck World::checkGiveItem(const ContentDB&, uint8_t player, const cmd::GiveItem& c) const {
    if (c.to < 0 || c.to == player) return refused("that's you");
    // A number above 255 is ruled out before the cast, since 256 would wrap to player 0 and name
    // the wrong receiver.
    const Player* to = c.to <= 0xFF ? findPlayer(static_cast<uint8_t>(c.to)) : nullptr;
    const Entity* giver = playerEntity(*this, player);
    const Entity* receiver = to ? findEntity(to->entity) : nullptr;
    // Must stay ahead of the checks below, which dereference giver and receiver.
    if (!to || !giver || !receiver || !receiver->inventory) return refused("nobody to give it to");
    if (battle) return refused("not during a fight");
    if (isDeadEntity(*receiver)) return refused("they're down");
    // A trade on either side blocks the gift, the receiver's as well as the giver's.
    if (trade && (trade->player == player || trade->player == c.to)) return refused("busy");
    // A distance of three is the farthest allowed.
    if (tileDistance(giver->pos, receiver->pos) >= 4) return refused("too far: get closer");
    return checkCarrying(inventoryOf(giver), c.item, c.count);
}

}  // namespace qm
