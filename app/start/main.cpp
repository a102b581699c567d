// Our own entry point, keeping SDL3's callback order on SDL2: each turn all pending events go to the event
// callback, then the iterate callback runs once; any result other than continue ends the loop at once, and
// the quit callback always runs before SDL shuts down.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

#include "app/start/startup.h"
#include "app/session/stop_signal.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Start-up makes and drops several image-sized buffers (the decoder's, the first canvas texture's);
    // kept in the heap, each is reused by the next instead of going back to the kernel and being faulted
    // in again page by page, which cost more than all of SDL's own start.
    // The heap grows by 32 MB at a time and asks for huge pages, so that filling a buffer of that size
    // takes a few faults instead of thousands; pages never touched cost nothing.
    constexpr std::size_t kHeapStep = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kHeapStep);
    mallopt(M_TRIM_THRESHOLD, kHeapStep);
    mallopt(M_TOP_PAD, kHeapStep);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile step = std::malloc(kHeapStep / 2);  // grows the heap by this and the pad, touching nothing
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
    const std::uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
    if (after > from) madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);
    std::free(step);
#endif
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
