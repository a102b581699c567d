// The frame every minigame shares: how it is set up, how its clock steps, when an outcome is handed over and
// with which sound, leaving, the shout bands and the sparks' cap.
#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::test {
namespace {

using game::Minigame;

// Builds a game without drawing it. The seed comes before the hold here but after it in the
// constructor, so take care when passing both.
Minigame made(const std::string& kind, int32_t skill = 0, uint64_t seed = 77, int32_t hold = 3) {
    return Minigame(kind, "t", skill, hold, seed, MinigameWords{});
}

// Skill is held to -100..100 and the hold to at least one second, so zero or negative seconds
// can't reach the division that fills the bar.
TEST(MinigameSetUp, ClampsTheSkillAndTheHold) {
    EXPECT_EQ(made("", 150).skillModifier, 100);
    EXPECT_EQ(made("", -250).skillModifier, -100);
    EXPECT_EQ(made("", 0, 1, 0).holdSeconds, 1);
    EXPECT_EQ(made("", 0, 1, -4).holdSeconds, 1);
    EXPECT_EQ(made("", 0, 1, 7).holdSeconds, 7);
}

// Two games built from the same kind and seed must agree. The loop also checks what makes a deal
// playable: a code of four different digits from 1 to 6, and valves that are an ordering of 0 to
// 3.
TEST(MinigameSetUp, TheSameKindAndSeedDealTheSameAndACodeHasFourDifferentDigits) {
    for (uint64_t seed : {1ull, 77ull, 123456789ull, 0xFFFFFFFFFFull}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(made("valves", 0, seed).values, made("valves", 0, seed).values);
        EXPECT_EQ(made("dice", 0, seed).heavier, made("dice", 0, seed).heavier);
        const Minigame code = made("code", 0, seed);
        EXPECT_EQ(code.values, made("code", 0, seed).values);
        ASSERT_EQ(code.values.size(), 4u);
        EXPECT_EQ(std::set<int32_t>(code.values.begin(), code.values.end()).size(), 4u);
        for (int32_t d : code.values) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 6);
        }
        // Sorting a copy turns any valid ordering into 0, 1, 2, 3, so a repeated or missing valve
        // shows at once.
        std::vector<int32_t> order = made("valves", 0, seed).values;
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
    }
    // Different seeds do deal differently, somewhere.
    std::set<std::vector<int32_t>> codes;
    for (uint64_t seed = 1; seed < 40; ++seed) codes.insert(made("code", 0, seed * 1000).values);
    // There are 6 x 5 x 4 x 3 = 360 possible codes, so some of the 39 seeds may share one; the
    // bound leaves room for that while still catching a seed that is ignored.
    EXPECT_GT(codes.size(), 10u);
}

// The rows fit 5 + skill / 10 held to 2..9 for the code, 6 + skill held to 3..10 for the dice, and
// 5 + skill / 20 with a floor of 5 for the fire. Division cuts towards zero: -29 / 10 is -2 and
// gives 3 tries, while -30 gives 2.
TEST(MinigameSetUp, TriesThrowsAndMatchesFollowTheSkill) {
    struct Case {
        const char* kind;
        int32_t skill;
        int32_t expected;
    };
    const Case cases[] = {
        {"code", -40, 2}, {"code", -30, 2}, {"code", -29, 3}, {"code", 0, 5},    {"code", 10, 6},
        {"code", 40, 9},  {"code", 100, 9}, {"dice", -4, 3},  {"dice", -3, 3},   {"dice", 0, 6},
        {"dice", 4, 10},  {"dice", 90, 10}, {"fire", -60, 5}, {"fire", 19, 5},   {"fire", 20, 6},
        {"fire", 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.skill));
        const Minigame m = made(c.kind, c.skill);
        // Dice keep their number in throwsLeft, the other two kinds in count.
        EXPECT_EQ(std::string(c.kind) == "dice" ? m.throwsLeft : m.count, c.expected);
    }
}

// Twelve steps along the top, eight down the right, twelve back along the bottom and eight up the
// left make 40 points. The corners are therefore at 0, 12, 20 and 32.
TEST(MinigameSetUp, TheWeldSeamRunsClockwiseRoundThePlate) {
    const Minigame weld = made("weld");
    ASSERT_EQ(weld.seam.size(), 40u);
    // One time for each seam point, with 0 where no bead has been laid.
    EXPECT_EQ(weld.beadTimes, std::vector<uint64_t>(40, 0));
    EXPECT_EQ(weld.seam[0], (Vec2{238.0f, 102.0f}));
    EXPECT_EQ(weld.seam[12], (Vec2{402.0f, 102.0f}));
    EXPECT_EQ(weld.seam[20], (Vec2{402.0f, 206.0f}));
    EXPECT_EQ(weld.seam[32], (Vec2{238.0f, 206.0f}));
    EXPECT_FLOAT_EQ(weld.seam[1].x, 238.0f + 164.0f / 12.0f);
    // The last point is seven of eight steps up the left side, at 206 - 91 = 115. The start isn't
    // repeated to close the ring.
    EXPECT_FLOAT_EQ(weld.seam[39].y, 206.0f - 104.0f * 7.0f / 8.0f);
}

