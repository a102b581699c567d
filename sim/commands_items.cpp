// The commands of carried items, each checked and applied side by side: dropping, wearing and taking off,
// using, taking from and putting into containers, and handing items to another player.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>
#include <limits>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/progress.h"
#include "rules/side_games/side_games.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"
#include "rules/int_math.h"

namespace qm {

namespace {

// Gives null both for a missing entity and for one without an inventory, so the validators need a
// single test before they read the items.
const Inventory* inventoryOf(const Entity* e) { return e && e->inventory ? &*e->inventory : nullptr; }

// The validator's read-only way into a worn slot. Null means the slot itself is unknown, while an
// empty string means a real slot with nothing worn.
const std::string* slotItem(const Inventory& inventory, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return &inventory.weapon;
        case EquipSlot::Armor: return &inventory.armor;
        case EquipSlot::Head: return &inventory.head;
        case EquipSlot::Trinket: return &inventory.trinket;
    }
    return nullptr;  // a byte that names no slot
}

// Takes 64 bits so that a chance worked out from large stats is clamped before it is narrowed: 250
// becomes 100 and -30 becomes 0.
int32_t clampPercent(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 100)); }

// The item's chem names a habit, and it is this one.
bool feedsHabit(const ContentDB& content, const std::string& item, const std::string& addiction) {
    // An id the content doesn't know, or an item without a chem, feeds no habit.
    const ItemDef* def = content.findItem(item);
    return def && def->chem && def->chem->addiction == addiction;
}

}  // namespace

CommandCheck World::checkDropItem(const ContentDB&, uint8_t player, const cmd::DropItem& c) const {
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    if (!inv) return refused("no inventory");
    // The sign is tested first, because a negative count would otherwise pass: whatever is carried
    // is never less than -1.
    if (c.count <= 0 || countItem(inv->items, c.item) < c.count) return refused("not carrying that");
    return accepted();
}

std::vector<SimEvent> World::applyDropItem(const ContentDB& content, uint8_t player, const cmd::DropItem& c) {
    (void)content;
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    // The stack on the ground and the event both use the number that really left the inventory,
    // not the number asked for.
    const int32_t n = removeItem(entity->inventory->items, c.item, c.count);
    // A worn slot only names an item by id while the item itself stays among the carried stacks.
    // After a removal the slots have to be checked again, or one could go on naming something just
    // given up.
    entity->inventory->unequipMissing();

    GroundItem dropped;
    dropped.id = "dropped_" + std::to_string(nextDropId);
    // Widened before the addition, so the increment itself can't overflow ahead of saturate.
    nextDropId = saturate(int64_t{nextDropId} + 1);
    dropped.map = map;
    dropped.pos = entity->pos;
    dropped.stack = {c.item, n};
    ground.push_back(std::move(dropped));
    events.push_back(ev::ItemsMoved{eventId(entity->id), c.item, n, ItemMoveKind::Dropped});
    return events;
}

CommandCheck World::checkEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c) const {
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    if (!inv) return refused("no inventory");
    if (countItem(inv->items, c.item) <= 0) return refused("not carrying that");
    const ItemDef* item = content.findItem(c.item);
    if (!item || !item->equip) return refused("can't be equipped");
    if (item->onlyOn.empty()) return accepted();
    // An item tied to one map needs both conditions: the party must be off the survey map, and the
    // current map must be the one the item names.
    if (!onWorldMap && map == item->onlyOn) return accepted();
    return refused("not out here");
}

std::vector<SimEvent> World::applyEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ItemDef* item = content.findItem(c.item);
    if (!entity || !entity->inventory || !item || !item->equip) return events;
    Inventory& inventory = *entity->inventory;
    const EquipSlot slot = *item->equip;
    // A reference into the inventory, so the assignment further down changes the slot itself.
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
    // Only the id is written. The item is not taken out of the carried stacks, which is why
    // dropping or giving it away must be followed by unequipMissing.
    worn = c.item;
    events.push_back(ev::EquipChanged{eventId(entity->id), c.item, slot});
    return events;
}

CommandCheck World::checkUnequipItem(const ContentDB&, uint8_t player, const cmd::UnequipItem& c) const {
    const Inventory* inv = inventoryOf(playerEntity(*this, player));
    // A slot byte outside the enum gives null here and is refused like an empty slot, so it
    // doesn't get as far as wornSlot in the applier.
    const std::string* worn = inv ? slotItem(*inv, c.slot) : nullptr;
    if (!worn || worn->empty()) return refused("nothing equipped");
    return accepted();
}

