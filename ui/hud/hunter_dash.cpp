// The hunter dash: the weapon plate with the cartridges and irons under it, the pinned writ card in the tab,
// the log, the day tab, the hit-point gauge, the action-point lamps and the buttons.
#include "ui/hud/hunter_dash.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/inventory.h"
#include "ui/colors.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

Color hunterBlack(uint32_t alpha) { return Color{alpha << 24}; }

bool hunterInside(const UiInput& input, const Rect& r) {
    return input.x >= r.x && input.x < r.x + r.w && input.y >= r.y && input.y < r.y + r.h;
}

// A box set into the strip: the bevel, a dark rim one pixel out, the face, its shaded top line and the
// light lower edge.
void hunterInsetPanel(Canvas& canvas, const UiStyle& style, const Rect& face, Color fill) {
    drawInsetBox(canvas, style, face);
    canvas.fillRect(face.x - 1, face.y - 1, face.w + 2, face.h + 2, style.frameDark);
    canvas.fillRect(face, fill);
    canvas.fillRect(face.x, face.y, face.w, 1, scaleColor(fill, 60));
    canvas.fillRect(face.x - 1, face.y + face.h + 1, face.w + 2, 1, scaleColor(style.frame, 125));
}

// Names lose letters from the end, with no "..": the plate has no room for one.
std::string hunterCutToWidth(const Font& font, std::string text, float width) {
    while (text.size() >= 2 && static_cast<float>(font.textWidth(text)) > width) text.pop_back();
    return text;
}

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
    const bool hovered = hunterInside(input, card);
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
    const Player* slot = world.findPlayer(view.localPlayer);
    const Entity* me = slot ? world.findEntity(slot->entity) : nullptr;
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
    if (const Sprite* backdrop = data.atlas ? data.atlas->find(data.dashSprite) : nullptr) {
        canvas.drawSprite(*data.atlas, *backdrop, 0, T - 17, 255, Color{0xFFFFFFFFu});
    } else {
        const HudTab tab = hudTab(HudKind::Hunter);
        canvas.fillRect(0, T, W, 58, frame);
        drawPaperNoise(canvas, {0, T + 3, W, 49}, frame);
        canvas.fillPolygon({{tab.left, T + 1}, {tab.left + 6, T - tab.rise}, {tab.right - 6, T - tab.rise},
                            {tab.right, T + 1}},
                           frame);
        canvas.fillRect(0, T, W, 1, scaleColor(frame, 140));
        canvas.fillRect(0, T + 53, W, 5, scaleColor(frame, 70));
    }

    // The weapon plate: a click switches aimed shots.
    const Rect plate{8, T + 7, 116, 42};
    const bool plateHovered = hunterInside(input, plate);
    hunterInsetPanel(canvas, style, plate, plateHovered ? scaleColor(style.background, 150) : style.background);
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
        if (rows[0] >= 0) canvas.drawText(*font, 36, rows[0], hunterCutToWidth(*font, data.weaponName, 86), style.highlight);
        if (data.aimedShots)
            canvas.drawText(*font, 36, rows[1], "AIMED AP " + std::to_string(data.aimedAp), style.checkTag);
        else
            canvas.drawText(*font, 36, rows[1],
                            "AP " + std::to_string(data.attackAp) + " RNG " + std::to_string(data.attackRange),
                            style.text);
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
    hunterInsetPanel(canvas, style, log, scaleColor(style.background, 80));
    if (data.logLines && logW > 8) drawLogLines(canvas, style, log, *data.logLines);
    for (float y = T + 7; y < T + 49; y += 2) {
        canvas.fillRect(298, y, logW, 1, withAlpha(style.text, 10));
        if (y + 1 < T + 49) canvas.fillRect(298, y + 1, logW, 1, hunterBlack(84));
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
        if (input.clicked && hunterInside(input, dayTab)) clicks.directory = true;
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
