// The survey map screen: its cell size and scrolling, which place a point picks, clicks that set off, the
// route, region names and the party's square, drawn onto a recording canvas.
#include <gtest/gtest.h>

#include "tests/ui/screens/screen_fixture.h"

namespace qm::game {
namespace {

class SurveyMap : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g().world.onWorldMap = true;
        chart(20, 10);
    }
    void chart(int32_t w, int32_t h) {
        g().content.worldMap.width = w;
        g().content.worldMap.height = h;
        g().world.charted.assign(static_cast<std::size_t>(w * h), '#');
    }
    SurveyLocation& addPlace(const std::string& id, TilePos pos) {
        SurveyLocation place;
        place.id = id;
        place.name = "Place " + id;
        place.pos = pos;
        place.map = g().content.config.startMap;
        g().content.worldMap.locations.push_back(place);
        return g().content.worldMap.locations.back();
    }
    void draw() {
        drawn.clear();
        g().drawSurveyMap(*canvas);
    }
    Vec2 centre(TilePos p) {
        const SurveyView& v = g().surveyView;
        return {(static_cast<float>(p.x) + 0.5f) * v.cell + v.originX, (static_cast<float>(p.y) + 0.5f) * v.cell + v.originY};
    }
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
        EXPECT_EQ(g().surveyView.cell, c.cell) << c.w << "x" << c.h;
    }
}

TEST_F(SurveyMap, AChartThatFitsStaysCentredAndALargerOneScrollsWithinItsEdges) {
    g().surveyView.follow = false;
    g().surveyView.scrollX = 99.0f;
    g().surveyView.scrollY = -5.0f;
    draw();
    EXPECT_EQ(g().surveyView.scrollX, 10.0f);
    EXPECT_EQ(g().surveyView.scrollY, 5.0f);
    EXPECT_EQ(g().surveyView.originX, 50.0f);  // round(310 + 10 - 10 x 27)

    chart(100, 60);
    g().surveyView.scrollX = 50.0f;
    g().surveyView.scrollY = 30.0f;
    g().frameDt = 0.05;
    g().pendingClick.x = 5.0f;  // the left edge, inside the rows: one cell a frame
    g().pendingClick.y = 100.0f;
    draw();
    EXPECT_FLOAT_EQ(g().surveyView.scrollX, 49.0f);
    g().surveyView.scrollX = 0.0f;  // held at half a view from the edge
    draw();
    EXPECT_FLOAT_EQ(g().surveyView.scrollX, 620.0f / 2.0f / 12.0f);
    EXPECT_EQ(g().surveyView.originX, 10.0f);

    // Travelling, the view stays on the party and the edge does nothing.
    g().world.worldPos = {70, 30};
    g().world.travelCell = TilePos{90, 30};
    draw();
    EXPECT_FLOAT_EQ(g().surveyView.scrollX, 70.5f);
}

TEST_F(SurveyMap, APointPicksTheNearerPlaceByTheLargerAxisDistanceAndTheFirstOnATie) {
    addPlace("a", {4, 4});
    addPlace("b", {6, 4});
    EXPECT_EQ(g().surveyPlaceAt({100, 100}), nullptr);  // before the first drawing
    draw();
    const float cell = g().surveyView.cell;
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
        const SurveyLocation* got = g().surveyPlaceAt(c.point);
        EXPECT_EQ(got ? got->id : std::string("none"), c.place ? c.place : "none") << c.point.x << "," << c.point.y;
    }
}

TEST_F(SurveyMap, ClicksSetOffForAPlaceOrACellAndTheViewFollowsAgain) {
    addPlace("a", {4, 4});
    EXPECT_EQ(g().clickSurveyMap({100, 100}).reason, "nothing there");
    draw();
    g().surveyView.follow = false;
    EXPECT_TRUE(g().clickSurveyMap(centre({4, 4})).ok);
    EXPECT_EQ(g().world.travelTarget, "a");
    EXPECT_TRUE(g().surveyView.follow);

    g().surveyView.follow = false;
    const Vec2 empty = centre({12, 7});
    EXPECT_TRUE(g().clickSurveyMap({empty.x + 3.0f, empty.y - 3.0f}).ok);
    EXPECT_EQ(g().world.travelCell, (TilePos{12, 7}));
    EXPECT_TRUE(g().world.travelTarget.empty());
    EXPECT_TRUE(g().surveyView.follow);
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
    g().content.worldMap.regions = {wide, narrow};
    g().world.worldPos = {9, 6};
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
    g().world.travelCell = TilePos{13, 6};  // 4 cells of 27 px: 108 px, 27 steps, dots at 0, 2 ... 26
    draw();
    EXPECT_EQ(dots(), 14u);
    EXPECT_TRUE(drewText("On the road..."));
}

}  // namespace
}  // namespace qm::game
