// The verdict of a scripted run: every expectation option tested against the world and the session in a
// fixed order. The first that fails logs one line saying what was expected and what was found.
#pragma once
#include <string>
#include <vector>

namespace qm {

struct App;
struct Options;

// Logs "bad <option> <entry>" for an option entry that does not parse, and gives false.
bool badEntry(const char* option, const std::string& entry);

// True when every check holds. `refused` has one flag per --expect-refused entry, set by the steps.
bool checkExpectations(App& app, const Options& options, const std::vector<bool>& refused);

}  // namespace qm
