// The survey map screen: the chart the party travels on between maps, with fog beyond what has been seen,
// regions, places, the route under way, objective pennants and the party's marker. Clicks on it are the
// session's: they read the view this drawer last laid out.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ui/screens/survey_map.h"

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "rules/conditions.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

constexpr float kHudStrip = 58.0f;

struct SurveyColors {
    Color paper, surround, fog, ink;
};

SurveyColors surveyColors(const ContentDB& content) {
    const WorldMapDoc& survey = content.worldMap;
    SurveyColors c;
    if (survey.space) {
        c.paper = survey.paper.empty() ? rgba(18, 22, 38) : paletteColor(content, survey.paper);
        c.surround = rgba(10, 12, 20);
        c.fog = rgba(4, 5, 9);
        c.ink = rgba(150, 172, 210);
    } else {
        c.paper = survey.paper.empty() ? rgba(216, 185, 121) : paletteColor(content, survey.paper);
        c.surround = scaleColor(c.paper, 55);
        c.fog = rgba(38, 33, 28);
        c.ink = scaleColor(c.paper, 35);
    }
    return c;
}

// A place without a map of its own has its name dimmed: its ink laid toward the plate as ink at alpha 140
// would be, but no further than what still reads at 4.5:1 on it, opaque.
Color dimmedInk(Color ink, Color plate) {
    const auto toward = [&](uint32_t alpha) {
        const auto channel = [&](uint8_t i, uint8_t p) { return (i * alpha + p * (255 - alpha) + 127) / 255; };
        return rgba(channel(ink.r(), plate.r()), channel(ink.g(), plate.g()), channel(ink.b(), plate.b()));
    };
    for (uint32_t alpha = 140; alpha < 255; alpha += 5)
        if (contrastRatio(toward(alpha), plate) >= 4.5) return toward(alpha);
    return withAlpha(ink, 255);
}

// 40 % of the region's colour over 60 % of the paper, opaque.
Color regionTint(Color region, Color paper) {
    auto mix = [](uint32_t a, uint32_t b) { return (a * 40 + b * 60) / 100; };
    return rgba(mix(region.r(), paper.r()), mix(region.g(), paper.g()), mix(region.b(), paper.b()));
}

bool travelling(const World& world) { return !world.travelTarget.empty() || world.travelCell.has_value(); }

// One frame of the chart: its layout (the cell size, the view's origin and the cells in sight), then the
// drawer's steps in their order, each reading what the layout and the steps before it found.
struct SurveyChart {
    const SessionView& view;
    SurveyView& v;
    Canvas& canvas;
    const UiStyle& style;
    Vec2 pointer;
    const ContentDB& content = view.content;
    const World& world = view.world;
    const WorldMapDoc& survey = content.worldMap;
    const SpriteAtlas* atlas = view.atlas;
    const Font* uiFont = style.font;
    const Color white{0xFFFFFFFFu};
    float W = 0, H = 0, aw = 0, ah = 0, fw = 0, fh = 0, cell = 0, ox = 0, oy = 0;
    int32_t width = 1, height = 1, col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    SurveyColors colors{};
    const Sprite* paperSprite = nullptr;
    Vec2 party{};
    const SurveyLocation* hovered = nullptr;
    ConditionContext context{};

