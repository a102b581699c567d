// Wires and fire played through `update` with a synthetic clock and pointer: the leads and their posts, the
// timer's mark and its tolerance, the striker, the draught, the corner, the bellows and the matches running out.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::test {
namespace {

// Test files are compiled together in batches, so the layout lives in the fixture.
class WiresFireTest : public MinigameTest {
protected:
    // The play area of a named kind.
    static constexpr float kX = 110.0f;
    static constexpr float kY = 36.0f;
    static constexpr float kLeadX = kX + 120.0f;
    static constexpr float kPostX = kX + 300.0f;
    static constexpr Vec2 kDial{kX + 210.0f, kY + 150.0f};
    static constexpr Vec2 kCorner{kX + 250.0f, kY + 132.0f};
    static constexpr float kStrikerY = kY + 219.0f;
    static float leadY(int32_t i) { return kY + 66.0f + 34.0f * static_cast<float>(i); }

    game::MinigameResult step(uint64_t ms, bool held, float x = -1.0f, float y = -1.0f, bool click = false) {
        now += ms;
        return frame(held, x, y, click);
    }
    // Press on a lead's end, carry it to (x, y) and let go there.
    void drag(int32_t lead, float x, float y) {
        step(16, true, kLeadX, leadY(lead), true);
        step(16, true, x, y);
        step(16, false, x, y);
    }
    void wireAll() {
        drag(3, kPostX, leadY(2));
        drag(0, kPostX, leadY(0));
        drag(2, kPostX, leadY(3));
        drag(1, kPostX, leadY(1));
    }
    // A quick stroke along the striker.
    void strike() {
        step(16, true, kX + 30.0f, kStrikerY);
        step(100, true, kX + 100.0f, kStrikerY);
    }
    std::vector<const DrawRecord*> polygonsIn(Color colour) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
            if (r->color == colour) out.push_back(r);
        return out;
    }
    // The far end of a thick line: the middle of its second and third points.
    static Vec2 lineEnd(const DrawRecord& r) {
        return {(r.points[1].x + r.points[2].x) / 2.0f, (r.points[1].y + r.points[2].y) / 2.0f};
    }
    const DrawRecord* instruction() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->rect.x == kX + 10.0f && r->rect.y == kY + 18.0f) return r;
        return nullptr;
    }
};

TEST_F(WiresFireTest, WiresLeadIsCarriedToThePointerAndAWrongPostSpits) {
    start("wires");
    step(16, true, kLeadX + 8.0f, leadY(2) + 8.0f, true);  // 11.3 px from the blue lead's end
    EXPECT_EQ(game->selected, 2);
    step(16, true, 300.0f, 150.0f);
    const std::vector<const DrawRecord*> blue = polygonsIn(game::rgba(70, 110, 200, 255));
    ASSERT_FALSE(blue.empty());
    EXPECT_NEAR(lineEnd(*blue.back()).x, 300.0f, 1e-3f);
    EXPECT_NEAR(lineEnd(*blue.back()).y, 150.0f, 1e-3f);

    // Blue on the tin: a zap, ten sparks from the post in the generator's order, and the lead stays loose.
    game::Minigame twin("wires", "Test", 0, 3, 1000, {});
    step(16, false, kPostX, leadY(2));
    EXPECT_TRUE(asked("zap"));
    EXPECT_FALSE(asked("ui_click"));
    EXPECT_EQ(game->status, "It spits at you. Not that one.");
    EXPECT_EQ(game->slots[2], -1);
    EXPECT_EQ(game->selected, -1);
    ASSERT_EQ(game->sparks.size(), 10u);
    for (const game::Spark& s : game->sparks) {
        const float r1 = twin.random01();
        const float r2 = twin.random01();
        EXPECT_FLOAT_EQ(s.vx, (r1 - 0.5f) * 160.0f);
        EXPECT_NEAR(s.vy, -r2 * 120.0f + 320.0f * 0.016f, 1e-3f);
        EXPECT_NEAR(s.life, 0.35f - 0.016f, 1e-5f);
    }
    EXPECT_EQ(game->rngState, twin.rngState);
}

