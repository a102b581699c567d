// The hunter dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

// The writ book's card for the strip; all stay at their defaults while the book has no title.
struct HunterDash {
    bool writBookOn = false;
    int32_t irons = -1;  // restraints carried, -1 when the rules name none or there is no inventory
    std::string writTarget;
    std::string writTerms;
    int32_t writReward = 0;
    std::string writStatus;
    bool writStatusGood = false;  // the target is alive and held
    bool operator==(const HunterDash&) const = default;
};

void fillHunterDash(const SessionView& view, HunterDash& out);

}  // namespace qm::game
