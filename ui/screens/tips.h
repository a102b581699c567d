// The tutorial tip's note at the top left of the play screen.
#pragma once
#include "content/content_db.h"
#include "render/canvas.h"
#include "render/font.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The note of `tip` at the top left; nothing for no tip or no font.
void drawTipBox(const SessionView& view, const TutorialTip* tip, Canvas& canvas, const Font* font,
                const UiInput& input, MenuSink& sink);

}  // namespace qm::game