    void layOut(double frameDt);
    bool charted(int32_t c, int32_t r) const {
        return c >= 0 && r >= 0 && c < width && r < height && world.isCharted(survey, TilePos{c, r});
    }
    Vec2 cellCentre(TilePos p) const {
        return Vec2{(static_cast<float>(p.x) + 0.5f) * cell + ox, (static_cast<float>(p.y) + 0.5f) * cell + oy};
    }
    std::optional<Vec2> regionNameAt(const SurveyRegion& region) const;
    float placeRadius(const SurveyLocation& location) const {
        return (0.3f * static_cast<float>(location.size) + 0.35f) * cell + 1.0f;
    }
    bool placeInSight(Vec2 c) const { return inRect(c.x, c.y, 10.0f, 22.0f, aw, ah); }
    Rect placePlate(const SurveyLocation& location, Vec2 c, float r) const;
    // The paper under a label drawn at (x, y): a pixel above and below its line, two either side.
    Rect labelPlate(std::string_view label, float x, float y) const {
        const float lh = static_cast<float>(uiFont->base.lineHeight);
        return {x - 2.0f, y - 1.0f, static_cast<float>(uiFont->textWidth(label)) + 4.0f, lh + 2.0f};
    }
    // Calls `each` (location, centre, radius) for every shown place whose centre is in sight.
    template <class Each>
    void forPlacesInSight(Each&& each) {
        context = world.conditionContext(content);
        for (const SurveyLocation& location : survey.locations) {
            if (!world.isSurveyLocationShown(survey, location, context)) continue;
            const Vec2 c = cellCentre(location.pos);
            if (placeInSight(c)) each(location, c, placeRadius(location));
        }
    }
    const Sprite* compassSprite() const {
        return !survey.space && atlas ? atlas->find("ui.compass") : nullptr;
    }
    std::string squareLabel() const {
        return "Square " + std::to_string(world.worldPos.x / 4 + 1) + "-" + std::to_string(world.worldPos.y / 4 + 1);
    }
    float lineTop() const;
    std::vector<Rect> taken();
    void drawPaperAndCells();
    void drawGridAndRegions();
    void drawRoute();
    void drawPlaces();
    void drawPennants(std::span<const QuestView> objectives);
    void drawParty();
    void drawPlaceNames();
    void drawCompassAndFrame();
    void drawTitleAndLine();
};

void SurveyChart::layOut(double frameDt) {
    W = static_cast<float>(canvas.targetWidth);
    H = static_cast<float>(canvas.targetHeight);
    aw = W - 20.0f;
    ah = H - 88.0f;
    width = std::max(1, survey.width);
    height = std::max(1, survey.height);
    fw = static_cast<float>(width);
    fh = static_cast<float>(height);
    cell = std::max(12.0f, std::floor(std::min(aw / fw, ah / fh)));

    // The view: on the party while following or travelling, else scrolled by the pointer at the edges.
    if (v.follow || travelling(world)) {
        v.scrollX = static_cast<float>(world.worldPos.x) + 0.5f;
        v.scrollY = static_cast<float>(world.worldPos.y) + 0.5f;
    } else {
        const float step = 20.0f * static_cast<float>(std::clamp(frameDt, 0.0, 0.1));
        const bool inRows = pointer.y > 22.0f && pointer.y < 22.0f + ah;
        if (pointer.x >= 0.0f && pointer.x < 18.0f && inRows) v.scrollX -= step;
        if (pointer.x > W - 18.0f && inRows) v.scrollX += step;
        if (pointer.y > 10.0f && pointer.y < 30.0f) v.scrollY -= step;
        if (pointer.y > 22.0f + ah - 8.0f && pointer.y < 22.0f + ah + 4.0f) v.scrollY += step;
    }
    auto clampAxis = [&](float& scroll, float area, float cells) {
        if (area >= cell * cells) {
            scroll = cells / 2.0f;
        } else {
            const float half = area / 2.0f / cell;
            scroll = std::clamp(scroll, half, cells - half);
        }
    };
    clampAxis(v.scrollX, aw, fw);
    clampAxis(v.scrollY, ah, fh);
    v.originX = std::round(aw / 2.0f + 10.0f - v.scrollX * cell);
    v.originY = std::round(ah / 2.0f + 22.0f - v.scrollY * cell);
    v.cell = cell;
    ox = v.originX;
    oy = v.originY;

    col0 = std::max(0, static_cast<int32_t>(std::floor((10.0f - ox) / cell)));
    col1 = std::min(width - 1, static_cast<int32_t>(std::floor((10.0f + aw - ox) / cell)));
    row0 = std::max(0, static_cast<int32_t>(std::floor((22.0f - oy) / cell)));
    row1 = std::min(height - 1, static_cast<int32_t>(std::floor((22.0f + ah - oy) / cell)));

    colors = surveyColors(content);
}

