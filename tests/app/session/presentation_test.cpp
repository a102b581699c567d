// The presentation record's two shared lifetimes: each reset ends its own members and leaves the rest.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

Presentation filled() {
    Presentation p;
    p.camera = {3.0f, 4.0f};
    p.shake = 2.0f;
    p.particles.push_back({});
    p.floatingTexts.push_back({});
    p.speechBubbles[1] = SpeechBubble{"Hm.", 1, 0};
    p.lastSteps[1] = {};
    p.attackPoses[1] = {};
    p.hitFlinches[1] = {};
    p.deathAnims[1] = {};
    p.drillShots.push_back({});
    p.drillTimers[1] = 5;
    p.drawnBodies.push_back({});
    return p;
}

TEST(PresentationRecord, EachResetEndsOnlyItsOwnLifetime) {
    Presentation p = filled();
    p.forgetAnimations();
    EXPECT_TRUE(p.lastSteps.empty() && p.attackPoses.empty() && p.hitFlinches.empty() && p.deathAnims.empty());
    EXPECT_FALSE(p.particles.empty() || p.floatingTexts.empty() || p.speechBubbles.empty());

    p = filled();
    p.forgetMapEffects();
    EXPECT_TRUE(p.particles.empty() && p.floatingTexts.empty() && p.speechBubbles.empty());
    EXPECT_FALSE(p.lastSteps.empty() || p.attackPoses.empty() || p.hitFlinches.empty() || p.deathAnims.empty());

    // Neither touches what lives as long as the session or is set again each frame.
    p.forgetAnimations();
    EXPECT_EQ(p.camera.x, 3.0f);
    EXPECT_EQ(p.shake, 2.0f);
    EXPECT_EQ(p.drillShots.size(), 1u);
    EXPECT_EQ(p.drillTimers.at(1), 5u);
    EXPECT_EQ(p.drawnBodies.size(), 1u);
}

// A map change empties the seven, but a step that the same event list makes after the change is the new
// map's and stays.
TEST(PresentationRecord, AMapChangeKeepsTheStepsThatFollowItInItsList) {
    Game game = test::makeGame();
    ASSERT_FALSE(game.world.entities.empty());
    const int32_t id = static_cast<int32_t>(game.world.entities[0].id);
    game.presentation = filled();
    game.presentEvents({ev::Moved{id, {0, 0}, {1, 0}}, ev::MapChanged{}, ev::Moved{id, {4, 4}, {5, 4}}});
    ASSERT_EQ(game.presentation.lastSteps.size(), 1u);
    EXPECT_EQ(game.presentation.lastSteps.at(id).to, (TilePos{5, 4}));
    EXPECT_TRUE(game.presentation.attackPoses.empty() && game.presentation.hitFlinches.empty() &&
                game.presentation.deathAnims.empty() && game.presentation.speechBubbles.empty());
    EXPECT_TRUE(game.presentation.floatingTexts.empty());
}

}  // namespace
}  // namespace qm::game
