// The survey map screen: its cell size and scrolling, which place a point picks, the route, region names and
// the party's square, drawn onto a recording canvas.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/survey_map.h"

namespace qm::game {
namespace {

class SurveyMap : public test::DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        world.onWorldMap = true;
        chart(20, 10);
    }
    void chart(int32_t w, int32_t h) {
        content.worldMap.width = w;
        content.worldMap.height = h;
        world.charted.assign(static_cast<std::size_t>(w * h), '#');
    }
    SurveyLocation& addPlace(const std::string& id, TilePos pos) {
        SurveyLocation place;
        place.id = id;
        place.name = "Place " + id;
        place.pos = pos;
        place.map = content.config.startMap;
        content.worldMap.locations.push_back(place);
        return content.worldMap.locations.back();
    }
    void draw() {
        drawn.clear();
        drawSurveyMap(view(), survey, *canvas, style, pointer, frameDt, {});
    }
    Vec2 centre(TilePos p) const {
        return {(static_cast<float>(p.x) + 0.5f) * survey.cell + survey.originX,
                (static_cast<float>(p.y) + 0.5f) * survey.cell + survey.originY};
    }
    const SurveyLocation* placeAt(Vec2 point) const { return surveyPlaceAt(survey, content, world, point); }

    SurveyView survey;
    Vec2 pointer{-1.0f, -1.0f};
    double frameDt = 0.0;
};

TEST_F(SurveyMap, CellSizeFitsTheAreaButNeverBelowTwelve) {
    // The area is 620 x 272 canvas pixels.
    const struct {
        int32_t w, h;
        float cell;
    } cases[] = {{20, 10, 27.0f}, {10, 5, 54.0f}, {100, 60, 12.0f}, {0, 0, 272.0f}};
    for (const auto& c : cases) {
        chart(c.w, c.h);
        draw();
        EXPECT_EQ(survey.cell, c.cell) << c.w << "x" << c.h;
    }
}

TEST_F(SurveyMap, AChartThatFitsStaysCentredAndALargerOneScrollsWithinItsEdges) {
    survey.follow = false;
    survey.scrollX = 99.0f;
    survey.scrollY = -5.0f;
    draw();
    EXPECT_EQ(survey.scrollX, 10.0f);
    EXPECT_EQ(survey.scrollY, 5.0f);
    EXPECT_EQ(survey.originX, 50.0f);  // round(310 + 10 - 10 x 27)

    chart(100, 60);
    survey.scrollX = 50.0f;
    survey.scrollY = 30.0f;
    frameDt = 0.05;
    pointer = {5.0f, 100.0f};  // the left edge, inside the rows: one cell a frame
    draw();
    EXPECT_FLOAT_EQ(survey.scrollX, 49.0f);
    survey.scrollX = 0.0f;  // held at half a view from the edge
    draw();
    EXPECT_FLOAT_EQ(survey.scrollX, 620.0f / 2.0f / 12.0f);
    EXPECT_EQ(survey.originX, 10.0f);

    // Travelling, the view stays on the party and the edge does nothing.
    world.worldPos = {70, 30};
    world.travelCell = TilePos{90, 30};
    draw();
    EXPECT_FLOAT_EQ(survey.scrollX, 70.5f);
}

TEST_F(SurveyMap, APointPicksTheNearerPlaceByTheLargerAxisDistanceAndTheFirstOnATie) {
    addPlace("a", {4, 4});
    addPlace("b", {6, 4});
    EXPECT_EQ(placeAt({100, 100}), nullptr);  // before the first drawing
    draw();
    const float cell = survey.cell;
    const Vec2 a = centre({4, 4});
    const struct {
        Vec2 point;
        const char* place;
    } cases[] = {
        {{a.x + 0.9f * cell, a.y + 0.9f * cell}, "a"},   // a: 0.9 cells; b: 1.1 cells
        {{a.x + 1.1f * cell, a.y}, "b"},
        {{a.x + cell, a.y + 0.2f * cell}, "a"},           // both 1 cell away: the first listed
        {{a.x, a.y + 1.6f * cell}, nullptr},              // too far from both
    };
    for (const auto& c : cases) {
        const SurveyLocation* got = placeAt(c.point);
        EXPECT_EQ(got ? got->id : std::string("none"), c.place ? c.place : "none") << c.point.x << "," << c.point.y;
    }
    // The place under the pointer is named on the line under the chart.
    pointer = a;
    draw();
    EXPECT_TRUE(drewText("Place a"));
}

