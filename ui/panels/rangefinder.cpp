// The rangefinder: the aimed-shot screen of a fight. The target shows through a round scope with a marker
// per body zone; choosing a zone by its row or its marker attacks it and closes the screen.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/panels/rangefinder.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// The corners of a 48-sided polygon that passes for a circle, one every 7.5 degrees. The first
// corner is not repeated at the end.
std::vector<Vec2> disc(Vec2 centre, float radius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 48; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 48.0;
        corners.push_back({centre.x + radius * static_cast<float>(std::cos(a)), centre.y + radius * static_cast<float>(std::sin(a))});
    }
    return corners;
}

}  // namespace

// Parts that change nothing are left out: 100 percent damage, no AP loss, no disarm. The
// multiplier is cut to one decimal, not rounded, so 150 gives "x1.5 dmg" and 175 gives "x1.7 dmg".
std::string zoneEffectsText(const BodyZone& zone) {
    std::string text;
    if (zone.damagePercent != 100) {
        text = "x" + std::to_string(zone.damagePercent / 100);
        if (zone.damagePercent % 100 != 0) text += "." + std::to_string((zone.damagePercent % 100) / 10);
        text += " dmg";
    }
    if (zone.apLoss >= 1) text += (text.empty() ? "-" : ", -") + std::to_string(zone.apLoss) + " AP";
    if (zone.disarm) text += text.empty() ? "disarms" : ", disarms";
    return text;
}

int32_t pictureScale(float radius, int32_t w, int32_t h) {
    // A sprite without a size (atlases are read, not checked) must not divide by zero.
    const int32_t largest = std::max({w, h, 1});
    // The larger side may fill up to 1.4 radii. With a radius of 118 that is about 165 pixels, so
    // a 48-pixel picture is enlarged 3 times, and a 200-pixel one, which comes to 0, is raised to
    // 1.
    return std::clamp(static_cast<int32_t>(radius * 1.4f / static_cast<float>(largest)), 1, 4);
}

