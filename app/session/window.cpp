/*
 * Creates the SDL window with its renderer, fits its size to the settings and the display, and
 * spaces frames out where vsync does not. Pacing goes round once a frame: restNs says how long to
 * wait, then shown or keptOnScreen records the outcome, from which the next restNs counts.
 */
#include "app/session/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "ui/settings.h"

namespace qm {

Window::~Window() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
}

std::variant<std::unique_ptr<Window>, std::string> createWindow(const std::string& title, int32_t width,
                                                                int32_t height, const std::string& renderer,
                                                                bool highDensity) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Owned from here on, so either error return destroys what was already made; the destructor
    // skips whatever is still null.
    auto made = std::make_unique<Window>();
    made->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (made->window == nullptr) return std::string("SDL_CreateWindow: ") + SDL_GetError();
    made->renderer = platform::createRenderer(made->window, renderer);
    if (made->renderer == nullptr) return std::string("SDL_CreateRenderer: ") + SDL_GetError();
    platform::setVsync(made->renderer, true);
    return made;
}

// With scale 2, density 2 and bounds of 500x400, the wish is 1280x720 pixels and the area
// 1000x800; the factor 0.78125 gives 1000x562.5 pixels, returned as 500x281.
WindowSize fitWindowSize(const game::Settings& settings, float density, int32_t boundsW, int32_t boundsH) {
    float w = settings.windowW > 0 ? static_cast<float>(settings.windowW) : static_cast<float>(settings.windowScale) * 640.0f;
    float h = settings.windowH > 0 ? static_cast<float>(settings.windowH) : static_cast<float>(settings.windowScale) * 360.0f;
    const float d = std::max(density, 0.5f);
    if (boundsW > 0 && boundsH > 0) {
        const float s = std::min({1.0f, static_cast<float>(boundsW) * d / w, static_cast<float>(boundsH) * d / h});
        w *= s;
        h *= s;
    }
    return {static_cast<int32_t>(std::lround(w / d)), static_cast<int32_t>(std::lround(h / d))};
}

namespace {

uint64_t refreshIntervalNs(int32_t refreshHz) {
    return 1'000'000'000ULL / static_cast<uint64_t>(refreshHz > 0 ? refreshHz : 60);
}

}  // namespace

uint64_t frameRestNs(uint64_t spentNs, int32_t refreshHz) {
    const uint64_t interval = refreshIntervalNs(refreshHz);
    return spentNs < interval ? interval - spentNs : 0;
}

// At 60 Hz, with the last frame shown at 0, a cost of 2,000,000 ns and now at 10,000,000, the rest
// is 4,666,666 ns.
uint64_t FramePacer::restNs(uint64_t nowNs, int32_t refreshHz) {
    const uint64_t interval = refreshIntervalNs(refreshHz);
    // Never more than half an interval: a vsync that holds the frame makes the time to the window a whole one.
    aheadNs = std::min(showCostNs, interval / 2);
    // After keptOnScreen, shownNs can lie ahead of now; the test then counts no time spent instead
    // of letting the unsigned subtraction wrap.
    const uint64_t rest = frameRestNs(nowNs + aheadNs > shownNs ? nowNs + aheadNs - shownNs : 0, refreshHz);
    rested = rest > 0;
    restEndNs = nowNs + rest;
    return rest;
}

// The newest sample weighs one eighth: an average of 2,000,000 ns and a sample of 3,600,000 give
// 2,200,000.
void FramePacer::shown(uint64_t nowNs) {
    // Learnt from frames that rested: a late one's time to the window says nothing of the time after a rest.
    if (rested && nowNs >= restEndNs) showCostNs = (showCostNs * 7 + (nowNs - restEndNs)) / 8;
    shownNs = nowNs;
}

void applyWindowSettings(Window& window, const game::Settings& settings) {
    platform::setFullscreen(window.window, settings.fullscreen);
    if (!settings.fullscreen) {
        const std::optional<platform::Size> bounds = platform::usableBounds(window.window);
        // Unknown bounds go in as zeros, which leaves the size unshrunk.
        const WindowSize size = fitWindowSize(settings, platform::pixelDensity(window.window),
                                              bounds ? bounds->w : 0, bounds ? bounds->h : 0);
        SDL_SetWindowSize(window.window, size.w, size.h);
    }
    platform::setVsync(window.renderer, settings.vsync);
}

}  // namespace qm
