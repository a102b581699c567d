// The SDL window with its renderer. The renderer is destroyed before the window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

struct SDL_Window;
struct SDL_Renderer;

namespace qm {

namespace game {
struct Settings;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();
};

// A resizable window (high pixel density when asked) with a renderer of that name (SDL's choice when
// empty) and vsync on; else "SDL_CreateWindow: ..." or "SDL_CreateRenderer: ...".
std::variant<std::unique_ptr<Window>, std::string> createWindow(const std::string& title, int32_t width,
                                                                int32_t height, const std::string& renderer,
                                                                bool highDensity);

struct WindowSize {
    int32_t w = 0;
    int32_t h = 0;
    bool operator==(const WindowSize&) const = default;
};

// The windowed size the settings ask for, in window coordinates: the explicit size, else the scale times
// 640x360, in pixels; shrunk as a whole to fit a usable display area of `boundsW` x `boundsH` (0 when
// unknown) measured in pixels at `density`; never grown.
WindowSize fitWindowSize(const game::Settings& settings, float density, int32_t boundsW, int32_t boundsH);

// How long a frame that took `spentNs` since the previous one reached the window still has to wait so that
// frames come no faster than the display refreshes (`refreshHz`, 60 when 0 or less, the rate SDL reports when
// it cannot tell). A frame that vsync held has already taken the whole interval and waits nothing.
uint64_t frameRestNs(uint64_t spentNs, int32_t refreshHz);

// Where nothing else holds the loop to the display's rate (no vsync, or a display server that ignores it),
// each frame rests just before it goes to the window so that it reaches the window one refresh interval
// after the frame before. Going there takes time of its own after the rest (the copy into the window, the
// display server's part of it, the rest's own lateness): the rest ends that much, as the last frames took
// on average, before the moment, so that the frames reach the window evenly spaced however that time
// varies. A late frame rests nothing, and the next counts from when it reached the window.
struct FramePacer {
    uint64_t shownNs = 0;     // when the previous frame reached the window (or, left as it was, would have)
    uint64_t showCostNs = 0;  // from a rest's end to the window, on average
    uint64_t restEndNs = 0;   // when this frame's rest ends
    uint64_t aheadNs = 0;     // how long before the frame's moment that is
    bool rested = false;      // this frame was in time and rested
    // How long a frame ready at `nowNs` rests before it goes to the window.
    uint64_t restNs(uint64_t nowNs, int32_t refreshHz);
    // The frame reached the window at `nowNs`.
    void shown(uint64_t nowNs);
    // The frame rested and sent nothing: the window keeps the one before.
    void keptOnScreen() { shownNs = restEndNs + aheadNs; }
};

// Brings the window, renderer, canvas and audio in line with changed settings.
void applyWindowSettings(Window& window, const game::Settings& settings);

}  // namespace qm
