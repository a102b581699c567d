// The mayor dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it, and
// the pieces the town screen shares with the neighbourhood's house board (both strips are laid out alike
// around their centre: the same gauge, pips, day plate and buttons).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm {
class Canvas;
struct DashAlert;
struct Rect;
}

namespace qm::game {

struct SessionView;
struct DashData;
struct HudClicks;
struct UiStyle;
struct UiInput;
struct HudTab;

struct TownDash {
    bool ledgerOn = false;
    std::string name;
    int32_t treasury = 0;
    int32_t dayNet = 0;
    int32_t trust = -1;
    int32_t water = -1;
    int32_t power = -1;
    int32_t safety = -1;
    int32_t population = -1;
    bool bellRinging = false;
    bool inOffice = true;
    std::string alertText;
    bool alertUrgent = false;
};

void fillTownDash(const SessionView& view, TownDash& out);

// The alert of `alerts` that holds for player 0 and whose 3-second turn it is on the session's clock, or null.
const DashAlert* civicAlertNow(const SessionView& view, const std::vector<DashAlert>& alerts);
// The hit-point gauge and the action-point pips beside the weapon plate.
void drawCivicGauges(Canvas& canvas, const UiStyle& style, const DashData& data, float T);
// The day plate over the log box's right end; the place is dropped from a line wider than `cutWidth`.
// True when the plate was clicked.
bool drawCivicDayPlate(Rect& placed, Canvas& canvas, const UiStyle& style, const std::string& dayLine, float cutWidth,
                       const UiInput& input);

}  // namespace qm::game
