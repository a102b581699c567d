// The pirate dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct PirateDash {
};

void fillPirateDash(const SessionView& view, PirateDash& out);

}  // namespace qm::game
