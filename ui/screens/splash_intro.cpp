// The timed picture sequences: the studio and engine splash, the intro and cinematic cards with their typed
// text, frames and voice-over, and the ending slides.
#include <algorithm>
#include <cmath>

#include "ui/screens/splash_intro.h"

#include "render/font.h"
#include "render/widgets.h"
#include "sim/variables.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// The engine card's clock starts where this one ends, so a splash left to run takes 7000 + 5000 =
// 12000 ms before the menu.
constexpr double kStudioCardMs = 7000.0;
constexpr double kEngineCardMs = 5000.0;
constexpr double kTypeDelayMs = 400.0;
constexpr double kMsPerByte = 45.0;
// Without a clock to follow (no save folder, no frozen clock) every card is shown complete.
constexpr double kCardFullyShownMs = 1000000.0;

// Replaces the colour's own alpha, held in the top byte. The clamp comes before the cast because
// converting a negative or too large double to an unsigned integer is undefined.
Color withClampedAlpha(Color c, double alpha) {
    const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0, 255.0));
    return Color{(c.rgba & 0x00FFFFFFu) | (a << 24)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Rounded to a whole pixel: a text 101 wide on a 640 canvas starts at 270, not 269.5.
float centredX(const Font& font, float width, std::string_view text) {
    return std::round((width - static_cast<float>(font.textWidth(text))) / 2.0f);
}

// `alpha` runs from 0 to 1 here, while drawSpriteFaded takes 0 to 255. Drawn last, it fades
// everything beneath it.
void blackOver(Canvas& canvas, float w, float h, double alpha) {
    if (alpha > 0.0) canvas.fillRect(0, 0, w, h, withClampedAlpha(rgba(0, 0, 0), 255.0 * alpha));
}

void drawSpriteFaded(Canvas& canvas, const SpriteAtlas* atlas, std::string_view id, float x, float y, double alpha) {
    if (!atlas) return;
    if (const Sprite* sprite = atlas->find(id))
        canvas.drawSprite(*atlas, *sprite, x, y, static_cast<uint8_t>(std::clamp(alpha, 0.0, 255.0)),
                          Color{0xFFFFFFFFu});
}

// The sequences follow the session's clock only when it means something: a save folder's play, or a
// capture run's frozen clock.
bool sequenceClocked(const SessionView& view, const SequenceFacts& facts) {
    // When this is false, the splash takes its time from `splashStillMs` and the cards use
    // kCardFullyShownMs.
    return view.hasSaveFolder() || facts.clockFrozen;
}

}  // namespace

// ---- The splash ----

