// What a scripted run leaves behind once it has played: a still frame of the state it reached, and a film
// of numbered frames at 30 a second with the log of the sounds played during it. Both draw through the
// session's own frame on the application's canvas; a film's time is the frozen clock, never the machine's.
#pragma once

namespace qm {

struct App;
struct Options;

// The still frame and `--screenshot`; false (logged) when the picture cannot be saved.
bool runStillFrame(App& app, const Options& options);
// The frame capture of `--capture`; false (logged) when a frame cannot be saved.
bool runCapture(App& app, const Options& options);

}  // namespace qm
