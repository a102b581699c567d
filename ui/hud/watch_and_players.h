// The stealth strip's text and colour, which its tests read.
#pragma once
#include <cstdint>
#include <string>

#include "render/widgets.h"

namespace qm::game {

// "WATCHED: " and the faction, then who is looking: a negative chance means nobody sees the character.
std::string watchedLine(const std::string& faction, int32_t chance);
// Any chance above 0 warns; 0 and nobody looking keep the style's text colour.
Color watchedColour(int32_t chance, const UiStyle& style);

}  // namespace qm::game
