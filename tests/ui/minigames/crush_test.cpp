// Crush: the press zones and their edges, venting, the pressure's fall, a whole job played to the cube, a job
// poor hands cannot finish, and the half-done picture a scripted run asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::game {
namespace {

// The frame rectangle's corner is (110, 36): the bed's top is at 234, the car spans 166..334, the dial's
// centre is (440, 166).
constexpr float kFloor = 234.0f;
// The tests find shapes by exact colour, so these constants must equal the colours the game draws
// with; a repainted car or ram shows up here as a missing shape.
constexpr Color kCabin = rgba(48, 80, 42, 255);
constexpr Color kRamPlate = rgba(66, 62, 56, 255);
constexpr Color kGreen = rgba(90, 170, 80, 255);
constexpr Color kVentRed = rgba(190, 60, 50, 255);

// Drives a real game frame by frame on a clock the tests advance themselves. The inherited records
// of drawing and sound describe the latest frame, so expectations are read straight after the step
// they concern.
class Crush : public test::MinigameTest {
protected:
    Minigame& begin(int32_t skill = 0, MinigameWords words = {}) {
        start("crush", skill, 1000, 3, std::move(words));
        // A game's first frame moves nothing, so it is spent here; from then on each step counts
        // for its full length.
        frame(false);
        return *game;
    }
    MinigameResult step(bool held, uint64_t ms = 16) {
        now += ms;
        return frame(held);
    }
    // Rounds up to whole 16 ms frames: a hold of 1100 takes 69 frames, 1104 ms, and builds 1.104 x
    // 0.62 = 0.684.
    void holdFor(uint64_t ms) {
        for (uint64_t t = 0; t < ms; t += 16) step(true);
    }
    // A release with the needle exactly at `pressure`.
    MinigameResult releaseAt(float pressure) {
        game->pressure = pressure;
        // A release is a held frame followed by one that isn't. The needle is judged before that
        // frame's fall is taken off, or a release at 0.55 would count as 0.5356 and miss its zone.
        game->heldLastFrame = true;
        return step(false);
    }
    std::vector<const DrawRecord*> drawnIn(DrawKind kind, Color colour) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(kind))
            if (r->color == colour) out.push_back(r);
        return out;
    }
    float cabinTop() const {
        const auto cabin = drawnIn(DrawKind::Polygon, kCabin);
        // Anything but exactly one cabin gives -1, which no real height matches, so the caller's
        // comparison fails instead of reading past an empty list.
        return cabin.size() == 1 ? cabin[0]->points[0].y : -1.0f;
    }
    float ramPlateY() const {
        const auto plate = drawnIn(DrawKind::Fill, kRamPlate);
        return plate.size() == 1 ? plate[0]->rect.y : -1.0f;
    }
    bool shows(const std::string& text) const { return drawn.findText(text) != nullptr; }
};

// One release on a fresh game. The count of presses already made selects the zone, and a null
// sound marks a release too weak to be judged.
struct ReleaseCase {
    int32_t skill;
    int32_t pressesBefore;
    float pressure;
    bool good;
    const char* status;  // empty: the release does nothing
    const char* sound;
};

