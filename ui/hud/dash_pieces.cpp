/*
 * Holds the layout arithmetic and the painted parts that the dashes share: strip, tab, panels,
 * log, buttons, day tab and hit-point column. Positions are worked out from the strip's top, the
 * canvas height less kHudStripHeight, with y growing downwards. Text is measured first and then
 * moved, packed or cut to fit its plate. Controls are drawn and hit-tested in the same call, which
 * raises flags in HudClicks but does not lower them, so a drawer clears the record before it
 * starts. The day tab's rectangle is also left there, and dashTop reads it, so dashTop comes after
 * the day tab.
 */
#include "ui/hud/dash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {
namespace {

// Draws the disc as a sixteen-sided polygon, close enough to round at the few pixels of a lamp.
void fillCircle(Canvas& canvas, float cx, float cy, float r, Color color) {
    // The sixteen directions, worked out once, and one corner list: the dash draws a dozen discs a frame.
    static const std::array<Vec2, 16> around = [] {
        std::array<Vec2, 16> out{};
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 16.0f;
            out[static_cast<std::size_t>(k)] = {std::cos(a), std::sin(a)};
        }
        return out;
    }();
    // Reused between calls to save an allocation per disc; thread_local keeps two drawing threads
    // from sharing the corners. Its size stays 16, which the loop below relies on.
    static thread_local std::vector<Vec2> points(16);
    for (std::size_t k = 0; k < 16; ++k) points[k] = {cx + r * around[k].x, cy + r * around[k].y};
    canvas.fillPolygon(points, color);
}

}  // namespace

HudKind hudKindFor(std::string_view dash) {
    if (dash == "yard") return HudKind::Yard;
    if (dash == "hunter") return HudKind::Hunter;
    if (dash == "pirate") return HudKind::Pirate;
    if (dash == "mayor") return HudKind::Mayor;
    if (dash == "train") return HudKind::Train;
    if (dash == "neighbourhood") return HudKind::Neighbourhood;
    if (dash == "facility") return HudKind::Facility;
    return HudKind::Hauler;
}

