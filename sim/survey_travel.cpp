// Travel across the survey map: one cell toward the target every `ticksPerCell` ticks, fuel burnt per
// cell, an hour of game clock per cell by default, cells charted around the marker, and an encounter roll
// in the region entered. Reaching a location enters its map. A map that cannot be entered leaves the party
// on the survey map; nothing here reports an error.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/effects.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

int32_t towards(int32_t from, int32_t to) { return from < to ? 1 : from > to ? -1 : 0; }

// False when the party is out of fuel (and perhaps put on the fuel's fallback map).
bool burnFuel(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    const SurveyFuel& fuel = content.worldMap.fuel;
    // Without a fuel variable or a positive price, travel is free and never strands the party.
    if (fuel.var.empty() || fuel.perCell <= 0) return true;
    const int32_t have = variableValue(&world, content, fuel.var);
    // A partial amount is not spent: with 2 left and a price of 3, the party stops and keeps the
    // 2. Both kinds of target are cleared, or the next ticks would try the same step and report
    // running out again.
    if (have < fuel.perCell) {
        world.travelTarget.clear();
        world.travelCell.reset();
        events.push_back(ev::Narration{fuel.outLine});
        events.push_back(ev::OutOfFuel{});
        if (!fuel.outMap.empty()) {
            const std::string spawn = fuel.outSpawn.empty() ? "player_start" : fuel.outSpawn;
            // `enterMap` gives a true result when the map could not be entered, so the change is
            // announced only on success.
            if (!world.enterMap(content, fuel.outMap, spawn)) events.push_back(ev::MapChanged{"", fuel.outMap, spawn});
        }
        return false;
    }
    const int32_t left = have - fuel.perCell;
    if (world.setVariable(content, fuel.var, left)) events.push_back(ev::VariableChanged{fuel.var, have, left});
    return true;
}

void rollEncounter(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    const SurveyRegion* region = content.worldMap.regionAt(world.worldPos);
    if (!region || region->chancePercent <= 0) return;
    // Rolled before the encounters are filtered, so the roll is made even when none turns out
    // eligible. Changing the order would shift the later draws from `world.rng`.
    if (!world.rng.chance(world.encounterChance(content, region->chancePercent))) return;

    std::vector<const SurveyEncounter*> eligible;
    uint32_t total = 0;
    for (const SurveyEncounter& e : region->encounters) {
        if (e.when && !e.when->evaluate(world.conditionContext(content))) continue;
        eligible.push_back(&e);
        // A weight below 1 counts as 1. The subtraction in the pick below must use the same floor,
        // or the shares would no longer add up to `total`.
        total += static_cast<uint32_t>(std::max(1, e.weight));
    }
    // Nothing was eligible; `bounded` and `eligible.back()` below need at least one entry.
    if (total == 0) return;
    // With weights 3, 1 and 2 the draw is 0 to 5: 0 to 2 picks the first, 3 the second, 4 and 5
    // the third. A draw of 3 goes to 0, then to -1, and stops there.
    int64_t r = world.rng.bounded(total);
    const SurveyEncounter* chosen = eligible.back();
    for (const SurveyEncounter* e : eligible) {
        r -= std::max(1, e->weight);
        if (r < 0) {
            chosen = e;
            break;
        }
    }

    // A place of the party's own (a ship) keeps its state; anywhere else is met afresh.
    if (!chosen->keep) world.forgetMap(chosen->map);
    const std::string spawn = chosen->spawn.empty() ? "player_start" : chosen->spawn;
    // A failed entry ends here, with no encounter text and no effects.
    if (world.enterMap(content, chosen->map, spawn)) return;
    events.push_back(ev::Encounter{chosen->id, chosen->text});
    events.push_back(ev::MapChanged{"", chosen->map, spawn});
    if (const Player* leader = world.findPlayer(0)) world.applyEffects(content, chosen->effects, leader->entity, events);
}

}  // namespace

// Survival skill above the pivot lowers the chance, up to `survivalMax` percent; skill below it
// never raises it. With a pivot of 20, `survivalPercent` 50 and a best skill of 60, `c` is 2000,
// the factor 80, and a chance of 25 becomes 20.
int32_t World::encounterChance(const ContentDB& content, int32_t percent) const {
    const SkillUses& uses = content.config.skillUses;
    if (uses.survival.empty()) return percent;
    const int64_t best = bestSkillWithCompanions(content, uses.survival);
    const int64_t c = (best - uses.survivalPivot) * uses.survivalPercent;
    const int64_t factor = c < 0 ? 100 : 100 - std::min<int64_t>(c / 100, uses.survivalMax);
    return static_cast<int32_t>(int64_t{percent} * factor / 100);
}

void World::arriveAtLocation(const ContentDB& content, const SurveyLocation* location,
                             std::vector<SimEvent>& events) {
    // A bare cell was the target, so there is no map to enter and the journey just ends.
    if (!location) {
        travelCell.reset();
        return;
    }
    // Cleared before entering, so a map that refuses entry is not tried again on each move.
    travelTarget.clear();
    if (enterMap(content, location->map, location->spawn)) return;
    events.push_back(ev::ArrivedAt{location->id});
    events.push_back(ev::MapChanged{"", location->map, location->spawn});
    if (const Player* leader = findPlayer(0)) applyEffects(content, location->arrive, leader->entity, events);
}

void World::travelSurveyMap(const ContentDB& content, std::vector<SimEvent>& events) {
    const WorldMapDoc& survey = content.worldMap;
    const SurveyLocation* location = nullptr;
    TilePos target;
    // A named location wins over a bare cell. One that is unknown or has no map cancels the
    // journey.
    if (!travelTarget.empty()) {
        location = survey.findLocation(travelTarget);
        if (!location || location->map.empty()) {
            travelTarget.clear();
            return;
        }
        target = location->pos;
    } else if (travelCell) {
        target = *travelCell;
    } else {
        return;
    }

    if (travelCooldown >= 1) {
        --travelCooldown;
        return;
    }
    // With `ticksPerCell` 3 this stores 2: two ticks count down and the third moves. Values below
    // 2 move on every tick.
    travelCooldown = survey.ticksPerCell < 2 ? 0 : survey.ticksPerCell - 1;
    // Already there, so arriving costs neither fuel nor time.
    if (worldPos == target) {
        arriveAtLocation(content, location, events);
        return;
    }
    if (!burnFuel(*this, content, events)) return;

    // Both axes move at once, so diagonals cost one cell: from (2,5) to (5,4) takes three steps,
    // through (3,4) and (4,4).
    worldPos.x += towards(worldPos.x, target.x);
    worldPos.y += towards(worldPos.y, target.y);
    // A day of 2400 ticks gives 100 per cell. The floor at 0 keeps a negative day length from
    // wrapping in the unsigned cast below.
    const int64_t perCell = survey.clockTicksPerCell > 0 ? survey.clockTicksPerCell
                                                         : std::max(0, content.config.ticksPerDay) / 24;
    clockOffset += static_cast<uint64_t>(perCell);
    chartAround(survey, worldPos, survey.sightRadius);
    events.push_back(ev::SurveyStep{worldPos});
    // Reaching a named location enters it in the same tick and skips the encounter roll. The last
    // step to a bare cell still rolls, and its target is cleared on a later move.
    if (worldPos == target && location) {
        arriveAtLocation(content, location, events);
        return;
    }
    rollEncounter(*this, content, events);
}

}  // namespace qm