void SurveyChart::drawPaperAndCells() {
    // 1-2. The surround, and the painted paper when the chart is drawn at its own scale.
    canvas.fillRect(0, 0, W, H - kHudStrip, colors.surround);
    paperSprite = (cell == 12.0f && atlas) ? atlas->find("ui.survey") : nullptr;
    if (paperSprite) canvas.drawSprite(*atlas, *paperSprite, ox, oy, 255, white);

    // 3. The cells.
    for (int32_t row = row0; row <= row1; ++row) {
        for (int32_t col = col0; col <= col1; ++col) {
            const float x = static_cast<float>(col) * cell + ox;
            const float y = static_cast<float>(row) * cell + oy;
            const auto ucol = static_cast<uint32_t>(col);
            const auto urow = static_cast<uint32_t>(row);
            if (charted(col, row)) {
                if (paperSprite) continue;
                Color fill = colors.paper;
                if (const SurveyRegion* region = survey.regionAt(TilePos{col, row}); region && !region->color.empty())
                    fill = regionTint(paletteColor(content, region->color), colors.paper);
                canvas.fillRect(x, y, cell, cell, fill);
                if (survey.space) {
                    const uint32_t h = ucol * 73856093u ^ (urow * 19349663u ^ 250478373u);
                    if (h % 3 == 0)
                        canvas.fillRect(x + static_cast<float>(h / 3 % 11) * cell / 12.0f,
                                        y + static_cast<float>(h / 33 % 11) * cell / 12.0f, 1, 1, rgba(200, 210, 235));
                    if (h % 17 == 0) canvas.fillRect(x + cell / 2.0f, y + cell / 3.0f, 1, 1, rgba(255, 236, 190));
                } else if ((row * 13 + col * 7) % 11 == 0) {
                    canvas.fillRect(x + 0.3f * cell, y + 0.6f * cell, 2, 1, scaleColor(fill, 80));
                }
            } else if (charted(col - 1, row) || charted(col + 1, row) || charted(col, row - 1) ||
                       charted(col, row + 1)) {
                for (uint32_t k = 0; k < 4; ++k) {
                    const uint32_t h = ucol * 73856093u ^ urow * 19349663u ^ (918420701u + 83492791u * k);
                    const float r = (1.0f + 0.12f * static_cast<float>(h / 81 % 5)) * cell;
                    const Vec2 centre{x + cell / 2.0f + (static_cast<float>(h % 9) - 4.0f) * 0.075f * cell,
                                      y + cell / 2.0f + (static_cast<float>(h / 9 % 9) - 4.0f) * 0.075f * cell};
                    canvas.drawGlow(centre, r, 0.9f * r, colors.fog, false);
                }
            } else {
                canvas.fillRect(x, y, cell, cell, colors.fog);
                if ((col + row) % 2 == 0)
                    canvas.fillRect(x + cell / 2.0f, y + 2.0f, 1, cell - 4.0f, scaleColor(colors.fog, 130));
            }
        }
    }
}

void SurveyChart::drawGridAndRegions() {
    // 4. The grid, stronger every fourth line.
    auto gridColor = [&](int32_t index) {
        if (paperSprite) return withAlpha(colors.ink, 0);
        return withAlpha(colors.ink, index % 4 == 0 ? 70 : 25);
    };
    const float gridTop = std::max(oy, 22.0f);
    const float gridLeft = std::max(ox, 10.0f);
    for (int32_t c = col0; c <= col1 + 1; ++c)
        canvas.fillRect(static_cast<float>(c) * cell + ox, gridTop, 1, std::min(cell * fh, ah), gridColor(c));
    for (int32_t r = row0; r <= row1 + 1; ++r)
        canvas.fillRect(gridLeft, static_cast<float>(r) * cell + oy, std::min(cell * fw, aw), 1, gridColor(r));

    // 5. Region names, for regions wide enough to hold one. Each on a plate of paper: the corner it is
    // written in may still lie under the fog, where the dimmed ink is lost.
    if (uiFont) {
        const Color paper = withAlpha(colors.paper, 255);
        for (const SurveyRegion& region : survey.regions)
            if (const std::optional<Vec2> at = regionNameAt(region)) {
                const Rect plate = labelPlate(region.name, at->x, at->y);
                canvas.fillRect(plate.x, plate.y, plate.w, plate.h, paper);
                canvas.drawText(*uiFont, at->x, at->y, region.name, dimmedInk(colors.ink, paper));
            }
    }
}

// Where a region's name is written: at its top-left corner once its centre is charted, when it is wide enough.
std::optional<Vec2> SurveyChart::regionNameAt(const SurveyRegion& region) const {
    const TilePos centre{(region.from.x + region.to.x) / 2, (region.from.y + region.to.y) / 2};
    if (!charted(centre.x, centre.y) || std::abs(region.to.x - region.from.x) <= 9) return std::nullopt;
    return Vec2{std::max(12.0f, static_cast<float>(std::min(region.from.x, region.to.x)) * cell + ox + 3.0f),
                std::max(24.0f, static_cast<float>(std::min(region.from.y, region.to.y)) * cell + oy + 2.0f)};
}

