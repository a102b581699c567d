// The pixel reading of a frame's texts on small hand-made pictures: one letter, a solid 3 x 3 block, on a
// plate, with what the picture shows beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/font.h"
#include "tests/app/text_on_pixels.h"
#include "ui/colors.h"

namespace qm::test {
namespace {

using game::rgb;
constexpr Color kPlate = rgb(0x1E1A16);
constexpr Color kInk = rgb(0xE8E0CC);    // 13:1 on the plate
constexpr Color kGlare = rgb(0xC8B690);  // a light row of art: 1.6:1 under the ink

struct Scene {
    std::vector<DrawRecord> records;              // drawn before the letter
    std::vector<std::pair<Rect, Color>> painted;  // what the picture shows under it, laid in order
    std::vector<DrawRecord> after = {};           // drawn after it
};

std::vector<std::string> read(const Scene& scene) {
    Font font;
    font.base.lineHeight = 10;
    font.base.ascent = 8;
    font.base.glyphs = {Glyph{'A', 0, 0, 3, 3, 0, -2, 4}};
    LetterInk ink;
    ink.font = &font;
    ink.baseW = ink.baseH = 3;
    ink.base.assign(9, 1);
    DrawRecorder drawn;
    drawn.records = scene.records;
    drawn.records.push_back({DrawKind::Glyph, {5, 6, 3, 3}, {}, kInk, "base", "", 0, false, 1});
    drawn.records.push_back({DrawKind::Text, {5, 0, 4, 10}, {}, kInk, "", "A", 0, false, 1});
    drawn.records.insert(drawn.records.end(), scene.after.begin(), scene.after.end());
    Picture picture;
    picture.w = 20;
    picture.h = 12;
    picture.rgb.assign(20 * 12 * 3, 0);
    std::vector<std::pair<Rect, Color>> painted = scene.painted;
    painted.push_back({{5, 6, 3, 3}, kInk});
    for (const auto& [r, c] : painted)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                uint8_t* p = &picture.rgb[static_cast<std::size_t>((y * 20 + x) * 3)];
                p[0] = c.r(), p[1] = c.g(), p[2] = c.b();
            }
    return textsReadingPoorly(drawn, picture, ink, 20, 12);
}

DrawRecord fill(Rect r, Color c) { return {DrawKind::Fill, r, {}, c, "", "", 0, false, 1}; }
DrawRecord art(Rect r) { return {DrawKind::Sprite, r, {}, rgb(0xFFFFFF), "ui.dash", "", 0, false, 1}; }

TEST(TextOnPixels, EachGlyphRowAgainstThePixelsBesideIt) {
    const Rect board{0, 0, 20, 12};
    const Rect glareRow{0, 7, 20, 1};
    const struct {
        const char* name;
        Scene scene;
        bool reads;
    } cases[] = {
        {"on its plate", {{fill(board, kPlate)}, {{board, kPlate}}}, true},
        // A light row of the plate's art runs through the letter's middle row.
        {"a lit row of a sprite", {{art(board)}, {{board, kPlate}, {glareRow, kGlare}}}, false},
        {"a lit row of a fill", {{fill(board, kPlate), fill(glareRow, kGlare)}, {{board, kPlate}, {glareRow, kGlare}}},
         false},
        // A speck of the plate's grain beside the letter is the plate's, not a ground of its own.
        {"grain beside it",
         {{fill(board, kPlate), fill({8, 7, 2, 1}, kGlare)}, {{board, kPlate}, {{8, 7, 2, 1}, kGlare}}},
         true},
        // Over the world (no plate, no art of the interface): a floating word, not read.
        {"over the world", {{}, {{board, kPlate}, {glareRow, kGlare}}}, true},
        // A veil drawn after it across the whole picture: behind a menu (the veil itself is left out of the
        // picture: what it would show is the letter's business no more).
        {"behind a veil",
         {{art(board)}, {{board, kPlate}, {glareRow, kGlare}}, {fill(board, game::rgba(0, 0, 0, 160))}},
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.scene).empty(), c.reads) << c.name;
}

}  // namespace
}  // namespace qm::test
