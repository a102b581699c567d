// The timed picture sequences drawn over the session's view: the studio and engine splash, the intro and
// cinematic cards, and the ending slides. The intro's and the ending's place live in the session (event
// presentation and the menus start them) and move only through the sink.
#pragma once
#include <cstdint>

#include "content/content_db.h"
#include "render/canvas.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The splash's clock: when it started (a click moves it back to the engine card), how far into it a run
// without a clock shows it, and which of its two sounds (studio, engine) have played.
struct SplashState {
    uint64_t splashStartMs = 0;
    float splashStillMs = 1600.0f;
    bool splashSounds[2] = {false, false};
};

// The card the intro shows now (the cinematic's when `cinematicIndex` names one), or null past its cards.
const IntroCard* shownIntroCard(const Config& config, int32_t cinematicIndex, int32_t introCard);

void drawMakerSplash(const SessionView& view, SplashState& state, Canvas& canvas, const UiStyle& style,
                     const UiInput& input, CommandSink& sink);
// `ms` into the engine card.
void drawEngineSplash(const SessionView& view, SplashState& state, Canvas& canvas, const UiStyle& style,
                      const UiInput& input, CommandSink& sink, double ms);
// `introAtlas` is the intro's own atlas, or null: a picture it lacks comes from the view's atlas.
void drawIntro(const SessionView& view, const SpriteAtlas* introAtlas, Canvas& canvas, const UiStyle& style,
               const UiInput& input, CommandSink& sink);
void drawTheEnd(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                CommandSink& sink);

}  // namespace qm::game