// The backing under a place's name: it ends where it always has, a line under the circle's foot, and
// reaches up far enough that every row of the letters stands on it.
Rect SurveyChart::placePlate(const SurveyLocation& location, Vec2 c, float r) const {
    const float tw = static_cast<float>(uiFont->textWidth(location.name));
    const float left = std::max(12.0f, std::min(c.x - tw / 2.0f, 10.0f + aw - tw - 2.0f));
    const float lh = static_cast<float>(uiFont->base.lineHeight);
    const float bottom = c.y + r + lh - 1.0f;
    return Rect{left - 2.0f, bottom - (lh + 2.0f), tw + 4.0f, lh + 2.0f};
}

// The top of the line under the chart; it ends where the HUD's day tab begins its text (H - 72), which
// otherwise covers its start.
float SurveyChart::lineTop() const {
    const float lh = static_cast<float>(uiFont->base.lineHeight);
    return std::min(22.0f + ah - (lh + 1.0f), H - 72.0f - lh);
}

// What the chart writes and marks, which the objective box must leave in sight: the party's square, the
// region names, every place in sight with its pennant and name, the party, the compass with its labels and
// the whole row of the line under the chart.
std::vector<Rect> SurveyChart::taken() {
    std::vector<Rect> out;
    const float lh = static_cast<float>(uiFont->base.lineHeight);
    const auto widthOf = [&](std::string_view text) { return static_cast<float>(uiFont->textWidth(text)); };
    const std::string square = squareLabel();
    out.push_back({W - 10.0f - widthOf(square), 6.0f, widthOf(square), lh});
    for (const SurveyRegion& region : survey.regions)
        if (const std::optional<Vec2> at = regionNameAt(region)) out.push_back(labelPlate(region.name, at->x, at->y));
    forPlacesInSight([&](const SurveyLocation& location, Vec2 c, float r) {
        const float top = std::min(c.y - r - 2.0f, c.y - 1.6f * cell - 2.0f);  // the pennant at the top of its bob
        out.push_back({c.x - r - 2.0f, top, 2.0f * r + 4.0f, c.y + r + 2.0f - top});
        out.push_back(placePlate(location, c, r));
    });
    const Vec2 us = cellCentre(world.worldPos);
    out.push_back({us.x - 6.0f, us.y - 7.0f, 12.0f, 14.0f});
    if (const Sprite* compass = compassSprite()) {
        out.push_back({W - 40.0f, 52.0f, static_cast<float>(compass->w), static_cast<float>(compass->h)});
        out.push_back(labelPlate("HOT", W - 50.0f, 24.0f));
        out.push_back(labelPlate("COLD", W - 52.0f, 72.0f));
    }
    out.push_back({10.0f, lineTop(), aw, lh + 1.0f});
    return out;
}

void SurveyChart::drawRoute() {
    party = cellCentre(world.worldPos);

    // 6. The route under way.
    std::optional<TilePos> target;
    if (!world.travelTarget.empty()) {
        if (const SurveyLocation* to = survey.findLocation(world.travelTarget)) target = to->pos;
    } else if (world.travelCell) {
        target = *world.travelCell;
    }
    if (target) {
        const Vec2 end = cellCentre(*target);
        const float d = std::hypot(end.x - party.x, end.y - party.y);
        const int32_t n = std::max(2, static_cast<int32_t>(std::floor(d / 4.0f)));
        for (int32_t j = 0; j <= n; j += 2) {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            canvas.fillRect(party.x + t * (end.x - party.x) - 1.0f, party.y + t * (end.y - party.y) - 1.0f, 2, 2,
                            rgba(150, 40, 30));
        }
    }
}

