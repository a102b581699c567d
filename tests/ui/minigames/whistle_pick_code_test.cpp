// The whistle, pick, code and hold jobs, played to their ends with a synthetic clock and input.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::test {
namespace {

using game::kMinigameLeft;
using game::kMinigameLost;
using game::kMinigameRunning;
using game::kMinigameWon;

// The big frame every named kind plays in, and the hold's small one.
constexpr float kX = 110.0f;
// Expected rectangles below are partly offsets from these corners and partly plain numbers worked
// out from them, such as x = 210 for kX + 100. Moving a frame means changing both kinds.
constexpr float kY = 36.0f;
constexpr float kHoldX = 170.0f;
constexpr float kHoldY = 128.0f;

// Colours are compared in full, alpha included, so a translucent fill is not found by its opaque
// colour.
std::vector<Rect> fillsOf(const DrawRecorder& drawn, Color colour) {
    std::vector<Rect> out;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (r->color == colour) out.push_back(r->rect);
    return out;
}

// Compares rectangles exactly. Where the position comes out of longer arithmetic, `expectRects`
// with its small tolerance is the one to use.
bool hasFill(const DrawRecorder& drawn, const Rect& rect, Color colour) {
    const std::vector<Rect> fills = fillsOf(drawn, colour);
    return std::find(fills.begin(), fills.end(), rect) != fills.end();
}

// The size check comes first so that the loop cannot index past the shorter list. A failed ASSERT
// leaves this helper alone; the calling test goes on.
void expectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << i;
        EXPECT_NEAR(got[i].w, want[i].w, 1e-3f) << i;
        EXPECT_NEAR(got[i].h, want[i].h, 1e-3f) << i;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Whistle

using WhistleGame = MinigameTest;

// Long, short, long: 1.1 s, 0.35 s and 1.1 s with gaps of 0.35 s, in seconds from the start of an
// attempt. A note includes its first moment and excludes its last.
bool callSounds(double t) {
    return (t >= 1.5 && t < 2.6) || (t >= 2.95 && t < 3.3) || (t >= 3.65 && t < 4.75);
}

// Scoring covers 3.7 s, from 1.3 s to 5.0 s: 2.55 s of notes and 1.15 s of silence. Holding
// throughout earns 2.55 / 3.7 = 0.69 and fails. One second wrong leaves 2.7 / 3.7 = 0.73 and
// passes; 1.1 s wrong leaves 0.70 and fails.
TEST_F(WhistleGame, AnAttemptScoresTheTimeTheButtonMatchesTheCallAndNeedsSeventyTwoPercent) {
    struct Case {
        const char* name;
        std::function<bool(double)> held;  // from the seconds since the attempt began
        float score;
        bool wins;
    };
    const std::vector<Case> cases = {
        {"never held: only the silences", [](double) { return false; }, 1.15f / 3.7f, false},
        {"always held: only the notes", [](double) { return true; }, 2.55f / 3.7f, false},
        {"in time with the call", callSounds, 1.0f, true},
        {"wrong for the first second", [](double t) { return t < 2.3 ? !callSounds(t) : callSounds(t); },
         2.7f / 3.7f, true},
        {"wrong for the first 1.1 s", [](double t) { return t < 2.4 ? !callSounds(t) : callSounds(t); },
         2.6f / 3.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("whistle");
        // This frame sets the clock and adds no time; scoring starts later, at 1.3 s.
        frame(c.held(0.0));
        // Ten-millisecond frames up to 4.99 s: the window's 370 frames are all in.
        while (now < 5990) {
            now += 10;
            frame(c.held((static_cast<double>(now) - 1000.0) / 1000.0));
        }
        // `timer` holds the scored time so far and `progress` the part of it in which the button
        // matched the call.
        EXPECT_NEAR(game->timer, 3.7f, 1e-3f);
        EXPECT_NEAR(game->progress / game->timer, c.score, 1e-3f);
        EXPECT_EQ(game->finishedAtMs, 0u);

        // The attempt is judged on the frame at exactly 5 s, not before; just above, the outcome
        // is still open.
        now = 6000;
        EXPECT_EQ(frame(c.held(5.0)), kMinigameRunning);
        if (c.wins) {
            EXPECT_EQ(game->finishedAtMs, 6000u);
            EXPECT_TRUE(game->won);
            EXPECT_EQ(game->status, "Long, short, long. Every pick in earshot stops.");
            EXPECT_TRUE(asked("one_clank"));
            // After exactly 1500 ms the ending is still showing. One millisecond more and the
            // result is returned.
            now = 6000 + 1500;
            EXPECT_EQ(frame(false), kMinigameRunning);
            now += 1;
            EXPECT_EQ(frame(false), kMinigameWon);
        } else {
            // A new attempt begins on this frame; whistling never fails by itself.
            EXPECT_EQ(game->finishedAtMs, 0u);
            EXPECT_EQ(game->status, "Not quite the shift call. Again.");
            EXPECT_EQ(game->statusAtMs, 6000u);
            // `seed` doubles as the attempt's starting time, so a retry moves it to the present
            // and the call begins anew from there. `count` is the number of failed attempts.
            EXPECT_EQ(game->seed, 6000u);
            EXPECT_EQ(game->count, 1);
            EXPECT_EQ(game->timer, 0.0f);
            EXPECT_EQ(game->progress, 0.0f);
        }
    }
}

TEST_F(WhistleGame, RetriesCountOnTheTryLineAndTheNextAttemptRunsFromItsOwnStart) {
    MinigameWords words;
    // The plate's text takes the place of "the shift call" in the message after a failed try.
    words.plate = "the foreman's call";
    start("whistle", 0, 1000, 3, words);
    frame(false);
    // The first attempt carries no number; the line appears once one has failed and shows the
    // failures plus one.
    EXPECT_EQ(drawn.findText("Try 2"), nullptr);
    EXPECT_NE(drawn.findText("Hold for each note as it reaches the line."), nullptr);
    run(5000, false);  // the first attempt, idle
    EXPECT_EQ(game->count, 1);
    EXPECT_EQ(game->status, "Not quite the foreman's call. Again.");
    const DrawRecord* tryLine = drawn.findText("Try 2");
    ASSERT_NE(tryLine, nullptr);
    EXPECT_EQ(tryLine->rect.x, kX + 30.0f);
    EXPECT_EQ(tryLine->rect.y, kY + 150.0f);
    EXPECT_EQ(tryLine->color, style.textDim);

    // The second attempt idles too, the third answers the call and wins.
    run(5000, false);
    EXPECT_EQ(game->count, 2);
    EXPECT_NE(drawn.findText("Try 3"), nullptr);
    // Read after the second failure, when it holds the start of the third attempt. The call has to
    // be timed from here, not from the start of the game.
    const uint64_t begun = game->seed;
    int32_t whistles = 0;
    game::MinigameResult result = kMinigameRunning;
    while (result == kMinigameRunning) {
        now += 10;
        // The button is released once the game is over, so the frames of the ending cannot add a
        // whistle to the count.
        result = frame(game->finishedAtMs == 0 && callSounds((static_cast<double>(now) - begun) / 1000.0));
        whistles += static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), "whistle"));
    }
    EXPECT_EQ(result, kMinigameWon);
    EXPECT_EQ(game->finishedAtMs, begun + 5000);
    EXPECT_EQ(whistles, 3);  // one per press, not per held frame
}

