// The verdict of a scripted run: every expectation option tested against the world and the session in a
// fixed order. The first that fails logs one line saying what was expected and what was found.
#pragma once
#include <vector>

namespace qm {

struct App;
struct Options;

// True when every check holds. `refused` has one flag per --expect-refused entry, set by the steps.
bool checkExpectations(App& app, const Options& options, const std::vector<bool>& refused);

}  // namespace qm
