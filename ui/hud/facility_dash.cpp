// The facility dash: the inmate's strip with the cell-door plate in its raised centre (the clock and the next
// schedule entry, water, debt and sentence, the security lamp, the meters, the tannoy), and its game-show
// variant, which draws the same record as a neon screen on a navy strip.
#include "ui/hud/facility_dash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/clock.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

constexpr float kFacilityPi = 3.14159265f;
// Beyond this many pips the rows run off the canvas; a saved sheet may still hold any count.
constexpr int32_t kFacilityMaxPips = 300;

std::string facilityHhmm(int32_t hour, int32_t minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minute));
    return text;
}

int32_t facilityVariable(const SessionView& view, const std::string& id) {
    return variableValue(&view.world, view.content, id);
}

// Text widths are 0 without a font, so a layout that places by them still lands somewhere sane.
float facilityTextWidth(const UiStyle& style, const std::string& text) {
    return style.font ? static_cast<float>(style.font->textWidth(text)) : 0.0f;
}

void facilityText(Canvas& canvas, const UiStyle& style, float x, float y, const std::string& text, Color color) {
    if (style.font) canvas.drawText(*style.font, x, y, text, color);
}

bool facilityClicked(const UiInput& input, float x, float y, float w, float h) {
    return input.clicked && inRect(input.x, input.y, x, y, w, h);
}

// The inset look of an input box around r.
void facilityWell(Canvas& canvas, const UiStyle& style, const Rect& r, Color fill) { drawInputBox(canvas, style, r, fill); }

void facilityDisc(Canvas& canvas, float cx, float cy, float radius, Color color) {
    std::vector<Vec2> points;
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 2.0f * kFacilityPi / 16.0f;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    canvas.fillPolygon(points, color);
}

float facilityHpFraction(int32_t hp, int32_t maxHp) {
    const int32_t m = maxHp >= 2 ? maxHp : 1;
    return std::clamp(static_cast<float>(hp) / static_cast<float>(m), 0.0f, 1.0f);
}

void facilityBackdropPolygon(Canvas& canvas, float T, Color color) {
    const HudTab tab = hudTab(HudKind::Facility);
    canvas.fillPolygon({{tab.left, T + 1}, {tab.left + 6, T - tab.rise}, {tab.right - 6, T - tab.rise}, {tab.right, T + 1}},
                       color);
}

void facilityWeaponSprite(Canvas& canvas, const DashData& data, float T) {
    if (!data.atlas || data.weaponSprite.empty()) return;
    if (const Sprite* sprite = data.atlas->find(data.weaponSprite))
        canvas.drawSprite(*data.atlas, *sprite, 12 + static_cast<float>(sprite->anchorX),
                          T + 18 + static_cast<float>(sprite->anchorY), 255, kWhite);
}

// The day plate above the log box; the place name goes first when the line is too wide. Drawn and
// clickable only with text.
void facilityDayPlate(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                      const UiInput& input, float W, float T, bool broadcastLook) {
    if (!style.font || data.dayLine.empty()) return;
    std::string line = data.dayLine;
    float w = facilityTextWidth(style, line);
    if (w > W - 562 && line.size() > 2)
        if (const size_t gap = line.find("   "); gap != std::string::npos) {
            line = line.substr(gap + 3);
            w = facilityTextWidth(style, line);
        }
    // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left one
    // does of the first.
    if (!broadcastLook) w += 1;
    const float x = W - 104 - w;
    if (broadcastLook) {
        canvas.fillRect(x, T - 11, w + 12, 12, rgb(0x0E0E28));
        canvas.fillRect(x, T - 11, w + 12, 1, rgb(0x28E6DC));
        facilityText(canvas, style, W - 98 - w, dayPlateTextY(*style.font, T), line, rgb(0x28E6DC));
    } else {
        canvas.fillRect(x, T - 11, w + 12, 12, style.frame);
        canvas.fillRect(x, T - 11, w + 12, 1, scaleColor(style.frame, 150));
        drawRivet(canvas, W - 101 - w, T - 6);
        drawRivet(canvas, W - 96, T - 6);
        facilityText(canvas, style, W - 97 - w, dayPlateTextY(*style.font, T), line, plateTextColor(style));
    }
    if (facilityClicked(input, x, T - 11, w + 12, 11)) clicks.directory = true;
    clicks.dayTab = {x, T - 11, w + 12, 12};
}

