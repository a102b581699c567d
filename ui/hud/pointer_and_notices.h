// The placement hints, the co-op group-exit countdown and the say line being typed.
#pragma once
#include <string>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// The decoration in hand and how it is turned; none of it is saved.
struct PlacementState {
    bool placementMode = false;
    std::string placementItem;  // the decoration in hand; empty while moving placed ones
    std::string placementMap;   // the map placement mode belongs to
    Facing placementFacing = Facing::South;
};

// The say line as typed so far.
struct SayLineState {
    std::string chatText;
};

// The item's decoration hangs off something (goes only into a hitch zone).
bool placementItemHangs(const ContentDB& content, const std::string& item);
// Placement mode ends, with nothing left in hand, when the world has left its map, or a fight or the survey
// map began. `rotateKey`: the key the settings give turning the decoration in hand.
void drawPlacementMode(const SessionView& view, PlacementState& state, int32_t rotateKey, Canvas& canvas,
                       const UiStyle& style);
void drawGroupExit(const SessionView& view, Canvas& canvas, const UiStyle& style);
void drawSayLine(const SessionView& view, const SayLineState& state, Canvas& canvas, const UiStyle& style);

}  // namespace qm::game
