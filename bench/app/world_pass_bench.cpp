// One frame of the world pass (the session's render, overlays included, before present) on the sample
// adventure's busiest map. Cases: standing still and walking, in a 640x360 window and in the default
// 1280x720 window with hi-res drawing, on the software renderer and on SDL's `opengl` renderer where one
// starts (run with SDL_VIDEODRIVER=offscreen for a software GL driver; on the dummy driver it is skipped).
// The `session` cases are the frame a player sees: the sample's own start, the staithe by day in a squall,
// with the tick that runs before each frame, the HUD and its log, bubbles over the walkers and the window's
// present in the default 1280x720 window (run under an X server, SDL_VIDEODRIVER=x11, to pay for the present
// as the game does; scripts/live-frames counts the game's own frames the same way). They are played as
// scripts/live-frames plays the game: the pointer rests in the middle of the window where the X server puts
// it, or, walking, clicks far along the screen's diagonals by turns every 2.5 s; the clock runs as the
// game's does, by each frame's own time but at least the 60 Hz the game rests to, and a frame quicker than
// that rests as the game's does. Their figure is the tick and the frame together, the CPU the game spends
// between two presents; they are timed after the 6 s scripts/live-frames lets the game settle.
// 30 frames warm up (a session: 6 s of play), then 300 are timed one by one in process CPU time (a GL
// driver may draw on threads of its own), each ended by reading back one pixel (a session: by the present)
// so that the renderer has done the frame's work; the
// median and the 95th percentile are reported, with the canvas records of one frame (primitives the
// canvas was asked for, texts counted once, glyphs not at all), not the renderer calls they turn into.
// Every third frame is also recorded call by call and those calls are made again straight into SDL (see
// bench/sdl_replay.h), timed the same way: each case prints its median against that bare program's, and
// against the same calls without the canvas's read-backs and write-backs (its copies, fills, geometry and
// target switches alone), with the read-backs a frame.
// The world ticks between frames, outside the timing, so walkers move and the clock runs as in play; in
// the walking cases the local player is sent back and forth across the map, so the view moves.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "app/session/game.h"
#include "bench/sdl_replay.h"
#include "app/session/window.h"
#include "content/directory_vfs.h"
#include "platform/platform.h"
#include "render/canvas.h"
#include "sim/player_surroundings.h"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 300;
constexpr double kSettleSeconds = 6.0;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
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

// Sends the local player towards the farthest tile it accepts a walk to on one side or the other, turning
// back whenever it stands still.
class Walker {
public:
    explicit Walker(qm::game::Game& game) : game_(game) {}

    void step() {
        const qm::Entity* self = entity();
        if (self == nullptr) return;
        if (moved_ && self->pos == last_) {
            east_ = !east_;
            moved_ = false;
        }
        if (!moved_ || ++sinceOrder_ > 240) {
            for (int32_t d = 14; d >= 3; --d) {
                const qm::TilePos to{self->pos.x + (east_ ? d : -d), self->pos.y + (east_ ? d / 3 : -d / 3)};
                if (game_.submitCommand(qm::cmd::MovePlayer{to}, game_.coop.localPlayer).ok) break;
            }
            sinceOrder_ = 0;
        }
        moved_ = moved_ || self->pos != last_;
        last_ = self->pos;
    }

private:
    const qm::Entity* entity() const {
        return qm::localCharacter(game_.world, game_.coop.localPlayer);
    }

    qm::game::Game& game_;
    qm::TilePos last_{-1, -1};
    bool east_ = true;
    bool moved_ = false;
    int sinceOrder_ = 0;
};

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The pointer as scripts/live-frames moves it over the game's window (xdotool), given to the game as the
// window's events.
class Pointer {
public:
    Pointer(qm::game::Game& game, qm::Canvas& canvas, bool walking) : game_(game), canvas_(canvas), walking_(walking) {}

