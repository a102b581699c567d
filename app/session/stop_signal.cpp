/*
 * Turns SIGINT and SIGTERM into a flag that loops can poll; the handler only stores the number,
 * since a handler may do little else.
 */
#include "app/session/stop_signal.h"

#include <SDL.h>

#include <csignal>

namespace qm {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int signal) { gStopSignal = signal; }

}  // namespace

void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

int stopSignal() { return gStopSignal; }

}  // namespace qm