// Runs once a frame: checks that the shot can still be aimed, draws the scope and the zone list,
// gathers at most one choice and submits it at the end.
void drawRangefinder(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                     PanelSink& sink) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    // A local copy, so that Cancel can clear the aim for the rest of this call without touching
    // the view.
    int32_t rangefinderTarget = view.rangefinderTarget;
    const Entity* target = world.findEntity(static_cast<uint32_t>(rangefinderTarget));
    const Entity* player = localCharacter(world, view.localPlayer);
    const BodyPlan* plan = target ? bodyPlanOf(world, content, *target) : nullptr;
    // The target is looked up by its id on each draw, as it may have left the fight since the last
    // one. The null tests must stay ahead of isActiveCombatant, which is handed the entity itself.
    if (!target || !plan || !player || !isActiveCombatant(*target) || !world.battle) {
        sink.dismiss(PanelSink::Popup::Rangefinder);
        return;
    }
    const float W = static_cast<float>(canvas.width);
    // The lowest 58 pixels of the canvas are left uncovered, and the layout below is measured from
    // this shortened height.
    const float H = static_cast<float>(canvas.height) - 58.0f;
    const Vec2 c{200.0f, H / 2.0f};
    const float R = std::min(H / 2.0f - 8.0f, 118.0f);

    canvas.fillRect(0.0f, 0.0f, W, H, rgba(0, 0, 0, 170));
    canvas.fillPolygon(disc(c, R + 5.0f), style.frameDark);
    canvas.fillPolygon(disc(c, R + 2.0f), scaleColor(style.frame, 70));
    canvas.fillPolygon(disc(c, R), scaleColor(style.background, 140));
    const Color cross = scaleColor(style.text, 60);
    // Each arm of the cross starts 12 pixels from the centre and stops 6 short of the rim, which
    // leaves the middle of the picture clear.
    canvas.fillRect(c.x - R + 6.0f, c.y, R - 18.0f, 1.0f, cross);
    canvas.fillRect(c.x + 12.0f, c.y, R - 18.0f, 1.0f, cross);
    canvas.fillRect(c.x, c.y - R + 6.0f, 1.0f, R - 18.0f, cross);
    canvas.fillRect(c.x, c.y + 12.0f, 1.0f, R - 18.0f, cross);
    for (float k : {18.0f, 36.0f, 54.0f, 72.0f}) {
        canvas.fillRect(c.x - 3.0f, c.y + 12.0f + k, 7.0f, 1.0f, cross);
        canvas.fillRect(c.x + 12.0f + k, c.y - 3.0f, 1.0f, 7.0f, cross);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = i < 3 ? 53.0f * i : 53.0f * i - 140.0f;
        const float b = i < 3 ? 37.0f * i : 37.0f * i - 110.0f;
        const float x = c.x - 0.6f * R + a;
        const float y = c.y - 0.5f * R + b;
        for (int j = 0; j < 3 * i + 14; ++j)
            canvas.fillRect(x + static_cast<float>(j), y + 0.4f * static_cast<float>(j), 1.0f, 1.0f, rgba(255, 255, 255, 28));
    }

    const auto& npc = world.npcTemplateOf(content, *target);
    // The box used when no sprite is found. The zone markers are placed by its size, so it is
    // needed even without a picture.
    int32_t w = 60;
    int32_t h = 120;
    int32_t k = 1;
    const SpriteAtlas* atlas = view.atlas;
    const Sprite* sprite = nullptr;
    if (atlas && npc && !npc->sprite.empty()) {
        // The picture facing east is preferred, and the plain sprite name is the fallback.
        sprite = atlas->find(npc->sprite + ".east");
        if (!sprite) sprite = atlas->find(npc->sprite);
    }
    if (sprite) {
        // A sprite 96 pixels wide with a detail of 2 counts as 48 wide. The floor of 1 keeps a
        // detail of zero from dividing by zero.
        const int32_t d = std::max(1, sprite->detail);
        w = sprite->w / d;
        h = sprite->h / d;
        k = pictureScale(R, w, h);
    }
    const float boxW = static_cast<float>(w * k);
    const float boxH = static_cast<float>(h * k);
    const float left = 200.0f - boxW / 2.0f;
    const float top = H / 2.0f - boxH / 2.0f;
    if (sprite) {
        const int32_t d = std::max(1, sprite->detail);
        const float perPixel = static_cast<float>(k) / static_cast<float>(d);
        canvas.drawSpriteScaled(*atlas, *sprite, left + static_cast<float>(sprite->anchorX) * perPixel,
                                top + static_cast<float>(sprite->anchorY) * perPixel, k, rgba(200, 220, 190));
    } else {
        canvas.fillRect(left, top, boxW, boxH, scaleColor(style.textDim, 60));
    }

    drawPanel(canvas, style, {336.0f, 18.0f, 290.0f, H - 30.0f}, style.background);
    // Without a font the screen stops at the scope and an empty panel, with no rows, markers or
    // Cancel button.
    if (!style.font) return;
    const Font& font = *style.font;
    const float L = static_cast<float>(font.base.lineHeight);
    canvas.drawText(font, 346.0f, 20.0f, "RANGEFINDER", style.textDim);
    canvas.drawText(font, 344.0f, 20.0f + L, npc ? npc->name : target->instance, style.highlight);
    const int32_t cost = attackApCost(content, *player, true);
    // A player without combat state is shown as having 0 AP.
    const int32_t ap = player->combat ? player->combat->ap : 0;
    canvas.drawText(font, 344.0f, 20.0f + 2.0f * L,
                    "Aimed shot: " + std::to_string(cost) + " AP (you have " + std::to_string(ap) + ")",
                    ap < cost ? style.worldTag : style.text);

    // The loop notes the choice and does not act on it, so the remaining rows are still drawn and
    // one frame sends one attack at most. If two overlapping markers are clicked together, the
    // later zone wins.
    const BodyZone* chosen = nullptr;
    float y = 3.0f * L + 26.0f;
    for (const BodyZone& zone : plan->zones) {
        const int32_t chance = aimedHitChance(content, *player, *target, zone, &world);
        const bool hovered = inRect(input.x, input.y, 344.0f, y, 274.0f, 20.0f);
        if (drawButton(canvas, style, {344.0f, y, 274.0f, 20.0f}, "", input)) chosen = &zone;
        canvas.drawText(font, 350.0f, y + 2.0f, zone.name, hovered ? style.highlight : style.text);
        canvas.drawText(font, 464.0f, y + 2.0f, std::to_string(chance) + "%", style.checkTag);
        canvas.drawText(font, 504.0f, y + 2.0f, zoneEffectsText(zone), style.textDim);
        // A zone's place is a percentage of the picture box, so the marker follows the
        // enlargement. With atX = 50, a box 60 wide and its left edge at 170, the marker stands at
        // 200.
        const float mx = std::floor(static_cast<float>(zone.atX) * boxW / 100.0f + left);
        const float my = std::floor(static_cast<float>(zone.atY) * boxH / 100.0f + top);
        canvas.drawRect(mx - 3.0f, my - 3.0f, 7.0f, 7.0f, hovered ? style.highlight : style.checkTag);
        if (hovered) {
            // Joins the hovered zone's marker to the left edge of its row.
            canvas.fillRect(mx + 4.0f, my, 344.0f - mx - 4.0f, 1.0f, style.highlight);
            canvas.fillRect(mx - 1.0f, my - 1.0f, 3.0f, 3.0f, style.highlight);
        }
        // The clickable square is 9 pixels wide, one more than the drawn marker on every side.
        if (input.clicked && inRect(input.x, input.y, mx - 4.0f, my - 4.0f, 9.0f, 9.0f)) chosen = &zone;
        y += 24.0f;
    }
    if (drawButton(canvas, style, {344.0f, H - 38.0f, 80.0f, 20.0f}, "Cancel", input)) {
        sink.dismiss(PanelSink::Popup::Rangefinder);
        rangefinderTarget = 0;  // a zone row under the button, clicked with it, then aims at nobody
    }
    if (!chosen) return;
    const CommandCheck check = sink.submit(cmd::Attack{static_cast<uint32_t>(rangefinderTarget), chosen->id});
    if (!check.ok) {
        sink.logLine("Can't: " + check.reason + ".");
        // rfind from position 0 tests the start of the reason, so the empty sound goes with
        // refusals that begin with "out of" and not with those that hold the words later on.
        if (check.reason.rfind("out of", 0) == 0) sink.play(content.config.sounds.empty, 0.7f, 0.0f);
    }
    // The screen closes after a refused attack as well as an accepted one; the log line tells the
    // player why.
    sink.dismiss(PanelSink::Popup::Rangefinder);
}

}  // namespace qm::game
