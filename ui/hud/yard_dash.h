// The yard dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct YardDash {
};

void fillYardDash(const SessionView& view, YardDash& out);

}  // namespace qm::game
