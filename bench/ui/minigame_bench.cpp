// One frame of the valves minigame, the kind with the most polygons (four gauges and four wheels, some four
// hundred triangles), update and drawing together, at 640x360: on the software renderer (SDL's offscreen
// video driver, each frame flushed so the polygons are really filled) and on a canvas that only records.
// The player holds the button on a wrong wheel throughout, so a wheel is always turning, its gauge spikes
// every 1.2 s and sparks fly. 30 frames warm up, then 500 are timed one by one in CPU time; each case
// prints its median and 95th percentile against the target of 1 ms a frame. On the software renderer every
// third frame is also recorded call by call and those calls are made again straight into SDL (see
// bench/sdl_replay.h), timed the same way, and the case prints its median against that bare program's,
// and against the same calls without the canvas's read-backs and write-backs, with the read-backs a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/sdl_replay.h"
#include "content/directory_vfs.h"
#include "render/canvas.h"
#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/minigames/minigame.h"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 500;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The software renderer's window and the game's font; the font's textures live on this canvas, which the
// recording case borrows them from.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<qm::Canvas> canvas;
    qm::Font font;
    std::string error;

    Screen() {
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 360, 0);
        if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            error = std::string("no software renderer: ") + SDL_GetError();
            return;
        }
        canvas.emplace(renderer, 640, 360);
        auto loaded = qm::loadFont(*canvas, qm::platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/assets"),
                                   "fonts", "quillmar");
        if (auto* message = std::get_if<std::string>(&loaded)) error = *message;
        else font = std::get<qm::Font>(std::move(loaded));
    }
    ~Screen() {
        canvas.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
    }
};

// Made after SDL starts and destroyed before it stops.
Screen* gScreen = nullptr;
Screen& screen() { return *gScreen; }

qm::game::UiStyle style(const qm::Font& font) {
    qm::game::UiStyle s;
    s.font = &font;
    s.text = qm::game::rgba(230, 220, 200);
    s.textDim = qm::game::rgba(161, 154, 140);
    s.background = qm::game::rgba(20, 18, 16);
    s.frame = qm::game::rgba(120, 100, 80);
    s.frameDark = qm::game::rgba(54, 45, 36);
    s.checkTag = qm::game::rgba(200, 180, 90);
    s.worldTag = qm::game::rgba(90, 160, 200);
    s.highlight = qm::game::rgba(255, 255, 240);
    return s;
}

void runFrames(benchmark::State& state, qm::Canvas& canvas, qm::DrawRecorder* recorder, const char* label) {
    Screen& s = screen();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const qm::game::UiStyle look = style(s.font);
    uint64_t clock = 100000;
    qm::game::Minigame game("valves", "The Rainmaker", 0, 3, clock, {});
    // The wheel shut second is never the first: holding on it turns it, spikes it, and starts again.
    const float wx = 110.0f + 75.0f + 90.0f * static_cast<float>(game.values[1]);
    qm::game::UiInput input;
    input.x = wx;
    input.y = 36.0f + 150.0f;
    std::vector<std::string> sounds;
    std::size_t polygons = 0;
    const auto prepare = [&] {
        clock += 16;
        sounds.clear();
        if (recorder != nullptr) recorder->clear();
    };
    // SDL queues its drawing: the frame ends by having it done, so that no frame (nor replay) leaves its work
    // to the next.
    const auto draw = [&] {
        canvas.beginFrame(qm::game::rgba(0, 0, 0));
        game.update(canvas, look, input, true, clock, sounds);
        canvas.flush();
        if (canvas.renderer != nullptr) qm::bench::finishFrame(canvas.renderer);
    };
    for (int i = 0; i < kWarmUp; ++i) {
        prepare();
        draw();
    }

    std::vector<double> frames;
    std::vector<double> bare;
    std::vector<double> drawing;
    qm::bench::BareFrame last;
    frames.reserve(kFrames);
    for (auto _ : state) {
        prepare();
        const double start = cpuSeconds();
        draw();
        frames.push_back(cpuSeconds() - start);
        state.SetIterationTime(frames.back());
        if (recorder != nullptr) polygons = recorder->count(qm::DrawKind::Polygon);
        if (recorder == nullptr && frames.size() % 3 == 0) {
            state.PauseTiming();
            prepare();
            last = qm::bench::bareSeconds(draw, cpuSeconds);
            bare.push_back(last.seconds);
            drawing.push_back(last.drawingSeconds);
            state.ResumeTiming();
        }
    }
    if (frames.empty()) return;

    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p95 = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.counters["median_ms"] = median * 1e3;
    state.counters["p95_ms"] = p95 * 1e3;
    std::cout << label << ": median " << median * 1e3 << " ms a frame (target at most 1), p95 " << p95 * 1e3
              << " ms";
    if (recorder != nullptr) std::cout << ", " << polygons << " polygons a frame";
    std::cout << ", " << game.sparks.size() << " sparks at the end";
    if (!bare.empty()) {
        std::sort(bare.begin(), bare.end());
        std::sort(drawing.begin(), drawing.end());
        const double bareMedian = bare[bare.size() / 2];
        const double drawingMedian = drawing[drawing.size() / 2];
        state.counters["bare_ms"] = bareMedian * 1e3;
        state.counters["ratio"] = median / bareMedian;
        state.counters["drawing_ms"] = drawingMedian * 1e3;
        state.counters["drawing_ratio"] = median / drawingMedian;
        state.counters["read_backs"] = static_cast<double>(last.readBacks);
        std::cout << "; the same " << last.calls << " SDL calls alone: " << bareMedian * 1e3 << " ms, ratio "
                  << median / bareMedian << " (target at most 1.3); without the " << last.readBacks
                  << " read-backs and their write-backs: " << drawingMedian * 1e3 << " ms, ratio "
                  << median / drawingMedian << " (target at most 1.5)";
    }
    std::cout << "\n";
}

void ValvesFrameSoftware(benchmark::State& state) {
    Screen& s = screen();
    if (!s.canvas) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    runFrames(state, *s.canvas, nullptr, "valves, software renderer");
}
BENCHMARK(ValvesFrameSoftware)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ValvesFrameRecording(benchmark::State& state) {
    qm::Canvas canvas(nullptr, 640, 360);
    qm::DrawRecorder recorder;
    canvas.recorder = &recorder;
    runFrames(state, canvas, &recorder, "valves, recording canvas");
}
BENCHMARK(ValvesFrameRecording)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "SDL_Init: " << SDL_GetError() << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    gScreen = new Screen();
    qm::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete gScreen;
    SDL_Quit();
    return 0;
}
