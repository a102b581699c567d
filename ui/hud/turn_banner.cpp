// The fight's caption in the middle of the screen, the row of the next fighters at the top and the banner
// of whose turn it is. Reads the world and the session; changes nothing.
#include "ui/hud/turn_banner.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/combat_numbers.h"
#include "ui/colors.h"

namespace qm::game {

// Draws the caption, then up to eight fighters in turn order, then the banner with the round
// number. The caption's rectangle is worked out apart from its drawing, and a width of 0 means
// that it is not showing. The row's first cell also sets the banner's text and colour, so the row
// has to be walked before the banner can be drawn. The caption and the blink both compare the
// clock with a stored start, and each first checks that the start has passed, because the unsigned
// subtraction would otherwise wrap.
Rect fightCaptionBand(const Font& font, const std::string& caption, uint64_t captionTime, uint64_t now, float W,
                      float H) {
    if (caption.empty() || now < captionTime || now - captionTime > 1799) return {};
    const float tw = static_cast<float>(font.textWidth(caption));
    return {roundHalfAway(W / 2 - tw / 2 - 14), H / 2 - 63, tw + 28, static_cast<float>(font.base.lineHeight) + 5};
}

void drawTurnBanner(const SessionView& view, const TurnBannerState& state, Canvas& canvas, const UiStyle& style) {
    if (!style.font) return;
    const World& world = view.world;
    const ContentDB& content = view.content;
    const std::string& caption = state.caption;
    const uint64_t captionTime = state.captionTime;
    const uint64_t yourTurnTime = state.yourTurnTime;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const float W = static_cast<float>(canvas.width);
    const float H = static_cast<float>(canvas.height);
    const uint64_t now = view.nowMs();

    // The rangefinder's scope and header take the middle and the top of the screen: nothing of the fight's
    // own is drawn over them.
    if (view.rangefinderTarget != 0) return;

    if (const Rect band = fightCaptionBand(font, caption, captionTime, now, W, H); band.w > 0) {
        const float tw = static_cast<float>(font.textWidth(caption));
        const float y0 = band.y + 3;
        const float x = roundHalfAway(W / 2 - tw / 2);
        canvas.fillRect(band.x, band.y, band.w, band.h, Color{0xD2080A0Cu});
        canvas.drawText(font, x + 1, y0 + 1, caption, Color{0xDC000000u});
        canvas.drawText(font, x, y0, caption, caption == "COMBAT" ? rgba(235, 96, 70) : rgba(150, 220, 120));
    }

    // The caption comes before this test, so it can show with no battle at all. An order that is
    // not empty also keeps the modulo by `length` below from dividing by zero.
    if (!world.battle || world.battle->order.empty()) return;
    const Battle& fight = *world.battle;
    const size_t length = fight.order.size();
    const size_t n = std::min<size_t>(8, length);
    // Cells are 60 wide and 63 apart, and the gap after the last one does not count: three cells
    // take 186, so on a canvas 640 wide the row starts at 227.
    float x = roundHalfAway(W / 2 - (63.0f * static_cast<float>(n) - 3) / 2);
    const Player* localSlot = world.findPlayer(view.localPlayer);
    std::string turnText;
    Color turnColor;
    for (size_t i = 0; i < n; ++i) {
        // The order is a ring read from the current turn: with five fighters and turn 3 the
        // indices are 3, 4, 0, 1, 2. A negative turn counts as 0.
        const uint32_t id = fight.order[(static_cast<size_t>(std::max(0, fight.turn)) + i) % length];
        const Entity* e = world.findEntity(id);
        // `x` is not moved, so a missing fighter leaves no gap. If it is the first one, `turnText`
        // stays empty and no banner is drawn.
        if (!e) continue;
        const Player* playerOf = nullptr;
        for (const Player& p : world.players)
            if (p.entity == id) playerOf = &p;
        const bool isLocal = localSlot && localSlot->entity == id;
        std::string label;
        if (isLocal) {
            label = "You";
        } else if (playerOf) {
            label = "P" + std::to_string(playerOf->id + 1);
        } else {
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *e);
            label = npc ? npc->name : "?";
        }
        // Only a first word of three letters or more may stand alone: "Old Tom" becomes "Old",
        // while "Al Smith" stays whole until the width limit trims it.
        const size_t space = label.find(' ');
        if (space != std::string::npos && space >= 3) label.resize(space);
        while (label.size() >= 2 && font.textWidth(label) >= 55) label.pop_back();

        const Color tone = e->instance.empty() ? rgba(120, 200, 110) : rgba(220, 90, 70);
        const Color dimTone = scaleColor(tone, 55);
        canvas.fillRect(x, 4, 60, lh + 5, i == 0 ? Color{0xEB181E22u} : Color{0xBE0C0E10u});
        if (i == 0) {
            // Swings between 150 and 255 about once a second, so it fits the alpha byte that it
            // replaces in `tone`.
            const double pulse = 150.0 + 105.0 * (0.5 + 0.5 * std::sin(static_cast<double>(now) / 160.0));
            canvas.drawRect(x, 4, 60, lh + 5, Color{(tone.rgba & 0x00FFFFFFu) | (static_cast<uint32_t>(pulse) << 24)});
        } else {
            canvas.drawRect(x, 4, 60, lh + 5, dimTone);
        }
        canvas.fillRect(x + 1, lh + 6, 58, 2, i == 0 ? tone : dimTone);
        if (e->combat && e->sheet) {
            const int32_t raw = maxHp(content, *e->sheet);
            // At least 1, so that the clamp's bounds stay in order and the division below is never
            // by zero.
            const int32_t m = raw < 2 ? 1 : raw;
            const int32_t h = std::clamp(e->combat->hp, 0, m);
            // Covers only the upper of the stripe's two pixel rows, so the tone still shows
            // beneath. 15 of 40 hit points give 21.75, rounded to 22 pixels.
            canvas.fillRect(x + 1, lh + 6, std::round(58.0f * static_cast<float>(h) / static_cast<float>(m)), 1,
                            Color{0xC8C8E6F0u});
        }
        canvas.drawText(font, roundHalfAway(x + 30 - static_cast<float>(font.textWidth(label)) / 2), 5, label,
                        i == 0 ? style.highlight : style.textDim);
        if (i == 0) {
            if (isLocal) {
                turnText = "YOUR TURN";
                turnColor = rgba(150, 230, 120);
            } else if (playerOf) {
                // Drops the "P" of the label: "P2" gives "PLAYER 2'S TURN".
                turnText = "PLAYER " + label.substr(1) + "'S TURN";
                turnColor = rgba(240, 200, 90);
            } else {
                std::string upper = label;
                for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                turnText = upper + "'S TURN";
                turnColor = rgba(235, 110, 85);
            }
        }
        x += 63;
    }
    // `x` already stands one step past the last cell drawn; eleven fighters give "+3".
    if (length > n) canvas.drawText(font, x, 5, "+" + std::to_string(length - n), style.textDim);

    if (turnText.empty()) return;
    const bool blinkable = turnText == "YOUR TURN";
    const std::string text = turnText + "   ROUND " + std::to_string(fight.round);
    const float tw = static_cast<float>(font.textWidth(text));
    const float bx = roundHalfAway(W / 2 - tw / 2);
    canvas.fillRect(roundHalfAway(W / 2 - tw / 2 - 8), lh + 12, tw + 16, lh + 4, Color{0xDC080A0Cu});
    canvas.drawText(font, bx + 1, lh + 15, text, Color{0xDC000000u});
    Color color = turnColor;
    // Slices of 150 ms over 1200 ms, the even ones highlighted: four flashes, ending on the turn's
    // own colour.
    if (blinkable && now >= yourTurnTime && now - yourTurnTime <= 1199 && ((now - yourTurnTime) / 150) % 2 == 0)
        color = style.highlight;
    canvas.drawText(font, bx, lh + 14, text, color);
}

}  // namespace qm::game
