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

// Brings the window, renderer, canvas and audio in line with changed settings.
void applyWindowSettings(Window& window, const game::Settings& settings);

}  // namespace qm
