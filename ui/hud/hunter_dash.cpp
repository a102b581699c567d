// The hunter dash: the weapon plate with the cartridges and irons under it, the pinned writ card in the tab,
// the log, the day tab, the hit-point gauge, the action-point lamps and the buttons.
#include "ui/hud/hunter_dash.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {


constexpr Color kHunterInk = rgb(0x2C221A);
constexpr Color kHunterRedInk = rgb(0x782822);

void drawHunterCartridges(Canvas& canvas, const UiStyle& style, const DashData& data, float T) {
    for (int32_t i = 0; i < 10; ++i) {
        const float fi = static_cast<float>(i);
        canvas.fillRect(12 + 6 * fi, T + 40, 5, 7, rgb(0x3A2618));
        if (i < data.ammo) {
            canvas.fillRect(13 + 6 * fi, T + 38, 3, 7, rgb(0xC49C54));
            canvas.fillRect(13 + 6 * fi, T + 38, 3, 1, rgb(0xEED296));
        }
    }
    // "NO IRONS" starts past the cartridges' "+N" and keeps inside the plate's right edge at 124.
    float ironsX = 82;
    if (style.font && data.ammo > 10) {
        const std::string more = "+" + std::to_string(data.ammo - 10);
        canvas.drawText(*style.font, 74, T + 34, more, style.text);
        ironsX = std::max(ironsX, 74 + static_cast<float>(style.font->textWidth(more)) + 2);
    }

    const int32_t irons = data.hunterDash.irons;
    if (irons < 0) return;
    for (int32_t i = 0; i < std::min(irons, 3); ++i) {
        const float x = 84 + 12 * static_cast<float>(i);
        canvas.fillRect(x, T + 40, 4, 4, rgb(0x96969C));
        canvas.fillRect(x + 5, T + 40, 4, 4, rgb(0x96969C));
        canvas.fillRect(x + 1, T + 41, 2, 2, style.background);
        canvas.fillRect(x + 6, T + 41, 2, 2, style.background);
        canvas.fillRect(x + 4, T + 42, 1, 1, rgb(0x6E6E74));
    }
    if (!style.font) return;
    if (irons > 3) canvas.drawText(*style.font, 120, T + 34, "+", style.text);
    if (irons == 0) canvas.drawText(*style.font, ironsX, T + 34, fitLabel(*style.font, "NO IRONS", 123 - ironsX), style.worldTag);
}

void drawHunterCard(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input, float T, float lh) {
    const HunterDash& hunter = data.hunterDash;
    const Rect card{138, T - 12, 148, 62};
    const bool hovered = inRect(input.x, input.y, card);
    if (hovered && input.clicked) clicks.books = true;
    drawInsetBox(canvas, style, card);
    canvas.fillRect(card, rgb(0x563C28));
    const Color paper = hovered ? scaleColor(rgb(0xE0D4B6), 108) : rgb(0xE0D4B6);
    // The water's line lies on the card's backing above the paper, whose top gives way to it; the clip
    // still holds the paper's top edge.
    const float water = T - 12;
    const float paperTop = style.font ? std::max(T - 5, water + lh) : T - 5;
    canvas.fillRect(142, paperTop, 140, T + 48 - paperTop, paper);
    canvas.fillRect(142, T + 47, 140, 1, scaleColor(paper, 70));
    canvas.fillRect(200, paperTop - 6, 24, 7, rgb(0x96969C));
    canvas.fillRect(200, paperTop - 6, 24, 1, rgb(0xD2D2D6));
    if (!style.font) return;
    const Font& font = *style.font;

    const std::string unitLetter = style.moneyUnit.empty() ? "" : style.moneyUnit.substr(0, 1) + " ";
    canvas.drawText(font, 142, water, unitLetter + std::to_string(std::max(data.water, 0)), rgb(0xEED6A0));

    // The writ's lines are on the paper (down to T + 48), the first a pixel under its top edge.
    const float first = paperTop + 1;
    if (hunter.writTarget.empty()) {
        const std::vector<float> rows = dashRows({first, T - 11 + lh}, lh, paperTop + 2, T + 47);
        canvas.drawText(font, 146, rows[0], "NO WRIT TAKEN", scaleColor(kHunterInk, 170));
        if (rows[1] >= 0) canvas.drawText(font, 146, rows[1], "try the board", scaleColor(kHunterInk, 170));
        return;
    }
    const std::vector<float> rows = dashRows({first, T + lh - 11, T + 2 * lh - 15}, lh, paperTop + 2, T + 47);
    canvas.drawText(font, 146, rows[0], fitLabel(font, hunter.writTarget, 132), kHunterInk);
    const std::string reward = std::to_string(hunter.writReward) + " " + style.moneyUnit;
    const float rewardX = 278 - static_cast<float>(font.textWidth(reward));
    if (rows[1] >= 0) {
        canvas.drawText(font, 146, rows[1], fitLabel(font, hunter.writTerms, rewardX - 4 - 146), kHunterRedInk);
        canvas.drawText(font, rewardX, rows[1], reward, kHunterInk);
    }
    if (rows[2] >= 0)
        canvas.drawText(font, 146, rows[2], fitLabel(font, hunter.writStatus, 132),
                    hunter.writStatusGood ? rgb(0x28643C) : kHunterRedInk);
}

}  // namespace