// The x values count from the canvas's left edge and do not change with its width. drawDashStrip
// and dashTop work from the same records as the hit test, so a changed number moves both the
// picture and the clickable area.
HudTab hudTab(HudKind kind) {
    switch (kind) {
    case HudKind::Hauler: return {300, 466, 9};
    case HudKind::Yard: return {378, 502, 14};
    case HudKind::Hunter: return {132, 292, 16};
    case HudKind::Pirate: return {214, 410, 18};
    case HudKind::Mayor: return {196, 432, 22};
    case HudKind::Train: return {178, 452, 20};
    case HudKind::Neighbourhood: return {170, 460, 24};
    case HudKind::Facility:
    // hudKindFor gives Facility even when the broadcast drawer takes over, so the two kinds must
    // share one tab for clicks to match what is drawn.
    case HudKind::Broadcast: return {172, 458, 22};
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler that warns about unhandled enumerators can point out a new kind.
    return {300, 466, 9};
}

bool hudHitTest(Vec2 point, float canvasHeight, const std::string& dash) {
    const float top = canvasHeight - kHudStripHeight;
    // On a canvas 400 px high the strip starts at y 342. With the mayor dash, whose tab rises 22,
    // a point at y 325 hits only for x from 196 to 432.
    if (point.y >= top) return true;
    const HudTab tab = hudTab(hudKindFor(dash));
    return point.x >= tab.left && point.x <= tab.right && point.y >= top - tab.rise;
}

void drawRivet(Canvas& canvas, float x, float y) {
    canvas.fillRect(x - 1, y - 1, 3, 3, rgb(0x3A2C1E));
    canvas.fillRect(x - 1, y - 1, 2, 2, rgb(0xB08D57));
    // The finer highlight is made of half-unit squares, which need a draw scale of 2 to cover a
    // whole pixel; below that a single light pixel stands in.
    if (canvas.currentDrawScale() < 2) {
        canvas.fillRect(x - 1, y - 1, 1, 1, rgb(0xEED6A0));
    } else {
        canvas.fillRect(x - 1, y - 1, 0.5f, 0.5f, rgb(0x3A2C1E));
        canvas.fillRect(x - 0.5f, y - 0.5f, 0.5f, 0.5f, rgb(0xFAE8BE));
        canvas.fillRect(x + 0.5f, y + 0.5f, 0.5f, 0.5f, rgb(0x785E3A));
    }
}

DashFrame dashFrame(const Canvas& canvas, const UiStyle& style) {
    return {static_cast<float>(canvas.width), static_cast<float>(canvas.height) - kHudStripHeight,
            style.font ? static_cast<float>(style.font->base.lineHeight) : 16.0f};
}

void drawInsetPanel(Canvas& canvas, const UiStyle& style, const Rect& face, Color fill) {
    // Has to come first: it fills the whole rectangle, middle included, and the rim and face are
    // then painted over it.
    drawInsetBox(canvas, style, face);
    canvas.fillRect(face.x - 1, face.y - 1, face.w + 2, face.h + 2, style.frameDark);
    canvas.fillRect(face, fill);
    canvas.fillRect(face.x, face.y, face.w, 1, scaleColor(fill, 60));
    canvas.fillRect(face.x - 1, face.y + face.h + 1, face.w + 2, 1, scaleColor(style.frame, 125));
}

bool drawDashSprite(Canvas& canvas, const DashData& data, float y) {
    // A missing atlas and a missing sprite end the same way, with false, so the caller can paint
    // the strip itself.
    const Sprite* sprite = data.atlas ? data.atlas->find(data.dashSprite) : nullptr;
    if (sprite) canvas.drawSprite(*data.atlas, *sprite, 0, y, 255, kWhite);
    return sprite != nullptr;
}

void drawDashStrip(Canvas& canvas, Color frame, const HudTab& tab, float slant) {
    const float W = static_cast<float>(canvas.width);
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    canvas.fillRect(0, T, W, 58, frame);
    drawPaperNoise(canvas, {0, T + 3, W, 49}, frame);
    // The tab's foot reaches one pixel into the strip so that no gap shows between them. The light
    // line drawn afterwards runs across that joint.
    canvas.fillPolygon({{tab.left, T + 1}, {tab.left + slant, T - tab.rise}, {tab.right - slant, T - tab.rise},
                        {tab.right, T + 1}},
                       frame);
    canvas.fillRect(0, T, W, 1, scaleColor(frame, 140));
    canvas.fillRect(0, T + 53, W, 5, scaleColor(frame, 70));
}

void drawDashAttackLine(Canvas& canvas, const Font& font, const DashData& data, float x, float y, Color aimed,
                        Color plain) {
    if (data.aimedShots)
        canvas.drawText(font, x, y, "AIMED AP " + std::to_string(data.aimedAp), aimed);
    else
        canvas.drawText(font, x, y, "AP " + std::to_string(data.attackAp) + " RNG " + std::to_string(data.attackRange),
                        plain);
}

bool drawDashFightStatus(Canvas& canvas, const Font& font, const DashData& data, float x, float y, Color accent,
                         Color muted) {
    // A chance of 0 is still a target aimed at; only a negative value, the default, means none.
    // The chance goes before the turn text when both apply.
    if (data.hitChance >= 0)
        canvas.drawText(font, x, y, hitChanceLine(font, data, kPlateStatusWidth), accent);
    else if (data.inFight)
        canvas.drawText(font, x, y, data.myTurn ? "YOUR TURN" : "WAIT...", data.myTurn ? accent : muted);
    else
        return false;
    return true;
}

float dashRatio(int32_t value, int32_t maximum) {
    return std::clamp(static_cast<float>(value) / static_cast<float>(std::max(maximum, 1)), 0.0f, 1.0f);
}

// Keeps at least one byte, so a single wide letter can still exceed the width. Letters go one byte
// at a time from the end.
std::string cutToWidth(const Font& font, std::string text, float width) {
    while (text.size() >= 2 && static_cast<float>(font.textWidth(text)) > width) text.pop_back();
    return text;
}

void drawInsetBox(Canvas& canvas, const UiStyle& style, const Rect& r) {
    // Covers the inside as well as the 3-px border, so the caller must paint the face after this
    // call.
    canvas.fillRect(r.x - 3, r.y - 3, r.w + 6, r.h + 6, scaleColor(style.frame, 82));
    canvas.fillRect(r.x - 3, r.y - 3, r.w + 6, 1, scaleColor(style.frame, 150));
    canvas.fillRect(r.x - 3, r.y - 3, 1, r.h + 6, scaleColor(style.frame, 130));
    canvas.fillRect(r.x - 3, r.y + r.h + 2, r.w + 6, 1, scaleColor(style.frame, 50));
    canvas.fillRect(r.x + r.w + 2, r.y - 3, 1, r.h + 6, scaleColor(style.frame, 55));
}

// Wraps the lines, then keeps as many of the last rows as fit and stands them on the box's bottom.
// With a height of 44 and a 10-px line, 4 rows fit: of 6 wrapped rows the last 4 start at r.y + 2,
// while 2 rows would start at r.y + 22.
void drawLogLines(Canvas& canvas, const UiStyle& style, const Rect& r, const std::vector<std::string>& lines, Color scan) {
    if (!style.font || lines.empty()) return;
    const Font& font = *style.font;
    std::vector<std::string> wrapped;
    for (const std::string& line : lines)
        for (std::string& part : wrapText(font, line, static_cast<int32_t>(r.w - 8))) wrapped.push_back(std::move(part));
    const float lineHeight = static_cast<float>(font.base.lineHeight);
    const size_t n = wrapped.size();
    const size_t visible = lineHeight > 0 ? static_cast<size_t>(std::floor(std::max(0.0f, (r.h - 4) / lineHeight))) : 0;
    // The comparison comes before the subtraction because both are unsigned: with fewer rows than
    // fit, n - visible would wrap to a huge index.
    const size_t first = n >= visible ? n - visible : 0;
    const float y0 = r.y + r.h - 2 - static_cast<float>(n - first) * lineHeight;
    canvas.fillRect(r.x, y0 - 2, r.w, (r.y + r.h) - (y0 - 2), withAlpha(style.background, 200));
    float y = y0;
    // Read on the theme's background taken opaque: the box's own backing, a shade darker, only helps.
    const Color older =
        scan.a() > 0 ? inkUnderScanlines(style.textDim, withAlpha(style.background, 255), scan) : style.textDim;
    // Only the very last wrapped row gets the bright ink, so a long newest message shows its
    // earlier rows dim. The faint copy one pixel to the right thickens the letters.
    for (size_t i = first; i < n; ++i, y += lineHeight) {
        const Color c = i + 1 == n ? style.text : older;
        canvas.drawText(font, r.x + 5, y, wrapped[i], withAlpha(c, 60));
        canvas.drawText(font, r.x + 4, y, wrapped[i], c);
    }
}

bool drawDashButton(Canvas& canvas, const UiStyle& style, const Rect& r, std::string_view label,
                    const UiInput& input, bool enabled, bool lit) {
    // A disabled button is never hovered, which also keeps the return value false for it.
    const bool hovered = enabled && inRect(input.x, input.y, r);
    const Color body = scaleColor(style.background, hovered ? 150 : 115);
    canvas.fillRect(r.x - 1, r.y - 1, r.w + 2, r.h + 2, style.frameDark);
    canvas.fillRect(r.x, r.y, r.w, r.h, body);
    canvas.fillRect(r.x, r.y, r.w, 1, scaleColor(body, 60));
    canvas.fillRect(r.x - 1, r.y + r.h + 1, r.w + 2, 1, scaleColor(style.frame, 125));
    // A label too wide for the room right of the full lamp gets a small lamp at the button's edge and the
    // room that leaves; the letters keep the font's own spacing.
    const float width = style.font ? static_cast<float>(style.font->textWidth(label)) : 0.0f;
    // On a 36-px button the full lamp leaves 20 px. A 24-px label takes the small lamp, which
    // leaves 25, and fits whole; a 28-px label is cut as well.
    const bool smallLamp = style.font && width > r.w - 16;
    const float cx = r.x + (smallLamp ? 5.0f : 9.0f);
    const float cy = r.y + r.h / 2;
    fillCircle(canvas, cx, cy, smallLamp ? 3.5f : 6.5f, rgb(0x281E18));
    fillCircle(canvas, cx, cy, smallLamp ? 3.0f : 5.5f, rgb(0xB08D57));
    fillCircle(canvas, cx, cy, smallLamp ? 2.0f : 4.0f,
               !enabled ? rgb(0x463C38) : (lit || hovered) ? rgb(0xE4422A) : rgb(0x802820));
    const Color glint = enabled ? rgb(0xFFDCC8) : rgb(0x786E68);
    if (smallLamp)
        canvas.fillRect(cx - 1, cy - 1, 1, 1, glint);
    else
        canvas.fillRect(cx - 2, cy - 2, 2, 1, glint);
    if (style.font) {
        const Font& font = *style.font;
        const float y = r.y + (r.h - static_cast<float>(font.base.lineHeight)) / 2;
        const Color ink = !enabled ? style.textDim : (lit || hovered) ? style.highlight : style.text;
        // Beside the full lamp the text starts at 19 px and moves left only as far as its width
        // demands: on a 36-px button a 10-px label stays at 19, an 18-px one starts at 17 and a
        // 20-px one at 15.
        if (smallLamp)
            canvas.drawText(font, r.x + 10, y, fitLabel(font, label, r.w - 11), ink);
        else
            canvas.drawText(font, std::max(r.x + 15, std::min(r.x + 19, r.x + r.w - 1 - width)), y, label, ink);
    }
    return hovered && input.clicked;
}

std::string fitLabel(const UiStyle& style, std::string_view text, float maxWidth) {
    if (!style.font) return std::string(text);
    return fitLabel(*style.font, text, maxWidth);
}

// Text that fits comes back without dots. Cutting stops at three bytes, so in a very narrow room
// the result can be wider than maxWidth.
std::string fitLabel(const Font& font, std::string_view text, float maxWidth) {
    std::string out(text);
    if (static_cast<float>(font.textWidth(out)) <= maxWidth) return out;
    while (out.size() > 3 && static_cast<float>(font.textWidth(out + "..")) > maxWidth) out.pop_back();
    return out + "..";
}

std::string hitChanceLine(const Font& font, const DashData& data, float maxWidth) {
    const std::string chance = std::to_string(data.hitChance) + "% ";
    // With 6-px letters and 114 px, "75% " takes 24 and leaves 90. A name of 20 letters does not
    // fit, so it gets 78 px and the dots the other 12.
    const float room = maxWidth - static_cast<float>(font.textWidth(chance));
    if (static_cast<float>(font.textWidth(data.targetLabel)) <= room) return chance + data.targetLabel;
    // A name cut short says so; when not even ".." fits the chance stands alone.
    const std::string name = truncateToWidth(font, data.targetLabel,
                                             static_cast<int32_t>(std::floor(room)) - font.textWidth(".."));
    return name.empty() ? chance : chance + name + "..";
}

// Tries the wanted places first, then the packed ones, and drops one row only when both run past
// the bottom. With wanted 4, 14, 24 and a 10-px line, the rows land on 4, 15, 26 and end at 36. If
// bottom is 35 they are packed from top 2 to 2, 13, 24, ending at 34. If it is 33 the last row
// goes and the other two return to 4 and 15.
std::vector<float> dashRows(const std::vector<float>& wanted, float lh, float top, float bottom,
                            const std::vector<bool>& kept) {
    std::vector<bool> shown(wanted.size(), true);
    const auto place = [&](bool packed) {
        // The result keeps one entry per wanted row, so callers can index it by the same row
        // numbers; -1 marks those not shown.
        std::vector<float> y(wanted.size(), -1.0f);
        float previous = 0.0f;
        bool first = true;
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (!shown[i]) continue;
            y[i] = first ? (packed ? top : wanted[i]) : packed ? previous + lh + 1 : std::max(wanted[i], previous + lh + 1);
            previous = y[i];
            first = false;
        }
        return std::pair{y, first ? 0.0f : previous + lh};
    };
    while (true) {
        auto [y, end] = place(false);
        if (end <= bottom) return y;
        std::tie(y, end) = place(true);
        if (end <= bottom) return y;
        size_t drop = wanted.size();
        // Searches from the end for a row that may go. Rows beyond the end of `kept` count as not
        // kept, so an empty list lets any row be dropped.
        for (size_t i = wanted.size(); i-- > 0;)
            if (shown[i] && !(i < kept.size() && kept[i])) {
                drop = i;
                break;
            }
        // Nothing droppable is left, so the packed places are returned even though they pass the
        // bottom. Otherwise each round hides one more row, which is why the loop ends.
        if (drop == wanted.size()) return y;
        shown[drop] = false;
    }
}

