/*
 * Holds the look-ups of the world state and the rules for reading and changing what was saved
 * about maps. Entities, NPC states and object states are kept in sorted vectors and found by
 * binary search, so code that inserts into them must keep the order. An object has no saved record
 * until something about it changes; until then its state is read from the placement and template
 * in the content. Writers go through objectState, which finds or creates that record, while const
 * readers look for it and fall back to the content. Conditions are evaluated against player 0's
 * character.
 */
#include "sim/world.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "content/content_db.h"

namespace qm {

World::World() = default;
World::World(const World&) = default;
World::World(World&&) noexcept = default;
World& World::operator=(const World&) = default;
World& World::operator=(World&&) noexcept = default;
World::~World() = default;
// Copying and comparing go member by member, so a field added to World takes part in both without
// a change here.
bool World::operator==(const World&) const = default;

namespace {

// A binary search, so the entities must be in ascending order of id. The return type follows the
// list, giving a const pointer for a const list. The pointer goes into the vector and must not be
// kept across adding or removing entities.
template <class List>
auto findById(List& entities, uint32_t id) -> decltype(entities.data()) {
    auto it = std::lower_bound(entities.begin(), entities.end(), id,
                               [](const Entity& e, uint32_t wanted) { return e.id < wanted; });
    return it != entities.end() && it->id == id ? &*it : nullptr;
}

// Lower bound by (map, instance), map first, in byte order.
template <class List>
auto lowerBoundMapInstance(List& list, const std::string& map, const std::string& instance) {
    // Comparing tied pairs puts the map first, so the records of one map lie next to each other.
    // The result is an insertion point and need not be a match.
    return std::lower_bound(list.begin(), list.end(), std::tie(map, instance), [](const auto& r, const auto& key) {
        return std::tie(r.map, r.instance) < key;
    });
}

template <class List>
auto findMapInstance(List& list, const std::string& map, const std::string& instance) -> decltype(list.data()) {
    auto it = lowerBoundMapInstance(list, map, instance);
    // Both parts of the key are compared again, since the lower bound may be the next record or
    // the end.
    return it != list.end() && it->map == map && it->instance == instance ? &*it : nullptr;
}

// A door's, else a container's, starting state; closed for anything else or an unknown template.
bool templateStartsOpen(const ContentDB& content, const std::string& templateId) {
    const ObjectTemplate* t = content.findObject(templateId);
    if (!t) return false;
    if (t->door) return t->door->startsOpen;
    if (t->container) return t->container->startsOpen;
    return false;
}

}  // namespace

// The longer axis wins, and a tie goes to the horizontal one: from (0,0), (1,-3) gives North and
// (2,2) gives East. The same tile gives East too. y grows towards the south.
Facing facingToward(TilePos from, TilePos to) {
    // Taken in 64 bits, so coordinates far apart do not overflow the subtraction.
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    if (std::llabs(dx) < std::llabs(dy)) return to.y > from.y ? Facing::South : Facing::North;
    return dx < 0 ? Facing::West : Facing::East;
}

// An item with no definition is not a quest item, so in co-op its stacks are handled as ordinary
// ones.
bool isQuestItem(const ContentDB& content, const std::string& item) {
    const ItemDef* def = content.findItem(item);
    return def && def->category == ItemCategory::Quest;
}

// ---------------------------------------------------------------------------------------------------------
// Look-ups

Entity* World::findEntity(uint32_t id) { return findById(entities, id); }
const Entity* World::findEntity(uint32_t id) const { return findById(entities, id); }

Player* World::findPlayer(uint8_t id) {
    for (Player& p : players)
        if (p.id == id) return &p;
    return nullptr;
}
// Casting away const is sound here because the other overload only reads; it must stay that way.
// findCompanion relies on the same thing.
const Player* World::findPlayer(uint8_t id) const { return const_cast<World*>(this)->findPlayer(id); }

// Members with another status are passed over, so null can also mean somebody who is in the list
// but not active at the moment.
PartyMember* World::findCompanion(const std::string& npc) {
    for (PartyMember& m : party)
        if (m.npc == npc && m.status == PartyStatus::Active) return &m;
    return nullptr;
}
const PartyMember* World::findCompanion(const std::string& npc) const {
    return const_cast<World*>(this)->findCompanion(npc);
}

const PartyMember* World::findCompanionByEntity(uint32_t entity) const {
    for (const PartyMember& m : party)
        if (m.entity == entity && m.status == PartyStatus::Active) return &m;
    return nullptr;
}

bool World::isCompanion(uint32_t entity) const { return findCompanionByEntity(entity) != nullptr; }

const Decoration* World::findDecoration(int32_t id) const {
    for (const Decoration& d : decor)
        if (d.id == id) return &d;
    return nullptr;
}

// The context borrows: it points at the world, the content and the character's sheet and
// inventory. Use it at once and do not keep it across changes to the entities. Without a player 0
// or their character, the sheet and inventory are not set.
ConditionContext World::conditionContext(const ContentDB& content) const {
    ConditionContext ctx;
    ctx.content = &content;
    ctx.world = this;
    if (const Player* p = findPlayer(0))
        if (const Entity* e = findEntity(p->entity)) {
            ctx.sheet = e->sheet ? &*e->sheet : nullptr;
            ctx.inventory = e->inventory ? &*e->inventory : nullptr;
        }
    return ctx;
}

// ---------------------------------------------------------------------------------------------------------
// Entities

void World::removeEntity(uint32_t id) {
    auto it = std::find_if(entities.begin(), entities.end(), [&](const Entity& e) { return e.id == id; });
    if (it == entities.end()) return;
    // Set before the stash below, so that the stored copy carries the flag as well.
    if (it->combat) it->combat->fled = true;
    // Only an entity with an instance can be stored, since the instance is half of the key. Others
    // are removed without a trace here.
    if (!it->instance.empty()) stashNpcState(*it);
    entities.erase(it);
}

// Files the entity under the world's current map, so it has to be called before the map is
// switched. A state already stored for the same map and instance is replaced, so there is one per
// key.
void World::stashNpcState(const Entity& entity) {
    NpcState state{map, entity.instance, entity.pos, entity.facing, entity.sheet, entity.inventory, entity.combat};
    auto it = lowerBoundMapInstance(npcStates, state.map, state.instance);
    if (it != npcStates.end() && it->map == state.map && it->instance == state.instance) *it = std::move(state);
    else npcStates.insert(it, std::move(state));
}

// ---------------------------------------------------------------------------------------------------------
// Placed objects

ObjectState& World::objectState(const ContentDB* content, const std::string& mapId,
                                 const ObjectPlacement& placement) {
    // Finds the record or creates it at its sorted place. The reference points into the vector, so
    // creating another record can invalidate it: finish with one before asking for the next.
    auto it = lowerBoundMapInstance(objects, mapId, placement.id);
    if (it != objects.end() && it->map == mapId && it->instance == placement.id) return *it;
    ObjectState state;
    state.map = mapId;
    state.instance = placement.id;
    if (content) {
        // The base map's placement decides; an object that only an overlay or a decoration places has none
        // there, and then the placement in hand (the composed map's) does, so it does not shut on first use.
        const ObjectPlacement* from = &placement;
        if (const MapDoc* base = content->findMap(mapId))
            for (const ObjectPlacement& p : base->objects)
                if (p.id == placement.id) {
                    from = &p;
                    break;
                }
        // Once a record exists, isObjectOpen trusts it alone. The starting state is therefore
        // copied in now; otherwise a door that starts open could appear shut just because a task
        // on it was marked done.
        state.open = templateStartsOpen(*content, from->templateId);
    }
    return *objects.insert(it, std::move(state));
}

bool World::isObjectOpen(const ContentDB& content, const std::string& mapId,
                         const ObjectPlacement& placement) const {
    if (const ObjectState* s = findMapInstance(objects, mapId, placement.id)) return s->open;
    return templateStartsOpen(content, placement.templateId);
}

ObjectState& World::setObjectOpen(const std::string& mapId, const ObjectPlacement& placement, bool open) {
    // No content is needed to work out a starting state, because the flag is overwritten right
    // after.
    ObjectState& s = objectState(nullptr, mapId, placement);
    s.open = open;
    return s;
}

// No record means nothing was ever unlocked. This reads the saved flag only; isLockOpen also takes
// the lock's condition into account.
bool World::isObjectUnlocked(const std::string& mapId, const ObjectPlacement& placement) const {
    const ObjectState* s = findMapInstance(objects, mapId, placement.id);
    return s && s->unlocked;
}

ObjectState& World::unlockObject(const std::string& mapId, const ObjectPlacement& placement) {
    ObjectState& s = objectState(nullptr, mapId, placement);
    s.unlocked = true;
    return s;
}

// A saved unlock is lasting, while openWhen is evaluated anew on each call and can turn false
// again. An object without a lock also gives false unless it was unlocked, so false does not prove
// there is a lock.
bool World::isLockOpen(const ContentDB& content, const std::string& mapId,
                       const ObjectPlacement& placement) const {
    if (isObjectUnlocked(mapId, placement)) return true;
    if (placement.lock && placement.lock->openWhen)
        return placement.lock->openWhen->evaluate(conditionContext(content));
    return false;
}

ObjectState& World::markTaskDone(const ContentDB& content, const std::string& mapId,
                                 const ObjectPlacement& placement) {
    // The content is passed so that a record created here keeps the template's starting state.
    ObjectState& s = objectState(&content, mapId, placement);
    s.taskDone = true;
    return s;
}

std::vector<ItemStack> World::sharedContents(const ContentDB& content, const std::string& mapId,
                                             const ObjectPlacement& placement) const {
    // The first source that is set wins: the saved list, the placement's own, then the template's.
    // A container emptied by players has a saved list with nothing in it, which still counts as
    // set, so it does not fill up again.
    if (const ObjectState* s = findMapInstance(objects, mapId, placement.id))
        if (s->contents) return *s->contents;
    if (placement.contents) return *placement.contents;
    if (const ObjectTemplate* t = content.findObject(placement.templateId))
        if (t->container) return t->container->items;
    return {};
}

std::vector<ItemStack> World::containerContents(const ContentDB& content, const std::string& mapId,
                                                const ObjectPlacement& placement,
                                                std::optional<uint8_t> player) const {
    std::vector<ItemStack> shared = sharedContents(content, mapId, placement);
    // Personal lists matter only in co-op and for a given player; otherwise there is one shared
    // list.
    if (!player || !isCoop()) return shared;
    const ObjectState* s = findMapInstance(objects, mapId, placement.id);
    if (!s) return shared;
    // A player with a list of their own sees it plus the shared quest items. If the shared list
    // holds a key (a quest item) and a rope, and the player's own list is empty, they see only the
    // key. A player without a list yet sees the whole shared one.
    for (const PersonalContents& pc : s->personal) {
        if (pc.player != *player) continue;
        std::vector<ItemStack> out = pc.items;
        for (const ItemStack& st : shared)
            if (isQuestItem(content, st.item)) out.push_back(st);
        return out;
    }
    return shared;
}

void World::setContainerContents(const ContentDB& content, const std::string& mapId,
                                 const ObjectPlacement& placement, std::optional<uint8_t> player,
                                 std::vector<ItemStack> items) {
    if (!player || !isCoop()) {
        objectState(&content, mapId, placement).contents = std::move(items);
        return;
    }
    // Ordinary items stay in the shared list for the others; quest items are shared, so the player's take
    // of them is the shared list's too.
    std::vector<ItemStack> shared;
    // Shared quest items are left out here and come back below only if they are still among the
    // items handed in. If the shared list is a key and a rope and the player takes both, the rope
    // stays for the others and the key is gone for everyone.
    for (ItemStack& st : sharedContents(content, mapId, placement))
        if (!isQuestItem(content, st.item)) shared.push_back(std::move(st));
    std::vector<ItemStack> own;
    for (ItemStack& st : items) {
        if (isQuestItem(content, st.item)) shared.push_back(std::move(st));
        else own.push_back(std::move(st));
    }
    // Fetched only after the old shared list was read, and once for both writes, so the contents
    // and the personal list land in the same record.
    ObjectState& s = objectState(&content, mapId, placement);
    s.contents = std::move(shared);
    for (PersonalContents& pc : s.personal)
        if (pc.player == *player) {
            pc.items = std::move(own);
            return;
        }
    // The first change by this player creates their list. From then on they no longer see the
    // ordinary shared items.
    s.personal.push_back({*player, std::move(own)});
}

// ---------------------------------------------------------------------------------------------------------
// Ground items

bool World::isGroundItemVisible(const ContentDB& content, const GroundItem& item,
                                std::optional<uint8_t> player) const {
    // An item meant for one player is hidden from the others, and also when no player is given.
    // For the rest the map's condition decides.
    if (item.forPlayer && (!player || *player != *item.forPlayer)) return false;
    return isMapItemShown(content, item);
}

bool World::isMapItemShown(const ContentDB& content, const GroundItem& item) const {
    const MapDoc* m = content.findMap(item.map);
    if (!m) return true;
    // Only an item listed on the map under the same id can have a visibility condition. One that
    // is not listed, or is listed without a condition, is shown, and so is an item on an unknown
    // map.
    for (const LooseItem& loose : m->items)
        if (loose.id == item.id) {
            if (loose.visibleWhen) return loose.visibleWhen->evaluate(conditionContext(content));
            break;
        }
    return true;
}

// Drops what was saved under this map, so that its objects and NPCs are read from the content
// again. Living entities, placed decorations and variables are not touched. Erasing keeps the
// order of the rest, so the sorted lists remain searchable.
void World::forgetMap(const std::string& mapId) {
    auto onMap = [&](const auto& r) { return r.map == mapId; };
    std::erase_if(npcStates, onMap);
    std::erase_if(objects, onMap);
    std::erase_if(ground, onMap);
    // The visited list holds plain map ids rather than records with a map field, so it is erased
    // by value.
    std::erase(visitedMaps, mapId);
    std::erase_if(triggers, onMap);
    std::erase_if(decals, onMap);
}

}  // namespace qm