// A note's left edge is at 210 + (its start - elapsed seconds) x 90. At 0 s the first is at 210 +
// 1.5 x 90 = 345 and is 1.1 x 90 = 99 wide. At 2.5 s it would begin at 120, so it is cut at 141
// and 219 - 141 = 78 px remain.
TEST_F(WhistleGame, NotesScrollToTheLineAtTheirStartAndAreClippedToTheBox) {
    const Rect box{kX + 30.0f, kY + 90.0f, 360.0f, 40.0f};
    struct Case {
        uint64_t atMs;
        std::vector<Rect> lit;    // the note sounding, in the highlight colour
        std::vector<Rect> unlit;  // in the check-tag colour
    };
    const std::vector<Case> cases = {
        // Before the call: the third note is still beyond the box's right edge (x + w - 31 = 499).
        {0, {}, {{345.0f, 138.0f, 99.0f, 16.0f}, {475.5f, 138.0f, 23.5f, 16.0f}}},
        {1500, {{210.0f, 138.0f, 99.0f, 16.0f}}, {{340.5f, 138.0f, 31.5f, 16.0f}, {403.5f, 138.0f, 95.5f, 16.0f}}},
        // The first note half past the left edge (x + 31 = 141), the second wholly past it.
        {2500, {{141.0f, 138.0f, 78.0f, 16.0f}}, {{250.5f, 138.0f, 31.5f, 16.0f}, {313.5f, 138.0f, 99.0f, 16.0f}}},
        {4200, {{160.5f, 138.0f, 99.0f, 16.0f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atMs);
        start("whistle");
        now = 1000 + c.atMs;
        frame(false);
        std::vector<Rect> lit, unlit;
        // Other parts of the screen may use the same colours, so notes are picked out by their row
        // as well: y 138 and height 16.
        for (const Rect& r : fillsOf(drawn, style.highlight))
            if (r.y == 138.0f && r.h == 16.0f) lit.push_back(r);
        for (const Rect& r : fillsOf(drawn, style.checkTag))
            if (r.y == 138.0f && r.h == 16.0f) unlit.push_back(r);
        expectRects(lit, c.lit);
        expectRects(unlit, c.unlit);
        EXPECT_TRUE(hasFill(drawn, box, style.background));
        // The mark the notes run towards; its left edge is at x = 210, where a note's left edge
        // arrives the moment it should be held.
        EXPECT_TRUE(hasFill(drawn, Rect{210.0f, 122.0f, 2.0f, 48.0f}, game::rgba(200, 60, 50, 255)));
        EXPECT_TRUE(hasFill(drawn, Rect{200.0f, 104.0f, 20.0f, 8.0f}, game::rgba(176, 141, 87, 255)));
    }
}

TEST_F(WhistleGame, HoldingPuffsAGlowAndTwoSparksFromTheGenerator) {
    start("whistle");
    frame(false);
    EXPECT_EQ(drawn.count(DrawKind::Glow), 0u);
    EXPECT_TRUE(game->sparks.empty());

    // A copy of the running game, taken before the button goes down, shares its generator state.
    // The four draws are two for each spark, sideways speed first.
    game::Minigame twin = *game;
    const float r1 = twin.random01(), r2 = twin.random01(), r3 = twin.random01(), r4 = twin.random01();
    frame(true);  // the same clock: dt 0, so the sparks are still as made
    EXPECT_TRUE(asked("whistle"));
    const std::vector<const DrawRecord*> glows = drawn.of(DrawKind::Glow);
    ASSERT_EQ(glows.size(), 1u);
    // Centred on (210, 108), the point the sparks start from.
    EXPECT_EQ(glows[0]->rect, (Rect{196.0f, 100.0f, 28.0f, 16.0f}));
    EXPECT_EQ(glows[0]->color, game::rgba(230, 230, 220, 160));
    EXPECT_FALSE(glows[0]->additive);
    ASSERT_EQ(game->sparks.size(), 2u);
    EXPECT_EQ(game->sparks[0].x, 210.0f);
    EXPECT_EQ(game->sparks[0].y, 108.0f);
    EXPECT_FLOAT_EQ(game->sparks[0].vx, (r1 - 0.5f) * 30.0f);
    EXPECT_FLOAT_EQ(game->sparks[0].vy, -r2 * 30.0f - 40.0f);
    EXPECT_FLOAT_EQ(game->sparks[1].vx, (r3 - 0.5f) * 30.0f);
    EXPECT_FLOAT_EQ(game->sparks[1].vy, -r4 * 30.0f - 40.0f);
    EXPECT_FLOAT_EQ(game->sparks[1].life, 0.4f);
    EXPECT_EQ(game->rngState, twin.rngState);

    // The sound belongs to the press and not to the held state, so a second held frame is silent.
    frame(true);  // still held: no second whistle
    EXPECT_FALSE(asked("whistle"));
}

// ---------------------------------------------------------------------------------------------------------
// Pick

class PickGame : public MinigameTest {
protected:
    // The left and top of the lock's box. Pins stand 52 px apart from 50 px inside it, at x = 240,
    // 292, 344 and 396.
    static constexpr float kBx = kX + 80.0f;
    static constexpr float kBy = kY + 50.0f;
    static float column(int32_t pin) { return kBx + 50.0f + 52.0f * static_cast<float>(pin); }

    // Points at the pin, lifts it for `ms` in frames of `stepMs`, lets go; the sounds of the let-go.
    std::vector<std::string> lift(int32_t pin, uint64_t ms, uint64_t stepMs = 10) {
        const float px = column(pin), py = kBy + 70.0f;
        now += 10;
        // A frame with the button up over the pin first, so the pin is already the chosen one when
        // the hold begins and the lift counts from 0.
        frame(false, px, py);
        // Makes `ms / stepMs` held frames when the division is even; otherwise the lift would run
        // over by part of a step.
        for (uint64_t t = 0; t < ms; t += stepMs) {
            now += stepMs;
            frame(true, px, py);
        }
        now += 10;
        // The release frame is where the lift is judged, so its sounds are the ones handed back. A
        // sound made while lifting is not in them.
        frame(false, px, py);
        return sounds;
    }
};

// The tolerance is 0.06 at skill 0 and changes by 0.002 a point, held between 0.02 and 0.14: skill
// 20 gives 0.10, and skill -50 would give -0.04 but stops at 0.02.
TEST_F(PickGame, TheGreenBandAndTheLetGoWindowGrowWithSkill) {
    struct Case {
        int32_t skill;
        float tol;
    };
    for (const Case& c : {Case{-100, 0.02f}, Case{-50, 0.02f}, Case{0, 0.06f}, Case{20, 0.10f}, Case{40, 0.14f},
                          Case{100, 0.14f}}) {
        SCOPED_TRACE(c.skill);
        start("pick", c.skill);
        frame(false);
        const std::vector<Rect> band = fillsOf(drawn, game::rgba(120, 160, 90, 110));
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0].x, kBx);
        // A lift of 1 is 70 px, so the band reaches 70 x tol above and below its middle at kBy +
        // 70. At skill 0 that is from y = 151.8, 8.4 px high.
        EXPECT_FLOAT_EQ(band[0].y, kBy + 70.0f - 70.0f * c.tol);
        EXPECT_EQ(band[0].w, 260.0f);
        EXPECT_FLOAT_EQ(band[0].h, 140.0f * c.tol);

        // Let go a hundredth inside each edge of the window: set; a hundredth outside: a rattle.
        const auto ms = [](float s) { return static_cast<uint64_t>(std::lround(s * 1000.0f)); };
        // At skill 0 the four lifts take 730, 630, 750 and 610 ms against a window of 620 to 740.
        EXPECT_EQ(lift(0, ms(0.68f + c.tol - 0.01f)), std::vector<std::string>{"ui_click"});
        EXPECT_EQ(lift(1, ms(0.68f - c.tol + 0.01f)), std::vector<std::string>{"ui_click"});
        EXPECT_EQ(lift(2, ms(0.68f + c.tol + 0.01f)), std::vector<std::string>{"lock_rattle"});
        // Pin 2 can be used twice because a rattle leaves it unset; pins 0 and 1 are set by now
        // and could not be lifted again.
        EXPECT_EQ(lift(2, ms(0.68f - c.tol - 0.01f)), std::vector<std::string>{"lock_rattle"});
        EXPECT_EQ(game->slots, (std::vector<int32_t>{1, 1, 0, 0}));
        EXPECT_EQ(game->finishedAtMs, 0u);
    }
}

