// Banners: how many show, their stamping, fading and place; the objective box's stripe, markers and rows.
#include <gtest/gtest.h>

#include "tests/ui/panels/quest_fixture.h"

namespace qm::game {
namespace {

class Banners : public test::SessionCanvasTest {
protected:
    void push(const std::string& text, int32_t weight = 0) {
        game.banners.push_back({text, Color{0xFF78DC96u}, 0, weight});
    }
    void at(uint64_t ms) {
        game.frozenClock = ms;
        drawn.clear();
        game.drawBanners(*canvas, style);
    }
    std::vector<const DrawRecord*> backgrounds() const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if ((r->color.rgba & 0x00FFFFFFu) == 0x000A0C0Eu) out.push_back(r);
        return out;
    }
};

TEST_F(Banners, ThreeShowAndTheFourthIsStampedWhenOneExpires) {
    for (const char* t : {"one", "two", "three", "four"}) push(t);
    at(1000);
    EXPECT_EQ(backgrounds().size(), 3u);
    EXPECT_EQ(game.banners[3].shownAt, 0u);
    EXPECT_EQ(game.banners[2].shownAt, 1000u);
    at(5500);  // 4500 ms: still there
    EXPECT_EQ(game.banners.size(), 4u);
    at(5501);
    ASSERT_EQ(game.banners.size(), 1u);
    EXPECT_EQ(game.banners[0].text, "four");
    EXPECT_EQ(game.banners[0].shownAt, 5501u);
}

TEST_F(Banners, FadeOverTheLastHalfSecondFromY28) {
    push("fading");
    game.banners[0].shownAt = 750;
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

TEST_F(Banners, ALongTextWrapsAt300AndTheBoxFitsTheWidestLine) {
    push(std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(10, 'c'));
    at(100);
    const auto bg = backgrounds();
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0]->rect.w, 6.0f * 41 + 12.0f);  // "bbb... ccc" is the widest line
    EXPECT_EQ(bg[0]->rect.h, 2.0f * 11 + 2.0f);
    EXPECT_EQ(bg[0]->rect.x, 640.0f - 6.0f * 41 - 18.0f);
}

TEST_F(Banners, TheObjectiveBoxShowsStepsMarkersAndTheHiddenCount) {
    std::vector<QuestTarget> targets;
    for (int i = 0; i < 7; ++i) {
        QuestTarget t = test::target("yard", "", "step " + std::to_string(i), {i, 0});
        t.optional = i == 0;
        targets.push_back(t);
    }
    start(test::makeQuest("q", "Do the seven", targets, true));
    const auto box = game.layoutObjectiveBox(*canvas, font);
    ASSERT_TRUE(box.has_value());
    drawn.clear();
    game.drawLogBox(*canvas, style);
    bool stripe = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        stripe = stripe || (r->rect == Rect{box->x, box->y, 2.0f, box->h} && r->color == style.checkTag);
    EXPECT_TRUE(stripe);
    ASSERT_FALSE(box->titleLines.empty());
    EXPECT_EQ(text(box->titleLines[0])->color, style.highlight);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 2u);  // the open optional step: a diamond and its hollow
    EXPECT_EQ(drawn.count(DrawKind::Outline), box->steps.size() - 1);
    if (box->more > 0) EXPECT_NE(text("+" + std::to_string(box->more) + " more in the log"), nullptr);
    EXPECT_EQ(box->more, 2);
}

}  // namespace
}  // namespace qm::game
