// Widgets on the recording canvas: wrapping, the typewriter reveal, lists, buttons, panels and lamps.
#include <gtest/gtest.h>

#include "content/content_db.h"
#include "render/widgets.h"
#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using qm::DrawKind;
using qm::game::ListRow;
using qm::game::UiInput;

class Widgets : public qm::test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);  // 6 pixels a character, line height 10
        style.font = &font;
        style.text = Color{0xFFC0C0C0u};
        style.textDim = qm::scaleColor(style.text, 70);
        style.highlight = Color{0xFFFFFFFFu};
        style.frame = Color{0xFF406080u};
        style.frameDark = qm::scaleColor(style.frame, 45);
        style.background = Color{0xFF202020u};
        canvas->beginFrame(Color{});
    }
    qm::Font font;
    qm::game::UiStyle style;
};

TEST_F(Widgets, WrapTextTable) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 60, {""}},
        {"\n", 60, {"", ""}},
        {"aa  bb", 60, {"aa  bb"}},  // two spaces kept
        {"aa bb cc", 30, {"aa bb", "cc"}},
        {"a\n\nb", 60, {"a", "", "b"}},
        {" lead", 60, {"lead"}},
        {"trail ", 60, {"trail"}},
        {"two  ", 60, {"two "}},  // only the last trailing space goes
        {"short averyverylongword", 30, {"short", "avery", "veryl", "ongwo", "rd"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 18, {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"ab", 4, {"a", "b"}},  // a character wider than the line stands alone
        {"x", 4, {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(qm::wrapText(font, c.text, c.width), c.lines) << '"' << c.text << '"';
}

TEST_F(Widgets, WrappedTextRevealsByteByByteAcrossLines) {
    const qm::Rect box{10, 10, 30, 100};  // five characters a line
    EXPECT_EQ(qm::game::drawWrappedText(*canvas, style, box, "aaaa bbbb", style.text, 0), 0.0f);
    EXPECT_TRUE(drawn.texts().empty());

    EXPECT_EQ(qm::game::drawWrappedText(*canvas, style, box, "aaaa bbbb", style.text, 5), 10.0f);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"aaaa"}));

    drawn.clear();
    EXPECT_EQ(qm::game::drawWrappedText(*canvas, style, box, "aaaa bbbb", style.text, 7), 20.0f);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"aaaa", "bb"}));
    EXPECT_EQ(drawn.findText("bb")->rect.y, 20.0f);

    drawn.clear();  // never inside a UTF-8 sequence
    qm::game::drawWrappedText(*canvas, style, box, "a\xC3\xA9", style.text, 2);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"a"}));

    drawn.clear();  // only whole lines that fit the box
    EXPECT_EQ(qm::game::drawWrappedText(*canvas, style, {0, 0, 30, 25}, "a b c d e f g h", style.text), 20.0f);
    EXPECT_EQ(drawn.texts().size(), 2u);

    style.font = nullptr;
    EXPECT_EQ(qm::game::drawWrappedText(*canvas, style, box, "text", style.text), 0.0f);
}

std::vector<ListRow> numberedRows(int n) {
    std::vector<ListRow> rows;
    for (int i = 0; i < n; ++i) rows.push_back({"row" + std::to_string(i), "", false, false});
    return rows;
}

TEST_F(Widgets, ListsScrollWithTheSelectionTheWheelAndTheInfoLines) {
    const qm::Rect rect{100, 100, 120, 45};  // room for 4 rows
    const UiInput away;
    EXPECT_EQ(qm::game::drawList(*canvas, style, rect, numberedRows(10), away, 6), -1);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"^ 5 more", "row5", "row6", "v 3 more"}));

    // The wheel moves 3 rows a step, only under the pointer.
    int32_t scroll = 4;
    drawn.clear();
    qm::game::drawList(*canvas, style, rect, numberedRows(10), UiInput{150, 120, false, 1}, 0, &scroll);
    EXPECT_EQ(scroll, 1);
    EXPECT_EQ(drawn.texts().front(), "^ 1 more");
    scroll = 4;
    qm::game::drawList(*canvas, style, rect, numberedRows(10), UiInput{10, 10, false, 1}, 0, &scroll);
    EXPECT_EQ(scroll, 4);

    // A click on "v 3 more" (first 5, two rows shown) moves the first row to 6 from the next frame.
    scroll = 5;
    drawn.clear();
    EXPECT_EQ(qm::game::drawList(*canvas, style, rect, numberedRows(10), UiInput{150, 134, true, 0}, 0, &scroll), -1);
    EXPECT_EQ(drawn.texts()[1], "row5");
    EXPECT_EQ(scroll, 6);

    // Rows that all fit: no info lines and the scroll goes back to 0.
    drawn.clear();
    scroll = 5;
    qm::game::drawList(*canvas, style, rect, numberedRows(3), away, 0, &scroll);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"row0", "row1", "row2"}));
    EXPECT_EQ(scroll, 0);
}

