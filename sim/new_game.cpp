// A new game and a player joining one under way. Both build the same fresh character: the player
// template, a new sheet, the starting kit with the configured water, full health.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/shown_text.h"
#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/world.h"

namespace qm {

namespace {

constexpr uint32_t kMaxPlayers = 4;

Entity newPlayerCharacter(uint32_t id, const ContentDB& content) {
    Entity e;
    e.id = id;
    e.templateId = content.config.playerTemplate;
    e.facing = Facing::South;
    e.sheet = newCharacterSheet(content.stats);
    e.inventory = content.config.startingKit;
    // The configured water wins over whatever the kit lists.
    e.inventory->water = content.config.startingWater;
    e.combat = makeCombatState(content, e, false);
    return e;
}

}  // namespace

NewGameResult World::newGame(const ContentDB& content, const std::string& startMap, uint32_t playerCount,
                             uint64_t seed) {
    NewGameResult result;
    if (!content.findMap(startMap)) {
        result.error = "unknown map '" + escapeControlBytes(startMap) + "'";
        return result;
    }
    if (playerCount == 0 || playerCount > kMaxPlayers) {
        result.error = "player count must be 1 to " + std::to_string(kMaxPlayers);
        return result;
    }
    World world;
    world.rng.seed(seed, kWorldStreamNumber);
    world.seed = seed;
    for (uint32_t i = 0; i < playerCount; ++i) {
        // A new world's counter starts at 1.
        Entity e = newPlayerCharacter(*world.takeEntityId(), content);
        world.players.push_back({static_cast<uint8_t>(i), e.id});
        world.entities.push_back(std::move(e));
    }
    if (content.worldMap.start) world.worldPos = *content.worldMap.start;
    if (std::optional<std::string> error = world.enterMap(content, startMap, content.config.playerSpawn)) {
        result.error = std::move(*error);
        return result;
    }
    result.world = std::move(world);
    return result;
}

std::optional<uint8_t> World::addPlayer(const ContentDB& content) {
    if (players.size() >= kMaxPlayers) return std::nullopt;
    const std::optional<uint32_t> newId = takeEntityId();
    if (!newId) return std::nullopt;
    Entity e = newPlayerCharacter(*newId, content);

    const Entity* host = players.empty() ? nullptr : findEntity(players.front().entity);
    const int64_t hostXp = host && host->sheet ? host->sheet->xp : 0;

    const ComposedMap current = currentMap(content);
    if (const MapDoc* m = current.get()) {
        const WalkGrid grid = walkGrid(content, *m, 0, std::nullopt);
        std::vector<TilePos> occupied;
        occupied.reserve(entities.size());
        for (const Entity& other : entities) occupied.push_back(other.pos);
        const TilePos start = host ? host->pos : TilePos{m->width / 2, m->height / 2};
        // Without a free tile the newcomer still joins, at the corner.
        if (const NearestTile free = nearestFreeTile(grid, start, occupied); free.found) e.pos = free.tile;
    }

    const uint8_t slot = static_cast<uint8_t>(players.size());
    const uint32_t id = e.id;
    players.push_back({slot, id});
    entities.push_back(std::move(e));

    const int32_t percent = content.config.coopJoinXpPercent;
    if (hostXp > 0 && percent > 0) grantXp(content, id, static_cast<int32_t>(hostXp * percent / 100));

    Entity* joined = findEntity(id);
    if (joined && joined->inventory) {
        const Inventory& kit = content.config.joinKit;
        Inventory& inv = *joined->inventory;
        for (const ItemStack& stack : kit.items) addItem(inv.items, content, stack.item, stack.count);
        inv.water += kit.water;
        // Head and trinket are left off: only weapon and armour come ready to wear.
        if (!kit.weapon.empty()) inv.weapon = kit.weapon;
        if (!kit.armor.empty()) inv.armor = kit.armor;
    }
    return slot;
}

}  // namespace qm
