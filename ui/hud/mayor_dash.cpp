// The mayor dash: the common plate, gauge, pips, log and buttons around the town screen (treasury, the
// day's balance, four meters, the population, the bell and one alert at a time).
#include "ui/hud/mayor_dash.h"

#include <algorithm>
#include <cmath>

#include "content/content_db.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "rules/conditions.h"
#include "rules/int_math.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

constexpr Color kTownGreen = rgb(0x96DC96);
constexpr Color kTownAmber = rgb(0xE8B85C);
constexpr Color kTownPlate = rgb(0xD6CEB8);
constexpr Color kTownInk = rgb(0x2C2822);
constexpr Color kTownMuted = rgb(0x645C4E);
constexpr Color kTownBrass = rgb(0x706856);
constexpr Color kTownIconWell = rgb(0x464A50);
constexpr Color kTownScreenFrame = rgb(0xB0A892);
constexpr Color kTownScreen = rgb(0x121E16);
constexpr Color kTownScreenHovered = rgb(0x1C2C20);
constexpr Color kTownTrack = rgb(0x0A120C);

int32_t townVar(const SessionView& view, const std::string& id, int32_t fallback) {
    return id.empty() ? fallback : variableValue(&view.world, view.content, id);
}

// Drops whole UTF-8 characters, so a long name never ends in half a letter.
void popTownChar(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

size_t townCharCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void drawTownMeter(Canvas& canvas, float x, float y, int32_t value, const UiStyle& style) {
    canvas.fillRect(x, y, 62, 5, kTownTrack);
    if (value < 0) return;
    const int64_t v = std::min<int64_t>(value, 100);
    const Color fill = v < 30 ? style.worldTag : v < 55 ? kTownAmber : kTownGreen;
    canvas.fillRect(x, y, static_cast<float>(62 * v / 100), 5, fill);
}

}  // namespace

const DashAlert* civicAlertNow(const SessionView& view, const std::vector<DashAlert>& alerts) {
    if (alerts.empty()) return nullptr;
    const ConditionContext context = view.world.conditionContext(view.content);
    std::vector<const DashAlert*> active;
    for (const DashAlert& alert : alerts)
        if (alert.when.evaluate(context)) active.push_back(&alert);
    if (active.empty()) return nullptr;
    return active[static_cast<size_t>(view.nowMs() / 3000 % active.size())];
}

void drawCivicGauges(Canvas& canvas, const UiStyle& style, const DashData& data, float T) {
    drawInsetBox(canvas, style, {136, T + 8, 8, 40});
    canvas.fillRect(136, T + 8, 8, 40, scaleColor(style.background, 70));
    const double m = data.maxHp >= 2 ? data.maxHp : 1;
    const double q = std::clamp(static_cast<double>(data.hp) / m, 0.0, 1.0);
    const float f = static_cast<float>(std::floor(38 * q));
    const bool low = q < 0.3;
    canvas.fillRect(137, T + 47 - f, 6, f, low ? style.worldTag : style.checkTag);
    drawDashFigure(canvas, style, 148, T + 33, std::to_string(data.hp), low);
    // Six rows reach the strip's bottom; a larger count from a saved sheet would only draw off the canvas.
    const int32_t pips = std::min(data.apPerTurn, 18);
    for (int32_t i = 0; i < pips; ++i)
        drawPip(canvas, 150 + static_cast<float>(i % 3) * 8, T + 10 + static_cast<float>(i / 3) * 8,
                data.inFight && i < data.ap, style.checkTag, scaleColor(style.frameDark, 130));
}

bool drawCivicDayPlate(Rect& placed, Canvas& canvas, const UiStyle& style, const std::string& dayLine, float cutWidth,
                       const UiInput& input) {
    if (!style.font || dayLine.empty()) return false;
    const Font& font = *style.font;
    const float W = static_cast<float>(canvas.width);
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    std::string line = dayLine;
    float w = static_cast<float>(font.textWidth(line));
    if (w > cutWidth && line.size() > 2)
        if (const size_t gap = line.find("   "); gap != std::string::npos) {
            line = line.substr(gap + 3);
            w = static_cast<float>(font.textWidth(line));
        }
    // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left one
    // does of the first.
    w += 1;
    canvas.fillRect(W - 104 - w, T - 11, w + 12, 12, style.frame);
    canvas.fillRect(W - 104 - w, T - 11, w + 12, 1, scaleColor(style.frame, 150));
    drawRivet(canvas, W - 101 - w, T - 6);
    drawRivet(canvas, W - 96, T - 6);
    canvas.drawText(font, W - 97 - w, dayPlateTextY(font, T), line, plateTextColor(style));
    placed = {W - 104 - w, T - 11, w + 12, 12};
    return input.clicked && inRect(input.x, input.y, W - 104 - w, T - 11, w + 12, 11);
}

