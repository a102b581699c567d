// The pirate dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace qm::game {

struct SessionView;
struct UiStyle;

struct PirateDash {
    bool ledgerOn = false;
    int32_t hull = 0;
    int32_t hullMax = 1;
    int32_t fuel = -1;  // -1: the survey map burns no fuel
    int32_t fuelMax = 1;
    int32_t cargo = 0;
    int32_t cargoSpace = -1;  // -1: the ship keeps no hold
    int32_t wanted = -1;
    int32_t engines = -1;
    int32_t guns = -1;
    std::vector<int32_t> crewMorale;  // one per hired hand, in the ledger's crew order
};

void fillPirateDash(const SessionView& view, PirateDash& out);

// A labelled bar on the ship plate; without `shown` only the label and the empty track.
void drawShipGauge(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view label, int32_t value,
                   int32_t maximum, bool shown, Color accent);

}  // namespace qm::game
