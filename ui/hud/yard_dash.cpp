// The yard dash: the weapon plate, the log, the water counter with the ledger's figures under it, the
// crew's morale lamps, the hit-point gauge, the action-point lamps, the buttons and the other players.
#include "ui/hud/yard_dash.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "rules/int_math.h"
#include "sim/clock.h"
#include "sim/variables.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {



}  // namespace

std::string yardDeadlineLabel(const std::string& label, int64_t daysLeft) {
    std::string name = label;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const size_t colon = name.find(':'); colon != std::string::npos) name.resize(colon);
    if (name.rfind("THE ", 0) == 0) name.erase(0, 4);
    if (name.size() >= 10) {
        const size_t space = name.find_last_of(' ', 9);
        name.resize(space != std::string::npos && space >= 3 ? space : 9);
    }
    return name + (daysLeft <= 0 ? " TODAY" : " " + std::to_string(daysLeft) + "D");
}

void fillYardDash(const SessionView& view, YardDash& out) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    const LedgerConfig& ledger = content.config.ledger;
    if (ledger.title.empty()) return;
    out.ledgerOn = true;
    int64_t net = 0;
    for (const LedgerLine& line : world.dailyLedger(content)) net += line.amount;
    out.dayNet = saturate(net);
    if (!ledger.debt.empty()) out.owed = variableValue(&world, content, ledger.debt);

    const Timer* first = nullptr;
    for (const Timer& t : world.timers)
        if (!first || t.dueDay < first->dueDay) first = &t;
    if (first) {
        // A saved world may hold any due day: the difference can pass the 32-bit range.
        const int64_t days = static_cast<int64_t>(first->dueDay) - currentDay(&world, content);
        out.deadline = yardDeadlineLabel(first->label, days);
        out.deadlineUrgent = days < 2;
    }

    for (const LedgerCrewMember& member : ledger.crew) {
        if (!member.hired.empty() && variableValue(&world, content, member.hired) <= 0) continue;
        out.crewMorale.push_back(member.morale.empty() ? 75 : variableValue(&world, content, member.morale));
    }
}

void drawYardDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input) {
    clicks = HudClicks{};
    const YardDash& yard = data.yardDash;
    const float T = static_cast<float>(canvas.height) - kHudStripHeight;
    const Font* font = style.font;
    const float lh = font ? static_cast<float>(font->base.lineHeight) : 16.0f;
    const Color frame = style.frame;

    // Backdrop: the atlas's painted strip, else the drawn one with the counter's tab.
    if (!drawDashSprite(canvas, data, T - 15)) {
        const HudTab tab = hudTab(HudKind::Yard);
        drawDashStrip(canvas, frame, tab, 8);
        canvas.fillRect(tab.left + 8, T - tab.rise, tab.right - tab.left - 16, 1, scaleColor(frame, 150));
    }

    // The weapon plate: a click switches aimed shots.
    const Rect plate{8, T + 7, 120, 42};
    const bool plateHovered = inRect(input.x, input.y, plate);
    drawInsetPanel(canvas, style, plate, plateHovered ? scaleColor(style.background, 150) : style.background);
    if (plateHovered && input.clicked) clicks.aimedShots = true;
    if (data.aimedShots) canvas.fillRect(10, T + 9, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 10, 22, 22, scaleColor(style.background, 160));
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* icon = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *icon, 12 + static_cast<float>(icon->anchorX),
                              T + 14 + static_cast<float>(icon->anchorY), 255, Color{0xFFFFFFFFu});
    if (font) {
        const std::vector<float> rows = dashRows({T + 6, T + 3 + lh, T + 2 * lh}, lh, plate.y + 2,
                                                 plate.y + plate.h - 1, {false, true, true});
        if (rows[0] >= 0) canvas.drawText(*font, 36, rows[0], cutToWidth(*font, data.weaponName, 90), style.highlight);
        drawDashAttackLine(canvas, *font, data, 36, rows[1], style.checkTag, style.text);
        const float statusY = rows[2];
        if (data.hitChance >= 0)
            canvas.drawText(*font, 11, statusY, hitChanceLine(*font, data, kPlateStatusWidth),
                            style.checkTag);
        else if (data.inFight)
            canvas.drawText(*font, 11, statusY, data.myTurn ? "YOUR TURN" : "WAIT...",
                            data.myTurn ? style.checkTag : style.textDim);
        else if (data.ammo >= 0)
            canvas.drawText(*font, 11, statusY, "TAKES: " + std::to_string(data.ammo) + " LEFT",
                            data.ammo == 0 ? style.worldTag : style.text);
        else
            canvas.drawText(*font, 11, statusY, "HANDS FREE", style.textDim);
    }

    // The log box behind its screen of scan lines and a faint glare.
    const Rect log{136, T + 7, 236, 42};
    drawInsetPanel(canvas, style, log, scaleColor(style.background, 80));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines);
    for (float y = T + 7; y < T + 49; y += 2) {
        canvas.fillRect(136, y, 236, 1, withAlpha(style.text, 10));
        if (y + 1 < T + 49) canvas.fillRect(136, y + 1, 236, 1, blackWithAlpha(84));
    }
    for (int k = 0; k <= 9; ++k)
        canvas.fillRect(140 + 2 * static_cast<float>(k), T + 9 + static_cast<float>(k), 8, 1, whiteWithAlpha(9));

    // The day tab: drawn and clickable only with text.
    if (font && !data.dayLine.empty()) {
        // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left
        // one does of the first.
        const float w = static_cast<float>(font->textWidth(data.dayLine)) + 13;
        const DashPlate tab = dashPlate(T + 1, 12, lh);
        const Rect dayTab{138, tab.top, w, tab.h};
        canvas.fillRect(dayTab, frame);
        canvas.fillRect(138, tab.top, w, 1, scaleColor(frame, 150));
        drawRivet(canvas, 141, T - 6);
        drawRivet(canvas, 134 + w, T - 6);
        canvas.drawText(*font, 145, tab.textY, data.dayLine, plateTextColor(style));
        if (input.clicked && inRect(input.x, input.y, dayTab)) clicks.directory = true;
        clicks.dayTab = dayTab;
    }

    // The water counter opens the books, with or without a ledger.
    const Rect counter{384, T - 5, 112, 55};
    const bool counterHovered = inRect(input.x, input.y, counter);
    drawInsetPanel(canvas, style, counter, scaleColor(style.background, counterHovered ? 140 : 90));
    if (counterHovered && input.clicked) clicks.books = true;
    // The counter's first row, the unit and the digits, starts on its face, its letters in the digits' cells.
    const float digitsY = counter.y;
    if (font && !style.moneyUnit.empty())
        canvas.drawText(*font, 388, digitsY, style.moneyUnit.substr(0, 1), style.textDim);
    const int32_t water = std::clamp(data.water, 0, 99999);
    std::string digits = std::to_string(water);
    const size_t ownDigits = digits.size();
    digits.insert(0, 5 - ownDigits, '0');
    for (size_t i = 0; i < 5; ++i) {
        const float x = 398 + 10 * static_cast<float>(i);
        // The cell as tall as the digit's glyph rows, so that none hangs below it onto the face.
        canvas.fillRect(x, T - 4, 9, lh - 1, scaleColor(style.background, 55));
        canvas.fillRect(x, T - 4, 9, 1, scaleColor(style.background, 120));
        if (!font) continue;
        const Color ink = i < 5 - ownDigits ? scaleColor(style.text, 60)
                          : data.water >= 10 ? style.highlight
                                             : style.worldTag;
        canvas.drawText(*font, x + 1, digitsY, std::string(1, digits[i]), ink);
    }

    // The ledger's figures under the digits, a row each.
    if (font) {
        const float y = T + lh - 8;
        if (yard.ledgerOn) {
            const bool owed = yard.owed > 0;
            const std::vector<float> wanted = owed ? std::vector<float>{digitsY, y, y + lh - 4, y + 2 * (lh - 4)}
                                                   : std::vector<float>{digitsY, y, y + lh - 4};
            const std::vector<float> rows = dashRows(wanted, lh, counter.y + 2, counter.y + counter.h - 1, {true});
            if (rows[1] >= 0)
                canvas.drawText(*font, 388, rows[1],
                                "A DAY " + std::string(yard.dayNet > 0 ? "+" : "") + std::to_string(yard.dayNet),
                                yard.dayNet >= 0 ? style.checkTag : style.worldTag);
            if (owed && rows[2] >= 0) canvas.drawText(*font, 388, rows[2], "OWED " + std::to_string(yard.owed), style.worldTag);
            if (!yard.deadline.empty() && rows.back() >= 0)
                canvas.drawText(*font, 388, rows.back(), yard.deadline,
                                yard.deadlineUrgent ? style.worldTag : style.text);
        } else if (data.parched) {
            canvas.drawText(*font, 388, dashRows({digitsY, y}, lh, counter.y + 2, counter.y + counter.h - 1)[1],
                            "PARCHED", style.worldTag);
        }
    }

    // One morale lamp per hired hand, as many as the counter's top has room for.
    const size_t lamps = std::min<size_t>(yard.crewMorale.size(), 12);
    for (size_t i = 0; i < lamps; ++i) {
        const int32_t morale = yard.crewMorale[i];
        const Color lit = morale >= 50 ? style.checkTag : morale >= 25 ? rgb(0xE2A03C) : style.worldTag;
        drawPip(canvas, 388 + 9 * static_cast<float>(i), T - 13, true, lit, scaleColor(style.frameDark, 130));
    }

    // The hit-point gauge.
    drawInsetBox(canvas, style, {508, T + 8, 10, 40});
    canvas.fillRect(508, T + 8, 10, 40, scaleColor(style.background, 70));
    const float q = dashRatio(data.hp, data.maxHp);
    const float h = std::floor(38 * q);
    canvas.fillRect(509, T + 47 - h, 8, h, q < 0.3f ? style.worldTag : style.checkTag);
    canvas.fillRect(510, T + 9, 1, 38, whiteWithAlpha(30));

    // Action points.
    canvas.fillRect(522, T + 9, 34, 21, style.frameDark);
    for (int32_t i = 0; i < data.apPerTurn; ++i)
        drawPip(canvas, 524 + 8 * static_cast<float>(i % 4), T + 11 + 8 * static_cast<float>(i / 4),
                i < data.ap && data.inFight, style.checkTag, scaleColor(style.frameDark, 130));
    if (font) {
        // Under the lamps' box, which ends at T + 30.
        const float y = T + 31;
        drawDashFigure(canvas, style, 522, y, std::to_string(data.hp), q < 0.3f);
        drawDashFigure(canvas, style, 540, y, "A" + std::to_string(data.armour), false);
    }

    // Buttons: in a fight the fourth ends the turn, otherwise it opens the books.
    drawDashButtons(clicks, canvas, style, data, input, "BKS", yard.ledgerOn, false);
    // The painted strip rises higher than the drawn one's tab.
    const bool painted = data.atlas && data.atlas->find(data.dashSprite);
    clicks.top = dashTop(clicks, HudKind::Yard, data, T, std::min(painted ? T - 15 : T, lamps > 0 ? T - 13 : T));

    // The other players' gauges, leftwards from the counter's tab.
    float x = 294;
    const float y = T - 12;
    for (const PlayerGauge& gauge : data.otherPlayers) {
        canvas.fillRect(x, y, 78, 11, frame);
        canvas.fillRect(x, y, 78, 1, scaleColor(frame, 140));
        canvas.fillRect(x + 30, y + 3, 44, 5, style.frameDark);
        const float v = dashRatio(gauge.hp, gauge.maxHp);
        canvas.fillRect(x + 30, y + 3, 44 * v, 5, v < 0.3f ? style.worldTag : style.checkTag);
        if (font) canvas.drawText(*font, x + 3, y - 4, gauge.tag, style.frameDark);
        x -= 82;
    }
}

}  // namespace qm::game
