// Placement hints, the group-exit countdown and the say line.
#include <gtest/gtest.h>

#include "tests/ui/panels/quest_fixture.h"

namespace qm::game {
namespace {

class Notices : public test::SessionCanvasTest {
protected:
    void frame(void (Game::*part)(Canvas&, const UiStyle&)) {
        drawn.clear();
        (game.*part)(*canvas, style);
    }
    std::vector<std::string> boxLines() const {
        std::vector<std::string> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Text)) out.push_back(r->text);
        return out;
    }
};

TEST_F(Notices, PlacementShowsWhyNotAndEndsOnAFightOrAnotherMap) {
    ItemDef lamp;
    lamp.id = "lamp";
    lamp.name = "Lamp";
    game.content.items["lamp"] = lamp;
    game.placementMode = true;
    game.placementItem = "lamp";
    game.placementMap = "yard";
    frame(&Game::drawPlacementMode);
    auto lines = boxLines();
    ASSERT_EQ(lines.size(), 2u);  // no tile under the mouse: no third line
    EXPECT_EQ(lines[0], "Setting down: Lamp");
    EXPECT_EQ(lines[1].rfind("Click a spot. ", 0), 0u);
    game.hoveredTile = TilePos{2, 2};
    frame(&Game::drawPlacementMode);
    lines = boxLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("Not there: ", 0), 0u);
    EXPECT_EQ(lines[2].back(), '.');
    EXPECT_EQ(text(lines[2])->color, style.worldTag);

    game.world.battle = Battle{};
    frame(&Game::drawPlacementMode);
    EXPECT_FALSE(game.placementMode);
    EXPECT_EQ(game.placementItem, "");
    EXPECT_TRUE(drawn.records.empty());

    game.world.battle.reset();
    game.placementMode = true;
    game.placementItem.clear();
    frame(&Game::drawPlacementMode);
    EXPECT_EQ(boxLines(), (std::vector<std::string>{"Decorating", "Click something of yours to move it. Right-click when you're done."}));
    game.placementMap = "elsewhere";
    frame(&Game::drawPlacementMode);
    EXPECT_FALSE(game.placementMode);
}

TEST_F(Notices, TheGroupExitCountsDownInWholeSeconds) {
    game.world.players.push_back({1, 0});
    addMap("shed", "The Shed");
    MapExit exit;
    exit.pos = {5, 1};
    exit.targetMap = "shed";
    yard().exits.push_back(exit);
    game.content.config.simHz = 30;
    game.content.config.coopExitWait = 20;
    game.world.departure = Departure{1, {5, 1}, 100};
    const struct {
        uint64_t tick;
        const char* line;
    } cases[] = {{131, "Everyone goes in 19."}, {699, "Everyone goes in 1."}, {700, "Going."}, {900, "Going."}};
    for (const auto& c : cases) {
        game.world.tick = c.tick;
        frame(&Game::drawGroupExit);
        EXPECT_EQ(boxLines(), (std::vector<std::string>{"Player 2 is at the exit to The Shed.", c.line})) << c.tick;
    }
    game.world.departure->player = 0;
    game.world.conversation = Conversation{};
    frame(&Game::drawGroupExit);
    EXPECT_EQ(boxLines(), (std::vector<std::string>{"You're at the exit to The Shed.", "Everyone goes once the talking's done."}));
    game.content.config.coopExitWait = 0;
    game.world.conversation.reset();
    game.world.tick = 100;
    frame(&Game::drawGroupExit);
    EXPECT_EQ(boxLines().back(), "Going.");
}

TEST_F(Notices, TheSayLineBoxFitsItsTextUpTo420) {
    game.panels.chatOpen = true;
    game.chatText = "hello there";
    game.frozenClock = 0;
    frame(&Game::drawSayLine);
    ASSERT_NE(text("Say: hello there_"), nullptr);
    bool sized = false;
    const float w = static_cast<float>(font.textWidth("Say: hello there_")) + 16.0f;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill)) sized = sized || (r->rect.x == 8.0f && r->rect.w == w);
    EXPECT_TRUE(sized);
    game.frozenClock = 400;
    frame(&Game::drawSayLine);
    EXPECT_NE(text("Say: hello there "), nullptr);  // the cursor blinks
    game.chatText = std::string(150, 'x');
    frame(&Game::drawSayLine);
    bool capped = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill)) capped = capped || (r->rect.x == 8.0f && r->rect.w == 420.0f);
    EXPECT_TRUE(capped);
}

}  // namespace
}  // namespace qm::game