void facilityPips(Canvas& canvas, const DashData& data, float T, Color on, Color off) {
    const int32_t count = std::min(data.apPerTurn, kFacilityMaxPips);
    for (int32_t i = 0; i < count; ++i)
        drawPip(canvas, 150 + static_cast<float>(i % 3) * 8, T + 10 + static_cast<float>(i / 3) * 8,
                data.inFight && i < data.ap, on, off);
}

// The meters drawn: the first four share the row; with none there is no row and no cell width to work out.
int32_t facilityMeterCount(const FacilityDash& f) { return static_cast<int32_t>(std::min<size_t>(f.meters.size(), 4)); }

// ---- the cell-door look ----

namespace facility_cell {
constexpr Color kPlate = rgb(0xE2DECE);
constexpr Color kHazard = rgb(0xCC6C2E);
constexpr Color kIconWell = rgb(0xC4C6BE);
constexpr Color kIconBars = rgb(0xB0B2AA);
constexpr Color kInk = rgb(0x2C2A26);
constexpr Color kMuted = rgb(0x767064);
constexpr Color kDoor = rgb(0x7E8486);
constexpr Color kDoorHighlight = rgb(0xA0A6A6);
constexpr Color kTrack = rgb(0x4E5458);
constexpr Color kDisplay = rgb(0x121412);
constexpr Color kUnlit = rgb(0x5A401A);
constexpr Color kLit = rgb(0xECA434);
constexpr Color kDarkInk = rgb(0x1E2224);
constexpr Color kLabelGrey = rgb(0x464C4E);
constexpr Color kGood = rgb(0x5CB05C);
constexpr Color kMiddling = rgb(0xE0A034);
constexpr Color kBad = rgb(0xCC4030);

Color meterColour(const FacilityMeterValue& meter) {
    if (meter.value >= 67) return meter.bad ? kBad : kGood;
    if (meter.value >= 34) return kMiddling;
    return meter.bad ? kGood : kBad;
}

Color lampColour(int32_t level) { return level < 34 ? kGood : level < 67 ? kMiddling : kBad; }
}  // namespace facility_cell

}  // namespace

void fillFacilityDash(const SessionView& view, FacilityDash& out) {
    const Config& config = view.content.config;
    const FacilityConfig& section = config.facility;
    out.ledgerOn = !config.ledger.title.empty();
    out.number = section.number;
    out.cell = section.cell;
    out.broadcast = section.style == "broadcast";
    out.debtLabel = section.debtLabel;
    out.sentenceLabel = section.sentenceLabel;
    out.sentenceUnit = section.sentenceUnit;
    out.alertLabel = section.alertLabel;

    const int32_t now = clockHhmm(&view.world, view.content);
    out.clock = facilityHhmm(now / 100, now % 100 / 10 * 10);
    const FacilityScheduleEntry* later = nullptr;
    const FacilityScheduleEntry* first = nullptr;
    for (const FacilityScheduleEntry& entry : section.schedule) {
        if (!first || entry.at < first->at) first = &entry;
        if (entry.at > now && (!later || entry.at < later->at)) later = &entry;
    }
    if (const FacilityScheduleEntry* next = later ? later : first) {
        // `at` is HHMM by validation; a value outside it still prints, just oddly.
        out.nextEntry = next->label + " " + facilityHhmm(next->at / 100, next->at % 100);
    }

    if (!section.debt.empty()) out.debt = facilityVariable(view, section.debt);
    if (!section.sentence.empty()) out.sentence = facilityVariable(view, section.sentence);
    if (!section.alert.empty()) out.alertLevel = std::clamp(facilityVariable(view, section.alert), 0, 100);

    const ConditionContext context = view.world.conditionContext(view.content);
    for (const FacilityMeter& meter : section.meters) {
        if (meter.when && !meter.when->evaluate(context)) continue;
        const int32_t value = meter.var.empty() ? 0 : std::clamp(facilityVariable(view, meter.var), 0, 100);
        out.meters.push_back({meter.label, value, meter.bad});
    }

    std::vector<const DashAlert*> active;
    for (const DashAlert& notice : section.notices)
        if (notice.when.evaluate(context)) active.push_back(&notice);
    if (!active.empty()) {
        const DashAlert& shown = *active[(view.nowMs() / 3000) % active.size()];
        out.noticeText = shown.text;
        out.noticeUrgent = shown.urgent;
    }
}

void drawFacilityDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                      const UiInput& input) {
    const FacilityDash& f = data.facility;
    if (f.broadcast) {
        drawBroadcastDash(clicks, canvas, style, data, input);
        return;
    }
    using namespace facility_cell;
    clicks = HudClicks{};
    const auto [W, T, lh] = dashFrame(canvas, style);
    const bool hasFont = style.font != nullptr;

    // Backdrop.
    const bool backdrop = drawDashSprite(canvas, data, T - 23);
    if (!backdrop) drawDashStrip(canvas, style.frame, hudTab(HudKind::Facility), 6);

    // The weapon plate: a click switches aimed shots.
    const bool plateHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    facilityWell(canvas, style, {8, T + 7, 120, 42}, plateHovered ? scaleColor(kPlate, 104) : kPlate);
    // The weapon's rows; the hazard stripe stops above the name's letters.
    const std::vector<float> weaponRows = dashRows({T + 10, T + 7 + lh}, lh, T + 14, T + 48, {false, true});
    canvas.fillRect(9, T + 8, 118, stripeAbove(style.font, T + 8, 4, weaponRows[0]), kHazard);
    for (int k = 0; k <= 18; ++k) canvas.fillRect(12 + 6 * static_cast<float>(k), T + 9, 3, 1, scaleColor(kHazard, 130));
    if (data.aimedShots) canvas.fillRect(10, T + 13, 24, 23, style.checkTag);
    canvas.fillRect(11, T + 14, 22, 21, kIconWell);
    for (float y : {T + 18, T + 23, T + 28, T + 33}) canvas.fillRect(11, y, 22, 1, kIconBars);
    facilityWeaponSprite(canvas, data, T);
    if (plateHovered && input.clicked) clicks.aimedShots = true;

    if (hasFont) {
        // The theme's accent and the muted ink, each dark enough to read on the paper.
        const Color accent = inkOnPaper(style.worldTag, kPlate);
        const Color muted = inkOnPaper(kMuted, kPlate);
        if (weaponRows[0] >= 0) facilityText(canvas, style, 36, weaponRows[0], fitLabel(style, data.weaponName, 88), kInk);
        drawDashAttackLine(canvas, *style.font, data, 36, weaponRows[1], accent, muted);
        if (data.hitChance >= 0) {
            facilityText(canvas, style, 11, T + 35, hitChanceLine(*style.font, data, kPlateStatusWidth),
                         accent);
        } else if (data.inFight) {
            facilityText(canvas, style, 11, T + 35, data.myTurn ? "YOUR TURN" : "WAIT...",
                         data.myTurn ? accent : muted);
        } else {
            facilityText(canvas, style, 11, T + 35, f.number.empty() ? "INMATE" : f.number, kInk);
            if (!f.cell.empty())
                facilityText(canvas, style, 124 - facilityTextWidth(style, f.cell), T + 35, f.cell, muted);
        }
    }

    // The cell door: a click opens the books.
    const bool doorHovered = inRect(input.x, input.y, 180, T - 19, 270, 70);
    drawInsetBox(canvas, style, {180, T - 19, 270, 70});
    facilityWell(canvas, style, {180, T - 19, 270, 70}, doorHovered ? scaleColor(kDoor, 106) : kDoor);
    canvas.fillRect(181, T - 18, 268, 1, kDoorHighlight);
    canvas.fillRect(181, T + 49, 268, 1, kTrack);
    for (const Vec2 at : {Vec2{183, T - 16}, Vec2{183, T + 47}, Vec2{446, T - 16}, Vec2{446, T + 47}})
        drawRivet(canvas, at.x, at.y);
    if (doorHovered && input.clicked) clicks.books = true;
    // The inks on the door itself, each darkened until it reads on the door (the pointer only lightens it).
    const auto onDoor = [](Color ink) { return inkOnPaper(ink, kDoor); };

    // First row: the segment clock, the next entry, the water.
    // The door's rows, from its top at T - 19 to its bottom at T + 51: the clock's, the debt's, the meters'
    // labels and the tannoy's.
    const DashPlate display = dashPlate(T - 15 + lh - 3, lh - 3, lh);
    const DashPlate tannoy = dashPlate(T + 48, lh - 2, lh);
    const std::vector<float> rows =
        dashRows({display.textY, T - 18 + lh, T - 20 + 2 * lh, tannoy.textY}, lh, T - 17, T + 50, {true, false, false, false});
    const float e = facilityTextWidth(style, "00:00") + 8;
    canvas.fillRect(188, display.top, e, display.h, kDisplay);
    facilityText(canvas, style, 192, rows[0], "88:88", kUnlit);
    facilityText(canvas, style, 192, rows[0], f.clock.empty() ? "--:--" : f.clock, kLit);
    float a = 0;
    if (hasFont && data.water >= 0) {
        const std::string water = style.moneyUnit + " " + std::to_string(data.water);
        a = facilityTextWidth(style, water);
        facilityText(canvas, style, 442 - a, rows[0], water, onDoor(kDarkInk));
    }
    if (!f.nextEntry.empty())
        facilityText(canvas, style, e + 194, rows[0], fitLabel(style, "NEXT " + f.nextEntry, 254 - e - a - 12),
                     onDoor(kDarkInk));

    // Second row: debt, sentence, the security lamp.
    const float row = rows[1];
    float s = 188;
    if (f.debt >= 0) {
        const std::string debt = f.debtLabel + " " + std::to_string(f.debt);
        facilityText(canvas, style, 188, row, debt, onDoor(f.debt < 1 ? kDarkInk : scaleColor(kBad, 80)));
        s = 188 + facilityTextWidth(style, debt) + 12;
    }
    if (f.sentence >= 0)
        facilityText(canvas, style, s, row,
                     fitLabel(style, f.sentenceLabel + " " + std::to_string(f.sentence) + f.sentenceUnit, 402 - s),
                     onDoor(kDarkInk));
    if (f.alertLevel >= 0) {
        const float c = row + 1 + lh / 2;
        const Color lamp = lampColour(f.alertLevel);
        facilityDisc(canvas, 435, c, 6, kTrack);
        facilityDisc(canvas, 435, c, 5, scaleColor(lamp, 70));
        facilityDisc(canvas, 435, c - 0.5f, 4, lamp);
        canvas.fillRect(433, std::round(c) - 3, 2, 1, scaleColor(lamp, 160));
        facilityText(canvas, style, 425 - facilityTextWidth(style, f.alertLabel), row, f.alertLabel, onDoor(kLabelGrey));
    }

    // Meters: up to four cells across the door.
    if (const int32_t m = facilityMeterCount(f); m > 0) {
        const float K = std::floor(254.0f / static_cast<float>(m));
        const float L = K - 8;
        const float R = hasFont ? rows[2] + 3 : T - 17;
        // A bar starts under its label's line, not over the label's foot.
        const float bar = hasFont ? R - 3 + lh : R + lh - 5;
        for (int32_t i = 0; i < m; ++i) {
            const FacilityMeterValue& meter = f.meters[static_cast<size_t>(i)];
            const float x = 188 + static_cast<float>(i) * K;
            facilityText(canvas, style, x, R - 3, fitLabel(style, meter.label, L), onDoor(kLabelGrey));
            canvas.fillRect(x, bar, L, 4, kTrack);
            canvas.fillRect(x, bar, std::floor(L * static_cast<float>(meter.value) / 100.0f), 3, meterColour(meter));
            canvas.fillRect(x, bar + 3, L, 1, kDoorHighlight);
        }
    }

    // The tannoy line.
    if (!f.noticeText.empty()) {
        // A strip a line and two pixels tall over the door's foot, the text centred on it.
        canvas.fillRect(188, tannoy.top, 254, tannoy.h, kDisplay);
        for (float y = tannoy.top + 2; y < tannoy.top + tannoy.h - 1; y += 2) canvas.fillRect(190, y, 7, 1, kLabelGrey);
        facilityText(canvas, style, 201, rows[3], fitLabel(style, f.noticeText, 238), f.noticeUrgent ? kBad : kLit);
    }

    // The log box.
    const Rect log{464, T + 7, W - 554, 42};
    drawInsetBox(canvas, style, log);
    facilityWell(canvas, style, log, scaleColor(style.background, 80));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines);

    facilityDayPlate(clicks, canvas, style, data, input, W, T, false);

    // The hit-point gauge and the action points.
    drawInsetBox(canvas, style, {136, T + 8, 8, 40});
    canvas.fillRect(136, T + 8, 8, 40, scaleColor(style.background, 70));
    const float q = facilityHpFraction(data.hp, data.maxHp);
    const float fill = std::floor(38 * q);
    canvas.fillRect(137, T + 47 - fill, 6, fill, q < 0.3f ? style.worldTag : style.checkTag);
    drawDashFigure(canvas, style, 148, T + 33, std::to_string(data.hp), q < 0.3f);
    facilityPips(canvas, data, T, style.checkTag, scaleColor(style.frameDark, 130));

    drawDashButtons(clicks, canvas, style, data, input, "BOOK", data.facility.ledgerOn, data.facility.noticeUrgent);
    // The painted strip, when there is one, rises above the tab.
    clicks.top = dashTop(clicks, HudKind::Facility, data, T, std::min({T - 19, display.top, backdrop ? T - 23 : T}));
}

