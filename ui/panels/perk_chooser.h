// The perk chooser's card status, which its tests read.
#pragma once
#include <string>

namespace qm::game {

// A card's status line from a refusal reason: "needs " dropped and "level" shortened to "Lvl ", the first
// letter upper-cased.
std::string perkCardStatus(std::string status);

}  // namespace qm::game
