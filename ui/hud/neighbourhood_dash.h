// The neighbourhood dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct NeighbourhoodDash {
};

void fillNeighbourhoodDash(const SessionView& view, NeighbourhoodDash& out);

}  // namespace qm::game
