// The achievements list over the dimmed backdrop.
#pragma once
#include <cstdint>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// Where the list was opened from (Back returns there) and its first shown row.
struct AchievementsState {
    bool achievementsFromMenu = true;
    int32_t achievementScroll = 0;
};

void drawAchievements(const SessionView& view, AchievementsState& state, const AchievementProgress& progress,
                      Canvas& canvas, const UiStyle& style, const UiInput& input, MenuSink& sink);

}  // namespace qm::game
