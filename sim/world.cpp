#include "sim/world.h"

#include <algorithm>

#include "content/content_db.h"

namespace qm {

namespace {

template <class List>
auto findById(List& entities, uint32_t id) -> decltype(entities.data()) {
    auto it = std::lower_bound(entities.begin(), entities.end(), id,
                               [](const Entity& e, uint32_t wanted) { return e.id < wanted; });
    return it != entities.end() && it->id == id ? &*it : nullptr;
}

// Every attribute and skill at its definition's default.
CharacterSheet freshSheet(const StatsDoc& stats) {
    CharacterSheet sheet;
    for (const StatDef& def : stats.attributes) sheet.attributes.push_back({def.id, def.defaultValue});
    for (const StatDef& def : stats.skills) sheet.skills.push_back({def.id, def.defaultValue});
    return sheet;
}

}  // namespace

Entity* World::findEntity(uint32_t id) { return findById(entities, id); }
const Entity* World::findEntity(uint32_t id) const { return findById(entities, id); }

Player* World::findPlayer(uint8_t id) {
    for (Player& p : players)
        if (p.id == id) return &p;
    return nullptr;
}
const Player* World::findPlayer(uint8_t id) const { return const_cast<World*>(this)->findPlayer(id); }

NewGameResult World::newGame(const ContentDB& content, const std::string& startMap, uint32_t playerCount,
                             uint64_t seed) {
    NewGameResult result;
    const MapDoc* map = content.findMap(startMap);
    if (!map) {
        result.error = "unknown map '" + startMap + "'";
        return result;
    }
    if (playerCount == 0 || playerCount > 4) {
        result.error = "player count must be 1 to 4";
        return result;
    }
    World world;
    world.rng.seed(seed, kWorldStreamNumber);
    world.seed = seed;
    TilePos spawn{map->width / 2, map->height / 2};
    for (const SpawnPoint& s : map->spawns)
        if (s.id == content.config.playerSpawn) {
            spawn = s.pos;
            break;
        }
    for (uint32_t i = 0; i < playerCount; ++i) {
        Entity e;
        e.id = world.nextEntityId++;
        e.templateId = content.config.playerTemplate;
        e.pos = spawn;
        e.sheet = freshSheet(content.stats);
        e.inventory = content.config.startingKit;
        e.inventory->water = content.config.startingWater;
        e.combat = CombatState{};
        world.players.push_back({static_cast<uint8_t>(i), e.id});
        world.entities.push_back(std::move(e));
    }
    if (content.worldMap.start) world.worldPos = *content.worldMap.start;
    world.map = startMap;
    world.visitedMaps.push_back(startMap);
    result.world = std::move(world);
    return result;
}

std::vector<SimEvent> World::advanceTick(const ContentDB&) {
    ++tick;
    return {};
}

}  // namespace qm
