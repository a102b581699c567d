/*
 * Turns a base map and the current conditions into the document the world uses, then answers
 * walking, sight and path questions against such a document. World::currentMap evaluates the
 * conditions into a key, looks that key up in a per-thread cache and calls composeMap on a miss;
 * decorations are added to a private copy afterwards. The walk functions start from static tile
 * costs and close tiles for living NPCs and shut doors, and the grids close exits too. prepareMap
 * warms the static grid that walkGrid later reads, and pathNear searches the grid walkGrid
 * returns.
 */
#include "sim/composed_map.h"

#include <algorithm>
#include <cstdlib>

#include "content/content_db.h"
#include "rules/conditions.h"
#include "rules/int_math.h"
#include "sim/world.h"

namespace qm {

namespace {

// Index of the first ambient variant that holds, or -1.
int firstAmbient(const MapDoc& base, const ConditionContext& ctx) {
    for (std::size_t i = 0; i < base.ambientWhen.size(); ++i)
        if (holds(base.ambientWhen[i].when, ctx)) return static_cast<int>(i);
    return -1;
}

// One cached result. A null composed pointer is a real entry: it records that the base map needs
// no change under this key, so a hit on it still saves the work of composeMap.
struct CacheEntry {
    uint64_t generation = 0;
    std::string mapId;
    std::vector<uint8_t> key;
    std::shared_ptr<const MapDoc> composed;
};

// Eviction only drops the cache's own reference. A document that a ComposedMap still holds stays
// alive through its shared_ptr.
constexpr std::size_t kCacheEntries = 6;

// First in, first out: a hit never reorders, so the oldest entry is always the one to go.
thread_local std::vector<CacheEntry> tCache;

// The scan goes on past an open door or a plain object, because another placement on the same tile
// may still be a shut door. A placement whose template is unknown counts as no door.
bool hasClosedDoor(const World& world, const ContentDB& content, const MapDoc& map, TilePos tile) {
    for (const ObjectPlacement& p : map.objects) {
        if (!(p.pos == tile)) continue;
        const ObjectTemplate* t = content.findObject(p.templateId);
        if (t && t->door && !world.isObjectOpen(content, map.id, p)) return true;
    }
    return false;
}

// Only walls and shut doors stop sight; other objects never do, even where they stop walking. A
// wall id the content does not know counts as solid.
bool blocksSight(const World& world, const ContentDB& content, const MapDoc& map, TilePos tile) {
    if (const std::string* wall = map.tileAt(MapLayer::Walls, tile)) {
        const TileDef* def = content.findTile(*wall);
        if (!def || def->blocksMovement) return true;
    }
    return hasClosedDoor(world, content, map, tile);
}

// The walk grid tile by tile through isWalkable: the reference the fast one is checked against.
PathGrid plainWalkGrid(const World& world, const ContentDB& content, const MapDoc& m, uint32_t entity,
                       std::optional<TilePos> goal) {
    PathGrid grid(content, m);
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            const TilePos tile{x, y};
            // Tiles that are already 0 are skipped, which spares the NPC and door scans inside
            // isWalkable.
            if (grid.cost(tile) != 0 && world.isWalkable(content, m, tile, entity) == 0) grid.set(tile, 0);
        }
    // Exits are closed last and whatever their cost, so a path can enter one only when it is the
    // goal itself.
    for (const MapExit& e : m.exits)
        if (m.contains(e.pos) && !(goal && *goal == e.pos)) grid.set(e.pos, 0);
    return grid;
}

}  // namespace

std::string decorObjectId(int32_t decorationId) { return "decor_" + std::to_string(decorationId); }

// Must test every condition composeMap tests, otherwise two different results would share one
// cache entry. With one active overlay holding a visible and a hidden object, nothing else on the
// map and no ambient variant, the key is 1, 1, 0, 0; with that overlay off it is 0, 0.
std::vector<uint8_t> composeKey(const MapDoc& base, const ConditionContext& ctx) {
    std::vector<uint8_t> key;
    key.reserve(base.overlays.size() + base.objects.size() + base.npcs.size() + base.items.size() +
                base.exits.size() + base.lights.size() + 1);
    for (const MapOverlay& o : base.overlays) {
        const bool on = holds(o.when, ctx);
        key.push_back(on ? 1 : 0);
        // Objects of an inactive overlay cannot appear, so their conditions are left out. The
        // overlay's own byte comes first and tells whether object bytes follow, so keys of
        // different length cannot be confused.
        if (on)
            for (const ObjectPlacement& p : o.objects) key.push_back(holds(p.visibleWhen, ctx) ? 1 : 0);
    }
    for (const ObjectPlacement& p : base.objects) key.push_back(holds(p.visibleWhen, ctx) ? 1 : 0);
    for (const NpcPlacement& p : base.npcs) key.push_back(holds(p.visibleWhen, ctx) ? 1 : 0);
    for (const LooseItem& i : base.items) key.push_back(holds(i.visibleWhen, ctx) ? 1 : 0);
    for (const MapExit& e : base.exits) key.push_back(holds(e.when, ctx) ? 1 : 0);
    for (const MapLight& l : base.lights) key.push_back(holds(l.when, ctx) ? 1 : 0);
    // The shift by one makes room for "no variant": -1 is stored as 0, the first variant as 1.
    key.push_back(static_cast<uint8_t>(1 + firstAmbient(base, ctx)));
    return key;
}

