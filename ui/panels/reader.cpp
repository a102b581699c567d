// The reader: a paper popup at the top of the canvas that shows a sign or a long text page by page. Any
// click turns the page, and on the last page closes it. The page and the last text outlive closing, so the
// same sign read again opens where it was left.
#include "ui/panels/reader.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

constexpr Color kPaper = rgba(0xE2, 0xD6, 0xBA);
constexpr Color kPin = rgba(0x9C, 0x3B, 0x2E);
constexpr Color kInk = rgba(0x30, 0x26, 0x1E);

std::vector<std::string> readerLines(const Font& font, const std::string& text, int32_t width) {
    std::vector<std::string> lines;
    size_t start = 0;
    bool firstParagraph = true;
    while (true) {
        const size_t cut = text.find("\n\n", start);
        const std::string_view paragraph =
            std::string_view(text).substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!firstParagraph) lines.emplace_back();
        firstParagraph = false;
        for (std::string& l : wrapText(font, paragraph, width)) lines.push_back(std::move(l));
        if (cut == std::string::npos) break;
        start = cut + 2;
    }
    return lines;
}

}  // namespace

Rect drawReader(const SessionView&, ReaderState& state, const ReaderDoc* readerDoc, Canvas& canvas,
                const UiStyle& style, const UiInput& input, PanelSink& sink) {
    if (!style.font || !readerDoc) return {};
    int32_t& readerPage = state.readerPage;
    std::string& readerLastText = state.readerLastText;
    const Font& font = *style.font;
    const std::string& text = readerDoc->text;
    if (text != readerLastText) {
        const bool extended = !readerLastText.empty() && text.rfind(readerLastText, 0) == 0;
        if (!extended) readerPage = 0;
        readerLastText = text;
    }
    const int32_t lh = font.base.lineHeight;
    const float W = static_cast<float>(canvas.width);
    const float H = static_cast<float>(canvas.height);
    const std::vector<std::string> lines = readerLines(font, text, text.size() > 220 ? 400 : 206);
    const float room = std::min(H - 111.0f, 300.0f) - 22.0f - static_cast<float>(lh) - 4.0f;
    const int32_t perPage = std::max(1, static_cast<int32_t>(std::trunc(room / static_cast<float>(lh))));
    const int32_t count = static_cast<int32_t>(lines.size());
    const int32_t pages = std::max(1, (count + perPage - 1) / perPage);
    readerPage = std::clamp(readerPage, 0, pages - 1);
    const std::string footer = readerPage + 1 < pages ? "click: more (" + std::to_string(readerPage + 1) + "/" +
                                                            std::to_string(pages) + ")"
                                                      : "click: close";
    int32_t widest = std::max(font.textWidth(readerDoc->title), font.textWidth(footer));
    for (const std::string& l : lines) widest = std::max(widest, font.textWidth(l));
    const float J = roundHalfAway(static_cast<double>(widest) + 22.0);
    const float K = roundHalfAway((W - J) / 2.0);
    const int32_t from = readerPage * perPage;
    const int32_t shown = std::min(perPage, count - from);
    // A line a whole line height below the last: at one less, each line's box overlaps the next one's.
    const float step = static_cast<float>(lh);
    const float h = static_cast<float>(shown) * step + 22.0f + static_cast<float>(lh) + 4.0f;

    canvas.fillRect(K + 3.0f, 37.0f, J, h, rgba(0, 0, 0, 90));
    canvas.fillRect(K, 34.0f, J, h, kPaper);
    canvas.fillRect(K, 34.0f, J, 2.0f, scaleColor(kPaper, 112));
    canvas.fillRect(K + J / 2.0f - 3.0f, 31.0f, 6.0f, 6.0f, kPin);
    canvas.drawText(font, K + 11.0f, 38.0f, readerDoc->title, scaleColor(kInk, 150));
    float y = 55.0f;
    for (int32_t i = 0; i < shown; ++i) {
        canvas.fillRect(K + 8.0f, y + static_cast<float>(lh) - 2.0f, J - 16.0f, 1.0f, scaleColor(kPaper, 92));
        canvas.drawText(font, K + 11.0f, y, lines[static_cast<size_t>(from + i)], kInk);
        y += step;
    }
    canvas.drawText(font, K + J - 11.0f - static_cast<float>(font.textWidth(footer)), h + 34.0f - static_cast<float>(lh) - 2.0f,
                    footer, inkOnPaper(scaleColor(kPaper, 62), kPaper));
    if (input.clicked) {
        if (readerPage + 1 < pages)
            ++readerPage;
        else
            sink.dismiss(PanelSink::Popup::Reader);
    }
    return Rect{K, 31.0f, J + 3.0f, h + 6.0f};  // the pin above and the shadow beside and below
}

}  // namespace qm::game
