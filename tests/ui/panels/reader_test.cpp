// The reader's wrapping, pages, footer, width and where it opens again.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/reader.h"

namespace qm::game {
namespace {

class Reader : public test::panel::QuestPanelTest {
protected:
    void open(const std::string& text, const std::string& title = "A sign") { popups.readerDoc = ReaderDoc{title, text}; }
    // The click is in the canvas corner, away from the paper, so it shows that a click need not
    // hit the sheet.
    void frame(bool click = false) {
        const UiInput input = test::drawerInput(5, 5, click);
        frameOf([&](const SessionView& v) { drawReader(v, state, popups.readerDoc ? &*popups.readerDoc : nullptr, *canvas, style, input, *panelSink); });
    }
    // The text lines drawn in ink, in order.
    std::vector<std::string> inkLines() const {
        // The position and the ink colour together leave out the title and the footer. Blank lines
        // are kept as empty strings.
        std::vector<std::string> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->rect.y >= 55.0f && r->color == Color{0xFF1E2630u}) out.push_back(r->text);
        return out;
    }
    // Builds words of four letters with a space after each, exactly `bytes` long. A space at the
    // end becomes a 'b', so no byte can be lost to trimming: 220 bytes would otherwise end in one.
    // Zero is not allowed, since back() needs a character.
    static std::string words(size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += s.size() % 5 == 4 ? ' ' : 'a';
        s.resize(bytes);
        if (s.back() == ' ') s.back() = 'b';
        return s;
    }
    ReaderState state;
};

TEST_F(Reader, WrapsAt206PixelsUpTo220BytesAndAt400Above) {
    for (const auto& [bytes, width] : {std::pair{220u, 206}, std::pair{221u, 400}}) {
        open(words(bytes));
        frame();
        int widest = 0;
        for (const std::string& l : inkLines()) widest = std::max(widest, font.textWidth(l));
        EXPECT_LE(widest, width) << bytes;
        // The lower bound shows that the right limit was used: 206 must give a widest line of 171
        // to 206, and 400 one of 365 to 400.
        EXPECT_GT(widest, width - 6 * 6) << bytes;
    }
}

TEST_F(Reader, SeventeenLinesAPageAtAWholeLineApartAndTheFooterCountsPages) {
    std::string body;
    for (int i = 0; i < 40; ++i) body += (i ? "\n" : "") + std::string("line ") + std::to_string(i);
    open(body);
    frame();
    EXPECT_EQ(inkLines().size(), 17u);
    EXPECT_NE(text("click: more (1/3)"), nullptr);
    frame(true);
    EXPECT_EQ(state.readerPage, 1);
    // Closed on the second page, the same sign opens there again; its text growing keeps the page too.
    popups.readerDoc.reset();
    open(body);
    frame();
    EXPECT_EQ(inkLines().front(), "line 17");
    open(body + "\nline 40");
    frame();
    EXPECT_EQ(state.readerPage, 1);
    // This sign has the same title as the last, so the page is not kept by title alone.
    open("another sign");
    frame();
    EXPECT_EQ(state.readerPage, 0);
    EXPECT_NE(text("click: close"), nullptr);
    frame(true);
    EXPECT_FALSE(popups.readerDoc.has_value());
}

TEST_F(Reader, ParagraphsAreSeparatedAndTheWidthIsTheWholeTexts) {
    std::string body = words(210);
    for (int i = 0; i < 30; ++i) body += "\n\nx";
    open(body, "T");
    frame();
    const DrawRecord* paper = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (r->rect.y == 34.0f && r->rect.h > 2.0f) paper = r;
    ASSERT_NE(paper, nullptr);
    // The width is copied because the next frame replaces the records that `paper` points into.
    const float width = paper->rect.w;
    // The long first paragraph is on page 0, so a width measured by the page would shrink here.
    state.readerPage = 2;  // only "x" lines and blanks here
    frame();
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (r->rect.y == 34.0f && r->rect.h > 2.0f) {
            EXPECT_EQ(r->rect.w, width);
        }
    const auto lines = inkLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[0].empty() || lines[1].empty());
}

}  // namespace
}  // namespace qm::game