void SurveyChart::drawPlaces() {
    // 7. The places.
    hovered = surveyPlaceAt(v, content, world, pointer);
    forPlacesInSight([&](const SurveyLocation& location, Vec2 c, float r) {
        const bool hasMap = !location.map.empty();
        std::vector<Vec2> ring;
        for (int32_t i = 0; i < 20; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 20.0f;
            ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        canvas.fillPolygon(ring, rgba(96, 186, 132, hasMap ? 70 : 30));
        ring.push_back(ring.front());
        canvas.drawPolyline(ring, rgba(96, 186, 132, hasMap ? 255 : 120));
        if (&location == hovered) canvas.drawRect(c.x - r - 2.0f, c.y - r - 2.0f, 2.0f * r + 4.0f, 2.0f * r + 4.0f, style.highlight);
    });
}

void SurveyChart::drawPlaceNames() {
    // The names come after the pennants and the party: a party a cell under a place stands on the line its
    // name is written on, and the marker still shows around the plate where the letters would not.
    if (!uiFont) return;
    forPlacesInSight([&](const SurveyLocation& location, Vec2 c, float r) {
        // The plate is opaque: the fog beside a charted cell and the grid lines would otherwise show
        // through it and take the name below what reads.
        const Rect plate = placePlate(location, c, r);
        canvas.fillRect(plate.x, plate.y, plate.w, plate.h, withAlpha(colors.paper, 255));
        canvas.drawText(*uiFont, plate.x + 2.0f, plate.y + 1.0f, location.name,
                        !location.map.empty() ? colors.ink : dimmedInk(colors.ink, withAlpha(colors.paper, 255)));
    });
}

void SurveyChart::drawPennants(std::span<const QuestView> objectives) {
    // 8. Pennants over the places the objectives point at.
    const float bob = std::round(2.0f * std::sin(static_cast<float>(view.nowMs()) / 250.0f));
    for (const QuestView& objective : objectives) {
        if (objective.marker.empty()) continue;
        const SurveyLocation* place = survey.findLocation(objective.marker);
        if (!place || !world.isSurveyLocationShown(survey, *place, context)) continue;
        const Vec2 c = cellCentre(place->pos);
        const float y0 = c.y - 1.6f * cell + bob;
        const Color pole = rgba(40, 30, 24);
        canvas.fillRect(c.x, y0, 1, c.y - y0, pole);
        std::vector<Vec2> flag{{c.x + 1.0f, y0}, {c.x + 9.0f, y0 + 3.0f}, {c.x + 1.0f, y0 + 6.0f}};
        canvas.fillPolygon(flag, objective.main ? rgba(240, 196, 64) : rgba(214, 70, 50));
        flag.push_back(flag.front());
        canvas.drawPolyline(flag, pole);
    }
}

void SurveyChart::drawParty() {
    // 9. The party.
    Color partyColor = style.highlight;
    if (!content.config.playerColors.empty()) partyColor = paletteColor(content, content.config.playerColors.front());
    std::vector<Vec2> diamond{{party.x, party.y - 6.0f}, {party.x + 5.0f, party.y}, {party.x, party.y + 6.0f},
                              {party.x - 5.0f, party.y}};
    canvas.fillPolygon(diamond, partyColor);
    diamond.push_back(diamond.front());
    canvas.drawPolyline(diamond, colors.ink);
}

void SurveyChart::drawCompassAndFrame() {
    // 10. The compass of a paper chart.
    if (const Sprite* compass = compassSprite()) {
        canvas.drawSprite(*atlas, *compass, W - 40.0f, 52.0f, 255, white);
        if (uiFont) {
            // Each on a plate of paper, as the places' names are: on the surround neither colour reads.
            const Color paper = withAlpha(colors.paper, 255);
            for (const auto& [label, x, y, ink] : {std::tuple{"HOT", W - 50.0f, 24.0f, rgba(168, 60, 40)},
                                                   std::tuple{"COLD", W - 52.0f, 72.0f, rgba(60, 90, 130)}}) {
                const Rect plate = labelPlate(label, x, y);
                canvas.fillRect(plate.x, plate.y, plate.w, plate.h, paper);
                canvas.drawText(*uiFont, x, y, label, inkOnPaper(ink, paper));
            }
        }
    }

    // 11. The frame.
    canvas.fillRect(0, 0, W, 22, colors.surround);
    canvas.fillRect(0, 22.0f + ah, W, 8, colors.surround);
    canvas.fillRect(0, 22, 10, ah, colors.surround);
    canvas.fillRect(W - 10.0f, 22, 10, ah, colors.surround);
    canvas.drawRect(9, 21, aw + 2.0f, ah + 2.0f, scaleColor(colors.surround, 60));
}

void SurveyChart::drawTitleAndLine() {
    // 12. The title, the party's square and the line under the chart.
    if (!uiFont) return;
    // Lightened (no scan lines here) only as far as it takes to read on the surround.
    const Color title = inkUnderScanlines(scaleColor(colors.paper, 115), withAlpha(colors.surround, 255), Color{0});
    canvas.drawText(*uiFont, 10, 6, survey.name.empty() ? std::string("SURVEY") : survey.name, title);
    const std::string square = squareLabel();
    canvas.drawText(*uiFont, W - 10.0f - static_cast<float>(uiFont->textWidth(square)), 6, square, title);
    std::string line;
    if (hovered) {
        line = hovered->name;
        if (!hovered->description.empty()) line += ": " + hovered->description;
    } else if (travelling(world)) {
        line = "On the road...";
    } else {
        line = "Click a circle to set off, or anywhere to wander. Edges or arrow keys: look around.";
    }
    const float lh = static_cast<float>(uiFont->base.lineHeight);
    const float ly = lineTop();
    canvas.fillRect(10, ly, std::min(static_cast<float>(uiFont->textWidth(line)) + 8.0f, aw), lh + 1.0f,
                    withAlpha(colors.paper, 225));
    canvas.drawText(*uiFont, 14, ly, line, colors.ink);
}

}  // namespace