TEST_F(WiresFireTest, WiresDropsOnlyWithinFourteenPixelsOfAPost) {
    struct Case {
        const char* name;
        float dx, dy;  // from the red lead's own post
        int32_t slot;
    };
    const Case cases[] = {{"on the post", 0.0f, 0.0f, 0},
                          {"14 px off", 14.0f, 0.0f, 0},
                          {"15 px off", 15.0f, 0.0f, -1},
                          {"between two posts", 0.0f, 17.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("wires");
        drag(0, kPostX + c.dx, leadY(0) + c.dy);
        EXPECT_EQ(game->slots[0], c.slot);
        EXPECT_EQ(game->selected, -1);
        EXPECT_EQ(asked("ui_click"), c.slot == 0);
        EXPECT_FALSE(asked("zap"));
    }
}

TEST_F(WiresFireTest, WiresFixedLeadStaysAndTheLastOneStartsTheTimer) {
    MinigameWords words;
    words.plate = "the night bell";
    start("wires", 0, 1000, 3, words);
    drag(3, kPostX, leadY(2));  // green first: any order will do
    EXPECT_EQ(game->slots[3], 2);
    EXPECT_TRUE(asked("ui_click"));

    // A fixed lead cannot be picked up again.
    step(16, true, kLeadX, leadY(3), true);
    EXPECT_EQ(game->selected, -1);
    step(16, false, kPostX, leadY(0));
    EXPECT_EQ(game->slots[3], 2);
    EXPECT_TRUE(sounds.empty());
    // Its wire runs from the lead's end to the post.
    const std::vector<const DrawRecord*> green = polygonsIn(game::rgba(80, 160, 90, 255));
    ASSERT_FALSE(green.empty());
    EXPECT_NEAR(lineEnd(*green.back()).x, kPostX, 1e-3f);
    EXPECT_NEAR(lineEnd(*green.back()).y, leadY(2), 1e-3f);

    drag(2, kPostX, leadY(3));
    drag(0, kPostX, leadY(0));
    EXPECT_EQ(game->stage, 0);
    drag(1, kPostX, leadY(1));
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(game->status, "Wired. Now the timer: wind it to the night bell.");
    // The frame that fixed the last lead still shows the tin, its note and its posts.
    const DrawRecord* tin = drawn.findText("BISCUITS");
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(tin->rect.x, kX + 64.0f - 24.0f);
    EXPECT_EQ(tin->rect.y, kY + 100.0f);
    ASSERT_NE(drawn.findText("EARTH"), nullptr);
    EXPECT_EQ(drawn.findText("EARTH")->rect.x, kX + 314.0f);
    EXPECT_EQ(drawn.findText("EARTH")->rect.y, leadY(3) - 6.0f);
    ASSERT_NE(drawn.findText("NEVER blue to the tin. Green, wherever's left."), nullptr);

    step(16, false);
    ASSERT_NE(instruction(), nullptr);
    EXPECT_EQ(instruction()->text, "Hold on the timer to wind it. Let go on the red: the night bell.");
}

TEST_F(WiresFireTest, WiresTimerSucceedsWithinTheSkillsTolerance) {
    struct Case {
        int32_t skill;
        double tol;
        std::size_t markTriangles;
    };
    const Case cases[] = {{-100, 0.03, 2}, {-30, 0.03, 2}, {0, 0.06, 4}, {20, 0.08, 6}, {40, 0.10, 7}, {100, 0.10, 7}};
    const std::string won = "Wired and set. Walk away. Don't run.";
    const std::string early = "Not yet the shift change. More.";
    const std::string late = "Past it. Wind on round.";
    for (const Case& c : cases) {
        struct Release {
            double wind;
            std::string status;
        };
        const Release releases[] = {{0.75 - c.tol, won},          {0.75 + c.tol, won},  {0.75, won},
                                    {0.75 - c.tol - 0.001, early}, {0.75 + c.tol + 0.001, late},
                                    {0.021, early},               {0.02, ""},           {0.999, late}};
        for (const Release& r : releases) {
            SCOPED_TRACE("skill " + std::to_string(c.skill) + ", wind " + std::to_string(r.wind));
            start("wires", c.skill);
            game->stage = 1;
            game->timer = static_cast<float>(r.wind);
            step(16, false, 10.0f, 10.0f);
            step(16, true, 10.0f, 10.0f);  // held away from the dial: no winding
            EXPECT_EQ(game->timer, static_cast<float>(r.wind));
            step(16, false, 10.0f, 10.0f);
            EXPECT_EQ(game->status, r.status);
            EXPECT_EQ(game->finishedAtMs != 0, r.status == won);
            EXPECT_EQ(game->timer, static_cast<float>(r.wind));  // a miss leaves the hand where it was
        }
        // The red ring spans the tolerance either side of three quarters of a turn.
        const std::vector<const DrawRecord*> mark = polygonsIn(game::rgba(200, 70, 50, 255));
        ASSERT_EQ(mark.size(), c.markTriangles);
        const double from = 2.0 * std::numbers::pi * (0.75 - c.tol) - std::numbers::pi / 2.0;
        const double to = 2.0 * std::numbers::pi * (0.75 + c.tol) - std::numbers::pi / 2.0;
        EXPECT_NEAR(mark.front()->points[1].x, kDial.x + 34.0 * std::cos(from), 1e-3);
        EXPECT_NEAR(mark.front()->points[1].y, kDial.y + 34.0 * std::sin(from), 1e-3);
        EXPECT_NEAR(mark.back()->points[2].x, kDial.x + 34.0 * std::cos(to), 1e-3);
        EXPECT_NEAR(mark.back()->points[2].y, kDial.y + 34.0 * std::sin(to), 1e-3);
    }
}

TEST_F(WiresFireTest, WiresPlayedThroughToAWin) {
    start("wires");
    wireAll();
    ASSERT_EQ(game->stage, 1);
    int32_t beeps = 0;
    for (int32_t i = 0; i < 47; ++i) {  // 47 frames of 50 ms wind 0.752 turns
        EXPECT_EQ(step(50, true, kDial.x + 28.0f, kDial.y + 28.0f), game::kMinigameRunning);  // 39.6 px out
        beeps += asked("one_beep") ? 1 : 0;
    }
    EXPECT_NEAR(game->timer, 0.752f, 1e-4f);
    EXPECT_EQ(beeps, 18);
    EXPECT_EQ(game->count, 18);
    // The hand points a little past nine o'clock.
    const std::vector<const DrawRecord*> hand = polygonsIn(game::rgba(30, 26, 22, 255));
    ASSERT_EQ(hand.size(), 1u);
    const double a = 2.0 * std::numbers::pi * 0.752 - std::numbers::pi / 2.0;
    EXPECT_NEAR(lineEnd(*hand[0]).x, kDial.x + 30.0 * std::cos(a), 1e-2);
    EXPECT_NEAR(lineEnd(*hand[0]).y, kDial.y + 30.0 * std::sin(a), 1e-2);

    EXPECT_EQ(step(50, false, kDial.x, kDial.y), game::kMinigameRunning);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Wired and set. Walk away. Don't run.");
    EXPECT_TRUE(asked("one_clank"));
    EXPECT_EQ(step(1500, false), game::kMinigameRunning);
    EXPECT_EQ(step(1, false), game::kMinigameWon);
}

TEST_F(WiresFireTest, WiresOneLongHoldPassesTheMarkWrapsAndWindsOn) {
    start("wires");
    game->stage = 1;
    step(50, false);
    int32_t beeps = 0;
    int32_t frames = 0;
    while (game->status.empty() && frames < 100) {
        step(50, true, kDial.x, kDial.y);
        beeps += asked("one_beep") ? 1 : 0;
        ++frames;
    }
    EXPECT_EQ(frames, 63);  // 0.016 a frame: over a full turn on the 63rd
    EXPECT_EQ(game->status, "Wound past the stop. Back round to nothing.");
    EXPECT_EQ(game->timer, 0.0f);
    EXPECT_EQ(beeps, 24);
    for (int32_t i = 0; i < 47; ++i) step(50, true, kDial.x, kDial.y);
    EXPECT_EQ(game->finishedAtMs, 0u);
    step(50, false, kDial.x, kDial.y);
    EXPECT_TRUE(game->won);
}

TEST_F(WiresFireTest, FireMatchesGrowWithEveryTwentyPointsOfSkill) {
    const std::pair<int32_t, int32_t> cases[] = {{-100, 5}, {-1, 5}, {0, 5}, {19, 5},  {20, 6},
                                                 {39, 6},   {40, 7}, {99, 9}, {100, 10}, {250, 10}};
    for (const auto& [skill, matches] : cases) {
        SCOPED_TRACE(skill);
        start("fire", skill);
        EXPECT_EQ(game->count, matches);
        frame(false);
        const DrawRecord* label = drawn.findText("MATCHES: " + std::to_string(matches));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->rect.x, kX + 74.0f);
        EXPECT_EQ(label->rect.y, kY + 194.0f);
    }
}