// At skill 0 the zones are 0.55 to 0.80, 0.62 to 0.82 and 0.70 to 0.85. Skill 100 moves both edges
// outwards by 0.12, skill -100 inwards by 0.08, so the first zone becomes 0.43 to 0.92 or 0.63 to
// 0.72. In the inverted third zone 0.775 is both under the low edge and over the high one; "Not
// enough" shows that the low edge is tested first.
TEST_F(Crush, ReleaseJudgesThePressureAgainstTheZoneOfThisPressEdgesIncluded) {
    const ReleaseCase cases[] = {
        {0, 0, 0.55f, true, "CRUNCH.", "hit_metal"},
        {0, 0, 0.80f, true, "CRUNCH.", "hit_metal"},
        {0, 0, std::nextafter(0.55f, 0.0f), false, "Not enough to crush a hat.", "one_clank"},
        {0, 0, std::nextafter(0.80f, 1.0f), false, "Too much: it bucks, and lifts.", "one_clank"},
        {100, 0, 0.55f - 0.12f, true, "CRUNCH.", "hit_metal"},
        {100, 0, 0.80f + 0.12f, true, "CRUNCH.", "hit_metal"},
        {100, 0, 0.42f, false, "Not enough to crush a hat.", "one_clank"},
        {-100, 0, 0.55f + 0.08f, true, "CRUNCH.", "hit_metal"},
        {-100, 0, 0.80f - 0.08f, true, "CRUNCH.", "hit_metal"},
        {-100, 0, 0.62f, false, "Not enough to crush a hat.", "one_clank"},
        {-100, 0, 0.73f, false, "Too much: it bucks, and lifts.", "one_clank"},
        {0, 1, 0.62f, true, "The roof comes down to the seats.", "hit_metal"},
        {0, 1, 0.83f, false, "Too much: it bucks, and lifts.", "one_clank"},
        {0, 2, 0.85f, true, "It's a cube now.", "crush"},
        {0, 2, 0.69f, false, "Not enough to crush a hat.", "one_clank"},
        // Poor hands: the third zone runs from 0.78 down to 0.77, so every release misses one way or the other.
        {-100, 2, 0.775f, false, "Not enough to crush a hat.", "one_clank"},
        {-100, 2, 0.78f, false, "Too much: it bucks, and lifts.", "one_clank"},
        {0, 0, 0.04f, false, "", nullptr},
        {0, 0, 0.05f, false, "", nullptr},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << ", press " << c.pressesBefore + 1 << ", pressure "
                                        << c.pressure);
        begin(c.skill);
        // Setting the count directly picks the zone without playing the earlier presses, and
        // leaves the last press time at 0, meaning none yet.
        game->presses = c.pressesBefore;
        releaseAt(c.pressure);
        EXPECT_EQ(game->presses, c.pressesBefore + (c.good ? 1 : 0));
        EXPECT_EQ(game->status, c.status);
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(game->sparks.size(), c.good ? 14u : 0u);
        EXPECT_EQ(game->lastPressAtMs, c.good ? now : 0u);
        // A judged release, good or bad, empties the press. At 0.04 and 0.05 nothing is judged, so
        // 0.04 merely drops by 0.0144 to 0.0256.
        if (c.sound) EXPECT_EQ(game->pressure, 0.0f);
        else EXPECT_GT(game->pressure, 0.0f);  // left alone, only falling as usual
        // Even the third good press doesn't end the job on its own frame; the win comes later.
        EXPECT_EQ(game->finishedAtMs, 0u);
    }
}

TEST_F(Crush, AGoodPressThrowsFourteenSparksFromThreeDrawsEach) {
    begin();
    // Same kind and same seed, 1000, so the twin's generator stands where the game's does before
    // the release and can replay its draws.
    Minigame twin("crush", "Test", 0, 3, 1000, {});
    releaseAt(0.7f);
    ASSERT_EQ(game->sparks.size(), 14u);
    const float dt = 0.016f;
    // The draws must be taken in the game's order, x, then sideways speed, then upward speed;
    // swapping two would compare a spark with the wrong numbers.
    for (const Spark& s : game->sparks) {
        const float x = 250.0f + 60.0f * twin.random01();
        const float vx = (twin.random01() - 0.5f) * 220.0f;
        const float vy = twin.random01() * -160.0f + 320.0f * dt;  // already one frame of falling
        EXPECT_NEAR(s.x, x + vx * dt, 1e-3f);
        // The speed used here already includes this frame's fall, so the game must add gravity
        // before it moves the spark.
        EXPECT_NEAR(s.y, 206.0f + vy * dt, 1e-3f);
        EXPECT_NEAR(s.vx, vx, 1e-4f);
        EXPECT_NEAR(s.vy, vy, 1e-4f);
        EXPECT_NEAR(s.life, 0.5f - dt, 1e-6f);
    }
    // Equal states show that the press took exactly 14 x 3 = 42 draws and nothing else in that
    // frame took one.
    EXPECT_EQ(game->rngState, twin.rngState);
}

