// The default dash: the strip with its raised tab, the message log, the day tab, the weapon box, the
// hit-point dial, the action-point pips, the four buttons and the other players' gauges.
#include <algorithm>
#include <array>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"

namespace qm::game {
namespace {

// Paints one frame of the default dash from an already filled DashData and records what was
// clicked in HudClicks. drawHaulerDash works out T, the top edge of the strip, from the canvas
// height, and the helpers place everything vertically from it. Paint order is part of the design:
// a later rectangle covers or darkens an earlier one, so the log's text goes down before its shade
// and scan lines. Clicks are tested in the same pass against the places just drawn, and they are
// only recorded here, for drawHud to act on.
constexpr float kPi = 3.14159265f;


// Draws the backdrop in code, for when drawDashSprite has painted none. Nothing here reads the
// dash data, and the boxes drawn afterwards cover much of it.
void drawStrip(Canvas& canvas, const UiStyle& style, float W, float H, float T) {
    const Color frame = style.frame;
    canvas.fillRect(0, T, W, 58, frame);
    drawPaperNoise(canvas, {0, T + 3, W, 49}, frame);
    canvas.fillRect(0, T, W, 1, scaleColor(frame, 140));
    canvas.fillRect(0, T + 1, W, 1, scaleColor(frame, 118));
    canvas.fillRect(0, H - 5, W, 5, scaleColor(frame, 70));
    canvas.fillRect(0, H - 6, W, 1, scaleColor(frame, 55));
    // The dividers stand in the gaps between boxes: 308 between the log's rim, which ends at 301,
    // and the weapon box's at 313; 458 between that box and the dial's at 460; 552 just past the
    // dial's box. Moving a box means moving its divider.
    for (float x : {308.0f, 458.0f, 552.0f}) canvas.fillRect(x, T + 2, 1, 50, scaleColor(frame, 60));
    const HudTab tab = hudTab(HudKind::Hauler);
    canvas.fillPolygon({{tab.left, T + 1}, {tab.left + 10, T - tab.rise}, {tab.right - 10, T - tab.rise}, {tab.right, T + 1}},
                       frame);
    canvas.fillRect(tab.left + 10, T - tab.rise, tab.right - tab.left - 20, 1, scaleColor(frame, 150));
    // Single pixels shade the tab's slanted sides, one step in for each step up. The polygon's
    // sides run ten pixels across over tab.rise + 1 pixels of height, so this diagonal fits them
    // when the rise is about 9.
    for (int i = 0; i <= 9; ++i) {
        canvas.fillRect(tab.left + static_cast<float>(i), T - static_cast<float>(i), 1, 1, scaleColor(frame, 135));
        canvas.fillRect(tab.right - 1 - static_cast<float>(i), T - static_cast<float>(i), 1, 1, scaleColor(frame, 60));
    }
    for (float x : {322.0f, 330.0f, 426.0f, 434.0f}) canvas.fillRect(x, T - 6, 5, 1, scaleColor(frame, 50));
    // Four columns painted and four skipped, so the stripes at the left end cover 0 to 3, 8 to 11
    // and so on up to 59. The right end repeats the same pattern from W - 64.
    for (int i = 0; i < 64; ++i) {
        if (i % 8 >= 4) continue;
        canvas.fillRect(static_cast<float>(i), H - 4, 1, 4, rgb(0xC4A034));
        canvas.fillRect(W - 64 + static_cast<float>(i), H - 4, 1, 4, rgb(0xC4A034));
    }
    // The rivets stand at 12, 60, 108 and on to 252, then start again at 492. The test leaves out
    // 300, 348, 396 and 444, the stretch the weapon box takes up.
    if (W > 12)
        for (float x = 12; x < W; x += 48)
            if (x < 296 || x > 470) drawRivet(canvas, x, T + 3);
    drawRivet(canvas, 314, T - 5);
    drawRivet(canvas, 452, T - 5);
}

// Tries the weapon's sprite first. With no atlas, no sprite name or a name the atlas doesn't hold,
// control falls through both tests to a small shape built from rectangles, so the well is not left
// empty.
void drawWeaponIcon(Canvas& canvas, const DashData& data, float g) {
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* sprite = data.atlas->find(data.weaponSprite)) {
            canvas.drawSprite(*data.atlas, *sprite, 318 + static_cast<float>(sprite->anchorX),
                              g + 4 + static_cast<float>(sprite->anchorY), 255, Color{0xFFFFFFFFu});
            // Without this return the fallback shape would be painted over the sprite.
            return;
        }
    const float r = g + 6;
    canvas.fillRect(322, r + 2, 10, 8, rgb(0xC08A62));
    for (int i = 0; i <= 3; ++i) canvas.fillRect(323 + 2.5f * static_cast<float>(i), r, 2, 3, rgb(0xC08A62));
    for (int i = 0; i <= 2; ++i) canvas.fillRect(324.5f + 2.5f * static_cast<float>(i), r + 1, 1, 4, rgb(0x785038));
    canvas.fillRect(320, r + 4, 3, 4, rgb(0xC08A62));
    canvas.fillRect(324, r + 10, 7, 3, rgb(0x5A4533));
}

// The arch's corners, in one list kept for the purpose, from directions worked out once: the dial is drawn
// every frame.
const std::vector<Vec2>& halfDisc(float cx, float cy, float radius) {
    // Seventeen directions from left to right over the top: k = 0 gives (-1, 0), k = 8 gives (0,
    // 1) and k = 16 gives (1, 0).
    static const std::array<Vec2, 17> around = [] {
        std::array<Vec2, 17> out{};
        for (int k = 0; k <= 16; ++k) {
            const float a = kPi * (1.0f - static_cast<float>(k) / 16.0f);
            out[static_cast<std::size_t>(k)] = {std::cos(a), std::sin(a)};
        }
        return out;
    }();
    // The next call on the same thread overwrites this list, so a caller must use the returned
    // reference before calling again. drawDial does so by passing it straight to fillPolygon.
    static thread_local std::vector<Vec2> points(17);
    // The y part is subtracted because the canvas counts downwards. For centre 484 and radius 25
    // the arch runs from x 459 to x 509, with its crown at cy - 25.
    for (std::size_t k = 0; k <= 16; ++k) points[k] = {cx + radius * around[k].x, cy - radius * around[k].y};
    return points;
}

// Turns hit points into a needle angle on a half circle whose centre is 484, v. The ticks and the
// needle share one mapping, so a change to the 0.06 and 0.88 in one place must be made in the
// other.
void drawDial(Canvas& canvas, const UiStyle& style, const DashData& data, float T) {
    const float v = T + 36;
    drawInsetBox(canvas, style, {460, T + 8, 90, 42});
    canvas.fillPolygon(halfDisc(484, v, 25), style.frameDark);
    canvas.fillPolygon(halfDisc(484, v, 23), scaleColor(style.background, 130));
    // The scale uses 6% to 94% of the half circle, which keeps its ends off the flat base: tick 0
    // lies at about 169 degrees, tick 5 at 90 and tick 10 at about 11.
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi * (1.0f - (0.06f + 0.88f * static_cast<float>(i) / 10.0f));
        const float side = (i == 0 || i == 5 || i == 10) ? 2.0f : 1.0f;
        // Ticks 0 to 3 take the warning colour because tick 3 marks 0.3, the ratio under which the
        // needle and the readout change colour too.
        canvas.fillRect(std::floor(484 + 21 * std::cos(a)), std::floor(v - 21 * std::sin(a)), side, side,
                        i <= 3 ? style.worldTag : style.textDim);
    }
    const float f = dashRatio(data.hp, data.maxHp);
    // A ratio of 0.5 gives half of pi, a needle pointing straight up.
    const float a = kPi * (1.0f - (0.06f + 0.88f * f));
    // A quarter turn from the needle's direction, used to set the two base corners 1.6 to either
    // side of the centre. The tip reaches 19, short of the ticks at 21.
    const float across = a + kPi / 2;
    const Color needle = f < 0.3f ? style.worldTag : style.highlight;
    canvas.fillPolygon({{484 + 1.6f * std::cos(across), v - 1.6f * std::sin(across)},
                        {484 + 19 * std::cos(a), v - 19 * std::sin(a)},
                        {484 - 1.6f * std::cos(across), v + 1.6f * std::sin(across)}},
                       needle);
    // The hub goes on after the needle to cover its blunt base.
    canvas.fillRect(482, v - 2, 4, 3, style.frameDark);
    canvas.fillRect(483, v - 2, 2, 1, scaleColor(style.text, 90));
    const Color well = scaleColor(style.background, 70);
    canvas.fillRect(461, v + 1, 46, 14, style.frameDark);
    canvas.fillRect(462, v + 2, 44, 12, well);
    canvas.fillRect(462, v + 2, 44, 1, scaleColor(well, 60));
    canvas.fillRect(461, v + 15, 46, 1, scaleColor(style.frame, 125));
    if (style.font) {
        const std::string readout = std::to_string(data.hp) + "/" + std::to_string(data.maxHp);
        // Centred in its box, clear of the needle's hub above it.
        const float y = v + 1 + std::floor((14 - static_cast<float>(style.font->base.lineHeight)) / 2);
        // The readout is centred on 484, the middle of the 46 wide well that starts at 461. With a
        // line height of 16 the floor above gives -1, so the text starts at v, one pixel above the
        // well's frame.
        canvas.drawText(*style.font, 484 - static_cast<float>(style.font->textWidth(readout)) / 2, y, readout,
                        f < 0.3f ? style.worldTag : style.text);
    }
}

}  // namespace

