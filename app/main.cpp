// Our own entry point, keeping SDL3's callback order on SDL2: each turn all pending events go to the event
// callback, then the iterate callback runs once; any result other than continue ends the loop at once, and
// the quit callback always runs before SDL shuts down.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "app/startup.h"
#include "app/stop_signal.h"

int main(int argc, char** argv) {
    SDL_SetMainReady();
    void* state = nullptr;
    qm::AppResult rc = qm::appInit(&state, argc, argv);
    while (rc == qm::AppResult::Continue) {
        SDL_Event event;
        while (rc == qm::AppResult::Continue && SDL_PollEvent(&event)) rc = qm::appEvent(state, event);
        if (rc == qm::AppResult::Continue) rc = qm::appIterate(state);
    }
    qm::appQuit(state, rc);
    SDL_Quit();
    // A run stopped by a signal says which, as a shell does for a command the signal ended.
    if (const int signal = qm::stopSignal()) return 128 + signal;
    return rc == qm::AppResult::Failure ? 1 : 0;
}