DashPlate dashPlate(float bottom, float h, float lh) {
    // A 12-px plate holds a 10-px line exactly, with the text one pixel below its top. A 16-px
    // line makes the plate 18 tall, and since the bottom is fixed the top moves up by 6.
    const float tall = std::max(h, lh + 2);
    const float top = bottom - tall;
    return {top, tall, top + 1 + std::floor((tall - lh - 2) / 2)};
}

float stripeAbove(const Font* font, float top, float h, float textY) {
    if (!font || textY < 0) return h;
    // The highest a glyph reaches below its line's top: the font's ascent less the tallest glyph's rise.
    int32_t rise = font->base.ascent;
    // Glyphs without height, such as a blank, are skipped because they put no ink on the line.
    // With an ascent of 9 and a smallest yoff of -7 the letters start 2 px below textY.
    for (const Glyph& g : font->base.glyphs)
        if (g.h > 0) rise = std::min(rise, font->base.ascent + g.yoff);
    const float letters = std::floor(textY) + static_cast<float>(std::max(rise, 0));
    // For a stripe from 10 and letters from 14 the height is 4, or less if `h` is smaller. It is 0
    // when the letters start at or above the stripe's top.
    return std::clamp(letters - top, 0.0f, h);
}

// Two rows of two 36 by 20 buttons, 4 px apart, placed from the canvas's right edge. The CHR lamp
// stays lit while a perk is pending.
void drawDashButtons(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                     const UiInput& input, std::string_view ownLabel, bool ownEnabled, bool ownLit) {
    const float W = static_cast<float>(canvas.width);
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    drawInsetBox(canvas, style, {W - 80, T + 6, 76, 44});
    if (drawDashButton(canvas, style, {W - 80, T + 6, 36, 20}, "CHR", input, true, data.perkPending)) clicks.papers = true;
    if (drawDashButton(canvas, style, {W - 40, T + 6, 36, 20}, "INV", input, true, false)) clicks.inventory = true;
    if (drawDashButton(canvas, style, {W - 80, T + 30, 36, 20}, "LOG", input, true, false)) clicks.journal = true;
    const Rect fourth{W - 40, T + 30, 36, 20};
    // END takes the fourth place for the whole fight, so the books cannot be opened from here
    // until it is over. On another's turn the button is still drawn, but disabled.
    if (data.inFight) {
        if (drawDashButton(canvas, style, fourth, "END", input, data.myTurn, data.myTurn)) clicks.endTurn = true;
    } else if (drawDashButton(canvas, style, fourth, ownLabel, input, ownEnabled, ownLit)) {
        clicks.books = true;
    }
}