TEST_F(SurveyMap, TheRouteRegionNamesAndTheSquareLabel) {
    SurveyRegion wide;
    wide.name = "The Wide Moor";
    wide.from = {0, 0};
    wide.to = {12, 5};
    SurveyRegion narrow;
    narrow.name = "The Narrow Fen";
    narrow.from = {14, 0};
    narrow.to = {19, 5};
    content.worldMap.regions = {wide, narrow};
    world.worldPos = {9, 6};
    draw();
    EXPECT_TRUE(drewText("The Wide Moor"));
    EXPECT_FALSE(drewText("The Narrow Fen"));
    EXPECT_TRUE(drewText("Square 3-2"));
    EXPECT_TRUE(drewText("SURVEY"));
    const Color route{0xFF1E2896u};  // (150, 40, 30)
    auto dots = [&] {
        std::size_t n = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill)) n += r->color == route ? 1 : 0;
        return n;
    };
    EXPECT_EQ(dots(), 0u);
    world.travelCell = TilePos{13, 6};  // 4 cells of 27 px: 108 px, 27 steps, dots at 0, 2 ... 26
    draw();
    EXPECT_EQ(dots(), 14u);
    EXPECT_TRUE(drewText("On the road..."));
}

TEST_F(SurveyMap, AnObjectivesMarkerGetsAPennantOverItsPlace) {
    addPlace("a", {4, 4});
    QuestView objective;
    objective.marker = "a";
    objective.main = true;
    const std::vector<QuestView> objectives{objective};
    const Color mainPennant{0xFF40C4F0u};  // (240, 196, 64)
    auto pennants = [&] {
        std::size_t n = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) n += r->color == mainPennant ? 1 : 0;
        return n;
    };
    draw();
    EXPECT_EQ(pennants(), 0u);
    drawn.clear();
    drawSurveyMap(view(), survey, *canvas, style, pointer, frameDt, objectives);
    EXPECT_EQ(pennants(), 1u);
}

// A 200 x 34 objective box on the 27-px chart (x 50 to 590, y 23 to 293, the line under it from y 278) with
// the party in its middle: the first corner that leaves every name and place in sight, else the first free
// place down the left or right side.
TEST_F(SurveyMap, TheObjectiveBoxTakesACornerTheChartLeavesFree) {
    world.worldPos = {10, 5};
    SurveyRegion moor;
    moor.name = "The Wide Moor";  // named at (53, 25), on a plate to y 37
    moor.from = {0, 0};
    moor.to = {12, 5};
    const struct {
        const char* name;
        std::function<void()> add;
        Vec2 spot;
    } cases[] = {
        {"an empty chart: the top-left corner", [] {}, {14, 26}},
        {"a region's name there: the top-right", [&] { content.worldMap.regions.push_back(moor); }, {426, 26}},
        {"a place there: the bottom-left", [&] { addPlace("ne", {18, 1}); }, {14, 240}},
        {"places in both bottom corners: under the region's name", [&] {
             addPlace("sw", {1, 8});
             addPlace("se", {18, 8});
         }, {14, 38}},
    };
    for (const auto& c : cases) {
        c.add();
        draw();
        const Vec2 spot = surveyTrackerSpot(view(), survey, *canvas, font, {200, 34});
        EXPECT_EQ(spot, c.spot) << c.name;
    }
}

}  // namespace
}  // namespace qm::game
