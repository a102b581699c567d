// The skill minigames' kinds, as content names them in a task's, a skill's or a dialogue choice's
// `minigame`: validation refuses any other, and the minigame drawers keep their record by it.
#pragma once
#include <array>
#include <string_view>

namespace qm {

// The kinds, the hold (the empty text) first. A kind outside the table plays as the hold.
inline constexpr std::array<std::string_view, 12> kMinigames = {
    "", "dig", "weld", "fire", "dice", "pick", "code", "crush", "bolts", "wires", "valves", "whistle"};

}  // namespace qm
