// A skill minigame: a short job done with the hands, started by a task, a reply or a lock. This is the record
// of the running one, which the session holds: what it was started with and nothing more. No play changes
// it, so finished() is always false; the session ends a minigame by dropping the record (a cancel, or the
// task it belongs to beginning).
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "content/schema/config_minigame.h"

namespace qm::game {

struct Minigame {
    Minigame() = default;
    // The modifier is kept within -100..100 and the difficulty at least 1.
    Minigame(std::string kind, std::string title, int32_t modifier, int32_t difficulty, uint64_t seed,
             MinigameWords words)
        : kind(std::move(kind)),
          title(std::move(title)),
          modifier(std::clamp(modifier, -100, 100)),
          difficulty(std::max(1, difficulty)),
          seed(seed),
          words(std::move(words)) {}

    std::string kind;
    std::string title;  // the task's verb, a lock's title, or a reply's text
    int32_t modifier = 0;
    int32_t difficulty = 1;
    uint64_t seed = 0;
    MinigameWords words;

    bool finished() const { return false; }
};

}  // namespace qm::game