// Paints one overlay layer onto the matching layer of the map. Painting ".-x" on the row "ab.c"
// gives "a.xc": the first cell is kept, the second emptied, the third replaced, and the fourth
// lies past the end of the paint.
void paintLayer(const MapDoc& map, std::vector<std::string>& target, const std::vector<std::string>& overlay) {
    if (overlay.empty()) return;
    // A layer the map lacks starts as a full grid of empty cells, so an overlay can add a layer of
    // its own. Negative sizes count as 0.
    if (target.empty())
        target.assign(static_cast<std::size_t>(std::max(0, map.height)),
                      std::string(static_cast<std::size_t>(std::max(0, map.width)), '.'));
    // Rows and columns beyond the shorter of the two are left alone, so an overlay may be smaller
    // or larger than the map.
    const std::size_t rows = std::min(target.size(), overlay.size());
    for (std::size_t y = 0; y < rows; ++y) {
        std::string& row = target[y];
        const std::string& paint = overlay[y];
        const std::size_t cols = std::min(row.size(), paint.size());
        for (std::size_t x = 0; x < cols; ++x) {
            if (paint[x] == '.') continue;
            row[x] = paint[x] == '-' ? '.' : paint[x];
        }
    }
}

// Evaluates everything against base and changes only the copy. Overlays apply in the order they
// are listed, so a later one paints over an earlier one and can remove objects the earlier one
// added.
ComposedMap composeMap(const MapDoc& base, const ConditionContext& ctx) {
    // These point into base.overlays, not into the copy, so they stay valid when the copy's list
    // is cleared below.
    std::vector<const MapOverlay*> active;
    for (const MapOverlay& o : base.overlays)
        if (holds(o.when, ctx)) active.push_back(&o);
    const int ambient = firstAmbient(base, ctx);
    auto anyFails = [&](const auto& list, auto member) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return !holds(e.*member, ctx); });
    };
    // When nothing would change, no copy is made and the base itself is used. Overlay objects need
    // no test here, since this branch requires that no overlay is active.
    if (active.empty() && ambient < 0 && !anyFails(base.objects, &ObjectPlacement::visibleWhen) &&
        !anyFails(base.npcs, &NpcPlacement::visibleWhen) && !anyFails(base.items, &LooseItem::visibleWhen) &&
        !anyFails(base.exits, &MapExit::when) && !anyFails(base.lights, &MapLight::when))
        return {&base, nullptr};

    auto doc = std::make_shared<MapDoc>(base);
    doc->overlays.clear();
    if (ambient >= 0) doc->ambient = base.ambientWhen[static_cast<std::size_t>(ambient)].ambient;
    std::erase_if(doc->lights, [&](const MapLight& l) { return !holds(l.when, ctx); });
    for (const MapOverlay* o : active) {
        paintLayer(*doc, doc->layers.ground, o->layers.ground);
        paintLayer(*doc, doc->layers.floor, o->layers.floor);
        paintLayer(*doc, doc->layers.walls, o->layers.walls);
        // Removal comes before the insert, so an overlay can take out an object and put its own in
        // under the same id.
        std::erase_if(doc->objects, [&](const ObjectPlacement& p) {
            return std::find(o->removeObjects.begin(), o->removeObjects.end(), p.id) != o->removeObjects.end();
        });
        doc->objects.insert(doc->objects.end(), o->objects.begin(), o->objects.end());
    }
    // Runs after all overlays are applied, so objects they brought in are filtered by their own
    // conditions as well.
    std::erase_if(doc->objects, [&](const ObjectPlacement& p) { return !holds(p.visibleWhen, ctx); });
    std::erase_if(doc->npcs, [&](const NpcPlacement& p) { return !holds(p.visibleWhen, ctx); });
    std::erase_if(doc->items, [&](const LooseItem& i) { return !holds(i.visibleWhen, ctx); });
    std::erase_if(doc->exits, [&](const MapExit& e) { return !holds(e.when, ctx); });
    return {&base, std::move(doc)};
}

