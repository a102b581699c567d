// The checks a whole recorded frame of text must pass to read in the font it is drawn in.
#pragma once
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm::test {

// Each text's rectangle against every other one's: one line per pair that intersects. A drop shadow (the
// same text a pixel away) belongs to its text, and the facility clock's unlit segments under the lit time
// are one face.
std::vector<std::string> textsOverTexts(const DrawRecorder& drawn);

// Texts that leave the plate or box they start on: the smallest filled rectangle drawn before the text,
// at least as large as the text, that holds its top-left pixel must hold the whole text. A plate of one line
// (less than two lines tall, however small) under the top-left pixel of the letters (the last fill at least
// half opaque drawn before them; specks of 4 px or less are grain and lines of 1-2 px no plate) must hold
// every row of the glyphs, or a fill of its colour under it must hold the rows it does not. And every text
// whose letters start on a plate or box, of one line or of many, reads at 4.5:1 in every glyph row on what
// shows under that row: the plate, the stripes, lines, discs and smaller plates laid on it, its own bevel
// and shade lines, the world or frame under a see-through box, with what is laid over both afterwards (scan
// lines) counted; the worst pixel of the glyph boxes decides.
// The unlit segments of a clock, shadows and other see-through texts, texts behind a veil over the whole
// picture and texts that start on no plate (over the world) are not read; nor are pixels hidden by a later
// opaque draw, or whose ground a sprite or a glow makes unknown.
std::vector<std::string> textsOffTheirPlates(const DrawRecorder& drawn, float canvasW = 640, float canvasH = 360);

// The boxes of the glyphs the recorder kept just before text record `index`, or its whole line without them.
std::vector<Rect> glyphBoxes(const DrawRecorder& drawn, size_t index);
// Where the letters of that text are drawn: the whole pixels around its glyph boxes (the line's blank leading
// above them is not the text's).
Rect letters(const DrawRecorder& drawn, size_t index);

// The unlit segments of a seven-segment clock: only 8s and a colon.
bool unlitSegments(const std::string& text);

// The two rectangles share an area.
bool crosses(const Rect& a, const Rect& b);
// `inner` lies wholly inside `outer`.
bool holds(const Rect& outer, const Rect& inner);
// A text record that draws something: not empty, not only spaces.
bool readable(const DrawRecord& r);
// "(x, y, w, h)" in whole pixels.
std::string describe(const Rect& r);

// The point (x, y) lies inside the polygon (even-odd rule).
bool insidePolygon(const std::vector<Vec2>& points, float x, float y);

// The same rule for texts whose plate is a drawn shape: the last opaque filled rectangle, polygon or sprite
// drawn before the text, at least as large as it, whose area holds the text's top-left pixel (what shows
// under that pixel). When that is
// a polygon or a sprite, the text must lie wholly inside the polygon or the sprite's rectangle, and on an
// opaque one-line polygon it must read at 4.5:1. A text that starts on no plate at all (on the world) must
// not run onto one. Plates that are filled rectangles are `textsOffTheirPlates`'s.
std::vector<std::string> textsOffTheirShapes(const DrawRecorder& drawn, float canvasW = 640, float canvasH = 360);

// Pieces (fills, polygons and sprites) drawn after record `index` of `drawn` that lie partly on its rectangle
// and partly off it: what cuts into a panel's edge. Pieces wholly inside it are its own.
std::vector<std::string> piecesAcrossTheEdge(const DrawRecorder& drawn, size_t index);

// Fills drawn before `index` (a record of `drawn`) that `rect` crosses, among the fills inside `region`:
// the pieces a lamp, marker or notice would lie on. Fills reaching across the whole region are the
// ground everything stands on, and specks of 4 px or less its grain: neither counts.
std::vector<std::string> piecesUnder(const DrawRecorder& drawn, const Rect& rect, size_t index, const Rect& region);

// Texts that touch or cross a corner rivet: a panel's (the dark 4-px square in each corner of a large
// panel) or a dash plate's (its dark 3-px head). A text needs a pixel of bare plate between it and a rivet.
std::vector<std::string> textsOnRivets(const DrawRecorder& drawn);

// Speech bubbles (the bubble-coloured boxes taller than a tail) whose boxes cross: one line per pair.
std::vector<std::string> bubblesOverBubbles(const DrawRecorder& drawn);

// The contrast ratio of two opaque colours, by their relative luminance.
double contrast(Color a, Color b);

std::string describe(const DrawRecord& r);

}  // namespace qm::test
