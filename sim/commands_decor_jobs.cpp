// The commands of working on the map, each checked and applied side by side: setting decorations down and
// picking them up, jobs done or assigned, and picking locks.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"
#include "rules/int_math.h"

namespace qm {

namespace {

// One tag in common is enough. If either list is empty the answer is false, which is why
// checkPlaceDecor tests for a zone without tags separately.
bool sharesTag(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& t) {
        return std::find(b.begin(), b.end(), t) != b.end();
    });
}

// Gives the job of the object a target stands for, or null when the target wasn't found, isn't a
// placed object, has no template or has a template without a job. Callers can therefore treat all
// of these as nothing to do. The pointer leads into the template, not to a copy.
const ObjectTask* taskOf(const InteractTarget& target) {
    if (!target.found || !target.placement || !target.objectTemplate || !target.objectTemplate->task)
        return nullptr;
    return &*target.objectTemplate->task;
}

// Doing a job and picking a lock ask the same of the player first: a living character, no fight on, and no
// talk or trade of their own.
CommandCheck checkFreeToWork(const World& world, uint8_t player) {
    const Entity* e = playerEntity(world, player);
    if (!e) return refused("player has no character");
    if (isDeadEntity(*e)) return refused("you're dead");
    if (world.battle) return refused("not during a fight");
    if (inOwnConversation(world, player) || inOwnTrade(world, player)) return refused("busy");
    return accepted();
}

}  // namespace

// Tests the player's state first, then the item, then the spot, so the costlier map checks run
// last.
CommandCheck World::checkPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!e || !isActiveCombatant(*e) || onWorldMap) return refused("you can't");
    if (battle) return refused("not in a fight");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const ItemDef* item = content.findItem(c.item);
    if (!item || item->decor.empty()) return refused("that's not a decoration");
    if (!e->inventory || countItem(e->inventory->items, c.item) <= 0) return refused("not carrying that");
    // Two views of the map are needed: the one from the content supplies the zones, while the
    // composed one is passed along for judging the spot.
    const MapDoc* mapDoc = content.findMap(map);
    // The map pointer is taken from this object, so it is kept in a local for as long as the
    // pointer is used.
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!mapDoc || !m) return refused("you can't");
    // A returned text is the reason the spot won't do; no value means that the search for a
    // fitting zone can go on.
    if (std::optional<std::string> problem = decorPlacementProblem(content, *mapDoc, *m, item->decor, c.pos, e->pos))
        return refused(std::move(*problem));
    // A single zone has to meet all three conditions: it takes decorations, contains the spot and
    // accepts the item. A zone tagged "garden" takes an item tagged "garden" and "stone" but not
    // one tagged "stone" alone; a zone without tags takes either.
    const bool fits = std::any_of(mapDoc->zones.begin(), mapDoc->zones.end(), [&](const Zone& z) {
        return z.decor && z.contains(c.pos) && (z.decorTags.empty() || sharesTag(item->tags, z.decorTags));
    });
    if (!fits) return refused("that doesn't go there");
    return accepted();
}

std::vector<SimEvent> World::applyPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->inventory) return events;
    Inventory& inv = *e->inventory;
    removeItem(inv.items, c.item, 1);
    // Worn slots name an item by id, so they are cleared when the last copy leaves the inventory.
    // With two carried and one set down, the slot still names something the player has and stays
    // as it is.
    if (countItem(inv.items, c.item) == 0)
        for (std::string* slot : {&inv.weapon, &inv.armor, &inv.head, &inv.trinket})
            if (*slot == c.item) slot->clear();

    Facing facing = c.facing;
    const ItemDef* def = content.findItem(c.item);
    const ObjectTemplate* object = def ? content.findObject(def->decor) : nullptr;
    const MapDoc* mapDoc = content.findMap(map);
    // For an object with a hitch, the facing the map gives at that spot overrides the one in the
    // command. If the map gives none there, the player's facing stands.
    if (object && object->hitch && mapDoc)
        if (std::optional<Facing> hitch = mapDoc->hitchAt(c.pos)) facing = *hitch;

    // The id is taken before the counter moves on, so the decoration and the event carry the same
    // number, the one PickUpDecor later names.
    const int32_t id = nextDecorId;
    nextDecorId = saturate(int64_t{nextDecorId} + 1);
    // The map is stored with the decoration, because the list isn't divided by map and
    // checkPickUpDecor compares it with the current one.
    decor.push_back(Decoration{id, map, c.item, c.pos, facing});
    events.push_back(ev::DecorMoved{eventId(e->id), id, c.item, true});
    return events;
}

