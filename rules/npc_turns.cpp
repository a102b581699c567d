/*
 * Picks one action for the computer-controlled fighter on turn: flee, close in, attack or pass.
 * npcTurn gathers the living opponents from the battle order, then a broken fighter tries to
 * escape or run, and otherwise weapon range and line of sight decide between walking and
 * attacking. A flight goes from fleeTile to findPath, is cut to the action points left and handed
 * to walk, which charges the points and stores the path on the entity. A broken fighter that finds
 * nowhere to run falls through to the ordinary fighting branch.
 */
#include "rules/npc_turns.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/actor_rules.h"
#include "rules/int_math.h"

namespace qm {

namespace {

// The flight search's neighbour order: the four sides clockwise from north, then the diagonals.
constexpr std::array<TilePos, 8> kFleeNeighbours{
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

// With no foes the result stays at the int64 maximum, so no tile can count as farther and fleeTile
// returns its start.
int64_t nearestFoe(TilePos at, std::span<const TilePos> foes) {
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const TilePos& foe : foes) best = std::min<int64_t>(best, tileDistance(at, foe));
    return best;
}

// Sets off along the path (already cut to what the AP pay for) and waits for it to be walked.
void walk(World& world, const ContentDB& content, Entity& f, std::vector<TilePos> path, std::vector<SimEvent>& events) {
    // The floor of 1 matches npcTurn's, so the price charged here is the one the step budget was
    // divided by, and that division never meets zero.
    const int32_t moveCost = std::max(1, content.config.combat.moveApCost);
    f.combat->ap -= moveCost * static_cast<int32_t>(path.size());
    // Copied here because the event below takes the vector itself by move.
    f.path = path;
    f.stepCooldown = 0;
    events.push_back(ev::PathStarted{static_cast<int32_t>(f.id), std::move(path)});
    if (world.battle) world.battle->aiDelay = content.config.combat.aiDelayTicks;
}

void cutTo(std::vector<TilePos>& path, int64_t steps) {
    // A negative count would turn into a huge size_t in the resize.
    if (steps < 0) steps = 0;
    if (static_cast<int64_t>(path.size()) > steps) path.resize(static_cast<std::size_t>(steps));
}

}  // namespace

TilePos fleeTile(const WalkGrid& grid, TilePos from, std::span<const TilePos> foes, int32_t steps) {
    TilePos best = from;
    int64_t bestDistance = nearestFoe(from, foes);
    // Negative dimensions count as 0; otherwise the conversion to size_t would ask for an enormous
    // array.
    std::vector<char> taken(static_cast<std::size_t>(std::max(0, grid.width())) *
                                static_cast<std::size_t>(std::max(0, grid.height())),
                            0);
    auto index = [&](TilePos p) {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(grid.width()) + static_cast<std::size_t>(p.x);
    };
    if (grid.contains(from)) taken[index(from)] = 1;
    std::vector<TilePos> ring{from};
    for (int32_t r = 0; r < steps && !ring.empty(); ++r) {
        std::vector<TilePos> next;
        for (const TilePos& cell : ring)
            for (const TilePos& d : kFleeNeighbours) {
                const TilePos n{saturate(int64_t{cell.x} + d.x), saturate(int64_t{cell.y} + d.y)};
                // The cost test must come first: it gives 0 for tiles off the map, which keeps
                // index from reading outside taken.
                if (grid.cost(n) < 1 || taken[index(n)]) continue;
                taken[index(n)] = 1;
                next.push_back(n);
                const int64_t distance = nearestFoe(n, foes);
                // Strictly farther, so ties keep the cell found in the earlier ring. Starting at
                // distance 2, a first cell at 3 is kept, later ones at 3 are ignored, and one at 4
                // replaces it.
                if (distance > bestDistance) {
                    best = n;
                    bestDistance = distance;
                }
            }
        ring = std::move(next);
    }
    return best;
}

void World::npcTurn(const ContentDB& content, uint32_t fighter, std::vector<SimEvent>& events) {
    if (!battle) return;
    const CombatRules& rules = content.config.combat;
    const int32_t moveCost = std::max(1, rules.moveApCost);
    Entity* f = findEntity(fighter);
    const ComposedMap here = currentMap(content);
    const MapDoc* m = here.get();
    if (!living(f) || !m) {
        endTurn(content, events);
        return;
    }

    // Opponents in turn order; the nearest is the target, the earlier of equally near ones.
    const bool npcSide = !f->instance.empty();
    std::vector<TilePos> foes;
    std::optional<uint32_t> target;
    TilePos targetPos;
    int64_t targetDistance = 0;
    for (uint32_t id : battle->order) {
        const Entity* o = findEntity(id);
        // Keeps only fighters whose instance emptiness is the opposite of this one's, which also
        // leaves out the fighter itself.
        if (!living(o) || o->instance.empty() != npcSide) continue;
        foes.push_back(o->pos);
        const int64_t d = tileDistance(f->pos, o->pos);
        if (!target || d < targetDistance) {
            target = id;
            targetPos = o->pos;
            targetDistance = d;
        }
    }
    // Past this point foes is not empty and targetPos is set.
    if (!target) {
        endTurn(content, events);
        return;
    }

    if (f->combat->broken) {
        bool seen = false;
        for (const TilePos& foe : foes) seen = seen || hasLineOfSight(content, *m, foe, f->pos);
        const int64_t near = nearestFoe(f->pos, foes);
        // Sight matters only below escapeRange: unseen at distance 3 is enough to escape, unseen
        // at 2 is not.
        if (near >= rules.escapeRange || (!seen && near >= 3)) {
            // Gets away: the turn passes first, so leaving the order afterwards passes nothing again.
            const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *f);
            events.push_back(ev::Narration{(npc ? npc->name : std::string("Someone")) + " gets away."});
            if (npc && npc->capture) setCaptureState(content, npc->id, "fled", events);
            endTurn(content, events);
            removeFromTurnOrder(fighter);
            removeEntity(fighter);
            checkFightOver(events);
            return;
        }
        // Rounds down: 7 points at 2 a step give 3 steps and leave 1 point.
        const int32_t steps = f->combat->ap / moveCost;
        if (steps >= 1) {
            const WalkGrid grid = walkGrid(content, *m, fighter, std::nullopt);
            const TilePos to = fleeTile(grid, f->pos, foes, steps);
            if (to != f->pos) {
                PathResult path = findPath(grid, f->pos, to);
                if (path.found && !path.steps.empty()) {
                    // The flood slips diagonally past blocked corners and findPath does not, so
                    // the route can be longer than steps and may stop short of the chosen tile.
                    cutTo(path.steps, steps);
                    walk(*this, content, *f, std::move(path.steps), events);
                    return;
                }
            }
        }
        // Cornered or too tired to run: fights on.
    }

    const Attack& weapon = weaponAttack(content, *f);
    const bool los = hasLineOfSight(content, *m, f->pos, targetPos);
    if (targetDistance > weapon.range || !los) {
        if (f->combat->ap < moveCost) {
            endTurn(content, events);
            return;
        }
        // Out of sight it walks right up to the target, not merely into range.
        PathResult path = pathNear(content, *m, *f, targetPos, los ? weapon.range : 1);
        // Ending the turn here keeps the same fruitless decision from being made again on later
        // ticks.
        if (!path.found || path.steps.empty()) {
            endTurn(content, events);
            return;
        }
        // At least one step remains, since the points were checked against moveCost above.
        cutTo(path.steps, f->combat->ap / moveCost);
        walk(*this, content, *f, std::move(path.steps), events);
        return;
    }
    // The plain cost: the AI never counts on a discount or a free first shot.
    if (f->combat->ap < weapon.apCost) {
        endTurn(content, events);
        return;
    }
    attack(content, fighter, *target, events, nullptr);
    // The battle is tested again because the delay can only be written while one still exists
    // after the attack.
    if (battle) battle->aiDelay = rules.aiDelayTicks;
}

}  // namespace qm