// Lays out and paints the whole dash, and tests the pointer against each clickable piece as it
// goes. The horizontal places up to the action points are fixed, while the buttons and gauges hang
// from the right edge W.
void drawHaulerDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input) {
    // The code below only ever sets flags to true, so a record reused from an earlier frame has to
    // be emptied first.
    clicks = HudClicks{};
    const float W = static_cast<float>(canvas.width);
    const float H = static_cast<float>(canvas.height);
    const float T = H - kHudStripHeight;
    const Font* font = style.font;
    const float lh = font ? static_cast<float>(font->base.lineHeight) : 16.0f;

    if (!drawDashSprite(canvas, data, T - 10)) drawStrip(canvas, style, W, H, T);

    // The message log box.
    const Rect log{8, T + 7, 292, 42};
    drawInsetBox(canvas, style, log);
    // One pixel larger than the log on each side, so the fill that follows leaves a dark rim
    // around it.
    canvas.fillRect(7, T + 6, 294, 44, style.frameDark);
    const Color logFill = scaleColor(style.background, 80);
    canvas.fillRect(log, logFill);
    canvas.fillRect(8, T + 7, 292, 1, scaleColor(logFill, 60));
    canvas.fillRect(7, T + 50, 294, 1, scaleColor(style.frame, 125));
    // The letters' first column lies under the edge's shade at 20 as well as a scan line at 84: as dark as
    // one line at 98.
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines, blackWithAlpha(98));
    // The shade fades inwards over six columns at either side, from 60 at x 8 and x 299 down to 10
    // at x 13 and x 294. A seventh step would reach 0 and an eighth would go negative before the
    // unsigned cast.
    for (int i = 0; i <= 5; ++i) {
        canvas.fillRect(8 + static_cast<float>(i), T + 7, 1, 42, blackWithAlpha(static_cast<uint32_t>(60 - 10 * i)));
        canvas.fillRect(299 - static_cast<float>(i), T + 7, 1, 42, blackWithAlpha(static_cast<uint32_t>(60 - 10 * i)));
    }

    // The day tab: drawn and clickable only with text.
    if (font && !data.dayLine.empty()) {
        // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left
        // one does of the first.
        const float tw = static_cast<float>(font->textWidth(data.dayLine)) + 1;
        // For a text 60 wide tw is 61: the plate covers x 12 to 84, the text starts at 19 and the
        // right rivet is placed at 81.
        canvas.fillRect(12, T - 11, tw + 12, 12, style.frame);
        canvas.fillRect(12, T - 11, tw + 12, 1, scaleColor(style.frame, 150));
        canvas.fillRect(12, T - 11, 1, 11, scaleColor(style.frame, 130));
        canvas.fillRect(tw + 23, T - 11, 1, 11, scaleColor(style.frame, 55));
        drawRivet(canvas, 15, T - 6);
        drawRivet(canvas, tw + 20, T - 6);
        canvas.drawText(*font, 19, dayPlateTextY(*font, T), data.dayLine, plateTextColor(style));
        if (input.clicked && inRect(input.x, input.y, 12, T - 11, tw + 12, 11))
            clicks.directory = true;
        // Recorded whether or not it was clicked. The height of 11 leaves out the plate's last
        // row, which lies on the strip itself, and a height above 0 tells the code below that a
        // tab was drawn.
        clicks.dayTab = {12, T - 11, tw + 12, 11};
    }
    // The day tab is the one piece that rises above the strip: an open panel's foot stops on it.
    clicks.top = std::min(T, clicks.dayTab.h > 0 ? clicks.dayTab.y : T);

    // The log box's screen.
    for (float y = T + 7; y < T + 49; y += 2) {
        // Light and dark rows alternate from T + 7 to T + 48. They go over the letters on purpose,
        // so this loop has to stay after drawLogLines.
        canvas.fillRect(8, y, 292, 1, withAlpha(style.text, 10));
        if (y + 1 < T + 49) canvas.fillRect(8, y + 1, 292, 1, blackWithAlpha(84));
    }
    // A faint slanting gleam: each row moves two pixels right, from x 12 at T + 9 to x 38 at T +
    // 22.
    for (int i = 0; i <= 13; ++i)
        canvas.fillRect(12 + 2 * static_cast<float>(i), T + 9 + static_cast<float>(i), 10, 1, Color{0x0AFFFFFFu});
    for (const Vec2 corner : {Vec2{8, T + 7}, Vec2{8, T + 46}, Vec2{297, T + 7}, Vec2{297, T + 46}})
        canvas.fillRect(corner.x, corner.y, 3, 3, blackWithAlpha(70));

    // The weapon box: a click switches aimed shots.
    const bool weaponHovered = inRect(input.x, input.y, 314, T - 2, 138, 50);
    const Color body = weaponHovered ? scaleColor(style.background, 150) : style.background;
    canvas.fillRect(313, T - 3, 140, 52, style.frameDark);
    canvas.fillRect(314, T - 2, 138, 50, body);
    canvas.fillRect(314, T - 2, 138, 1, scaleColor(body, 60));
    canvas.fillRect(313, T + 49, 140, 1, scaleColor(style.frame, 125));
    // Only a request. drawHud flips the mode after the drawing is done, so this frame still shows
    // the old one.
    if (weaponHovered && input.clicked) clicks.aimedShots = true;
    const float g = T + 1;
    // Painted before the 22 by 22 well and one pixel larger all round, so only a coloured border
    // remains visible in aimed mode.
    if (data.aimedShots) canvas.fillRect(316, g - 1, 24, 24, style.checkTag);
    canvas.fillRect(317, g, 22, 22, scaleColor(style.background, 160));
    drawWeaponIcon(canvas, data, g);
    if (font) {
        // Three full lines right of the icon well: a status row under the well would need a line height
        // of 16 or more to clear it, and the ammo badge sits in the well's corner.
        const std::vector<float> rows = dashRows({T - 2, T - 5 + lh, T - 8 + 2 * lh}, lh, T, T + 47, {false, true, true});
        canvas.drawText(*font, 343, rows[0], fitLabel(*font, data.weaponName, 450 - 343), style.highlight);
        if (data.aimedShots)
            canvas.drawText(*font, 343, rows[1], "AIMED  AP " + std::to_string(data.aimedAp), style.checkTag);
        else
            canvas.drawText(*font, 343, rows[1],
                            "AP " + std::to_string(data.attackAp) + "  RNG " + std::to_string(data.attackRange),
                            style.text);
        const float statusY = rows[2];
        // One row serves three uses in order of urgency: the hit chance on a hovered target, then
        // whose turn it is, then the money. A negative hit chance or money figure means there is
        // none to show.
        if (data.hitChance >= 0) {
            canvas.drawText(*font, 343, statusY, hitChanceLine(*font, data, 450 - 343), style.checkTag);
        } else if (data.inFight) {
            canvas.drawText(*font, 343, statusY, data.myTurn ? "YOUR TURN" : "WAIT...",
                            data.myTurn ? style.checkTag : style.textDim);
        } else if (data.water >= 0) {
            std::string money = style.moneyName + " " + std::to_string(data.water) + " " + style.moneyUnit;
            if (data.parched) money += "  PARCHED";
            // Money of 9 is shown in the warning colour and 10 in the dim one, unless the
            // character is parched.
            canvas.drawText(*font, 343, statusY, money,
                            data.water < 10 || data.parched ? style.worldTag : style.textDim);
        }
        if (data.ammo >= 0) {
            const std::string count = std::to_string(data.ammo);
            const float aw = static_cast<float>(font->textWidth(count));
            // The badge grows leftwards from the well's right edge at 339. A count 12 wide gives a
            // fill from 325 to 338; with a line height of 16 it is 13 high and ends at g + 22, the
            // well's foot.
            canvas.fillRect(337 - aw, g + 25 - lh, aw + 2, lh - 3, scaleColor(style.background, 70));
            // Its line ends on the well's last row, g + 21, whatever the font.
            canvas.drawText(*font, 338 - aw, g + 22 - lh, count, data.ammo == 0 ? style.worldTag : style.highlight);
        }
    }

    // Must come before the action-point plate, which starts at 511, just right of the arch, and
    // covers part of the dial's box.
    drawDial(canvas, style, data, T);

    // Action points.
    canvas.fillRect(511, T + 11, 44, 21, style.frameDark);
    // Five pips to a row: i = 7 lands in the second row at x 530, y T + 22. The plate behind has
    // room for two rows. Outside a fight no pip is lit, whatever data.ap holds.
    for (int32_t i = 0; i < data.apPerTurn; ++i)
        drawPip(canvas, 514 + 8 * static_cast<float>(i % 5), T + 13 + 9 * static_cast<float>(i / 5),
                data.inFight && i < data.ap, style.checkTag, scaleColor(style.frameDark, 130));
    // Two pixels clear of the dial's rim and the lamps' plate above.
    if (font) canvas.drawText(*font, 512, T + 33, "ARM " + std::to_string(data.armour), plateTextColor(style));

    // Buttons.
    drawInsetBox(canvas, style, {W - 84, T + 6, 78, 44});
    // END depends on it being the local player's own turn in a fight; the other three buttons
    // don't.
    const bool endOn = data.inFight && data.myTurn;
    if (drawDashButton(canvas, style, {W - 84, T + 6, 38, 20}, "CHR", input, true, data.perkPending)) clicks.papers = true;
    if (drawDashButton(canvas, style, {W - 44, T + 6, 38, 20}, "END", input, endOn, endOn)) clicks.endTurn = true;
    if (drawDashButton(canvas, style, {W - 84, T + 30, 38, 20}, "INV", input, true, false)) clicks.inventory = true;
    if (drawDashButton(canvas, style, {W - 44, T + 30, 38, 20}, "LOG", input, true, false)) clicks.journal = true;

    // The other players' gauges.
    float x = W - 84;
    // The row of gauges sits above the strip and grows leftwards, 78 wide with a gap of 4: W - 84,
    // then W - 166, then W - 248.
    const float y = T - 12;
    for (const PlayerGauge& gauge : data.otherPlayers) {
        canvas.fillRect(x, y, 78, 11, style.frame);
        canvas.fillRect(x, y, 78, 1, scaleColor(style.frame, 140));
        canvas.fillRect(x + 30, y + 3, 44, 5, style.frameDark);
        const float f = dashRatio(gauge.hp, gauge.maxHp);
        // The bar shortens with the ratio and changes colour below 0.3, the same limit as the
        // dial's.
        canvas.fillRect(x + 30, y + 3, 44 * f, 5, f >= 0.3f ? style.checkTag : style.worldTag);
        if (font) canvas.drawText(*font, x + 3, y - 4, gauge.tag, style.frameDark);
        x -= 82;
    }
}

}  // namespace qm::game
