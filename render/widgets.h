// The immediate-mode widgets every screen, panel and dashboard is made of. There are no widget objects:
// each call draws and hit-tests in one go against the frame's input snapshot and returns what happened
// (a click, a clicked row, the height used). Nothing is kept between frames; a list's scroll position lives
// in the caller's integer. All drawing goes through the canvas's fillRect, drawRect and drawText, and the
// layout is the same at either draw scale (factor 2 only adds half-pixel detail).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace qm {

struct ContentDB;
struct Font;

// A "palette.role" reference through the content's palettes; opaque magenta when it does not resolve.
Color paletteColor(const ContentDB& content, std::string_view reference);

// Lines of at most `maxWidth` pixels: paragraphs at '\n', words at single spaces, a word too wide for a
// line broken between UTF-8 characters. Never empty.
std::vector<std::string> wrapText(const Font& font, std::string_view text, int32_t maxWidth);

// The longest start of `text` at most `maxWidth` pixels wide, cut between UTF-8 characters; the whole text
// when it fits, empty when not even its first character does.
std::string truncateToWidth(const Font& font, std::string_view text, int32_t maxWidth);

}  // namespace qm

namespace qm::game {

struct UiStyle {
    const Font* font = nullptr;  // without it no text is drawn
    Color text;
    Color textDim;
    Color background;
    Color frame;
    Color frameDark;
    Color checkTag;
    Color worldTag;
    Color highlight;
    std::string talkLeft;
    std::string talkRight;
    std::string moneyName;
    std::string moneyUnit;
};

// What the widgets read of the frame's input: the pointer in canvas pixels, a click there this frame, and
// wheel steps (positive scrolls a list towards its top), and a digit key pressed.
struct UiInput {
    float x = -1.0f;
    float y = -1.0f;
    bool clicked = false;
    int32_t wheel = 0;
    int32_t digit = 0;  // a digit key 1-9 pressed this frame, 0 none
};

struct ListRow {
    std::string label;
    std::string detail;  // right-aligned; empty for none
    bool dim = false;
    bool marked = false;  // prefixed "* "
};

// Reveals everything in drawWrappedText.
inline constexpr std::size_t kRevealAll = static_cast<std::size_t>(-1);

UiStyle makeUiStyle(const ContentDB& content, const Font* font);
void drawPanel(Canvas& canvas, const UiStyle& style, const Rect& rect, Color fill);
// A panel of 120 x 60 or more has a rivet in each corner, 4 to 8 px in from its sides.
bool hasRivets(const Rect& rect);
// The height used; `reveal` bytes are shown (each line break counts one), kRevealAll shows all.
float drawWrappedText(Canvas& canvas, const UiStyle& style, const Rect& rect, std::string_view text, Color color,
                      std::size_t reveal = kRevealAll);
bool drawButton(Canvas& canvas, const UiStyle& style, const Rect& rect, std::string_view label, const UiInput& input);
// The row clicked this frame, or -1. `scroll` (may be null) is the first row shown, kept by the caller;
// without it the list follows `selected`. `hovered` (may be null) gets the row under the pointer or -1.
int32_t drawList(Canvas& canvas, const UiStyle& style, const Rect& rect, const std::vector<ListRow>& rows,
                 const UiInput& input, int32_t selected, int32_t* scroll = nullptr, int32_t* hovered = nullptr);
void drawPaperNoise(Canvas& canvas, const Rect& rect, Color color);
void drawScanlines(Canvas& canvas, const Rect& rect, Color color);
void drawInputBox(Canvas& canvas, const UiStyle& style, const Rect& rect, Color fill);
// A 6-px lamp: lit, filled with `on` and haloed; unlit, an empty socket rimmed with `off`.
void drawPip(Canvas& canvas, float x, float y, bool lit, Color on, Color off);
// The contrast ratio of two colours by their relative luminance (alpha ignored), from 1 to 21.
double contrastRatio(Color a, Color b);
// The text colour for a plate filled with the theme's frame (or with `plate`): whichever of frame at 35 %,
// frameDark and text stands out most on it.
Color plateTextColor(const UiStyle& style);
Color plateTextColor(const UiStyle& style, Color plate);
// `ink` darkened until it reads at 4.5:1 on a plate lighter than it (a theme's accent on a paper plate); on a
// darker plate `ink` as it is.
Color inkOnPaper(Color ink, Color paper);
// `ink` lightened toward white until it reads at 4.5:1 on `screen` also where a scan line of `scan` (a
// see-through dark) lies over both; `ink` as it is when it already does.
Color inkUnderScanlines(Color ink, Color screen, Color scan);
// `ink` as it must be drawn to read under `drawScanlines` on a `drawInputBox` filled with the style's background.
Color inkUnderScanlines(const UiStyle& style, Color ink);

}  // namespace qm::game
