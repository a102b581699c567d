// The boss bar at the top centre while a fight with a boss is on, and the short label of a writ target's
// state.
#pragma once
#include <string>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

void drawBossBar(const SessionView& view, Canvas& canvas, const UiStyle& style);
// The writ target's state as the board and the hunter dash show it; `inHand` (may be null) gets whether the
// target is alive and held.
std::string writTargetStatus(const ContentDB& content, const World& world, const Writ& writ, bool* inHand = nullptr);

}  // namespace qm::game
