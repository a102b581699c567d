// Walking on the current map, inside the tick: companions who fell behind get a path back to their leader,
// every entity with a path takes its step when its cooldown has run out, and a player character's step is
// followed by the exit rules, the watched zones and the interaction waiting at the end of the path. In co-op
// an exit waits for the whole party (the group exit's countdown).
//
// Entities are visited by id, never by reference across a step: an exit, a caught trespasser's effects or
// an arrival interaction may change the entity list under the walk.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/effects.h"
#include "rules/int_math.h"
#include "rules/progress.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

bool isAlive(const Entity& e) { return !(e.combat && e.combat->dead); }

std::optional<uint8_t> playerSlotOf(const World& world, uint32_t entity) {
    for (const Player& p : world.players)
        if (p.entity == entity) return p.id;
    return std::nullopt;
}

// Another living entity stands on the tile or is walking there.
bool tileClaimed(const World& world, TilePos tile, uint32_t self) {
    return std::any_of(world.entities.begin(), world.entities.end(), [&](const Entity& e) {
        // Only the last tile of a path counts as claimed, so walkers may cross each other's way
        // but not pick the same goal.
        return e.id != self && isActiveCombatant(e) && (e.pos == tile || (!e.path.empty() && e.path.back() == tile));
    });
}

// If two exits share a tile, the first in the document answers.
const MapExit* exitAt(const MapDoc& map, TilePos tile) {
    for (const MapExit& e : map.exits)
        if (e.pos == tile) return &e;
    return nullptr;
}

std::string destinationName(const ContentDB& content, const MapExit& exit) {
    if (exit.worldMap) return "the survey map";
    const MapDoc* target = content.findMap(exit.targetMap);
    return target && !target->name.empty() ? target->name : exit.targetMap;
}

// True when the party left the map.
bool runExitRules(World& world, const ContentDB& content, const MapDoc& map, const MapExit& exit, uint32_t entity,
                  std::vector<SimEvent>& events) {
    if (!exit.requiresItem.empty()) {
        // One player carrying the item opens the exit for the whole party. Companions' inventories
        // are not asked, and the item is not used up here.
        const bool carried = std::any_of(world.players.begin(), world.players.end(), [&](const Player& p) {
            const Entity* e = world.findEntity(p.entity);
            return e && e->inventory && countItem(e->inventory->items, exit.requiresItem) >= 1;
        });
        if (!carried) {
            const ItemDef* key = content.findItem(exit.requiresItem);
            events.push_back(ev::Narration{"Locked. It wants " + (key ? key->name : exit.requiresItem) + "."});
            return false;
        }
    }
    // A lone player, or anyone during a battle, leaves at once without a countdown.
    if (world.players.size() < 2 || world.battle) return world.takeExit(content, map, exit, events);
    if (world.partyGatheredAt(content, exit.pos)) return world.takeExit(content, map, exit, events);

    const std::optional<uint8_t> slot = playerSlotOf(world, entity);
    if (!slot) return false;
    // The countdown to this exit is already running. Keeping its start tick means a second player
    // stepping on the tile neither restarts the wait nor repeats the announcement.
    if (world.departure && world.departure->exit == exit.pos) return false;
    // A departure pending for another exit is replaced, and the wait starts again from this tick.
    // The player stored here is the one runDeparture expects to stay on the tile.
    world.departure = Departure{*slot, exit.pos, world.tick};
    events.push_back(ev::Narration{"Player " + std::to_string(*slot + 1) + " wants to go to " +
                                   destinationName(content, exit) + ". Everyone goes in " +
                                   std::to_string(content.config.coopExitWait) +
                                   " seconds, or once you're all at the exit."});
    return false;
}

