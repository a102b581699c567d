// The rangefinder's zone texts, picture scale, a refused aimed shot and closing when the target goes.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/rangefinder.h"

namespace qm::game {
namespace {

// The defaults leave AP loss and disarming out, so a case names just the effects it is about.
BodyZone zone(int32_t damage, int32_t apLoss = 0, bool disarm = false) {
    BodyZone z;
    z.id = "z";
    z.name = "Zone";
    z.damagePercent = damage;
    z.apLoss = apLoss;
    z.disarm = disarm;
    return z;
}

// 100 percent says nothing. Exact hundreds lose the decimal, as 200 gives "x2", while 105 still
// reads "x1.0" and 125 reads "x1.2", with no rounding up. Several effects are joined in a fixed
// order: damage, AP, disarm.
TEST(Rangefinder, ZoneEffectsRead) {
    const struct {
        BodyZone zone;
        const char* text;
    } cases[] = {
        {zone(100), ""},          {zone(150), "x1.5 dmg"},          {zone(105), "x1.0 dmg"},
        {zone(125), "x1.2 dmg"},  {zone(50), "x0.5 dmg"},           {zone(200), "x2 dmg"},
        {zone(100, 2), "-2 AP"},  {zone(100, 0, true), "disarms"},  {zone(150, 1, true), "x1.5 dmg, -1 AP, disarms"},
    };
    for (const auto& c : cases) EXPECT_EQ(zoneEffectsText(c.zone), c.text) << c.zone.damagePercent;
}

// The 118 limits the width: 50 fits twice (100) but not three times (150). A width of 16 would fit
// seven times and is held to 4, and 300 doesn't fit at all yet still gets 1. The 40 x 200 sprite
// would fit twice by width, so its height brings it down to 1.
TEST(Rangefinder, PictureScaleIsOneToFourAndASizelessSpriteCountsAsTiny) {
    const struct {
        int32_t w, h, k;
    } cases[] = {{16, 40, 4}, {40, 200, 1}, {300, 300, 1}, {0, 0, 4}, {50, 60, 2}};
    for (const auto& c : cases) EXPECT_EQ(pictureScale(118.0f, c.w, c.h), c.k) << c.w << "x" << c.h;
}

class RangefinderScreen : public test::panel::QuestPanelTest {
protected:
    // A battle, a hostile foe and a target id that matches the foe are set up together. The 8
    // action points leave range as the reason for the refusal.
    void SetUp() override {
        QuestPanelTest::SetUp();
        BodyPlan plan;
        plan.id = "body";
        BodyZone head = zone(150);
        head.id = "head";
        head.name = "Head";
        // At (0, 0) the zone's marker falls on the picture's top left corner, which the marker
        // test relies on.
        head.atX = 0;
        head.atY = 0;
        plan.zones = {head};
        content.config.combat.bodyPlans = {plan};
        content.config.sounds.empty = "dry_click";
        Entity& foe = addNpc("foe", {5, 3}, 80);
        foe.combat = CombatState{};
        foe.combat->hostile = true;
        me().combat = CombatState{};
        me().combat->ap = 8;
        world.battle = Battle{};
        session.rangefinderTarget = 80;
    }
    void frame(const UiInput& input = test::drawerInput(-1, -1)) {
        frameOf([&](const SessionView& v) { drawRangefinder(v, *canvas, style, input, *panelSink); });
    }
};

TEST_F(RangefinderScreen, ARefusalIsLoggedAndOutOfSoundsEmptyThenItCloses) {
    frame();
    EXPECT_NE(text("RANGEFINDER"), nullptr);
    EXPECT_NE(text("x1.5 dmg"), nullptr);
    // The only zone's row is the first, at 3 x 12 + 26.
    frame(test::drawerInput(400, 3 * 12 + 26 + 5, true));
    // A target of 0 means the screen is closed; here the refused shot itself resets it.
    EXPECT_EQ(session.rangefinderTarget, 0);
    ASSERT_FALSE(panelSink->lines.empty());
    EXPECT_EQ(panelSink->lines.back(), "Can't: out of range.");
    ASSERT_FALSE(panelSink->sounds.empty());
    EXPECT_EQ(panelSink->sounds.back().first, "dry_click");
    EXPECT_FLOAT_EQ(panelSink->sounds.back().second, 0.7f);
}

TEST_F(RangefinderScreen, ATargetThatDiesClosesItOnTheNextFrame) {
    frame();
    EXPECT_EQ(session.rangefinderTarget, 80);
    // The foe dies between two frames. The next one must notice, reset the target and draw
    // nothing, not even a last picture.
    world.findEntity(80)->combat->dead = true;
    frame();
    EXPECT_EQ(session.rangefinderTarget, 0);
    EXPECT_TRUE(drawn.records.empty());
}

// The box's centre is (200, 151), so its corner is at (170, 91). The marker is 7 x 7 and reaches 3
// pixels to each side of that point.
TEST_F(RangefinderScreen, AMarkerAtTheCornerSitsOnThePictureBoxCorner) {
    frame();
    // Without an atlas the box is 60 x 120 at scale 1, centred on (200, (360 - 58) / 2).
    EXPECT_GT(drawn.countRect(DrawKind::Outline, {170.0f - 3.0f, 91.0f - 3.0f, 7.0f, 7.0f}), 0u);
}

}  // namespace
}  // namespace qm::game
