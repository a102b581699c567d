// The HUD's shared records and pieces: the kind chosen by the UI theme's `dash`, the click flags a kind's
// drawer reports, the per-frame dash data, the table of each kind's raised tab (the hit test and every
// drawer read the same one), and the pieces every dash is drawn from.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"
#include "ui/hud/facility_dash.h"
#include "ui/hud/hunter_dash.h"
#include "ui/hud/mayor_dash.h"
#include "ui/hud/neighbourhood_dash.h"
#include "ui/hud/pirate_dash.h"
#include "ui/hud/train_dash.h"
#include "ui/hud/yard_dash.h"

namespace qm {
struct Font;
struct SpriteAtlas;
}

namespace qm::game {

struct UiStyle;
struct UiInput;

enum class HudKind : uint8_t { Hauler, Yard, Hunter, Pirate, Mayor, Train, Neighbourhood, Facility, Broadcast };

struct HudClicks {
    bool endTurn = false;
    bool inventory = false;
    bool journal = false;
    bool papers = false;
    bool aimedShots = false;
    bool directory = false;
    bool books = false;
    // Where the dash put its day tab (a click there is the dash's, not the world's), and the top of an
    // adventure kind's highest piece over the strip: the notices drawn over that dash keep clear of both.
    Rect dayTab;
    float top = 0.0f;
};

struct PlayerGauge {
    std::string tag;
    int32_t hp = 0;
    int32_t maxHp = 0;
};

// Built fresh every frame from the world and handed read-only to the kind's drawer.
struct DashData {
    const std::vector<std::string>* logLines = nullptr;  // owned by drawHud for the frame
    int32_t hp = 0;
    int32_t maxHp = 1;
    int32_t ap = 0;
    int32_t apPerTurn = 0;
    bool inFight = false;
    bool myTurn = false;
    std::string weaponName = "Fists";
    std::string weaponSprite;
    std::string dashSprite = "ui.dash";
    int32_t attackAp = 0;
    int32_t attackRange = 0;
    bool aimedShots = false;
    int32_t aimedAp = 0;
    int32_t armour = 0;
    int32_t water = -1;
    bool parched = false;
    int32_t ammo = -1;
    bool perkPending = false;
    std::string dayLine;
    int32_t hitChance = -1;
    std::string targetLabel;
    const SpriteAtlas* atlas = nullptr;
    std::vector<PlayerGauge> otherPlayers;
    // Each adventure kind's own fields, default-built and filled only for the kind the theme chooses.
    YardDash yardDash;
    HunterDash hunterDash;
    PirateDash pirateDash;
    TrainDash trainDash;
    TownDash town;
    NeighbourhoodDash neighbourhood;
    FacilityDash facility;
};

// The raised tab over the strip: from `left` to `right` (both included), `rise` pixels above it.
struct HudTab {
    float left = 0.0f;
    float right = 0.0f;
    float rise = 0.0f;
};

inline constexpr float kHudStripHeight = 58.0f;

// Whole, case-sensitive names; anything else is the default kind. `Broadcast` is never chosen here: the
// facility drawer hands over to it by the facility section's style.
HudKind hudKindFor(std::string_view dash);
HudTab hudTab(HudKind kind);
// True when a click at `point` on a canvas `canvasHeight` pixels high lies on the HUD of that `dash`: the
// strip, whatever x, or the kind's tab (both ends included).
bool hudHitTest(Vec2 point, float canvasHeight, const std::string& dash);

void drawRivet(Canvas& canvas, float x, float y);
void drawInsetBox(Canvas& canvas, const UiStyle& style, const Rect& rect);
// Where a dash lays out on a canvas: its width, the strip's top and the font's line height (16 without a font).
struct DashFrame {
    float W = 0.0f;
    float T = 0.0f;
    float lh = 16.0f;
};
DashFrame dashFrame(const Canvas& canvas, const UiStyle& style);
// A box set into the strip: the bevel, a dark rim one pixel out, the face, its shaded top line and the
// light lower edge.
void drawInsetPanel(Canvas& canvas, const UiStyle& style, const Rect& face, Color fill);
// The dash's painted strip from the atlas, its top at `y`; false, drawing nothing, when the atlas has none.
bool drawDashSprite(Canvas& canvas, const DashData& data, float y);
// The drawn strip in `frame`: its paper grain, the kind's tab rising with its sides `slant` pixels in at the
// top, the light top line and the dark foot.
void drawDashStrip(Canvas& canvas, Color frame, const HudTab& tab, float slant);
// The weapon plate's attack line: "AIMED AP n" in `aimed` while aimed shots are on, else "AP n RNG n" in `plain`.
void drawDashAttackLine(Canvas& canvas, const Font& font, const DashData& data, float x, float y, Color aimed,
                        Color plain);
// The weapon plate's status line where it has one: the hit chance while a target is aimed at, else whose turn
// it is in a fight. False, drawing nothing, outside both: the dash shows its own line there.
bool drawDashFightStatus(Canvas& canvas, const Font& font, const DashData& data, float x, float y, Color accent,
                         Color muted);
// `value` / `maximum` in 0..1, a maximum below 1 taken as 1.
float dashRatio(int32_t value, int32_t maximum);
// Names lose letters from the end, with no "..": the plates have no room for one.
std::string cutToWidth(const Font& font, std::string text, float width);
// The newest lines of a log. `scan` is the see-through dark of the scan lines a dash lays over the box
// afterwards, if any: the older lines' dim ink is then lightened as far as it takes to read under them.
void drawLogLines(Canvas& canvas, const UiStyle& style, const Rect& rect, const std::vector<std::string>& lines,
                  Color scan = Color{0});
// A label too wide for the room right of the lamp (w - 16) moves up beside a small lamp at the button's
// edge, which leaves it w - 11, and is cut with `fitLabel` only when it still does not fit.
bool drawDashButton(Canvas& canvas, const UiStyle& style, const Rect& rect, std::string_view label,
                    const UiInput& input, bool enabled, bool lit);
std::string fitLabel(const UiStyle& style, std::string_view text, float maxWidth);
std::string fitLabel(const Font& font, std::string_view text, float maxWidth);
// The rows of a plate or box at the y each asks for, each at least a line and a pixel under the one
// before. When the last would end past `bottom` (the box's bottom - 1) they are packed from `top` (its top
// + 2); rows that still do not fit are dropped from the end, `kept` ones (AP, range, ammo, water, hit points)
// excepted. A dropped row's y is negative.
std::vector<float> dashRows(const std::vector<float>& wanted, float lh, float top, float bottom,
                            const std::vector<bool>& kept = {});
// A plate of height `h` whose bottom is at `bottom`, grown upwards to hold a line and a pixel above and
// below it: its top, and the y its one line of text starts at.
struct DashPlate {
    float top = 0.0f;
    float h = 0.0f;
    float textY = 0.0f;
};
DashPlate dashPlate(float bottom, float h, float lh);
// The height of a stripe from `top`, `h` at most, that stops above the letters of `font`'s line at `textY`,
// so that no glyph row of it lies on the stripe. Without a font, or for a dropped row (a negative y), `h`.
float stripeAbove(const Font* font, float top, float h, float textY);
// The hover target's status line, the hit chance, "% " and the target's label, the label cut so that the
// line stays within `maxWidth` pixels.
std::string hitChanceLine(const Font& font, const DashData& data, float maxWidth);
// The status line's room from x 11 to the inner edge of a dash's 120-px weapon plate at x 8.
inline constexpr float kPlateStatusWidth = 114.0f;
// The top row of a day plate's text: centred on the 12-px plate that rises from the strip's top T to T - 11.
float dayPlateTextY(const Font& font, float T);
// The day tab over the log box's right end, only with a font. A line wider than `room` slides the tab right,
// up to 6 px short of the canvas's edge; the place before the day gives way only when it is wider still.
// A click on it asks for the directory.
void drawDashDayTab(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const std::string& dayLine,
                    const UiInput& input, float room);
// The hit-point column beside the weapon plate and the action-point lamps, three to a row (at most
// `maxLamps`), with the hit points under them.
void drawDashHitColumn(Canvas& canvas, const UiStyle& style, const DashData& data, Color lampOff, int32_t maxLamps);
// A figure of the dash's own (hit points, armour) at (x, y + 1) on a plate of its own from (x - 1, y), a line and
// two pixels tall: the art under it is too dark for the frame's ink. `low` draws it in `worldTag`, or on a
// `worldTag` plate when that colour would not read on the dark one.
void drawDashFigure(Canvas& canvas, const UiStyle& style, float x, float y, const std::string& text, bool low);
// The adventure kinds' four buttons at the strip's right end: CHR, INV, LOG, and END in a fight (on the
// player's turn), else the kind's own button that opens the books.
void drawDashButtons(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                     const UiInput& input, std::string_view ownLabel, bool ownEnabled, bool ownLit);

// The top of an adventure kind's highest piece over the strip: its tab, its day tab, the other players'
// gauges and `own`, the highest of its other pieces.
float dashTop(const HudClicks& clicks, HudKind kind, const DashData& data, float T, float own);

// Each kind's drawer clears `clicks`, draws, and sets the members whose control was clicked.
void drawHaulerDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input);
void drawYardDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input);
void drawHunterDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input);
void drawPirateDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                    const UiInput& input);
void drawTrainDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input);
void drawMayorDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data, const UiInput& input);
void drawNeighbourhoodDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                           const UiInput& input);
// Hands the whole frame to the broadcast drawer when the facility section's style is "broadcast".
void drawFacilityDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                      const UiInput& input);
void drawBroadcastDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                       const UiInput& input);

}  // namespace qm::game
