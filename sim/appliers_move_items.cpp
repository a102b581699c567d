// The appliers of the commands that move a player's character and handle its items, containers and worn
// gear. Each runs only after its validator accepted the command against the same world, so none refuses:
// what it does not find (no entity, no map, no path, no witness) it passes over without an event.
#include <algorithm>
#include <limits>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "sim/applier_support.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

namespace {

// A seated character gets up when it walks off or turns to something else.
void standUp(Entity& entity, std::vector<SimEvent>& events) {
    // An empty seat means the character is already standing, so no event is sent and callers may
    // call this without checking first.
    if (entity.seat.empty()) return;
    // The event goes out before the seat is cleared because it carries the id of the seat being
    // left.
    events.push_back(ev::SatDown{eventId(entity.id), entity.seat, false});
    entity.seat.clear();
}

// Takes 64 bits so that a caller's sum can run far outside the range before it is cut: 130 becomes
// 100 and -20 becomes 0.
int32_t clampPercent(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 100)); }

}  // namespace

std::vector<SimEvent> World::applyMovePlayer(const ContentDB& content, uint8_t player, const cmd::MovePlayer& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    if (!entity || !doc) return events;
    // Getting up comes before the search for a route, so a character that turns out to have no way
    // to its target still leaves its seat.
    standUp(*entity, events);

    const PathGrid grid = walkGrid(content, *doc, entity->id, c.target);
    PathResult route = findPath(grid, entity->pos, c.target);
    if (!route.found) return events;
    // A route that is found but has no steps means there is nothing to walk. The older walk and
    // its pending interaction are dropped, or they would carry on after this order, and the
    // arrival is reported at once.
    if (route.steps.empty()) {
        entity->path.clear();
        entity->interactTarget.clear();
        events.push_back(ev::Arrived{eventId(entity->id), entity->pos});
        return events;
    }
    // In a fight the whole walk is paid for when it is ordered, not step by step.
    if (battle && entity->combat) {
        // Worked out in 64 bits so that a long route cannot overflow. Six steps at 3 AP cost 18,
        // and a character with 10 AP is left with -8: the balance may go below zero and is only
        // held to what 32 bits can store.
        const int64_t cost = static_cast<int64_t>(route.steps.size()) * content.config.combat.moveApCost;
        const int64_t left = static_cast<int64_t>(entity->combat->ap) - cost;
        entity->combat->ap = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
    }
    // The empty argument stands where applyInteract passes its target: a plain walk has nothing to
    // use at its end.
    startWalk(*entity, std::move(route.steps), {}, events);
    return events;
}

// Tries three ways in order: act at once when already in reach, walk to the target and carry its
// id along, or deal with a closed door that blocks the way. The door takes the place of the target
// for this command.
std::vector<SimEvent> World::applyInteract(const ContentDB& content, uint8_t player, const cmd::Interact& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    if (!entity || !doc) return events;
    // A character acting on the very seat it occupies is not stood up here, so the steps below
    // still find it seated.
    if (entity->seat != c.target) standUp(*entity, events);

    const InteractTarget target = findInteractTarget(content, *doc, c.target, player);
    if (!target.found) return events;
    const int32_t range = content.config.interactRange;
    // Nobody is used while standing on them; a ground item or a body is looted from its own tile.
    auto mustWalk = [&](const InteractTarget& t) {
        // With a range of 1, a target two tiles off needs a walk and one on the next tile does
        // not. At distance 0 a living character still needs one, while a ground item or a body
        // does not.
        return tileDistance(entity->pos, t.pos) > range || (entity->pos == t.pos && !t.ground && !t.dead);
    };

    if (!mustWalk(target)) {
        // An earlier walk must end here, otherwise the character would go on along the old path
        // and still hold the old target after acting on this one.
        entity->path.clear();
        entity->interactTarget.clear();
        interactOnArrival(content, *doc, *entity, target, c.target, events);
        return events;
    }

    // The route only has to end within range of the target, not on its tile. The target's id goes
    // with the walk so that the interaction is still known when the steps are done.
    PathResult route = pathNear(content, *doc, *entity, target.pos, range);
    if (route.found) {
        startWalk(*entity, std::move(route.steps), c.target, events);
        return events;
    }
    // Only closed doors stand in the way: go and open the first; the first target needs a new command.
    const std::optional<std::string> doorId = doorInTheWay(content, *doc, *entity, target.pos);
    // With neither a route nor a door to blame the command ends without an action, though the
    // character may already have left its seat above.
    if (!doorId) return events;
    const InteractTarget door = findInteractTarget(content, *doc, *doorId, player);
    if (!door.found) return events;
    // The door is judged by the same reach rule as the first target, so a door next to the
    // character is used at once and a farther one is walked to. If the door cannot be reached
    // either, nothing more happens.
    if (mustWalk(door)) {
        PathResult toDoor = pathNear(content, *doc, *entity, door.pos, range);
        if (toDoor.found) startWalk(*entity, std::move(toDoor.steps), *doorId, events);
        return events;
    }
    entity->path.clear();
    entity->interactTarget.clear();
    // From here on the door's id is passed, not the id from the command, so the first target is
    // not remembered anywhere.
    interactOnArrival(content, *doc, *entity, door, *doorId, events);
    return events;
}

