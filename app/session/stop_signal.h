// How a scripted run is stopped from outside. SDL's own SIGINT and SIGTERM handlers turn the signals into
// a quit event, which only the frame loop reads; a scripted run never does, so it catches them itself and
// its loops look at the flag between ticks. The interactive run keeps SDL's handlers and quits as usual.
#pragma once

namespace qm {

// Installs the run's own handlers and keeps SDL from installing its own; call before SDL_Init.
void catchStopSignals();

// The number of the signal that asked the run to stop, or 0 while none has come.
int stopSignal();

}  // namespace qm
