// Unattended runs: a run started with --ticks plays from the command line alone and ends with success or
// failure instead of entering the frame loop.
#pragma once
#include <cstdint>

#include "app/app_result.h"

namespace qm {

struct App;
struct Options;
namespace game {
class Game;
}

// Runs `count` ticks; in a networked run each is followed by a wait of one tick's length, so the peers
// see the game at its own pace. A count of 0 or less does nothing.
void runTicks(game::Game& game, int32_t count, bool networked);

AppResult runScripted(App& app, const Options& options);

}  // namespace qm