// True when the entity was seen and put back on the zone's spawn point.
bool runWatch(World& world, const ContentDB& content, const MapDoc& map, uint32_t entity,
              std::vector<SimEvent>& events) {
    const Entity* e = world.findEntity(entity);
    if (!e) return false;
    const WatchCheck w = world.checkWatch(content, *e);
    // The roll comes last, so the generator is drawn from only when a zone and a watcher were
    // found. Rolling earlier would shift every later result of world.rng.
    if (w.zone.empty() || w.watcher == 0 || !world.rng.chance(w.chance)) return false;
    const Zone* zone = nullptr;
    for (const Zone& z : map.zones)
        if (z.id == w.zone) {
            zone = &z;
            break;
        }
    if (!zone) return false;
    const SpawnPoint* eject = nullptr;
    for (const SpawnPoint& s : map.spawns)
        if (s.id == zone->ejectTo) {
            eject = &s;
            break;
        }
    // Without the spawn point to send the trespasser to, being seen costs nothing: reputation,
    // narration and effects all come after this check.
    if (!eject) return false;

    for (const ReputationChange& c : world.changeReputation(content, w.faction, content.config.watch.reputation))
        events.push_back(ev::ReputationChanged{c.faction, c.before, c.after});
    std::string text = "\"" + (zone->watchLine.empty() ? std::string("You're not supposed to be in here.")
                                                       : zone->watchLine) + "\"";
    if (const Entity* watcher = world.findEntity(static_cast<uint32_t>(w.watcher)))
        if (const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *watcher))
            text = npc->name + ": " + text;
    events.push_back(ev::Narration{substitutePlayerName(std::move(text), world.playerName(content, 0))});
    world.applyEffects(content, zone->caughtEffects, entity, events);

    // The effects may have changed the entity list, so the earlier pointer is not used again. If
    // the entity is gone, it still counts as caught and the caller skips its arrival.
    Entity* caught = world.findEntity(entity);
    if (!caught) return true;
    const TilePos old = caught->pos;
    caught->pos = eject->pos;
    // The remaining steps start from the tile just left; kept, they would pull the entity straight
    // back there on its next step.
    caught->path.clear();
    caught->interactTarget.clear();
    events.push_back(ev::Moved{static_cast<int32_t>(entity), old, eject->pos});
    events.push_back(ev::Arrived{static_cast<int32_t>(entity), eject->pos});
    return true;
}

void runArrival(World& world, const ContentDB& content, const MapDoc& map, uint32_t entity,
                std::vector<SimEvent>& events) {
    Entity* e = world.findEntity(entity);
    if (!e || !e->path.empty() || e->interactTarget.empty()) return;
    // The target is taken off the entity before anything is done with it, so one arrival handles
    // it once and an interaction may set a new one. The clear is needed because a moved-from
    // string has no defined content.
    const std::string targetId = std::move(e->interactTarget);
    e->interactTarget.clear();
    const InteractTarget t = world.findInteractTarget(content, map, targetId, playerSlotOf(world, entity));
    // The target is looked up now rather than when the walk began, so one that has since gone or
    // moved out of range is refused.
    if (!t.found || tileDistance(t.pos, e->pos) > content.config.interactRange) {
        events.push_back(ev::Refused{static_cast<int32_t>(entity), targetId, "out of reach"});
        return;
    }
    world.interactOnArrival(content, map, *e, t, targetId, events);
}

}  // namespace

bool World::partyGatheredAt(const ContentDB& content, TilePos tile) const {
    if (conversation || trade) return false;
    // Players without an entity and dead ones do not hold the others up; the rest must be within
    // coopGather tiles.
    return std::all_of(players.begin(), players.end(), [&](const Player& p) {
        const Entity* e = findEntity(p.entity);
        return !e || !isAlive(*e) || tileDistance(e->pos, tile) <= content.config.coopGather;
    });
}

