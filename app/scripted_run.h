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

AppResult runScripted(App& app, const Options& options);

}  // namespace qm
