// The neighbourhood dash: the common plate, gauge, pips, log and buttons around the house board (the
// address, the water carried, the lawn as grass, five kerb-appeal houses, the neighbours' mood lamps and one
// notice at a time).
#include "ui/hud/neighbourhood_dash.h"

#include <algorithm>
#include <cmath>

#include "content/content_db.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

constexpr Color kStreetPaper = rgb(0xE8E2D2);
constexpr Color kStreetInk = rgb(0x342E28);
constexpr Color kStreetMuted = rgb(0x7C7262);
constexpr Color kStreetHedge = rgb(0x568C48);
constexpr Color kStreetIconWell = rgb(0xD0C8B4);
constexpr Color kStreetBand = rgb(0xC4BCA8);
constexpr Color kStreetPost = rgb(0xC4C6C4);
constexpr Color kStreetPostLight = rgb(0xF0F2F0);
constexpr Color kStreetPlate = rgb(0x3A4A3C);
constexpr Color kStreetPlateEdge = rgb(0x6E846C);
constexpr Color kStreetLetters = rgb(0xE8E2C4);
constexpr Color kStreetWater = rgb(0x966828);
constexpr Color kStreetSoil = rgb(0x70583E);
constexpr Color kStreetMownLight = rgb(0x78AE56);
constexpr Color kStreetMownDark = rgb(0x609646);
constexpr Color kStreetLongGrass = rgb(0x969E4A);
constexpr Color kStreetGood = rgb(0x58A04C);
constexpr Color kStreetMiddling = rgb(0xD89C3C);
constexpr Color kStreetBad = rgb(0xC44638);
constexpr Color kStreetRoof = rgb(0xC45C3C);
constexpr Color kStreetWall = rgb(0xE2D2AA);
constexpr Color kStreetDoor = rgb(0x785438);
constexpr Color kStreetNotice = rgb(0xF6ECC4);
constexpr Color kStreetNoticeEdge = rgb(0xD6C896);
constexpr Color kStreetPin = rgb(0x466EAA);

void streetDisc(Canvas& canvas, float cx, float cy, float radius, Color color) {
    std::vector<Vec2> points;
    for (int k = 0; k < 16; ++k) {
        const double a = static_cast<double>(k) * 2.0 * 3.14159265358979 / 16.0;
        points.push_back({cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a))});
    }
    canvas.fillPolygon(points, color);
}

// The lawn in whole numbers, so that 9 of 10 tiles is exactly the "good" 90% however the division rounds,
// and in 64 bits, since a saved world may hold any lawn value.
void drawStreetLawn(Canvas& canvas, const UiStyle& style, const NeighbourhoodDash& street, float y2) {
    const int64_t size = street.lawnMax < 2 ? 1 : street.lawnMax;
    const int64_t lawn = std::min<int64_t>(street.lawn, size);
    const int64_t mown = 104 * lawn / size;
    canvas.fillRect(186, y2 + 12, 104, 2, kStreetSoil);
    for (int64_t i = 0; i < 104; ++i) {
        const float x = 186 + static_cast<float>(i);
        if (i < mown) {
            canvas.fillRect(x, y2 + 10, 1, 2, (i / 6) % 2 == 1 ? kStreetMownLight : kStreetMownDark);
        } else {
            const float h = static_cast<float>(3 + 7 * i % 5);
            canvas.fillRect(x, y2 + 12 - h, 1, h, i % 3 == 0 ? scaleColor(kStreetLongGrass, 120) : kStreetLongGrass);
        }
    }
    if (!style.font) return;
    const int64_t percent = (200 * lawn + size) / (2 * size);  // halves away from zero
    const Color color = 10 * lawn >= 9 * size ? kStreetGood : 2 * lawn >= size ? kStreetMiddling : kStreetBad;
    canvas.drawText(*style.font, 296, y2, "LAWN " + std::to_string(percent) + "%", inkOnPaper(color, kStreetPaper));
}

void drawStreetAppeal(Canvas& canvas, int32_t appeal, float y2) {
    // A saved world may hold an appeal near the top of the range: the +10 is taken in 64 bits.
    const int64_t lit = std::min<int64_t>(5, (static_cast<int64_t>(appeal) + 10) / 20);
    const float C = y2 + 5;
    for (int i = 0; i < 5; ++i) {
        const float x = 383 + 11 * static_cast<float>(i);
        const bool on = i < lit;
        canvas.fillPolygon({{x, C + 4}, {x + 4.5f, C}, {x + 9, C + 4}}, on ? kStreetRoof : kStreetBand);
        canvas.fillRect(x + 1, C + 4, 7, 5, on ? kStreetWall : scaleColor(kStreetBand, 110));
        canvas.fillRect(x + 4, C + 6, 2, 3, on ? kStreetDoor : kStreetBand);
    }
}