TEST_F(WiresFireTest, FireStrokeLightsOnlyWhenLongAndQuick) {
    struct Case {
        const char* name;
        float length;
        uint64_t ms;
        bool lights;
    };
    const Case cases[] = {{"61 px in 449 ms", 61.0f, 449, true},
                          {"60 px", 60.0f, 100, false},
                          {"61 px in 450 ms", 61.0f, 450, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("fire");
        step(16, true, kX + 40.0f, kStrikerY);
        step(c.ms, true, kX + 40.0f + c.length, kStrikerY);
        EXPECT_EQ(game->stage, c.lights ? 1 : 0);
        EXPECT_EQ(game->count, c.lights ? 4 : 5);
        EXPECT_EQ(asked("burn"), c.lights);
    }

    // A slow stroke stays begun: carrying on does not light it; letting go and striking again does.
    start("fire");
    step(16, true, kX + 30.0f, kStrikerY);
    step(500, true, kX + 100.0f, kStrikerY);
    step(16, true, kX + 139.0f, kStrikerY);
    EXPECT_EQ(game->stage, 0);
    step(16, false, kX + 139.0f, kStrikerY);
    EXPECT_EQ(game->timer, 0.0f);
    strike();
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(game->timer, 6.0f);
    EXPECT_EQ(game->progress, 0.0f);
    EXPECT_EQ(game->status, "It takes. Quick, to the paper.");
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kX + 30.0f, kY + 196.0f, 110.0f, 4.0f}), 1u);

    // Leaving the strip while held neither ends the stroke nor starts a new one.
    start("fire");
    step(16, true, kX + 40.0f, kStrikerY);
    step(100, true, kX + 60.0f, kY + 150.0f);
    step(100, true, kX + 105.0f, kStrikerY);
    EXPECT_EQ(game->stage, 1);
}