// Returns an empty ComposedMap when the content has no such map. The base pointer always comes
// from the content passed in, never from the cache.
ComposedMap World::currentMap(const ContentDB& content) const {
    const MapDoc* base = content.findMap(map);
    if (!base) return {};
    const ConditionContext ctx = conditionContext(content);
    std::vector<uint8_t> key = composeKey(*base, ctx);

    ComposedMap result{base, nullptr};
    auto hit = std::find_if(tCache.begin(), tCache.end(), [&](const CacheEntry& e) {
        return e.generation == content.generation && e.mapId == map && e.key == key;
    });
    if (hit != tCache.end()) {
        result.composed = hit->composed;
    } else {
        // Composed with the same context the key was built from, so key and document agree.
        result = composeMap(*base, ctx);
        if (tCache.size() >= kCacheEntries) tCache.erase(tCache.begin());
        tCache.push_back({content.generation, map, std::move(key), result.composed});
    }

    // Decorations move often, so a map holding any is copied afresh on every call and never cached.
    const bool decorated =
        std::any_of(decor.begin(), decor.end(), [&](const Decoration& d) { return d.map == map; });
    if (!decorated) return result;
    // The cached document is shared and const, so decorations go onto a copy of it.
    auto doc = std::make_shared<MapDoc>(*result.get());
    for (const Decoration& d : decor) {
        if (d.map != map) continue;
        const ItemDef* item = content.findItem(d.item);
        // A decoration whose item is unknown or names no object template is left out; the others
        // still appear.
        if (!item || item->decor.empty()) continue;
        ObjectPlacement p;
        p.id = decorObjectId(d.id);
        p.templateId = item->decor;
        p.pos = d.pos;
        p.facing = d.facing;
        doc->objects.push_back(std::move(p));
    }
    return {base, std::move(doc)};
}

// Only entities with a non-empty instance count, the dead do not, and the given entity never
// blocks itself.
bool World::npcStandsAt(TilePos tile, uint32_t entity) const {
    return std::any_of(entities.begin(), entities.end(), [&](const Entity& e) {
        return e.id != entity && !e.instance.empty() && e.pos == tile && !(e.combat && e.combat->dead);
    });
}

// Returns the cost of entering the tile, or 0 when it is closed. The static cost is asked first
// because a 0 there settles the answer without scanning entities or doors.
int32_t World::isWalkable(const ContentDB& content, const MapDoc& m, TilePos tile, uint32_t entity) const {
    const int32_t cost = tileCostWithObjects(content, m, tile);
    if (cost == 0) return 0;
    if (npcStandsAt(tile, entity)) return 0;
    if (hasClosedDoor(*this, content, m, tile)) return 0;
    return cost;
}

// The same answer with the NPC positions taken from a ready index instead of a scan.
int32_t World::isWalkable(const ContentDB& content, const MapDoc& m, TilePos tile, const Entity& entity,
                          const StandingNpcs& standing) const {
    const int32_t cost = tileCostWithObjects(content, m, tile);
    if (cost == 0) return 0;
    // Repeats npcStandsAt's test for the walker itself, so that standsAt can tell the walker's own
    // presence on the tile from that of others.
    const bool selfCounts = !entity.instance.empty() && entity.pos == tile && !(entity.combat && entity.combat->dead);
    if (standing.standsAt(tile, selfCounts)) return 0;
    if (hasClosedDoor(*this, content, m, tile)) return 0;
    return cost;
}

// Walks a straight line of tiles from one end to the other and stops at the first that blocks
// sight.
bool World::hasLineOfSight(const ContentDB& content, const MapDoc& m, TilePos from, TilePos to) const {
    if (from == to) return true;
    // Nothing off the map is seen or sees: the trace below walks every tile between the ends, and an end a
    // saved coordinate put far away would make that walk as long as the coordinate is large.
    if (!m.contains(from) || !m.contains(to)) return false;
    // Always trace from the same end, so the answer does not depend on which tile asks.
    if (to.y < from.y || (to.y == from.y && to.x < from.x)) std::swap(from, to);
    // The ends were ordered above because ties round differently by direction: from (0,0) to (2,1)
    // the trace tests (1,1), while started at (2,1) it would test (1,0).
    const int32_t dx = saturate(std::abs(int64_t{to.x} - from.x));
    const int32_t dy = saturate(std::abs(int64_t{to.y} - from.y));
    const int32_t sx = to.x >= from.x ? 1 : -1;
    const int32_t sy = to.y >= from.y ? 1 : -1;
    int32_t err = saturate(int64_t{dx} - dy);
    TilePos at = from;
    while (true) {
        // Taken once for both tests, so a single pass can step in x and y together. Such a
        // diagonal step does not test the two tiles beside it.
        const int64_t e2 = 2 * int64_t{err};
        if (e2 >= -dy) {
            err = saturate(int64_t{err} - dy);
            at.x += sx;
        }
        if (e2 <= dx) {
            err = saturate(int64_t{err} + dx);
            at.y += sy;
        }
        // Checked before blocksSight, so the end tiles never block: a wall or a shut door can
        // itself be seen.
        if (at == to) return true;
        if (blocksSight(*this, content, m, at)) return false;
    }
}