class MinigameFrame : public MinigameTest {};

TEST_F(MinigameFrame, TheFirstFrameStandsStillAndAStalledFrameCountsAsAFiftieth) {
    // With a hold of one second, progress equals the seconds counted, so the values below read
    // directly as frame times.
    start("", 0, 1000, 1);
    frame(true);
    EXPECT_EQ(game->progress, 0.0f);
    now += 2000;
    frame(true);
    // Two seconds passed but the frame counts as 0.05 s, so a stall can't finish a hold by itself.
    // The next 10 ms are then counted in full.
    EXPECT_FLOAT_EQ(game->progress, 0.05f);
    now += 10;
    frame(true);
    EXPECT_FLOAT_EQ(game->progress, 0.06f);
}

TEST_F(MinigameFrame, AnOutcomeIsHandedOverAfterFifteenHundredMsWithItsSoundOnTheRecordingFrameOnly) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        start("dig");
        frame(false);
        now += 16;
        // The outcome is recorded from outside at the same time as the frame that follows, which
        // makes that frame the one that plays the sound.
        if (won) game->finish(now, "Fine.");
        else game->fail(now, "Bad.");
        EXPECT_EQ(frame(false), game::kMinigameRunning);
        EXPECT_EQ(sounds, std::vector<std::string>{won ? "one_clank" : "ui_error"});
        EXPECT_NE(drawn.findText(won ? "Fine." : "Bad."), nullptr);
        EXPECT_EQ(drawn.findText("Leave it"), nullptr);
        now += 1500;
        // The wait must exceed 1500 ms: at exactly that age the game still runs, silently, and one
        // millisecond later it gives its result.
        EXPECT_EQ(frame(false), game::kMinigameRunning);
        EXPECT_TRUE(sounds.empty());
        now += 1;
        EXPECT_EQ(frame(false), won ? game::kMinigameWon : game::kMinigameLost);
    }
}

TEST_F(MinigameFrame, TheFirstOutcomeHoldsAndTheWordsReplaceEverySuccessText) {
    start("dig");
    game->finish(now, "Fine.");
    // The second call must change nothing: not the result, not the text, and no error sound on the
    // next frame.
    game->fail(now, "Bad.");
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Fine.");
    EXPECT_EQ(frame(false), game::kMinigameRunning);
    EXPECT_EQ(sounds, std::vector<std::string>{"one_clank"});

    MinigameWords words;
    words.done = "All square.";
    start("dig", 0, 1000, 3, words);
    game->finish(now, "Fine.");
    EXPECT_EQ(game->status, "All square.");
    start("dig", 0, 1000, 3, words);
    // The caller's own success text must not cover up a failure.
    game->fail(now, "Bad.");
    EXPECT_EQ(game->status, "Bad.");
}

TEST_F(MinigameFrame, LeaveItEndsAtOnceAndAnUnknownKindPlaysAsTheHoldInTheSmallFrame) {
    // Kinds are matched by exact case, so the capital letter makes this an unknown one rather than
    // the weld.
    start("Weld");
    frame(false);
    EXPECT_NE(drawn.findText("Hold the button."), nullptr);
    const DrawRecord* leave = drawn.findText("Leave it");
    ASSERT_NE(leave, nullptr);
    // The small frame (170, 128, 300, 92): the button at (392, 196, 70, 18).
    EXPECT_GE(leave->rect.x, 392.0f);
    EXPECT_LT(leave->rect.x, 462.0f);
    EXPECT_GE(leave->rect.y, 196.0f);
    EXPECT_LT(leave->rect.y, 214.0f);
    now += 16;
    // The point (400, 200) is inside the button. Leaving doesn't wait 1500 ms as an outcome does.
    EXPECT_EQ(frame(false, 400.0f, 200.0f, true), game::kMinigameLeft);
}

