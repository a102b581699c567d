// One fixed simulation step. The order of the steps is part of the game's behaviour (co-op peers and the
// command log replay it tick for tick), so it lives here in one place; the larger steps are in
// daily_cycle.cpp, survey_travel.cpp, movement.cpp, quest_rules.cpp and walk_up.cpp.
//
// A map change through an exit ends the tick at once: the steps after it would otherwise run against a map
// the party has just left.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/fight_flow.h"
#include "rules/progress.h"
#include "sim/actor_rules.h"
#include "sim/world.h"

namespace qm {

namespace {

constexpr uint64_t kChemCheckTicks = 30;
// Chem durations and clean times count days even when the clock has none.
constexpr int64_t kFallbackTicksPerDay = 14400;

bool isPlayerSlotCharacter(const World& world, uint32_t entity) {
    return std::any_of(world.players.begin(), world.players.end(),
                       [&](const Player& p) { return p.entity == entity; });
}

// Once the clock reaches the hold hour of a day it stands there until an effect pushes it past the day.
void holdClock(World& world, const Config& config) {
    if (config.court.clockHoldHour < 0 || config.ticksPerDay <= 0) return;
    const int64_t perDay = config.ticksPerDay;
    const int64_t hours = ((int64_t{config.court.clockHoldHour} - config.dayStartHour) % 24 + 24) % 24;
    const int64_t holdTick = perDay * hours / 24;
    if (holdTick < 1) return;
    if (static_cast<int64_t>(world.clockTick() % static_cast<uint64_t>(perDay)) > holdTick) ++world.clockHeld;
}

void regenerate(World& world, const ContentDB& content) {
    const int32_t every = content.config.combat.regenTicks;
    if (every <= 0 || world.battle || world.tick % static_cast<uint64_t>(every) != 0) return;
    for (Entity& e : world.entities) {
        if (!e.combat || !e.sheet || e.combat->dead || e.sheet->parched != 0) continue;
        if (!e.companion && !isPlayerSlotCharacter(world, e.id)) continue;
        const int32_t regen = perkTotals(content, *e.sheet, "").regen;
        const int32_t most = maxHp(content, *e.sheet);
        e.combat->hp = static_cast<int32_t>(std::min<int64_t>(int64_t{e.combat->hp} + 1 + regen, most));
    }
}

void wearOffChems(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    const uint64_t clock = world.clockTick();
    const int64_t perDay = content.config.ticksPerDay > 0 ? content.config.ticksPerDay : kFallbackTicksPerDay;
    for (Entity& e : world.entities) {
        if (!e.sheet || (e.sheet->chems.empty() && e.sheet->habits.empty())) continue;
        CharacterSheet& sheet = *e.sheet;
        const bool speaks = isPlayerCharacter(e);

        // One dose at a time, so a later dose still in the list counts as feeding the habit.
        for (size_t i = 0; i < sheet.chems.size();) {
            if (clock < sheet.chems[i].until) {
                ++i;
                continue;
            }
            const ActiveChem dose = sheet.chems[i];
            sheet.chems.erase(sheet.chems.begin() + static_cast<std::ptrdiff_t>(i));
            const ItemDef* item = content.findItem(dose.item);
            if (!item || !speaks) continue;
            std::string text = item->name + " wears off.";
            if (item->chem && !item->chem->addiction.empty())
                for (const Habit& h : sheet.habits)
                    if (h.addiction == item->chem->addiction) {
                        if (!isHabitSatisfied(content, sheet, h)) text += " The shakes start.";
                        break;
                    }
            events.push_back(ev::Narration{std::move(text)});
        }

        std::vector<Habit> kept;
        for (Habit& h : sheet.habits) {
            const ItemChem* chem = chemOf(content, h.item);
            const int64_t cleanDays = chem ? chem->cleanDays : 5;
            const bool clean = !isHabitSatisfied(content, sheet, h) &&
                               static_cast<int64_t>(clock) >= static_cast<int64_t>(h.lastDose) + cleanDays * perDay;
            if (!clean) {
                kept.push_back(std::move(h));
                continue;
            }
            if (speaks) {
                const std::string name = chem && !chem->addictionName.empty() ? chem->addictionName : h.addiction;
                events.push_back(ev::Narration{"You've gone " + std::to_string(cleanDays) + " days without " + name +
                                               ". The habit's gone quiet."});
            }
        }
        sheet.habits = std::move(kept);
        refreshChemBonuses(content, sheet);
    }
}

// The steps that run only while the party stands on a map; a map change ends them at once.
void tickOnMap(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    // Held for all the map steps: the shared document stays alive even if the cache lets it go. The one
    // the population step worked from serves when that step changed no entity.
    ComposedMap composed = world.spawnPopulationKeepingMap(content);
    if (!composed.base) composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (!map) return;
    if (!world.battle) world.catchUpCompanions(content, *map, events);
    if (world.moveEntities(content, *map, events)) return;
    if (world.runDeparture(content, *map, events)) return;
    world.advanceQuests(content, events);
    world.runRules(content, events);
    world.runPendingTalk(content, *map, events);
    world.combatTick(content, events);
    if (!world.battle) world.tendGround(content);
    world.runMapTriggers(content, events);
}

// A fighter can leave the order on its own turn in a step that runs no end test after it (a trigger's
// kill at the end of the tick). The turn passes now: the pending pass is not saved, so a tick that ended
// with one would lose it in a save or a resync.
void passPendingTurn(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    if (world.turnLeft == World::TurnLeft::None) return;
    if (world.battle) world.checkFightOver(content, events);
    else world.turnLeft = World::TurnLeft::None;
}

}  // namespace

std::vector<SimEvent> World::advanceTick(const ContentDB& content) {
    std::vector<SimEvent> events;
    if (caches.bypass) caches.releaseHeld();
    ++tick;
    // Unread for one tick, the one that printed them, so every peer's world clears it at the same moment.
    papersUnread = false;
    holdClock(*this, content.config);
    regenerate(*this, content);
    if (tick % kChemCheckTicks == 0) wearOffChems(*this, content, events);
    payWaterUpkeep(content, events);
    runDay(content, events);
    if (onWorldMap) {
        travelSurveyMap(content, events);
        advanceQuests(content, events);
        runRules(content, events);
    } else {
        tickOnMap(*this, content, events);
    }
    passPendingTurn(*this, content, events);
    return events;
}

}  // namespace qm