TEST_F(WiresFireTest, FireLitMatchBurnsDownOrGoesWithTheDraught) {
    // Not held, it burns for six seconds, draught or not.
    start("fire");
    strike();
    int32_t frames = 0;
    while (game->stage == 1 && frames < 200) {
        step(50, false);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.05, 6.0, 0.051);
    EXPECT_EQ(game->status, "It burns down to your fingers. Another.");
    EXPECT_EQ(game->timer, 0.0f);
    EXPECT_EQ(game->count, 4);
    EXPECT_EQ(game->finishedAtMs, 0u);

    // Held anywhere when the draught blows, it is gone.
    start("fire");
    strike();
    while (now - game->seed < 2099) step(std::min<uint64_t>(10, 2099 - (now - game->seed)), true, 10.0f, 10.0f);
    EXPECT_EQ(game->stage, 1);
    step(1, true, 10.0f, 10.0f);
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(game->status, "The draught has it. Another match.");
    EXPECT_TRUE(asked("one_gust"));
    EXPECT_EQ(game->timer, 0.0f);
}

TEST_F(WiresFireTest, FireCurtainFollowsTheDraughtsCycle) {
    struct Case {
        uint64_t ms;  // since the start
        float lift;
    };
    const Case cases[] = {{0, 0.0f},     {1700, 0.0f},  {1701, 8.0f}, {2099, 8.0f},
                          {2100, 22.0f}, {2599, 22.0f}, {2600, 0.0f}, {4400, 8.0f}};
    const Color curtain = game::rgba(150, 60, 50, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        start("fire");
        now += c.ms;
        frame(false);
        const std::vector<const DrawRecord*> polygons = polygonsIn(curtain);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0]->points[2].x, kX + 402.0f - c.lift);
        EXPECT_EQ(polygons[0]->points[2].y, kY + 104.0f - c.lift / 2.0f);
        EXPECT_EQ(polygons[0]->points[3].x, kX + 328.0f - c.lift);
        const DrawRecord* lifts = drawn.findText("it lifts...");
        EXPECT_EQ(lifts != nullptr, c.lift == 8.0f);
        if (lifts != nullptr) {
            EXPECT_EQ(lifts->color, style.textDim);
        }
    }
}