void drawMakerSplash(const SessionView& view, SplashState& state, const SequenceFacts& facts, Canvas& canvas,
                     const UiStyle& style, const UiInput& input, StorySink& sink) {
    const double d =
        sequenceClocked(view, facts) ? static_cast<double>(view.nowMs() - state.splashStartMs) : state.splashStillMs;
    // The engine card gets the time past the studio card, so 7300 ms arrives as 300. Returning
    // here also leaves this frame's click to the engine card.
    if (d >= kStudioCardMs) {
        drawEngineSplash(view, state, facts, canvas, style, input, sink, d - kStudioCardMs);
        return;
    }
    // The flag is set only when the sound is sent, so audio that becomes ready while the card is
    // up still plays it, once.
    if (!state.splashSounds[0] && (facts.hasAudio || facts.clockFrozen)) {
        state.splashSounds[0] = true;
        sink.play(view.content.config.sounds.studio, 0.8f, 0.0f);
    }
    if (input.clicked) {
        // Moves the start back so that the next clocked frame reads at least 7000 ms and goes to
        // the engine card. On a clock below 7000 the unsigned subtraction wraps, and the
        // subtraction that gives `d` wraps it back.
        state.splashStartMs = view.nowMs() - static_cast<uint64_t>(kStudioCardMs);
        return;
    }
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    // Two-pixel bands. Squaring `s` keeps the top dark and puts most of the warmth low down: red
    // is 22 at the top, 54 at half height and close to 150 at the bottom.
    for (int32_t y = 0; static_cast<float>(y) < H; y += 2) {
        const double s = static_cast<double>(y) / H;
        canvas.fillRect(0, static_cast<float>(y), W, 2,
                        rgba(static_cast<uint32_t>(128 * s * s + 22), static_cast<uint32_t>(60 * s * s + 16),
                             static_cast<uint32_t>(12 * s * s + 34)));
    }
    // The stars need no storage: `g` restarts at 0 each frame and steps by a fixed constant,
    // wrapping at 32 bits, so the same 90 points return. Different parts of `g` give x, y and
    // alpha.
    uint32_t g = 0;
    for (int32_t i = 0; i < 90; ++i) {
        canvas.fillRect(static_cast<float>(g % 640), static_cast<float>((g / 4096) % 150), 1, 1,
                        rgba(0xDC, 0xD2, 0xC8, 40 + (g / 1048576) % 150));
        g += 0x9E3779B1u;
    }
    for (int32_t x = 0; static_cast<float>(x) < W; ++x) {
        const double fx = x;
        // Two ridges, filled column by column to the bottom edge. The far crest swings 16 px
        // around H - 92 and the near one 18 px around H - 54, so the near crest stays at least 4
        // px below the far one.
        const double y1 = H - 92 + 10 * std::sin(fx / 61) + 6 * std::sin(fx / 23);
        canvas.fillRect(static_cast<float>(x), static_cast<float>(y1), 1, H - static_cast<float>(y1), rgba(0x46, 0x28, 0x28));
        const double y2 = H - 54 + 14 * std::sin(fx / 97 + 1.3) + 4 * std::sin(fx / 31);
        canvas.fillRect(static_cast<float>(x), static_cast<float>(y2), 1, H - static_cast<float>(y2), rgba(0x22, 0x16, 0x1A));
    }
    // The fade out ends at 6800 ms, which leaves 200 ms of full black to hide the change of card.
    // At 6300 ms `f` is 0.5.
    const double f = d < 5800 ? 1.0 : clamp01(1.0 - (d - 5800) / 1000);
    drawSpriteFaded(canvas, view.atlas, "ui.twk_logo", std::round(W / 2), std::round(H / 2 - 30),
                 255 * clamp01((d - 400) / 1400) * f);
    if (style.font) {
        const char* line = "THE TARNWICKS PRESENT";
        canvas.drawText(*style.font, centredX(*style.font, W, line), H / 2 + 52, line,
                        withClampedAlpha(rgba(0x96, 0xDC, 0x78), 255 * clamp01((d - 1800) / 1000) * f));
    }
    // The larger of the two fades wins: black clears over the first 500 ms, then returns as `f`
    // falls.
    blackOver(canvas, W, H, std::max(1 - f, 1 - std::min(d / 500, 1.0)));
}

// `b` is the time in ms since the engine card began, not since the splash began.
void drawEngineSplash(const SessionView& view, SplashState& state, const SequenceFacts& facts, Canvas& canvas,
                      const UiStyle& style, const UiInput& input, StorySink& sink, double b) {
    if (!state.splashSounds[1] && (facts.hasAudio || facts.clockFrozen)) {
        state.splashSounds[1] = true;
        sink.play(view.content.config.sounds.engine, 0.8f, 0.0f);
    }
    if (b > kEngineCardMs || input.clicked) {
        sink.showScreen(Screen::MainMenu);
        return;
    }
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    canvas.fillRect(0, 0, W, H, rgba(0x0E, 0x0C, 0x0D));
    // A glow from six nested ellipses, `r` going from 110 down to 30, each 0.6 r high either side
    // of its centre. `m` is the half width at row `l`: for r = 110 it is 110 at l = 0 and 0 at l =
    // -66. The translucent layers add up towards the middle, and the max keeps rounding at the rim
    // from giving sqrt a negative.
    for (int32_t i = 0; i <= 5; ++i) {
        const double r = 110.0 - 16.0 * i;
        for (double l = -0.6 * r; l <= 0.6 * r; l += 2) {
            const double m = r * std::sqrt(std::max(0.0, 1 - l * l / (0.36 * r * r)));
            canvas.fillRect(static_cast<float>(std::round(W / 2 - m)), static_cast<float>(std::round(H / 2 - 40 + l)),
                            static_cast<float>(std::round(2 * m)), 2, rgba(0x46, 0x26, 0x12, 12 + 3 * static_cast<uint32_t>(i)));
        }
    }
    const double f = b < 4000 ? 1.0 : clamp01(1.0 - (b - 4000) / 800);
    // From 200 to 900 ms the mark fades in and settles 6 px downwards to its resting place.
    const double t = clamp01((b - 200) / 700);
    const SpriteAtlas* atlas = view.atlas;
    drawSpriteFaded(canvas, atlas, "ui.engine_mark", std::round(W / 2), static_cast<float>(std::round(H / 2 - 42 - 6 * (1 - t))),
                 255 * t * f);
    if (atlas) {
        if (const Sprite* name = atlas->find("ui.engine_name")) {
            // Centring uses the drawn width, the sprite's `w` over its `detail`: 400 at detail 2
            // counts as 200 and starts at x = 220 on a 640 canvas.
            const float drawnWidth = static_cast<float>(name->w) / static_cast<float>(std::max(1, name->detail));
            canvas.drawSprite(*atlas, *name, std::round((W - drawnWidth) / 2), std::round(H / 2 + 16),
                              static_cast<uint8_t>(255 * clamp01((b - 1000) / 700) * f), Color{0xFFFFFFFFu});
        }
    }
    if (style.font) {
        const char* built = "BUILT ON THE";
        canvas.drawText(*style.font, centredX(*style.font, W, built), std::round(H / 2 + 2), built,
                        withClampedAlpha(rgba(0xD8, 0xB9, 0x79), 255 * clamp01((b - 800) / 600) * f));
        const char* own = "Our own engine, built from the ground up by The Tarnwicks";
        canvas.drawText(*style.font, centredX(*style.font, W, own), std::round(H / 2 + 46), own,
                        withClampedAlpha(rgba(0x96, 0xDC, 0x78), 255 * clamp01((b - 1800) / 800) * f));
    }
    blackOver(canvas, W, H, std::max(1 - f, 1 - std::min(b / 300, 1.0)));
}

