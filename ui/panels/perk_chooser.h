// The perk chooser (sixteen cards a page; a takeable card is taken with one click) and the level-up notice
// that slides in at the top and opens the chooser when a pick waits.
#pragma once
#include <cstdint>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The page is kept between openings.
struct PerkChooserState {
    int32_t perkChooserPage = 0;
};

// A card's status line from a refusal reason: "needs " dropped and "level" shortened to "Lvl ", the first
// letter upper-cased.
std::string perkCardStatus(std::string status);

void drawPerkChooser(const SessionView& view, PerkChooserState& state, Canvas& canvas, const UiStyle& style,
                     const UiInput& input, PanelSink& sink);
// Shows the popup slot's level-up notice (null none) for six seconds of the session's clock, hidden (and
// still ageing) while busy.
void drawLevelUpNotice(const SessionView& view, const LevelUpNotice* levelUpNotice, Canvas& canvas,
                       const UiStyle& style, const UiInput& input, PanelSink& sink);

}  // namespace qm::game
