// The session's facts the HUD's drawers are handed: the hover hint and marker label, the objective box, and
// the join code box the world click copies from.
#include <gtest/gtest.h>

#include <SDL.h>

#include "net/session.h"
#include "tests/app/quest_fixture.h"

namespace qm::game {
namespace {

// Draws one HUD part at a time onto a canvas that records its draws, then checks the records by
// text, colour, rectangle and kind. The frame helpers clear the records first, so a check sees
// just the latest part. The join code test also sends world clicks, placed from the rectangle read
// after a frame has been drawn.
class HudFacts : public test::SessionCanvasTest {
protected:
    void frame(void (Game::*part)(const SessionView&, Canvas&, const UiStyle&)) {
        drawn.clear();
        (game.*part)(game.frameView(*canvas), *canvas, style);
    }
    void frame(void (Game::*part)(Canvas&, const UiStyle&)) {
        drawn.clear();
        (game.*part)(*canvas, style);
    }
};

TEST_F(HudFacts, TheCursorHintShowsTheHoverHintAndTheMarkerLabel) {
    Entity& ferryman = addNpc("ferryman", {2, 2}, 50);
    game.hoveredTile = TilePos{2, 2};
    game.pointer.pendingClick.x = game.pointer.pendingClick.y = 100;
    start(test::makeQuest("q", "Cross", {test::target("yard", "ferryman", "Pay the ferryman")}));
    frame(&Game::drawCursorHint);
    EXPECT_NE(text("Talk: ferryman"), nullptr);
    ASSERT_NE(text("Pay the ferryman"), nullptr);
    EXPECT_EQ(text("Pay the ferryman")->color, style.checkTag);

    // The hovered tile and the quest stay as they were, so hostility alone empties the frame,
    // marker label included.
    ferryman.combat = CombatState{};
    ferryman.combat->hostile = true;  // a hostile character gives no hint
    frame(&Game::drawCursorHint);
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(HudFacts, TheObjectiveBoxIsTheSessionsLayout) {
    std::vector<QuestTarget> targets;
    for (int i = 0; i < 7; ++i) {
        QuestTarget t = test::target("yard", "", "step " + std::to_string(i), {i, 0});
        t.optional = i == 0;
        targets.push_back(t);
    }
    start(test::makeQuest("q", "Do the seven", targets, true));
    const auto box = game.layoutObjectiveBox(*canvas, font);
    ASSERT_TRUE(box.has_value());
    frame(&Game::drawLogBox);
    bool stripe = false;
    // Looks for a strip two units wide down the left edge at the box's full height, wherever it
    // falls in the draw order.
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        stripe = stripe || (r->rect == Rect{box->x, box->y, 2.0f, box->h} && r->color == style.checkTag);
    EXPECT_TRUE(stripe);
    ASSERT_FALSE(box->titleLines.empty());
    EXPECT_EQ(text(box->titleLines[0])->color, style.highlight);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 2u);  // the open optional step: a diamond and its hollow
    // The optional step is drawn with polygons instead, so there is one outline fewer than listed
    // steps.
    EXPECT_EQ(drawn.count(DrawKind::Outline), box->steps.size() - 1);
    EXPECT_EQ(box->more, 2);
    EXPECT_NE(text("+2 more in the log"), nullptr);

    // The banners stack under it.
    game.banners.push_back({"news", Color{0xFF78DC96u}, 0, 0});
    frame(&Game::drawBanners);
    ASSERT_NE(text("news"), nullptr);
    // Banners start 6 below the box but never above 30: a box ending at 50 gives 56, one ending at
    // 20 still gives 30.
    EXPECT_EQ(text("news")->rect.y, std::max(30.0f, box->y + box->h + 6.0f));
}

TEST_F(HudFacts, AClickOnTheJoinCodeBoxCopiesTheCode) {
    addNpc("", {0, 0}, 91);
    game.world.players.push_back({1, 91});
    game.coop.hostSession = std::make_unique<net::HostSession>();
    game.coop.hostJoinCode = "QUIL-7K2M";
    game.capture.frozenClock = 1000;
    frame(&Game::drawJoinCode);
    ASSERT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);
    const Rect box = game.joinCode.joinCodeRect;
    game.clickWorld({box.x + box.w, box.y}, std::nullopt);  // the right edge is outside
    EXPECT_EQ(game.joinCode.joinCodeCopiedAt, 0u);
    game.clickWorld({box.x, box.y}, std::nullopt);
    EXPECT_EQ(game.joinCode.joinCodeCopiedAt, 1000u);
    char* copied = SDL_GetClipboardText();
    // A mismatch here doesn't end the test, so the clipboard text, which SDL hands to the caller,
    // is still freed.
    EXPECT_STREQ(copied, "QUIL-7K2M");
    SDL_free(copied);
    game.capture.frozenClock = 2000;
    game.clickWorld({box.x + 1, box.y + 1}, std::nullopt);
    // The second click at 2000 restarts the time: 4499 is 2499 after it and still reads copied,
    // while 4500 is 2500 after it and reverts.
    game.capture.frozenClock = 4499;
    frame(&Game::drawJoinCode);
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   copied"), nullptr);
    game.capture.frozenClock = 4500;
    frame(&Game::drawJoinCode);
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);

    // One joined peer is enough to hide the box.
    game.coop.hostSession->peers.push_back({});
    frame(&Game::drawJoinCode);
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
