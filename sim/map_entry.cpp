// Moving the party: onto a map (its NPCs brought in, the old map's put away), off onto the survey map, and
// the current map's population kept in step with its placements. NPCs leaving here are stashed and dropped
// directly, never through `removeEntity`: that marks a fighter fled, and a fled NPC never comes back.
//
// A map entry either succeeds whole or changes nothing: every player's tile is found before the world is
// touched, so a map without room leaves the party where it was.
#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_db.h"
#include "content/shown_text.h"
#include "content/validate/npc_templates.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"
#include "sim/npc_template_pass.h"
#include "sim/world.h"

namespace qm {

namespace {

bool isNpc(const Entity& e) { return !e.instance.empty(); }

const NpcState* findNpcState(const std::vector<NpcState>& states, const std::string& map,
                             const std::string& instance) {
    for (const NpcState& s : states)
        if (s.map == map && s.instance == instance) return &s;
    return nullptr;
}

std::optional<NpcTemplate> resolve(const ContentDB& content, const NpcPlacement& placement) {
    Diagnostics scratch;
    return resolveNpcTemplate(content, placement, scratch, "", "");
}

// The effective template found the long way: the placement looked up in the composed map, then the base.
std::optional<NpcTemplate> plainNpcTemplateOf(const World& world, const ContentDB& content, const Entity& entity) {
    if (entity.companion) {
        const PartyMember* member = world.findCompanionByEntity(entity.id);
        if (!member) return std::nullopt;
        const MapDoc* home = content.findMap(member->homeMap);
        const NpcPlacement* p = findNpcPlacement(home, member->homeInstance);
        return p ? resolve(content, *p) : std::nullopt;
    }
    if (entity.instance.empty()) return std::nullopt;
    const ComposedMap current = world.currentMap(content);
    if (const MapDoc* here = current.get())
        if (const NpcPlacement* p = findNpcPlacement(here, entity.instance)) return resolve(content, *p);
    if (current.base && current.base != current.get())
        if (const NpcPlacement* p = findNpcPlacement(current.base, entity.instance)) return resolve(content, *p);
    return std::nullopt;
}

// Worn slots whose item is only worn on another map come off; then what was changed out of goes back on.
void changeClothesFor(const ContentDB& content, Inventory& inv, const std::string& mapId) {
    bool emptied = false;
    for (std::string* slot : {&inv.weapon, &inv.armor, &inv.head, &inv.trinket}) {
        const ItemDef* def = slot->empty() ? nullptr : content.findItem(*slot);
        if (def && !def->onlyOn.empty() && def->onlyOn != mapId) {
            slot->clear();
            emptied = true;
        }
    }
    if (emptied) inv.putBackChangedOutOf(content);
}

void stashAndDropNpcs(World& world) {
    for (const Entity& e : world.entities)
        if (isNpc(e)) world.stashNpcState(e);
    std::erase_if(world.entities, isNpc);
}

}  // namespace

CharacterSheet npcSheetFromTemplate(const NpcTemplate& npc, const StatsDoc& stats) {
    CharacterSheet sheet = newCharacterSheet(stats);
    sheet.level = npc.level;
    auto merge = [](std::vector<StatValue>& into, const std::vector<StatValue>& from) {
        for (const StatValue& v : from) {
            bool found = false;
            for (StatValue& own : into)
                if (own.id == v.id) {
                    own.value = v.value;
                    found = true;
                }
            if (!found) into.push_back(v);
        }
    };
    merge(sheet.attributes, npc.attributes);
    merge(sheet.skills, npc.skills);
    return sheet;
}

std::optional<std::string> World::enterMap(const ContentDB& content, const std::string& mapId,
                                           const std::string& spawnId) {
    const MapDoc* base = content.findMap(mapId);
    if (!base) return "unknown map '" + escapeControlBytes(mapId) + "'";

    TilePos spawn{base->width / 2, base->height / 2};
    for (const SpawnPoint& s : base->spawns)
        if (s.id == spawnId) {
            spawn = s.pos;
            break;
        }
    const PathGrid grid(content, *base);
    std::vector<TilePos> occupied;
    for (const NpcPlacement& p : base->npcs) occupied.push_back(p.pos);

    // Every player's tile first: the entry fails before anything changes.
    std::vector<std::pair<uint32_t, TilePos>> playerTiles;
    for (const Player& p : players) {
        if (!findEntity(p.entity)) continue;
        const NearestTile free = nearestFreeTile(grid, spawn, occupied);
        if (!free.found)
            return "no walkable tile for player " + std::to_string(int{p.id} + 1) + " on map '" + mapId + "'";
        occupied.push_back(free.tile);
        playerTiles.emplace_back(p.entity, free.tile);
    }

    battle.reset();
    departure.reset();
    onWorldMap = false;

    for (Entity& e : entities) {
        e.seat.clear();
        if (e.inventory) changeClothesFor(content, *e.inventory, mapId);
    }

    // Those knocked down here get up by the time the party is back, or have slipped away if they could be
    // taken prisoner.
    for (Entity& e : entities) {
        if (!isNpc(e) || !e.combat || e.combat->downed == 0 || e.combat->dead) continue;
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, e);
        if (npc && npc->capture) {
            e.combat->fled = true;
            std::vector<SimEvent> dropped;
            setCaptureState(content, npc->id, "escaped", dropped);
        } else {
            e.combat->downed = 0;
        }
    }
    stashAndDropNpcs(*this);
    map = mapId;