TEST_F(Widgets, ListRowsReportHoverAndClicksAndShowDetailsAndMarks) {
    const qm::Rect rect{0, 0, 120, 100};
    std::vector<ListRow> rows = {{"Knife", "3", false, true}, {"Rope", "", true, false}};
    int32_t hovered = 7;
    // Row 1 spans y 13..23; the right edge (x >= 118) is outside the rows.
    EXPECT_EQ(qm::game::drawList(*canvas, style, rect, rows, UiInput{50, 13, true, 0}, 0, nullptr, &hovered), 1);
    EXPECT_EQ(hovered, 1);
    const qm::DrawRecord* detail = drawn.findText("3");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->rect.x, 105.0f);  // 120 - 9 - its width: a pixel clear of the corner rivet
    EXPECT_EQ(drawn.findText("* Knife")->rect.x, 9.0f);
    // A list too small for rivets keeps its rows 6 px in.
    drawn.clear();
    qm::game::drawList(*canvas, style, {0, 0, 119, 100}, rows, UiInput{}, 0);
    EXPECT_EQ(drawn.findText("3")->rect.x, 119.0f - 6.0f - 6.0f);
    EXPECT_EQ(drawn.findText("* Knife")->rect.x, 6.0f);
    drawn.clear();
    qm::game::drawList(*canvas, style, rect, rows, UiInput{50, 13, true, 0}, 0, nullptr, &hovered);
    EXPECT_EQ(drawn.findText("* Knife")->color, style.highlight);  // the selected row
    // Dim and hovered: not lit like a row that can be taken, yet in a colour that reads on the hover's bar.
    EXPECT_EQ(drawn.findText("Rope")->color, qm::game::plateTextColor(style, qm::scaleColor(style.frame, 40)));
    EXPECT_NE(drawn.findText("Rope")->color, style.highlight);
    // Both carry a bar in the highlight colour at their left end, the row's fill being a frame shade.
    for (const qm::Rect bar : {qm::Rect{2, 3, 2, 10}, qm::Rect{2, 13, 2, 10}}) {
        EXPECT_EQ(drawn.countRect(DrawKind::Fill, bar), 1u) << bar.y;
        for (const qm::DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->rect == bar) {
                EXPECT_EQ(r->color, style.highlight);
            }
    }
    EXPECT_EQ(qm::game::drawList(*canvas, style, rect, rows, UiInput{118, 13, true, 0}, 0, nullptr, &hovered), -1);
    EXPECT_EQ(hovered, -1);

    qm::Font flat = font;  // a font document with no line height draws every row without dividing by it
    flat.base.lineHeight = 0;
    style.font = &flat;
    drawn.clear();
    qm::game::drawList(*canvas, style, rect, numberedRows(5), UiInput{}, 0);
    EXPECT_EQ(drawn.texts().size(), 5u);

    style.font = nullptr;
    drawn.clear();
    EXPECT_EQ(qm::game::drawList(*canvas, style, rect, rows, UiInput{50, 13, true, 0}, 0), -1);
    EXPECT_TRUE(drawn.texts().empty());
    EXPECT_GT(drawn.count(DrawKind::Fill), 0u);  // the panel still draws
}

