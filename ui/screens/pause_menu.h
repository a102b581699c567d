// The PAUSED menu over the world.
#pragma once
#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/screens/main_menu.h"
#include "ui/session_view.h"

namespace qm::game {

void drawPauseMenu(const SessionView& view, MenuState& state, const SaveSlots& saves, Canvas& canvas,
                   const UiStyle& style, const UiInput& input, MenuSink& sink);

}  // namespace qm::game