// ---- the broadcast look ----

namespace {
namespace broadcast_show {
constexpr Color kNavy = rgb(0x0E0E28);
constexpr Color kScreen = rgb(0x0A0C22);
constexpr Color kPink = rgb(0xFF40AA);
constexpr Color kRed = rgb(0xFF323C);
constexpr Color kViolet = rgb(0x783CC8);
constexpr Color kCyan = rgb(0x28E6DC);
constexpr Color kWell = rgb(0x181C40);
constexpr Color kWhiteText = rgb(0xF0ECFA);
constexpr Color kLavender = rgb(0x9C93C2);  // light enough to read on the violet plate
constexpr Color kYellow = rgb(0xFFC450);
constexpr Color kScanline = rgba(0, 0, 0, 0x46);

Color meterColour(const FacilityMeterValue& meter) {
    if (meter.bad) return meter.value >= 67 ? kRed : meter.value >= 34 ? kYellow : kCyan;
    return meter.value >= 67 ? kPink : meter.value >= 34 ? kViolet : kLavender;
}
}  // namespace broadcast_show
}  // namespace

void drawBroadcastDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                       const UiInput& input) {
    using namespace broadcast_show;
    clicks = HudClicks{};
    const FacilityDash& f = data.facility;
    const auto [W, T, lh] = dashFrame(canvas, style);
    const bool hasFont = style.font != nullptr;

    // Backdrop: no paper grain on a television.
    const bool backdrop = drawDashSprite(canvas, data, T - 23);
    if (!backdrop) {
        canvas.fillRect(0, T, W, 58, kNavy);
        facilityBackdropPolygon(canvas, T, kNavy);
        canvas.fillRect(0, T, W, 1, kPink);
        canvas.fillRect(0, T + 55, W, 3, kViolet);
    }

    // The weapon plate: a click switches aimed shots.
    const bool plateHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    facilityWell(canvas, style, {8, T + 7, 120, 42}, scaleColor(kViolet, plateHovered ? 70 : 50));
    // The weapon's rows; the pink stripe and its cyan line under it stop above the name's letters.
    const std::vector<float> weaponRows = dashRows({T + 11, T + 10 + lh}, lh, T + 14, T + 48, {false, true});
    const float band = stripeAbove(style.font, T + 8, 5, weaponRows[0]);
    canvas.fillRect(9, T + 8, 118, std::max(band - 1, 0.0f), kPink);
    if (band >= 1) canvas.fillRect(9, T + 7 + band, 118, 1, kCyan);
    if (data.aimedShots) canvas.fillRect(10, T + 14, 24, 22, style.checkTag);
    canvas.fillRect(11, T + 15, 22, 20, kWell);
    for (float y : {T + 18, T + 23, T + 28, T + 33}) canvas.fillRect(11, y, 22, 1, scaleColor(kWell, 130));
    facilityWeaponSprite(canvas, data, T);
    if (plateHovered && input.clicked) clicks.aimedShots = true;

    if (hasFont) {
        if (weaponRows[0] >= 0) facilityText(canvas, style, 36, weaponRows[0], fitLabel(style, data.weaponName, 88), kWhiteText);
        drawDashAttackLine(canvas, *style.font, data, 36, weaponRows[1], style.worldTag, kLavender);
        if (data.hitChance >= 0) {
            facilityText(canvas, style, 11, T + 35, hitChanceLine(*style.font, data, kPlateStatusWidth), kCyan);
        } else if (data.inFight) {
            facilityText(canvas, style, 11, T + 35, data.myTurn ? "YOUR ROUND" : "WAIT...",
                         data.myTurn ? kCyan : kLavender);
        } else {
            facilityText(canvas, style, 11, T + 35, f.number.empty() ? "CONTESTANT" : f.number, kYellow);
            if (!f.cell.empty())
                facilityText(canvas, style, 124 - facilityTextWidth(style, f.cell), T + 35, f.cell, kLavender);
        }
    }

    // The screen: a click opens the books.
    const bool screenHovered = inRect(input.x, input.y, 180, T - 19, 270, 70);
    drawInsetBox(canvas, style, {180, T - 19, 270, 70});
    canvas.fillRect(180, T - 19, 270, 70, scaleColor(kNavy, screenHovered ? 170 : 140));
    canvas.fillRect(183, T - 17, 264, 66, kScreen);
    canvas.fillRect(183, T - 17, 264, 1, scaleColor(kCyan, 60));
    if (screenHovered && input.clicked) clicks.books = true;

    // The captions sit on text; without a font only the bars of the meters stay on the screen.
    float c = 0;
    float a = 0;
    // The screen's rows, from its face's top at T - 17 to its bottom at T + 49: the clock's, the debt's, the
    // meters' labels and the notice's.
    const DashPlate clockPlate = dashPlate(T - 14 + lh - 3, lh - 3, lh);
    const std::vector<float> rows = dashRows({clockPlate.textY, T - 17 + lh, T - 19 + 2 * lh, T + 46 - lh}, lh, T - 15,
                                             T + 48, {true, false, false, false});
    const float row = rows[1];
    if (hasFont) {
        const std::string clock = "87 " + (f.clock.empty() ? std::string("--:--") : f.clock);
        c = facilityTextWidth(style, clock);
        canvas.fillRect(187, clockPlate.top, c + 6, clockPlate.h, kPink);
        // Whichever of white and the navy reads better on the pink.
        const Color ink = contrastRatio(kNavy, kPink) > contrastRatio(kWhiteText, kPink) ? kNavy : kWhiteText;
        facilityText(canvas, style, 190, rows[0], clock, ink);
        if (data.water >= 0) {
            const std::string water = style.moneyUnit + " " + std::to_string(data.water);
            a = facilityTextWidth(style, water);
            // The screen's top line runs through the first row's letters: it stops under them.
            canvas.fillRect(440 - a, T - 17, a + 2, 1, kScreen);
            facilityText(canvas, style, 441 - a, rows[0], water, kYellow);
        }
        if (!f.nextEntry.empty()) {
            const std::string next = fitLabel(style, "NEXT " + f.nextEntry, 252 - c - a - 16);
            canvas.fillRect(198 + c, T - 17, facilityTextWidth(style, next) + 2, 1, kScreen);
            facilityText(canvas, style, 199 + c, rows[0], next, kCyan);
        }

        float s = 189;
        if (f.debt >= 0) {
            const std::string debt = f.debtLabel + " " + std::to_string(f.debt);
            facilityText(canvas, style, 189, row, debt,
                         inkUnderScanlines(f.debt < 1 ? kLavender : scaleColor(kPink, 110), kScreen, kScanline));
            s = 189 + facilityTextWidth(style, debt) + 12;
        }
        if (f.sentence >= 0)
            facilityText(canvas, style, s, row,
                         fitLabel(style, f.sentenceLabel + " " + std::to_string(f.sentence) + f.sentenceUnit, 381 - s),
                         kWhiteText);
        if (f.alertLevel >= 0) {
            const float b = facilityTextWidth(style, f.alertLabel);
            const bool dim = f.alertLevel < 34;
            const Color box = dim ? scaleColor(kRed, 25) : f.alertLevel < 67 ? scaleColor(kRed, 75) : kRed;
            // A plate a line and two pixels tall around the label's line, its label in whichever of white and
            // the navy reads better on it: a dim red label on the dark box did not read. Its top stays under the
            // water figure's line, which ends just above the label's.
            canvas.fillRect(432 - b, row - 1, b + 8, lh + 2, box);
            const Color ink = contrastRatio(kNavy, box) > contrastRatio(kWhiteText, box) ? kNavy : kWhiteText;
            facilityText(canvas, style, 436 - b, row, f.alertLabel, ink);
        }
    }

    if (const int32_t m = facilityMeterCount(f); m > 0) {
        const float K = std::floor(252.0f / static_cast<float>(m));
        const float L = K - 8;
        const float R = hasFont ? rows[2] + 3 : T - 16;
        // A bar's frame starts under its label's line, not over the label's foot.
        const float frame = hasFont ? R - 3 + lh : R + lh - 6;
        for (int32_t i = 0; i < m; ++i) {
            const FacilityMeterValue& meter = f.meters[static_cast<size_t>(i)];
            const float x = 189 + static_cast<float>(i) * K;
            facilityText(canvas, style, x, R - 3, fitLabel(style, meter.label, L),
                         inkUnderScanlines(kLavender, kScreen, kScanline));
            canvas.fillRect(x - 1, frame, L + 2, 6, scaleColor(kCyan, 40));
            canvas.fillRect(x, frame + 1, L, 4, kWell);
            const float fill = std::floor(L * static_cast<float>(meter.value) / 100.0f);
            const Color colour = meterColour(meter);
            canvas.fillRect(x, frame + 1, fill, 4, colour);
            canvas.fillRect(x, frame + 1, fill, 1, scaleColor(colour, 150));
        }
    }

    if (hasFont && !f.noticeText.empty()) {
        const float N = rows[3] - 1;
        canvas.fillRect(183, N, 264, lh + 2, f.noticeUrgent ? scaleColor(kRed, 80) : scaleColor(kPink, 75));
        canvas.fillRect(183, N, 4, lh + 2, kCyan);
        facilityText(canvas, style, 191, rows[3], fitLabel(style, f.noticeText, 248), kWhiteText);
    }

    // The scan lines stop at the clock's plate and the notice band: under them their one line no longer read.
    const bool noticeBand = hasFont && !f.noticeText.empty();
    const float bandTop = rows[3] - 1;
    for (float y = T - 16; y < T + 48; y += 2) {
        if (noticeBand && y >= bandTop && y < bandTop + lh + 2) continue;
        if (hasFont && y >= clockPlate.top && y < clockPlate.top + clockPlate.h) {
            canvas.fillRect(184, y, 3, 1, kScanline);
            canvas.fillRect(193 + c, y, 253 - c, 1, kScanline);
        } else {
            canvas.fillRect(184, y, 262, 1, kScanline);
        }
    }

    // The log box, a second screen.
    const Rect log{464, T + 7, W - 554, 42};
    drawInsetBox(canvas, style, log);
    facilityWell(canvas, style, log, kScreen);
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines, kScanline);
    for (float y = T + 8; y < T + 48; y += 2) canvas.fillRect(465, y, W - 556, 1, kScanline);

    facilityDayPlate(clicks, canvas, style, data, input, W, T, true);

    // The hit-point gauge and the action points.
    drawInsetBox(canvas, style, {136, T + 8, 8, 40});
    canvas.fillRect(136, T + 8, 8, 40, kScreen);
    const float q = facilityHpFraction(data.hp, data.maxHp);
    const float fill = std::floor(38 * q);
    const Color gauge = q < 0.3f ? kRed : kPink;
    canvas.fillRect(137, T + 47 - fill, 6, fill, gauge);
    canvas.fillRect(138, T + 47 - fill, 1, fill, scaleColor(kPink, 160));
    // The figure stands on a plate of the strip's navy: a dash sprite's art under it would swallow the pink.
    const std::string hp = std::to_string(data.hp);
    if (hasFont) canvas.fillRect(147, T + 33, static_cast<float>(style.font->textWidth(hp)) + 2, lh, kNavy);
    facilityText(canvas, style, 148, T + 33, hp, gauge);
    facilityPips(canvas, data, T, kCyan, scaleColor(kNavy, 130));

    drawDashButtons(clicks, canvas, style, data, input, "BOOK", data.facility.ledgerOn, data.facility.noticeUrgent);
    clicks.top =
        dashTop(clicks, HudKind::Broadcast, data, T, std::min({T - 19, clockPlate.top, backdrop ? T - 23 : T}));
}

}  // namespace qm::game