// ---- The intro and cinematics ----

const IntroCard* shownIntroCard(const Config& config, int32_t cinematicIndex, int32_t introCard) {
    // An index outside the cinematics, such as -1, selects the opening intro's cards.
    const bool cinematic = cinematicIndex >= 0 && static_cast<std::size_t>(cinematicIndex) < config.cinematics.size();
    const std::vector<IntroCard>& cards = cinematic ? config.cinematics[static_cast<std::size_t>(cinematicIndex)].cards
                                                    : config.intro;
    // Null also marks the end of a sequence: drawIntro steps `introCard` past the last card and
    // ends the intro on the next frame. The returned pointer points into `config`.
    if (introCard < 0 || static_cast<std::size_t>(introCard) >= cards.size()) return nullptr;
    return &cards[static_cast<std::size_t>(introCard)];
}

void drawIntro(const SessionView& view, IntroState& state, const SequenceFacts& facts, const SpriteAtlas* introAtlas,
               Canvas& canvas, const UiStyle& style, const UiInput& input, StorySink& sink) {
    const IntroCard* shown = shownIntroCard(view.content.config, state.cinematicIndex, state.introCard);
    if (shown == nullptr) {
        sink.endIntro();
        return;
    }
    const IntroCard& card = *shown;
    // References, so the changes to card and start time below are kept in the state for the next
    // frame.
    int32_t& introCard = state.introCard;
    uint64_t& introCardStart = state.introCardStart;

    const uint64_t now = view.nowMs();
    // Comparing with the card last timed restarts the clock whenever `introCard` changes, wherever
    // that was done, and the new card begins at e = 0.
    if (introCard != state.introClockCard) {
        state.introClockCard = introCard;
        introCardStart = now;
    }
    const bool clocked = sequenceClocked(view, facts);
    const double e = clocked ? static_cast<double>(now - introCardStart) : kCardFullyShownMs;
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);

    canvas.fillRect(0, 0, W, H, rgba(6, 6, 10));
    uint32_t m = 0;
    for (uint32_t k = 0; k < 140; ++k) {
        // Three layers drift at 1, 2 and 3 px per 4000 ms and wrap at the canvas width. They
        // follow `now` rather than `e`, so the sky doesn't jump when a card changes.
        const double x = std::fmod((k % 3 + 1) * static_cast<double>(now) / 4000 + (m % 640), W);
        const double y = (m / 1024) % 360;
        const Color c = k % 37 == 0 ? rgba(0x96, 0x28, 0x1E) : rgba(0xB4, 0xB4, 0xAA, 60 + (m / 1048576) % 160);
        canvas.fillRect(static_cast<float>(x), static_cast<float>(y), 1, 1, c);
        m += 0x9E3779B1u;
    }

    if (facts.hasAudio && introCard != state.voicedCard) {
        state.voicedCard = introCard;
        sink.voiceOver(card.voice);
    }

    if (!card.image.empty()) {
        std::string name = card.image;
        // A card with frames adds the frame number to its image id; one without uses the id as it
        // is.
        if (card.frames > 0) {
            int64_t frame = 0;
            if (!clocked) {
                // A still picture of an animation: the middle frame of a loop, or the last frame
                // of one that plays once.
                frame = card.loop ? card.frames / 2 : card.frames - 1;
            } else {
                // At 12 fps, 1500 ms gives frame 18. With 8 frames a loop shows frame 2, and one
                // that plays once holds frame 7.
                frame = static_cast<int64_t>(card.fps * e / 1000);
                frame = card.loop ? frame % card.frames : std::min<int64_t>(frame, card.frames - 1);
            }
            name += "." + std::to_string(frame);
        }
        // The intro atlas is used only if it holds this very id; otherwise the main atlas is
        // tried, and an id in neither draws nothing.
        const SpriteAtlas* atlas = introAtlas && introAtlas->find(name) ? introAtlas : view.atlas;
        drawSpriteFaded(canvas, atlas, name, std::round(W / 2), 206, 255);
    }

    const std::size_t length = card.text.size();
    // Nothing is typed during the first 400 ms; at 850 ms it is (850 - 400) / 45 = 10 bytes. The
    // max stops a negative time from reaching the unsigned cast.
    const std::size_t shownBytes =
        std::min(length, static_cast<std::size_t>(std::max(0.0, e - kTypeDelayMs) / kMsPerByte));
    if (style.font) {
        drawWrappedText(canvas, style, Rect{110, 218, W - 220, 110}, std::string_view(card.text).substr(0, shownBytes),
                        style.text);
        if (!facts.introCapture) canvas.drawText(*style.font, W - 170, H - 20, "Click to go on. Esc skips.", style.textDim);
    }
    blackOver(canvas, W, H, 1 - std::min(e / 450, 1.0));

    const double lengthMs = static_cast<double>(length);
    // A capture run turns its own pages, allowing reading time after the typing: 100 bytes are
    // typed by 4900 ms and the card goes after 10400. The return keeps input from skipping a
    // second card in the same frame.
    if (facts.introCapture && shownBytes >= length && e > lengthMs * 75 + kTypeDelayMs + 2500) {
        ++introCard;
        return;
    }
    if (input.clicked || input.digit != 0) {
        // The first press completes the text and the next one turns the card. Completing it moves
        // the start back by the full typing time, 4900 ms for 100 bytes, so an animated picture
        // jumps ahead too.
        if (shownBytes >= length)
            ++introCard;
        else
            introCardStart = now - static_cast<uint64_t>(lengthMs * kMsPerByte + kTypeDelayMs);
    }
}

