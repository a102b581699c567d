// The neighbourhood dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct NeighbourMood {
    std::string name;
    int32_t mood = 0;  // -100..100
};

struct NeighbourhoodDash {
    bool ledgerOn = false;
    std::string address;
    int32_t lawn = -1;
    int32_t lawnMax = 1;
    int32_t appeal = -1;
    std::vector<NeighbourMood> neighbours;  // only those met (or needing no meeting), in the section's order
    std::string noticeText;
    bool noticeUrgent = false;
};

void fillNeighbourhoodDash(const SessionView& view, NeighbourhoodDash& out);

}  // namespace qm::game