// An inventory is required here, as the applier would otherwise take the decoration off the map
// without putting the item anywhere.
CommandCheck World::checkPickUpDecor(const ContentDB&, uint8_t player, const cmd::PickUpDecor& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!e || !isActiveCombatant(*e) || !e->inventory || onWorldMap) return refused("you can't");
    if (battle) return refused("not in a fight");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Decoration* d = findDecoration(c.decor);
    // Whoever set it down, any player may take a decoration of the map they are on.
    if (!d || d->map != map) return refused("nothing of yours there");
    return accepted();
}

std::vector<SimEvent> World::applyPickUpDecor(const ContentDB& content, uint8_t player, const cmd::PickUpDecor& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    auto it = std::find_if(decor.begin(), decor.end(), [&](const Decoration& d) { return d.id == c.decor; });
    if (!e || it == decor.end()) return events;
    // Copied before the erase, which destroys the decoration the iterator points to; both the
    // inventory and the event still need the id.
    const std::string item = it->item;
    decor.erase(it);
    if (e->inventory) addItem(e->inventory->items, content, item, 1);
    // The last value tells the directions apart: false for picked up, true for set down in
    // applyPlaceDecor.
    events.push_back(ev::DecorMoved{eventId(e->id), c.decor, item, false});
    return events;
}

CommandCheck World::checkDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c) const {
    if (CommandCheck free = checkFreeToWork(*this, player); !free.ok) return free;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    const InteractTarget target = findInteractTarget(content, *m, c.target, player);
    const ObjectTask* task = taskOf(target);
    if (!task) return refused("nothing to do there");
    // Whether the job is open to this character comes before distance and tool, so nobody is sent
    // closer for a job they can't do yet.
    if (!taskAllowed(content, *e, *task)) return refused(taskNotYetReason(content, *e, *task, c.target));
    // Reach is one tile more than interactRange: with a range of 1, a distance of 2 passes and 3
    // is too far.
    if (tileDistance(e->pos, target.pos) > content.config.interactRange + 1) return refused("too far: get closer");
    // The tool has to be in the inventory, but applyDoTask doesn't remove it. A job that names no
    // tool skips this test.
    if (!task->tool.empty() && (!e->inventory || countItem(e->inventory->items, task->tool) <= 0))
        return refused("no tool for it");
    return accepted();
}

std::vector<SimEvent> World::applyDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c) {
    std::vector<SimEvent> events;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!e || !mapDoc) return events;
    const uint32_t actor = e->id;
    const InteractTarget target = findInteractTarget(content, *mapDoc, c.target, player);
    if (!target.placement) return events;
    // The placement and the effects are copied out before the world is changed, so the calls below
    // work on values of their own.
    const ObjectPlacement placement = *target.placement;
    const Effects effects =
        target.objectTemplate && target.objectTemplate->task ? target.objectTemplate->task->effects : Effects{};
    events.push_back(ev::TaskBegun{eventId(actor), c.target});
    // The job is marked done before its effects run, so whatever the effects look at already sees
    // it as done.
    markTaskDone(content, map, placement);
    applyEffects(content, effects, actor, events);
    return events;
}