// ---- The end ----

void drawTheEnd(const SessionView& view, EndingState& state, Canvas& canvas, const UiStyle& style,
                const UiInput& input, StorySink& sink) {
    const ContentDB& content = view.content;
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    canvas.fillRect(0, 0, W, H, rgba(0x0C, 0x0A, 0x10));
    const SpriteAtlas* atlas = view.atlas;
    if (atlas)
        if (const Sprite* art = atlas->find("ui.title_art")) canvas.drawSpriteScaled(*atlas, *art, 0, 0, 2, rgba(0x6E, 0x64, 0x6E));
    canvas.fillRect(0, H / 2 - 20, W, 130, rgba(0x0A, 0x08, 0x0C, 0xC8));
    const std::vector<size_t>& endingSlides = state.endingSlides;
    const uint64_t endingSlide = state.endingSlide;
    // The page after the last slide is the closing line: with three slides, 0 to 2 show slides and
    // 3 shows the end. An empty list opens on it.
    const bool past = endingSlide >= endingSlides.size();
    if (style.font) {
        const EndingSlide* slide = nullptr;
        // `endingSlides` holds indices into the configured slides. `past` is tested first because
        // it guards the lookup; an index the content lacks leaves a page with no slide, which can
        // still be clicked past.
        if (!past && endingSlides[endingSlide] < content.config.ending.size())
            slide = &content.config.ending[endingSlides[endingSlide]];
        if (past) {
            const char* end = "THE END. FOR NOW.";
            canvas.drawText(*style.font, centredX(*style.font, W, end), H / 2 + 20, end, style.highlight);
        } else if (slide) {
            if (!slide->image.empty()) drawSpriteFaded(canvas, atlas, slide->image, W / 2, H / 2 - 40, 255);
            drawWrappedText(canvas, style, Rect{110, H / 2 - 8, W - 220, 110}, expandText(slide->text, &view.world, content),
                            style.text);
        }
        canvas.drawText(*style.font, W - 140, H - 24, past ? "Click for the menu." : "Click to go on.", style.textDim);
    }
    // Outside the font check, so the pages also turn when no text can be drawn.
    if (input.clicked || input.digit != 0) {
        if (past)
            sink.showScreen(Screen::MainMenu);
        else
            state.endingSlide = endingSlide + 1;
    }
}

}  // namespace qm::game
