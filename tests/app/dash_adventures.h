// One small adventure per dash kind, made from the sample: a copy of its data with the UI theme's `dash`
// set and the config sections that dash reads, in the sample's own font.
#pragma once
#include <string>
#include <vector>

namespace qm::test {

struct DashAdventure {
    std::string kind;    // the label the tests print: the dash's name, or "broadcast"
    std::string folder;  // the adventure's game-data folder
};

// The eight adventures under `root`, each in a folder of its own: yard, hunter, pirate, train, mayor,
// neighbourhood, facility and broadcast (the facility dash in its broadcast style).
std::vector<DashAdventure> makeDashAdventures(const std::string& root);

}  // namespace qm::test