// Most checks look at the worker and not the sender: whether they are down, busy, allowed to do
// the job and able to get there.
CommandCheck World::checkAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c) const {
    if (c.to < 0 || c.to == player) return refused("that's you");
    // The slot number is wider than the 8 bits findPlayer takes. Without the bound, 256 would be
    // cut to 0 and reach another player.
    const Player* slot = c.to <= 0xFF ? findPlayer(static_cast<uint8_t>(c.to)) : nullptr;
    const Entity* worker = slot ? findEntity(slot->entity) : nullptr;
    if (!worker) return refused("nobody to give it to");
    if (isDeadEntity(*worker)) return refused("they're down");
    if (battle) return refused("not during a fight");
    const uint8_t to = static_cast<uint8_t>(c.to);
    if (inOwnConversation(*this, to) || inOwnTrade(*this, to)) return refused("busy");
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    // The sender names the job, so the sender's view of the map decides what it is.
    const InteractTarget target = findInteractTarget(content, *m, c.target, player);
    const ObjectTask* task = taskOf(target);
    if (!task) return refused("nothing to do there");
    if (!taskAllowed(content, *worker, *task)) return refused(taskNotYetReason(content, *worker, *task, c.target));
    const int32_t range = content.config.interactRange;
    // A path is searched only when the worker stands out of range, since the search is the
    // expensive part. It has to end within interactRange of the target, without the extra tile
    // that checkDoTask allows.
    if (tileDistance(worker->pos, target.pos) > range && !pathNear(content, *m, *worker, target.pos, range).found)
        return refused("they can't get there");
    return accepted();
}

std::vector<SimEvent> World::applyAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c) {
    std::vector<SimEvent> events;
    const Entity* by = playerEntity(*this, player);
    Entity* worker = c.to >= 0 && c.to <= 255 ? playerEntity(*this, static_cast<uint8_t>(c.to)) : nullptr;
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!worker || !mapDoc) return events;
    const InteractTarget target = findInteractTarget(content, *mapDoc, c.target, player);
    // The assignment is reported before the walk or the work it leads to. A sender without a
    // character is given as 0.
    events.push_back(ev::TaskAssigned{by ? eventId(by->id) : 0, eventId(worker->id), c.target});
    // The worker gives up their seat in both cases, whether they walk or are already near enough.
    worker->seat.clear();
    const int32_t range = content.config.interactRange;
    if (tileDistance(worker->pos, target.pos) > range) {
        PathResult walk = pathNear(content, *mapDoc, *worker, target.pos, range);
        if (!walk.found) return events;
        startWalk(*worker, std::move(walk.steps), c.target, events);
    } else {
        // Clearing the path stops a worker who was on the way elsewhere. The event says that they
        // are at the job; nothing is marked done here, as that happens in applyDoTask.
        worker->path.clear();
        events.push_back(ev::TaskWorked{eventId(worker->id), c.target});
    }
    return events;
}

CommandCheck World::checkPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c) const {
    if (CommandCheck free = checkFreeToWork(*this, player); !free.ok) return free;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    // The plan brings together the target, whether it has a lock and the skill that would open it.
    // An empty skill means that none the character has will do.
    const LockPickPlan plan = lockPickPlan(content, *m, *e, c.target, player);
    if (!plan.lock || !plan.target.placement) return refused("no lock there");
    const ObjectPlacement& placement = *plan.target.placement;
    // A lock can count as open in two ways, and both are asked: the world's own record of unlocked
    // objects, which unlockObject changes, and the wider test that also takes the content.
    if (isObjectUnlocked(map, placement)) return refused("it's open");
    if (isLockOpen(content, map, placement)) return refused("it's open");
    if (plan.skill.empty()) return refused("beyond you");
    if (tileDistance(e->pos, plan.target.pos) > content.config.interactRange + 1)
        return refused("too far: get closer");
    return accepted();
}

std::vector<SimEvent> World::applyPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c) {
    std::vector<SimEvent> events;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!e || !mapDoc) return events;
    const uint32_t actor = e->id;
    const LockPickPlan plan = lockPickPlan(content, *mapDoc, *e, c.target, player);
    if (!plan.target.placement) return events;
    // The lock is opened before the interaction at the end, which would otherwise still meet a
    // locked object.
    unlockObject(map, *plan.target.placement);
    // If the skill has no definition, its id stands in for the name in the message.
    const StatDef* skill = findStatDef(content.stats.skills, plan.skill);
    events.push_back(ev::Narration{"The lock gives (" + (skill ? skill->name : plan.skill) + ")."});
    events.push_back(ev::Unlocked{eventId(actor), c.target, false});
    // The door or container opens at once, the lock being open now.
    if (Entity* self = findEntity(actor)) interactOnArrival(content, *mapDoc, *self, plan.target, c.target, events);
    return events;
}

}  // namespace qm
