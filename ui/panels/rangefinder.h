// The rangefinder's texts and sizes that its tests read.
#pragma once
#include <cstdint>
#include <string>

#include "app/game.h"

namespace qm::game {

// "x1.5 dmg", "-2 AP", "disarms", joined with ", "; empty for a plain zone.
std::string zoneEffectsText(const BodyZone& zone);
// How many times the target's picture is enlarged in a scope of this radius: 1 to 4.
int32_t pictureScale(float radius, int32_t w, int32_t h);

}  // namespace qm::game
