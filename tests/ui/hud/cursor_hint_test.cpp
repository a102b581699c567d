// The cursor hint: the hover line with the marker label, kept inside the right edge, and the mode badges.
#include <gtest/gtest.h>

#include "tests/ui/panels/quest_fixture.h"

namespace qm::game {
namespace {

class CursorHint : public test::SessionCanvasTest {
protected:
    void SetUp() override {
        SessionCanvasTest::SetUp();
        addNpc("ferryman", {2, 2}, 50);
        game.hoveredTile = TilePos{2, 2};
        point(100, 100);
    }
    void point(float x, float y) {
        game.pendingClick.x = x;
        game.pendingClick.y = y;
    }
    void frame() {
        drawn.clear();
        game.drawCursorHint(*canvas, style);
    }
    const DrawRecord* hintBox() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == Color{0xAA080A0Cu}) return r;
        return nullptr;
    }
};

TEST_F(CursorHint, TheHintAndTheMarkerLabelStayInsideTheRightEdge) {
    frame();
    ASSERT_NE(text("Talk: ferryman"), nullptr);
    ASSERT_NE(hintBox(), nullptr);
    EXPECT_EQ(hintBox()->rect.h, 12.0f + 4.0f);  // no marker label: one line
    start(test::makeQuest("q", "Cross", {test::target("yard", "ferryman", "Pay the ferryman")}));
    point(630, 100);
    frame();
    const DrawRecord* label = text("Pay the ferryman");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, style.checkTag);
    const DrawRecord* box = hintBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect.h, 2 * 12.0f + 4.0f);
    EXPECT_EQ(box->rect.x + box->rect.w, 640.0f - 2.0f);
}

TEST_F(CursorHint, NoBoxInAFightOrWithAPanelOpenButTheBadgesShowInAFight) {
    const struct {
        bool fight, panel, placing;
    } hidden[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& c : hidden) {
        if (c.fight) game.world.battle = Battle{};
        game.panels.inventoryOpen = c.panel;
        game.placementMode = c.placing;
        frame();
        EXPECT_EQ(hintBox(), nullptr);
        game.world.battle.reset();
        game.panels.inventoryOpen = game.placementMode = false;
    }
    game.world.battle = Battle{};
    game.cursorMode = CursorMode::Look;
    frame();
    ASSERT_NE(text("LOOK"), nullptr);
    EXPECT_EQ(text("LOOK")->color, style.checkTag);
    game.cursorMode = CursorMode::Attack;
    point(630, 100);
    frame();
    ASSERT_NE(text("ATTACK"), nullptr);
    EXPECT_EQ(text("ATTACK")->color, style.worldTag);
    EXPECT_EQ(text("ATTACK")->rect.x, 644.0f);  // the badge is not kept inside
    game.panels.inventoryOpen = true;
    frame();
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(CursorHint, AHostileCharacterGivesNoHint) {
    Entity& ferryman = *game.world.findEntity(50);
    ferryman.combat = CombatState{};
    ferryman.combat->hostile = true;
    frame();
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
