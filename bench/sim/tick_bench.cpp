// The world tick of a headless world.
// - Walkers: 10, 50, 200 and 1,000 NPCs on a 128 x 128 map, each pacing a stretch of a row of its own (none
//   wanders by itself, none blocks another), so the cost per walker shows whether the tick grows linearly.
// - A fight of six (one player who passes every turn, five hostile NPCs who walk up and hit).
// - The case the tick is there for: 50 walkers and that fight in one world.
// - The worst single tick of the fight on a 256 x 256 map, over 20,000 ticks, beside the mean, warm (in this
//   process, after a fight on the same content ran to its end).
// The run ends with two figures measured outside the framework:
// - the per-walker ratio (1,000 walkers against 50), from rounds that time the two worlds in alternation,
//   so that a change of load on a shared machine falls on both sides alike;
// - the worst tick cold: the same fight in a fresh process each time (this program started again with
//   --cold-worst-tick), where the first fight turn meets empty caches and untouched memory.
// Memory is left out: the process-wide peak says nothing about one case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/sim/bench_world.h"
#include "content/content_db.h"
#include "sim/world.h"

namespace qm {
namespace {

using namespace bench;

// Five raiders a few tiles from the player's spawn, hard enough that nobody falls.
void addRaiders(ContentDB& content, int32_t side) {
    content.config.combat.hpBase = 1000000;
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
        p.pos = {4 + 2 * i, side - 6};
        m.npcs.push_back(p);
    }
}

// One tick of the fight world: the player passes, and the fight starts again once it is over.
struct FightDriver {
    const ContentDB& content;
    const World start;
    World world;
    uint32_t player;
    int64_t restarts = 0;
    int64_t fightTicks = 0;
    int64_t turns = 0;

