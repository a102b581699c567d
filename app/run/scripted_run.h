// Unattended runs: a run started with --ticks plays from the command line alone and ends with success or
// failure instead of entering the frame loop.
#pragma once
#include <cstdint>
#include <vector>

#include "app/session/app_result.h"
#include "sim/commands.h"

namespace qm {

struct App;
struct Options;
namespace game {
class Game;
}

// One step of the run: a scripted command as given, or an attack merged in before the command that had its
// index. `commandIndex` is the command's index among the scripted commands as given; a merged attack has
// the index of the command it stands before (the number of commands when it comes after the last).
struct ScriptStep {
    Command command;
    uint64_t commandIndex = 0;
    bool mergedAttack = false;
};

// The scripted commands with the attacks merged in; several attacks of one index keep their order.
std::vector<ScriptStep> scriptSteps(const Options& options);

// A stop signal ends the run with "interrupted" and failure (the exit status then says which signal).
AppResult runScripted(App& app, const Options& options);

}  // namespace qm