// The limit itself is still silent: 0.05 s gives no sound, while two frames of 30 ms make 0.06 s
// and rattle. The first case is done in one frame so that no rounding from adding steps can push
// it over.
TEST_F(PickGame, ALetGoAtFiftyMillisecondsOrLessIsSilent) {
    start("pick");
    frame(false);
    EXPECT_TRUE(lift(0, 50, 50).empty());  // one frame of exactly 0.05 s
    EXPECT_EQ(lift(0, 60, 30), std::vector<std::string>{"lock_rattle"});
}

TEST_F(PickGame, FourPinsSetOpenTheLockInAnyOrder) {
    start("pick");
    frame(false);
    // 680 ms is a lift of 0.68, the middle of the window. The pins are taken out of order on
    // purpose.
    for (int32_t pin : {2, 0, 3}) lift(pin, 680);
    EXPECT_EQ(game->slots, (std::vector<int32_t>{1, 0, 1, 1}));
    EXPECT_EQ(game->finishedAtMs, 0u);

    // A set pin sits at 0.68 with its green mark, and the pointer over it finds nothing to lift.
    const float o = kBy + 120.0f - 70.0f * 0.68f;
    EXPECT_TRUE(hasFill(drawn, Rect{column(2) - 5.0f, o - 2.0f, 10.0f, 2.0f}, game::rgba(90, 170, 80, 255)));
    EXPECT_TRUE(hasFill(drawn, Rect{column(2) - 5.0f, o, 10.0f, 22.0f}, game::rgba(200, 170, 90, 255)));
    EXPECT_TRUE(hasFill(drawn, Rect{column(1) - 5.0f, kBy + 120.0f, 10.0f, 22.0f}, game::rgba(200, 170, 90, 255)));
    now += 10;
    frame(true, column(3), kBy + 70.0f);
    // -1 means that no pin is under the pointer; set pins are passed over when the game looks for
    // one.
    EXPECT_EQ(game->selected, -1);

    // The last pin clicks like the others, and the lock opens on the same frame.
    EXPECT_EQ(lift(1, 680), (std::vector<std::string>{"ui_click", "one_clank"}));
    EXPECT_EQ(game->finishedAtMs, now);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Click. It turns.");
    const uint64_t at = now;
    now = at + 1500;
    EXPECT_EQ(frame(false), kMinigameRunning);
    now = at + 1501;
    EXPECT_EQ(frame(false), kMinigameWon);
}

