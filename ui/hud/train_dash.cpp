// The train dash: the strip with the driver's panel in its raised tab (the fuel dial, the engine, brakes
// and couplings lamps, the name plate and running state, the load, water and the turning alert line, and
// the route with the locomotive on it), the weapon plate, the log, the day tab, the hit-point gauge, the
// action lamps and the four buttons, the fourth of which opens the books.
#include "ui/hud/train_dash.h"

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

constexpr Color kTrainPaper = rgb(0xDED4B8);
constexpr Color kTrainInk = rgb(0x2C261E);
constexpr Color kTrainFadedInk = rgb(0x6E6250);
constexpr Color kTrainRedStripe = rgb(0x963428);
constexpr Color kTrainWell = rgb(0x46423A);
constexpr Color kTrainDarkRed = rgb(0xA83024);
constexpr Color kTrainPanel = rgb(0x222622);
constexpr Color kTrainRim = rgb(0x60482A);
constexpr Color kTrainBrass = rgb(0xB08D57);
constexpr Color kTrainLampText = rgb(0xE2C484);
constexpr Color kTrainAmber = rgb(0xE8B04C);
constexpr Color kTrainGreen = rgb(0x7CC468);
constexpr Color kTrainMarkerRed = rgb(0xC64A34);
constexpr Color kTrainTrough = rgb(0x0E100E);
// The dial's sweep: from down-left round over the top to down-right.
constexpr float kTrainDialStart = 2.356f;
constexpr float kTrainDialSweep = 4.713f;
constexpr uint64_t kTrainAlertTurnMs = 3000;
// Rows below the last of these lie under the canvas whatever its height, so a huge AP figure costs nothing.
constexpr int32_t kTrainMaxApLamps = 18;


void trainDisc(Canvas& canvas, float cx, float cy, float r, Color color) {
    std::vector<Vec2> points;
    for (int k = 0; k < 16; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 16.0f;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    canvas.fillPolygon(points, color);
}

// One whole-pixel dot on the dial at that angle and radius.
void trainDialDot(Canvas& canvas, float cx, float cy, float angle, float radius, Color color) {
    canvas.fillRect(std::round(cx + radius * std::cos(angle)), std::round(cy + radius * std::sin(angle)), 1, 1, color);
}

Color trainLevelColour(const UiStyle& style, int32_t level) {
    return level >= 60 ? kTrainGreen : level >= 30 ? kTrainAmber : style.worldTag;
}

int32_t trainVar(const SessionView& view, const std::string& id, int32_t fallback) {
    return id.empty() ? fallback : variableValue(&view.world, view.content, id);
}

float trainStopX(size_t i, size_t n) {
    return n <= 1 ? 200.0f : 200.0f + 230.0f * static_cast<float>(i) / static_cast<float>(n - 1);
}

}  // namespace

void fillTrainDash(const SessionView& view, TrainDash& out) {
    const ContentDB& content = view.content;
    const TrainConfig& train = content.config.train;
    const ShipConfig& ship = content.config.ship;
    out.ledgerOn = !content.config.ledger.title.empty();
    out.trainName = train.name;
    if (!train.fuel.empty()) {
        out.fuel = trainVar(view, train.fuel, -1);
        out.fuelMax = std::max(1, train.fuelMax);
    }
    out.engineLevel = trainVar(view, train.engine, out.engineLevel);
    out.brakesLevel = trainVar(view, train.brakes, out.brakesLevel);
    out.couplingsLevel = trainVar(view, train.couplings, out.couplingsLevel);
    if (!ship.cargoTag.empty() && !ship.cargoSpace.empty()) {
        out.cargo = view.world.cargoCount(content);
        out.cargoSpace = trainVar(view, ship.cargoSpace, -1);
    }
    out.stationNames = train.stations;
    out.stationIndex = trainVar(view, train.station, 0);
    out.nextIndex = trainVar(view, train.next, -1);
    out.runState = trainVar(view, train.status, 0);
    if (train.alerts.empty()) return;
    const ConditionContext context = view.world.conditionContext(content);
    std::vector<const DashAlert*> holding;
    for (const DashAlert& alert : train.alerts)
        if (alert.when.evaluate(context)) holding.push_back(&alert);
    if (holding.empty()) return;
    const DashAlert& shown = *holding[(view.nowMs() / kTrainAlertTurnMs) % holding.size()];
    out.alertText = shown.text;
    out.alertUrgent = shown.urgent;
}

void drawTrainDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    clicks = HudClicks{};
    const TrainDash& train = data.trainDash;
    const auto [W, T, lh] = dashFrame(canvas, style);
    const Font* font = style.font;
    const Color frame = style.frame;
    const Color lampOff = scaleColor(style.frameDark, 130);

    // Backdrop.
    if (!drawDashSprite(canvas, data, T - 21)) drawDashStrip(canvas, frame, hudTab(HudKind::Train), 12);

    // The weapon plate, a paper ticket: a click switches aimed shots.
    const bool weaponHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    if (weaponHovered && input.clicked) clicks.aimedShots = true;
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    canvas.fillRect(7, T + 6, 122, 44, style.frameDark);
    const Color ticket = weaponHovered ? scaleColor(kTrainPaper, 108) : kTrainPaper;
    canvas.fillRect(8, T + 7, 120, 42, ticket);
    canvas.fillRect(8, T + 7, 120, 1, scaleColor(ticket, 60));
    canvas.fillRect(7, T + 50, 122, 1, scaleColor(frame, 125));
    // The weapon's rows; the red stripe stops above the name's letters.
    const std::vector<float> weaponRows = dashRows({T + 9, T + 6 + lh, T + 35}, lh, T + 9, T + 48, {false, true, true});
    canvas.fillRect(9, T + 8, 118, stripeAbove(font, T + 8, 3, weaponRows[0]), kTrainRedStripe);
    trainDisc(canvas, 120, T + 41, 3, scaleColor(frame, 60));
    if (data.aimedShots) canvas.fillRect(10, T + 12, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 13, 22, 22, kTrainWell);
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* sprite = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *sprite, 12 + static_cast<float>(sprite->anchorX),
                              T + 17 + static_cast<float>(sprite->anchorY), 255, Color{0xFFFFFFFFu});
    if (font) {
        // The theme's accent and the muted ink, each dark enough to read on the paper.
        const Color accent = inkOnPaper(style.worldTag, kTrainPaper);
        const Color muted = inkOnPaper(kTrainFadedInk, kTrainPaper);
        if (weaponRows[0] >= 0) canvas.drawText(*font, 36, weaponRows[0], fitLabel(style, data.weaponName, 88), kTrainInk);
        drawDashAttackLine(canvas, *font, data, 36, weaponRows[1], accent, muted);
        if (data.hitChance >= 0)
            canvas.drawText(*font, 11, weaponRows[2], hitChanceLine(*font, data, kPlateStatusWidth),
                            accent);
        else if (data.inFight)
            canvas.drawText(*font, 11, weaponRows[2], data.myTurn ? "YOUR TURN" : "WAIT...",
                            data.myTurn ? accent : muted);
        else
            canvas.drawText(*font, 11, weaponRows[2], "OPERATOR", kTrainInk);
    }

    // The driver's panel: a click opens the books.
    const bool panelHovered = inRect(input.x, input.y, 190, T - 17, 250, 68);
    if (panelHovered && input.clicked) clicks.books = true;
    drawInsetBox(canvas, style, {190, T - 17, 250, 68});
    canvas.fillRect(189, T - 18, 252, 70, style.frameDark);
    const Color panelFace = panelHovered ? scaleColor(kTrainPanel, 125) : kTrainPanel;
    canvas.fillRect(190, T - 17, 250, 68, panelFace);
    canvas.fillRect(190, T - 17, 250, 1, scaleColor(panelFace, 60));
    canvas.fillRect(189, T + 52, 252, 1, scaleColor(frame, 125));
    for (const Vec2 rivet : {Vec2{193, T - 14}, Vec2{436, T - 14}, Vec2{193, T + 47}, Vec2{436, T + 47}})
        drawRivet(canvas, rivet.x, rivet.y);

    // The fuel dial.
    const float dx = 218;
    const float dy = T + 9;
    trainDisc(canvas, dx, dy, 20, kTrainRim);
    trainDisc(canvas, dx, dy, 19, kTrainBrass);
    trainDisc(canvas, dx, dy, 17, kTrainPaper);
    for (int i = 0; i <= 8; ++i) {
        const float a = kTrainDialStart + static_cast<float>(i) * kTrainDialSweep / 8;
        const Color tick = i <= 1 ? kTrainDarkRed : kTrainInk;
        trainDialDot(canvas, dx, dy, a, 14, tick);
        trainDialDot(canvas, dx, dy, a, 15, tick);
    }
    if (train.fuel >= 0) {
        const float e = std::min(static_cast<float>(train.fuel) / static_cast<float>(std::max(train.fuelMax, 1)), 1.0f);
        const float a = kTrainDialStart + kTrainDialSweep * e;
        for (int r = 0; r <= 13; ++r)
            trainDialDot(canvas, dx, dy, a, static_cast<float>(r), e < 0.2f ? kTrainDarkRed : kTrainInk);
    }
    trainDisc(canvas, dx, dy, 2, kTrainRim);
    if (font) {
        // Centred on the dial, a pixel higher than a line's corners would reach past the paper's edge.
        // In the faded ink darkened until it reads on the dial's paper.
        canvas.drawText(*font, dx - std::floor(static_cast<float>(font->textWidth("FUEL")) / 2), T + 11, "FUEL",
                        inkOnPaper(kTrainFadedInk, kTrainPaper));
        if (train.fuel >= 0) {
            const std::string number = std::to_string(train.fuel);
            canvas.drawText(*font, dx - static_cast<float>(font->textWidth(number)) / 2, T + 28, number,
                            kTrainLampText);
        }
    }

    // The engine, brakes and couplings lamps; an unset level reads as sound.
    const struct {
        const char* label;
        int32_t level;
        float y;
    } lamps[] = {{"ENGINE", train.engineLevel, T - 9}, {"BRAKES", train.brakesLevel, T + 2},
                 {"COUPLE", train.couplingsLevel, T + 13}};
    for (const auto& lamp : lamps) {
        drawPip(canvas, 248, lamp.y, lamp.level >= 0, trainLevelColour(style, lamp.level), lampOff);
        if (font)
            canvas.drawText(*font, 257, lamp.y - 5, lamp.label,
                            lamp.level >= 0 && lamp.level < 30 ? style.worldTag : scaleColor(kTrainPaper, 80));
    }

    if (font) {
        // The name plate and the running state: the name gives way, so that the state reads whole.
        const char* state = train.runState == 1 ? "RUNNING" : train.runState == 2 ? "ON THE LINE" : "AT STATION";
        const Color stateColour = train.runState == 1 ? kTrainGreen : train.runState == 2 ? style.worldTag : kTrainLampText;
        const float stateWidth = static_cast<float>(font->textWidth(state));
        const std::string name =
            fitLabel(*font, train.trainName.empty() ? "THE TRAIN" : train.trainName, 432 - stateWidth - 6 - 314);
        const float nameWidth = static_cast<float>(font->textWidth(name));
        const DashPlate plate = dashPlate(T - 14 + lh - 3, lh - 3, lh);
        canvas.fillRect(310, plate.top, nameWidth + 8, plate.h, kTrainBrass);
        canvas.drawText(*font, 314, plate.textY, name, kTrainInk);
        canvas.drawText(*font, 432 - stateWidth, plate.textY, state, stateColour);

        // The panel's rows under the plate, to the panel's bottom at T + 51.
        const std::vector<float> rows = dashRows({plate.textY, T + lh - 20, T + 2 * lh - 23, T + 3 * lh - 27}, lh,
                                                 T - 15, T + 50, {true, false, true, false});
        if (train.cargoSpace >= 0 && rows[1] >= 0) {
            canvas.drawText(*font, 310, rows[1], "LOAD", scaleColor(kTrainPaper, 80));
            canvas.fillRect(340, rows[1] + 5, 48, 5, kTrainTrough);
            const float n = dashRatio(train.cargo, train.cargoSpace);
            canvas.fillRect(340, rows[1] + 5, std::floor(48 * n), 5,
                            n >= 1 ? style.worldTag : n > 0.8f ? kTrainAmber : kTrainBrass);
            const std::string load = std::to_string(train.cargo) + "/" + std::to_string(train.cargoSpace);
            canvas.drawText(*font, 432 - static_cast<float>(font->textWidth(load)), rows[1], load,
                            scaleColor(kTrainPaper, 90));
        }
        if (data.water >= 0)
            canvas.drawText(*font, 310, rows[2], style.moneyUnit + " " + std::to_string(data.water), kTrainAmber);
        if (!train.alertText.empty() && rows[3] >= 0)
            canvas.drawText(*font, 310, rows[3], fitLabel(style, "! " + train.alertText, 122),
                            train.alertUrgent ? style.worldTag : kTrainAmber);
    }

    // The route and the locomotive on it, halfway to the next stop while it runs.
    const size_t stops = train.stationNames.size();
    if (stops > 0) {
        canvas.fillRect(200, T + 42, 230, 2, kTrainRim);
        canvas.fillRect(200, T + 42, 230, 1, kTrainBrass);
        for (size_t i = 0; i < stops; ++i) {
            const float x = trainStopX(i, stops);
            if (static_cast<int64_t>(i) > train.stationIndex) {
                trainDisc(canvas, x, T + 43, 2.5f, kTrainRim);
                trainDisc(canvas, x, T + 43, 1.2f, kTrainPanel);
            } else {
                trainDisc(canvas, x, T + 43, 2.5f, kTrainLampText);
            }
        }
        const size_t s = static_cast<size_t>(std::clamp<int64_t>(train.stationIndex, 0, static_cast<int64_t>(stops) - 1));
        const bool moving = train.runState != 0 && train.nextIndex >= 0 && static_cast<size_t>(train.nextIndex) < stops;
        const float xs = trainStopX(s, stops);
        const float x = moving ? (xs + trainStopX(static_cast<size_t>(train.nextIndex), stops)) / 2 : xs;
        const Color c = train.runState == 2 ? style.worldTag : kTrainMarkerRed;
        const float X = std::round(x);
        canvas.fillRect(X - 4, T + 38, 8, 4, c);
        canvas.fillRect(X + 2, T + 36, 2, 2, scaleColor(c, 70));
        canvas.fillRect(X - 4, T + 38, 8, 1, scaleColor(c, 140));
        if (font) {
            const std::string caption = moving ? "NEXT " + train.stationNames[static_cast<size_t>(train.nextIndex)]
                                               : train.stationNames[s];
            const float cw = static_cast<float>(font->textWidth(caption));
            // Right of the fuel dial's figure (T + 28 to T + 28 + lh), which the caption's row reaches.
            float left = 194.0f;
            if (train.fuel >= 0)
                left = dx + std::ceil(static_cast<float>(font->textWidth(std::to_string(train.fuel))) / 2) + 3;
            const float cx = std::max(left, std::min(X - cw / 2, 436 - cw));
            // Over the locomotive's chimney at T + 36.
            canvas.drawText(*font, cx, T + 35 - lh, caption, moving ? kTrainGreen : kTrainLampText);
        }
    }

    // The log box.
    const Rect log{458, T + 7, W - 548, 42};
    drawInsetBox(canvas, style, log);
    canvas.fillRect(457, T + 6, W - 546, 44, style.frameDark);
    const Color logFace = scaleColor(style.background, 80);
    canvas.fillRect(log, logFace);
    canvas.fillRect(458, T + 7, W - 548, 1, scaleColor(logFace, 60));
    canvas.fillRect(457, T + 50, W - 546, 1, scaleColor(frame, 125));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines);

    drawDashDayTab(clicks, canvas, style, data.dayLine, input, W - 556);
    drawDashHitColumn(canvas, style, data, lampOff, kTrainMaxApLamps);

    // Buttons: in a fight the fourth ends the turn, otherwise it opens the books, lit by an urgent alert.
    drawDashButtons(clicks, canvas, style, data, input, "TRN", train.ledgerOn, train.alertUrgent);
    // The painted strip, when there is one, rises above the tab.
    const bool painted = data.atlas && data.atlas->find(data.dashSprite);
    clicks.top = dashTop(clicks, HudKind::Train, data, T, painted ? T - 21 : T - 18);
}

}  // namespace qm::game