    for (const auto& [entity, tile] : playerTiles) {
        Entity* e = findEntity(entity);
        e->pos = tile;
        e->path.clear();
        e->stepCooldown = 0;
        e->interactTarget.clear();
    }
    for (const PartyMember& m : party) {
        if (m.status != PartyStatus::Active) continue;
        Entity* e = findEntity(m.entity);
        if (!e) continue;
        // A companion without room keeps its old coordinates.
        if (const NearestTile free = nearestFreeTile(grid, spawn, occupied); free.found) {
            occupied.push_back(free.tile);
            e->pos = free.tile;
        }
        e->path.clear();
        e->stepCooldown = 0;
    }

    auto visited = std::lower_bound(visitedMaps.begin(), visitedMaps.end(), mapId);
    if (visited == visitedMaps.end() || *visited != mapId) {
        visitedMaps.insert(visited, mapId);
        // Laid out whatever their visibility: that is decided when they are shown.
        for (const LooseItem& loose : base->items) {
            GroundItem g{loose.id, mapId, loose.pos, {loose.item, loose.count}, std::nullopt, 0};
            if (players.size() < 2 || isQuestItem(content, loose.item)) {
                ground.push_back(std::move(g));
                continue;
            }
            for (const Player& p : players) {
                g.forPlayer = p.id;
                ground.push_back(g);
            }
        }
    }
    spawnPopulation(content);
    prepareMap(content);
    return std::nullopt;
}

void World::goToSurveyMap(const ContentDB& content) {
    battle.reset();
    departure.reset();
    stashAndDropNpcs(*this);
    for (Entity& e : entities) {
        e.path.clear();
        e.interactTarget.clear();
    }
    const WorldMapDoc& survey = content.worldMap;
    if (const SurveyLocation* here = survey.locationForMap(map)) worldPos = here->pos;
    onWorldMap = true;
    travelCooldown = 0;
    if (charted.empty())
        for (const SurveyLocation& l : survey.locations)
            if (!l.hidden) chartAround(survey, l.pos, 2);
    chartAround(survey, worldPos, survey.sightRadius);
}

void World::spawnPopulation(const ContentDB& content) { spawnPopulationKeepingMap(content); }