void drawStreetNeighbours(Canvas& canvas, const UiStyle& style, const std::vector<NeighbourMood>& neighbours, float y3) {
    const size_t shown = std::min<size_t>(neighbours.size(), 7);
    for (size_t k = 0; k < shown; ++k) {
        const NeighbourMood& n = neighbours[k];
        // Seven columns of 34 px from the board's edge: a name cut to 30 px and centred on its lamp keeps
        // 4 px from the next one's and never needs to be pushed off the edge into its neighbour.
        const float cx = 197 + 34 * static_cast<float>(k);
        const Color m = n.mood >= 20 ? kStreetGood : n.mood <= -20 ? kStreetBad : kStreetMiddling;
        streetDisc(canvas, cx, y3, 5, scaleColor(m, 70));
        streetDisc(canvas, cx, y3 - 1, 4.5f, m);
        canvas.fillRect(cx - 2, std::round(y3) - 3, 2, 1, scaleColor(m, 150));
        if (style.font) {
            // Centred under the lamp, but not past the board's inner edge at 182, its letters a pixel below the
            // lamp's rim (radius 5), not on it.
            const std::string name = fitLabel(style, n.name, 30);
            canvas.drawText(*style.font, std::max(182.0f, cx - static_cast<float>(style.font->textWidth(name)) / 2),
                            y3 + 5, name, inkOnPaper(kStreetMuted, kStreetPaper));
        }
    }
}

}  // namespace

void fillNeighbourhoodDash(const SessionView& view, NeighbourhoodDash& out) {
    const Config& config = view.content.config;
    const NeighbourhoodConfig& street = config.neighbourhood;
    const auto value = [&](const std::string& id) { return variableValue(&view.world, view.content, id); };
    out.ledgerOn = !config.ledger.title.empty();
    out.address = street.address;
    if (!street.lawn.empty()) {
        out.lawn = value(street.lawn);
        out.lawnMax = street.lawnMax >= 2 ? street.lawnMax : 1;
    }
    if (!street.appeal.empty()) out.appeal = value(street.appeal);
    for (const Neighbour& n : street.neighbours) {
        if (!n.met.empty() && value(n.met) <= 0) continue;
        out.neighbours.push_back({n.name, n.mood.empty() ? 0 : std::clamp(value(n.mood), -100, 100)});
    }
    if (const DashAlert* notice = civicAlertNow(view, street.notices)) {
        out.noticeText = notice->text;
        out.noticeUrgent = notice->urgent;
    }
}

