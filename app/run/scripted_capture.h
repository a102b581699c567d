// What a scripted run leaves behind once it has played: a still frame of the state it reached, and a film
// of numbered frames at 30 a second with the log of the sounds played during it. Both draw through the
// session's own frame on the application's canvas; a film's time is the frozen clock, never the machine's.
#pragma once
#include <cstdint>

namespace qm {

struct App;
struct Options;
namespace game {
class Game;
}

// The film director of `--capture-intro`: the title for 3.5 s once the splash is over, character creation
// for 2.5 s, the intro as long as it plays (before or after creation, as the content orders them), then 4 s
// of play. `frame` is called at the start of each frame with the film's time; true means the film is over.
struct IntroDirector {
    int32_t stage = 0;
    double lastChange = 0.0;
    bool frame(game::Game& game, double t);
};

// The still frame and `--screenshot`; false (logged) when the picture cannot be saved.
bool runStillFrame(App& app, const Options& options);
// The frame capture of `--capture`; false (logged) when a frame cannot be saved.
bool runCapture(App& app, const Options& options);

}  // namespace qm