void World::prepareMap(const ContentDB& content) const {
    const ComposedMap here = currentMap(content);
    const MapDoc* m = here.get();
    if (!m) return;
    reservePathSearch(static_cast<std::size_t>(std::max(m->width, 0)) * static_cast<std::size_t>(std::max(m->height, 0)));
    // A decorated map is composed afresh on every call, so its grid could never be found again.
    const bool decorated = std::any_of(decor.begin(), decor.end(), [&](const Decoration& d) { return d.map == map; });
    // Called only to fill the cache. With bypass on, walkGrid builds its grid without it.
    if (!caches.bypass && !decorated) (void)caches.staticGrid(content, *m, here.composed);
}

// Must agree with plainWalkGrid tile for tile; a rule added to isWalkable has to be added here
// too.
WalkGrid World::walkGrid(const ContentDB& content, const MapDoc& m, uint32_t entity,
                         std::optional<TilePos> goal) const {
    if (caches.bypass) return WalkGrid(plainWalkGrid(*this, content, m, entity, goal));
    // The static costs of the current map's document, kept while it lives and read in place; any other
    // document (a decorated map is a fresh copy on every call) has its grid built each time.
    const ComposedMap here = currentMap(content);
    // The match is by address: a document equal in content but held elsewhere gets a fresh grid.
    WalkGrid grid = here.get() == &m ? WalkGrid(caches.staticGrid(content, m, here.composed))
                                     : WalkGrid(PathGrid(content, m));
    // A tile the static grid lets through is closed by a living NPC other than the walker, or by a door
    // that is shut: what isWalkable adds to the static cost.
    for (const Entity& e : entities)
        if (e.id != entity && !e.instance.empty() && !(e.combat && e.combat->dead)) grid.close(e.pos);
    for (const ObjectPlacement& p : m.objects) {
        // Skips tiles that are outside or already closed, which saves the template lookup.
        if (!grid.contains(p.pos) || grid.cost(p.pos) == 0) continue;
        const ObjectTemplate* t = content.findObject(p.templateId);
        if (t && t->door && !isObjectOpen(content, m.id, p)) grid.close(p.pos);
    }
    for (const MapExit& e : m.exits)
        if (m.contains(e.pos) && !(goal && *goal == e.pos)) grid.close(e.pos);
    return grid;
}


// No goal is passed, so every exit stays closed and the path never ends on one.
PathResult World::pathNear(const ContentDB& content, const MapDoc& m, const Entity& entity, TilePos target,
                           int32_t range) const {
    return pathToNearestInRange(walkGrid(content, m, entity.id, std::nullopt), entity.pos, target, range);
}

// Searches a path to each open tile in the square around the target, leaving out the target
// itself. With no reachable tile the result has found unset.
PathResult pathToNearestInRange(const WalkGrid& grid, TilePos start, TilePos target, int32_t range) {
    const int32_t r = std::max(1, range);
    PathResult best;
    int64_t bestCost = 0;
    // Tiles outside the grid cost 0 and are skipped anyway; clamping keeps a huge range cheap.
    const int64_t y0 = std::max<int64_t>(0, int64_t{target.y} - r);
    // The sums are 64-bit so they cannot overflow. On a grid 7 wide, target x 5 with range 2 scans
    // x from 3 to 6. A target far outside gives an empty span.
    const int64_t y1 = std::min<int64_t>(int64_t{grid.height()} - 1, int64_t{target.y} + r);
    const int64_t x0 = std::max<int64_t>(0, int64_t{target.x} - r);
    const int64_t x1 = std::min<int64_t>(int64_t{grid.width()} - 1, int64_t{target.x} + r);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) {
            const TilePos tile{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            if (tile == target || grid.cost(tile) == 0) continue;
            // Standing on a candidate already: nothing can be cheaper than not moving.
            if (tile == start) return PathResult{{}, true};
            PathResult p = findPath(grid, start, tile);
            if (!p.found) continue;
            // Paths compare by summed tile cost, not length: two steps of cost 1 beat one step of
            // cost 3.
            int64_t cost = 0;
            for (const TilePos& step : p.steps) cost += grid.cost(step);
            if (!best.found || cost < bestCost) {
                best = std::move(p);
                bestCost = cost;
            }
        }
    return best;
}

}  // namespace qm
