// The timed picture sequences drawn over the session's view: the studio and engine splash, the intro and
// cinematic cards, and the ending slides. The intro's and the ending's place are the drawers' own state, which
// the session holds: event presentation and the menus start them, the drawers move them on.
#pragma once
#include <cstdint>
#include <vector>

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

// What the sequences know of the run beyond the view: whether a capture's frozen clock runs them (they follow
// it even without a save folder), whether there is sound to play, and whether the run films the intro (its
// cards move on by themselves).
struct SequenceFacts {
    bool clockFrozen = false;
    bool hasAudio = false;
    bool introCapture = false;
};

// Where the intro stands: the screen it goes back to and whether it is the opening one (character creation
// follows it), the cinematic whose cards it plays (-1 the intro's own), the card shown, the card whose clock
// runs and since when, and the card last voiced.
struct IntroState {
    Screen introReturn = Screen::Playing;
    bool introFirst = false;
    int32_t cinematicIndex = -1;
    int32_t introCard = 0;
    int32_t introClockCard = -1;
    uint64_t introCardStart = 0;
    int32_t voicedCard = -1;

    // The first card again, its clock not started yet and nothing voiced.
    void fromFirstCard() {
        introCard = 0;
        introClockCard = -1;
        voicedCard = -1;
    }
};

// The ending: the positions of the configuration's slides it shows and the one showing, and whether it waits
// for the local player's conversation to end before it shows.
struct EndingState {
    std::vector<size_t> endingSlides;
    uint64_t endingSlide = 0;
    bool endingPending = false;
};

// The card the intro shows now (the cinematic's when `cinematicIndex` names one), or null past its cards.
const IntroCard* shownIntroCard(const Config& config, int32_t cinematicIndex, int32_t introCard);

void drawMakerSplash(const SessionView& view, SplashState& state, const SequenceFacts& facts, Canvas& canvas,
                     const UiStyle& style, const UiInput& input, StorySink& sink);
// `ms` into the engine card.
void drawEngineSplash(const SessionView& view, SplashState& state, const SequenceFacts& facts, Canvas& canvas,
                      const UiStyle& style, const UiInput& input, StorySink& sink, double ms);
// `introAtlas` is the intro's own atlas, or null: a picture it lacks comes from the view's atlas.
void drawIntro(const SessionView& view, IntroState& state, const SequenceFacts& facts, const SpriteAtlas* introAtlas,
               Canvas& canvas, const UiStyle& style, const UiInput& input, StorySink& sink);
void drawTheEnd(const SessionView& view, EndingState& state, Canvas& canvas, const UiStyle& style,
                const UiInput& input, StorySink& sink);

}  // namespace qm::game