const SurveyLocation* surveyPlaceAt(const SurveyView& v, const ContentDB& content, const World& world, Vec2 point) {
    if (v.cell <= 0.0f) return nullptr;
    const WorldMapDoc& survey = content.worldMap;
    const ConditionContext context = world.conditionContext(content);
    const SurveyLocation* best = nullptr;
    float bestDistance = 1.5f * v.cell;
    for (const SurveyLocation& location : survey.locations) {
        if (!world.isSurveyLocationShown(survey, location, context)) continue;
        const float cx = (static_cast<float>(location.pos.x) + 0.5f) * v.cell + v.originX;
        const float cy = (static_cast<float>(location.pos.y) + 0.5f) * v.cell + v.originY;
        const float d = std::max(std::fabs(point.x - cx), std::fabs(point.y - cy));
        // Strictly nearer only, so the first listed keeps an exact tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = &location;
        }
    }
    return best;
}

Vec2 surveyTrackerSpot(const SessionView& view, const SurveyView& surveyView, Canvas& canvas, const Font& font,
                       Vec2 size) {
    UiStyle style;
    style.font = &font;
    SurveyView laidOut = surveyView;
    // No time passes and the pointer is nowhere: the view as this frame drew it.
    SurveyChart chart{view, laidOut, canvas, style, Vec2{-1.0f, -1.0f}};
    chart.layOut(0.0);
    const std::vector<Rect> taken = chart.taken();
    const float left = 14.0f;
    const float right = 10.0f + chart.aw - 4.0f - size.x;
    const float top = 26.0f;
    const float bottom = chart.lineTop() - 4.0f - size.y;
    const auto clear = [&](Vec2 at) {
        const Rect around{at.x - 2.0f, at.y - 2.0f, size.x + 4.0f, size.y + 4.0f};
        return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) {
            return around.x < t.x + t.w && t.x < around.x + around.w && around.y < t.y + t.h && t.y < around.y + around.h;
        });
    };
    // A corner of the chart first, then down either side; with no room anywhere the top-left corner.
    for (const Vec2 at : {Vec2{left, top}, Vec2{right, top}, Vec2{left, bottom}, Vec2{right, bottom}})
        if (clear(at)) return at;
    for (float y = top + 1.0f; y < bottom; ++y)
        for (const float x : {left, right})
            if (clear({x, y})) return {x, y};
    return {left, top};
}

void drawSurveyMap(const SessionView& view, SurveyView& surveyView, Canvas& canvas, const UiStyle& style,
                   Vec2 pointer, double frameDt, std::span<const QuestView> objectives) {
    SurveyChart chart{view, surveyView, canvas, style, pointer};
    chart.layOut(frameDt);
    chart.drawPaperAndCells();
    chart.drawGridAndRegions();
    chart.drawRoute();
    chart.drawPlaces();
    chart.drawPennants(objectives);
    chart.drawParty();
    chart.drawPlaceNames();
    chart.drawCompassAndFrame();
    chart.drawTitleAndLine();
}

}  // namespace qm::game