TEST_F(WiresFireTest, FirePlayedThroughToAWin) {
    start("fire");
    strike();
    // Held on the corner, the paper takes in 1.2 s, well before the draught at 2.1 s.
    int32_t frames = 0;
    while (game->stage == 1 && frames < 100) {
        step(50, true, kCorner.x + 10.0f, kCorner.y + 12.0f);  // 15.6 px off
        ++frames;
    }
    EXPECT_NEAR(frames * 0.05, 1.2, 0.051);
    EXPECT_EQ(game->stage, 2);
    EXPECT_EQ(game->progress, 0.3f);
    EXPECT_TRUE(asked("burn"));
    EXPECT_EQ(game->status, "The corner catches. Now the bellows.");
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kX + 171.0f + 0.95f * 198.0f, kY + 215.0f, (1.0f - 0.95f) * 198.0f, 8.0f}),
              1u);  // the bellows gauge's green zone

    // Each click is 0.09 of heat and six sparks from the fire, drawn in order before the flame's.
    game::Minigame twin = *game;
    step(50, false, 0.0f, 0.0f, true);
    EXPECT_TRUE(asked("one_gust"));
    EXPECT_NEAR(game->progress, 0.3f + 0.09f - 0.12f * 0.05f, 1e-6f);
    std::vector<std::array<float, 3>> draws(6);
    for (std::array<float, 3>& d : draws)
        for (float& r : d) r = twin.random01();
    const bool flame = twin.random01() < 0.6f;
    ASSERT_GE(game->sparks.size(), 6u + (flame ? 1u : 0u));
    const std::size_t first = game->sparks.size() - 6 - (flame ? 1 : 0);
    for (std::size_t k = 0; k < 6; ++k) {
        const game::Spark& s = game->sparks[first + k];
        const auto [r1, r2, r3] = draws[k];
        EXPECT_NEAR(s.x, kX + 250.0f + (r1 - 0.5f) * 40.0f + (r2 - 0.5f) * 60.0f * 0.05f, 1e-3f);
        EXPECT_FLOAT_EQ(s.vx, (r2 - 0.5f) * 60.0f);
        EXPECT_NEAR(s.vy, -r3 * 120.0f - 60.0f + 320.0f * 0.05f, 1e-3f);
        EXPECT_NEAR(s.life, 0.6f - 0.05f, 1e-6f);
    }

    int32_t clicks = 1;
    while (game->finishedAtMs == 0 && clicks < 20) {
        step(50, false, 0.0f, 0.0f, true);
        ++clicks;
    }
    EXPECT_EQ(clicks, 9);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "It catches. A century of debts goes up the flue.");
    EXPECT_TRUE(asked("one_clank"));
    EXPECT_EQ(step(1500, false), game::kMinigameRunning);
    EXPECT_EQ(step(1, false), game::kMinigameWon);
}