std::vector<SimEvent> World::applyUnequipItem(const ContentDB& content, uint8_t player, const cmd::UnequipItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    Inventory& inventory = *entity->inventory;
    std::string& worn = wornSlot(inventory, c.slot);
    // Looked up before the slot is cleared, since the id is gone afterwards and the definition
    // decides whether older clothes come back.
    const ItemDef* def = worn.empty() ? nullptr : content.findItem(worn);
    worn.clear();
    if (def && !def->onlyOn.empty()) inventory.putBackChangedOutOf(content);
    // The slot is read again instead of reporting it empty, because putBackChangedOutOf may just
    // have filled it. The event then carries the item now worn, or an empty id if there is none.
    events.push_back(ev::EquipChanged{eventId(entity->id), wornSlot(inventory, c.slot), c.slot});
    return events;
}

CommandCheck World::checkUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c) const {
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Entity* e = playerEntity(*this, player);
    if (e && isDeadEntity(*e)) return refused("you're dead");
    const Inventory* inv = inventoryOf(e);
    if (!inv) return refused("no inventory");
    // One unit is enough, as a use spends at most one.
    if (countItem(inv->items, c.item) <= 0) return refused("not carrying that");
    const ItemDef* item = content.findItem(c.item);
    if (!item || !item->use) return refused("nothing to use it for");
    return accepted();
}

std::vector<SimEvent> World::applyUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    const ItemDef* def = content.findItem(c.item);
    if (!e || !def || !def->use) return events;
    // Kept as an id because the entity is looked up afresh once the effects have run.
    const uint32_t user = e->id;
    const ItemUse& use = *def->use;

    // The unit is spent before the effects are applied. Items that are not consumed stay in the
    // inventory and can be used again.
    if (use.consumed && e->inventory) {
        removeItem(e->inventory->items, c.item, 1);
        e->inventory->unequipMissing();
    }
    events.push_back(ev::ItemUsed{eventId(user), c.item, use.message});

    const SkillUses& uses = content.config.skillUses;
    // The skill counts only when the item heals, the content names a medicine skill and the user
    // has a sheet. Otherwise the effects are applied exactly as written.
    if (use.effects.heal > 0 && !uses.medicine.empty() && e->sheet) {
        // A skilled hand heals more: medicinePercent per point above the pivot, in whole percent.
        Effects effects = use.effects;
        const int64_t d = int64_t{effectiveSkill(content, *e->sheet, uses.medicine)} - uses.medicinePivot;
        // At or below the pivot there is no bonus, and no penalty either: an unskilled hand still
        // heals the item's full amount.
        const int64_t bonus = d >= 1 ? uses.medicinePercent * d : 0;
        const int64_t healed = int64_t{effects.heal} * (bonus / 100 + 100) / 100;
        effects.heal = static_cast<int32_t>(std::min<int64_t>(healed, INT32_MAX));
        applyEffects(content, effects, user, events);
    } else {
        applyEffects(content, use.effects, user, events);
    }

    // Applying effects may change the world's entities, so the earlier pointer is not relied on.
    // If the user is gone, the chem part is skipped.
    e = findEntity(user);
    if (!def->chem || !e || !e->sheet) return events;
    const ItemChem& chem = *def->chem;
    CharacterSheet& sheet = *e->sheet;
    const uint64_t now = clockTick();
    // Must be worked out before this dose joins sheet.chems, or the first dose would count itself
    // as an earlier one. Another item that feeds the same addiction counts too.
    const bool dosedBefore = std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ActiveChem& a) {
        return a.item == c.item || (!chem.addiction.empty() && feedsHabit(content, a.item, chem.addiction));
    });
    // A day length of zero or less falls back to 14400 ticks, which also keeps a negative setting
    // from turning into a huge unsigned number.
    const uint64_t ticksPerDay = content.config.ticksPerDay > 0 ? uint64_t(content.config.ticksPerDay) : 14400;
    // Multiplied before dividing, so short days lose less to rounding. With 14400 ticks a day, 6
    // hours last 6 * 14400 / 24 = 3600 ticks. Negative hours count as 0.
    const uint64_t duration = uint64_t(std::max(chem.hours, 0)) * ticksPerDay / 24;
    auto dose = std::find_if(sheet.chems.begin(), sheet.chems.end(),
                             [&](const ActiveChem& a) { return a.item == c.item; });
    // A second dose never shortens the one running, and the two do not add up.
    if (dose != sheet.chems.end())
        dose->until = std::max(dose->until, now + duration);
    else
        sheet.chems.push_back({c.item, now + duration});

    if (!chem.addiction.empty()) {
        auto habit = std::find_if(sheet.habits.begin(), sheet.habits.end(),
                                  [&](const Habit& h) { return h.addiction == chem.addiction; });
        if (habit != sheet.habits.end()) {
            // Someone already hooked only has the time of the last dose renewed; no second habit
            // is added and nothing is rolled.
            habit->lastDose = now;
        } else if (chem.addictionChance > 0) {
            const std::string& constitution = content.config.constitutionStat;
            // An attribute of 5 is neutral, 8 takes 6 points off the chance and 3 adds 4. Without
            // a configured stat nobody is tougher than anyone else.
            const int64_t toughness =
                constitution.empty() ? 0 : 2 * int64_t{effectiveAttribute(content, sheet, constitution)} - 10;
            // An earlier dose still listed doubles the item's own chance before toughness is taken
            // off: a chance of 10 with an attribute of 8 gives 10 - 6 = 4 the first time and 20 -
            // 6 = 14 on a repeat.
            int64_t chance = int64_t{chem.addictionChance} * (dosedBefore ? 2 : 1) - toughness;
            // However tough, there is always some risk.
            chance = chance < 2 ? 1 : std::min<int64_t>(chance, 100);
            if (rng.chance(static_cast<int32_t>(chance))) {
                sheet.habits.push_back({chem.addiction, c.item, now});
                const std::string& name = chem.addictionName.empty() ? chem.addiction : chem.addictionName;
                events.push_back(ev::Narration{"You're hooked on " + name + ". It'll want feeding."});
            }
        }
    }
    // Comes last, so that the bonuses are worked out from both the new dose and any new habit.
    refreshChemBonuses(content, sheet);
    return events;
}

