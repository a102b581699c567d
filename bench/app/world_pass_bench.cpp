// One frame of the world pass (the session's render, overlays included, before present) on the sample
// adventure's busiest map, in a 640x360 window with the software renderer on SDL's dummy video driver.
// 30 frames warm up, then 300 are timed one by one in CPU time; the median and the 95th percentile are
// reported, with the renderer calls of one frame counted on a recorder. The world ticks between frames,
// outside the timing, so walkers move and the clock runs as in play.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/window.h"
#include "content/directory_vfs.h"
#include "render/canvas.h"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 300;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The map with the most NPCs and objects placed on it.
std::string busiestMap(const qm::ContentDB& content) {
    std::string best;
    std::size_t most = 0;
    for (const auto& [id, map] : content.maps) {
        const std::size_t n = map.npcs.size() + map.objects.size();
        if (best.empty() || n > most) {
            best = id;
            most = n;
        }
    }
    return best;
}

void WorldPassFrame(benchmark::State& state) {
    const std::string data = std::string(QM_SOURCE_DIR) + "/game-data";
    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(data));
    const std::string map = busiestMap(loaded.content);
    auto made = qm::game::createGame(std::move(loaded.content), map, 1, 7, std::string(QM_SOURCE_DIR) + "/assets");
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return;
    }
    qm::game::Game game = std::move(std::get<qm::game::Game>(made));
    auto window = qm::createWindow("bench", 640, 360, "software", false);
    if (auto* error = std::get_if<std::string>(&window)) {
        state.SkipWithError(error->c_str());
        return;
    }
    const std::unique_ptr<qm::Window>& w = std::get<std::unique_ptr<qm::Window>>(window);
    qm::Canvas canvas(w->renderer, 640, 360);
    game.screen = qm::game::Screen::Playing;
    uint64_t clock = 1000;
    game.frozenClock = clock;
    const auto step = [&] {
        clock += 33;
        game.frozenClock = clock;
        game.update(1.0 / 30.0);
    };
    for (int i = 0; i < kWarmUp; ++i) {
        step();
        game.render(canvas);
    }

    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        const double start = cpuSeconds();
        game.render(canvas);
        frames.push_back(cpuSeconds() - start);
        state.SetIterationTime(frames.back());
    }

    qm::DrawRecorder recorder;
    recorder.glyphs = true;
    canvas.recorder = &recorder;
    step();
    game.render(canvas);
    canvas.recorder = nullptr;
    std::size_t calls = 0;
    for (const qm::DrawRecord& r : recorder.records) calls += r.kind == qm::DrawKind::Text ? 0 : 1;

    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p95 = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.counters["median_ms"] = median * 1e3;
    state.counters["p95_ms"] = p95 * 1e3;
    state.counters["calls_per_frame"] = static_cast<double>(calls);
    std::cout << "map " << map << ": median " << median * 1e3 << " ms (target at most 2), p95 " << p95 * 1e3
              << " ms, " << calls << " renderer calls per frame\n";
}
BENCHMARK(WorldPassFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "SDL_Init: " << SDL_GetError() << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
