// The stealth strip, the co-op players' edge tags and the host's join code box with its copy click.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/ui/panels/quest_fixture.h"
#include "net/session.h"
#include "ui/hud/watch_and_players.h"

namespace qm::game {
namespace {

TEST(StealthStrip, TextAndColourByChance) {
    const UiStyle style = test::distinctStyle(nullptr);
    EXPECT_EQ(watchedLine("Wardens", -1), "WATCHED: Wardens  \u00b7  nobody's looking");
    EXPECT_EQ(watchedLine("Wardens", 12), "WATCHED: Wardens  \u00b7  12% a step to be seen");
    for (const auto& [chance, warns] : {std::pair{-1, false}, std::pair{0, false}, std::pair{1, true}})
        EXPECT_EQ(watchedColour(chance, style), warns ? Color{0xFF7896F0u} : style.text) << chance;
}

class HudParts : public test::SessionCanvasTest {
protected:
    void frame(void (Game::*part)(Canvas&, const UiStyle&)) {
        drawn.clear();
        (game.*part)(*canvas, style);
    }
    Entity& addPlayer(uint8_t slot, uint32_t id) {
        Entity& e = addNpc("", {0, 0}, id);
        game.world.players.push_back({slot, id});
        return e;
    }
    // Puts the canvas's view so that the entity's tag point lies at `p` on the canvas.
    void viewSo(const Entity& e, Vec2 p) {
        const Vec2 feet = game.entityScreenPos(e);
        game.camera = {feet.x - p.x, feet.y - 20.0f - p.y};
    }
    const DrawRecord* tagBox() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == Color{0xC8080A0Cu}) return r;
        return nullptr;
    }
};

TEST_F(HudParts, InAWatchedZoneWithNobodyLookingTheStripUsesTheTextColour) {
    Zone zone;
    zone.id = "dock";
    zone.from = {0, 0};
    zone.to = {5, 3};
    zone.watchedBy = "wardens";
    yard().zones.push_back(zone);
    FactionDef wardens;
    wardens.id = "wardens";
    wardens.name = "Wardens";
    game.content.factions["wardens"] = wardens;
    frame(&Game::drawStealthMeter);
    const DrawRecord* line = text("WATCHED: Wardens  \u00b7  nobody's looking");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, style.text);
    EXPECT_EQ(line->rect.y, 3.0f);
}

TEST_F(HudParts, TagsPointToPlayersOffScreen) {
    const float A = 360.0f - 66.0f;
    Entity& left = addPlayer(1, 91);
    viewSo(left, {320.0f - 1000.0f, A / 2.0f});
    frame(&Game::drawPlayerTags);
    const DrawRecord* tag = text("< P2");
    ASSERT_NE(tag, nullptr);
    const DrawRecord* box = tagBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rect.x + box->rect.w / 2.0f, 30.0f);

    viewSo(left, {320.0f, A / 2.0f});  // on screen: no tag
    frame(&Game::drawPlayerTags);
    EXPECT_EQ(text("< P2"), nullptr);

    Entity& above = addPlayer(2, 92);
    viewSo(above, {320.0f, -500.0f});
    above.combat = CombatState{};
    above.combat->dead = true;
    frame(&Game::drawPlayerTags);
    EXPECT_NE(text("^ P3 (down)"), nullptr);
    ASSERT_NE(tagBox(), nullptr);
    EXPECT_EQ(tagBox()->rect.y, 8.0f);  // the centre less 14, less half a line
}

TEST_F(HudParts, TheJoinCodeBoxCopiesTheCodeAndSaysSoForTwoAndAHalfSeconds) {
    addPlayer(1, 91);
    game.hostSession = std::make_unique<net::HostSession>();
    game.hostJoinCode = "QUIL-7K2M";
    game.frozenClock = 1000;
    frame(&Game::drawJoinCode);
    ASSERT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);
    const Rect box = game.joinCodeRect;
    game.clickWorld({box.x + box.w, box.y}, std::nullopt);  // the right edge is outside
    EXPECT_EQ(game.joinCodeCopiedAt, 0u);
    game.clickWorld({box.x, box.y}, std::nullopt);
    EXPECT_EQ(game.joinCodeCopiedAt, 1000u);
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "QUIL-7K2M");
    SDL_free(copied);
    game.frozenClock = 2000;
    game.clickWorld({box.x + 1, box.y + 1}, std::nullopt);
    game.frozenClock = 4499;
    frame(&Game::drawJoinCode);
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   copied"), nullptr);
    game.frozenClock = 4500;
    frame(&Game::drawJoinCode);
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);

    game.hostSession->peers.push_back({});
    frame(&Game::drawJoinCode);
    EXPECT_TRUE(drawn.records.empty());
    game.hostSession->peers.clear();
    addPlayer(2, 92);
    addPlayer(3, 93);
    frame(&Game::drawJoinCode);
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