CommandCheck World::checkTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!inventoryOf(e)) return refused("no inventory");
    // The entity can be dereferenced here because inventoryOf has already ruled out null.
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *e, c.container);
    if (!container) return refused("no open container in reach");
    const std::vector<ItemStack> contents = containerContents(content, map, *container, player);
    if (contents.empty()) return refused("it's empty");
    const bool one = !c.item.empty();
    // A count of 0 asks for all there is of the item, so at least one must be present.
    if (one && countItem(contents, c.item) < std::max(1, c.count)) return refused("not in there");
    // Cargo the take would bring aboard. A count caps the whole take, not each stack, so several stacks of
    // the item never count for more than the units actually taken.
    const bool capped = one && c.count > 0;
    // With stacks of 5 and 4 and a count of 6, the first uses 5 and leaves 1, the second adds that
    // 1, and the cargo comes to 6, not 9.
    int64_t remaining = capped ? c.count : 0;
    int64_t cargo = 0;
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

std::vector<SimEvent> World::applyTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *entity, c.container);
    if (!container) return events;
    // A working copy: nothing changes in the container until setContainerContents writes it back.
    std::vector<ItemStack> contents = containerContents(content, map, *container, player);

    std::vector<ItemStack> taken;
    if (!c.item.empty()) {
        const int32_t amount = c.count == 0 ? countItem(contents, c.item) : c.count;
        taken.push_back({c.item, removeItem(contents, c.item, amount)});
    } else {
        taken = std::move(contents);
        // A moved-from vector has no promised contents, so it is cleared to make sure the
        // container is written back empty.
        contents.clear();
    }
    for (const ItemStack& stack : taken) {
        addItem(entity->inventory->items, content, stack.item, stack.count);
        events.push_back(ev::ItemsMoved{eventId(entity->id), stack.item, stack.count, ItemMoveKind::Taken});
    }
    // The goods have changed hands by now, whatever the theft roll brings; being seen costs
    // reputation, not the loot.
    setContainerContents(content, map, *container, player, std::move(contents));
    if (container->owner.empty() || taken.empty()) return events;

    // Theft: the owner's sharpest-eyed member in sight may notice.
    const TheftRules& theft = content.config.theft;
    // Held in a local for as long as doc points into it.
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    const Entity* witness = nullptr;
    int32_t witnessWits = 0;
    int32_t witnessDistance = 0;
    for (const Entity& e : entities) {
        if (!isActiveCombatant(e) || e.instance.empty()) continue;
        const int32_t distance = tileDistance(e.pos, entity->pos);
        if (distance > theft.watchRange) continue;
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, e);
        if (!npc || npc->faction != container->owner) continue;
        // Without a map document sight can't be tested, and being within range is enough.
        if (doc && !hasLineOfSight(content, *doc, e.pos, entity->pos)) continue;
        const int32_t wits = e.sheet && !theft.witsStat.empty() ? effectiveAttribute(content, *e.sheet, theft.witsStat) : 0;
        // Higher wits win, then the shorter distance, then the earlier place in the list: wits 7
        // at five tiles beats wits 6 at one. The first candidate is accepted even with wits of 0.
        if (!witness || wits > witnessWits || (wits == witnessWits && distance < witnessDistance)) {
            witness = &e;
            witnessWits = wits;
            witnessDistance = distance;
        }
    }
    if (!witness) return events;
    const int32_t stealth =
        entity->sheet && !theft.stealthSkill.empty() ? effectiveSkill(content, *entity->sheet, theft.stealthSkill) : 0;
    // With wits 7, 5 per point, a base of 20, stealth 45 and a divisor of 3, the chance is 35 + 20
    // - 15 = 40. The divisor is held to at least 1 so it can't divide by zero.
    const int32_t chance = clampPercent(static_cast<int64_t>(witnessWits) * theft.perWits + theft.baseChance -
                                        stealth / std::max(1, theft.stealthDivisor));
    const bool seen = rng.chance(chance);
    // Reported whether or not the roll succeeds, as long as there was a witness. With nobody in
    // sight there is neither a roll nor an event.
    events.push_back(ev::TheftSeen{eventId(entity->id), eventId(witness->id), container->owner, chance, seen});
    if (seen)
        for (const ReputationChange& change : changeReputation(content, container->owner, theft.reputation))
            events.push_back(ev::ReputationChanged{change.faction, change.before, change.after});
    return events;
}

