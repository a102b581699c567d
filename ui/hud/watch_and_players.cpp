// The stealth strip while the character stands in a watched zone, the edge tags of co-op players who are
// off screen, and the host's join code box (a click on it, taken by the world click, copies the code).
#include "ui/hud/watch_and_players.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/progress.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"

namespace qm::game {

// Three overlays that do not depend on one another: the watched strip, the tags for far players
// and the join code box. Each decides for itself whether to show, and draws nothing without a
// font. The strip takes its zone, faction and chance from the world's watch check and passes the
// chance to the two small helpers for wording and colour. The join code box is the only one that
// writes state, keeping its rectangle for the click.
std::string watchedLine(const std::string& faction, int32_t chance) {
    return "WATCHED: " + faction +
           (chance < 0 ? "  \u00b7  nobody's looking" : "  \u00b7  " + std::to_string(chance) + "% a step to be seen");
}

Color watchedColour(int32_t chance, const UiStyle& style) { return chance > 0 ? rgba(240, 150, 120) : style.text; }

void drawStealthMeter(const SessionView& view, Canvas& canvas, const UiStyle& style,
                      const std::optional<ObjectiveBox>& objectiveBox) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    const Entity* character = localCharacter(world, view.localPlayer);
    if (!character || !style.font || world.onWorldMap) return;
    const WatchCheck watch = world.checkWatch(content, *character);
    if (watch.zone.empty()) return;
    const FactionDef* faction = content.findFaction(watch.faction);
    // The faction's id stands in when the content has no such faction or gives it no name.
    const std::string line = watchedLine(faction && !faction->name.empty() ? faction->name : watch.faction, watch.chance);
    const float e = static_cast<float>(style.font->textWidth(line));
    float y = 4.0f;
    // The strip ends at e + 22, and 4 more pixels are kept clear: with text 200 wide, a box
    // starting left of 226 pushes the strip down.
    if (objectiveBox && objectiveBox->x < e + 26.0f) y = objectiveBox->y + objectiveBox->h + 4.0f;
    canvas.fillRect(8.0f, y, e + 14.0f, 16.0f, rgba(12, 10, 8, 200));
    canvas.fillRect(8.0f, y, 3.0f, 16.0f, rgba(150, 40, 32, 230));
    canvas.drawText(*style.font, 15.0f, y - 1.0f, line, watchedColour(watch.chance, style));
}