TEST_F(PickGame, LiftingPastASecondDropsEveryPinAndTheFourthDropSnapsThePick) {
    start("pick");
    frame(false);
    // Two pins are set beforehand so that the drop has something to undo.
    lift(0, 680);
    lift(1, 680);
    const float px = column(2), py = kBy + 70.0f;
    std::vector<uint64_t> drops;
    game::MinigameResult result = kMinigameRunning;
    // 600 frames are 6 s, room for four drops of about 1.01 s and the 1.51 s of the ending.
    // Holding on without a break is enough, as the lift restarts by itself after a drop.
    for (int32_t i = 0; i < 600 && result == kMinigameRunning; ++i) {
        now += 10;
        result = frame(true, px, py);
        if (asked("click_empty")) {
            drops.push_back(now);
            // Looked at on the first drop alone: it resets the pins and the lift but leaves the
            // game running.
            if (drops.size() == 1) {
                EXPECT_EQ(game->slots, (std::vector<int32_t>{0, 0, 0, 0}));
                EXPECT_EQ(game->status, "Too far. They all drop.");
                EXPECT_EQ(game->timer, 0.0f);
                EXPECT_EQ(game->finishedAtMs, 0u);
            }
        }
        // Picks the single frame on which the game ended; on the later frames of the ending these
        // sounds would not be there to find.
        if (game->finishedAtMs != 0 && result == kMinigameRunning && game->finishedAtMs == now) {
            EXPECT_EQ(game->status, "The pick snaps.");
            EXPECT_TRUE(asked("click_empty"));
            EXPECT_TRUE(asked("ui_error"));
        }
    }
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(game->count2, 4);
    EXPECT_FALSE(game->won);
    // The fourth drop and the end of the game share a frame.
    EXPECT_EQ(game->finishedAtMs, drops[3]);
    // Each drop starts the lift again from nothing: a drop a little over every second.
    for (std::size_t i = 1; i < drops.size(); ++i) EXPECT_NEAR(static_cast<double>(drops[i] - drops[i - 1]), 1010.0, 10.0);
    EXPECT_EQ(result, kMinigameLost);
    EXPECT_EQ(now, drops[3] + 1510);  // the first 10 ms frame from 1501 ms on
}

