// The cursor hint: the hover line with the marker label, kept inside the right edge, and the mode badges.
#include "ui/hud/cursor_hint.h"

#include <gtest/gtest.h>

#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

// Drives drawCursorHint with the members below as its input and checks what it records. A test
// changes the pointer, the world, the session or the two strings, calls frame(), which drops the
// old records and draws again, and then looks results up by text or by fill colour. SetUp puts the
// pointer at (100, 100), far enough from the right edge that nothing has to shift.
class CursorHint : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
        point(100, 100);
    }
    void point(float x, float y) {
        pointerState.pendingClick.x = x;
        pointerState.pendingClick.y = y;
    }
    void frame() {
        drawn.clear();
        drawCursorHint(hudView(), pointerState, placing, *canvas, style, hint, label);
    }
    // Finds the box by its fill colour alone, null when none was drawn. The pointer leads into the
    // recorded draws, so fetch it again after each frame().
    const DrawRecord* hintBox() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == Color{0xAA080A0Cu}) return r;
        return nullptr;
    }
    std::string hint = "Talk: ferryman";
    std::string label;
    bool placing = false;
};

TEST_F(CursorHint, TheHintAndTheMarkerLabelStayInsideTheRightEdge) {
    frame();
    ASSERT_NE(text("Talk: ferryman"), nullptr);
    ASSERT_NE(hintBox(), nullptr);
    EXPECT_EQ(hintBox()->rect.h, 12.0f + 4.0f);  // no marker label: one line
    label = "Pay the ferryman";
    // Ten pixels from the edge the box cannot fit beside the pointer, so it must slide left until
    // it ends at 638.
    point(630, 100);
    frame();
    const DrawRecord* shown = text("Pay the ferryman");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->color, style.checkTag);
    const DrawRecord* box = hintBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect.h, 2 * 12.0f + 4.0f);
    EXPECT_EQ(box->rect.x + box->rect.w, 640.0f - 2.0f);
}

TEST_F(CursorHint, NoBoxInAFightOrWhileBusyButTheBadgesShowInAFight) {
    const struct {
        bool fight, busy, placing, survey;
    } hidden[] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                  {false, false, false, true}};
    for (const auto& c : hidden) {
        if (c.fight) world.battle = Battle{};
        session.busy = c.busy;
        placing = c.placing;
        world.onWorldMap = c.survey;
        frame();
        EXPECT_EQ(hintBox(), nullptr);
        // Each row tests one reason on its own, so all four are undone before the next.
        world.battle.reset();
        session.busy = placing = world.onWorldMap = false;
    }
    world.battle = Battle{};
    pointerState.cursorMode = CursorMode::Look;
    frame();
    ASSERT_NE(text("LOOK"), nullptr);
    EXPECT_EQ(text("LOOK")->color, style.checkTag);
    pointerState.cursorMode = CursorMode::Attack;
    point(630, 100);
    frame();
    ASSERT_NE(text("ATTACK"), nullptr);
    EXPECT_EQ(text("ATTACK")->color, style.worldTag);
    // The badge starts 14 px right of the pointer: 630 + 14.
    EXPECT_EQ(text("ATTACK")->rect.x, 644.0f);  // the badge is not kept inside
    session.busy = true;
    frame();
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(CursorHint, NoHintNoBox) {
    hint.clear();
    // A marker label alone draws nothing.
    label = "Pay the ferryman";
    frame();
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