void World::catchUpCompanions(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>&) {
    if (battle) return;
    for (const PartyMember& m : party) {
        if (m.status != PartyStatus::Active) continue;
        Entity* companion = findEntity(m.entity);
        // A companion already on its way finishes that path before a new one is planned, even if
        // the leader has moved on.
        if (!companion || !isActiveCombatant(*companion) || !companion->path.empty()) continue;
        const Player* slot = findPlayer(m.leader);
        const Entity* leader = slot ? findEntity(slot->entity) : nullptr;
        if (!leader) continue;
        const TilePos home = companion->pos;
        // At a distance of 2 the companion stays, at 3 it sets off. It also makes room when its
        // own tile is claimed by someone else.
        if (tileDistance(home, leader->pos) < 3 && !tileClaimed(*this, home, companion->id)) continue;

        const TilePos around = leader->pos;
        std::optional<std::vector<TilePos>> best;
        // The ring of 8 cells next to the leader is searched first; the 16 cells around that are
        // tried only when none of the 8 can be reached.
        for (int32_t r = 1; r <= 2 && !best; ++r)
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx) {
                    // Keeps to the edge of the ring: with r = 2, the offset (1, 1) was covered by
                    // the first ring and is skipped, while (2, -1) is tried.
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    const TilePos cell{saturate(int64_t{around.x} + dx), saturate(int64_t{around.y} + dy)};
                    if (cell == home || tileClaimed(*this, cell, companion->id) ||
                        isWalkable(content, map, cell, companion->id) == 0)
                        continue;
                    // The search stops within one tile of the cell, and the cell itself is then
                    // added as the last step. That last step is what tileClaimed sees, so the next
                    // companion in this loop picks another cell.
                    PathResult p = pathNear(content, map, *companion, cell, 1);
                    if (!p.found) continue;
                    p.steps.push_back(cell);
                    // On equal length the cell found first stays, going row by row from the lowest
                    // y.
                    if (!best || p.steps.size() < best->size()) best = std::move(p.steps);
                }
        if (!best) continue;
        // A first step onto its own tile would waste a move. The goal cell is never that tile, so
        // the path cannot become empty here.
        if (best->front() == home) best->erase(best->begin());
        companion->path = std::move(*best);
        companion->stepCooldown = 0;
    }
}

bool World::moveEntities(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events) {
    const int32_t step = std::max(1, content.config.ticksPerStep);
    // By id: whoever gets a path from an earlier entity's arrival still walks this tick, in list order.
    std::vector<uint32_t> ids;
    // Entities added during the walk are not in this list and take their first step in a later
    // call; removed ones are no longer found and are skipped.
    ids.reserve(entities.size());
    for (const Entity& e : entities) ids.push_back(e.id);

    // The living NPCs by tile, counted on the first step that asks and moved along with each NPC's step.
    // A caught trespasser or an arrival may move or change anyone, so either drops the counts.
    std::optional<StandingNpcs> standing;
    auto canEnter = [&](const Entity& e, TilePos tile) {
        if (caches.bypass) return isWalkable(content, map, tile, e.id) != 0;
        if (!standing) {
            standing.emplace(map.width, map.height);
            for (const Entity& other : entities)
                if (!other.instance.empty() && isAlive(other)) standing->add(other.pos);
        }
        return isWalkable(content, map, tile, e, *standing) != 0;
    };
    auto arrive = [&](const Entity* e) {
        // The same test as in runArrival, made first so that the counts are dropped only when an
        // interaction is about to be handled and not after each finished path.
        if (!e || !e->path.empty() || e->interactTarget.empty()) return;
        standing.reset();
        runArrival(*this, content, map, e->id, events);
    };
    // The list is in id order and only an arrival, a caught trespasser or an exit changes it, so the entity
    // is nearly always still at its place in the list.
    auto entityAt = [&](std::size_t k, uint32_t id) {
        return k < entities.size() && entities[k].id == id ? &entities[k] : findEntity(id);
    };

    for (std::size_t k = 0; k < ids.size(); ++k) {
        const uint32_t id = ids[k];
        Entity* e = entityAt(k, id);
        if (!e || e->path.empty() || !isAlive(*e)) continue;
        // The cooldown runs down only while there is a path, so an entity that stood idle still
        // waits out the rest of it when it gets a new one, unless whoever set the path also zeroed
        // it.
        if (e->stepCooldown >= 1) {
            --e->stepCooldown;
            continue;
        }
        const TilePos next = e->path.front();
        // The path may be older than whoever now stands in the way, so each tile is checked as it
        // is entered. A blocked walk is given up whole, along with its interaction; nothing is
        // replanned here.
        if (!canEnter(*e, next)) {
            events.push_back(ev::MoveBlocked{static_cast<int32_t>(id), e->pos, next});
            e->path.clear();
            e->interactTarget.clear();
            continue;
        }
        const TilePos old = e->pos;
        e->pos = next;
        // The counts hold only entities with an instance, so only their steps are carried over.
        // Missing one would leave a ghost on the old tile for everyone who walks later this tick.
        if (standing && !e->instance.empty()) {
            standing->remove(old);
            standing->add(next);
        }
        e->facing = facingToward(old, next);
        e->path.erase(e->path.begin());
        // With ticksPerStep at 4 this stores 3: three visits count it down to 0 and the fourth
        // takes the next step.
        e->stepCooldown = step - 1;
        events.push_back(ev::Moved{static_cast<int32_t>(id), old, next});
        if (e->path.empty()) events.push_back(ev::Arrived{static_cast<int32_t>(id), next});
        if (!isPlayerCharacter(*e)) {
            arrive(e);
            continue;
        }

        // Once the party has left, the map and the collected ids no longer apply, so the walk ends
        // and later entities do not step this tick. A refused exit leaves the entity list alone,
        // so the counts stay valid.
        if (const MapExit* exit = exitAt(map, next))
            if (runExitRules(*this, content, map, *exit, id, events)) return true;
        if (!battle && runWatch(*this, content, map, id, events)) {
            standing.reset();
            // Someone thrown out no longer stands where the path ended, so the interaction there
            // is not run.
            continue;
        }
        arrive(findEntity(id));
    }
    return false;
}