TEST_F(PickGame, MovingThePointerWhileHoldingRestartsTheLift) {
    start("pick");
    frame(false);
    // Fifty frames of 10 ms lift the pin halfway, to 0.5.
    for (int32_t i = 0; i < 50; ++i) {
        now += 10;
        frame(true, column(0), kBy + 70.0f);
    }
    EXPECT_NEAR(game->timer, 0.5f, 1e-4f);
    EXPECT_EQ(game->selected, 0);
    // The lifted pin and the pick's tip follow the lift.
    const float o = kBy + 120.0f - 70.0f * game->timer;
    // The part above the pin rides on its top, so its lower edge is at the same height o, here 86
    // + 120 - 35 = 171.
    EXPECT_TRUE(hasFill(drawn, Rect{column(0) - 5.0f, o - 36.0f, 10.0f, 36.0f}, game::rgba(150, 150, 156, 255)));
    const std::vector<const DrawRecord*> polygons = drawn.of(DrawKind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0]->color, game::rgba(70, 70, 76, 255));
    EXPECT_NEAR(polygons[0]->rect.x, kX + 40.0f, 1e-3f);
    // The second polygon is the pick's tip under the pin. Its top rises with the lift while its
    // foot stays at kBy + 132: at 0.5 it starts at y = 173 and is 45 px high.
    EXPECT_NEAR(polygons[1]->rect.x, column(0) - 1.5f, 1e-3f);
    EXPECT_NEAR(polygons[1]->rect.y, kBy + 122.0f - 70.0f * game->timer, 1e-3f);
    EXPECT_NEAR(polygons[1]->rect.h, 10.0f + 70.0f * game->timer, 1e-3f);

    now += 10;
    frame(true, column(1), kBy + 70.0f);  // another pin: from 0, plus this frame
    EXPECT_EQ(game->selected, 1);
    // The lift of the pin left behind is dropped, not carried over; the new pin has this frame's
    // 0.01 s.
    EXPECT_NEAR(game->timer, 0.01f, 1e-6f);
    now += 10;
    // 19 px from a pin is too far to count as under it. With nothing selected the lift goes back
    // to 0.
    frame(true, column(1) + 19.0f, kBy + 70.0f);  // between the pins
    EXPECT_EQ(game->selected, -1);
    EXPECT_EQ(game->timer, 0.0f);
    now += 10;
    frame(true, column(1), kBy + 140.0f);  // below the lock's box
    EXPECT_EQ(game->selected, -1);

    // Letting go over a pin just reached sets nothing and makes no sound.
    for (int32_t i = 0; i < 68; ++i) {
        now += 10;
        frame(true, column(0), kBy + 70.0f);
    }
    now += 10;
    frame(false, column(3), kBy + 70.0f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(game->slots, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_NE(drawn.findText("Hold under a pin to lift it; let go on the green line."), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Code

class CodeGame : public MinigameTest {
protected:
    // The middle of a key on the pad of three columns, 36 px apart, and two rows, 30 px apart.
    // Digit 5 is column 1, row 1: x = 110 + 290 + 36 + 15 = 451 and y = 36 + 50 + 30 + 12 = 128.
    static Vec2 key(int32_t d) {
        return {kX + 290.0f + 36.0f * static_cast<float>((d - 1) % 3) + 15.0f,
                kY + 50.0f + 30.0f * static_cast<float>((d - 1) / 3) + 12.0f};
    }
    static constexpr Vec2 kBack{kX + 290.0f + 51.0f, kY + 130.0f};
    static constexpr Vec2 kSend{kX + 290.0f + 51.0f, kY + 156.0f};

    // A click is passed as its own flag with the button not held, and each has its own frame, so
    // `sounds` afterwards belongs to that click alone.
    game::MinigameResult click(Vec2 at) {
        now += 16;
        return frame(false, at.x, at.y, true);
    }
    // The digits have to be different, since the pad ignores one already entered and an incomplete
    // entry is not sent. The sounds and the result left behind are those of the send key.
    game::MinigameResult tryCode(const std::vector<int32_t>& digits) {
        for (int32_t d : digits) click(key(d));
        return click(kSend);
    }
    // The entry line as drawn: the row under the tries.
    std::string entryLine() {
        // Needs a frame of its own because input is read after drawing. It moves the clock on by
        // 16 ms, which callers allow for when they check the blinking cursor.
        now += 16;
        frame(false);
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->rect.y == kY + 54.0f + 13.0f * static_cast<float>(game->guesses.size()) && r->rect.x == kX + 28.0f)
                return r->text;
        // A plain text rather than an empty one, so that a failed comparison shows that the line
        // was missing.
        return "(none)";
    }
    // Digits 1..6 that are not in the code.
    std::vector<int32_t> absent() const {
        // The code uses four of the six digits, so there are two of these, enough for guesses with
        // digits that score nothing.
        std::vector<int32_t> out;
        for (int32_t d = 1; d <= 6; ++d)
            if (std::find(game->values.begin(), game->values.end(), d) == game->values.end()) out.push_back(d);
        return out;
    }
};

// Five tries plus a tenth of the skill, cut toward zero and held between 2 and 9. Skill -1 still
// gives 5, -29 gives 5 - 2 = 3, -40 would give 1 but stops at 2, and 100 would give 15 but stops
// at 9.
TEST_F(CodeGame, TriesFollowSkillAndTheSecretIsFourDifferentDigitsDrawnFromThePool) {
    const std::vector<std::pair<int32_t, int32_t>> tries = {{-100, 2}, {-40, 2}, {-30, 2}, {-29, 3}, {-1, 5},
                                                            {0, 5},    {9, 5},   {10, 6},  {39, 8},  {40, 9},
                                                            {100, 9}};
    for (const auto& [skill, expected] : tries) {
        start("code", skill);
        EXPECT_EQ(game->count, expected) << "skill " << skill;
    }

    std::set<std::vector<int32_t>> seen;
    for (uint64_t seed : {1u, 1000u, 123456u, 987654321u, 4242424242u}) {
        SCOPED_TRACE(seed);
        start("code", 0, seed);
        // The same draws by hand from a record that makes none at construction.
        game::Minigame plain("", "", 0, 1, seed, {});
        std::vector<int32_t> pool = {1, 2, 3, 4, 5, 6}, expected;
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t n = static_cast<int32_t>(pool.size());
            // Scales the draw to an index in what is left of the pool. The remainder catches a
            // product that rounds up to n, which would be one past the end.
            const int32_t at = static_cast<int32_t>(static_cast<float>(n) * plain.random01()) % n;
            expected.push_back(pool[static_cast<std::size_t>(at)]);
            // Taking the digit out of the pool is what keeps the four different; it also shortens
            // the range of the next draw.
            pool.erase(pool.begin() + at);
        }
        EXPECT_EQ(game->values, expected);
        EXPECT_EQ(std::set<int32_t>(game->values.begin(), game->values.end()).size(), 4u);
        // The title and the number of tries play no part in the secret: the same kind and seed
        // give the same digits.
        EXPECT_EQ(game::Minigame("code", "", 0, 1, seed, {}).values, game->values);
        seen.insert(game->values);
    }
    // Guards against a code that ignores its seed.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(CodeGame, DigitsAreEnteredByKeypadOrKeyAndShowFromTheNextFrame) {
    start("code");
    frame(false);
    EXPECT_EQ(entryLine(), "_ _ _ _ ");
    EXPECT_EQ(click(key(3)), kMinigameRunning);
    EXPECT_TRUE(asked("one_beep"));
    EXPECT_EQ(drawn.findText("3 _ _ _ "), nullptr);  // read after the screen was drawn
    EXPECT_EQ(entryLine(), "3 _ _ _ ");

    click(key(3));  // already entered
    // A refused digit is told by its silence: an accepted one beeps.
    EXPECT_TRUE(sounds.empty());
    now += 16;
    // The last argument is a digit typed on the keyboard, with the pointer outside the window so
    // that it cannot touch the pad.
    frame(false, -1.0f, -1.0f, false, 5);
    EXPECT_TRUE(asked("one_beep"));
    // The pool ends at 6, so these keys do nothing.
    for (int32_t digit : {7, 8, 9}) {
        now += 16;
        frame(false, -1.0f, -1.0f, false, digit);
        EXPECT_TRUE(sounds.empty());
    }
    EXPECT_EQ(game->marks, (std::vector<int32_t>{3, 5}));

    click(kSend);  // fewer than four: nothing
    EXPECT_TRUE(game->guesses.empty());
    // Sending an unfinished entry costs no try.
    EXPECT_EQ(game->count, 5);
    click(kBack);
    EXPECT_EQ(game->marks, (std::vector<int32_t>{3}));
    click(kBack);
    click(kBack);  // nothing left to take back
    EXPECT_TRUE(game->marks.empty());

    for (int32_t d : {6, 1, 2, 4}) click(key(d));
    // The entry holds four digits; a fifth is dropped and does not push one out.
    click(key(5));  // a fifth
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(game->marks, (std::vector<int32_t>{6, 1, 2, 4}));

    // The cursor shows while int(now / 400) is odd.
    now = 400 * 11 - 16;
    EXPECT_EQ(entryLine(), "6 1 2 4 <");
    now = 400 * 12 - 16;
    EXPECT_EQ(entryLine(), "6 1 2 4 ");
    now = 400 * 12 + 399 - 16;
    EXPECT_EQ(entryLine(), "6 1 2 4 ");
}

TEST_F(CodeGame, EachTryCountsRightPlacesOnceAndWrongPlacesApart) {
    start("code");
    frame(false);
    // The guesses are built from the game's own secret, so the expected counts hold whatever
    // digits the seed produced.
    const std::vector<int32_t> s = game->values;
    const std::vector<int32_t> out = absent();
    struct Case {
        std::vector<int32_t> guess;
        int32_t right;
        int32_t wrong;
    };
    // A digit in its right place is not counted again as misplaced. In the last case s[3] stands
    // in its own place and s[0] one too far right, giving 1 and 1; the two absent digits add
    // nothing.
    const std::vector<Case> cases = {
        {{s[1], s[2], s[3], s[0]}, 0, 4},
        {{s[0], s[1], s[3], s[2]}, 2, 2},
        {{s[0], s[1], out[0], out[1]}, 2, 0},
        {{out[0], s[0], out[1], s[3]}, 1, 1},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        tryCode(c.guess);
        EXPECT_TRUE(asked("ui_error"));
        ASSERT_EQ(game->guesses.size(), k + 1);
        // A stored try has six numbers: the four digits, then how many are in the right place,
        // then how many are in the wrong one.
        EXPECT_EQ(game->guesses[k], (std::vector<int32_t>{c.guess[0], c.guess[1], c.guess[2], c.guess[3], c.right,
                                                          c.wrong}));
        EXPECT_TRUE(game->marks.empty());
        // Starting from five at skill 0, the four wrong tries leave one, so the game is still open
        // for the checks of the screen.
        EXPECT_EQ(game->count, 4 - static_cast<int32_t>(k));
    }
    now = 4000;  // an even 400 ms: no cursor on the entry line
    frame(false);
    // Each try on its own row, dim; the entry line under the last; the counts and the legend below, bright.
    const Color dim = game::rgba(60, 120, 70, 255), bright = game::rgba(120, 220, 140, 255);
    // The row of the second guess, 2 right and 2 misplaced: the # signs come first and the + signs
    // after them, whatever the order of the digits.
    const std::string row1 = std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[3]) + " " +
                             std::to_string(s[2]) + "   ##++";
    const DrawRecord* r = drawn.findText(row1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rect.x, kX + 28.0f);
    EXPECT_EQ(r->rect.y, kY + 54.0f + 13.0f);
    EXPECT_EQ(r->color, dim);
    const std::string row0 = std::to_string(s[1]) + " " + std::to_string(s[2]) + " " + std::to_string(s[3]) + " " +
                             std::to_string(s[0]) + "   ++++";
    ASSERT_NE(drawn.findText(row0), nullptr);
    EXPECT_EQ(drawn.findText(row0)->rect.y, kY + 54.0f);
    // Four tries have been made, so the empty entry stands on the fifth row. The frame drawn here
    // is at 4016 ms, still in an even stretch, and has no cursor.
    EXPECT_EQ(entryLine(), "_ _ _ _ ");
    const DrawRecord* left = drawn.findText("TRIES LEFT: 1");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rect.y, kY + 208.0f);
    EXPECT_EQ(left->color, bright);
    ASSERT_NE(drawn.findText("# = right place   + = wrong place"), nullptr);
    EXPECT_EQ(drawn.findText("# = right place   + = wrong place")->color, bright);  // read under the scan lines
    EXPECT_NE(drawn.findText("LANE OFFICE. ACCESS CODE:"), nullptr);
    EXPECT_NE(drawn.findText("Four different digits. Each try says how many are right."), nullptr);
}