void drawPlayerTags(const SessionView& view, Canvas& canvas, const UiStyle& style, std::span<const Vec2> feet,
                    Vec2 camera) {
    const World& world = view.world;
    if (world.players.size() < 2 || !style.font || world.onWorldMap) return;
    const Font& font = *style.font;
    const float W = static_cast<float>(canvas.width);
    // The bottom 66 pixels are left out of the area, so the centre, the visibility test and the
    // clamping all use `A` and not the canvas height.
    const float A = static_cast<float>(canvas.height) - 66.0f;
    const float L = static_cast<float>(font.base.lineHeight);
    const Vec2 c{W / 2.0f, A / 2.0f};
    // `feet` is matched to the players by index; a player beyond its end gets no tag.
    for (size_t i = 0; i < world.players.size() && i < feet.size(); ++i) {
        const Player& slot = world.players[i];
        if (slot.id == view.localPlayer) continue;
        const Entity* character = world.findEntity(slot.entity);
        if (!character) continue;
        Vec2 p{feet[i].x - camera.x, feet[i].y - camera.y - 20.0f};
        // Takes the point from the world view's pixels to the canvas's: with scales 3 and 2 and an
        // offset of 20, 100 becomes (300 - 20) / 2 = 140. If either scale is not positive the
        // point stays as it is, which also avoids dividing by zero.
        if (canvas.worldScale > 0 && canvas.canvasScale > 0) {
            const float ws = static_cast<float>(canvas.worldScale);
            const float cs = static_cast<float>(canvas.canvasScale);
            p = {(p.x * ws - canvas.canvasX) / cs, (p.y * ws - canvas.canvasY) / cs};
        }
        if (p.x >= 8.0f && p.x <= W - 8.0f && p.y >= 8.0f && p.y <= A - 8.0f) continue;
        const Vec2 d{p.x - c.x, p.y - c.y};
        // Shrinks the offset from the centre until it fits both half sizes, keeping its direction.
        // With W 640 and A 294 these are 290 and 133: an offset of (580, 100) gives 0.5 and 1.33,
        // the smaller wins, and the tag goes to (290, 50). An axis with no offset sets no limit,
        // and the cap of 1 keeps a near point from being pushed outwards.
        const float kx = d.x != 0.0f ? (W / 2.0f - 30.0f) / std::fabs(d.x) : 1.0f;
        const float ky = d.y != 0.0f ? (A / 2.0f - 14.0f) / std::fabs(d.y) : 1.0f;
        const float k = std::min({kx, ky, 1.0f});
        std::string label = "P" + std::to_string(slot.id + 1);
        if (character->combat && character->combat->dead) label += " (down)";
        std::string text;
        // The arrow follows the longer axis; a tie goes to up or down.
        if (std::fabs(d.x) > std::fabs(d.y))
            text = d.x < 0.0f ? "< " + label : label + " >";
        else
            text = d.y < 0.0f ? "^ " + label : "v " + label;
        const float bw = static_cast<float>(font.textWidth(text)) + 8.0f;
        const Vec2 q{c.x + d.x * k - bw / 2.0f, c.y + d.y * k - L / 2.0f};
        const float x = q.x < 4.0f ? 4.0f : std::min(q.x, W - bw - 4.0f);
        // The box is L + 4 tall, so this upper limit puts its bottom edge exactly at `A`.
        const float y = q.y < 4.0f ? 4.0f : std::min(q.y, A - L - 4.0f);
        const auto& colors = view.content.config.playerColors;
        const Color K = slot.id < colors.size() ? paletteColor(view.content, colors[slot.id]) : style.highlight;
        canvas.fillRect(x, y, bw, L + 4.0f, rgba(12, 10, 8, 200));
        canvas.fillRect(x, y + L + 3.0f, bw, 1.0f, K);
        canvas.drawText(font, x + 4.0f, y + 2.0f, text, K);
    }
}

void drawJoinCode(const SessionView& view, JoinCodeState& state, std::size_t hostPeers, Canvas& canvas,
                  const UiStyle& style, bool tipShown) {
    const CoopFacts coop = view.coop();
    // Returning here leaves `joinCodeRect` as it was, so the rectangle alone does not tell whether
    // the box is showing.
    if (!coop.hosting || coop.joinCode.empty() || hostPeers != 0 || view.world.players.size() > 3 || !style.font)
        return;
    const uint64_t now = view.nowMs();
    const uint64_t joinCodeCopiedAt = state.joinCodeCopiedAt;
    Rect& joinCodeRect = state.joinCodeRect;
    // A time of 0 means never copied; without that test a clock still below kJoinCodeCopiedMs
    // would show "copied".
    const bool copied = joinCodeCopiedAt != 0 && now - joinCodeCopiedAt < kJoinCodeCopiedMs;
    const std::string text = "JOIN CODE " + coop.joinCode + (copied ? "   copied" : "   (click: copy)");
    const float e = static_cast<float>(style.font->textWidth(text));
    const float L = static_cast<float>(style.font->base.lineHeight);
    const float y = view.hasSaveFolder() && tipShown ? 92.0f : 8.0f;
    // The fill uses this same rectangle, so the clickable area matches what is seen; the text has
    // 5 pixels on either side.
    joinCodeRect = {8.0f, y, e + 10.0f, L + 6.0f};
    canvas.fillRect(joinCodeRect, rgba(12, 10, 8, 210));
    canvas.fillRect(8.0f, y + L + 5.0f, e + 10.0f, 1.0f, style.checkTag);
    canvas.drawText(*style.font, 13.0f, y + 3.0f, text, copied ? style.checkTag : style.highlight);
}

}  // namespace qm::game
