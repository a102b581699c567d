// Validators of walking, using things on the map, fighting and ending a turn. Each answers with the first
// check that fails, in a fixed order, so the player reads the first obstacle.
#include "content/content_db.h"
#include "rules/combat_numbers.h"
#include "rules/path_grid.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

// Outside a fight a found path is enough. In a fight the whole path must also be payable at once,
// so turn, unfinished movement and AP are asked only when a battle is on.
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
    // Asked before the search, so a blocked target gets its own answer instead of the vaguer "no
    // path". The result is a number, and 0 is the one that means blocked.
    if (isWalkable(content, *m, c.target, e->id) == 0) return refused("target tile is blocked");
    const PathResult path = findPath(walkGrid(content, *m, e->id, c.target), e->pos, c.target);
    if (!path.found) return refused("no path to target");
    if (!battle) return accepted();
    if (!isTurnOf(e->id)) return refused("not your turn");
    if (!e->path.empty()) return refused("still moving");
    // Widened to 64 bits before the multiplication, so a long path cannot overflow. With
    // moveApCost 2, a path of 4 steps costs 8: 8 AP passes, 7 is refused.
    const int64_t cost = static_cast<int64_t>(path.steps.size()) * content.config.combat.moveApCost;
    // A character without combat data counts as having 0 AP, so a path with a positive cost is
    // refused.
    const int64_t ap = e->combat ? e->combat->ap : 0;
    if (cost > ap) return refused("not enough AP");
    return accepted();
}

// Acceptance does not mean the player is already beside the target. Three tests are tried in turn:
// in reach now, a path to within range, or a door in the way. Only when all of them fail is the
// order refused.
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
    // With range 1, an item on the player's own tile (d = 0) is in reach and so is a crate one
    // tile away (d = 1). A crate at d = 0 is not, and is left to the path test below.
    const bool inReach = onTile ? (target.ground != nullptr || (target.entity && target.dead)) : d <= range;
    if (inReach) return accepted();
    if (pathNear(content, *m, *e, target.pos, range).found) return accepted();
    if (doorInTheWay(content, *m, *e, target.pos)) return accepted();
    return refused("can't get close enough");
}

// An attack may be ordered with no battle running. Then target, ammo, range, zone and sight
// decide, and turn, movement and AP are skipped.
CommandCheck World::checkAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c) const {
    const Player* slot = findPlayer(player);
    if (!slot) return refused("you can't");
    const Entity* e = findEntity(slot->entity);
    if (!e || !isActiveCombatant(*e)) return refused("you can't");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    const Entity* target = findEntity(c.target);
    if (!target || target->id == e->id || !isActiveCombatant(*target)) return refused("nothing to attack");
    // Only an entity with a non-empty instance can be attacked; one without is answered as an
    // ally.
    if (target->instance.empty()) return refused("on your side");
    const Attack& attack = weaponAttack(content, *e);
    if (isOutOfAmmo(content, *e)) {
        // An ammo id with no item definition is shown as the raw id. Either way an "s" is added,
        // so "bolt" reads "out of bolts".
        const ItemDef* ammo = content.findItem(attack.ammo);
        return refused("out of " + (ammo ? ammo->name : attack.ammo) + "s");
    }
    if (tileDistance(e->pos, target->pos) > attack.range) return refused("out of range");
    // An empty zone means an unaimed attack. It skips both zone checks, and the same flag goes
    // into the AP cost below.
    const bool aimed = !c.zone.empty();
    if (aimed && !findZone(bodyPlanOf(*this, content, *target), c.zone)) return refused("no such target zone");
    if (aimed && attack.blastRadius > 0) return refused("you can't aim a grenade at a knee");
    const ComposedMap composed = currentMap(content);
    if (const MapDoc* m = composed.get())
        if (!hasLineOfSight(content, *m, e->pos, target->pos)) return refused("no line of sight");
    if (!battle) return accepted();
    if (!isTurnOf(e->id)) return refused("not your turn");
    if (!e->path.empty()) return refused("still moving");
    const int32_t ap = e->combat ? e->combat->ap : 0;
    if (ap < attackApCost(content, *e, aimed)) return refused("not enough AP");
    return accepted();
}

// The turn is tested by entity id, before the entity is looked up. If that entity no longer
// exists, there is no movement to wait for and the turn may still end.
CommandCheck World::checkEndTurn(const ContentDB&, uint8_t player, const cmd::EndTurn&) const {
    const Player* slot = findPlayer(player);
    if (!slot || !isTurnOf(slot->entity)) return refused("not your turn");
    const Entity* e = findEntity(slot->entity);
    if (e && !e->path.empty()) return refused("still moving");
    return accepted();
}

}  // namespace qm

namespace qm {

// A named location takes precedence: the cell is read only when the location is empty, so an order
// carrying both is judged by its location alone.
CommandCheck World::checkTravelTo(const ContentDB& content, uint8_t player, const cmd::TravelTo& c) const {
    if (!onWorldMap) return refused("not on the survey map");
    if (!findPlayer(player)) return refused("no such player");
    const WorldMapDoc& survey = content.worldMap;
    if (!c.location.empty()) {
        const SurveyLocation* location = survey.findLocation(c.location);
        if (!location) return refused("no such place");
        if (location->map.empty()) return refused("nothing there you can reach yet");
        // The condition context is built from player 0's character, so the answer does not depend
        // on which player asks.
        if (!isSurveyLocationShown(survey, *location, conditionContext(content)))
            return refused("you don't know the way");
        return accepted();
    }
    if (!c.cell) return refused("nowhere");
    const TilePos cell = *c.cell;
    // Valid cells run from 0 to width - 1 and height - 1. On a survey 10 wide, x = 9 passes and x
    // = 10 is refused.
    if (cell.x < 0 || cell.y < 0 || cell.x >= survey.width || cell.y >= survey.height) return refused("off the map");
    return accepted();
}

}  // namespace qm
