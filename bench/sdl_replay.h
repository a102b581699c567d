// The anchor of the drawing benchmarks: a bare program making exactly the SDL calls a frame of ours made.
// While a recording runs, every SDL call that draws, reads back, changes a target, a texture's pixels or
// its modulation, or presents is kept with its arguments (pixel data copied); `replay` then makes the same
// calls again, straight into SDL, on the same renderer and textures, with none of our code in between, so
// the time of a frame can be read against what SDL itself needs to give those very pixels.
// The calls are caught where the benchmark's own code calls SDL: the executable defines the SDL functions
// below and passes each on to the library's. Textures a recorded frame makes are made anew by its replay and
// destroyed at the end of it; textures it destroys that existed before are left alone.
// A second anchor leaves out the canvas's own pixel work: its read-backs (SDL_RenderReadPixels) and
// write-backs (pixels handed to a texture, by SDL_UpdateTexture or a lock), keeping every copy, fill,
// geometry and target switch. It is what SDL needs for the frame's drawing calls alone, so the canvas's
// reading, arithmetic and writing all count against it.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qm::bench {

struct SdlCalls {
    std::vector<std::function<void()>> calls;
    // Per call: a read-back or write-back of pixels, which the second anchor leaves out.
    std::vector<bool> pixelWork;
    std::size_t size() const { return calls.size(); }
    std::size_t readBacks = 0;
};

// Starts keeping the calls; a recording already running is dropped.
void startRecording();
// The calls kept since startRecording; nothing is kept after it.
SdlCalls stopRecording();
// Reads one pixel of the renderer's target back, so that a renderer drawing on threads of its own has done
// the frame's work: the end of a frame that is not presented. Kept as a call that both anchors make.
void finishFrame(SDL_Renderer* renderer);

// Makes the calls again in their order; `withPixelWork` false leaves out the read-backs and write-backs.
void replay(const SdlCalls& frame, bool withPixelWork = true);

// A frame's replays, timed: all its calls, and only its copies, fills, geometry and target switches.
struct BareFrame {
    double seconds = 0.0;
    double drawingSeconds = 0.0;
    std::size_t calls = 0;
    std::size_t readBacks = 0;
};

// Makes one frame (`frame()`) while recording its calls, then makes those calls again alone, timed by
// `seconds()`: first without the read-backs and write-backs, then all of them, which leaves every texture
// as the frame itself did.
template <typename Frame, typename Seconds>
BareFrame bareSeconds(Frame&& frame, Seconds&& seconds) {
    startRecording();
    frame();
    const SdlCalls recorded = stopRecording();
    BareFrame bare;
    bare.calls = recorded.size();
    bare.readBacks = recorded.readBacks;
    double start = seconds();
    replay(recorded, false);
    bare.drawingSeconds = seconds() - start;
    start = seconds();
    replay(recorded);
    bare.seconds = seconds() - start;
    return bare;
}

}  // namespace qm::bench
