// Validators of working on the map: setting decorations down and picking them up, jobs done or assigned,
// picking locks, and the orders of the side games, which their own checks decide.
#include <algorithm>

#include "content/content_db.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

namespace {

// False when either list is empty, so a caller that wants "no tags" to mean "anything goes" must
// test for that itself, as checkPlaceDecor does.
bool sharesTag(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& t) {
        return std::find(b.begin(), b.end(), t) != b.end();
    });
}

// Null covers several cases alike: nothing found, a target that is not a placed object, or an
// object whose template has no task. The order of the tests matters, as each guards the next
// access.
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

// Two maps are consulted: the base document, whose zones say where decorations may go, and the
// composed map, which is passed along with it to the placement check. Both must be present.
CommandCheck World::checkPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!e || !isActiveCombatant(*e) || onWorldMap) return refused("you can't");
    if (battle) return refused("not in a fight");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const ItemDef* item = content.findItem(c.item);
    if (!item || item->decor.empty()) return refused("that's not a decoration");
    if (!e->inventory || countItem(e->inventory->items, c.item) <= 0) return refused("not carrying that");
    const MapDoc* mapDoc = content.findMap(map);
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!mapDoc || !m) return refused("you can't");
    // The helper returns a reason or nothing, and its reason is passed to the player in its own
    // words.
    if (std::optional<std::string> problem = decorPlacementProblem(content, *mapDoc, *m, item->decor, c.pos, e->pos))
        return refused(std::move(*problem));
    // One matching zone is enough where zones overlap. A zone tagged "rug" takes an item tagged
    // "wall" and "rug" but not one tagged only "wall". An untagged zone takes any decoration, and
    // an untagged item fits only such a zone.
    const bool fits = std::any_of(mapDoc->zones.begin(), mapDoc->zones.end(), [&](const Zone& z) {
        return z.decor && z.contains(c.pos) && (z.decorTags.empty() || sharesTag(item->tags, z.decorTags));
    });
    if (!fits) return refused("that doesn't go there");
    return accepted();
}

CommandCheck World::checkPickUpDecor(const ContentDB&, uint8_t player, const cmd::PickUpDecor& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!e || !isActiveCombatant(*e) || !e->inventory || onWorldMap) return refused("you can't");
    if (battle) return refused("not in a fight");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    // The id is searched among the decorations of every map, which is why the map has to be
    // compared afterwards.
    const Decoration* d = findDecoration(c.decor);
    // Whoever set it down, any player may take a decoration of the map they are on.
    if (!d || d->map != map) return refused("nothing of yours there");
    return accepted();
}

// The player must already stand close; no path is looked for, unlike in checkAssignTask.
CommandCheck World::checkDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c) const {
    if (CommandCheck free = checkFreeToWork(*this, player); !free.ok) return free;
    // Cannot be null here, because checkFreeToWork has already refused a player without a
    // character. Keep that call first.
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    const InteractTarget target = findInteractTarget(content, *m, c.target, player);
    const ObjectTask* task = taskOf(target);
    if (!task) return refused("nothing to do there");
    // The reason is worked out for the same character and task as the refusal, so the text matches
    // what is lacking.
    if (!taskAllowed(content, *e, *task)) return refused(taskNotYetReason(content, *e, *task, c.target));
    // One tile more than the usual range is allowed: with interactRange 1, a distance of 2 passes
    // and 3 is refused.
    if (tileDistance(e->pos, target.pos) > content.config.interactRange + 1) return refused("too far: get closer");
    // A task that names no tool skips this. A character without an inventory counts as not having
    // the tool.
    if (!task->tool.empty() && (!e->inventory || countItem(e->inventory->items, task->tool) <= 0))
        return refused("no tool for it");
    return accepted();
}

// Life, conversation, trade, readiness and distance are judged for the worker who gets the job,
// not for the sender.
CommandCheck World::checkAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c) const {
    if (c.to < 0 || c.to == player) return refused("that's you");
    // The range is tested before narrowing to 8 bits. Without that, 256 would turn into 0 and the
    // job would go to player 0.
    const Player* slot = c.to <= 0xFF ? findPlayer(static_cast<uint8_t>(c.to)) : nullptr;
    const Entity* worker = slot ? findEntity(slot->entity) : nullptr;
    if (!worker) return refused("nobody to give it to");
    if (isDeadEntity(*worker)) return refused("they're down");
    if (battle) return refused("not during a fight");
    // The value fits by now: negative numbers were refused at the top, and those above 0xFF found
    // no player.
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
    // The path is searched only when the worker is out of range, and a route to within range is
    // enough, since the worker may still have to walk there.
    if (tileDistance(worker->pos, target.pos) > range && !pathNear(content, *m, *worker, target.pos, range).found)
        return refused("they can't get there");
    return accepted();
}

// The plan brings together the target, its lock and the skill to use. It is asked first whether
// there is a lock, then whether it is already open, and only then whether this character can pick
// it.
CommandCheck World::checkPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c) const {
    if (CommandCheck free = checkFreeToWork(*this, player); !free.ok) return free;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    const LockPickPlan plan = lockPickPlan(content, *m, *e, c.target, player);
    if (!plan.lock || !plan.target.placement) return refused("no lock there");
    const ObjectPlacement& placement = *plan.target.placement;
    if (isObjectUnlocked(map, placement)) return refused("it's open");
    // Besides the saved unlock, this counts a lock whose openWhen condition holds at the moment,
    // so such a lock cannot be picked even though nothing was ever saved for it.
    if (isLockOpen(content, map, placement)) return refused("it's open");
    // The plan leaves the skill empty when it offers none for this lock, and that is answered as
    // too hard.
    if (plan.skill.empty()) return refused("beyond you");
    if (tileDistance(e->pos, plan.target.pos) > content.config.interactRange + 1)
        return refused("too far: get closer");
    return accepted();
}

// The answer is passed on unchanged, so a new rule for these orders belongs in validateShipOrder,
// and for the table in validateTableOrder.
CommandCheck World::checkShipOrder(const ContentDB& content, uint8_t player, const cmd::ShipOrder& c) const {
    return validateShipOrder(content, c, player);
}

CommandCheck World::checkTableOrder(const ContentDB& content, uint8_t player, const cmd::TableOrder& c) const {
    return validateTableOrder(content, c, player);
}

}  // namespace qm