void drawNeighbourhoodDash(HudClicks& clicks, Canvas& canvas, const UiStyle& style, const DashData& data,
                           const UiInput& input) {
    clicks = HudClicks{};
    const NeighbourhoodDash& street = data.neighbourhood;
    const auto [W, T, lh] = dashFrame(canvas, style);
    const Font* font = style.font;

    if (!drawDashSprite(canvas, data, T - 25)) drawDashStrip(canvas, style.frame, hudTab(HudKind::Neighbourhood), 10);

    // The weapon plate: a click switches aimed shots.
    const bool plateHovered = inRect(input.x, input.y, 8, T + 7, 120, 42);
    drawInsetBox(canvas, style, {8, T + 7, 120, 42});
    drawInputBox(canvas, style, {8, T + 7, 120, 42}, plateHovered ? scaleColor(kStreetPaper, 104) : kStreetPaper);
    if (plateHovered && input.clicked) clicks.aimedShots = true;
    // The weapon's rows; the hedge stripe stops above the name's letters.
    const std::vector<float> weaponRows = dashRows({T + 9, T + 6 + lh}, lh, T + 9, T + 48, {false, true});
    canvas.fillRect(9, T + 8, 118, stripeAbove(font, T + 8, 3, weaponRows[0]), kStreetHedge);
    if (data.aimedShots) canvas.fillRect(10, T + 12, 24, 24, style.checkTag);
    canvas.fillRect(11, T + 13, 22, 22, kStreetIconWell);
    if (data.atlas && !data.weaponSprite.empty())
        if (const Sprite* sprite = data.atlas->find(data.weaponSprite))
            canvas.drawSprite(*data.atlas, *sprite, 12 + static_cast<float>(sprite->anchorX),
                              T + 17 + static_cast<float>(sprite->anchorY), 255, kWhite);
    if (font) {
        // The theme's accent and the muted ink, each dark enough to read on the paper.
        const Color accent = inkOnPaper(style.worldTag, kStreetPaper);
        const Color muted = inkOnPaper(kStreetMuted, kStreetPaper);
        if (weaponRows[0] >= 0) canvas.drawText(*font, 36, weaponRows[0], fitLabel(style, data.weaponName, 88), kStreetInk);
        drawDashAttackLine(canvas, *font, data, 36, weaponRows[1], accent, muted);
        if (!drawDashFightStatus(canvas, *font, data, 11, T + 35, accent, muted))
            canvas.drawText(*font, 11, T + 35, "HOMEOWNER", kStreetInk);
    }

    // The house board: a click anywhere on it opens the books.
    const bool boardHovered = inRect(input.x, input.y, 180, T - 21, 270, 72);
    if (boardHovered && input.clicked) clicks.books = true;
    drawInsetBox(canvas, style, {180, T - 21, 270, 72});
    const Color board = boardHovered ? scaleColor(kStreetPaper, 104) : kStreetPaper;
    drawInputBox(canvas, style, {180, T - 21, 270, 72}, board);
    canvas.fillRect(182, T + 47, 266, 2, kStreetBand);
    canvas.fillRect(443, T - 15, 3, 58, kStreetPost);
    canvas.fillRect(443, T - 15, 1, 58, kStreetPostLight);
    if (font) {
        // The address gives way to the water figure at the row's right end.
        const DashPlate plate = dashPlate(T - 18 + lh - 3, lh - 3, lh);
        float waterX = 438;
        if (data.water >= 0) {
            const std::string water = style.moneyUnit + " " + std::to_string(data.water);
            waterX = 438 - static_cast<float>(font->textWidth(water));
            // The board's shade line runs through the figure's top row: it stops under the figure.
            canvas.fillRect(waterX - 1, T - 21, static_cast<float>(font->textWidth(water)) + 2, 1, board);
            canvas.drawText(*font, waterX, plate.textY, water, inkOnPaper(kStreetWater, kStreetPaper));
        }
        const std::string address = fitLabel(*font, street.address.empty() ? "THE HOUSE" : street.address, waterX - 12 - 190);
        const float w = static_cast<float>(font->textWidth(address));
        canvas.fillRect(186, plate.top, w + 8, plate.h, kStreetPlate);
        canvas.fillRect(186, plate.top, w + 8, 1, kStreetPlateEdge);
        canvas.drawText(*font, 190, plate.textY, address, kStreetLetters);
    }
    const float y2 = T - 19 + lh;
    if (street.lawn >= 0) drawStreetLawn(canvas, style, street, y2);
    if (street.appeal >= 0) drawStreetAppeal(canvas, street.appeal, y2);
    // The lamps' strip of their own, under the lawn's grass and the houses (down to y2 + 14).
    drawStreetNeighbours(canvas, style, street.neighbours, std::max(y2 + lh + 6, y2 + 20));
    if (font && !street.noticeText.empty()) {
        const float N = T + 49 - lh;
        const Color mark = street.noticeUrgent ? kStreetBad : kStreetInk;
        // The notice paper is a line and two pixels tall (its foot kept), so its text lies wholly on it.
        const DashPlate notice = dashPlate(N + lh - 1, lh - 1, lh);
        canvas.fillRect(186, notice.top, 252, notice.h, kStreetNotice);
        canvas.fillRect(186, N + lh - 2, 252, 1, kStreetNoticeEdge);
        streetDisc(canvas, 190, N + 3, 2, street.noticeUrgent ? kStreetBad : kStreetPin);
        canvas.drawText(*font, 195, notice.textY, fitLabel(style, street.noticeText, 240), mark);
    }

    const Rect log{466, T + 7, W - 556, 42};
    drawInsetBox(canvas, style, log);
    drawInputBox(canvas, style, log, scaleColor(style.background, 80));
    if (data.logLines) drawLogLines(canvas, style, log, *data.logLines);

    if (drawCivicDayPlate(clicks.dayTab, canvas, style, data.dayLine, W - 564, input)) clicks.directory = true;
    drawCivicGauges(canvas, style, data, T);
    drawDashButtons(clicks, canvas, style, data, input, "BOOK", street.ledgerOn, street.noticeUrgent);
    // The painted strip, when there is one, rises above the tab.
    const bool painted = data.atlas && data.atlas->find(data.dashSprite);
    clicks.top = dashTop(clicks, HudKind::Neighbourhood, data, T, painted ? T - 25 : T - 23);
}

}  // namespace qm::game
