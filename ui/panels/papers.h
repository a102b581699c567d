// The papers: the local player's character sheet with its standing, skills, what is in the blood, and the
// perks with a detail view to take one.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The perk list's selection and scroll are kept between openings. Skill points are staged in
// `pendingRaises` (never 0) and submitted together on "Keep" or when the papers close.
struct PapersState {
    int32_t papersPerkSelection = 0;
    int32_t papersPerkScroll = 0;
    std::map<std::string, int32_t> pendingRaises;
    std::string panelTip;  // the tooltip the overlay pass draws after this frame's papers, empty none
};

void drawPapers(const SessionView& view, PapersState& state, Canvas& canvas, const UiStyle& style,
                const UiInput& input, PanelSink& sink);

}  // namespace qm::game