TEST_F(MinigameFrame, AHoldFillsWhileHeldAndFinishesWithDone) {
    start("", 0, 1000, 2);
    EXPECT_EQ(run(1000, true), game::kMinigameRunning);
    EXPECT_NE(drawn.findText("Keep at it..."), nullptr);
    run(500, false);  // letting go keeps the bar where it is
    EXPECT_NEAR(game->progress, 0.5f, 0.02f);
    // One second of a two-second hold is already in the bar. The extra 16 ms make up for the
    // opening frame, which adds nothing.
    run(1016, true);
    EXPECT_TRUE(game->finishedAtMs != 0);
    EXPECT_EQ(game->status, "Done.");
    const uint64_t doneAt = game->finishedAtMs;
    EXPECT_NEAR(static_cast<double>(doneAt - 1000), 2000.0 + 500.0, 40.0);  // two held seconds, plus the pause, give or take frames
    now = doneAt + 1500;
    EXPECT_EQ(frame(false), game::kMinigameRunning);
    now += 1;
    EXPECT_EQ(frame(false), game::kMinigameWon);
}

// The line is visible while its age is under 2600 ms: present at 2599, gone at 2600.
TEST_F(MinigameFrame, TheStatusLineShowsFor2600Ms) {
    start("dig");
    game->setStatus(now, "Careful.");
    frame(false);
    EXPECT_NE(drawn.findText("Careful."), nullptr);
    now += 2599;
    frame(false);
    EXPECT_NE(drawn.findText("Careful."), nullptr);
    now += 1;
    frame(false);
    EXPECT_EQ(drawn.findText("Careful."), nullptr);
}

TEST_F(MinigameFrame, ShoutsSplitIntoThreeBandsByPosition) {
    // The built-in shouts, one row to a band, used when the caller's words bring none.
    const game::ShoutTable defaults = {{{"a0", "a1", "a2"}, {"b0", "b1", "b2"}, {"c0", "c1", "c2"}}};
    MinigameWords six;
    six.shouts = {"s0", "s1", "s2", "s3", "s4", "s5"};
    MinigameWords two;
    two.shouts = {"t0", "t1"};
    const Rect area{110.0f, 36.0f, 420.0f, 262.0f};
    // Samples 100 ms into the chosen 1700 ms cycle, when the bubble is up, and returns the last
    // text drawn. The grade picks the band and the cycle picks the shout within it.
    const auto shout = [&](float grade, uint64_t cycle, const MinigameWords& words) {
        drawn.clear();
        game::drawShout(*canvas, style, area, Vec2{320.0f, 110.0f}, grade, cycle * 1700 + 100, defaults, words);
        const std::vector<std::string> texts = drawn.texts();
        return texts.empty() ? std::string("(none)") : texts.back();
    };
    // Six shouts give two to a band, so the third cycle comes round to the band's first again.
    EXPECT_EQ(shout(0.0f, 0, six) + shout(0.0f, 1, six) + shout(0.0f, 2, six), "s0s1s0");
    EXPECT_EQ(shout(0.5f, 0, six) + shout(0.5f, 1, six), "s2s3");
    EXPECT_EQ(shout(1.0f, 0, six) + shout(1.0f, 1, six), "s4s5");
    // Two shouts can't fill three bands, so the first two share t0 and the last gets t1. A band
    // with one shout repeats it in later cycles.
    EXPECT_EQ(shout(0.0f, 1, two) + shout(0.5f, 1, two) + shout(1.0f, 1, two), "t0t0t1");
    EXPECT_EQ(shout(0.5f, 2, MinigameWords{}), "b2");
    MinigameWords quiet;
    quiet.quiet = true;
    // Quiet silences the built-in shouts too, not just the caller's.
    EXPECT_EQ(shout(0.5f, 2, quiet), "(none)");
    // Each 1.7 s the bubble shows for 1.35 s.
    drawn.clear();
    game::drawShout(*canvas, style, area, Vec2{320.0f, 110.0f}, 0.0f, 1351, defaults, MinigameWords{});
    EXPECT_TRUE(drawn.texts().empty());
}

TEST_F(MinigameFrame, TheWorldBehindIsDimmedRightUpToThePanelOnEverySide) {
    // The second pass makes the panel's frame translucent, where a gap or an overlap between the
    // dimming and the panel would show.
    for (uint8_t alpha : {uint8_t(255), uint8_t(200)}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        style.frame = withAlpha(style.frame, alpha);
        start("dig");
        canvas->beginFrame(game::rgba(255, 255, 255));
        frame(false);
        // White under (0, 0, 0, 110): 255 x 145 / 255.
        const std::array<int, 3> dimmed{145, 145, 145};
        // The screen's two opposite corners come first, then pixels just outside the panel, which
        // covers x 110 to 529 and y 36 to 297. A dimming that stopped one pixel short would leave
        // one of them white.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {0, 0}, {639, 359}, {109, 150}, {530, 150}, {300, 35}, {300, 298}, {109, 35}, {530, 298}})
            EXPECT_EQ(pixelAt(x, y), dimmed) << x << "," << y;
        EXPECT_NE(pixelAt(110, 150), dimmed);  // the panel's edge
    }
}