TEST_F(CodeGame, TheLastTryWinsWhenRightAndLocksOutWhenWrong) {
    for (const bool lastRight : {true, false}) {
        SCOPED_TRACE(lastRight ? "right" : "wrong");
        start("code", -30);  // two tries
        frame(false);
        const std::vector<int32_t> s = game->values;
        // The first two digits are swapped, so this guess is wrong whatever the secret is.
        tryCode({s[1], s[0], s[2], s[3]});
        EXPECT_TRUE(asked("ui_error"));
        EXPECT_EQ(game->finishedAtMs, 0u);
        EXPECT_EQ(game->count, 1);

        const std::vector<int32_t> last = lastRight ? s : std::vector<int32_t>{s[0], s[1], s[3], s[2]};
        EXPECT_EQ(tryCode(last), kMinigameRunning);
        const uint64_t at = now;
        EXPECT_EQ(game->finishedAtMs, at);
        // A right guess uses up a try as well, so the count ends at 0 both ways. The win has to be
        // decided before running out of tries is.
        EXPECT_EQ(game->count, 0);
        EXPECT_EQ(game->won, lastRight);
        EXPECT_EQ(game->status, lastRight ? "ACCESS GRANTED." : "LOCKED OUT.");
        EXPECT_EQ(asked("unlock"), lastRight);
        EXPECT_EQ(asked(lastRight ? "one_clank" : "ui_error"), true);
        // `asked` would not notice a sound played twice. A wrong last try plays the error once,
        // though it is both a wrong guess and the end of the game.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_error"), lastRight ? 0 : 1);

        // Clicks and keys are ignored while the end shows.
        click(key(1));
        now += 16;
        frame(false, -1.0f, -1.0f, false, 2);
        EXPECT_TRUE(game->marks.empty());
        now = at + 1501;
        EXPECT_EQ(frame(false), lastRight ? kMinigameWon : kMinigameLost);
    }
}

