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

// Where the objective box of `size` goes on the chart as `surveyView` lays it out: a corner of the chart, or
// else a place down its left or right side, where it covers none of the chart's texts, places, the party or
// the compass.
Vec2 surveyTrackerSpot(const SessionView& view, const SurveyView& surveyView, Canvas& canvas, const Font& font,
                       Vec2 size);

// `pointer` is where the pointer is (the edges scroll), `frameDt` the frame's seconds, `objectives` the
// objectives whose markers get pennants.
void drawSurveyMap(const SessionView& view, SurveyView& surveyView, Canvas& canvas, const UiStyle& style,
                   Vec2 pointer, double frameDt, std::span<const QuestView> objectives);

}  // namespace qm::game
