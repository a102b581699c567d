// Two late steps of the map tick. The walk-up: an NPC named by a `talk` effect walks to player 0's
// character, talks when it stands beside it (or cannot get closer, or has tried for 900 ticks), and walks
// home once the conversation is over; `pendingTalkTicks` holds the phase (0..899 walking, 900 talking, -1
// going home). Tended ground: a player crossing a tended kind of ground with the right tool leaves a decal
// on each tile, counted once per tile and shape.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/validate/npc_templates.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

constexpr int32_t kTalkNow = 900;

const NpcPlacement* placementOf(const MapDoc& map, const std::string& instance) {
    for (const NpcPlacement& p : map.npcs)
        if (p.id == instance) return &p;
    return nullptr;
}

void startPath(Entity& npc, std::vector<TilePos> path, std::vector<SimEvent>& events) {
    npc.path = std::move(path);
    npc.stepCooldown = 0;
    events.push_back(ev::PathStarted{static_cast<int32_t>(npc.id), npc.path});
}

}  // namespace

void World::runPendingTalk(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events) {
    if (pendingTalk.empty() || conversation || trade || battle) return;
    const Player* slot = findPlayer(0);
    if (!slot) return;
    std::vector<uint32_t> npcs;
    for (const Entity& e : entities)
        if (e.instance == pendingTalk && !(e.combat && e.combat->dead)) npcs.push_back(e.id);

    if (pendingTalkTicks < 0) {
        for (const uint32_t id : npcs)
            for (const NpcPlacement& home : map.npcs) {
                Entity* npc = findEntity(id);
                if (home.id != pendingTalk || !npc || home.pos == npc->pos) continue;
                PathResult p = findPath(walkGrid(content, map, id, home.pos), npc->pos, home.pos);
                if (p.found && !p.steps.empty()) startPath(*npc, std::move(p.steps), events);
            }
        pendingTalk.clear();
        pendingTalkTicks = 0;
        return;
    }

    for (const uint32_t id : npcs) {
        Entity* npc = findEntity(id);
        if (!npc) continue;
        const Entity* leader = findEntity(slot->entity);
        if (leader && tileDistance(npc->pos, leader->pos) > 1 && pendingTalkTicks < kTalkNow) {
            ++pendingTalkTicks;
            if (!npc->path.empty()) return;
            PathResult p = findPath(walkGrid(content, map, id, leader->pos), npc->pos, leader->pos);
            if (p.found) {
                // The last tile is the leader's own.
                if (p.steps.size() > 1) {
                    p.steps.pop_back();
                    startPath(*npc, std::move(p.steps), events);
                }
                return;
            }
        }
        pendingTalkTicks = kTalkNow;
        const NpcPlacement* home = placementOf(map, npc->instance);
        if (!home) continue;
        Diagnostics scratch;
        const std::optional<NpcTemplate> npcTemplate = resolveNpcTemplate(content, *home, scratch, "", "");
        if (!npcTemplate || npcTemplate->dialogue.empty()) continue;
        if (npc->pos != home->pos) {
            pendingTalkTicks = -1;
        } else {
            pendingTalkTicks = 0;
            pendingTalk.clear();
        }
        npc->path.clear();
        startConversation(content, 0, id, npcTemplate->dialogue, events);
        return;
    }
}

void World::tendGround(const ContentDB& content) {
    if (content.config.tending.empty() || battle) return;
    // Fetched again: the fight step may have changed what the map shows.
    const ComposedMap composed = currentMap(content);
    const MapDoc* m = composed.get();
    if (!m) return;
    for (const Player& p : players) {
        const Entity* e = findEntity(p.entity);
        if (!e || !isActiveCombatant(*e) || !e->inventory) continue;
        const std::string* floor = m->tileAt(MapLayer::Floor, e->pos);
        const std::string* ground = floor && !floor->empty() ? floor : m->tileAt(MapLayer::Ground, e->pos);
        if (!ground) continue;
        const std::string tile = *ground;
        const TilePos at = e->pos;
        for (const TendedGround& t : content.config.tending) {
            if (t.tile != tile) continue;
            if (!t.tool.empty() && countItem(e->inventory->items, t.tool) < 1) continue;
            if (!t.zone.empty()) {
                auto zone = std::find_if(m->zones.begin(), m->zones.end(), [&](const Zone& z) { return z.id == t.zone; });
                if (zone == m->zones.end() || !zone->contains(at)) continue;
            }
            const bool marked = std::any_of(decals.begin(), decals.end(), [&](const Decal& d) {
                return d.map == map && d.pos == at && d.shape == t.shape;
            });
            if (marked) continue;
            decals.push_back({map, at, t.color, t.shape});
            if (!t.countVar.empty()) setVariable(content, t.countVar, variableValue(this, content, t.countVar) + 1);
        }
    }
}

}  // namespace qm
