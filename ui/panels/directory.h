// The directory of a world that is one building: its floors, the player's own and where quests want
// something done.
#pragma once
#include "render/widgets.h"
#include "ui/session_view.h"
#include "ui/settings.h"

namespace qm::game {

// `settings` names the key that closes it.
void drawDirectory(const SessionView& view, Canvas& canvas, const UiStyle& style, const Settings& settings);

}  // namespace qm::game
