// What the command appliers, the interaction on arrival and the daily and quest rules share, internal to the
// simulation: the character a player slot controls, taken for changing, the party's leader, the id an event
// names an entity by, the worn slot an equipment kind fills, and the start of a walk.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/world.h"

namespace qm {

// The character of a player slot, or null when the slot or its entity is missing.
inline Entity* playerEntity(World& world, uint8_t player) {
    const Player* slot = world.findPlayer(player);
    return slot ? world.findEntity(slot->entity) : nullptr;
}

// The character of player slot 0, the party's leader; 0 when there is none.
inline uint32_t leaderId(const World& world) {
    const Player* p = world.findPlayer(0);
    return p ? p->entity : 0;
}

// Events name entities by signed 32-bit ids.
inline int32_t eventId(uint32_t entity) { return static_cast<int32_t>(entity); }

// A byte that names no slot (only a validated command reaches an applier) falls back to the weapon slot.
inline std::string& wornSlot(Inventory& inventory, EquipSlot slot) {
    switch (slot) {
    case EquipSlot::Weapon: return inventory.weapon;
    case EquipSlot::Armor: return inventory.armor;
    case EquipSlot::Head: return inventory.head;
    case EquipSlot::Trinket: return inventory.trinket;
    }
    return inventory.weapon;
}

// Sets the entity walking the steps with no wait before the first, to use `target` (empty: nothing) on arrival.
inline void startWalk(Entity& entity, std::vector<TilePos> steps, const std::string& target,
                      std::vector<SimEvent>& events) {
    entity.path = std::move(steps);
    entity.interactTarget = target;
    entity.stepCooldown = 0;
    events.push_back(ev::PathStarted{eventId(entity.id), entity.path});
}

}  // namespace qm
