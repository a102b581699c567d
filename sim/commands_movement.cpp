// The commands that move a player's character, each checked and applied side by side: walking, using a
// thing on the map, and setting a course on the survey map.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/path_grid.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

// A seated character gets up when it walks off or turns to something else.
void standUp(Entity& entity, std::vector<SimEvent>& events) {
    if (entity.seat.empty()) return;
    events.push_back(ev::SatDown{eventId(entity.id), entity.seat, false});
    entity.seat.clear();
}

}  // namespace

CommandCheck World::checkMovePlayer(const ContentDB& content, uint8_t player, const cmd::MovePlayer& c) const {
    const Player* slot = findPlayer(player);
    if (!slot) return refused("unknown player");
    const Entity* e = findEntity(slot->entity);
    if (!e) return refused("player has no character");
    if (isDeadEntity(*e)) return refused("you're dead");
    if (inOwnConversation(*this, player)) return refused("in a conversation");
    if (inOwnTrade(*this, player)) return refused("trading");
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    if (!m->contains(c.target)) return refused("target is outside the map");
    if (isWalkable(content, *m, c.target, e->id) == 0) return refused("target tile is blocked");
    const PathResult path = findPath(walkGrid(content, *m, e->id, c.target), e->pos, c.target);
    if (!path.found) return refused("no path to target");
    if (!battle) return accepted();
    if (!isTurnOf(e->id)) return refused("not your turn");
    if (!e->path.empty()) return refused("still moving");
    const int64_t cost = static_cast<int64_t>(path.steps.size()) * content.config.combat.moveApCost;
    const int64_t ap = e->combat ? e->combat->ap : 0;
    if (cost > ap) return refused("not enough AP");
    return accepted();
}

std::vector<SimEvent> World::applyMovePlayer(const ContentDB& content, uint8_t player, const cmd::MovePlayer& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    if (!entity || !doc) return events;
    standUp(*entity, events);

    const WalkGrid grid = walkGrid(content, *doc, entity->id, c.target);
    PathResult route = findPath(grid, entity->pos, c.target);
    if (!route.found) return events;
    if (route.steps.empty()) {
        entity->path.clear();
        entity->interactTarget.clear();
        events.push_back(ev::Arrived{eventId(entity->id), entity->pos});
        return events;
    }
    // In a fight the whole walk is paid for when it is ordered, not step by step.
    if (battle && entity->combat) {
        const int64_t cost = static_cast<int64_t>(route.steps.size()) * content.config.combat.moveApCost;
        const int64_t left = static_cast<int64_t>(entity->combat->ap) - cost;
        entity->combat->ap = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
    }
    startWalk(*entity, std::move(route.steps), {}, events);
    return events;
}

CommandCheck World::checkInteract(const ContentDB& content, uint8_t player, const cmd::Interact& c) const {
    const Entity* e = playerEntity(*this, player);
    if (!e) return refused("player has no character");
    if (isDeadEntity(*e)) return refused("you're dead");
    if (inOwnConversation(*this, player)) return refused("in a conversation");
    if (inOwnTrade(*this, player)) return refused("trading");
    if (battle) return refused("not during a fight");
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return refused("current map is not loaded");
    const InteractTarget target = findInteractTarget(content, *m, c.target, player);
    if (!target.found) return refused("nothing to use there");
    const int32_t range = content.config.interactRange;
    const int32_t d = tileDistance(e->pos, target.pos);
    // Things one can stand on (an item, a body) are used from their own tile; anything else from beside it.
    const bool onTile = d == 0;
    const bool inReach = onTile ? (target.ground != nullptr || (target.entity && target.dead)) : d <= range;
    if (inReach) return accepted();
    if (pathNear(content, *m, *e, target.pos, range).found) return accepted();
    if (doorInTheWay(content, *m, *e, target.pos)) return accepted();
    return refused("can't get close enough");
}

std::vector<SimEvent> World::applyInteract(const ContentDB& content, uint8_t player, const cmd::Interact& c) {
    std::vector<SimEvent> events;
    Entity* entity = playerEntity(*this, player);
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    if (!entity || !doc) return events;
    if (entity->seat != c.target) standUp(*entity, events);

    const InteractTarget target = findInteractTarget(content, *doc, c.target, player);
    if (!target.found) return events;
    const int32_t range = content.config.interactRange;
    // Nobody is used while standing on them; a ground item or a body is looted from its own tile.
    auto mustWalk = [&](const InteractTarget& t) {
        return tileDistance(entity->pos, t.pos) > range || (entity->pos == t.pos && !t.ground && !t.dead);
    };

    if (!mustWalk(target)) {
        entity->path.clear();
        entity->interactTarget.clear();
        interactOnArrival(content, *doc, *entity, target, c.target, events);
        return events;
    }

    PathResult route = pathNear(content, *doc, *entity, target.pos, range);
    if (route.found) {
        startWalk(*entity, std::move(route.steps), c.target, events);
        return events;
    }
    // Only closed doors stand in the way: go and open the first; the first target needs a new command.
    const std::optional<std::string> doorId = doorInTheWay(content, *doc, *entity, target.pos);
    if (!doorId) return events;
    const InteractTarget door = findInteractTarget(content, *doc, *doorId, player);
    if (!door.found) return events;
    if (mustWalk(door)) {
        PathResult toDoor = pathNear(content, *doc, *entity, door.pos, range);
        if (toDoor.found) startWalk(*entity, std::move(toDoor.steps), *doorId, events);
        return events;
    }
    entity->path.clear();
    entity->interactTarget.clear();
    interactOnArrival(content, *doc, *entity, door, *doorId, events);
    return events;
}

CommandCheck World::checkTravelTo(const ContentDB& content, uint8_t player, const cmd::TravelTo& c) const {
    if (!onWorldMap) return refused("not on the survey map");
    if (!findPlayer(player)) return refused("no such player");
    const WorldMapDoc& survey = content.worldMap;
    if (!c.location.empty()) {
        const SurveyLocation* location = survey.findLocation(c.location);
        if (!location) return refused("no such place");
        if (location->map.empty()) return refused("nothing there you can reach yet");
        if (!isSurveyLocationShown(survey, *location, conditionContext(content)))
            return refused("you don't know the way");
        return accepted();
    }
    if (!c.cell) return refused("nowhere");
    const TilePos cell = *c.cell;
    if (cell.x < 0 || cell.y < 0 || cell.x >= survey.width || cell.y >= survey.height) return refused("off the map");
    return accepted();
}

std::vector<SimEvent> World::applyTravelTo(const ContentDB&, uint8_t, const cmd::TravelTo& c) {
    travelTarget = c.location;
    // A named location wins over a cell.
    travelCell = c.location.empty() ? c.cell : std::nullopt;
    travelCooldown = 0;
    return {};
}

}  // namespace qm