TEST_F(CodeGame, ThePlateRenamesTheScreenAndLeaveItStillWorks) {
    MinigameWords words;
    // The plate replaces the heading at the top of the screen, as the check for the standard one
    // below confirms.
    words.plate = "DEPOT 4. CODE:";
    start("code", 0, 1000, 3, words);
    frame(false);
    const DrawRecord* heading = drawn.findText("DEPOT 4. CODE:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->rect.x, kX + 28.0f);
    EXPECT_EQ(heading->rect.y, kY + 38.0f);
    EXPECT_EQ(drawn.findText("LANE OFFICE. ACCESS CODE:"), nullptr);
    now += 16;
    // The spot is measured back from the lower right corner of the frame, 40 px in and 15 px up.
    // Leaving gives its own result at once, without the wait that follows a win or a loss.
    EXPECT_EQ(frame(false, kX + 420.0f - 40.0f, kY + 262.0f - 15.0f, true), kMinigameLeft);
}

// The code screen through the software renderer: the picture a player sees, written under the build folder.
TEST_F(CodeGame, TheScreenDrawsGreenWithScanlinesOnTheSoftwareRenderer) {
    start("code", 0, 1000);
    // Clears the picture to opaque black, which the translucent layers are then drawn over.
    canvas->beginFrame(Color{0xFF000000u});
    frame(false);
    const std::vector<int32_t> s = game->values;
    tryCode({s[1], s[0], s[2], s[3]});
    for (int32_t d : {s[0], s[1]}) click(key(d));
    // 2016 / 400 = 5, an odd stretch.
    now = 400 * 5 + 16;  // an odd 400 ms: the cursor shows
    // Cleared again because the frames of the clicks were drawn on the same canvas; the pixel
    // checks should see one frame and nothing under it.
    canvas->beginFrame(Color{0xFF000000u});
    frame(false);
    ASSERT_NE(drawn.findText(std::to_string(s[0]) + " " + std::to_string(s[1]) + " _ _ <"), nullptr);

    // A pixel clear of text on the screen (x 130..379, y 70..259): even rows from its top take a faint
    // green line over (14, 22, 16), odd rows a dark one.
    const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        // One step a channel is allowed for the rounding of blended colours.
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]) > 1) return false;
        return true;
    };
    // The screen begins at y = 70, so 150 is row 80 from its top, an even one, and 151 an odd one.
    const std::array<int, 3> green = pixelAt(370, 150), dark = pixelAt(370, 151);
    EXPECT_TRUE(near(green, {18, 29, 20})) << green[0] << "," << green[1] << "," << green[2];
    EXPECT_TRUE(near(dark, {9, 15, 11})) << dark[0] << "," << dark[1] << "," << dark[2];
    // The pattern repeats after two rows. The next two checks take it to the screen's far left and
    // to its lowest rows, 258 and 259, to show that the lines cover it to the edge.
    EXPECT_EQ(pixelAt(370, 152), green);
    EXPECT_EQ(pixelAt(131, 258), green);
    EXPECT_EQ(pixelAt(378, 259), dark);
    // Just outside the screen is the panel's frame colour under no scanline.
    EXPECT_NE(pixelAt(129, 150), green);
    EXPECT_NE(pixelAt(380, 151), dark);
    // The heading's first glyph, a lit box from (138, 74): phosphor green on an even row.
    EXPECT_TRUE(near(pixelAt(139, 76), {120, 220, 140}));

    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    // Does nothing when the folder is already there, so the test can be run again.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "minigame_code.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    // A picture with content takes more than 1000 bytes; this catches a file that was made but
    // holds next to nothing.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// ---------------------------------------------------------------------------------------------------------