void fillHunterDash(const SessionView& view, HunterDash& out) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    const WritBook& book = content.config.writBook;
    if (book.title.empty()) return;
    out.writBookOn = true;

    const std::string& restraint = content.config.combat.restraint;
    const Entity* me = localCharacter(world, view.localPlayer);
    if (!restraint.empty() && me && me->inventory) out.irons = countItem(me->inventory->items, restraint);

    // The newest quest still open that a writ belongs to.
    for (auto state = world.quests.rbegin(); state != world.quests.rend() && out.writTarget.empty(); ++state) {
        const QuestDef* quest = content.findQuest(state->quest);
        if (!quest) continue;
        const QuestStage* stage = quest->findStage(state->stage);
        if (!stage || stage->final) continue;
        const auto writ = std::find_if(book.writs.begin(), book.writs.end(),
                                       [&](const Writ& w) { return w.quest == quest->id; });
        if (writ == book.writs.end()) continue;
        out.writTarget = writ->target;
        out.writTerms = writ->terms;
        out.writReward = writ->reward;
        out.writStatus = writTargetStatus(content, world, *writ, &out.writStatusGood);
    }
}

void drawHunterDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input) {
    clicks = HudClicks{};
    const HunterDash& hunter = data.hunterDash;
    const float W = static_cast<float>(canvas.width);
    const float H = static_cast<float>(canvas.height);
    const float T = H - kHudStripHeight;
    const Font* font = style.font;
    const float lh = font ? static_cast<float>(font->base.lineHeight) : 16.0f;
    const Color frame = style.frame;

    // Backdrop: the atlas's painted strip, else the drawn one with the card's tab.
    if (!drawDashSprite(canvas, data, T - 17)) drawDashStrip(canvas, frame, hudTab(HudKind::Hunter), 6);

    // The weapon plate: a click switches aimed shots.
    const Rect plate{8, T + 7, 116, 42};
    const bool plateHovered = inRect(input.x, input.y, plate);
    drawInsetPanel(canvas, style, plate, plateHovered ? scaleColor(style.background, 150) : style.background);
    if (plateHovered && input.clicked) clicks.aimedShots = true;
    if (data.aimedShots) canvas.fillRect(10, T + 9, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 10, 22, 22, rgb(0x462E1E));
    canvas.fillRect(11, T + 10, 22, 2, rgb(0x6E4A2E));
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* icon = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *icon, 12 + static_cast<float>(icon->anchorX),
                              T + 14 + static_cast<float>(icon->anchorY), 255, Color{0xFFFFFFFFu});
    if (font) {
        const std::vector<float> rows = dashRows({T + 6, T + 3 + lh}, lh, plate.y + 2, plate.y + plate.h - 1, {false, true});
        if (rows[0] >= 0) canvas.drawText(*font, 36, rows[0], cutToWidth(*font, data.weaponName, 86), style.highlight);
        drawDashAttackLine(canvas, *font, data, 36, rows[1], style.checkTag, style.text);
    }
    if (font && data.hitChance >= 0)
        canvas.drawText(*font, 11, T + 35, hitChanceLine(*font, data, kPlateStatusWidth), style.checkTag);
    else if (font && data.inFight)
        canvas.drawText(*font, 11, T + 35, data.myTurn ? "YOUR TURN" : "WAIT...",
                        data.myTurn ? style.checkTag : style.textDim);
    else
        drawHunterCartridges(canvas, style, data, T);

    drawHunterCard(clicks, canvas, style, data, input, T, lh);

    // The log box behind its screen of scan lines; it takes what the card and the gauges leave.
    const float logW = std::max(0.0f, W - 432);
    const Rect log{298, T + 7, logW, 42};
    drawInsetPanel(canvas, style, log, scaleColor(style.background, 80));
    if (data.logLines && logW > 8) drawLogLines(canvas, style, log, *data.logLines);
    for (float y = T + 7; y < T + 49; y += 2) {
        canvas.fillRect(298, y, logW, 1, withAlpha(style.text, 10));
        if (y + 1 < T + 49) canvas.fillRect(298, y + 1, logW, 1, blackWithAlpha(84));
    }

    // The day tab, ending short of the log box's right edge: drawn and clickable only with text.
    if (font && !data.dayLine.empty()) {
        // A pixel wider than the text's room so the right rivet stands as clear of the last letter as the left
        // one does of the first.
        const float tw = static_cast<float>(font->textWidth(data.dayLine)) + 1;
        const float x0 = W - 148 - tw;
        const Rect dayTab{x0, T - 11, tw + 12, 12};
        canvas.fillRect(dayTab, frame);
        canvas.fillRect(x0, T - 11, tw + 12, 1, scaleColor(frame, 150));
        drawRivet(canvas, x0 + 3, T - 6);
        drawRivet(canvas, x0 + tw + 8, T - 6);
        canvas.drawText(*font, x0 + 7, dayPlateTextY(*font, T), data.dayLine, plateTextColor(style));
        if (input.clicked && inRect(input.x, input.y, dayTab)) clicks.directory = true;
        clicks.dayTab = dayTab;
    }

    // The hit-point gauge.
    drawInsetBox(canvas, style, {W - 128, T + 8, 8, 40});
    canvas.fillRect(W - 128, T + 8, 8, 40, scaleColor(style.background, 70));
    const float q = std::clamp(static_cast<float>(data.hp) / static_cast<float>(std::max(data.maxHp, 1)), 0.0f, 1.0f);
    const float h = std::floor(38 * q);
    canvas.fillRect(W - 127, T + 47 - h, 6, h, q < 0.3f ? style.worldTag : style.checkTag);

    // Action points, and the hit points under them.
    for (int32_t i = 0; i < data.apPerTurn; ++i)
        drawPip(canvas, W - 114 + 8 * static_cast<float>(i % 3), T + 10 + 8 * static_cast<float>(i / 3),
                i < data.ap && data.inFight, style.checkTag, scaleColor(style.frameDark, 130));
    drawDashFigure(canvas, style, W - 116, T + 33, std::to_string(data.hp), q < 0.3f);

    // Buttons: in a fight the fourth ends the turn, otherwise it opens the writ book.
    drawDashButtons(clicks, canvas, style, data, input, "WRT", hunter.writBookOn, false);
    // The card with the water on its backing, and the painted strip, which rises higher.
    const bool painted = data.atlas && data.atlas->find(data.dashSprite);
    clicks.top = dashTop(clicks, HudKind::Hunter, data, T, std::min(T - 12, painted ? T - 17 : T));
}

}  // namespace qm::game
