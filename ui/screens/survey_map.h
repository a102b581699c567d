// The survey map: the chart the party travels on between maps, drawn in the world pass over the session's
// view. Its view (`SurveyView`) is the drawer's state; the session's keys and events also move it.
#pragma once
#include <span>

#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The shown survey location under a canvas point as `view` was last laid out, or null (always null before
// the first drawing).
const SurveyLocation* surveyPlaceAt(const SurveyView& view, const ContentDB& content, const World& world, Vec2 point);

// `pointer` is where the pointer is (the edges scroll), `frameDt` the frame's seconds, `objectives` the
// objectives whose markers get pennants.
void drawSurveyMap(const SessionView& view, SurveyView& surveyView, Canvas& canvas, const UiStyle& style,
                   Vec2 pointer, double frameDt, std::span<const QuestView> objectives);

}  // namespace qm::game
