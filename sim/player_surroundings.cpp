// Validation helpers: what an interact target names, doors on the way, containers in reach, where a
// decoration may go, reachability, jobs and locks. All of them answer "none" (or a refusal) for missing
// content or state rather than failing.
#include "sim/player_surroundings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "rules/path_grid.h"
#include "sim/composed_map.h"
#include "sim/inventory.h"

namespace qm {

namespace {

// A placement counts as usable once its template has at least one of these parts.
// findInteractTarget relies on this: a matching placement with none of them ends the search with
// nothing found.
bool isUsable(const ObjectTemplate& t) {
    return t.door || t.container || t.sign || t.rest || t.task || t.seat;
}

}  // namespace

// The context borrows pointers to the world, the content and the inside of the actor's optionals,
// so use it at once, before the entity moves or its sheet or inventory is reset. A missing sheet
// or inventory is passed on as null.
ConditionContext actorContext(const World& world, const ContentDB& content, const Entity& actor) {
    ConditionContext ctx;
    ctx.content = &content;
    ctx.world = &world;
    ctx.sheet = actor.sheet ? &*actor.sheet : nullptr;
    ctx.inventory = actor.inventory ? &*actor.inventory : nullptr;
    ctx.partyBest = false;
    return ctx;
}

const Entity* playerEntity(const World& world, uint8_t player) {
    const Player* slot = world.findPlayer(player);
    return slot ? world.findEntity(slot->entity) : nullptr;
}

bool isDeadEntity(const Entity& entity) { return entity.combat && entity.combat->dead; }

bool inOwnConversation(const World& world, uint8_t player) {
    return world.conversation && world.conversation->player == player;
}

bool inOwnTrade(const World& world, uint8_t player) { return world.trade && world.trade->player == player; }

CommandCheck checkCarrying(const Inventory* inventory, const std::string& item, int32_t count) {
    if (!inventory) return refused("no inventory");
    // The count is tested first because a request for 0 would otherwise succeed with nothing held:
    // 0 < 0 is false.
    if (count <= 0 || countItem(inventory->items, item) < count) return refused("not carrying that");
    return accepted();
}

// A flood fill with an explicit stack. The order in which cells are visited does not affect the
// result, only which cells get marked.
std::vector<uint8_t> reachableCells(const ContentDB& content, const MapDoc& map, TilePos start) {
    // Negative sizes become 0 and the product is taken in 64 bits, so the allocation never sees a
    // negative or overflowed int.
    const int64_t width = std::max(0, map.width);
    const int64_t height = std::max(0, map.height);
    std::vector<uint8_t> marked(static_cast<std::size_t>(width * height), 0);
    if (!map.contains(start)) return marked;
    // Row-major index: on a map 10 wide, tile (3, 2) is cell 2 * 10 + 3 = 23. Only tiles on the
    // map may be passed in.
    auto index = [&](TilePos t) { return static_cast<std::size_t>(int64_t{t.y} * width + t.x); };
    std::vector<TilePos> stack{start};
    marked[index(start)] = 1;
    while (!stack.empty()) {
        const TilePos at = stack.back();
        stack.pop_back();
        for (const TilePos step : {TilePos{1, 0}, TilePos{-1, 0}, TilePos{0, 1}, TilePos{0, -1}}) {
            const TilePos next{at.x + step.x, at.y + step.y};
            // The bounds test has to come first, since the index of a tile off the map would read
            // outside the marks or in a neighbouring row.
            if (!map.contains(next) || marked[index(next)] != 0) continue;
            if (tileCostWithObjects(content, map, next) <= 0) continue;
            // Marking on push rather than on pop means no cell enters the stack twice.
            marked[index(next)] = 1;
            stack.push_back(next);
        }
    }
    return marked;
}

// Needs are tried in their listed order, so that order decides which text the player sees when
// several are unmet.
std::string firstUnmetRequirement(const World& world, const ContentDB& content, const Entity& actor,
                                  const ObjectTask& task) {
    const ConditionContext ctx = actorContext(world, content, actor);
    for (const TaskNeed& need : task.notYetWhy)
        if (!need.need.evaluate(ctx)) return need.text;
    return task.notYet;
}

// Placements are searched first, then entities, then ground items, and the first match wins. The
// result points into the map and this world's lists, so it must not outlive the map or a change to
// those lists.
InteractTarget World::findInteractTarget(const ContentDB& content, const MapDoc& map, const std::string& id,
                                         std::optional<uint8_t> player) const {
    InteractTarget target;
    // Player characters have no instance id, so an empty target must not find one of them.
    if (id.empty()) return target;
    for (const ObjectPlacement& p : map.objects) {
        if (p.id != id) continue;
        const ObjectTemplate* t = content.findObject(p.templateId);
        // A placement of that id that cannot be used hides any entity or item of the same id.
        if (!t || !isUsable(*t)) return target;
        target.placement = &p;
        target.objectTemplate = t;
        target.pos = p.pos;
        target.found = true;
        return target;
    }
    for (const Entity& e : entities) {
        if (e.instance != id) continue;
        target.entity = &e;
        target.pos = e.pos;
        // A dead entity is still found; the flag leaves it to the caller to decide what can be
        // done with it.
        target.dead = isDeadEntity(e);
        target.found = true;
        return target;
    }
    for (const GroundItem& g : ground) {
        // An item on another map or not visible to the player is passed over and the search goes
        // on, unlike an unusable placement, which ends it.
        if (g.map != map.id || g.id != id || !isGroundItemVisible(content, g, player)) continue;
        target.ground = &g;
        target.pos = g.pos;
        target.found = true;
        return target;
    }
    return target;
}

// Plans a walk as if the closed doors that could be opened stood open, then names the first of
// them on that walk. Nothing in the world changes, as only the local grid is edited.
std::optional<std::string> World::doorInTheWay(const ContentDB& content, const MapDoc& map, const Entity& entity,
                                               TilePos target) const {
    WalkGrid grid = walkGrid(content, map, entity.id, std::nullopt);
    std::vector<const ObjectPlacement*> doors;
    for (const ObjectPlacement& p : map.objects) {
        const ObjectTemplate* t = content.findObject(p.templateId);
        if (!t || !t->door || !grid.contains(p.pos)) continue;
        if (isObjectOpen(content, map.id, p)) continue;
        // A door still locked stays closed in the grid, so the path has to go round it or fail.
        if (p.lock && !isLockOpen(content, map.id, p)) continue;
        if (npcStandsAt(p.pos, entity.id)) continue;
        const int32_t cost = tileCostWithObjects(content, map, p.pos);
        if (cost <= 0) continue;
        // Only a closure of the walker's own view can stand on a passable door tile: lifting it gives the
        // door's static cost back.
        grid.open(p.pos);
        doors.push_back(&p);
    }
    // With no door lifted there is nothing to report, so the path search is skipped.
    if (doors.empty()) return std::nullopt;
    const PathResult path = pathToNearestInRange(grid, entity.pos, target, content.config.interactRange);
    if (!path.found) return std::nullopt;
    // Steps form the outer loop so that the door met earliest wins: with doors on steps 3 and 7,
    // the one on step 3 is returned whatever their order in the map.
    for (const TilePos& step : path.steps)
        for (const ObjectPlacement* door : doors)
            if (door->pos == step) return door->id;
    return std::nullopt;
}

std::optional<ObjectPlacement> World::openContainerInReach(const ContentDB& content, const Entity& entity,
                                                           const std::string& container) const {
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return std::nullopt;
    for (const ObjectPlacement& p : m->objects) {
        if (p.id != container) continue;
        // Only the first placement of the id counts.
        const ObjectTemplate* t = content.findObject(p.templateId);
        if (!t || !t->container) return std::nullopt;
        if (!isObjectOpen(content, m->id, p)) return std::nullopt;
        if (tileDistance(entity.pos, p.pos) > content.config.interactRange) return std::nullopt;
        // Returned by value, because the composed map that p belongs to is local to this call.
        return p;
    }
    return std::nullopt;
}

// Returns the first objection, or nothing when the tile will do. Zones, hitches and NPC spots are
// read from mapDoc; tiles, objects, exits and spawns from map.
std::optional<std::string> World::decorPlacementProblem(const ContentDB& content, const MapDoc& mapDoc,
                                                        const MapDoc& map, const std::string& objectTemplate,
                                                        TilePos tile, TilePos playerTile) const {
    const ObjectTemplate* t = content.findObject(objectTemplate);
    if (!t) return "not a thing you can set down";
    if (!map.contains(tile)) return "off the map";
    const bool inDecorZone = std::any_of(mapDoc.zones.begin(), mapDoc.zones.end(),
                                         [&](const Zone& z) { return z.decor && z.contains(tile); });
    if (!inDecorZone) return "not somewhere you can set things down";
    if (t->hitch && !mapDoc.hitchAt(tile)) return "nothing to hang it from";
    if (tileCostWithObjects(content, map, tile) <= 0) return "something's in the way";
    for (const ObjectPlacement& p : map.objects)
        if (p.pos == tile) return "something's in the way";
    // The dead do not hold a tile.
    for (const Entity& e : entities)
        if (e.pos == tile && !isDeadEntity(e)) return "someone's standing there";
    for (const NpcPlacement& n : mapDoc.npcs)
        if (n.pos == tile) return "that's somebody's spot";
    // The parameter hides the member of the same name, so this-> is needed to reach the world's
    // current map id.
    for (const GroundItem& g : ground)
        if (g.map == this->map && g.pos == tile) return "there's something on the floor there";
    for (const MapExit& exit : map.exits) {
        if (exit.pos == tile) return "that's the way out";
        // Distance 0 was refused just above, so this keeps blocking objects off the tiles next to
        // an exit.
        if (t->blocksMovement && tileDistance(exit.pos, tile) < 2) return "too close to the way out";
    }
    for (const SpawnPoint& spawn : map.spawns)
        if (spawn.pos == tile) return "that's where people come in";
    // A blocking object is tried out on a copy of the map, comparing what the player can reach
    // before and after. In a corridor one tile wide with the player at x = 2, an object at x = 5
    // cuts off the cells from x = 6 on, so it is refused.
    if (t->blocksMovement) {
        const std::vector<uint8_t> before = reachableCells(content, map, playerTile);
        MapDoc with = map;
        ObjectPlacement placed;
        placed.id = "decor_new";
        placed.templateId = objectTemplate;
        placed.pos = tile;
        placed.facing = Facing::South;
        with.objects.push_back(std::move(placed));
        const std::vector<uint8_t> after = reachableCells(content, with, playerTile);
        const std::size_t own = static_cast<std::size_t>(int64_t{tile.y} * map.width + tile.x);
        // The object's own tile is bound to be lost and is left out. Cells that were out of reach
        // beforehand do not count either.
        for (std::size_t i = 0; i < before.size(); ++i)
            if (i != own && before[i] != 0 && after[i] == 0) return "it would block the way";
    }
    return std::nullopt;
}

bool World::taskAllowed(const ContentDB& content, const Entity& entity, const ObjectTask& task) const {
    if (!task.when) return true;
    return task.when->evaluate(actorContext(*this, content, entity));
}

// An empty text from the needs or the job falls through to the done check, then to the general
// answer.
std::string World::taskNotYetReason(const ContentDB& content, const Entity& entity, const ObjectTask& task,
                                    const std::string& target) const {
    std::string reason = firstUnmetRequirement(*this, content, entity, task);
    if (!reason.empty()) return reason;
    for (const ObjectState& s : objects)
        if (s.map == map && s.instance == target && s.taskDone) return "that's done";
    return "not yet";
}

LockPickPlan World::lockPickPlan(const ContentDB& content, const MapDoc& map, const Entity& entity,
                                 const std::string& target, uint8_t player) const {
    LockPickPlan plan;
    plan.target = findInteractTarget(content, map, target, player);
    const ObjectPlacement* placement = plan.target.placement;
    // Without a lock or a sheet the plan goes back with its target filled in but no lock or skill.
    if (!placement || !placement->lock || !entity.sheet) return plan;
    const ObjectLock& lock = *placement->lock;
    plan.lock = &lock;
    // Stands for no skill chosen yet; it lies below the lowest margin accepted for the first
    // skill, -999.
    int32_t margin = -1000;
    if (!lock.skill.empty()) {
        // The margin is skill minus lock value, subtracted in 64 bits and clamped: skill 40
        // against 50 gives -10.
        const int32_t m = saturate(int64_t{effectiveSkill(content, *entity.sheet, lock.skill)} - lock.value);
        if (m >= -999) {
            plan.skill = lock.skill;
            plan.needed = lock.value;
            margin = m;
        }
    }
    if (!lock.orSkill.empty()) {
        const int32_t m = saturate(int64_t{effectiveSkill(content, *entity.sheet, lock.orSkill)} - lock.orValue);
        // The second skill must do strictly better to be chosen.
        if (m > margin) {
            plan.skill = lock.orSkill;
            plan.needed = lock.orValue;
            margin = m;
        }
    }
    // The better margin decides: with -30 and -26 the second skill is picked, then cleared as -26
    // is below -25, while exactly -25 is kept. Clearing leaves needed and lock set, so callers
    // must look at skill to tell whether an attempt is possible.
    if (margin < -25) plan.skill.clear();
    return plan;
}

}  // namespace qm
