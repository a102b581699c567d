// The player's achievement progress (`achievements.json` in the save folder): what was unlocked and when,
// and the named counters that achievements test.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm::game {

struct UnlockedAchievement {
    std::string id;
    std::string date;
    bool operator==(const UnlockedAchievement&) const = default;
};

struct AchievementProgress {
    std::vector<UnlockedAchievement> unlocked;
    std::map<std::string, int64_t> counters;

    // A counter not seen yet starts at 0.
    void addCounter(const std::string& name, int64_t amount) { counters[name] += amount; }
    bool operator==(const AchievementProgress&) const = default;
};

}  // namespace qm::game
