// The player's achievement progress (`achievements.json` in the save folder): what was unlocked and when,
// and the named counters that achievements test. Reading never fails (anything unreadable is left out);
// writing replaces the file through a temporary one, so a failed write keeps the old file.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace qm::game {

struct AchievementProgress {
    std::map<std::string, std::string> unlocked;  // id -> "YYYY-MM-DD", empty when the clock failed
    std::map<std::string, int64_t> counters;

    // A counter not seen yet starts at 0.
    void addCounter(const std::string& name, int64_t amount) { counters[name] += amount; }
    // Never lowers a counter; a new one starts at 0, so a negative value leaves it at 0.
    void raiseCounter(const std::string& name, int64_t value) {
        int64_t& c = counters[name];
        if (value > c) c = value;
    }
    int64_t counter(const std::string& name) const {
        auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
    bool operator==(const AchievementProgress&) const = default;
};

AchievementProgress loadAchievementProgress(const std::string& path);
bool saveAchievementProgress(const std::string& path, const AchievementProgress& progress);

}  // namespace qm::game