    void step(double seconds) {
        if (!placed_) {
            placed_ = true;
            move(640, 360);
        }
        if (!walking_ || seconds < nextClick_) return;
        nextClick_ = seconds + 2.5;
        const int32_t x = east_ ? 950 : 450;
        const int32_t y = east_ ? 540 : 262;
        east_ = !east_;
        move(x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        game_.handleEvent(e, canvas_);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        game_.handleEvent(e, canvas_);
    }

private:
    void move(int32_t x, int32_t y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        game_.handleEvent(e, canvas_);
    }

    qm::game::Game& game_;
    qm::Canvas& canvas_;
    bool walking_;
    bool placed_ = false;
    bool east_ = true;
    double nextClick_ = 0.0;
};

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void setClock(qm::World& world, uint64_t clockTick) { world.clockOffset = clockTick + world.clockHeld - world.tick; }

// The day and hundredth of a day, a little after the first squall by day begins (on a day after the first,
// within a year, in the day's first 40 hundredths, before dusk), as --debug-time takes them.
std::optional<std::pair<uint64_t, uint64_t>> firstSquall(qm::World& world, const qm::ContentDB& content) {
    const uint64_t perDay = static_cast<uint64_t>(std::max(1, content.config.ticksPerDay));
    const uint64_t saved = world.clockOffset;
    std::optional<std::pair<uint64_t, uint64_t>> found;
    for (uint64_t day = 1; day < 365 && !found; ++day)
        for (uint64_t part = 0; part < 40 && !found; ++part) {
            setClock(world, day * perDay + part * perDay / 100);
            if (world.stormAt(content, 0)) found = std::pair{day + 1, part + 1};
        }
    world.clockOffset = saved;
    return found;
}

struct FrameCase {
    const char* renderer;
    int32_t w;
    int32_t h;
    bool hiRes;
    bool walking;
    bool session;  // the frame a player sees: the start map in a squall, the tick, and the present
};

void WorldPassFrame(benchmark::State& state, FrameCase c) {
    const std::string data = std::string(QM_SOURCE_DIR) + "/game-data";
    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(data));
    const std::string map = c.session ? loaded.content.config.startMap : busiestMap(loaded.content);
    auto made = qm::game::createGame(std::move(loaded.content), map, 1, 7, std::string(QM_SOURCE_DIR) + "/assets");
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return;
    }
    qm::game::Game game = std::move(std::get<qm::game::Game>(made));
    auto window = qm::createWindow("bench", c.w, c.h, c.renderer, false);
    if (auto* error = std::get_if<std::string>(&window)) {
        state.SkipWithError(error->c_str());
        return;
    }
    const std::unique_ptr<qm::Window>& win = std::get<std::unique_ptr<qm::Window>>(window);
    // A session presents as the game does, with the settings' default vsync (an X server without one ignores it).
    qm::platform::setVsync(win->renderer, c.session && qm::game::Settings{}.vsync);
    qm::Canvas canvas(win->renderer, 640, 360, c.hiRes);
    canvas.hiRes = c.hiRes;
    // The frame a player sees has the settings' default view, which shows the world one scale step smaller.
    if (c.session) canvas.wide = qm::game::Settings{}.wide;
    game.screen = qm::game::Screen::Playing;
    std::optional<std::pair<uint64_t, uint64_t>> squall;
    if (c.session) {
        squall = firstSquall(game.world, game.content);
        if (!squall) {
            state.SkipWithError("the sample's weather brings no squall");
            return;
        }
        const uint64_t perDay = static_cast<uint64_t>(game.content.config.ticksPerDay);
        setClock(game.world, (squall->first - 1) * perDay + squall->second * perDay / 100);
    }
    uint64_t clock = 1000;
    game.capture.frozenClock = clock;
    Walker walker(game);
    Pointer pointer(game, canvas, c.walking);
    // A session's clock: the seconds played, and the wall time the last tick and frame took.
    double playedSeconds = 0.0;
    double lastFrame = 0.0;
    const auto step = [&] {
        if (c.session) {
            const double dt = std::max(lastFrame, 1.0 / 60.0);
            playedSeconds += dt;
            game.capture.frozenClock = clock + static_cast<uint64_t>(playedSeconds * 1000.0);
            pointer.step(playedSeconds);
            game.update(dt);
            return;
        }
        clock += 33;
        game.capture.frozenClock = clock;
        if (c.walking) walker.step();
        game.update(1.0 / 30.0);
    };
    // A session's present has done the frame's work, as it has in the game, which reads nothing back.
    const auto frame = [&] {
        game.render(canvas);
        if (c.session) {
            canvas.present();
            return;
        }
        canvas.flush();
        qm::bench::finishFrame(win->renderer);
    };
    const auto timedStep = [&] {
        const double start = wallSeconds();
        step();
        return start;
    };
    // A session rests after a frame until the refresh interval is over, as the game does; the rest costs
    // the next frame (caches and the core's clock grow cold), so it is part of what a player's frame costs.
    // Gives the wall time from `start` to the end of the rest.
    const auto restFrom = [&](double start) {
        const double spent = wallSeconds() - start;
        if (!c.session || spent >= 1.0 / 60.0) return spent;
        const double rest = 1.0 / 60.0 - spent;
        const timespec t{0, static_cast<long>(rest * 1e9)};
        nanosleep(&t, nullptr);
        return 1.0 / 60.0;
    };
    // A session starts a squall's rain from nothing, as play walking into one does, and is timed after
    // the seconds scripts/live-frames lets the game settle.
    for (int i = 0; c.session ? playedSeconds < kSettleSeconds : i < kWarmUp; ++i) {
        const double start = timedStep();
        frame();
        lastFrame = restFrom(start);
    }

    std::vector<double> frames;
    std::vector<double> ticks;
    std::vector<double> bare;
    std::vector<double> drawing;
    qm::bench::BareFrame last;
    frames.reserve(kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        const double tickStart = cpuSeconds();
        const double wallStart = timedStep();
        ticks.push_back(cpuSeconds() - tickStart);
        state.ResumeTiming();
        const double start = cpuSeconds();
        frame();
        frames.push_back(cpuSeconds() - start);
        lastFrame = restFrom(wallStart);
        state.SetIterationTime(frames.back());
        if (frames.size() % 3 == 0) {
            state.PauseTiming();
            const double bareStart = timedStep();
            // The bare program rests after the recorded frame as the game does, so it starts its frame as
            // the game's starts.
            last = qm::bench::bareSeconds([&] { frame(); restFrom(bareStart); }, cpuSeconds);
            bare.push_back(last.seconds);
            drawing.push_back(last.drawingSeconds);
            lastFrame = std::max(wallSeconds() - bareStart, 1.0 / 60.0);
            state.ResumeTiming();
        }
    }

    qm::DrawRecorder recorder;
    canvas.recorder = &recorder;
    step();
    game.render(canvas);
    canvas.recorder = nullptr;

    const double median = medianOf(frames);
    // The CPU between two presents, as scripts/live-frames counts the game's.
    std::vector<double> played;
    for (std::size_t i = 0; i < frames.size() && i < ticks.size(); ++i) played.push_back(frames[i] + ticks[i]);
    double playedSum = 0.0;
    for (const double t : played) playedSum += t;
    const double playedMean = played.empty() ? 0.0 : playedSum / static_cast<double>(played.size());
    std::sort(frames.begin(), frames.end());
    const double p95 = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    const double bareMedian = medianOf(bare);
    const double ratio = bareMedian > 0 ? median / bareMedian : 0.0;
    const double drawingMedian = medianOf(drawing);
    const double drawingRatio = drawingMedian > 0 ? median / drawingMedian : 0.0;
    // The drawing alone: at most 1.5 times at 640x360, twice in the larger hi-res window.
    const double drawingTarget = c.w <= 640 ? 1.5 : 2.0;
    state.counters["median_ms"] = median * 1e3;
    state.counters["p95_ms"] = p95 * 1e3;
    state.counters["bare_ms"] = bareMedian * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["drawing_ms"] = drawingMedian * 1e3;
    state.counters["drawing_ratio"] = drawingRatio;
    state.counters["read_backs"] = static_cast<double>(last.readBacks);
    state.counters["canvas_records"] = static_cast<double>(recorder.records.size());
    std::cout << c.renderer << " " << c.w << "x" << c.h << (c.hiRes ? " hi-res" : "")
              << (c.session ? " session" : "") << (c.walking ? " walking" : " standing") << ", map " << map
              << (c.session && game.world.stormHere(game.content) ? " in a squall" : "") << ": median "
              << median * 1e3 << " ms, p95 " << p95 * 1e3 << " ms, " << recorder.records.size()
              << " canvas records per frame; the same " << last.calls << " SDL calls alone: " << bareMedian * 1e3
              << " ms, ratio " << ratio << " (target at most 1.5); without the " << last.readBacks
              << " read-backs and their write-backs: " << drawingMedian * 1e3 << " ms, ratio " << drawingRatio
              << " (target at most " << drawingTarget << ")";
    if (c.session) {
        state.counters["played_ms"] = medianOf(played) * 1e3;
        std::cout << "; with the tick before it (the game's CPU a frame) median " << medianOf(played) * 1e3
                  << " ms, mean " << playedMean * 1e3 << " ms (--debug-time " << squall->first << ","
                  << squall->second << ")";
    }
    std::cout << "\n";
}

BENCHMARK_CAPTURE(WorldPassFrame, software_640x360_standing, FrameCase{"software", 640, 360, false, false, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, software_640x360_walking, FrameCase{"software", 640, 360, false, true, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, software_1280x720_hires_standing, FrameCase{"software", 1280, 720, true, false, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, software_1280x720_hires_walking, FrameCase{"software", 1280, 720, true, true, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, opengl_1280x720_hires_standing, FrameCase{"opengl", 1280, 720, true, false, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, opengl_1280x720_hires_walking, FrameCase{"opengl", 1280, 720, true, true, false})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, software_1280x720_session_standing, FrameCase{"software", 1280, 720, true, false, true})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, software_1280x720_session_walking, FrameCase{"software", 1280, 720, true, true, true})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, opengl_1280x720_session_standing, FrameCase{"opengl", 1280, 720, true, false, true})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorldPassFrame, opengl_1280x720_session_walking, FrameCase{"opengl", 1280, 720, true, true, true})
    ->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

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