TEST_F(Crush, HeldTooLongTheReliefValveBlowsAndThePressVentsFor900Ms) {
    begin();
    uint64_t heldMs = 0;
    // The bound keeps a valve that never blows from hanging the test.
    while (heldMs < 3000) {
        step(true);
        heldMs += 16;
        if (asked("one_steam")) break;
        // The lever leans forward while held.
        const auto knob = drawnIn(DrawKind::Fill, rgba(180, 50, 40, 255));
        ASSERT_EQ(knob.size(), 1u);
        // The knob sits 40 px from the pivot at x 440, leaning 0.5 radians: 440 + 19.2 - 5 puts
        // its left edge near 454.2.
        EXPECT_NEAR(knob[0]->rect.x, 440.0f + 40.0f * std::sin(0.5f) - 5.0f, 1e-3f);
    }
    // Pressure builds by 0.62 a second, so a full dial takes 1 / 0.62 = 1.613 s, reached on the
    // 101st frame at 1616 ms. The bounds allow one frame either way.
    EXPECT_GE(heldMs, 1600u);
    EXPECT_LE(heldMs, 1632u);
    EXPECT_EQ(game->status, "The relief valve blows. Easy on it.");
    EXPECT_EQ(game->pressure, 0.0f);
    EXPECT_EQ(game->lockoutUntilMs, now + 900);
    EXPECT_FALSE(shows("VENTING"));  // the lockout is judged as the frame began
    const uint64_t ventEnds = game->lockoutUntilMs;

    step(true);
    EXPECT_EQ(game->pressure, 0.0f);
    const DrawRecord* venting = drawn.findText("VENTING");
    ASSERT_NE(venting, nullptr);
    EXPECT_EQ(venting->rect.x, 406.0f);
    EXPECT_EQ(venting->rect.y, 196.0f);
    EXPECT_EQ(venting->color, kVentRed);

    // A release while venting is ignored, even with pressure in the green.
    const std::string before = game->status;
    releaseAt(0.7f);
    EXPECT_EQ(game->presses, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(game->status, before);
    const float left = game->pressure;
    // The ignored release still leaves the button up for that frame, so the usual fall applies:
    // 0.7 - 0.0144 = 0.6856.
    EXPECT_NEAR(left, 0.7f - 0.9f * 0.016f, 1e-6f);

    // Held while venting, the pressure neither builds nor falls; it builds again once the vent is over.
    now = ventEnds - 1;
    frame(true);
    EXPECT_EQ(game->pressure, left);
    EXPECT_TRUE(shows("VENTING"));
    // The lockout ends on this very millisecond, not the one after. The frame is 1 ms long, so the
    // pressure gains just 0.00062.
    now = ventEnds;
    frame(true);
    EXPECT_NEAR(game->pressure, left + 0.62f * 0.001f, 1e-6f);
    EXPECT_FALSE(shows("VENTING"));
}

// Pressure is set without marking the button as held, so no release is judged and the status stays
// empty. Steps of 50 ms are the longest a frame counts in full; longer ones would fall by less
// than their time.
TEST_F(Crush, ReleasedThePressureFallsByPointNinePerSecondToZero) {
    begin();
    game->pressure = 0.5f;
    for (int32_t i = 1; i <= 11; ++i) {
        step(false, 50);
        EXPECT_NEAR(game->pressure, 0.5f - 0.045f * static_cast<float>(i), 1e-5f) << i;
    }
    // Eleven steps leave 0.5 - 0.495 = 0.005. The twelfth would take 0.045 more, so it must stop
    // at exactly zero.
    step(false, 50);
    EXPECT_EQ(game->pressure, 0.0f);
    EXPECT_TRUE(game->status.empty());
}

TEST_F(Crush, ThreeGoodPressesMakeACubeAndTheJobIsWon601MsLater) {
    begin();
    EXPECT_TRUE(shows("PRESS 1 OF 3"));
    // In whole frames these are 1104, 1152 and 1264 ms, which put each release inside its own
    // zone.
    const uint64_t holds[] = {1100, 1150, 1250};  // pressure about 0.68, 0.71 and 0.78
    const char* messages[] = {"CRUNCH.", "The roof comes down to the seats.", "It's a cube now."};
    // The counter names the press to come, and stays at 3 once there is none.
    const char* counters[] = {"PRESS 2 OF 3", "PRESS 3 OF 3", "PRESS 3 OF 3"};
    // Fractions of the car's full 64 px before the first press and after each one: 64, 42.24, 25.6
    // and 11.52 px. Entries press and press + 1 are the two ends of a squash.
    const float heights[] = {1.0f, 0.66f, 0.4f, 0.18f};
    for (int32_t press = 0; press < 3; ++press) {
        SCOPED_TRACE(press + 1);
        holdFor(holds[press]);
        EXPECT_EQ(step(false), kMinigameRunning);
        ASSERT_EQ(game->presses, press + 1);
        EXPECT_EQ(sounds, std::vector<std::string>{press == 2 ? "crush" : "hit_metal"});
        EXPECT_TRUE(shows(messages[press]));
        EXPECT_TRUE(shows(counters[press]));
        const uint64_t pressedAt = now;

        // The car squashes over a quarter second while the ram rests on it, then the ram lifts 26 px.
        now = pressedAt + 125;
        frame(false);
        // Half of the 250 ms squash has passed. For the first press that is 1 - 0.34 x 0.5 = 0.83,
        // or 53.12 px, with the roof at 180.88.
        const float mid = heights[press] + (heights[press + 1] - heights[press]) * 0.5f;
        EXPECT_NEAR(cabinTop(), kFloor - 64.0f * mid, 1e-3f);
        EXPECT_NEAR(ramPlateY(), kFloor - 64.0f * mid - 2.0f - 8.0f, 1e-3f);
        now = pressedAt + 550;
        frame(press == 2);  // after the third press the button does nothing
        const float settled = kFloor - 64.0f * heights[press + 1];
        EXPECT_NEAR(cabinTop(), settled, 1e-3f);
        // The plate is 8 px thick and rests 2 px above the roof; at 550 ms it has risen 13 of its
        // 26 px.
        EXPECT_NEAR(ramPlateY(), settled - 2.0f - 13.0f - 8.0f, 1e-3f);
        EXPECT_EQ(game->finishedAtMs, 0u);
        if (press < 2) continue;

        EXPECT_EQ(game->pressure, 0.0f);
        now = pressedAt + 600;
        frame(true);
        EXPECT_EQ(game->finishedAtMs, 0u);
        now = pressedAt + 601;
        // The win needs more than 600 ms since the press. The frame that records it still reports
        // the game as running, and letting go of the button here adds no sound of its own.
        EXPECT_EQ(frame(false), kMinigameRunning);
        EXPECT_EQ(game->finishedAtMs, now);
        EXPECT_TRUE(game->won);
        EXPECT_EQ(game->status, "It's a cube now.");
        EXPECT_EQ(sounds, std::vector<std::string>{"one_clank"});
        EXPECT_EQ(drawn.findText("Leave it"), nullptr);
        now += 1500;
        // Exactly 1500 ms after the win is still too early; the result is handed over one
        // millisecond later.
        EXPECT_EQ(frame(false), kMinigameRunning);
        now += 1;
        EXPECT_EQ(frame(false), kMinigameWon);
    }
}

TEST_F(Crush, TheWordsReplaceTheSuccessAndTheInstruction) {
    MinigameWords words;
    words.done = "Flat as a pancake.";
    words.hint = "Squash it.";
    begin(0, words);
    EXPECT_TRUE(shows("Squash it."));
    EXPECT_FALSE(shows("Hold to build pressure. Let go in the green."));
    // Skips to the third press, whose zone, 0.70 to 0.85, takes the 0.8 below.
    game->presses = 2;
    releaseAt(0.8f);
    EXPECT_EQ(game->status, "It's a cube now.");  // the press's own message stands until the job is done
    now += 601;
    frame(false);
    EXPECT_EQ(game->status, "Flat as a pancake.");
}

TEST_F(Crush, TheDialShowsOnlyTheZoneOfTheCurrentPress) {
    struct Case {
        int32_t skill;
        int32_t presses;
        float lo;
        float hi;
        std::size_t triangles;
    };
    const Case cases[] = {
        {0, 0, 0.55f, 0.80f, 4},
        {0, 1, 0.62f, 0.82f, 4},
        {0, 2, 0.70f, 0.85f, 3},
        {100, 0, 0.43f, 0.92f, 8},
        {-100, 0, 0.63f, 0.72f, 2},
        {-100, 2, 0.0f, 0.0f, 0},  // closed: nothing to aim at
        {0, 3, 0.0f, 0.0f, 0},     // done: no zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << ", presses " << c.presses);
        begin(c.skill);
        game->presses = c.presses;
        // Dates the last press about a second back, so no squash or lift is still under way when
        // the dial is read.
        game->lastPressAtMs = 1;
        step(false);
        const auto green = drawnIn(DrawKind::Polygon, kGreen);
        ASSERT_EQ(green.size(), c.triangles);
        if (c.triangles == 0) continue;
        const float pi = 3.14159265f;
        // The dial is the upper half circle: pressure 0 points left at pi and 1 points right at 2
        // pi. With y growing downwards, 0.55 lies just right of the top, near (447.5, 118.6).
        const float a0 = pi + pi * c.lo;
        const float a1 = pi + pi * c.hi;
        // The zone is a run of slices, so the first slice's starting rim point and the last one's
        // closing rim point are its two edges.
        EXPECT_NEAR(green.front()->points[1].x, 440.0f + 48.0f * std::cos(a0), 1e-3f);
        EXPECT_NEAR(green.front()->points[1].y, 166.0f + 48.0f * std::sin(a0), 1e-3f);
        EXPECT_NEAR(green.back()->points[2].x, 440.0f + 48.0f * std::cos(a1), 1e-3f);
        EXPECT_NEAR(green.back()->points[2].y, 166.0f + 48.0f * std::sin(a1), 1e-3f);
        EXPECT_EQ(drawnIn(DrawKind::Polygon, kVentRed).size(), 2u);  // the red end
    }
}

TEST_F(Crush, PoorHandsCannotMakeTheCubeAndCanOnlyLeave) {
    begin(-100);
    game->presetResult(0.9f);
    ASSERT_EQ(game->presses, 2);
    // Starts above the 0.05 that is ignored, and moves finely enough to land between the crossed
    // edges 0.77 and 0.78 as well.
    for (float p = 0.06f; p <= 1.0f; p += 0.005f) {
        releaseAt(p);
        ASSERT_EQ(game->presses, 2) << p;
    }
    EXPECT_EQ(game->finishedAtMs, 0u);
    now += 16;
    // The misses never end the job, so the way out is a click on "Leave it", answered on the same
    // frame.
    EXPECT_EQ(frame(false, 480.0f, 283.0f, true), kMinigameLeft);
}

TEST_F(Crush, AHalfDoneScriptedJobShowsOnePressDoneAndTheCarAtTwoThirds) {
    begin();
    EXPECT_EQ(drawn.findText("Hey! Somebody's in here!"), nullptr);  // nobody shouts before anything happens
    // The preset has to leave the press looking long finished, or the next frame would show the
    // car partway through its squash.
    game->presetResult(0.5f);
    EXPECT_EQ(game->presses, 1);
    step(false);

    // Height 0.66 of 64 px, already settled, with the ram lifted clear above it.
    const float E = 64.0f * 0.66f;
    const float top = kFloor - E;
    EXPECT_NEAR(cabinTop(), top, 1e-3f);
    const auto body = drawnIn(DrawKind::Polygon, rgba(74, 118, 62, 255));
    ASSERT_EQ(body.size(), 1u);
    EXPECT_NEAR(body[0]->points[0].y, kFloor - 0.55f * E, 1e-3f);
    EXPECT_NEAR(ramPlateY(), top - 2.0f - 26.0f - 8.0f, 1e-3f);
    const auto window = drawnIn(DrawKind::Fill, rgba(150, 180, 190, 200));
    ASSERT_EQ(window.size(), 1u);
    EXPECT_NEAR(window[0]->rect.h, 0.3f * E, 1e-3f);
    EXPECT_EQ(drawnIn(DrawKind::Fill, rgba(30, 48, 26, 255)).size(), 5u);  // five dents per press
    EXPECT_TRUE(shows("PRESS 2 OF 3"));
    EXPECT_TRUE(shows("HELP! HELP! STOP THE MACHINE!"));  // the second band of shouts

    // The next good press squashes it on from there.
    holdFor(1150);
    // The hold reaches about 0.714, inside the second zone, so play goes on from a preset game as
    // from a played one.
    step(false);
    EXPECT_EQ(game->presses, 2);
    EXPECT_EQ(game->status, "The roof comes down to the seats.");
}

}  // namespace
}  // namespace qm::game