TEST_F(Widgets, AClickedButtonSinksItsLabelForThatFrameOnly) {
    const qm::Rect rect{40, 40, 60, 20};
    struct Case {
        UiInput input;
        bool result;
        float labelY;
        Color labelColor;
    };
    const Case cases[] = {
        {UiInput{50, 50, true, 0}, true, 46, Color{0xFFFFFFFFu}},
        {UiInput{50, 50, false, 0}, false, 45, Color{0xFFFFFFFFu}},
        {UiInput{100, 50, true, 0}, false, 45, Color{0xFFC0C0C0u}},  // the right edge is outside
    };
    for (const Case& c : cases) {
        drawn.clear();
        EXPECT_EQ(qm::game::drawButton(*canvas, style, rect, "Go", c.input), c.result);
        const auto texts = drawn.of(DrawKind::Text);
        ASSERT_EQ(texts.size(), 2u);  // shadow, then label
        EXPECT_EQ(texts[1]->rect, (qm::Rect{64, c.labelY, 12, 10}));
        EXPECT_EQ(texts[1]->color, c.labelColor);
        EXPECT_EQ(texts[0]->rect.y, c.labelY + 1);
    }
}

TEST_F(Widgets, PanelsGetRivetsFrom120By60AndHalfPixelsOnlyAtScaleTwo) {
    const Color rivet{0xFF182028u};  // #282018
    auto rivets = [&] {
        std::size_t n = 0;
        for (const qm::DrawRecord* r : drawn.of(DrawKind::Fill)) n += r->color == rivet && r->rect.w == 4;
        return n;
    };
    auto halfPixels = [&] {
        std::size_t n = 0;
        for (const qm::DrawRecord* r : drawn.of(DrawKind::Fill)) n += r->rect.w == 0.5f || r->rect.h == 0.5f;
        return n;
    };
    qm::game::drawPanel(*canvas, style, {0, 0, 119, 80}, style.background);
    EXPECT_EQ(rivets(), 0u);
    drawn.clear();
    qm::game::drawPanel(*canvas, style, {0, 0, 120, 60}, style.background);
    EXPECT_EQ(rivets(), 4u);
    EXPECT_EQ(halfPixels(), 0u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {0, 0, 120, 1}), 1u);  // the bevel's top line
    drawn.clear();
    qm::game::drawPip(*canvas, 10, 10, true, Color{0xFF00FF00u}, Color{0xFF003300u});
    EXPECT_EQ(halfPixels(), 0u);
    EXPECT_EQ(drawn.count(DrawKind::Fill), 5u);

    canvas->hiRes = true;
    canvas->beginFrame(Color{});
    drawn.clear();
    qm::game::drawPanel(*canvas, style, {0, 0, 120, 60}, style.background);
    EXPECT_EQ(rivets(), 4u);
    EXPECT_GT(halfPixels(), 4u * 4u);
}

TEST(UiStyle, ColoursComeFromThePalettesAndMissingOnesAreMagenta) {
    qm::ContentDB content;
    content.palettes.palettes.push_back({"ui", "UI", {{"ink", "#C8C8D8", ""}, {"plate", "#404040", ""}}});
    content.config.ui.text = "ui.ink";
    content.config.ui.frame = "ui.plate";
    content.config.ui.background = "ui.nothing";
    content.config.ui.moneyName = "scrip";
    const qm::game::UiStyle style = qm::game::makeUiStyle(content, nullptr);
    EXPECT_EQ(style.text, (Color{0xFFD8C8C8u}));
    EXPECT_EQ(style.highlight, (Color{0xFFFFF0F0u}));  // +40, and 216 or more becomes 255
    EXPECT_EQ(style.background, (Color{0xFFFF00FFu}));
    EXPECT_EQ(style.frameDark, qm::scaleColor(Color{0xFF404040u}, 45));  // no frameDark of its own
    EXPECT_EQ(style.moneyName, "SCRIP");
    content.config.ui.frameDark = "ui.ink";
    EXPECT_EQ(qm::game::makeUiStyle(content, nullptr).frameDark, (Color{0xFFD8C8C8u}));
    EXPECT_EQ(style.moneyUnit, "L");
    EXPECT_EQ(qm::paletteColor(content, ""), (Color{0xFFFF00FFu}));
}

}  // namespace
