// The ship fight's screen. Everything is read afresh each frame from the world's fight record and the ship
// section; the only thing kept is the list of recent shots, so a fight loaded from a save looks the same as
// one that has run all along (minus the shots in the air).
#include "ui/screens/ship_battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "sim/variables.h"
#include "ui/colors.h"

namespace qm::game {
namespace {

// A shot flies for this long, then a hit flashes until the shot is dropped.
constexpr uint64_t kShipShotFlightMs = 350;
constexpr uint64_t kShipShotKeptMs = 900;

constexpr float kOurShipY = 64.0f;
constexpr float kTheirShipY = 54.0f;

// The frame colour's alpha over an order that can't be given now.
constexpr uint32_t kDisabledVeil = 100;

float ourShipX(int32_t range) { return 240.0f - 80.0f * static_cast<float>(range); }
float theirShipX(int32_t range) { return 400.0f + 80.0f * static_cast<float>(range); }

// A ship-section variable's value, or `fallback` when the section names none.
int32_t shipVariableOr(const SessionView& view, const std::string& id, int32_t fallback) {
    return id.empty() ? fallback : variableValue(&view.world, view.content, id);
}

void drawShipSea(Canvas& canvas, uint64_t now) {
    canvas.fillRect(20, 26, 600, 64, rgb(0x080910));
    const double drift = static_cast<double>(now % 60000) / 60000.0 * 600.0;
    for (uint32_t i = 0; i < 90; ++i) {
        const uint32_t l = i * 0x9E3779B1u;
        const double speed = static_cast<double>(i % 3 + 1);
        double x = std::fmod(static_cast<double>(l % 1000) / 1000.0 * 600.0 - drift * speed, 600.0);
        if (x < 0.0) x += 600.0;
        const double y = 26.0 + static_cast<double>((l >> 10) % 1000) / 1000.0 * 62.0;
        const uint32_t m = (l >> 20) % 140 + 90;
        canvas.fillRect(static_cast<float>(x + 20.0), static_cast<float>(y), 1, 1,
                        rgba(m, m, std::min(m, 225u) + 30));
    }
}

void drawShipShots(Canvas& canvas, std::vector<ShipShotTrace>& traces, uint64_t now, float ourX, float theirX) {
    // A trace stamped after the frame's clock (a clock set back) counts as just fired, never as negative age.
    const auto ageOf = [now](const ShipShotTrace& t) { return now > t.ms ? now - t.ms : uint64_t{0}; };
    std::erase_if(traces, [&](const ShipShotTrace& t) { return ageOf(t) > kShipShotKeptMs; });
    for (const ShipShotTrace& shot : traces) {
        const double age = static_cast<double>(ageOf(shot));
        const double r = std::min(1.0, age / static_cast<double>(kShipShotFlightMs));
        const double target = shot.ours ? theirX : ourX;
        const double shooter = shot.ours ? ourX : theirX;
        if (r < 1.0) {
            double y = shot.ours ? kOurShipY - 10.0 * r : kTheirShipY + 10.0 * r;
            if (!shot.hit) y -= 14.0 * r;  // a miss climbs over its mark
            canvas.fillRect(static_cast<float>(shooter + (target - shooter) * r - 3.0), static_cast<float>(y), 6,
                            1, shot.ours ? rgb(0xFFDC8C) : rgb(0xFF785A));
        } else if (shot.hit) {
            const double k = 1.0 - (age - static_cast<double>(kShipShotFlightMs)) / 550.0;
            canvas.drawGlow(Vec2{static_cast<float>(target), shot.ours ? kTheirShipY : kOurShipY},
                            static_cast<float>(18.0 * k + 4.0), static_cast<float>(12.0 * k + 3.0),
                            withAlpha(rgb(0xFFC878), static_cast<uint32_t>(std::max(k, 0.0) * 220.0)), false);
        }
    }
}

void drawShipLog(Canvas& canvas, const UiStyle& style, const std::vector<std::string>& log) {
    canvas.fillRect(20, 162, 600, 46, scaleColor(style.background, 80));
    const std::size_t shown = std::min<std::size_t>(3, log.size());
    const std::size_t first = log.size() - shown;
    // The lines start two pixels into the band, as rows do in a box: a line at its top edge would stand on it.
    for (std::size_t i = 0; i < shown; ++i)
        canvas.drawText(*style.font, 24, 164 + 14 * static_cast<float>(i), log[first + i],
                        first + i + 1 == log.size() ? style.text : style.textDim);
}

// One of the twelve orders: its label without the key, the order, and its key (0 none).
struct ShipOrderButton {
    std::string label;
    cmd::ShipOrder order;
    bool enabled = false;
    int32_t key = 0;
};

std::array<ShipOrderButton, 12> shipOrderButtons(const ShipOrderOptions& o) {
    using A = ShipAction;
    return {{
        {"FIRE AT THE HULL" + percentSuffix(o.hitHull), {A::Fire, ShipPart::Hull}, o.canFire, 1},
        {"FIRE AT THE DRIVE" + percentSuffix(o.hitEngines), {A::Fire, ShipPart::Engines}, o.canFire, 2},
        {"FIRE AT THE GUNS" + percentSuffix(o.hitGuns), {A::Fire, ShipPart::Guns}, o.canFire, 3},
        {"EVADE", {A::Evade, ShipPart::Hull}, true, 4},
        {"CLOSE IN", {A::Close, ShipPart::Hull}, o.canClose, 5},
        {"STAND OFF", {A::Open, ShipPart::Hull}, o.canOpen, 6},
        {"PATCH", {A::Patch, ShipPart::Hull}, o.canPatch, 7},
        {"HAIL", {A::Hail, ShipPart::Hull}, o.canHail, 8},
        {"RUN" + percentSuffix(o.fleeChance), {A::Flee, ShipPart::Hull}, o.canFlee, 9},
        {"BOARD", {A::Board, ShipPart::Hull}, o.canBoard, 0},
        {"LET THEM GO", {A::LetGo, ShipPart::Hull}, o.canLetGo, 0},
        {"GIVE UP", {A::GiveUp, ShipPart::Hull}, true, 0},
    }};
}

// Button i's rectangle: three wide ones above, six narrow ones in the middle row, three wide ones below.
Rect shipOrderRect(std::size_t i) {
    const bool middle = i >= 3 && i <= 8;
    const float w = middle ? 580.0f / 6.0f : 592.0f / 3.0f;
    const std::size_t column = i < 3 ? i : middle ? i - 3 : i - 9;
    const float y = i < 3 ? 212.0f : middle ? 234.0f : 256.0f;
    return Rect{20.0f + static_cast<float>(column) * (w + 4.0f), y, w, 20.0f};
}

}  // namespace

std::string percentSuffix(int32_t n) { return " " + std::to_string(n) + "%"; }

std::string shipBonusLine(const Font& font, const std::vector<ShipBonus>& bonuses, int32_t width) {
    std::string line;
    for (std::size_t i = 0; i < bonuses.size(); ++i) line += (i == 0 ? "" : ", ") + bonuses[i].label;
    while (!line.empty() && font.textWidth(line) > width) line.pop_back();
    return line;
}

void drawShip(Canvas& canvas, const SpriteAtlas* atlas, const std::string& sprite, float x, float y,
              bool facingRight, float health, float bob) {
    if (atlas != nullptr && !sprite.empty()) {
        const Sprite* found = facingRight ? nullptr : atlas->find(sprite + ".left");
        if (found == nullptr) found = atlas->find(sprite);
        if (found != nullptr) {
            canvas.drawSprite(*atlas, *found, x, y + bob, 255, kWhite);
            return;
        }
    }
    const float d = facingRight ? 1.0f : -1.0f;
    canvas.fillPolygon({{x - 30 * d, y - 6 + bob}, {x + 26 * d, y - 4 + bob}, {x + 34 * d, y + 2 + bob},
                        {x - 30 * d, y + 8 + bob}},
                       health > 0.3f ? rgb(0x78766E) : rgb(0x6E4634));
    canvas.fillRect(facingRight ? x - 10 : x + 2, y - 12 + bob, 12, 7, rgb(0x969284));
    canvas.drawGlow(Vec2{x - 32 * d, y + 1 + bob}, 6, 4, rgba(0x78, 0xBE, 0xFF, 0xA0), false);
}

void drawShipGauge(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view label, int32_t value,
                   int32_t max) {
    if (style.font == nullptr) return;
    canvas.drawText(*style.font, x, y, label, style.frameDark);
    canvas.fillRect(x + 62, y + 4, 120, 6, scaleColor(style.background, 160));
    const double f = std::clamp(static_cast<double>(value) / static_cast<double>(std::max(1, max)), 0.0, 1.0);
    canvas.fillRect(x + 62, y + 4, static_cast<float>(std::floor(120.0 * f)), 6,
                    f < 0.3 ? style.worldTag : style.checkTag);
    canvas.drawText(*style.font, x + 188, y,
                    max == 100 ? std::to_string(value) + "%" : std::to_string(value) + "/" + std::to_string(max),
                    style.frameDark);
}

void drawShipBattle(const SessionView& view, ShipBattleState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, SideGameSink& sink) {
    drawShipBattleWith(view, shipOrderOptions(view.world, view.content), state, canvas, style, input, sink);
}

void drawShipBattleWith(const SessionView& view, const ShipOrderOptions& options, ShipBattleState& state,
                        Canvas& canvas, const UiStyle& style, const UiInput& input, SideGameSink& sink) {
    if (!view.world.shipBattle || style.font == nullptr) return;
    const ShipConfig& ours = view.content.config.ship;
    const OtherShip* theirs = findOtherShip(ours, view.world.shipBattle->ship);
    if (theirs == nullptr) return;
    // A copy: an order submitted below may end or remove the fight before the frame is done.
    const ShipBattle battle = *view.world.shipBattle;
    const Font& font = *style.font;
    const uint64_t now = view.nowMs();

    drawPanel(canvas, style, Rect{12, 6, 616, 276}, style.frame);
    canvas.drawText(font, 22, 9, "SHIPS ENGAGED   ROUND " + std::to_string(battle.round), style.frameDark);
    canvas.drawText(font, 618 - static_cast<float>(font.textWidth(theirs->name)), 9, theirs->name, style.frameDark);

    drawShipSea(canvas, now);
    const float bob = static_cast<float>(2.0 * std::sin(static_cast<double>(now % 4000) / 4000.0 * 6.2832));
    // A range outside 0..2 (a hand-edited save) is drawn as the nearest one, keeping both ships on the sea.
    const int32_t range = std::clamp(battle.range, 0, 2);
    const float ourX = ourShipX(range);
    const float theirX = theirShipX(range);

    const int32_t ourHull = shipVariableOr(view, ours.hull, 1);
    const int32_t ourWhole = ours.hullMax.empty() ? 1 : std::max(1, variableValue(&view.world, view.content, ours.hullMax));
    drawShip(canvas, view.atlas, ours.sprite, ourX, kOurShipY, true,
             static_cast<float>(static_cast<double>(ourHull) / static_cast<double>(ourWhole)), bob);

    if (battle.over == ShipOutcome::Destroyed) {
        for (int32_t i = 0; i < 14; ++i)
            canvas.fillRect(theirX - 20 + static_cast<float>(37 * i % 44),
                            44 + static_cast<float>(53 * i % 22) + bob, 3, 2, rgb(0x6E5A46));
    } else if (battle.over != ShipOutcome::Escaped && battle.over != ShipOutcome::Fled) {
        drawShip(canvas, view.atlas, theirs->sprite, theirX, kTheirShipY, false,
                 static_cast<float>(static_cast<double>(battle.hull) / static_cast<double>(std::max(1, theirs->hull))),
                 bob);
    }
    if (battle.yielded && battle.over == ShipOutcome::None)
        canvas.drawText(font, theirX - 18, 28, "STRUCK", rgb(0xF0F0E6));

    drawShipShots(canvas, state.shotTraces, now, ourX, theirX);

    static constexpr std::array<std::string_view, 3> kRangeWords{"CLOSE", "MIDDLING", "LONG"};
    const std::string rangeText = "RANGE: " + std::string(kRangeWords[static_cast<std::size_t>(range)]);
    canvas.drawText(font, 320 - static_cast<float>(font.textWidth(rangeText)) / 2.0f,
                    90 - static_cast<float>(font.base.lineHeight), rangeText, rgb(0xB4BED2));

    canvas.drawText(font, 24, 94, ours.name.empty() ? std::string("YOUR SHIP") : ours.name, style.highlight);
    drawShipGauge(canvas, style, 24, 107, "HULL", shipVariableOr(view, ours.hull, 0),
                  shipVariableOr(view, ours.hullMax, 1));
    drawShipGauge(canvas, style, 24, 120, "ENGINES", shipVariableOr(view, ours.engines, 100), 100);
    drawShipGauge(canvas, style, 24, 133, "GUNS", shipVariableOr(view, ours.guns, 100), 100);

    // With their guns' line under their gauges, our bonuses keep to our side of the panel.
    const std::string bonuses =
        shipBonusLine(font, activeShipBonuses(view.world, view.content), options.theirHit > 0 ? 300 : 592);
    if (!bonuses.empty()) canvas.drawText(font, 24, 146, bonuses, style.frameDark);

    canvas.drawText(font, 332, 94, theirs->name, style.worldTag);
    drawShipGauge(canvas, style, 332, 107, "HULL", battle.hull, theirs->hull);
    drawShipGauge(canvas, style, 332, 120, "DRIVE", battle.engines, std::max(1, theirs->engines));
    drawShipGauge(canvas, style, 332, 133, "GUNS", battle.guns, std::max(1, theirs->guns));

    drawShipLog(canvas, style, battle.log);

    if (battle.over != ShipOutcome::None) {
        const bool clicked = drawButton(canvas, style, Rect{270, 216, 100, 20}, "LEAVE", input);
        if (clicked || input.digit == 1) sink.submit(cmd::ShipOrder{ShipAction::Leave, ShipPart::Hull});
        return;
    }

    // A click on one button with a digit key for another (or the same) in the same frame gives one order,
    // the first in button order: a second would be judged against a world the first already changed.
    std::optional<cmd::ShipOrder> chosen;
    const std::array<ShipOrderButton, 12> buttons = shipOrderButtons(options);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ShipOrderButton& button = buttons[i];
        const Rect rect = shipOrderRect(i);
        const std::string label =
            button.key != 0 ? std::to_string(button.key) + " " + button.label : button.label;
        const bool clicked = drawButton(canvas, style, rect, label, input);
        if (!button.enabled) {
            // Greyed, not hidden: the order's name still reads at 4.5:1 under the veil.
            canvas.fillRect(rect, withAlpha(style.frame, kDisabledVeil));
            continue;
        }
        if (!chosen && (clicked || (button.key != 0 && input.digit == button.key))) chosen = button.order;
    }
    if (chosen) {
        const CommandCheck check = sink.submit(*chosen);
        if (!check.ok) sink.logLine(check.reason);
    }

    // Under their gauges: on the sea it would lie across our ship's mast at long range.
    if (options.theirHit > 0)
        canvas.drawText(font, 332, 146, "Their guns: " + std::to_string(options.theirHit) + "% to hit you",
                        rgb(0xE8806D));
}

}  // namespace qm::game
