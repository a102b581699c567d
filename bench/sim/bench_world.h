// The benchmarks' headless worlds: open ground of floor tiles, with walkers who pace stretches of rows of
// their own, none wandering by itself and none blocking another.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm::bench {

// Stretches of kStretch tiles, one walker each, on every other row.
constexpr int32_t kStretch = 8;

inline ContentDB openGround(uint64_t generation, int32_t side) {
    ContentDB c;
    c.generation = generation;
    TileDef floor;
    floor.id = "floor";
    c.tiles.emplace("floor", floor);
    MapDoc m("plain", "Plain", side, side, "");
    m.tileKeys = {{"g", "floor"}};
    m.layers.ground.assign(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), 'g'));
    m.spawns = {{"player_start", {1, side - 2}}};
    c.maps.emplace("plain", m);
    c.config.playerSpawn = "player_start";
    c.config.playerTemplate = "player";
    return c;
}

inline World newWorld(const ContentDB& content, uint32_t players) {
    NewGameResult r = World::newGame(content, "plain", players, 7);
    if (!r.world) throw std::runtime_error(r.error);
    return std::move(*r.world);
}

// Walker i paces tiles 1..kStretch-2 of stretch (i mod per row) on row 1 + 2 x (i / per row).
inline void addWalkers(ContentDB& content, int32_t count, int32_t side) {
    NpcTemplate walker;
    walker.id = "walker";
    walker.name = "Walker";
    content.npcs.emplace("walker", walker);
    MapDoc& m = content.maps.at("plain");
    const int32_t perRow = side / kStretch;
    for (int32_t i = 0; i < count; ++i) {
        NpcPlacement p;
        p.id = "walker_" + std::to_string(i);
        p.templateId = "walker";
        p.pos = {(i % perRow) * kStretch + 1, 1 + 2 * (i / perRow)};
        m.npcs.push_back(p);
    }
}

inline std::vector<TilePos> pace(TilePos from) {
    const int32_t start = from.x / kStretch * kStretch;
    const int32_t to = from.x - start < kStretch / 2 ? start + kStretch - 2 : start + 1;
    std::vector<TilePos> path;
    for (int32_t x = from.x; x != to;) {
        x += to > x ? 1 : -1;
        path.push_back({x, from.y});
    }
    return path;
}

inline void keepWalking(World& world) {
    for (Entity& e : world.entities)
        if (!e.instance.empty() && e.templateId == "walker" && e.path.empty()) e.path = pace(e.pos);
}

}  // namespace qm::bench