float dayPlateTextY(const Font& font, float T) {
    // A 10-px line starts at T - 10. A 13-px line is taller than the plate, and floor turns its
    // -0.5 into -1, so it starts at T - 12 and the odd pixel sticks out above.
    return T - 11.0f + std::floor(static_cast<float>(12 - font.base.lineHeight) / 2.0f);
}

void drawDashDayTab(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const std::string& dayLine,
                    const UiInput& input, float room) {
    const Font* font = style.font;
    // Leaves `clicks` as it was, so after a cleared record the day tab stays an empty rectangle.
    if (!font || dayLine.empty()) return;
    const float W = static_cast<float>(canvas.width);
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    std::string day = dayLine;
    // Past the room the tab slides right, over the strip's top edge above the buttons, as far as 6 px short
    // of the canvas's edge; only a line longer than that loses the place before the day.
    const float slide = W - 6 - (W - 104 - room) - 12;
    // The place is everything up to the first run of three spaces. A line without such a run is
    // kept whole.
    if (static_cast<float>(font->textWidth(day)) > slide && day.size() > 2)
        if (const size_t run = day.find("   "); run != std::string::npos) day = day.substr(run + 3);
    // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left one
    // does of the first.
    const float tw = static_cast<float>(font->textWidth(day)) + 1;
    // Normally the tab's right edge is fixed at W - 92 and it grows to the left. Between room and
    // slide its left edge is fixed at W - 104 - room instead, and at the full slide its right edge
    // reaches W - 6.
    const float x0 = tw > room && tw <= slide ? W - 104 - room : W - 104 - tw;
    // The bottom is T + 1 so that the tab overlaps the strip by a pixel and joins it.
    const DashPlate plate = dashPlate(T + 1, 12, static_cast<float>(font->base.lineHeight));
    canvas.fillRect(x0, plate.top, tw + 12, plate.h, style.frame);
    canvas.fillRect(x0, plate.top, tw + 12, 1, scaleColor(style.frame, 150));
    drawRivet(canvas, x0 + 3, T - 6);
    drawRivet(canvas, x0 + tw + 8, T - 6);
    canvas.drawText(*font, x0 + 7, plate.textY, day, plateTextColor(style));
    if (input.clicked && inRect(input.x, input.y, x0, plate.top, tw + 12, plate.h))
        clicks.directory = true;
    // Stored on every frame the tab is drawn, clicked or not, because dashTop needs its position.
    clicks.dayTab = {x0, plate.top, tw + 12, plate.h};
}

