// The pirate dash: the strip with the ship plate in its raised tab (water, wanted lamps, hull and fuel
// gauges, the hold, engines and guns, the crew's morale), the weapon plate, the log, the day tab, the
// hit-point gauge, the action lamps and the four buttons, the fourth of which opens the books.
#include "ui/hud/pirate_dash.h"

#include <algorithm>
#include <cmath>

#include "content/content_db.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

constexpr Color kPirateBrass = rgb(0xB8924A);
constexpr Color kPiratePlateGold = rgb(0xE8C880);
// Rows below the last of these lie under the canvas whatever its height, so a huge AP figure costs nothing.
constexpr int32_t kPirateMaxApLamps = 18;


bool pirateIsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t pirateCharCount(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !pirateIsContinuation(c); }));
}

// Whole letters come off the end, never leaving fewer than two, and no ".." marks the cut.
std::string pirateWeaponName(const Font& font, std::string name) {
    while (static_cast<float>(font.textWidth(name)) > 90 && pirateCharCount(name) > 2) {
        name.pop_back();
        while (!name.empty() && pirateIsContinuation(name.back())) name.pop_back();
    }
    return name;
}

int32_t pirateVar(const SessionView& view, const std::string& id, int32_t fallback) {
    return id.empty() ? fallback : variableValue(&view.world, view.content, id);
}

}  // namespace

void fillPirateDash(const SessionView& view, PirateDash& out) {
    const ContentDB& content = view.content;
    const ShipConfig& ship = content.config.ship;
    const LedgerConfig& ledger = content.config.ledger;
    out.ledgerOn = !ledger.title.empty();
    out.hull = pirateVar(view, ship.hull, out.hull);
    if (!ship.hullMax.empty()) out.hullMax = std::max(1, pirateVar(view, ship.hullMax, 1));
    const std::string& fuelVar = content.worldMap.fuel.var;
    if (!fuelVar.empty()) {
        out.fuel = pirateVar(view, fuelVar, -1);
        out.fuelMax = ship.fuelMax.empty() ? 100 : std::max(1, pirateVar(view, ship.fuelMax, 1));
    }
    if (!ship.cargoTag.empty() && !ship.cargoSpace.empty()) {
        out.cargo = view.world.cargoCount(content);
        out.cargoSpace = pirateVar(view, ship.cargoSpace, -1);
    }
    out.wanted = pirateVar(view, ship.wanted, out.wanted);
    out.engines = pirateVar(view, ship.engines, out.engines);
    out.guns = pirateVar(view, ship.guns, out.guns);
    for (const LedgerCrewMember& member : ledger.crew) {
        if (!member.hired.empty() && pirateVar(view, member.hired, 0) <= 0) continue;
        out.crewMorale.push_back(pirateVar(view, member.morale, 75));
    }
}

void drawShipGauge(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view label, int32_t value,
                   int32_t maximum, bool shown, Color accent) {
    if (style.font) canvas.drawText(*style.font, x, y - 2, label, style.textDim);
    canvas.fillRect(x + 34, y + 3, 40, 6, scaleColor(style.background, 60));
    if (!shown) return;
    const float g = dashRatio(value, maximum);
    canvas.fillRect(x + 34, y + 3, std::floor(40 * g), 6, g < 0.3f ? style.worldTag : accent);
    for (float tick : {44.0f, 54.0f, 64.0f}) canvas.fillRect(x + tick, y + 3, 1, 6, scaleColor(style.background, 40));
}

void drawPirateDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    clicks = HudClicks{};
    const PirateDash& ship = data.pirateDash;
    const auto [W, T, lh] = dashFrame(canvas, style);
    const Font* font = style.font;
    const Color frame = style.frame;
    const Color lampOff = scaleColor(style.frameDark, 130);

    // Backdrop.
    if (!drawDashSprite(canvas, data, T - 19)) {
        const HudTab tab = hudTab(HudKind::Pirate);
        drawDashStrip(canvas, frame, tab, 10);
        canvas.fillRect(tab.left + 10, T - tab.rise, tab.right - tab.left - 20, 2, kPirateBrass);
    }

    // The weapon plate: a click switches aimed shots.
    const bool weaponHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    if (weaponHovered && input.clicked) clicks.aimedShots = true;
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    canvas.fillRect(7, T + 6, 122, 44, style.frameDark);
    const Color weaponFace = weaponHovered ? scaleColor(style.background, 150) : style.background;
    canvas.fillRect(8, T + 7, 120, 42, weaponFace);
    canvas.fillRect(8, T + 7, 120, 1, scaleColor(weaponFace, 60));
    canvas.fillRect(7, T + 50, 122, 1, scaleColor(frame, 125));
    if (data.aimedShots) canvas.fillRect(10, T + 9, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 10, 22, 22, rgb(0x342832));
    canvas.fillRect(11, T + 10, 22, 2, rgb(0x5A4654));
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* sprite = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *sprite, 12 + static_cast<float>(sprite->anchorX),
                              T + 14 + static_cast<float>(sprite->anchorY), 255, Color{0xFFFFFFFFu});
    if (font) {
        const std::vector<float> rows = dashRows({T + 6, T + 3 + lh}, lh, T + 9, T + 48, {false, true});
        if (rows[0] >= 0) canvas.drawText(*font, 36, rows[0], pirateWeaponName(*font, data.weaponName), style.highlight);
        drawDashAttackLine(canvas, *font, data, 36, rows[1], style.checkTag, style.text);
        if (data.hitChance >= 0)
            canvas.drawText(*font, 11, T + 35, hitChanceLine(*font, data, kPlateStatusWidth),
                            style.checkTag);
        else if (data.inFight)
            canvas.drawText(*font, 11, T + 35, data.myTurn ? "YOUR TURN" : "WAIT...",
                            data.myTurn ? style.checkTag : style.textDim);
        else if (data.ammo >= 0)
            canvas.drawText(*font, 11, T + 35, "SHOT " + std::to_string(data.ammo), style.text);
    }

    // The ship plate: a click opens the books.
    const bool plateHovered = inRect(input.x, input.y, 224, T - 14, 176, 64);
    if (plateHovered && input.clicked) clicks.books = true;
    drawInsetBox(canvas, style, {224, T - 14, 176, 64});
    canvas.fillRect(224, T - 14, 176, 64, rgb(0x684E26));
    canvas.fillRect(224, T - 14, 176, 1, kPiratePlateGold);
    canvas.fillRect(227, T - 7, 170, 56, style.frameDark);
    const Color plateFace = scaleColor(style.background, plateHovered ? 130 : 90);
    canvas.fillRect(228, T - 6, 168, 54, plateFace);
    canvas.fillRect(228, T - 6, 168, 1, scaleColor(plateFace, 60));
    canvas.fillRect(227, T + 49, 170, 1, scaleColor(frame, 125));
    if (font) {
        // The water line stands on a tab of the plate's backing, raised over the face's frame to hold a line,
        // so that it reads on the backing rather than across the plate's top edge.
        const std::string water = style.moneyUnit + " " + std::to_string(std::max(data.water, 0));
        const DashPlate waterTab = dashPlate(T - 7, 7, lh);
        canvas.fillRect(226, waterTab.top, static_cast<float>(font->textWidth(water)) + 8, waterTab.h,
                        rgb(0x684E26));
        canvas.fillRect(226, waterTab.top, static_cast<float>(font->textWidth(water)) + 8, 1, kPiratePlateGold);
        canvas.drawText(*font, 230, waterTab.textY, water, kPiratePlateGold);
        if (ship.wanted >= 0)
            for (int i = 0; i < 5; ++i)
                drawPip(canvas, 354 + 8 * static_cast<float>(i), T - 16, ship.wanted > 20 * i, style.worldTag,
                        lampOff);
        // Two rows on the plate's face (T - 6 to T + 48): hull and hold, then fuel, engines and guns.
        const std::vector<float> rows = dashRows({T - 5, T + lh - 10}, lh, T - 4, T + 47);
        drawShipGauge(canvas, style, 232, rows[0] + 2, "HULL", ship.hull, ship.hullMax, true, kPirateBrass);
        drawShipGauge(canvas, style, 232, rows[1] + 2, "FUEL", ship.fuel, ship.fuelMax, ship.fuel >= 0, kPirateBrass);
        if (ship.cargoSpace >= 0) {
            canvas.drawText(*font, 318, rows[0], "HOLD", style.textDim);
            canvas.drawText(*font, 352, rows[0],
                            fitLabel(*font, std::to_string(ship.cargo) + "/" + std::to_string(ship.cargoSpace), 395 - 352),
                            ship.cargo < ship.cargoSpace ? style.text : style.worldTag);
        }
        if (ship.engines >= 0) {
            // Laid out from the face's right edge at 395: a figure wider than its room pushes its label, and
            // the column before, to the left, as far as the hull gauge's end at 306; only past that is the
            // engines' figure cut.
            const std::string eng = std::to_string(ship.engines), gun = std::to_string(ship.guns);
            const auto width = [&](const std::string& t) { return static_cast<float>(font->textWidth(t)); };
            const float gunX = std::min(388.0f, 395 - width(gun));
            const float gunLabelX = std::min(364.0f, gunX - 2 - width("GUN"));
            float engX = std::min(342.0f, gunLabelX - 3 - width(eng));
            const float engLabelX = std::max(308.0f, std::min(318.0f, engX - 2 - width("ENG")));
            engX = std::max(engX, engLabelX + width("ENG") + 2);
            canvas.drawText(*font, engLabelX, rows[1], "ENG", style.textDim);
            canvas.drawText(*font, gunLabelX, rows[1], "GUN", style.textDim);
            canvas.drawText(*font, engX, rows[1], fitLabel(*font, eng, gunLabelX - 3 - engX),
                            ship.engines < 30 ? style.worldTag : style.text);
            canvas.drawText(*font, gunX, rows[1], gun, ship.guns < 30 ? style.worldTag : style.text);
        }
        const size_t lamps = std::min<size_t>(ship.crewMorale.size(), 14);
        for (size_t i = 0; i < lamps; ++i) {
            const int32_t morale = ship.crewMorale[i];
            const Color lit = morale >= 50 ? style.checkTag : morale >= 25 ? kPirateBrass : style.worldTag;
            drawPip(canvas, 234 + 9 * static_cast<float>(i), T + 41, true, lit, lampOff);
        }
    }

    // The log box.
    const Rect log{416, T + 7, W - 506, 42};
    drawInsetBox(canvas, style, log);
    canvas.fillRect(415, T + 6, W - 504, 44, style.frameDark);
    // Opaque: a see-through face would let the brass under it lighten the ground of the older lines.
    const Color logFace = scaleColor(withAlpha(style.background, 255), 80);
    canvas.fillRect(log, logFace);
    canvas.fillRect(416, T + 7, W - 506, 1, scaleColor(logFace, 60));
    canvas.fillRect(415, T + 50, W - 504, 1, scaleColor(frame, 125));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines, Color{84u << 24});
    for (float y = T + 7; y < T + 49; y += 2) {
        canvas.fillRect(416, y, W - 506, 1, withAlpha(style.text, 10));
        if (y + 1 < T + 49) canvas.fillRect(416, y + 1, W - 506, 1, Color{84u << 24});
    }

    drawDashDayTab(clicks, canvas, style, data.dayLine, input, W - 514);
    drawDashHitColumn(canvas, style, data, lampOff, kPirateMaxApLamps);

    // Buttons: in a fight the fourth ends the turn, otherwise it opens the books.
    drawDashButtons(clicks, canvas, style, data, input, "SHP", ship.ledgerOn, false);
    // The water's tab over the plate.
    clicks.top = dashTop(clicks, HudKind::Pirate, data, T, font ? dashPlate(T - 7, 7, lh).top : T - 16);
}

}  // namespace qm::game