ComposedMap World::spawnPopulationKeepingMap(const ContentDB& content) {
    // A companion whose party record is gone leaves the map, and with it its place in a fight, so the order
    // never names an entity that is not there.
    for (const Entity& e : entities)
        if (e.companion && !findCompanionByEntity(e.id)) removeFromTurnOrder(e.id);
    std::erase_if(entities, [&](const Entity& e) { return e.companion && !findCompanionByEntity(e.id); });
    if (battle) return {};
    ComposedMap current = currentMap(content);
    const MapDoc* here = current.get();
    const MapDoc* base = content.findMap(map);
    if (!here || !base) return {};
    const bool fast = !caches.bypass;

    // The composed map's placements by id (kept with the document): one search per entity and placement
    // in place of a walk over all of them. `standing` marks the placements whose id an entity carries.
    auto withId = [&](std::string_view id) { return caches.placementsWithId(content, *here, id, current.composed); };
    std::optional<SimCaches::SlotPass> slots;
    if (fast) slots = caches.slotPass(content, *here, current.composed);
    std::vector<char> standing(fast ? here->npcs.size() : 0, 0);
    auto markStanding = [&](std::span<const uint32_t> at) {
        for (const uint32_t i : at) standing[i] = 1;
    };

    // Placements that an overlay took away or whose condition fails send their NPC off; the one talking
    // stays until the conversation is over.
    const bool anyTalking = conversation.has_value();
    const uint32_t talking = anyTalking ? conversation->npc : 0;
    std::vector<char> leaving(entities.size(), 0);
    bool changed = false;
    for (std::size_t k = 0; k < entities.size(); ++k) {
        const Entity& e = entities[k];
        bool placed = true;
        if (fast) {
            const std::span<const uint32_t> at = slots->placements(k, e.instance);
            markStanding(at);
            placed = !at.empty();
        } else if (isNpc(e)) {
            placed = findNpcPlacement(here, e.instance) != nullptr;
        }
        if (isNpc(e) && !placed && !(anyTalking && e.id == talking)) {
            stashNpcState(e);
            leaving[k] = 1;
            changed = true;
        }
    }
    if (changed) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < entities.size(); ++k) {
            if (leaving[k]) continue;
            if (kept != k) entities[kept] = std::move(entities[k]);
            ++kept;
        }
        entities.resize(kept);
    }

    const CombatRules& rules = content.config.combat;
    const int32_t scalePercent = base->scalePercent >= 0 ? base->scalePercent : rules.scalePercent;
    int32_t partyLevel = 1;
    for (const Player& p : players)
        if (const Entity* e = findEntity(p.entity); e && e->sheet) partyLevel = std::max(partyLevel, e->sheet->level);

    for (std::size_t i = 0; i < here->npcs.size(); ++i) {
        const NpcPlacement& placement = here->npcs[i];
        if (fast ? standing[i] != 0
                 : std::any_of(entities.begin(), entities.end(),
                               [&](const Entity& e) { return e.instance == placement.id; }))
            continue;
        auto member = std::find_if(party.begin(), party.end(),
                                   [&](const PartyMember& m) { return m.npc == placement.templateId; });
        if (member != party.end()) {
            // Only a companion sent home stands at its own placement again; one with the party, gone or
            // dead leaves it empty.
            if (member->status != PartyStatus::Dismissed || member->homeMap != map ||
                member->homeInstance != placement.id)
                continue;
        }
        const NpcState* stashed = findNpcState(npcStates, map, placement.id);
        if (stashed && stashed->combat && stashed->combat->fled) continue;
        // A composed placement is a copy of the base one with its id; when the id is the base's only one,
        // the cache holds its template.
        std::optional<NpcTemplate> own;
        const std::optional<NpcTemplate>* resolved = &own;
        if (const std::span<const uint32_t> at =
                fast ? caches.placementsWithId(content, *base, placement.id) : std::span<const uint32_t>{};
            at.size() == 1)
            resolved = &caches.templateOf(content, *base, at.front());
        else
            own = resolve(content, placement);
        if (!*resolved) continue;
        const NpcTemplate& npc = **resolved;
        // The crew map keeps companion placements for the ones sent home.
        if (member == party.end() && !content.config.crewMap.empty() && map == content.config.crewMap &&
            npc.companion)
            continue;

        const std::optional<uint32_t> id = takeEntityId();
        if (!id) break;  // the ids are used up: the rest of the map's people stay away too
        Entity e;
        e.id = *id;
        e.templateId = placement.templateId;
        e.instance = placement.id;
        e.pos = placement.pos;
        e.facing = placement.facing;
        CharacterSheet sheet = npcSheetFromTemplate(npc, content.stats);
        if (!npc.fixedLevel && scalePercent > 0 && sheet.level < partyLevel) {
            // A read world's party may stand at any level: the gain is taken wide and the level saturated.
            const int64_t gain = (int64_t{partyLevel} - sheet.level) * scalePercent / 100;
            if (gain >= 1) {
                sheet.level = saturate(sheet.level + gain);
                for (StatValue& s : sheet.skills)
                    if (s.value > 0)
                        s.value = static_cast<int32_t>(
                            std::min<int64_t>(s.value + saturate(saturate(gain) * rules.scaleSkillPerLevel), 95));
            }
        }
        e.sheet = std::move(sheet);
        e.inventory = npc.inventory;
        e.combat = makeCombatState(content, e, npc.hostile);
        if (stashed) {
            e.pos = stashed->pos;
            e.facing = stashed->facing;
            e.sheet = stashed->sheet;
            e.inventory = stashed->inventory;
            e.combat = stashed->combat;
        }
        entities.push_back(std::move(e));
        changed = true;
        if (fast) markStanding(withId(placement.id));
    }
    return changed ? ComposedMap{} : current;
}