void drawDashHitColumn(Canvas& canvas, const UiStyle& style, const DashData& data, Color lampOff, int32_t maxLamps) {
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    drawInsetBox(canvas, style, {136, T + 8, 8, 40});
    canvas.fillRect(136, T + 8, 8, 40, scaleColor(style.background, 70));
    const float q = std::clamp(static_cast<float>(data.hp) / static_cast<float>(std::max(data.maxHp, 1)), 0.0f, 1.0f);
    // The fill grows up from T + 47 in whole pixels, inside a one-pixel margin: 45 of 60 hit
    // points give 28 of the 38 rows, from T + 19 down.
    const float h = std::floor(38 * q);
    canvas.fillRect(137, T + 47 - h, 6, h, q < 0.3f ? style.worldTag : style.checkTag);
    // Lamps fill row by row: index 4 is the second lamp of the second row, at x 158 and T + 18.
    // Outside a fight they are all unlit, whatever the action points.
    for (int32_t i = 0; i < std::min(data.apPerTurn, maxLamps); ++i)
        drawPip(canvas, 150 + 8 * static_cast<float>(i % 3), T + 10 + 8 * static_cast<float>(i / 3),
                i < data.ap && data.inFight, style.checkTag, lampOff);
    drawDashFigure(canvas, style, 148, T + 33, std::to_string(data.hp), q < 0.3f);
}

