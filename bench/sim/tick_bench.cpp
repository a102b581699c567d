// Ticks per second of a headless world on a 64 x 64 map: 50 NPCs walking the paths the benchmark gives
// them (none wanders by itself), and a fight of six (one player who passes every turn, five hostile NPCs
// who walk up and hit). Peak memory (the process's maximum resident set, KiB) is reported with each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm {
namespace {

constexpr int32_t kSide = 64;

double peakRssKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

ContentDB openGround(uint64_t generation) {
    ContentDB c;
    c.generation = generation;
    TileDef floor;
    floor.id = "floor";
    c.tiles.emplace("floor", floor);
    MapDoc m("plain", "Plain", kSide, kSide, "");
    m.tileKeys = {{"g", "floor"}};
    m.layers.ground.assign(kSide, std::string(kSide, 'g'));
    m.spawns = {{"player_start", {1, kSide - 2}}};
    c.maps.emplace("plain", m);
    c.config.playerSpawn = "player_start";
    c.config.playerTemplate = "player";
    return c;
}

World newWorld(const ContentDB& content, uint32_t players) {
    NewGameResult r = World::newGame(content, "plain", players, 7);
    if (!r.world) throw std::runtime_error(r.error);
    return std::move(*r.world);
}

// Each walker has a row of its own and paces it end to end.
std::vector<TilePos> pace(TilePos from) {
    std::vector<TilePos> path;
    const int32_t to = from.x < kSide / 2 ? kSide - 3 : 2;
    for (int32_t x = from.x; x != to;) {
        x += to > x ? 1 : -1;
        path.push_back({x, from.y});
    }
    return path;
}

void BM_TickWalkers(benchmark::State& state) {
    ContentDB content = openGround(1001);
    NpcTemplate walker;
    walker.id = "walker";
    walker.name = "Walker";
    content.npcs.emplace("walker", walker);
    MapDoc& m = content.maps.at("plain");
    for (int32_t i = 0; i < 50; ++i) {
        NpcPlacement p;
        p.id = "walker_" + std::to_string(i);
        p.templateId = "walker";
        p.pos = {2 + (i % 3) * 20, 2 + i};
        m.npcs.push_back(p);
    }
    World world = newWorld(content, 1);
    size_t events = 0;
    for (auto _ : state) {
        for (Entity& e : world.entities)
            if (!e.instance.empty() && e.path.empty()) e.path = pace(e.pos);
        events += world.advanceTick(content).size();
    }
    benchmark::DoNotOptimize(events);
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["events/tick"] = static_cast<double>(events) / static_cast<double>(state.iterations());
    state.counters["peakRSS_KiB"] = peakRssKib();
}
BENCHMARK(BM_TickWalkers);

void BM_TickFight(benchmark::State& state) {
    ContentDB content = openGround(1002);
    content.config.combat.hpBase = 1000000;  // nobody falls: the fight runs for the whole benchmark
    NpcTemplate raider;
    raider.id = "raider";
    raider.name = "Raider";
    raider.hostile = true;
    content.npcs.emplace("raider", raider);
    MapDoc& m = content.maps.at("plain");
    for (int32_t i = 0; i < 5; ++i) {
        NpcPlacement p;
        p.id = "raider_" + std::to_string(i);
        p.templateId = "raider";
        p.pos = {4 + 2 * i, kSide - 6};
        m.npcs.push_back(p);
    }
    const World start = newWorld(content, 1);
    World world = start;
    const uint32_t player = world.players.front().entity;
    int64_t restarts = 0;
    int64_t fightTicks = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        if (world.isTurnOf(player)) world.submit(content, cmd::EndTurn{}, 0);
        for (const SimEvent& e : world.advanceTick(content)) turns += std::holds_alternative<ev::TurnStarted>(e);
        if (world.battle) ++fightTicks;
        else if (world.tick > start.tick + 60) {
            world = start;
            ++restarts;
        }
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["inFight%"] = 100.0 * static_cast<double>(fightTicks) / static_cast<double>(state.iterations());
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["turns"] = static_cast<double>(turns);
    state.counters["fighters"] = world.battle ? static_cast<double>(world.battle->order.size()) : 0.0;
    state.counters["peakRSS_KiB"] = peakRssKib();
}
BENCHMARK(BM_TickFight);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