std::vector<SimEvent> World::applyDropItem(const ContentDB& content, uint8_t player, const cmd::DropItem& c) {
    (void)content;
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    // The number removeItem returns, not the number asked for, goes into both the ground stack and
    // the event, so the two agree.
    const int32_t n = removeItem(entity->inventory->items, c.item, c.count);
    // Worn gear is kept as an item id apart from the stacks, so it has to be brought back in line
    // after items leave the inventory.
    entity->inventory->unequipMissing();

    GroundItem dropped;
    // The counter makes each id new: after dropped_7 comes dropped_8. Each drop becomes its own
    // ground item and is not merged with one already on the same tile.
    dropped.id = "dropped_" + std::to_string(nextDropId);
    ++nextDropId;
    dropped.map = map;
    dropped.pos = entity->pos;
    dropped.stack = {c.item, n};
    ground.push_back(std::move(dropped));
    events.push_back(ev::ItemsMoved{eventId(entity->id), c.item, n, ItemMoveKind::Dropped});
    return events;
}

std::vector<SimEvent> World::applyEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ItemDef* item = content.findItem(c.item);
    if (!entity || !entity->inventory || !item || !item->equip) return events;
    Inventory& inventory = *entity->inventory;
    const EquipSlot slot = *item->equip;
    // A reference into the inventory: assigning to it below is what changes the gear. The item
    // itself stays in the carried stacks.
    std::string& worn = wornSlot(inventory, slot);

    // Clothes worn only on one map remember what they replaced, one ordinary item per slot.
    if (!item->onlyOn.empty()) {
        const std::string old = worn;
        std::erase_if(inventory.changedOutOf, [&](const std::string& id) {
            const ItemDef* def = content.findItem(id);
            return !def || !def->equip || *def->equip == slot;
        });
        const ItemDef* oldDef = old.empty() ? nullptr : content.findItem(old);
        if (!old.empty() && old != c.item && (!oldDef || oldDef->onlyOn.empty()))
            inventory.changedOutOf.push_back(old);
    }
    worn = c.item;
    events.push_back(ev::EquipChanged{eventId(entity->id), c.item, slot});
    return events;
}

std::vector<SimEvent> World::applyUnequipItem(const ContentDB& content, uint8_t player, const cmd::UnequipItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    Inventory& inventory = *entity->inventory;
    std::string& worn = wornSlot(inventory, c.slot);
    // The definition has to be fetched before the slot is cleared, because the id in the slot is
    // the only record of what was worn.
    const ItemDef* def = worn.empty() ? nullptr : content.findItem(worn);
    worn.clear();
    // Only taking off an item bound to certain maps brings back the clothes it replaced; ordinary
    // gear simply leaves the slot empty.
    if (def && !def->onlyOn.empty()) inventory.putBackChangedOutOf(content);
    // The slot is read again because the line above may have filled it. The event therefore names
    // what is worn now, or nothing if the slot stayed empty.
    events.push_back(ev::EquipChanged{eventId(entity->id), wornSlot(inventory, c.slot), c.slot});
    return events;
}

