// Placement hints, the group-exit countdown and the say line.
#include "ui/hud/pointer_and_notices.h"

#include <gtest/gtest.h>

#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

// Checks three HUD notices by running their drawers on a recording canvas and reading back the
// texts and fills. The helpers clear the record before each draw, so a check sees one call, and a
// record pointer must not be kept past the next draw. The placement drawer also changes the state
// it is given, which the tests read afterwards. Clock and tick are set by hand, so countdown and
// blink can be checked at exact moments.
class Notices : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
        session.nowMs = 10000;
    }
    int32_t rotateKey = 0;
    // Serves drawers that need just the view, the canvas and the style; the say line and placement
    // take state of their own.
    void frame(void (*part)(const SessionView&, Canvas&, const UiStyle&)) {
        drawn.clear();
        part(hudView(), *canvas, style);
    }
    void sayLine() {
        drawn.clear();
        drawSayLine(hudView(), sayLineState, *canvas, style);
    }
    void placement() {
        drawn.clear();
        drawPlacementMode(hudView(), placementState, rotateKey, *canvas, style);
    }
    MapDoc& addMap(const std::string& id, const std::string& name) {
        MapDoc& map = content.maps[id];
        map.id = id;
        map.name = name;
        return map;
    }
    // Keeps the order of drawing, so tests can index the lines and a missing or extra one changes
    // the size.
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
    content.items["lamp"] = lamp;
    placementState.placementMode = true;
    placementState.placementItem = "lamp";
    placementState.placementMap = "yard";
    rotateKey = SDLK_r;
    placement();
    auto lines = boxLines();
    ASSERT_EQ(lines.size(), 2u);  // no tile under the mouse: no third line
    EXPECT_EQ(lines[0], "Setting down: Lamp");
    EXPECT_EQ(lines[1], "Click a spot. R turns it. Right-click: back in the pack.");
    session.hoveredTile = TilePos{2, 2};
    placement();
    lines = boxLines();
    ASSERT_EQ(lines.size(), 3u);
    // rfind from position 0 is a prefix test: the reason that follows is left open.
    EXPECT_EQ(lines[2].rfind("Not there: ", 0), 0u);
    EXPECT_EQ(lines[2].back(), '.');
    EXPECT_EQ(text(lines[2])->color, style.worldTag);

    // The drawer itself notices the fight: the same call clears the state and draws nothing.
    world.battle = Battle{};
    placement();
    EXPECT_FALSE(placementState.placementMode);  // placement ends, with nothing left in hand
    EXPECT_EQ(placementState.placementItem, "");
    EXPECT_TRUE(drawn.records.empty());

    world.battle.reset();
    // The mode is on again with no item in hand, which selects the decorating text; the hovered
    // tile adds no third line then.
    placementState.placementMode = true;
    placement();
    EXPECT_TRUE(placementState.placementMode);
    EXPECT_EQ(boxLines(), (std::vector<std::string>{"Decorating", "Click something of yours to move it. Right-click when you're done."}));
    placementState.placementMap = "elsewhere";
    placement();
    EXPECT_FALSE(placementState.placementMode);
}

TEST_F(Notices, TheGroupExitCountsDownInWholeSeconds) {
    world.players.push_back({1, 0});
    addMap("shed", "The Shed");
    MapExit exit;
    exit.pos = {5, 1};
    exit.targetMap = "shed";
    yard().exits.push_back(exit);
    content.config.simHz = 30;
    content.config.coopExitWait = 20;
    // A wait of 20 s at 30 ticks is 600 ticks, from tick 100 to 700. At 131 there are 569 left,
    // 18.97 s, rounded up to 19; at 699 the last tick still reads 1.
    world.departure = Departure{1, {5, 1}, 100};
    const struct {
        uint64_t tick;
        const char* line;
    } cases[] = {{131, "Everyone goes in 19."}, {699, "Everyone goes in 1."}, {700, "Going."}, {900, "Going."}};
    for (const auto& c : cases) {
        world.tick = c.tick;
        frame(drawGroupExit);
        EXPECT_EQ(boxLines(), (std::vector<std::string>{"Player 2 is at the exit to The Shed.", c.line})) << c.tick;
    }
    world.departure->player = 0;
    // At tick 900 the wait is over, yet an open conversation holds the group, and its line
    // replaces the countdown's.
    world.conversation = Conversation{};
    frame(drawGroupExit);
    EXPECT_EQ(boxLines(), (std::vector<std::string>{"You're at the exit to The Shed.", "Everyone goes once the talking's done."}));
    content.config.coopExitWait = 0;
    world.conversation.reset();
    world.tick = 100;
    frame(drawGroupExit);
    EXPECT_EQ(boxLines().back(), "Going.");
}

TEST_F(Notices, TheSayLineBoxFitsItsTextUpTo420) {
    panels.chatOpen = true;
    sayLineState.chatText = "hello there";
    session.nowMs = 0;
    sayLine();
    ASSERT_NE(text("Say: hello there_"), nullptr);
    bool sized = false;
    // The 17 characters take 6 px each, 102 in all, so the box is 118 px wide with its padding.
    const float w = static_cast<float>(font.textWidth("Say: hello there_")) + 16.0f;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill)) sized = sized || (r->rect.x == 8.0f && r->rect.w == w);
    EXPECT_TRUE(sized);
    session.nowMs = 400;
    sayLine();
    EXPECT_NE(text("Say: hello there "), nullptr);  // the cursor blinks
    sayLineState.chatText = std::string(150, 'x');
    sayLine();
    bool capped = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill)) capped = capped || (r->rect.x == 8.0f && r->rect.w == 420.0f);
    EXPECT_TRUE(capped);
}

}  // namespace
}  // namespace qm::game
