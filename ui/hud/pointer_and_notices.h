// The placement hints, the co-op group-exit countdown and the say line being typed.
#pragma once
#include <string>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// The item's decoration hangs off something (goes only into a hitch zone).
bool placementItemHangs(const ContentDB& content, const std::string& item);
// Placement mode ends through the sink when the world has left its map, or a fight or the survey map began.
void drawPlacementMode(const SessionView& view, Canvas& canvas, const UiStyle& style, CommandSink& sink);
void drawGroupExit(const SessionView& view, Canvas& canvas, const UiStyle& style);
void drawSayLine(const SessionView& view, Canvas& canvas, const UiStyle& style);

}  // namespace qm::game
