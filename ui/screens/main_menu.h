// The title screen with its adventures list and the credits card.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// Which of the game's saves are on disk: "autosave" continues, "quicksave" loads.
struct SaveSlots {
    bool autosave = false;
    bool quicksave = false;
};

// What the title and pause menus keep between frames. The session's typing and pasting write the join box
// and its loads and co-op the message too, so a drawer reads them live through its state.
struct MenuState {
    std::string joinText;       // the title screen's join box
    int32_t adventureScroll = 0;  // the adventures list's first shown row, kept while the list is closed
    bool pauseConfirm = false;  // Quit to title asked its question; every visit to the pause asks anew
    std::string menuMessage;    // the menus' one line of feedback
    // Which saves the title's button column and the pause menu offer, each read when it comes into view and
    // after each save or load: a save of a long game is megabytes, too much to read for every frame of an
    // idle title or a paused game.
    std::optional<SaveSlots> titleSaves;
    std::optional<SaveSlots> pauseSaves;
    std::vector<std::string> adventureIds;  // the adventures the title screen offers
    std::string homeTitle;      // the home game's title inside another adventure, else empty
    // The adventure the title screen asked to open, or its way back to the home game; the session opens
    // it after the frame.
    std::optional<std::string> pendingAdventure;
    bool goHome = false;
};

// The title screen, or the credits over it on Screen::Credits; the adventures list when that panel is open.
void drawMainMenu(const SessionView& view, MenuState& state, const SaveSlots& saves, Canvas& canvas,
                  const UiStyle& style, const UiInput& input, MenuSink& sink);
// The adventures list at the right of a canvas of that size.
void drawAdventures(const SessionView& view, MenuState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, float width, float height, MenuSink& sink);

}  // namespace qm::game
