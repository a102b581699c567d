// One host step broadcast to three guests over loopback through the real transport: each guest polls on a
// thread of its own and applies every step with handleHostMessage. A case's time is the latency from the
// host's step to the last guest having applied it (manual time); the median over every step is the
// counter "median_us" (target under 2 ms). Two cases: a step with no command and one with four moves. The
// run ends with both medians and the bytes of both step frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/sim/bench_world.h"
#include "content/content_db.h"
#include "net/lockstep.h"
#include "net/transport.h"
#include "sim/world.h"

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSide = 24;
constexpr int kGuests = 3;

ContentDB openGround() {
    ContentDB c = bench::openGround(4242, kSide);
    c.maps.at("plain").spawns = {{"player_start", {4, 4}}};
    return c;
}

World fourPlayers(const ContentDB& content) {
    NewGameResult made = World::newGame(content, "plain", 4, 7);
    if (!made.world) throw std::runtime_error(made.error);
    return std::move(*made.world);
}

// Four moves, one per player, to tiles on alternate sides so every step's moves are accepted.
std::vector<net::PendingCommand> fourMoves(uint64_t round) {
    std::vector<net::PendingCommand> moves;
    for (uint8_t p = 0; p < 4; ++p) {
        const int32_t x = round % 2 == 0 ? 18 : 3;
        moves.push_back({p, cmd::MovePlayer{TilePos{x, 3 + 4 * p}}});
    }
    return moves;
}

struct Guest {
    net::NetClient client;
    net::ClientSession session;
    World world;
    std::atomic<uint64_t> applied{0};
    std::atomic<bool> drifted{false};
    std::thread thread;
};

struct Table {
    ContentDB content = openGround();
    net::HostSession host;
    World hostWorld = fourPlayers(content);
    std::vector<std::unique_ptr<Guest>> guests;
    std::atomic<bool> stop{false};
    uint64_t steps = 0;

    Table() {
        if (host.host->start(0, "127.0.0.1")) throw std::runtime_error("can't listen");
        const std::string url = "ws://127.0.0.1:" + std::to_string(host.host->port());
        int opened = 0;
        for (int i = 0; i < kGuests; ++i) {
            auto g = std::make_unique<Guest>();
            g->world = hostWorld;
            g->session.welcomed = true;
            g->session.player = static_cast<uint8_t>(i + 1);
            g->client.connect(url);
            guests.push_back(std::move(g));
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (opened < kGuests && Clock::now() < deadline) {
            for (const net::NetEvent& e : host.host->poll()) {
                if (e.kind != net::NetEventKind::Open) continue;
                host.host->admit(e.clientId);  // as a welcome would, so the steps reach it
                ++opened;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (opened < kGuests) throw std::runtime_error("guests did not connect");
        for (auto& g : guests) {
            Guest* guest = g.get();
            guest->thread = std::thread([this, guest] {
                while (!stop.load(std::memory_order_relaxed)) {
                    for (const net::NetEvent& e : guest->client.poll()) {
                        if (e.kind != net::NetEventKind::Message) continue;
                        const net::GuestUpdate u = net::handleHostMessage(guest->session, e.text, guest->world, content);
                        if (u.outOfSync) guest->drifted = true;
                        guest->applied.fetch_add(1, std::memory_order_release);
                    }
                    std::this_thread::yield();
                }
            });
        }
    }
    ~Table() {
        stop = true;
        for (auto& g : guests) g->thread.join();
    }

    // One step out, and the time until every guest has applied it.
    double stepSeconds(bool withCommands) {
        if (withCommands) host.pending = fourMoves(steps);
        const auto start = Clock::now();
        net::HostStep step = net::hostStep(host, hostWorld, content);
        host.host->broadcast(step.frame);
        ++steps;
        for (auto& g : guests)
            while (g->applied.load(std::memory_order_acquire) < steps) std::this_thread::yield();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

size_t frameBytes[2] = {0, 0};
size_t frameCommands[2] = {0, 0};
double medianUs[2] = {0, 0};

void runSteps(benchmark::State& state, bool withCommands) {
    Table table;
    std::vector<double> latencies;
    latencies.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const double seconds = table.stepSeconds(withCommands);
        latencies.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(latencies.begin(), latencies.end());
    medianUs[withCommands] = latencies.empty() ? 0.0 : latencies[latencies.size() / 2] * 1e6;
    state.counters["median_us"] = medianUs[withCommands];
    bool drifted = false;
    for (auto& g : table.guests) drifted |= g->drifted.load();
    if (drifted) state.SkipWithError("a guest went out of sync");
    // The frame of the same kind of step, measured outside the timing.
    if (withCommands) table.host.pending = fourMoves(table.steps);
    table.hostWorld.tick = 1;  // off the hash interval, so the frame holds no hash
    const net::HostStep sample = net::hostStep(table.host, table.hostWorld, table.content);
    frameBytes[withCommands] = sample.frame.size();
    frameCommands[withCommands] = sample.accepted.size();
    state.counters["frameBytes"] = static_cast<double>(sample.frame.size());
}

void BM_StepToThreeGuests(benchmark::State& state) { runSteps(state, false); }
void BM_StepWithFourCommandsToThreeGuests(benchmark::State& state) { runSteps(state, true); }

BENCHMARK(BM_StepToThreeGuests)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_StepWithFourCommandsToThreeGuests)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("median step latency to the last of three guests: %.0f us with no command, %.0f us with four "
                "commands (target under 2000 us)\n",
                qm::medianUs[0], qm::medianUs[1]);
    std::printf("step frame bytes: %zu with no command, %zu with %zu commands\n", qm::frameBytes[0], qm::frameBytes[1],
                qm::frameCommands[1]);
    return 0;
}
