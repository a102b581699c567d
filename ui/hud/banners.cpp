// The approval and reputation banners in the top right corner, and the objective box above them. Banners
// are stamped on the first frame they are drawn and fade out over their last half second; one pushed below
// the first three waits unstamped.
#include "ui/hud/banners.h"

#include <algorithm>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

constexpr uint64_t kBannerLifeMs = 4500;
constexpr size_t kBannersShown = 3;

}  // namespace

void drawBanners(const SessionView& view, std::vector<Banner>& banners, Canvas& canvas, const UiStyle& style,
                 const std::optional<ObjectiveBox>& objectiveBox, const Rect& talkWatchRect, const Rect& cardRect) {
    if (!style.font || banners.empty()) return;
    const Font& font = *style.font;
    const uint64_t now = view.nowMs();
    std::erase_if(banners, [&](const Banner& b) { return b.shownAt != 0 && now > b.shownAt + kBannerLifeMs; });

    // A whole line apart, and the last line a pixel clear of the toast's foot: at one less, each line's box
    // overlaps the next one's and the last leaves its plate.
    const float L = static_cast<float>(font.base.lineHeight);
    const float W = static_cast<float>(canvas.width);
    float y = 30.0f;
    if (talkWatchRect.h > 0.0f) {
        y = talkWatchRect.y + talkWatchRect.h + 4.0f;
    } else if (objectiveBox) {
        y = std::max(30.0f, objectiveBox->y + objectiveBox->h + 6.0f);
    }
    for (size_t i = 0; i < banners.size() && i < kBannersShown; ++i) {
        Banner& banner = banners[i];
        if (banner.shownAt == 0) banner.shownAt = now;
        const std::vector<std::string> lines = wrapText(font, banner.text, 300);
        int32_t widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, font.textWidth(line));
        const float m = static_cast<float>(widest);
        const float h = static_cast<float>(lines.size()) * L + 3.0f;
        const double age = static_cast<double>(now - banner.shownAt);
        const double f = (static_cast<double>(kBannerLifeMs) - age) / 500.0;
        const float x = roundHalfAway(W - m - 18.0f);
        // A long story card reaches the corner: the toasts go on beneath it rather than over its lines.
        if (cardRect.h > 0.0f && x < cardRect.x + cardRect.w && cardRect.x < x + m + 12.0f &&
            y - 2.0f < cardRect.y + cardRect.h && cardRect.y < y - 2.0f + h)
            y = cardRect.y + cardRect.h + 4.0f;
        canvas.fillRect(x, y - 2.0f, m + 12.0f, h, fadedAlpha(rgba(14, 12, 10), 210.0, f));
        const Color stripe = fadedAlpha(banner.color, 255.0, f);
        canvas.fillRect(x, y - 2.0f, 2.0f, h, stripe);
        const float textX = roundHalfAway(W - m - 10.0f);
        for (size_t j = 0; j < lines.size(); ++j)
            canvas.drawText(font, textX, y + static_cast<float>(j) * L, lines[j], stripe);
        y += h + 2.0f;
    }
}

void drawLogBox(Canvas& canvas, const UiStyle& style, const std::optional<ObjectiveBox>& objectiveBox) {
    if (!style.font || !objectiveBox) return;
    const ObjectiveBox& b = *objectiveBox;
    const Font& font = *style.font;
    // A full line apart: a row's letters never reach into the next row's.
    const float L = static_cast<float>(font.base.lineHeight);
    // The first row a pixel under the box's top edge: the box holds its rows and two pixels to spare below.
    auto rowY = [&](size_t row) { return b.y + 1.0f + static_cast<float>(row) * L; };
    const size_t H = b.titleLines.size();
    const size_t S = b.steps.size();
    const size_t M = b.more > 0 ? 1 : 0;
    const Color panel = rgba(12, 10, 8, 255);

    canvas.fillRect(b.x, b.y, b.w, b.h, withAlpha(panel, S == 0 ? 150 : 228));
    canvas.fillRect(b.x, b.y, 2.0f, b.h, b.main ? style.checkTag : style.textDim);
    for (size_t i = 0; i < H; ++i)
        canvas.drawText(font, b.x + 6.0f, rowY(i), b.titleLines[i], b.main ? style.highlight : style.text);
    for (size_t k = 0; k < S; ++k) {
        const QuestCheckItem& step = b.steps[k];
        const float ty = rowY(H + k);
        const Color c = step.done ? style.textDim : (b.main ? style.checkTag : style.text);
        const float mx = b.x + 8.0f;
        const float cy = roundHalfAway(ty + L / 2.0f - 3.0f);
        if (step.optional) {
            canvas.fillPolygon({{mx + 3.0f, cy - 1.0f}, {mx + 6.5f, cy + 2.5f}, {mx + 3.0f, cy + 6.0f}, {mx - 0.5f, cy + 2.5f}}, c);
            if (!step.done)
                canvas.fillPolygon({{mx + 3.0f, cy + 1.0f}, {mx + 4.5f, cy + 2.5f}, {mx + 3.0f, cy + 4.0f}, {mx + 1.5f, cy + 2.5f}},
                                   panel);
        } else {
            canvas.drawRect(mx, cy, 6.0f, 6.0f, c);
            if (step.done) canvas.fillRect(mx + 2.0f, cy + 2.0f, 2.0f, 2.0f, c);
        }
        canvas.drawText(font, b.x + 18.0f, ty, step.label, step.done ? style.textDim : style.text);
    }
    if (b.more > 0)
        canvas.drawText(font, b.x + 18.0f, rowY(H + S), "+" + std::to_string(b.more) + " more in the log", style.textDim);
    if (!b.alsoLine.empty()) canvas.drawText(font, b.x + 6.0f, rowY(H + S + M), b.alsoLine, style.textDim);
    for (size_t j = 0; j < b.alsoLines.size(); ++j)
        canvas.drawText(font, b.x + 18.0f, rowY(H + S + M + 1 + j), b.alsoLines[j], style.textDim);
}

}  // namespace qm::game
