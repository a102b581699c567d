// The two edge checks on small hand-made frames: what they call a fault and what they let stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/text_layout_edges.h"

namespace qm::test {
namespace {

// Builds small frames by hand as lists of draw records, runs one of two edge checks over each and
// compares the number of faults with the number the case expects. The one-line builders make the
// records, a table in each test pairs them with a count, and faults() puts them in a recorder and
// picks the check. Record order matters throughout, since it stands for draw order: plates come
// before their text, covers after it.
constexpr Color kOpaque{0xFF808080u};

DrawRecord fill(Rect r, Color c = kOpaque) { return {DrawKind::Fill, r, {}, c, "", "", 0, false, 1}; }
DrawRecord text(Rect r, const std::string& s) { return {DrawKind::Text, r, {}, Color{0xFFFFFFFFu}, "", s, 0, false, 1}; }
DrawRecord glyph(Rect r) { return {DrawKind::Glyph, r, {}, Color{0xFFFFFFFFu}, "base", "", 0, false, 1}; }
// The outline is in the points, so the rect stays empty.
DrawRecord shape(std::vector<Vec2> points) { return {DrawKind::Polygon, {}, std::move(points), kOpaque, "", "", 0, false, 1}; }

// A hand-made frame and how many faults a check finds in it.
struct Frame {
    const char* name;
    std::vector<DrawRecord> records;
    size_t found;
};

// True runs the check for texts partly hidden by later draws, false the one for texts crossing a
// plate's edge.
size_t faults(const std::vector<DrawRecord>& records, bool covered) {
    DrawRecorder drawn;
    drawn.records = records;
    return (covered ? textsPartlyCovered(drawn) : textsAcrossPlateEdges(drawn)).size();
}

TEST(TextLayoutEdges, ATextRunningOntoAPlateFromOutsideIt) {
    const Rect line{20, 16, 40, 10};
    // The line fills rows 16 to 25, so a plate starting at 20 leaves its top four rows outside. In
    // the last two cases the glyphs decide: from row 17 they are on the face, from 16 they touch
    // the frame.
    const Frame cases[] = {
        {"its top on the world, its body on the plate", {fill({10, 20, 100, 40}), text(line, "Wicker")}, 1},
        {"wholly on the plate", {fill({10, 10, 100, 40}), text(line, "Wicker")}, 0},
        {"on a panel over its own shadow, whose edge the panel hides",
         {fill({12, 18, 100, 40}), fill({10, 10, 100, 40}), text(line, "Wicker")}, 0},
        {"on a panel, over a band shorter than a line", {fill({10, 10, 100, 40}), fill({10, 20, 100, 6}), text(line, "Wicker")}, 0},
        // The line's top row lies on a frame above the face; its letters start a row lower, on the face.
        {"its blank leading on the frame, its letters on the face",
         {fill({8, 15, 104, 42}, Color{0xFF202020u}), fill({10, 17, 100, 38}), glyph({20, 17, 5, 9}), glyph({26, 17, 5, 9}),
          text(line, "Wi")}, 0},
        {"its letters on the frame", {fill({8, 15, 104, 42}, Color{0xFF202020u}), fill({10, 17, 100, 38}), glyph({20, 16, 5, 9}),
                                      text(line, "W")}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(faults(c.records, false), c.found) << c.name;
}

TEST(TextLayoutEdges, ATextPartlyHiddenByALaterDraw) {
    const Rect line{20, 16, 40, 10};
    // The line spans x 20 up to 60. Panels meeting at 40 therefore hide it whole, which is no
    // fault, and a fill starting at 60 only touches its end.
    const Frame cases[] = {
        {"a meter's bar over its label's foot", {text(line, "Heat"), fill({20, 24, 60, 4})}, 1},
        {"a corner of a shape", {text(line, "Heat"), shape({{50, 10}, {70, 10}, {70, 30}})}, 1},
        {"a panel over all of it", {text(line, "Heat"), fill({0, 0, 100, 100})}, 0},
        {"two panels that hide it between them", {text(line, "Heat"), fill({0, 0, 40, 100}), fill({40, 0, 60, 100})}, 0},
        {"scan lines", {text(line, "Heat"), fill({0, 17, 100, 1}, Color{0x54000000u}), fill({0, 19, 100, 1}, Color{0x54000000u})}, 0},
        {"a draw beside it", {text(line, "Heat"), fill({60, 16, 10, 10})}, 0},
        {"a draw before it", {fill({20, 24, 60, 4}), text(line, "Heat")}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(faults(c.records, true), c.found) << c.name;
}

}  // namespace
}  // namespace qm::test