CommandCheck World::checkPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c) const {
    const Entity* e = playerEntity(*this, player);
    const Inventory* inv = inventoryOf(e);
    if (!inv) return refused("no inventory");
    // Unlike taking, putting has no count that means everything: 0 is refused.
    if (c.count <= 0 || countItem(inv->items, c.item) < c.count) return refused("not carrying that");
    if (!openContainerInReach(content, *e, c.container)) return refused("no open container in reach");
    return accepted();
}

std::vector<SimEvent> World::applyPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    if (!entity || !entity->inventory) return events;
    const std::optional<ObjectPlacement> container = openContainerInReach(content, *entity, c.container);
    if (!container) return events;
    std::vector<ItemStack> contents = containerContents(content, map, *container, player);
    const int32_t n = removeItem(entity->inventory->items, c.item, c.count);
    entity->inventory->unequipMissing();
    // Adds what was really removed, so the move neither creates nor loses units.
    addItem(contents, content, c.item, n);
    setContainerContents(content, map, *container, player, std::move(contents));
    events.push_back(ev::ItemsMoved{eventId(entity->id), c.item, n, ItemMoveKind::Put});
    return events;
}

CommandCheck World::checkGiveItem(const ContentDB&, uint8_t player, const cmd::GiveItem& c) const {
    if (c.to < 0 || c.to == player) return refused("that's you");
    // The range is tested before narrowing, because 256 cast to a byte would become 0 and pick a
    // different player.
    const Player* to = c.to <= 0xFF ? findPlayer(static_cast<uint8_t>(c.to)) : nullptr;
    const Entity* giver = playerEntity(*this, player);
    const Entity* receiver = to ? findEntity(to->entity) : nullptr;
    if (!to || !giver || !receiver || !receiver->inventory) return refused("nobody to give it to");
    if (battle) return refused("not during a fight");
    if (isDeadEntity(*receiver)) return refused("they're down");
    // A trade held by either side blocks the gift, so neither inventory changes in the middle of a
    // bargain.
    if (trade && (trade->player == player || trade->player == c.to)) return refused("busy");
    // Three tiles apart is still close enough.
    if (tileDistance(giver->pos, receiver->pos) >= 4) return refused("too far: get closer");
    return checkCarrying(inventoryOf(giver), c.item, c.count);
}

std::vector<SimEvent> World::applyGiveItem(const ContentDB& content, uint8_t player, const cmd::GiveItem& c) {
    std::vector<SimEvent> events;
    Entity* giver = playerEntity(*this, player);
    // Repeats the range test because the narrowing happens here again; a number outside it finds
    // no receiver and nothing moves.
    Entity* receiver = c.to >= 0 && c.to <= 255 ? playerEntity(*this, static_cast<uint8_t>(c.to)) : nullptr;
    if (!giver || !receiver || !giver->inventory || !receiver->inventory) return events;
    const int32_t n = removeItem(giver->inventory->items, c.item, c.count);
    giver->inventory->unequipMissing();
    addItem(receiver->inventory->items, content, c.item, n);
    events.push_back(ev::ItemGiven{eventId(giver->id), eventId(receiver->id), c.item, n});
    return events;
}

}  // namespace qm
