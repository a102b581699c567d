// The stealth strip, the co-op players' edge tags and the host's join code box.
#include "ui/hud/watch_and_players.h"

#include <gtest/gtest.h>

#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

// Covers three HUD parts: the stealth strip's wording, colour and place, the tags at the screen's
// edge for players out of view, and the join code box. The strip's text and colour are plain
// functions of the chance and need no fixture; the rest is drawn on the recording canvas. Tags
// depend on the feet positions and the camera together, so a helper sets both. The join code
// drawer writes its rectangle back into the state, which the tests read for its place.
TEST(StealthStrip, TextAndColourByChance) {
    const UiStyle style = test::distinctStyle(nullptr);
    EXPECT_EQ(watchedLine("Wardens", -1), "WATCHED: Wardens  \u00b7  nobody's looking");
    EXPECT_EQ(watchedLine("Wardens", 12), "WATCHED: Wardens  \u00b7  12% a step to be seen");
    // Zero still has the plain colour, as -1 does for nobody looking; the warning starts at 1.
    for (const auto& [chance, warns] : {std::pair{-1, false}, std::pair{0, false}, std::pair{1, true}})
        EXPECT_EQ(watchedColour(chance, style), warns ? Color{0xFF7896F0u} : style.text) << chance;
}

class HudParts : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
        session.nowMs = 10000;
    }
    // Keeps feet as long as the player list, since viewSo indexes it by slot: add slots in order
    // and before aiming the view at them. It hides the base fixture's helper of the same name.
    Entity& addPlayer(uint8_t slot, uint32_t id) {
        Entity& e = addNpc("", {0, 0}, id);
        world.players.push_back({slot, id});
        feet.resize(world.players.size());
        return e;
    }
    // Puts the view so that the tag point of the player in `slot` lies at `p` on the canvas.
    void viewSo(uint8_t slot, Vec2 p) {
        // The tag point lies 20 px above the feet. For slot 1 at {320, 147} the feet are {107, 50}
        // and the camera {-213, -117}, and 30 + 117 is 147 again. Moving the camera shifts the
        // other players on the canvas too.
        feet[slot] = {100.0f + 7.0f * slot, 50.0f};
        camera = {feet[slot].x - p.x, feet[slot].y - 20.0f - p.y};
    }
    void tags() {
        drawn.clear();
        drawPlayerTags(hudView(), *canvas, style, feet, camera);
    }
    void joinCode() {
        drawn.clear();
        drawJoinCode(hudView(), state, hostPeers, *canvas, style, tipShown);
    }
    // Finds a tag by its background colour, whatever its text; null means that no tag was drawn.
    const DrawRecord* tagBox() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == Color{0xC8080A0Cu}) return r;
        return nullptr;
    }
    std::vector<Vec2> feet{Vec2{}};
    std::size_t hostPeers = 0;
    Vec2 camera;
    JoinCodeState state;
    bool tipShown = false;
};

TEST_F(HudParts, InAWatchedZoneTheStripNamesTheFactionAndKeepsClearOfTheObjectiveBox) {
    Zone zone;
    zone.id = "dock";
    zone.from = {0, 0};
    zone.to = {5, 3};
    zone.watchedBy = "wardens";
    yard().zones.push_back(zone);
    FactionDef wardens;
    wardens.id = "wardens";
    wardens.name = "Wardens";
    content.factions["wardens"] = wardens;
    const std::string line = "WATCHED: Wardens  \u00b7  nobody's looking";
    // Each call clears the record, so a pointer from an earlier call must not be used after it.
    const auto strip = [&](std::optional<ObjectiveBox> box) {
        drawn.clear();
        drawStealthMeter(hudView(), *canvas, style, box);
        return text(line);
    };
    const DrawRecord* shown = strip(std::nullopt);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->color, style.text);
    EXPECT_EQ(shown->rect.y, 3.0f);

    // A box reaching left over the strip pushes it below; one clear of it to the right does not.
    const float reach = static_cast<float>(font.textWidth(line)) + 26.0f;
    ASSERT_NE(strip(ObjectiveBox{reach - 1, 4, 200, 40}), nullptr);
    // One pixel of overlap is enough: the strip goes 4 px below the box, and the text sits a pixel
    // above the strip's top, at 47. With the box at reach itself it stays at 3.
    EXPECT_EQ(text(line)->rect.y, 4 + 40 + 4 - 1.0f);
    ASSERT_NE(strip(ObjectiveBox{reach, 4, 200, 40}), nullptr);
    EXPECT_EQ(text(line)->rect.y, 3.0f);

    world.onWorldMap = true;
    EXPECT_EQ(strip(std::nullopt), nullptr);
}

TEST_F(HudParts, TagsPointToPlayersOffScreen) {
    const float A = 360.0f - 66.0f;
    addPlayer(1, 91);
    // Level with the middle of the area above the dash and 1000 px to the left, so the arrow
    // points straight left and the tag is held at x 30.
    viewSo(1, {320.0f - 1000.0f, A / 2.0f});
    tags();
    const DrawRecord* tag = text("< P2");
    ASSERT_NE(tag, nullptr);
    const DrawRecord* box = tagBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rect.x + box->rect.w / 2.0f, 30.0f);

    viewSo(1, {320.0f, A / 2.0f});  // on screen: no tag
    tags();
    EXPECT_EQ(text("< P2"), nullptr);

    Entity& above = addPlayer(2, 92);
    viewSo(2, {320.0f, -500.0f});
    // The camera now stands at y 530, so feet at 700 put this tag point at 150, in view.
    feet[1] = {feet[2].x, feet[2].y + 650.0f};  // the second player well on screen
    above.combat = CombatState{};
    above.combat->dead = true;
    tags();
    EXPECT_NE(text("^ P3 (down)"), nullptr);
    EXPECT_EQ(text("< P2"), nullptr);
    ASSERT_NE(tagBox(), nullptr);
    EXPECT_EQ(tagBox()->rect.y, 8.0f);  // the centre less 14, less half a line
}

TEST_F(HudParts, TheJoinCodeBoxSaysCopiedForTwoAndAHalfSeconds) {
    addPlayer(1, 91);
    session.coop.hosting = true;
    session.coop.joinCode = "QUIL-7K2M";
    session.nowMs = 1000;
    // A fresh state doesn't count as copied, though the clock is less than 2500 ms past zero.
    joinCode();
    ASSERT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);
    const float w = static_cast<float>(font.textWidth("JOIN CODE QUIL-7K2M   (click: copy)"));
    EXPECT_EQ(state.joinCodeRect, (Rect{8.0f, 8.0f, w + 10.0f, 12.0f + 6.0f}));

    state.joinCodeCopiedAt = 2000;
    session.nowMs = 4499;
    joinCode();
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   copied"), nullptr);
    session.nowMs = 4500;
    joinCode();
    EXPECT_NE(text("JOIN CODE QUIL-7K2M   (click: copy)"), nullptr);

    // Below the tip box only while a tip shows with a save folder.
    tipShown = true;
    joinCode();
    EXPECT_EQ(state.joinCodeRect.y, 8.0f);
    session.hasSaveFolder = true;
    joinCode();
    EXPECT_EQ(state.joinCodeRect.y, 92.0f);

    // One entry in hostPeers hides the box, and so does a party of four with hostPeers at 0.
    hostPeers = 1;
    joinCode();
    EXPECT_TRUE(drawn.records.empty());
    hostPeers = 0;
    addPlayer(2, 92);
    addPlayer(3, 93);
    joinCode();
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
