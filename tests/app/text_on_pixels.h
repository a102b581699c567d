// The contrast of a recorded frame's texts read on the pixels the frame ended up as: whatever drew them
// (a sprite's art, a glow, the world under a see-through box, scan lines over it all), each glyph row's
// letters against the pixels beside them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm {
struct Font;
}

namespace qm::test {

// A frame's pixels, `factor` of them to a canvas pixel each way.
struct Picture {
    int w = 0, h = 0;
    int factor = 1;
    std::vector<uint8_t> rgb;
    Color at(int x, int y) const;
};

// What the canvas shows now, as its screenshot has it; empty (w 0) when it can't be read.
Picture pictureOf(Canvas& canvas);

// The letters of a font as its pages draw them: which pixels of each face's image are ink.
struct LetterInk {
    const Font* font = nullptr;
    int baseW = 0, baseH = 0, doubleW = 0, doubleH = 0;
    std::vector<uint8_t> base, doubleSize;  // one byte a pixel, non-zero where the page has ink
};

// The pages of `font` (its faces' images) read from `folder`; a face whose image doesn't load has no ink.
LetterInk letterInkOf(const Font& font, const std::string& folder);

// Texts whose letters read at less than 4.5:1 on some glyph row of the picture: in each row of each glyph,
// every pixel of a run of its ink against the pixels just left and right of the run, where no text's ink
// covers them nor a plate's grain (a speck of 4 px or less). Ink hidden by what is drawn over it later is not
// read (that is the partly-covered check's business).
// Not read: the unlit segments of a clock, a text's own shadow (the same text again within a pixel, drawn
// after it), texts behind a veil drawn after them across the picture's whole width, and texts that start on
// no plate, box or piece of the interface's art (over the world, as the floating combat words are).
std::vector<std::string> textsReadingPoorly(const DrawRecorder& drawn, const Picture& picture, const LetterInk& ink,
                                             float canvasW = 640, float canvasH = 360);

}  // namespace qm::test