TEST_F(WiresFireTest, FireDiesBackWithoutTheBellowsAndStrikesAfresh) {
    start("fire");
    strike();
    while (game->stage == 1) step(50, true, kCorner.x, kCorner.y);
    ASSERT_EQ(game->stage, 2);
    // The glow of the fire follows its heat.
    const std::vector<const DrawRecord*> glows = drawn.of(DrawKind::Glow);
    ASSERT_FALSE(glows.empty());
    EXPECT_EQ(glows[0]->color, game::rgba(255, 140, 40, 150));

    // 0.3 of heat lasts 2.5 s; the player waits on the striker.
    int32_t frames = 0;
    while (game->stage == 2 && frames < 100) {
        step(50, true, kX + 40.0f, kStrikerY);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.05, 2.5, 0.051);
    EXPECT_EQ(game->status, "It dies back to smoke. Another match.");
    EXPECT_EQ(game->finishedAtMs, 0u);
    EXPECT_EQ(game->count, 4);
    // Still held, a quick stroke lights the next match: the old match's seconds are no stroke.
    step(16, true, kX + 40.0f, kStrikerY);
    step(100, true, kX + 105.0f, kStrikerY);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(game->count, 3);
    EXPECT_EQ(game->progress, 0.0f);
}

TEST_F(WiresFireTest, FireRunsOutOfMatches) {
    // Every match lost to the draught: the last loss fails at once.
    start("fire", 19);
    for (int32_t match = 5; match >= 1; --match) {
        SCOPED_TRACE(match);
        ASSERT_EQ(game->finishedAtMs, 0u);
        step(16, false);
        strike();
        ASSERT_EQ(game->stage, 1);
        EXPECT_EQ(game->count, match - 1);
        while (game->stage == 1) step(25, true, 10.0f, 10.0f);
        EXPECT_TRUE(asked("one_gust"));
    }
    EXPECT_FALSE(game->won);
    EXPECT_NE(game->finishedAtMs, 0u);
    EXPECT_EQ(game->status, "Out of matches.");
    EXPECT_TRUE(asked("ui_error"));
    EXPECT_EQ(step(1500, false), game::kMinigameRunning);
    EXPECT_EQ(step(1, false), game::kMinigameLost);

    // The last match burnt down.
    start("fire");
    game->count = 1;
    strike();
    while (game->stage == 1) step(50, false);
    EXPECT_EQ(game->status, "Out of matches.");
    EXPECT_NE(game->finishedAtMs, 0u);

    // The fire dying on the last match.
    start("fire");
    game->count = 1;
    strike();
    while (game->stage == 1) step(50, true, kCorner.x, kCorner.y);
    ASSERT_EQ(game->stage, 2);
    EXPECT_EQ(game->finishedAtMs, 0u);
    while (game->stage == 2) step(50, false);
    EXPECT_EQ(game->status, "Out of matches.");
    EXPECT_FALSE(game->won);
    EXPECT_NE(game->finishedAtMs, 0u);
}

TEST_F(WiresFireTest, InstructionLineIsTheHintInEveryStage) {
    struct Case {
        const char* kind;
        int32_t stage;
        const char* own;
    };
    const Case cases[] = {
        {"wires", 0, "Drag each lead to its post, as the note says."},
        {"wires", 1, "Hold on the timer to wind it. Let go on the red: the shift change."},
        {"fire", 0, "Drag across the striker, quick, to strike a match."},
        {"fire", 1, "Hold it to the corner. Pull back when the curtain lifts."},
        {"fire", 2, "Work the bellows (click) till it catches."},
    };
    for (const Case& c : cases) {
        for (const bool hinted : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + " stage " + std::to_string(c.stage) + (hinted ? " hinted" : ""));
            MinigameWords words;
            if (hinted) words.hint = "Mind the gap.";
            start(c.kind, 0, 1000, 3, words);
            game->stage = c.stage;
            game->timer = 3.0f;     // a lit match with time left
            game->progress = 0.5f;  // a fire that has not died
            frame(false);
            ASSERT_EQ(game->stage, c.stage);
            ASSERT_NE(instruction(), nullptr);
            EXPECT_EQ(instruction()->text, hinted ? "Mind the gap." : c.own);
            EXPECT_EQ(instruction()->color, style.text);
        }
    }
}

}  // namespace
}  // namespace qm::test