// The hold

using HoldGame = MinigameTest;

TEST_F(HoldGame, TheBarFillsOverHoldSecondsInAnyNumberOfPiecesAndNeverEmpties) {
    // An empty kind is the hold. The last argument is the number of seconds it takes, here 3.
    start("", 0, 1000, 3);
    frame(false);
    uint64_t heldMs = 0;
    // Pieces of 700 ms held with 300 ms let go between them, 10 ms frames: the held frames' steps count.
    while (game->finishedAtMs == 0 && heldMs < 4000) {
        for (int32_t i = 0; i < 70 && game->finishedAtMs == 0; ++i) {
            now += 10;
            frame(true);
            heldMs += 10;
        }
        // The bar filled in the middle of a piece: the pause below would have nothing more to
        // prove.
        if (game->finishedAtMs != 0) break;
        const float kept = game->progress;
        // Progress is held time over the full time. After the first 700 ms it is 0.233, and the
        // bar is 274 x 0.233 = 63.9 px wide.
        EXPECT_NEAR(kept, static_cast<float>(heldMs) / 3000.0f, 1e-3f);
        EXPECT_TRUE(hasFill(drawn, Rect{kHoldX + 13.0f, kHoldY + 43.0f, 274.0f * kept, 12.0f}, style.checkTag));
        for (int32_t i = 0; i < 30; ++i) {
            now += 10;
            frame(false);
        }
        // Compared exactly: time with the button up must not change the value at all.
        EXPECT_EQ(game->progress, kept);
    }
    EXPECT_NEAR(static_cast<double>(heldMs), 3000.0, 10.0);
    // Exactly 1, although the added steps need not come to that: the bar is held to its full
    // length.
    EXPECT_EQ(game->progress, 1.0f);
    EXPECT_EQ(game->status, "Done.");
    EXPECT_TRUE(asked("one_clank"));
}

TEST_F(HoldGame, TwoSecondsHeldShowDoneAndReturnAWinOneAndAHalfSecondsLater) {
    start("", 0, 1000, 2);
    // The button is already down on the frame that sets the clock, which adds nothing. The two
    // seconds are counted from 1000 ms and end at 3000.
    frame(true);
    EXPECT_TRUE(hasFill(drawn, Rect{kHoldX + 12.0f, kHoldY + 42.0f, 276.0f, 14.0f}, style.background));
    while (game->finishedAtMs == 0 && now < 4000) {
        now += 16;
        EXPECT_EQ(frame(true), kMinigameRunning);
    }
    // One 16 ms frame of leeway, as rounding in the added steps may put the end a frame late.
    EXPECT_NEAR(static_cast<double>(game->finishedAtMs), 3000.0, 16.0);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Done.");
    EXPECT_TRUE(hasFill(drawn, Rect{kHoldX + 13.0f, kHoldY + 43.0f, 274.0f, 12.0f}, style.checkTag));
    const uint64_t at = game->finishedAtMs;
    // Still held, the ending shows for 1501 ms and then hands over the win.
    EXPECT_EQ(run(1480, true), kMinigameRunning);
    // Set from the end itself, so the moment is exact no matter where the frames before it fell.
    now = at + 1501;
    EXPECT_EQ(frame(true), kMinigameWon);
}

// While the button is held the line is the same with or without a hint; the job's hint takes the
// place of the standard request only when it is up.
TEST_F(HoldGame, TheLineAsksToKeepAtItWhileHeldElseShowsTheHintOrAsksToHold) {
    struct Case {
        const char* hint;
        bool held;
        const char* line;
    };
    for (const Case& c : {Case{"", false, "Hold the button."}, Case{"", true, "Keep at it..."},
                          Case{"Lean on the lever.", false, "Lean on the lever."},
                          Case{"Lean on the lever.", true, "Keep at it..."}}) {
        SCOPED_TRACE(std::string(c.hint) + (c.held ? " held" : ""));
        MinigameWords words;
        words.hint = c.hint;
        start("", 0, 1000, 3, words);
        frame(c.held);
        const DrawRecord* line = drawn.findText(c.line);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->rect.x, kHoldX + 12.0f);
        EXPECT_EQ(line->rect.y, kHoldY + 22.0f);
        EXPECT_EQ(line->color, style.text);
    }
    // Once the bar is full the held flag no longer reaches the step: it asks to hold again.
    start("", 0, 1000, 1);
    frame(true);
    // 1100 ms fill the one-second bar and stop well inside the 1500 ms of the ending, so the
    // screen is still being drawn when the line is looked up.
    run(1100, true);
    ASSERT_NE(game->finishedAtMs, 0u);
    EXPECT_NE(drawn.findText("Hold the button."), nullptr);
}

}  // namespace
}  // namespace qm::test