bool World::runDeparture(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events) {
    if (!departure) return false;
    const Player* slot = findPlayer(departure->player);
    const Entity* waiting = slot ? findEntity(slot->entity) : nullptr;
    if (!waiting) {
        departure.reset();
        return false;
    }
    // Stepping off the exit calls the departure off with a message; dying on it or a battle
    // starting does so silently.
    if (waiting->pos != departure->exit || !isAlive(*waiting) || battle) {
        if (waiting->pos != departure->exit)
            events.push_back(ev::Narration{"Player " + std::to_string(departure->player + 1) + " stays."});
        departure.reset();
        return false;
    }
    // Talking or trading holds the departure without cancelling it. The clock keeps running, so if
    // the wait ends meanwhile, the party leaves on the first call afterwards.
    if (conversation || trade) return false;
    // The wait is in seconds: 10 at a simHz of 20 makes 200 ticks, so a departure begun at tick
    // 1000 is due at tick 1200, or sooner once everyone has gathered. A negative wait counts as 0.
    const uint64_t wait = static_cast<uint64_t>(std::max(0, content.config.coopExitWait)) *
                          static_cast<uint64_t>(std::max(1, content.config.simHz));
    if (tick < departure->since + wait && !partyGatheredAt(content, departure->exit)) return false;
    const MapExit* exit = exitAt(map, departure->exit);
    if (!exit) {
        departure.reset();
        return false;
    }
    return takeExit(content, map, *exit, events);
}

bool World::takeExit(const ContentDB& content, const MapDoc& map, const MapExit& exit,
                     std::vector<SimEvent>& events) {
    // Cleared before the attempt, so an entry that fails also ends the countdown instead of being
    // tried again on every tick.
    departure.reset();
    if (exit.worldMap) {
        goToSurveyMap(content);
        events.push_back(ev::WentToSurveyMap{});
        return true;
    }
    const std::string from = map.id;
    // enterMap returns a text when it fails and nothing when it succeeds, so a value here means
    // the party has not moved and no MapChanged is sent.
    if (enterMap(content, exit.targetMap, exit.targetSpawn)) return false;
    events.push_back(ev::MapChanged{from, exit.targetMap, exit.targetSpawn});
    return true;
}

}  // namespace qm
