// The plate check on small hand-made frames: a text's glyph rows against the plate its letters start on and
// against what shows under each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/text_layout_checks.h"
#include "ui/colors.h"

namespace qm::test {
namespace {

using game::rgb;
constexpr Color kPaper = rgb(0xE8E2D2);
constexpr Color kDark = rgb(0x3A4A3C);
constexpr Color kLetters = rgb(0xE8E2C4);  // light on the dark plate, lost on the paper
constexpr Color kInk = rgb(0x342E28);      // dark on the paper
constexpr Color kPink = rgb(0xFF40AA);
constexpr Color kNavy = rgb(0x0E0E28);  // 6:1 on the pink, 3.5:1 under a scan line
constexpr Color kScan = game::rgba(0, 0, 0, 0x46);
constexpr Color kDim = rgb(0x7F7B70);                    // 2.2:1 on the dark plate
constexpr Color kBrass = rgb(0xC8B690);                  // 4.7:1 on the dark plate, less where it is lit
constexpr Color kGlare = game::rgba(255, 255, 255, 60);  // a bevel's light row
constexpr Color kSmoke = game::rgba(0x3A, 0x4A, 0x3C, 200);  // the dark plate's colour, see-through

DrawRecord fill(Rect r, Color c) { return {DrawKind::Fill, r, {}, c, "", "", 0, false, 1}; }

// A line of `letters` glyphs 5 x 9 a 6-px advance apart, the glyph rows a pixel under the line's top, as the
// sample's font sets them, then its text record.
std::vector<DrawRecord> line(float x, float y, int letters, Color c) {
    std::vector<DrawRecord> out;
    for (int i = 0; i < letters; ++i)
        out.push_back({DrawKind::Glyph, {x + 6.0f * static_cast<float>(i), y + 1, 5, 9}, {}, c, "base", "", 0, false, 1});
    out.push_back({DrawKind::Text, {x, y, 6.0f * static_cast<float>(letters), 10}, {}, c, "", std::string(letters, 'A'), 0, false, 1});
    return out;
}

std::vector<DrawRecord> frame(std::vector<std::vector<DrawRecord>> parts) {
    std::vector<DrawRecord> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Case {
    const char* name;
    std::vector<DrawRecord> records;
    size_t offPlate;  // faults of a glyph row off the plate its letters start on
    size_t unread;    // faults of a glyph row that reads at less than 4.5:1
};

size_t count(const std::vector<std::string>& faults, const std::string& what) {
    size_t n = 0;
    for (const std::string& f : faults) n += f.find(what) != std::string::npos;
    return n;
}

TEST(TextLayoutPlates, EveryGlyphRowOnItsPlateAndReadingThere) {
    const Rect board{0, 0, 200, 60};
    const Case cases[] = {
        {"on a plate a line and two pixels tall", frame({{fill(board, kPaper), fill({10, 10, 40, 12}, kDark)}, line(12, 11, 3, kLetters)}), 0, 0},
        // The letters start on a 7-px plate and hang below it onto the paper.
        {"on a plate shorter than its letters", frame({{fill(board, kPaper), fill({10, 11, 40, 7}, kDark)}, line(12, 10, 3, kLetters)}), 1, 1},
        // The plate covers only the lower rows: the letters start on the paper, their top rows lost on it.
        {"on the lower half of a plate", frame({{fill(board, kPaper), fill({10, 14, 40, 7}, kDark)}, line(12, 10, 3, kLetters)}), 0, 1},
        {"on two plates of one colour", frame({{fill(board, kPaper), fill({10, 10, 40, 30}, kDark), fill({10, 10, 40, 6}, kDark)},
                                               line(12, 11, 3, kLetters)}), 0, 0},
        // A stripe across the plate's top under the letters' first row.
        {"with its top row on a stripe", frame({{fill(board, kPaper), fill({1, 1, 198, 3}, kDark)}, line(12, 2, 3, kInk)}), 1, 1},
        {"under a stripe that stops above it", frame({{fill(board, kPaper), fill({1, 1, 198, 2}, kDark)}, line(12, 2, 3, kInk)}), 0, 0},
        {"on a speck of grain", frame({{fill(board, kPaper), fill({12, 3, 2, 1}, kDark)}, line(12, 2, 3, kInk)}), 0, 0},
        // Scan lines laid over the plate and the letters alike, every other row.
        {"under scan lines", frame({{fill(board, kPaper), fill({10, 10, 40, 12}, kPink)}, line(12, 11, 3, kNavy),
                                    {fill({0, 12, 200, 1}, kScan), fill({0, 14, 200, 1}, kScan)}}), 0, 1},
        {"under scan lines that stop at its plate",
         frame({{fill(board, kPaper), fill({10, 10, 40, 12}, kPink)}, line(12, 11, 3, kNavy),
                {fill({0, 12, 10, 1}, kScan), fill({50, 12, 150, 1}, kScan)}}), 0, 0},
        // The letters' top row on the board's own shade line along its top edge, and the line stopping there.
        {"with its top row on its board's shade line",
         frame({{fill({0, 10, 200, 50}, kPaper), fill({0, 10, 200, 1}, kDark)}, line(12, 9, 3, kInk)}), 0, 1},
        {"over a shade line that stops under it",
         frame({{fill({0, 10, 200, 50}, kPaper), fill({0, 10, 10, 1}, kDark), fill({31, 10, 169, 1}, kDark)},
                line(12, 9, 3, kInk)}), 0, 0},
        // A screen of several lines, its scan lines over the letters and the screen alike.
        {"on a screen under scan lines", frame({{fill(board, kPink)}, line(12, 11, 3, kNavy),
                                                {fill({0, 12, 200, 1}, kScan), fill({0, 14, 200, 1}, kScan)}}), 0, 1},
        // Wholly on one box of several lines: read as any plate is, its bevel's light rows and the frame
        // under a see-through box included.
        {"dim on a box of several lines", frame({{fill(board, kDark)}, line(12, 10, 3, kDim)}), 0, 1},
        {"on a box of several lines", frame({{fill(board, kDark)}, line(12, 10, 3, kLetters)}), 0, 0},
        {"on its box's light bevel row", frame({{fill(board, kDark), fill({0, 12, 200, 1}, kGlare)}, line(12, 10, 3, kBrass)}), 0, 1},
        {"on a see-through box over a light frame", frame({{fill(board, kPaper), fill(board, kSmoke)}, line(12, 10, 3, kBrass)}), 0, 1},
        {"behind a veil over the whole picture", frame({{fill(board, kPaper)}, line(12, 10, 3, kPaper), {fill({0, 0, 640, 360}, kScan)}}), 0, 0},
    };
    for (const Case& c : cases) {
        DrawRecorder drawn;
        drawn.records = c.records;
        const std::vector<std::string> faults = textsOffTheirPlates(drawn);
        EXPECT_EQ(count(faults, "off its plate"), c.offPlate) << c.name << "\n" << testing::PrintToString(faults);
        EXPECT_EQ(count(faults, "reads at"), c.unread) << c.name << "\n" << testing::PrintToString(faults);
    }
}

}  // namespace
}  // namespace qm::test