void fillTownDash(const SessionView& view, TownDash& out) {
    const Config& config = view.content.config;
    const TownConfig& town = config.town;
    out.ledgerOn = !config.ledger.title.empty();
    out.name = town.name;
    out.treasury = townVar(view, town.treasury, 0);
    int64_t net = 0;
    for (const LedgerLine& line : view.world.dailyLedger(view.content)) net += line.amount;
    out.dayNet = saturate(net);
    out.trust = townVar(view, town.trust, -1);
    out.water = townVar(view, town.water, -1);
    out.power = townVar(view, town.power, -1);
    out.safety = townVar(view, town.safety, -1);
    out.population = townVar(view, town.population, -1);
    out.bellRinging = !town.bell.empty() && townVar(view, town.bell, 0) > 0;
    out.inOffice = town.inOffice.empty() || townVar(view, town.inOffice, 0) > 0;
    if (const DashAlert* alert = civicAlertNow(view, town.alerts)) {
        out.alertText = alert->text;
        out.alertUrgent = alert->urgent;
    }
}

void drawMayorDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    clicks = HudClicks{};
    const TownDash& town = data.town;
    const auto [W, T, lh] = dashFrame(canvas, style);
    const Font* font = style.font;

    if (!drawDashSprite(canvas, data, T - 23)) drawDashStrip(canvas, style.frame, hudTab(HudKind::Mayor), 10);

    // The weapon plate: a click switches aimed shots.
    const bool plateHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    const Color paper = plateHovered ? scaleColor(kTownPlate, 110) : kTownPlate;
    drawInputBox(canvas, style, {8, T + 7, 120, 42}, paper);
    if (plateHovered && input.clicked) clicks.aimedShots = true;
    canvas.fillRect(62, T + 3, 12, 4, kTownBrass);
    if (data.aimedShots) canvas.fillRect(10, T + 9, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 10, 22, 22, kTownIconWell);
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* sprite = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *sprite, 12 + static_cast<float>(sprite->anchorX),
                              T + 14 + static_cast<float>(sprite->anchorY), 255, kWhite);
    if (font) {
        const std::vector<float> rows = dashRows({T + 6, T + 3 + lh}, lh, T + 9, T + 48, {false, true});
        // The theme's accent and the muted ink, each dark enough to read on the paper.
        const Color accent = inkOnPaper(style.worldTag, kTownPlate);
        const Color muted = inkOnPaper(kTownMuted, kTownPlate);
        std::string name = data.weaponName;
        while (townCharCount(name) >= 2 && font->textWidth(name) >= 91) popTownChar(name);
        if (rows[0] >= 0) {
            // The box's shade line runs through the name's top row, where the dark ink would not read: it stops
            // under the name.
            if (rows[0] < T + 7 && rows[0] + static_cast<float>(lh) > T + 7)
                canvas.fillRect(35, T + 7, static_cast<float>(font->textWidth(name)) + 2, 1, paper);
            canvas.drawText(*font, 36, rows[0], name, kTownInk);
        }
        drawDashAttackLine(canvas, *font, data, 36, rows[1], accent, muted);
        if (!drawDashFightStatus(canvas, *font, data, 11, T + 35, accent, muted))
            canvas.drawText(*font, 11, T + 35, town.inOffice ? "MAYOR" : "CITIZEN",
                            town.inOffice ? kTownInk : style.worldTag);
    }

    // The town screen: a click anywhere on it opens the books. Its caption's line lies on the bezel above the
    // screen: the bezel's top rises into its frame, up to the tab's top, to make room for the line, and the
    // screen's top gives way for what is still missing.
    const float bezelTop = font ? std::min(T - 19, std::max(T - hudTab(HudKind::Mayor).rise, T - 12 - lh)) : T - 19;
    const float caption = bezelTop + 1;
    const float screenTop = font ? std::max(T - 10, caption + lh + 1) : T - 10;
    drawInsetBox(canvas, style, {206, T - 19, 216, 70});
    canvas.fillRect(206, bezelTop, 216, T + 51 - bezelTop, kTownScreenFrame);
    canvas.fillRect(206, bezelTop, 216, 1, kTownPlate);
    canvas.fillRect(206, T + 49, 216, 2, kTownBrass);
    const bool screenHovered = inRect(input.x, input.y, 206, bezelTop, 216, T + 51 - bezelTop);
    if (screenHovered && input.clicked) clicks.books = true;
    const Rect screen{211, screenTop, 206, T + 47 - screenTop};
    const Color face = screenHovered ? kTownScreenHovered : kTownScreen;
    drawInputBox(canvas, style, screen, face);
    if (font) {
        const Font& f = *font;
        // A town without a name is just "the municipal" screen. Dark ink on the bezel reads where the engraved
        // brass would not.
        canvas.drawText(f, 212, caption, town.name.empty() ? "MUNICIPAL" : town.name + " MUNICIPAL", kTownInk);
        drawPip(canvas, 410, T - 18, town.bellRinging, style.worldTag, scaleColor(kTownBrass, 120));
        const Color ringing = contrastRatio(style.worldTag, kTownScreenFrame) >= 4.5 ? style.worldTag : kTownInk;
        canvas.drawText(f, 376, caption, "BELL", town.bellRinging ? ringing : kTownInk);
        // The screen's four rows, from its top to its bottom at T + 47, keep their places on it when its top
        // gives way; each meter sits 5 px under its row's top.
        const float d = screenTop - (T - 10);
        // Every figure reads on the screen on the rows its scan lines darken too.
        const auto lit = [&](Color ink) { return inkUnderScanlines(ink, face, rgba(0, 0, 0, 84)); };
        const Color alarm = lit(style.worldTag);
        const std::vector<float> rows = dashRows({T - 11 + d, T - 17 + lh + d, T - 21 + 2 * lh + d, T + 48 - lh}, lh,
                                                 screen.y + 2, screen.y + screen.h - 1);
        canvas.drawText(f, 215, rows[0], style.moneyUnit + " " + std::to_string(town.treasury),
                        town.treasury < 0 ? alarm : lit(kTownAmber));
        const std::string net = (town.dayNet >= 0 ? "+" : "") + std::to_string(town.dayNet) + "/DAY";
        canvas.drawText(f, 413 - static_cast<float>(f.textWidth(net)), rows[0], net,
                        town.dayNet < 0 ? alarm : lit(kTownGreen));
        const Color label = lit(scaleColor(kTownGreen, 70));
        if (rows[1] >= 0) {
            canvas.drawText(f, 215, rows[1], "TRU", label);
            drawTownMeter(canvas, 241, rows[1] + 5, town.trust, style);
            canvas.drawText(f, 318, rows[1], "WAT", label);
            drawTownMeter(canvas, 344, rows[1] + 5, town.water, style);
        }
        if (rows[2] >= 0) {
            canvas.drawText(f, 215, rows[2], "PWR", label);
            drawTownMeter(canvas, 241, rows[2] + 5, town.power, style);
            canvas.drawText(f, 318, rows[2], "SAF", label);
            drawTownMeter(canvas, 344, rows[2] + 5, town.safety, style);
        }
        float popWidth = 0;
        if (town.population >= 0 && rows[3] >= 0) {
            const std::string pop = "POP " + std::to_string(town.population);
            popWidth = static_cast<float>(f.textWidth(pop));
            canvas.drawText(f, 413 - popWidth, rows[3], pop, lit(scaleColor(kTownGreen, 80)));
        }
        if (!town.alertText.empty() && rows[3] >= 0)
            canvas.drawText(f, 215, rows[3], fitLabel(style, "! " + town.alertText, 190 - popWidth),
                            town.alertUrgent ? alarm : lit(kTownAmber));
    }
    drawScanlines(canvas, screen, kTownGreen);

    const Rect log{438, T + 7, W - 528, 42};
    drawInsetBox(canvas, style, log);
    // Opaque: a see-through well would let the brass border under it lighten the ground of the older lines.
    drawInputBox(canvas, style, log, scaleColor(withAlpha(style.background, 255), 80));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines, rgba(0, 0, 0, 84));
    drawScanlines(canvas, log, style.text);

    if (drawCivicDayPlate(clicks.dayTab, canvas, style, data.dayLine, W - 536, input)) clicks.directory = true;
    drawCivicGauges(canvas, style, data, T);
    drawDashButtons(clicks, canvas, style, data, input, "TWN", town.ledgerOn, town.bellRinging);
    // The screen's bezel with its caption, and the painted strip.
    const bool painted = data.atlas && data.atlas->find(data.dashSprite);
    clicks.top = dashTop(clicks, HudKind::Mayor, data, T, std::min(bezelTop, painted ? T - 23 : T));
}

}  // namespace qm::game
