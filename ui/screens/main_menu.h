// What the title screen's join box turns into: the address a guest connects to.
#pragma once
#include <string>

namespace qm::game {

// A join code (however typed) joins through the relay at `relayBase`; anything else is a host's address,
// on port 7777 unless it names one.
std::string joinAddress(const std::string& typed, const std::string& relayBase);

}  // namespace qm::game