void drawDashFigure(Canvas& canvas, const UiStyle& style, float x, float y, const std::string& text, bool low) {
    if (!style.font) return;
    // Opaque, whatever the theme's background: the art must not show through.
    Color plate = withAlpha(scaleColor(style.background, 70), 255);
    // A low figure is in the alarm colour, or on an alarm plate where that colour would not read on the dark one.
    const bool alarmPlate = low && contrastRatio(style.worldTag, plate) < 4.5;
    // Changes the plate before anything is drawn, so the fill and the ink chosen against it below
    // agree.
    if (alarmPlate) plate = withAlpha(style.worldTag, 255);
    const float lh = static_cast<float>(style.font->base.lineHeight);
    canvas.fillRect(x - 1, y, static_cast<float>(style.font->textWidth(text)) + 2, lh + 2, plate);
    canvas.drawText(*style.font, x, y + 1, text, low && !alarmPlate ? style.worldTag : plateTextColor(style, plate));
}

float dashTop(const HudClicks& clicks, HudKind kind, const DashData& data, float T, float own) {
    // The highest piece has the smallest y, hence the minimum throughout. A caller with no other
    // raised piece can pass T as `own`.
    float top = std::min(T - hudTab(kind).rise, own);
    // The height is checked because an empty tab has y 0, which would win the minimum and put the
    // top at the canvas's upper edge.
    if (clicks.dayTab.h > 0) top = std::min(top, clicks.dayTab.y);
    if (!data.otherPlayers.empty()) top = std::min(top, T - 16);  // the gauges' tags
    return top;
}

}  // namespace qm::game
