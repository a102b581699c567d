// Two more checks of a recorded frame of text: a text keeps off the edges of the plates it does not start
// on, and nothing drawn later hides part of it.
#pragma once
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm::test {

// A text's rectangle here is where its letters are drawn: the box of its glyphs when the recorder keeps
// them (the blank leading above the letters is not the text's), else its whole line.

// Texts that run onto a plate from outside it: a fill drawn before the text, at least as large as the text,
// that the text's rectangle crosses while its top-left pixel lies outside the fill. What the text lies on
// starts at the last opaque fill under the whole of it: fills beneath that one are hidden and their edges no
// longer show.
std::vector<std::string> textsAcrossPlateEdges(const DrawRecorder& drawn);

// Texts partly hidden by what is drawn after them: the pixels of a text's rectangle that later fills,
// outlines, shapes, lines and sprites at least half opaque cover, when they are some of its pixels but not
// all. A text wholly covered (a panel over a piece of the dash) is hidden, not cut; see-through draws (tints,
// scan lines, glows) leave it readable.
std::vector<std::string> textsPartlyCovered(const DrawRecorder& drawn);

}  // namespace qm::test
