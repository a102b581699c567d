// The title screen with its adventures list and the credits card.
#pragma once
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// What the title and pause menus keep between frames. The session's typing and pasting write the join box
// too, so a drawer reads it live through its state.
struct MenuState {
    std::string joinText;       // the title screen's join box
    int32_t adventureScroll = 0;  // the adventures list's first shown row, kept while the list is closed
    bool pauseConfirm = false;  // Quit to title asked its question; every visit to the pause asks anew
};

// Which of the game's saves are on disk: "autosave" continues, "quicksave" loads.
struct SaveSlots {
    bool autosave = false;
    bool quicksave = false;
};

// The title screen, or the credits over it on Screen::Credits; the adventures list when that panel is open.
void drawMainMenu(const SessionView& view, MenuState& state, const SaveSlots& saves, Canvas& canvas,
                  const UiStyle& style, const UiInput& input, CommandSink& sink);
// The adventures list at the right of a canvas of that size.
void drawAdventures(const SessionView& view, MenuState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, float width, float height, CommandSink& sink);

}  // namespace qm::game
