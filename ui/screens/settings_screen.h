// The settings page: sound, display, keys and dialogue.
#pragma once
#include <cstdint>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/screen.h"
#include "ui/session_view.h"

namespace qm::game {

// The KEYS row waiting for its new key (-1 none; the session's key handling takes the press), and the
// screen Back returns to.
struct SettingsScreenState {
    int32_t keyCapture = -1;
    Screen settingsReturn = Screen::MainMenu;
};

// The page shows `settings`, the session's own (so a commit shows at once), and the book keys' rows only when
// the content `hasBooks`.
void drawSettings(const SessionView& view, const Settings& settings, bool hasBooks, SettingsScreenState& state,
                  Canvas& canvas, const UiStyle& style, const UiInput& input, MenuSink& sink);

}  // namespace qm::game