const std::optional<NpcTemplate>& World::npcTemplateOf(const ContentDB& content, const Entity& entity) const {
    static const std::optional<NpcTemplate> kNone;
    if (caches.bypass) return caches.hold(content, plainNpcTemplateOf(*this, content, entity));
    if (entity.companion) {
        const PartyMember* member = findCompanionByEntity(entity.id);
        const MapDoc* home = member ? content.findMap(member->homeMap) : nullptr;
        if (!home) return kNone;
        const std::span<const uint32_t> at = caches.placementsWithId(content, *home, member->homeInstance);
        return at.empty() ? kNone : caches.templateOf(content, *home, at.front());
    }
    if (entity.instance.empty()) return kNone;
    // The composed map only ever drops placements of its base, so an id the base holds once names the
    // same placement in both.
    const MapDoc* base = content.findMap(map);
    if (!base) return kNone;
    // Asked for an entity of the list (the aggro scan asks for each on every tick), the answer is kept
    // for its slot.
    const std::less<const Entity*> below;
    const bool listed = !entities.empty() && !below(&entity, entities.data()) &&
                        below(&entity, entities.data() + entities.size());
    std::span<const uint32_t> at;
    if (listed) {
        const SimCaches::SlotPlacements placed = caches.slotPass(content, *base).at(
            static_cast<std::size_t>(&entity - entities.data()), entity.instance);
        if (placed.sole) return *placed.sole;
        at = placed.at;
    } else {
        at = caches.placementsWithId(content, *base, entity.instance);
    }
    if (at.empty()) return kNone;
    if (at.size() == 1) return caches.templateOf(content, *base, at.front());
    // Placements sharing an id: the composed map holds the first whose condition holds, and without any
    // the base's first answers.
    const ConditionContext ctx = conditionContext(content);
    for (const uint32_t i : at) {
        const std::optional<Condition>& when = base->npcs[i].visibleWhen;
        if (!when || when->evaluate(ctx)) return caches.templateOf(content, *base, i);
    }
    return caches.templateOf(content, *base, at.front());
}

NpcTemplatePass::NpcTemplatePass(const World& world, const ContentDB& content) : world_(world), content_(content) {
    if (world.caches.bypass) return;
    if (const MapDoc* base = content.findMap(world.map)) slots_ = world.caches.slotPass(content, *base);
}

const std::optional<NpcTemplate>& NpcTemplatePass::of(const Entity& entity) const {
    const std::vector<Entity>& list = world_.entities;
    const std::less<const Entity*> below;
    if (!slots_ || entity.companion || entity.instance.empty() || list.empty() || below(&entity, list.data()) ||
        !below(&entity, list.data() + list.size()))
        return world_.npcTemplateOf(content_, entity);
    const SimCaches::SlotPlacements placed =
        slots_->at(static_cast<std::size_t>(&entity - list.data()), entity.instance);
    return placed.sole ? *placed.sole : world_.npcTemplateOf(content_, entity);
}

bool World::isCharted(const WorldMapDoc& survey, TilePos cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= survey.width || cell.y >= survey.height) return false;
    const std::size_t index = static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(survey.width) +
                              static_cast<std::size_t>(cell.x);
    return index < charted.size() && charted[index] == '#';
}

void World::chartAround(const WorldMapDoc& survey, TilePos cell, int32_t radius) {
    const int64_t width = std::max(survey.width, 0);
    const int64_t height = std::max(survey.height, 0);
    charted.resize(static_cast<std::size_t>(width * height), '.');
    if (radius < 0) return;
    const int64_t r = radius;
    // Only the part of the square that lies on the map is walked, so a huge radius stays cheap.
    const int64_t y0 = std::max<int64_t>(0, int64_t{cell.y} - r), y1 = std::min(height - 1, int64_t{cell.y} + r);
    const int64_t x0 = std::max<int64_t>(0, int64_t{cell.x} - r), x1 = std::min(width - 1, int64_t{cell.x} + r);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) {
            const int64_t dx = x - cell.x, dy = y - cell.y;
            if (dx * dx + dy * dy <= r * (r + 1)) charted[static_cast<std::size_t>(y * width + x)] = '#';
        }
}

bool World::isSurveyLocationShown(const WorldMapDoc& survey, const SurveyLocation& location,
                                  const ConditionContext& context) const {
    if (location.visibleWhen && !location.visibleWhen->evaluate(context)) return false;
    return !location.hidden || isCharted(survey, location.pos);
}

}  // namespace qm