    FightDriver(const ContentDB& c, World w) : content(c), start(w), world(std::move(w)) {
        player = world.players.front().entity;
    }
    void step() {
        if (world.isTurnOf(player)) world.submit(content, cmd::EndTurn{}, 0);
        keepWalking(world);
        for (const SimEvent& e : world.advanceTick(content)) turns += std::holds_alternative<ev::TurnStarted>(e);
        if (world.battle) ++fightTicks;
        else if (world.tick > start.tick + 60) {
            world = start;
            ++restarts;
        }
    }
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["ticks/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["inFight%"] = 100.0 * static_cast<double>(fightTicks) / n;
        state.counters["restarts"] = static_cast<double>(restarts);
        state.counters["turns"] = static_cast<double>(turns);
    }
};

void BM_TickWalkers(benchmark::State& state) {
    constexpr int32_t kSide = 128;
    const int32_t count = static_cast<int32_t>(state.range(0));
    ContentDB content = openGround(1000 + static_cast<uint64_t>(count), kSide);
    addWalkers(content, count, kSide);
    World world = newWorld(content, 1);
    size_t events = 0;
    for (auto _ : state) {
        keepWalking(world);
        events += world.advanceTick(content).size();
    }
    benchmark::DoNotOptimize(events);
    const double n = static_cast<double>(state.iterations());
    state.counters["ticks/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["ns/walker"] =
        benchmark::Counter(n * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["events/tick"] = static_cast<double>(events) / n;
}
BENCHMARK(BM_TickWalkers)->Arg(10)->Arg(50)->Arg(200)->Arg(1000);

void BM_TickFight(benchmark::State& state) {
    ContentDB content = openGround(1101, 64);
    addRaiders(content, 64);
    FightDriver fight(content, newWorld(content, 1));
    for (auto _ : state) fight.step();
    fight.report(state);
}
BENCHMARK(BM_TickFight);

void BM_TickWalkersAndFight(benchmark::State& state) {
    constexpr int32_t kSide = 128;
    ContentDB content = openGround(1102, kSide);
    addWalkers(content, 50, kSide);
    addRaiders(content, kSide);
    FightDriver fight(content, newWorld(content, 1));
    for (auto _ : state) fight.step();
    fight.report(state);
}
BENCHMARK(BM_TickWalkersAndFight);

double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Each iteration is one tick, timed alone, so the slowest one shows. The thread's own CPU time is the
// measure that counts on a shared machine (a tick preempted halfway is not a slow tick); the wall-clock
// worst is reported beside it.
struct WorstTick {
    double cpu = 0;
    double wall = 0;
    double total = 0;
    int64_t ticks = 0;

    void time(FightDriver& fight) {
        const double c0 = threadMicros();
        const auto t0 = std::chrono::steady_clock::now();
        fight.step();
        const double w = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        const double c = threadMicros() - c0;
        cpu = std::max(cpu, c);
        wall = std::max(wall, w);
        total += c;
        ++ticks;
    }
};

constexpr int32_t kWorstSide = 256;
constexpr int64_t kWorstTicks = 20000;

ContentDB worstTickContent() {
    ContentDB content = openGround(1103, kWorstSide);
    addRaiders(content, kWorstSide);
    return content;
}

void BM_FightWorstTick256Warm(benchmark::State& state) {
    const ContentDB content = worstTickContent();
    {
        FightDriver first(content, newWorld(content, 1));
        for (int64_t i = 0; i < kWorstTicks; ++i) first.step();
    }
    FightDriver fight(content, newWorld(content, 1));
    WorstTick worst;
    for (auto _ : state) worst.time(fight);
    fight.report(state);
    state.counters["worst_us"] = worst.cpu;
    state.counters["worstWall_us"] = worst.wall;
    state.counters["mean_us"] = worst.total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightWorstTick256Warm)->Iterations(kWorstTicks);

// The cold run's body: one fight in this fresh process; prints the worst tick's CPU microseconds.
int coldWorstTick() {
    const ContentDB content = worstTickContent();
    FightDriver fight(content, newWorld(content, 1));
    WorstTick worst;
    for (int64_t i = 0; i < kWorstTicks; ++i) worst.time(fight);
    std::printf("%.3f\n", worst.cpu);
    return 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printColdWorstTick(const char* self) {
    constexpr int kRuns = 7;
    std::vector<double> worst;
    for (int i = 0; i < kRuns; ++i) {
        const std::string command = std::string("'") + self + "' --cold-worst-tick";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return;
        double us = 0;
        const bool read = std::fscanf(out, "%lf", &us) == 1;
        if (pclose(out) == 0 && read) worst.push_back(us);
    }
    if (worst.empty()) return;
    std::printf("Worst fight tick on 256 x 256, cold (a fresh process each, median of %zu): %.1f us CPU (target at "
                "most 500)\n",
                worst.size(), median(worst));
}

// CPU seconds per walker-tick of `count` walkers over `ticks` ticks.
double walkerTickSeconds(ContentDB& content, World& world, int32_t count, int ticks) {
    const double c0 = threadMicros();
    size_t events = 0;
    for (int i = 0; i < ticks; ++i) {
        keepWalking(world);
        events += world.advanceTick(content).size();
    }
    benchmark::DoNotOptimize(events);
    return (threadMicros() - c0) / 1e6 / (static_cast<double>(ticks) * count);
}

void printWalkerRatio() {
    constexpr int32_t kSide = 128;
    ContentDB few = openGround(1050, kSide);
    addWalkers(few, 50, kSide);
    ContentDB many = openGround(1051, kSide);
    addWalkers(many, 1000, kSide);
    World fewWorld = newWorld(few, 1);
    World manyWorld = newWorld(many, 1);
    walkerTickSeconds(few, fewWorld, 50, 200);  // first touches out of the way
    walkerTickSeconds(many, manyWorld, 1000, 20);
    constexpr int kRounds = 15;
    std::vector<double> ratios;
    for (int r = 0; r < kRounds; ++r) {
        const double a = walkerTickSeconds(few, fewWorld, 50, 400);
        const double b = walkerTickSeconds(many, manyWorld, 1000, 20);
        if (a > 0) ratios.push_back(b / a);
    }
    std::printf("CPU time per walker, 1000 walkers against 50: %.3f (target at most 1.5), median of %zu "
                "alternating rounds\n",
                median(ratios), ratios.size());
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--cold-worst-tick") == 0) return qm::coldWorstTick();
    benchmark::Initialize(&argc, argv);
    qm::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    qm::printWalkerRatio();
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    qm::printColdWorstTick(n > 0 ? self : argv[0]);
    benchmark::Shutdown();
    return 0;
}