std::vector<SimEvent> World::applyTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *entity, c.container);
    if (!container) return events;
    // A working copy: taking from it changes nothing in the world until setContainerContents
    // writes it back below.
    std::vector<ItemStack> contents = containerContents(content, map, *container, player);

    std::vector<ItemStack> taken;
    if (!c.item.empty()) {
        // A count of 0 means all of that item: if the container holds 12, 12 are taken.
        const int32_t amount = c.count == 0 ? countItem(contents, c.item) : c.count;
        taken.push_back({c.item, removeItem(contents, c.item, amount)});
    } else {
        // Without an item id the whole container is emptied. A vector that was moved from has no
        // guaranteed contents, so it is cleared before it is written back as the new contents.
        taken = std::move(contents);
        contents.clear();
    }
    for (const ItemStack& stack : taken) {
        addItem(entity->inventory->items, content, stack.item, stack.count);
        events.push_back(ev::ItemsMoved{eventId(entity->id), stack.item, stack.count, ItemMoveKind::Taken});
    }
    setContainerContents(content, map, *container, player, std::move(contents));
    // Taking from a container without an owner, or taking nothing, is no theft, and the random
    // generator is left untouched.
    if (container->owner.empty() || taken.empty()) return events;

    // Theft: the owner's sharpest-eyed member in sight may notice.
    const TheftRules& theft = content.config.theft;
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    const Entity* witness = nullptr;
    int32_t witnessWits = 0;
    int32_t witnessDistance = 0;
    for (const Entity& e : entities) {
        // Entities without an instance id are passed over as witnesses, as are those that are not
        // active combatants.
        if (!isActiveCombatant(e) || e.instance.empty()) continue;
        const int32_t distance = tileDistance(e.pos, entity->pos);
        if (distance > theft.watchRange) continue;
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, e);
        if (!npc || npc->faction != container->owner) continue;
        // When there is no map to test against, the sight check is skipped and distance and
        // faction alone decide.
        if (doc && !hasLineOfSight(content, *doc, e.pos, entity->pos)) continue;
        const int32_t wits = e.sheet && !theft.witsStat.empty() ? effectiveAttribute(content, *e.sheet, theft.witsStat) : 0;
        // Highest wits win, and the nearer one wins a tie: wits 7 at 5 tiles beats wits 7 at 8
        // tiles. On a full tie the first in the entity list stays, so the choice does not vary
        // between runs.
        if (!witness || wits > witnessWits || (wits == witnessWits && distance < witnessDistance)) {
            witness = &e;
            witnessWits = wits;
            witnessDistance = distance;
        }
    }
    if (!witness) return events;
    const int32_t stealth =
        entity->sheet && !theft.stealthSkill.empty() ? effectiveSkill(content, *entity->sheet, theft.stealthSkill) : 0;
    // With wits 6, perWits 5, a base of 20, stealth 45 and a divisor of 3 the chance is 30 + 20 -
    // 15 = 35. The divisor is raised to at least 1 so that a setting of 0 cannot divide by zero.
    const int32_t chance = clampPercent(static_cast<int64_t>(witnessWits) * theft.perWits + theft.baseChance -
                                        stealth / std::max(1, theft.stealthDivisor));
    const bool seen = rng.chance(chance);
    // Sent whether or not the theft was noticed, with the chance and the result; only a noticed
    // one costs reputation below.
    events.push_back(ev::TheftSeen{eventId(entity->id), eventId(witness->id), container->owner, chance, seen});
    if (seen)
        for (const ReputationChange& change : changeReputation(content, container->owner, theft.reputation))
            events.push_back(ev::ReputationChanged{change.faction, change.before, change.after});
    return events;
}

std::vector<SimEvent> World::applyPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    // The container is settled before anything leaves the inventory, so a failure here cannot lose
    // the items.
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *entity, c.container);
    if (!container) return events;
    std::vector<ItemStack> contents = containerContents(content, map, *container, player);
    // The returned number is what is added to the container and reported, so both sides of the
    // move use the same count.
    const int32_t n = removeItem(entity->inventory->items, c.item, c.count);
    entity->inventory->unequipMissing();
    addItem(contents, content, c.item, n);
    setContainerContents(content, map, *container, player, std::move(contents));
    events.push_back(ev::ItemsMoved{eventId(entity->id), c.item, n, ItemMoveKind::Put});
    return events;
}

std::vector<SimEvent> World::applyGiveItem(const ContentDB& content, uint8_t player, const cmd::GiveItem& c) {
    std::vector<SimEvent> events;
    Entity* giver = playerEntity(*this, player);
    // The range is checked before narrowing to 8 bits; otherwise 256 would wrap to 0 and the gift
    // would go to player 0.
    Entity* receiver = c.to >= 0 && c.to <= 255 ? playerEntity(*this, static_cast<uint8_t>(c.to)) : nullptr;
    // Both inventories are checked before the first removal, so the items never leave the giver
    // without a place to go.
    if (!giver || !receiver || !giver->inventory || !receiver->inventory) return events;
    const int32_t n = removeItem(giver->inventory->items, c.item, c.count);
    giver->inventory->unequipMissing();
    addItem(receiver->inventory->items, content, c.item, n);
    events.push_back(ev::ItemGiven{eventId(giver->id), eventId(receiver->id), c.item, n});
    return events;
}

}  // namespace qm