// A disc or dial face is one polygon, a fan over the corners of its slices, and fills exactly the pixels
// of those slices drawn one by one, at both canvas factors, through the canvas's own rasteriser and SDL's.
// A rim that collapses onto the centre (SDL's software renderer would take two slices of one polygon for a
// rectangle) is still drawn slice by slice.
TEST_F(MinigameFrame, ADiscIsOnePolygonThatFillsThePixelsOfItsSlices) {
    struct Disc {
        Vec2 centre;
        float radius;
        bool half;
        // How many polygons the whole shape may record: one normally, or one for each slice when
        // the radius is too small, 32 for a disc and 16 for a half.
        std::size_t polygons;
    };
    const std::vector<Disc> discs = {
        {{100.0f, 80.0f}, 24.0f, false, 1},   {{200.25f, 80.5f}, 18.0f, false, 1}, {{300.0f, 80.0f}, 22.0f, true, 1},
        {{400.75f, 90.25f}, 5.0f, false, 1},  {{0.0f, 0.0f}, 12.0f, false, 1},     {{639.5f, 359.5f}, 42.0f, true, 1},
        {{500.0f, 200.0f}, 0.5f, false, 32},  {{520.0f, 200.0f}, 0.0f, true, 16},  {{-30.0f, 200.0f}, 40.0f, false, 1},
    };
    const float pi = std::numbers::pi_v<float>;
    for (const bool hiRes : {false, true}) {
        for (const bool fast : {true, false}) {
            SCOPED_TRACE(testing::Message() << (hiRes ? "factor 2" : "factor 1") << (fast ? ", fast" : ", SDL's way"));
            canvas->hiRes = hiRes;
            canvas->fastPaths = fast;
            std::vector<std::vector<uint8_t>> pictures;
            // The first picture uses the whole-shape calls and the second the separate slices, on
            // the same background and in the same colours, so any difference comes from the way of
            // filling.
            for (const bool slices : {false, true}) {
                canvas->beginFrame(game::rgba(10, 20, 30));
                for (const Disc& d : discs) {
                    drawn.clear();
                    const Color colour = game::rgba(static_cast<uint32_t>(d.radius * 5.0f), 120, 200);
                    if (slices) {
                        game::fillArc(*canvas, d.centre, d.radius, d.half ? pi : 0.0f, 2.0f * pi, d.half ? 16 : 32,
                                      colour);
                        continue;
                    }
                    if (d.half) game::fillHalfDisc(*canvas, d.centre, d.radius, colour);
                    else game::fillDisc(*canvas, d.centre, d.radius, colour);
                    EXPECT_EQ(drawn.count(DrawKind::Polygon), d.polygons) << d.radius;
                }
                canvas->flush();
                int w = 0, h = 0;
                // The texture's size depends on the canvas factor, so it is asked for rather than
                // assumed, and the buffer takes four bytes a pixel.
                SDL_QueryTexture(canvas->canvasTexture, nullptr, nullptr, &w, &h);
                pictures.emplace_back(static_cast<std::size_t>(w) * h * 4);
                ASSERT_EQ(
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pictures.back().data(), w * 4),
                    0);
            }
            EXPECT_TRUE(pictures[0] == pictures[1]);
        }
    }
}

// Burnt-out sparks must go before the cap is applied. Of 501, one dies and the oldest 100 are
// dropped, so the front is the one that began with life 101. Capping first would drop 101 and then
// lose the dead one, leaving 399.
TEST_F(MinigameFrame, AtMost400SparksLiveAndTheNewestStay) {
    start("dig");
    for (int32_t i = 0; i < 500; ++i) game->sparks.push_back({0.0f, 0.0f, 0.0f, 0.0f, 1.0f + static_cast<float>(i)});
    game->sparks.push_back({0.0f, 0.0f, 0.0f, 0.0f, 0.01f});  // burns out this frame
    game->updateSparks(*canvas, 0.02f);
    ASSERT_EQ(game->sparks.size(), game::kMaxSparks);
    EXPECT_FLOAT_EQ(game->sparks.front().life, 1.0f + 100.0f - 0.02f);
    EXPECT_FLOAT_EQ(game->sparks.back().life, 1.0f + 499.0f - 0.02f);
}

}  // namespace
}  // namespace qm::test
