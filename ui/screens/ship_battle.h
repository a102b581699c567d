// The ship fight's screen: both ships on a strip of sea with the shots flying between them, their gauges,
// the fight's narration and the orders with their chances. It reads the world's fight and turns a click or
// a digit key into a `ship_order`; it changes nothing itself but its own list of recent shots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"
#include "render/widgets.h"
#include "rules/side_games/side_games.h"
#include "ui/session_records.h"
#include "ui/session_view.h"

namespace qm::game {

// The session fills `shotTraces` from the shot events it presents; the screen drops the ones whose flight
// and flash are done.
struct ShipBattleState {
    std::vector<ShipShotTrace> shotTraces;
};

// Drawn while the world holds a fight, also one that is over; nothing without a font or a known other ship.
void drawShipBattle(const SessionView& view, ShipBattleState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, SideGameSink& sink);
// The same with the orders' chances and enable flags given rather than asked of the rules (the screen's
// own test sets them so).
void drawShipBattleWith(const SessionView& view, const ShipOrderOptions& options, ShipBattleState& state,
                        Canvas& canvas, const UiStyle& style, const UiInput& input, SideGameSink& sink);

// One ship centred on `x` at `y` (plus the bob): its sprite, the id with ".left" first when it faces left,
// or a drawn hull that darkens once `health` is 0.3 or less.
void drawShip(Canvas& canvas, const SpriteAtlas* atlas, const std::string& sprite, float x, float y,
              bool facingRight, float health, float bob);
// A labelled bar of `value` against `max`, with the value as a percent when `max` is 100.
void drawShipGauge(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view label, int32_t value,
                   int32_t max);
// " 57%" for 57.
std::string percentSuffix(int32_t n);
// The bonuses' labels joined by ", ", cut from the end until the line fits `width` px.
std::string shipBonusLine(const Font& font, const std::vector<ShipBonus>& bonuses, int32_t width = 592);

}  // namespace qm::game
