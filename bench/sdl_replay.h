// The anchor of the drawing benchmarks: a bare program making exactly the SDL calls a frame of ours made.
// While a recording runs, every SDL call that draws, reads back, changes a target, a texture's pixels or
// its modulation, or presents is kept with its arguments (pixel data copied); `replay` then makes the same
// calls again, straight into SDL, on the same renderer and textures, with none of our code in between, so
// the time of a frame can be read against what SDL itself needs to give those very pixels.
// The calls are caught where the benchmark's own code calls SDL: the executable defines the SDL functions
// below and passes each on to the library's. Textures a recorded frame makes are made anew by its replay and
// destroyed at the end of it; textures it destroys that existed before are left alone.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace qm::bench {

struct SdlCalls {
    std::vector<std::function<void()>> calls;
    std::size_t size() const { return calls.size(); }
};

// Starts keeping the calls; a recording already running is dropped.
void startRecording();
// The calls kept since startRecording; nothing is kept after it.
SdlCalls stopRecording();
// Makes the calls again in their order.
void replay(const SdlCalls& frame);

// Makes one frame (`frame()`) while recording its calls, then makes those calls again alone, timed by
// `seconds()`: the seconds the replay took. `calls` gets the number of calls.
template <typename Frame, typename Seconds>
double bareSeconds(Frame&& frame, Seconds&& seconds, std::size_t& calls) {
    startRecording();
    frame();
    const SdlCalls recorded = stopRecording();
    calls = recorded.size();
    const double start = seconds();
    replay(recorded);
    return seconds() - start;
}

}  // namespace qm::bench
