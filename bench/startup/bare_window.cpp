// The yardstick for the game's start-up and its idle frames: a bare SDL program that opens the same window
// with the same renderer (the game's default size, flags, driver choice, batching, window surface and vsync),
// presents one cleared frame and quits; scripts/startup-cost runs it side by side with the game's first
// frame. With `--loop SECONDS` it presents a cleared frame at 60 Hz for that long instead, resting between
// frames as the game does, so scripts/idle-cpu can say what showing frames alone costs on the machine at
// hand.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const double loopSeconds = argc > 2 && std::strcmp(argv[1], "--loop") == 0 ? std::atof(argv[2]) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The game's software renderer draws into a plain window surface, not SDL's GL-backed one
    // (platform::createRenderer).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver != nullptr && std::strcmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetVSync(renderer, 1);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 start = SDL_GetPerformanceCounter();
    const double hz = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 1; loopSeconds > 0; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / hz;
        if (now >= loopSeconds) break;
        const double due = frame / 60.0;
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
