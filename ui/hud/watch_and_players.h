// The stealth strip while the character stands in a watched zone, the edge tags of co-op players who are
// off screen, and the host's join code box.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {


// Where the join code box was drawn last; a click there (taken by the world click) copies the code.
struct JoinCodeState {
    Rect joinCodeRect;
    uint64_t joinCodeCopiedAt = 0;  // when the code was last copied: "copied" shows for kJoinCodeCopiedMs
};

// "WATCHED: " and the faction, then who is looking: a negative chance means nobody sees the character.
std::string watchedLine(const std::string& faction, int32_t chance);
// Any chance above 0 warns; 0 and nobody looking keep the style's text colour.
Color watchedColour(int32_t chance, const UiStyle& style);

// The strip moves under the objective box when the box would cover it.
void drawStealthMeter(const SessionView& view, Canvas& canvas, const UiStyle& style,
                      const std::optional<ObjectiveBox>& objectiveBox);
// `feet`: the world pixel of each player slot's character (in the order of the world's players), as it
// glides; `camera`: the world view's top left corner.
void drawPlayerTags(const SessionView& view, Canvas& canvas, const UiStyle& style, std::span<const Vec2> feet,
                    Vec2 camera);
// `hostPeers`: the guests joined to this host (the box shows only before the first); `tipShown`: a tutorial
// tip is on show (with a save folder it pushes the box down below the tip).
void drawJoinCode(const SessionView& view, JoinCodeState& state, std::size_t hostPeers, Canvas& canvas,
                  const UiStyle& style, bool tipShown);

}  // namespace qm::game
