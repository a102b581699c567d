// The conversation panel: the talk drawn as a transmission on a framed screen, with a portrait window and a
// talking mouth, the speaker's name and standing, the line typing out, and numbered replies picked by click
// or digit. It draws one view and reports what the player did; it keeps nothing between frames.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/panels/dialogue_view.h"

namespace qm::game {

namespace {

// The band that reply rows may use, set inside the reply box, which runs from 26 to 614 across and
// from 186 to 320 down. Hit tests and paging both measure from these.
constexpr float kRowLeft = 30.0f;
constexpr float kRowRight = 610.0f;
constexpr float kRepliesTop = 190.0f;
constexpr float kRepliesBottom = 320.0f;

// #RRGGBBAA.
constexpr Color hexColor(uint32_t rgba) {
    // Color keeps alpha in the top byte and red in the lowest, so the bytes are turned round:
    // 0xFFFFFF28 becomes 0x28FFFFFF.
    const uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF, a = rgba & 0xFF;
    return Color{a << 24 | b << 16 | g << 8 | r};
}

int32_t lineHeightOf(const UiStyle& style) { return style.font != nullptr ? style.font->base.lineHeight : 16; }

void centred(Canvas& canvas, const UiStyle& style, float x, float w, float y, const std::string& text, Color color) {
    if (style.font == nullptr) return;
    const float tw = static_cast<float>(style.font->textWidth(text));
    // Rounded down to a whole pixel, since halving an odd difference would put the text between
    // two.
    canvas.drawText(*style.font, std::floor(x + (w - tw) / 2.0f), y, text, color);
}

void rightAligned(Canvas& canvas, const UiStyle& style, float right, float y, const std::string& text, Color color) {
    if (style.font == nullptr) return;
    canvas.drawText(*style.font, right - static_cast<float>(style.font->textWidth(text)), y, text, color);
}

// The signal strength: full with a fixed label, else a hash of the clock that changes twice a second.
int32_t signalLevel(const UiStyle& style, float time) {
    if (!style.talkLeft.empty()) return 4;
    // The floor of twice the time stays the same for half a second, so the hash gives one steady
    // level to every frame in it. Unsigned arithmetic wraps, which the mixing relies on.
    uint32_t h = static_cast<uint32_t>(static_cast<int64_t>(std::floor(time * 2.0f))) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    const uint32_t v = h % 100;
    // Out of 100 values, 6 give level 1, 12 give level 2, 7 give level 4 and the other 75 give
    // level 3. Level 1 is the one that brings the interference over the spoken line.
    return v < 6 ? 1 : v < 18 ? 2 : v < 25 ? 4 : 3;
}

void drawFrame(Canvas& canvas, const UiStyle& style) {
    canvas.fillRect(12, 8, 616, 344, scaleColor(style.frame, 55));
    canvas.fillRect(14, 10, 612, 340, style.frame);
    drawPaperNoise(canvas, {16, 12, 608, 336}, style.frame);
    canvas.fillRect(14, 10, 612, 1, scaleColor(style.frame, 140));
    canvas.fillRect(14, 348, 612, 2, scaleColor(style.frame, 70));
    // dx and dy mirror one dash pattern into the four corners: the dash {4, 2} lands at (22, 16)
    // at the top left and at (615, 16) at the top right.
    constexpr struct {
        float x, y, dx, dy;
    } corners[] = {{18, 14, 1, 1}, {619, 14, -1, 1}, {18, 343, 1, -1}, {619, 343, -1, -1}};
    constexpr float dashes[][2] = {{0, 0}, {2, 0}, {4, 2}, {6, 2}, {0, 4}, {2, 4}, {4, 6}};
    const Color dash = hexColor(0xA88A5C5A);
    for (const auto& c : corners) {
        for (const auto& d : dashes) canvas.fillRect(c.x + d[0] * c.dx, c.y + d[1] * c.dy, 2, 1, dash);
        canvas.fillRect(c.x, c.y, 3, 3, style.frameDark);
        canvas.fillRect(c.x, c.y, 1, 1, scaleColor(style.frame, 150));
    }
}

void drawSignal(Canvas& canvas, const UiStyle& style, int32_t level) {
    for (int k = 0; k < 4; ++k) {
        const float x = 30.0f + 5.0f * static_cast<float>(k);
        // With a fixed label the four bars give way to plain studs, and the level is not read.
        if (!style.talkLeft.empty()) {
            canvas.fillRect(x, 21, 3, 3, style.frameDark);
            canvas.fillRect(x, 21, 1, 1, scaleColor(style.frame, 150));
        } else {
            // The bars grow from 3 to 10.5 pixels and share a foot at y = 28, so the top is worked
            // back from the height.
            const float h = 3.0f + 2.5f * static_cast<float>(k);
            canvas.fillRect(x, 28.0f - h, 3, h, k < level ? style.checkTag : style.frameDark);
        }
    }
}

// The sprite shown as the portrait (null for the placeholder).
const Sprite* portraitSprite(const DialogueView& view) {
    if (view.atlas == nullptr || view.portrait.empty()) return nullptr;
    // The picture for the current expression comes first, and the speaker's plain portrait stands
    // in when there is none.
    if (const Sprite* s = view.atlas->find(view.portrait + "." + view.expression)) return s;
    return view.atlas->find(view.portrait);
}

bool hasTalkFrames(const DialogueView& view) {
    const Sprite* base = portraitSprite(view);
    // The frames are sought under the id of the sprite really shown, so an expression needs its
    // own ".talk1" to count. A null atlas gives a null base, and the test stops before the atlas
    // is used.
    return base != nullptr && view.atlas->find(base->id + ".talk1") != nullptr;
}

// Fills the portrait window in one of three ways: flickering specks for narration, the speaker's
// sprite with a mouth over it, or a plain head and shoulders when no sprite is found.
void drawPortrait(Canvas& canvas, const UiStyle& style, const DialogueView& view) {
    drawInputBox(canvas, style, {26, 34, 116, 142}, scaleColor(style.background, 70));
    canvas.drawRect(23, 31, 122, 148, scaleColor(style.frame, 60));
    if (view.narration) {
        // The noise changes 12 times a second and holds still in between. Position and alpha come
        // from the hash of speck number and tick, so nothing has to be stored between frames.
        const uint32_t t = static_cast<uint32_t>(static_cast<int64_t>(std::floor(view.time * 12.0f)));
        for (uint32_t i = 0; i < 90; ++i) {
            uint32_t h = i * 0x9E3779B1u - t * 161266285u;
            h = (h ^ (h >> 15)) * 0x85EBCA77u;
            const uint32_t g = h ^ (h >> 13);
            // The remainders keep the specks within x 30 to 137 and y 38 to 171, clear of the
            // window's edges.
            canvas.fillRect(30.0f + static_cast<float>(g % 108), 38.0f + static_cast<float>((g >> 12) % 134), 1, 1,
                            withAlpha(style.textDim, 30 + (h >> 22) % 50));
        }
    } else if (const Sprite* sprite = portraitSprite(view)) {
        // The anchor is added to the window's corner, and the mouth below uses the same point, so
        // it has to share the portrait's anchor to line up.
        const float x = 26.0f + static_cast<float>(sprite->anchorX);
        const float y = 34.0f + static_cast<float>(sprite->anchorY);
        canvas.drawSprite(*view.atlas, *sprite, x, y, 255, Color{0xFFFFFFFFu});
        // A mouth value above 2 uses the second frame, and 0 leaves the portrait's own mouth. A
        // missing ".talk2" is skipped without harm.
        if (view.mouth >= 1 && hasTalkFrames(view))
            if (const Sprite* mouth = view.atlas->find(sprite->id + ".talk" + std::to_string(std::min(view.mouth, 2))))
                canvas.drawSprite(*view.atlas, *mouth, x, y, 255, Color{0xFFFFFFFFu});
    } else {
        canvas.fillRect(28, 36, 112, 138, scaleColor(view.placeholderColour, 40));
        const Color body = scaleColor(view.placeholderColour, 85);
        canvas.fillPolygon({{43.68f, 174.0f}, {50.4f, 135.36f}, {117.6f, 135.36f}, {124.32f, 174.0f}}, body);
        std::vector<Vec2> head;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 2.0 * std::numbers::pi / 16.0;
            head.push_back({static_cast<float>(84.0 + 22.4 * std::cos(a)), static_cast<float>(93.96 + 27.6 * std::sin(a))});
        }
        canvas.fillPolygon(head, body);
    }
    for (int k = 0; k < 18; ++k)
        canvas.fillRect(32.0f + static_cast<float>(k), 60.0f - static_cast<float>(k), 1, 1, hexColor(0xFFFFFF28));
}

void drawInterference(Canvas& canvas, const UiStyle& style, float time) {
    // Reseeded 20 times a second from the clock. The loop then steps the seed by a fixed amount,
    // so the 140 streaks differ from one another but stay put within a tick.
    uint32_t s = 0u - static_cast<uint32_t>(static_cast<int64_t>(std::floor(time * 20.0f))) * 776508287u;
    for (int i = 0; i < 140; ++i) {
        const uint32_t h = (s ^ (s >> 15)) * 0x85EBCA77u;
        const uint32_t g = h ^ (h >> 13);
        canvas.fillRect(156.0f + static_cast<float>(g % 456), 34.0f + static_cast<float>((g >> 12) % 140),
                        (h >> 24) % 3 == 0 ? 2.0f : 1.0f, 1, withAlpha(style.text, 40 + (h >> 20) % 60));
        s += 0x9E3779B1u;
    }
    // A bright band sweeps down at 90 pixels a second and starts again after 142, the height of
    // the line box. At 2 seconds it is 180 - 142 = 38 pixels down.
    canvas.fillRect(156, 34.0f + std::fmod(time * 90.0f, 142.0f), 458, 2, withAlpha(style.text, 0x24));
}

// Stacks name, faction, a dotted rule and the spoken text, with `y` carrying the place of the next
// part. Scan lines and interference go on last because they lie over the text, and for that reason
// the dim texts pass through inkUnderScanlines first.
void drawLineBox(Canvas& canvas, const UiStyle& style, const DialogueView& view, int32_t level) {
    drawInputBox(canvas, style, {156, 34, 458, 142}, style.background);
    if (style.font != nullptr) {
        const float lineH = static_cast<float>(lineHeightOf(style));
        float y = 36;
        if (!view.narration) {
            canvas.drawText(*style.font, 164, 36, view.name, style.highlight);
            if (!view.disposition.empty())
                rightAligned(canvas, style, 606, 36, "DISPOSITION: " + view.disposition, inkUnderScanlines(style, style.textDim));
        }
        y += lineH - 2;
        // A faction that merely repeats the name is dropped, and the rule and the text then move
        // up by one line.
        if (!view.faction.empty() && view.faction != view.name && !view.narration) {
            y += 2;  // a whole line under the name, whose ink it would touch
            canvas.drawText(*style.font, 164, y, view.faction, inkUnderScanlines(style, style.textDim));
            y += lineH - 2;
        }
        for (float x = 164; x <= 604; x += 4) canvas.fillRect(x, y + 3, 2, 1, style.textDim);
        y += 8;
        // The text gets what is left of the box down to y = 172. The view's mark for a wholly
        // shown line is translated to the one drawWrappedText takes; any other value is passed on
        // as it is.
        drawWrappedText(canvas, style, {164, y, 442, 172 - y}, view.text, style.text,
                        view.revealed == kRevealWhole ? kRevealAll : view.revealed);
    }
    drawScanlines(canvas, {156, 34, 458, 142}, style.text);
    if (level <= 1) drawInterference(canvas, style, view.time);
}

// What the row functions share while one reply list is drawn. They draw at `y` and move it down
// past their row, so they must be called from top to bottom. `result` stays -1 until a row is
// picked: 0 and up is an index into the replies, while -2 and below asks for a page that starts at
// -2 - result. It holds references and must not outlive the draw.
struct RowContext {
    Canvas& canvas;
    const UiStyle& style;
    const DialogueView& view;
    const UiInput& input;
    float lineH;
    float y = kRepliesTop;
    int32_t result = -1;
};

// Must agree with the height drawReplyRow works out for itself, or the paging would promise room
// that the rows do not keep to.
float rowHeight(const RowContext& ctx, std::size_t row) {
    return ctx.lineH * static_cast<float>(wrapReplyRow(ctx.style, ctx.view.replies[row]).size()) + 2.0f;
}

// The chip is as tall as its digit, so the digit sits wholly on it: dark on the bright chips (the row under
// the pointer, a reply only some can give), light on the dim ones, which are dark enough for the digit to
// read under the panel's scan lines. The dark digit is the background's colour made opaque: see-through, it
// would take on some of the chip.
void numberBox(RowContext& ctx, int32_t number, Color fill, bool lit) {
    ctx.canvas.fillRect(36, ctx.y, 14, ctx.lineH, fill);
    centred(ctx.canvas, ctx.style, 36, 14, ctx.y, std::to_string(number),
            lit ? withAlpha(ctx.style.background, 255) : ctx.style.text);
}

// Draws one reply and takes its pick. `index` is its place in the view's list and is what gets
// reported; `number` is the digit shown on this page. On a later page the row with digit 1 may be
// reply 4.
void drawReplyRow(RowContext& ctx, std::size_t index, int32_t number) {
    const ReplyRow& row = ctx.view.replies[index];
    const UiStyle& style = ctx.style;
    // Continued lines start under the text, not under the tag. wrapReplyRow measures from the same
    // x, so the two must change together or lines would run past the right edge.
    const float x = row.tag.empty() || style.font == nullptr
                        ? 56.0f
                        : 56.0f + static_cast<float>(style.font->textWidth(row.tag + " "));
    const std::vector<std::string> lines = wrapReplyRow(style, row);
    const float h = ctx.lineH * static_cast<float>(lines.size()) + 2.0f;
    // A blocked row does not count as hovered, so it gets neither the highlight nor a click.
    const bool hovered = !row.blocked && inRect(ctx.input.x, ctx.input.y, kRowLeft, ctx.y - 1, kRowRight - kRowLeft, h);
    if (hovered) {
        ctx.canvas.fillRect(30, ctx.y - 1, 580, h, scaleColor(style.frame, 55));
        ctx.canvas.fillRect(30, ctx.y - 1, 2, h, style.highlight);
    }
    Color textColor = hovered ? style.highlight : style.text;
    // The dim chip is dark enough for its light digit to read on it under the panel's scan lines.
    Color boxColor = hovered ? style.highlight : scaleColor(style.text, 30);
    bool lit = hovered;
    // The order decides when several states hold: blocked goes before chosen, and chosen before
    // conditional. A reply chosen earlier is therefore dimmed even if it is conditional, and its
    // text stays dim under the pointer.
    if (row.blocked) {
        textColor = inkUnderScanlines(style, style.textDim);
        boxColor = scaleColor(style.textDim, 50);
    } else if (row.chosen) {
        textColor = inkUnderScanlines(style, style.textDim);
    } else if (row.kind == ReplyKind::Conditional && !hovered) {
        // The world tag's colour, lightened as far as its dark digit needs to read under the scan lines.
        boxColor = inkUnderScanlines(style.worldTag, withAlpha(style.background, 255), blackWithAlpha(84));
        lit = true;
    }
    numberBox(ctx, number, boxColor, lit);
    if (style.font != nullptr) {
        if (!row.tag.empty()) {
            // A plain row's tag follows its text colour, dimmed or highlighted with it; the other
            // kinds keep a colour of their own.
            const Color tagColor = row.kind == ReplyKind::Conditional ? style.worldTag
                                   : row.kind == ReplyKind::Plain     ? textColor
                                                                      : inkUnderScanlines(style, style.checkTag);
            ctx.canvas.drawText(*style.font, 56, ctx.y, row.tag, tagColor);
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            ctx.canvas.drawText(*style.font, x, ctx.y + static_cast<float>(i) * ctx.lineH, lines[i], textColor);
    }
    // Compared with the index in the whole list, so the mark stays on the right reply on any page.
    if (ctx.view.suggestion == static_cast<int32_t>(index)) drawPip(ctx.canvas, 596, ctx.y + 4, true, style.highlight, style.frameDark);
    // A fresh view takes no picks, so a click or digit cannot answer replies that have only just
    // come up.
    if (!ctx.view.fresh && !row.blocked && ((hovered && ctx.input.clicked) || ctx.input.digit == number))
        ctx.result = static_cast<int32_t>(index);
    ctx.y += h + 2;
}

// Draws the row that turns the page. `next` is the first reply of the following page, or 0 to go
// round to the start, and `pageable` is how many replies the pages share out.
void drawMoreRow(RowContext& ctx, int32_t number, std::size_t next, std::size_t pageable) {
    const UiStyle& style = ctx.style;
    const bool hovered = inRect(ctx.input.x, ctx.input.y, kRowLeft, ctx.y - 1, kRowRight - kRowLeft, ctx.lineH + 2);
    if (hovered) ctx.canvas.fillRect(30, ctx.y - 1, 580, ctx.lineH + 2, scaleColor(style.frame, 55));
    numberBox(ctx, number, hovered ? style.highlight : scaleColor(style.textDim, 50), hovered);
    const std::string label =
        next > 0 ? "More... (" + std::to_string(pageable - next) + ")" : std::string("Back to the start...");
    if (style.font != nullptr) ctx.canvas.drawText(*style.font, 56, ctx.y, label, hovered ? style.highlight : inkUnderScanlines(style, style.textDim));
    // The page start is folded into the negative results, clear of -1 for nothing picked: next = 4
    // reports -6, and going back to the start reports -2.
    if (!ctx.view.fresh && ((hovered && ctx.input.clicked) || ctx.input.digit == number))
        ctx.result = -2 - static_cast<int32_t>(next);
    ctx.y += ctx.lineH + 2;
}

// Shows the whole list if it fits. Otherwise it shows a page of replies, a closing plain exit
// repeated on every page, and the row that turns the page. Digits are given out from 1 on each
// page in the order drawn.
void drawReplies(RowContext& ctx) {
    const std::vector<ReplyRow>& rows = ctx.view.replies;
    const std::size_t n = rows.size();
    if (n == 0) return;
    // A plain exit in last place is held out of the paging. With one reply alone there is nothing
    // to page, so it stays an ordinary row.
    const std::size_t pageable = n >= 2 && rows.back().plainExit ? n - 1 : n;
    // A start beyond the list falls back to the first page, which also keeps `pageable - start`
    // below from going under zero.
    const std::size_t start = ctx.view.pageStart < pageable ? ctx.view.pageStart : 0;
    if (start == 0) {
        float y = kRepliesTop;
        bool fits = true;
        for (std::size_t i = 0; i < n && fits; ++i) {
            const float h = rowHeight(ctx, i);
            // With a line height of 16 a one-line row is 18 tall and takes 20 with its gap. The
            // sixth row ends at 307 and fits; a seventh would end at 327, past 320.
            fits = y - 1 + h <= kRepliesBottom;
            y += h + 2;
        }
        if (fits) {
            for (std::size_t i = 0; i < n; ++i) drawReplyRow(ctx, i, static_cast<int32_t>(i + 1));
            return;
        }
    }
    const bool pin = pageable < n;
    // Sets aside room for the page-turning row and, when pinned, the exit. At a line height of 16
    // that leaves 320 - 20 - 20 = 280 for one-line rows, so four fit: the fourth ends at 267 and a
    // fifth would end at 287.
    float limit = kRepliesBottom - (ctx.lineH + 4);
    if (pin) limit -= rowHeight(ctx, n - 1) + 2;
    std::size_t count = 0;
    float y = kRepliesTop;
    for (std::size_t i = start; i < pageable; ++i) {
        const float h = rowHeight(ctx, i);
        if (y - 1 + h > limit) break;
        y += h + 2;
        ++count;
    }
    // A reply too tall for the room is still shown by itself. With a count of 0 the next page
    // would start where this one does, and the player could not get past it.
    count = std::max<std::size_t>(count, 1);
    count = std::min(count, pageable - start);
    for (std::size_t i = 0; i < count; ++i) drawReplyRow(ctx, start + i, static_cast<int32_t>(i + 1));
    int32_t number = static_cast<int32_t>(count) + 1;
    if (pin) drawReplyRow(ctx, n - 1, number++);
    // Seven one-line replies with a pinned exit make six to page: the first page shows four and
    // sets next to 4, labelled "More... (2)". The second shows the last two and sets next to 0.
    const std::size_t next = start + count < pageable ? start + count : 0;
    drawMoreRow(ctx, number, next, pageable);
}

}  // namespace

// The wrapped lines of a reply, used both to measure a row and to draw it. The width runs from the
// text's start, after any tag, to x = 604. Without a font the text comes back as one line.
std::vector<std::string> wrapReplyRow(const UiStyle& style, const ReplyRow& row) {
    if (style.font == nullptr) return {row.text};
    const int32_t x = row.tag.empty() ? 56 : 56 + style.font->textWidth(row.tag + " ");
    return wrapText(*style.font, row.text, 604 - x);
}

// Text of up to two lines comes back as wrapped. Longer text keeps its first line whole, and the
// second is shortened from its end until it fits the width together with the "..." that shows the
// cut.
std::vector<std::string> wrapTwoLines(const UiStyle& style, const std::string& text, int32_t width) {
    if (style.font == nullptr) return {text};
    std::vector<std::string> lines = wrapText(*style.font, text, width);
    if (lines.size() <= 2) return lines;
    lines.resize(2);
    std::string& second = lines[1];
    while (!second.empty() && style.font->textWidth(second + "...") > width) second.pop_back();
    second += "...";
    return lines;
}

// Draws the panel and returns what was picked, in the numbers RowContext describes. While the line
// is still typing out, a click or any digit asks for the rest of it and cannot pick a reply.
// `skip` may be null and is only ever set to true here, so the caller has to clear it beforehand.
int32_t drawTalkPanel(Canvas& canvas, const UiStyle& style, const DialogueView& view, const UiInput& input, bool* skip) {
    drawFrame(canvas, style);
    const int32_t level = signalLevel(style, view.time);
    drawSignal(canvas, style, level);
    if (style.font != nullptr) {
        const std::string left = style.talkLeft.empty() ? std::string("SIGNAL") : style.talkLeft;
        const std::string right = style.talkRight.empty() ? std::string("CH 04 . LIVE") : style.talkRight;
        canvas.drawText(*style.font, 54, 12, left, style.frameDark);
        rightAligned(canvas, style, 610, 12, right, style.frameDark);
        // A speaker without talk frames has the lamp blink with the mouth value instead. Otherwise
        // it is steady from level 2 up, and at level 1 it switches 8 times a second.
        const bool lit = !hasTalkFrames(view) && view.speaking
                             ? view.mouth > 0
                             : level >= 2 || static_cast<int64_t>(std::floor(view.time * 8.0f)) % 2 == 0;
        drawPip(canvas, 610.0f - static_cast<float>(style.font->textWidth(right)) - 12.0f, 19, lit, style.worldTag,
                style.frameDark);
    }
    drawPortrait(canvas, style, view);
    drawLineBox(canvas, style, view, level);
    drawInputBox(canvas, style, {26, 186, 588, 134}, style.background);

    const bool typing = view.revealed != kRevealWhole && view.revealed < view.text.size();
    int32_t result = -1;
    if (style.font == nullptr) {
        // Without a font nothing is read; the digits still pick rows by position.
        if (typing) {
            // No rows are laid out here, so there are no pages either: digit 3 picks the third
            // reply of the whole list unless it is blocked.
            if ((input.clicked || input.digit != 0) && skip != nullptr) *skip = true;
        } else if (!view.fresh && input.digit >= 1 && static_cast<std::size_t>(input.digit) <= view.replies.size() &&
                   !view.replies[static_cast<std::size_t>(input.digit - 1)].blocked) {
            result = input.digit - 1;
        }
        drawScanlines(canvas, {26, 186, 588, 134}, style.text);
        return result;
    }
    const float lineH = static_cast<float>(lineHeightOf(style));
    if (typing) {
        // One to three dots, changing three times a second.
        const int dots = static_cast<int>(static_cast<int64_t>(std::floor(view.time * 3.0f)) % 3) + 1;
        canvas.drawText(*style.font, 36, kRepliesTop, std::string(static_cast<std::size_t>(dots), '.'),
                        inkUnderScanlines(style, style.textDim));
        rightAligned(canvas, style, 604, kRepliesTop, "click: the rest", inkUnderScanlines(style, style.textDim));
        if ((input.clicked || input.digit != 0) && skip != nullptr) *skip = true;
    } else {
        RowContext ctx{canvas, style, view, input, lineH};
        drawReplies(ctx);
        result = ctx.result;
    }
    // Comes after the rows so that the lines cross them too, which the row colours are chosen for.
    drawScanlines(canvas, {26, 186, 588, 134}, style.text);
    // The strip's boxes hold their line whole, a pixel clear of the reply box's foot above.
    if (view.water >= 0) {
        // A negative amount leaves the box out, while zero is still shown.
        const std::string text = style.moneyName + " " + std::to_string(view.water) + " " + style.moneyUnit;
        drawInputBox(canvas, style, {26, 324, static_cast<float>(style.font->textWidth(text) + 12), lineH + 2},
                     scaleColor(style.background, 80));
        canvas.drawText(*style.font, 32, 325, text, style.text);
    }
    // A suggestion takes the place of the hint. Its index counts from 0, so 2 is announced as 3.
    const std::string note = view.suggestion >= 0 ? view.suggester + " SUGGESTS: " + std::to_string(view.suggestion + 1)
                                                  : view.hint;
    if (!note.empty()) {
        // The box is as wide as its text plus 6 on both sides and is set back from x = 614, so it
        // grows to the left.
        const float w = static_cast<float>(style.font->textWidth(note) + 12);
        drawInputBox(canvas, style, {614 - w, 324, w, lineH + 2}, scaleColor(style.background, 80));
        canvas.drawText(*style.font, 614 - w + 6, 325, note, view.suggestion >= 0 ? style.highlight : style.textDim);
    }
    return result;
}

}  // namespace qm::game
