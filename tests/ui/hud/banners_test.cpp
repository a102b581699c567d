// Banners: how many show, their stamping, fading and place; the objective box's stripe, markers and rows.
#include "ui/hud/banners.h"

#include <gtest/gtest.h>

#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

class Banners : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
    }
    void push(const std::string& text, int32_t weight = 0) {
        banners.push_back({text, Color{0xFF78DC96u}, 0, weight});
    }
    void at(uint64_t ms) {
        session.nowMs = ms;
        drawn.clear();
        drawBanners(hudView(), banners, *canvas, style, objectiveBox, talkWatch);
    }
    std::vector<const DrawRecord*> backgrounds() const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if ((r->color.rgba & 0x00FFFFFFu) == 0x000A0C0Eu) out.push_back(r);
        return out;
    }
    std::vector<Banner> banners;
    std::optional<ObjectiveBox> objectiveBox;
    Rect talkWatch;
};

TEST_F(Banners, ThreeShowAndTheFourthIsStampedWhenOneExpires) {
    for (const char* t : {"one", "two", "three", "four"}) push(t);
    at(1000);
    EXPECT_EQ(backgrounds().size(), 3u);
    EXPECT_EQ(banners[3].shownAt, 0u);
    EXPECT_EQ(banners[2].shownAt, 1000u);
    at(5500);  // 4500 ms: still there
    EXPECT_EQ(banners.size(), 4u);
    at(5501);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].text, "four");
    EXPECT_EQ(banners[0].shownAt, 5501u);
}

TEST_F(Banners, FadeOverTheLastHalfSecondFromY28) {
    push("fading");
    banners[0].shownAt = 750;
    at(5000);  // 4250 ms after stamping
    const auto bg = backgrounds();
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0]->color.a(), 105);
    EXPECT_EQ(bg[0]->rect.y, 28.0f);
    const DrawRecord* line = text("fading");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color.a(), 127);
    EXPECT_EQ(line->color.rgba & 0x00FFFFFFu, 0x0078DC96u);
}

// Under the other player's talk when it is drawn, else under the objective box, never above y 30.
TEST_F(Banners, TheyStackUnderTheTalkWatchElseUnderTheObjectiveBox) {
    push("placed");
    const struct {
        const char* name;
        std::optional<ObjectiveBox> box;
        Rect talk;
        float top;
    } cases[] = {
        {"a low box", ObjectiveBox{400, 4, 200, 60}, {}, 4 + 60 + 6 - 2},
        {"a short box", ObjectiveBox{400, 4, 200, 10}, {}, 30 - 2},
        {"the talk watch first", ObjectiveBox{400, 4, 200, 60}, {420, 8, 214, 100}, 8 + 100 + 4 - 2},
    };
    for (const auto& c : cases) {
        objectiveBox = c.box;
        talkWatch = c.talk;
        at(100);
        const auto bg = backgrounds();
        ASSERT_EQ(bg.size(), 1u) << c.name;
        EXPECT_EQ(bg[0]->rect.y, c.top) << c.name;
    }
}

TEST_F(Banners, ALongTextWrapsAt300AndTheBoxFitsTheWidestLine) {
    push(std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(10, 'c'));
    at(100);
    const auto bg = backgrounds();
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0]->rect.w, 6.0f * 41 + 12.0f);  // "bbb... ccc" is the widest line
    EXPECT_EQ(bg[0]->rect.h, 2.0f * 12 + 3.0f);  // a whole line height each
    EXPECT_EQ(bg[0]->rect.x, 640.0f - 6.0f * 41 - 18.0f);
}

// The box as the session lays out a main objective of seven steps, the first optional: five shown, two more.
TEST_F(Banners, TheObjectiveBoxShowsStepsMarkersAndTheHiddenCount) {
    ObjectiveBox box{500, 4, 130, 12 * 7 + 4};
    box.titleLines = {"> Do the seven"};
    box.main = true;
    for (int i = 0; i < 5; ++i) box.steps.push_back({"step " + std::to_string(i), false, i == 0});
    box.more = 2;
    drawn.clear();
    drawLogBox(*canvas, style, box);
    bool stripe = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        stripe = stripe || (r->rect == Rect{box.x, box.y, 2.0f, box.h} && r->color == style.checkTag);
    EXPECT_TRUE(stripe);
    EXPECT_EQ(text(box.titleLines[0])->color, style.highlight);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 2u);  // the open optional step: a diamond and its hollow
    EXPECT_EQ(drawn.count(DrawKind::Outline), box.steps.size() - 1);
    EXPECT_NE(text("+2 more in the log"), nullptr);

    drawn.clear();
    drawLogBox(*canvas, style, std::nullopt);
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
