// Achievement earning, apart from the session so it can be asked with any progress and context.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/achievements.h"

namespace qm {
struct ContentDB;
struct ConditionContext;
}  // namespace qm

namespace qm::game {

// The definitions, in id order, that are not unlocked and whose condition or counter says they are
// earned now. Co-op ones count only with several players; one with neither condition nor counter never.
std::vector<std::string> newlyEarnedAchievements(const ContentDB& content, const AchievementProgress& progress,
                                                 const ConditionContext& context, bool severalPlayers);

// "YYYY-MM-DD", or empty when the clock could not be read.
std::string achievementDate(const std::optional<platform::LocalTime>& time);

}  // namespace qm::game
