// Weld and bolts played frame by frame with a synthetic clock and pointer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::test {
namespace {

using game::rgba;

// Bolt centres, clockwise from the top left, in the order the game wants them undone: index b here
// is also slot b in the game's `slots`.
const Vec2 kBolt[4] = {{210.0f, 106.0f}, {430.0f, 106.0f}, {430.0f, 196.0f}, {210.0f, 196.0f}};

// Helpers for finding what the last frame drew and for playing either job in whole moves, so the
// tests can speak of beads, turns and slips rather than of frames.
class WeldBoltsTest : public MinigameTest {
protected:
    // Matches all four numbers of the rectangle exactly and gives back the first hit, or null when
    // there is none, so callers assert on the pointer before reading the colour.
    const DrawRecord* fillAt(const Rect& rect) const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->rect == rect) return r;
        return nullptr;
    }
    // A polygon is told apart by its first point and its colour. Bolt heads, holes and the
    // wrench's hub have their centre as that first point, so a bolt's position finds them.
    std::size_t polygonsAt(Vec2 first, Color colour) const {
        std::size_t n = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
            if (!r->points.empty() && r->points[0] == first && r->color == colour) ++n;
        return n;
    }
    // Weld: one 50-ms frame held on the bead the game asks for next.
    void weldStep() {
        // 50 ms is the longest step the game counts for one frame; a longer jump here would add no
        // more weld.
        now += 50;
        // Once the seam is closed `beadsDone` equals the seam's size, one past the last index, so
        // it is held to the last bead.
        const Vec2 p = game->seam[std::min<uint64_t>(game->beadsDone, game->seam.size() - 1)];
        frame(true, p.x, p.y);
    }
    // Bolts: holds the wrench on bolt b for `frames` frames of 16 ms, then lets go on it. The sounds of each
    // frame are gathered in `heard`.
    void swing(int b, int frames) {
        heard.clear();
        // Runs one time more than `frames`: the extra pass has i == frames, so the button is up
        // and the game sees the release.
        for (int i = 0; i <= frames; ++i) {
            now += 16;
            frame(i < frames, kBolt[b].x, kBolt[b].y);
            heard.insert(heard.end(), sounds.begin(), sounds.end());
        }
    }
    // Needed where the sound comes during the swing: by the release frame that ends `swing`,
    // `asked` no longer sees what an earlier frame played.
    bool heardSound(const std::string& id) const { return std::find(heard.begin(), heard.end(), id) != heard.end(); }
    // 50 frames swing to 0.72, inside every zone at skill 0; 70 swing past 1.
    void turn(int b) { swing(b, 50); }
    // A 16 ms frame adds 0.0144, so frame 69 stands at 0.9936 and frame 70 at 1.008. The slip
    // falls on the last held frame, which leaves nothing for the release to judge and makes one
    // call exactly one slip.
    void slip(int b) { swing(b, 70); }

    std::vector<std::string> heard;
};

// ---- weld ----

TEST_F(WeldBoltsTest, WeldPlaysToTheEndTwoFramesABeadWithAZapEveryThird) {
    start("weld");
    frame(true, 238.0f, 102.0f);  // the first frame has no time step
    std::vector<uint64_t> zaps;
    int frames = 0;
    // The limit of 200 frames ends the test if the weld stops advancing; a full seam takes 80.
    while (game->finishedAtMs == 0 && frames < 200) {
        weldStep();
        ++frames;
        // At the capped step of 0.05 s a bead takes two frames.
        ASSERT_EQ(game->beadsDone, static_cast<uint64_t>(frames / 2));
        // The count is read after the step, so a zap is listed under the bead that has just been
        // finished.
        if (asked("zap")) zaps.push_back(game->beadsDone);
    }
    EXPECT_EQ(frames, 80);
    std::vector<uint64_t> expected;
    // Thirteen zaps, at 3, 6 and so on up to 39. Bead 40 is no multiple of three and closes the
    // seam with the clank instead.
    for (uint64_t b = 3; b <= 39; b += 3) expected.push_back(b);
    EXPECT_EQ(zaps, expected);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Welded shut. The knocking stops after a while.");
    EXPECT_NE(drawn.findText("Bead 40 of 40"), nullptr);
    EXPECT_NE(drawn.findText("Welded shut. The knocking stops after a while."), nullptr);
    EXPECT_TRUE(asked("one_clank"));
    // No more target ring once the seam is closed; the result follows after the outcome has shown.
    now += 16;
    frame(true, 238.0f, 102.0f);
    for (const DrawRecord* o : drawn.of(DrawKind::Outline)) EXPECT_FALSE(o->rect.w == 18.0f && o->rect.h == 18.0f);
    // The ending shows for 1500 ms before the result is handed over, so 1600 ms is enough to get
    // past it.
    EXPECT_EQ(run(1600, false), game::kMinigameWon);
}

// The radius is 9 at skill 0 and grows by 0.1 a point, held between 5 and 14: skill 5 gives 9.5,
// skill -40 would give 5 and skill 100 would give 19 but stops at 14. The ring's corner is
// rounded, so at 9.5 the left edge 228.5 is drawn at 229.
TEST_F(WeldBoltsTest, WeldRingRadiusFollowsSkillAndBoundsWhereBeadsGrow) {
    struct Row {
        int32_t skill;
        float r;
        Rect ring;
    };
    const Row rows[] = {
        {-100, 5.0f, {233, 97, 10, 10}}, {-40, 5.0f, {233, 97, 10, 10}}, {0, 9.0f, {229, 93, 18, 18}},
        {5, 9.5f, {229, 93, 19, 19}},    {50, 14.0f, {224, 88, 28, 28}}, {100, 14.0f, {224, 88, 28, 28}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.skill);
        // A pointer exactly one radius from the bead still welds; half a pixel further does not.
        for (const float beyond : {0.0f, 0.5f}) {
            start("weld", row.skill);
            frame(true, 238.0f + row.r + beyond, 102.0f);
            const auto outlines = drawn.of(DrawKind::Outline);
            ASSERT_EQ(drawn.countRect(DrawKind::Outline, row.ring), 1u);
            for (const DrawRecord* o : outlines)
                if (o->rect == row.ring) {
                    // The ring's opacity is only held to a range, so the colour is compared with
                    // the alpha byte masked off.
                    EXPECT_EQ(o->color.rgba & 0xFFFFFFu, style.highlight.rgba & 0xFFFFFFu);
                    EXPECT_GE(o->color.a(), 90);
                    EXPECT_LE(o->color.a(), 210);
                }
            // Two steps of 0.05 s make the 0.1 s one bead needs, so a pointer in reach finishes
            // exactly one.
            for (int i = 0; i < 2; ++i) {
                now += 50;
                frame(true, 238.0f + row.r + beyond, 102.0f);
            }
            EXPECT_EQ(game->beadsDone, beyond == 0.0f ? 1u : 0u);
        }
    }
}

// Both cases start with 0.05 s on the first bead. Straying over the plate sets that back to 0, so
// the frame after the return reaches 0.05 s and no bead; leaving the plate keeps it, and the same
// frame reaches 0.1 s and lays one.
TEST_F(WeldBoltsTest, WeldLosesAHalfBeadOnThePlateButKeepsItOffThePlate) {
    struct Row {
        const char* where;
        Vec2 away;
        uint64_t beadsAfterReturn;
    };
    const Row rows[] = {
        {"on the plate, off the ring", {300.0f, 150.0f}, 0},
        {"off the plate", {60.0f, 20.0f}, 1},
        {"right of the plate", {514.0f, 150.0f}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        start("weld");
        frame(true, 238.0f, 102.0f);
        now += 50;
        frame(true, 238.0f, 102.0f);  // halfway through the first bead
        EXPECT_FLOAT_EQ(game->timer, 0.05f);
        now += 50;
        frame(true, row.away.x, row.away.y);
        now += 50;
        frame(true, 238.0f, 102.0f);
        EXPECT_EQ(game->beadsDone, row.beadsAfterReturn);
    }
}

TEST_F(WeldBoltsTest, WeldSparksTakeTheirDrawsInOrder) {
    start("weld", 0, 4242);
    // A second game with the same kind, numbers and seed starts from the same generator state.
    // Drawing from it by hand gives the values the game under test should have used, provided the
    // draws are taken in the same order.
    game::Minigame twin("weld", "Test", 0, 3, 4242, {});
    // With no time step on this first frame the new sparks have neither aged nor fallen, so their
    // fields can be compared with the raw formulas.
    frame(true, 238.0f, 102.0f);  // on the ring: three sparks of three draws each
    ASSERT_EQ(game->sparks.size(), 3u);
    for (const game::Spark& s : game->sparks) {
        // Separate variables fix the order of the draws; as arguments of one call they could be
        // evaluated in another order.
        const float r1 = twin.random01(), r2 = twin.random01(), r3 = twin.random01();
        EXPECT_FLOAT_EQ(s.x, 238.0f);
        EXPECT_FLOAT_EQ(s.vx, (r1 - 0.5f) * 160.0f);
        EXPECT_FLOAT_EQ(s.vy, r2 * -120.0f);
        EXPECT_FLOAT_EQ(s.life, r3 * 0.3f + 0.35f);
    }
    // On the plate but off the ring: one draw, and a small spark on two more draws four times in ten.
    int small = 0;
    // Forty frames of 1 ms take 40 ms in all, far below the 0.35 s the first three sparks live at
    // least, so they do not expire and upset the size check.
    for (int i = 0; i < 40; ++i) {
        const std::size_t before = game->sparks.size();
        now += 1;
        frame(true, 300.0f, 150.0f);
        // This draw is made whether or not a spark follows; the two inside the branch are made
        // only with one. Taking them regardless would put the twin out of step.
        const bool spark = twin.random01() < 0.4f;
        if (spark) {
            const float r1 = twin.random01();
            const float r2 = twin.random01();
            ++small;
            ASSERT_FALSE(game->sparks.empty());
            EXPECT_FLOAT_EQ(game->sparks.back().vx, (r1 - 0.5f) * 90.0f);
            // The fall is applied in the frame that makes the spark: 320 a second over 0.001 s
            // adds 0.32 to the upward speed.
            EXPECT_NEAR(game->sparks.back().vy, r2 * -60.0f + 0.32f, 1e-4);  // one 1-ms fall
        }
        EXPECT_EQ(game->sparks.size(), before + (spark ? 1u : 0u));
        // Stops at the first difference, since one draw too many or too few would make the later
        // comparisons meaningless.
        ASSERT_EQ(game->rngState, twin.rngState);
    }
    // Makes sure the branch above ran at least once.
    EXPECT_GT(small, 0);
    // Off the plate the torch draws nothing from the generator.
    const uint32_t state = game->rngState;
    now += 1;
    frame(true, 60.0f, 20.0f);
    EXPECT_EQ(game->rngState, state);
}

TEST_F(WeldBoltsTest, WeldShoutGetsMoreDesperateByThirds) {
    // The bands change at thirds of the 40 beads: 13 is below 13.33 and 14 above it, 26 is below
    // 26.67 and 27 above it. The rows sit on both sides of the two borders.
    struct Row {
        uint64_t beads;
        const char* shout;
    };
    // At 3500 ms the shout cycle is 2, so each band shows its third line.
    const Row rows[] = {{13, "I was only looking for the toilet!"},
                        {14, "I can smell my eyebrows!"},
                        {26, "I can smell my eyebrows!"},
                        {27, "Tell Mother I was brave. Lie."},
                        {39, "Tell Mother I was brave. Lie."}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.beads);
        start("weld", 0, 3500);
        game->beadsDone = row.beads;
        // The beads are set by hand rather than welded, so they get an old time stamp as well,
        // 3499 ms before this frame.
        for (uint64_t i = 0; i < row.beads; ++i) game->beadTimes[i] = 1;
        frame(false);
        EXPECT_NE(drawn.findText(row.shout), nullptr);
        EXPECT_NE(drawn.findText("Bead " + std::to_string(row.beads) + " of 40"), nullptr);
    }
    start("weld", 0, 3500);
    frame(false);
    // No bead laid yet: nobody inside has anything to say.
    const std::vector<std::string> allowed = {"Test", "Hold the button and run the torch round the seam.",
                                              "Bead 0 of 40", "Leave it"};
    // Checks the whole screen against the permitted lines, so any shout fails here, not just the
    // ones listed above.
    for (const std::string& text : drawn.texts())
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), text), allowed.end()) << text;
}

// One bead is stamped at the game's start and the clock then jumps straight to the age wanted. At
// 249 ms it is still white and glowing; by 1250 ms the glow has gone, and from 3000 ms the grey no
// longer changes.
TEST_F(WeldBoltsTest, WeldBeadsCoolFromWhiteThroughOrangeToGrey) {
    struct Row {
        uint64_t ageMs;
        Color bead;
        int glowAlpha;  // -1: no glow
    };
    const Row rows[] = {
        {100, rgba(255, 244, 210), 121},
        {249, rgba(255, 244, 210), 104},
        {1250, rgba(191, 129, 74), -1},
        {3000, rgba(126, 118, 108), -1},
        {60000, rgba(126, 118, 108), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ageMs);
        start("weld", 0, 10000);
        game->beadsDone = 1;
        game->beadTimes[0] = 10000;
        now = 10000 + row.ageMs;
        frame(false);
        // The bead's square starts two pixels left of and above its seam point at (238, 102).
        const DrawRecord* bead = fillAt({236, 100, 5, 5});
        ASSERT_NE(bead, nullptr);
        EXPECT_EQ(bead->color, row.bead);
        int glow = -1;
        // The glow is found by its colour without alpha, because the alpha is the value being
        // measured.
        for (const DrawRecord* g : drawn.of(DrawKind::Glow))
            if ((g->color.rgba & 0xFFFFFFu) == (rgba(255, 150, 60).rgba & 0xFFFFFFu)) glow = g->color.a();
        EXPECT_EQ(glow, row.glowAlpha);
    }
}

// ---- bolts ----

TEST_F(WeldBoltsTest, BoltsZoneDependsOnSkillAndBoltAndBoundsAGoodTurn) {
    // At skill 0 the zone is 0.62 to 0.86, and its start moves down 0.02 for each bolt, to 0.56 on
    // the fourth. Skill moves both edges outward: by 0.05 at skill 20 but just 0.08 at 100, so the
    // gain is capped. At -100 they move in by 0.06.
    struct Row {
        int32_t skill;
        int bolt;
        float start;
        float end;
    };
    const Row rows[] = {
        {0, 0, 0.62f, 0.86f}, {0, 3, 0.56f, 0.86f},   {100, 0, 0.54f, 0.94f},
        {-100, 0, 0.68f, 0.80f}, {100, 3, 0.48f, 0.94f}, {20, 1, 0.55f, 0.91f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "skill " << row.skill << " bolt " << row.bolt);
        for (const float swingTo : {row.start + 0.004f, row.start - 0.004f, row.end - 0.004f, row.end + 0.004f}) {
            start("bolts", row.skill);
            // Three turns take a bolt out, so filling the earlier slots makes `row.bolt` the
            // current one.
            for (int b = 0; b < row.bolt; ++b) game->slots[static_cast<std::size_t>(b)] = 3;
            // The press has to come first: the game judges a swing when a held button is let go.
            // It has no time step, so the swing is still 0.
            frame(true, kBolt[row.bolt].x, kBolt[row.bolt].y);
            const DrawRecord* green = nullptr;
            for (const DrawRecord* r : drawn.of(DrawKind::Fill))
                if (r->color == rgba(90, 170, 80)) green = r;
            ASSERT_NE(green, nullptr);
            // The gauge runs 278 px from x = 181. For 0.62 to 0.86 the green begins at 353.36 and
            // is 66.72 wide.
            EXPECT_NEAR(green->rect.x, 181.0f + row.start * 278.0f, 1e-3);
            EXPECT_NEAR(green->rect.w, (row.end - row.start) * 278.0f, 1e-3);
            // Set directly, because steps of 0.0144 could not land 0.004 from an edge.
            game->timer = swingTo;
            now += 16;
            frame(false, 20.0f, 20.0f);  // letting go far from the bolt still counts
            const bool inside = swingTo > row.start && swingTo < row.end;
            EXPECT_EQ(game->slots[static_cast<std::size_t>(row.bolt)], inside ? 1 : 0) << swingTo;
            EXPECT_EQ(asked("one_clank"), inside);
            // The same line is shown for a swing that ends short of the green and for one that
            // ends beyond it but below 1.
            EXPECT_EQ(game->status, inside ? "" : "Not far enough round.");
            EXPECT_FLOAT_EQ(game->timer, 0.0f);
        }
    }
}

// A release at 0.05 or less counts as no attempt and leaves the status empty; 0.06 already gets
// the message. In both cases the swing returns to 0.
TEST_F(WeldBoltsTest, BoltsShortSwingsLetGoQuietly) {
    struct Row {
        float swing;
        const char* status;
    };
    const Row rows[] = {{0.0f, ""}, {0.03f, ""}, {0.05f, ""}, {0.06f, "Not far enough round."}, {0.5f, "Not far enough round."}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.swing);
        start("bolts");
        frame(true, kBolt[0].x, kBolt[0].y);
        game->timer = row.swing;
        now += 16;
        frame(false, kBolt[0].x, kBolt[0].y);
        EXPECT_EQ(game->status, row.status);
        EXPECT_EQ(game->slots[0], 0);
        EXPECT_FLOAT_EQ(game->timer, 0.0f);
    }
}

TEST_F(WeldBoltsTest, BoltsSwingGrowsOnlyOnTheBoltAndSlipsPastOne) {
    start("bolts", 0, 777);
    game::Minigame twin("bolts", "Test", 0, 3, 777, {});
    // Gives the game a clock to measure from, so the ten held frames below count in full: 10 x
    // 0.016 s x 0.9 = 0.144.
    frame(false);
    for (int i = 0; i < 10; ++i) {
        now += 16;
        frame(true, kBolt[0].x + 18.0f, kBolt[0].y);  // 18 px away is still on it
    }
    EXPECT_NEAR(game->timer, 0.144f, 1e-5);
    for (int i = 0; i < 10; ++i) {
        now += 16;
        frame(true, kBolt[0].x + 19.0f, kBolt[0].y);  // held beside it: the swing stays where it was
    }
    EXPECT_NEAR(game->timer, 0.144f, 1e-5);
    // The square round the current bolt is drawn while the pointer is off it and goes away once
    // the wrench is on it, as checked further down.
    EXPECT_EQ(drawn.countRect(DrawKind::Outline, {195, 91, 30, 30}), 1u);
    // Back on the bolt: 1.12 s of holding in all takes the swing past 1.
    for (int i = 0; i < 59; ++i) {
        now += 16;
        frame(true, kBolt[0].x, kBolt[0].y);
    }
    // 69 held frames on the bolt so far, 10 before and 59 now, give 0.9936: still no slip. The
    // next frame makes 1.008.
    EXPECT_EQ(game->count2, 0);
    EXPECT_GT(game->timer, 0.99f);
    EXPECT_EQ(polygonsAt(kBolt[0], rgba(76, 78, 82)), 1u);  // the wrench's hub, not the outline
    EXPECT_EQ(drawn.countRect(DrawKind::Outline, {195, 91, 30, 30}), 0u);
    now += 16;
    frame(true, kBolt[0].x, kBolt[0].y);
    EXPECT_EQ(game->count2, 1);
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
    EXPECT_TRUE(asked("hit_metal"));
    EXPECT_EQ(game->status, "The wrench slips. Easy.");
    ASSERT_EQ(game->sparks.size(), 6u);
    for (const game::Spark& s : game->sparks) {
        const float r1 = twin.random01();
        // The second draw is not compared, but it has to be taken to keep the twin level for the
        // next spark.
        twin.random01();
        EXPECT_FLOAT_EQ(s.vx, (r1 - 0.5f) * 140.0f);
        // The sparks are already one 16 ms frame old, so that much is gone from their 0.3 s.
        EXPECT_FLOAT_EQ(s.life, 0.3f - 0.016f);
    }
    EXPECT_EQ(game->rngState, twin.rngState);
    EXPECT_EQ(game->finishedAtMs, 0u);
}

// Four slips are the most a game survives; the fifth ends it. They also cost no turns, so the
// twelve good ones still win.
TEST_F(WeldBoltsTest, BoltsTwelveGoodTurnsWinEvenAfterFourSlips) {
    start("bolts");
    frame(false);
    for (int s = 1; s <= 4; ++s) {
        slip(0);
        EXPECT_EQ(game->count2, s);
        EXPECT_TRUE(heardSound("hit_metal"));
        EXPECT_EQ(game->status, "The wrench slips. Easy.");
    }
    EXPECT_EQ(game->slots[0], 0);
    for (int t = 0; t < 12; ++t) {
        SCOPED_TRACE(t);
        // Turns 0 to 2 go to bolt 0, 3 to 5 to bolt 1 and so on, following the order the game
        // keeps.
        const int bolt = t / 3;
        turn(bolt);
        EXPECT_TRUE(asked("one_clank"));
        EXPECT_EQ(game->slots[static_cast<std::size_t>(bolt)], t % 3 + 1);
        if (t % 3 == 2) {
            EXPECT_EQ(game->status, "That one's out.");
        }
    }
    // The twelfth turn itself does not end the game; the win comes on the next frame, which finds
    // the four bolts out.
    EXPECT_EQ(game->finishedAtMs, 0u);
    now += 16;
    frame(false);
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "The last bolt drops out. It's off.");
    EXPECT_TRUE(asked("one_clank"));
    // Four empty holes, no wrench, and the gauge at the first bolt's zone.
    for (const Vec2& p : kBolt) EXPECT_EQ(polygonsAt(p, rgba(24, 22, 20)), 1u);
    for (const DrawRecord* o : drawn.of(DrawKind::Outline)) EXPECT_FALSE(o->rect.w == 30.0f && o->rect.h == 30.0f);
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) EXPECT_NE(r->color, rgba(60, 62, 66));
    bool green = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (r->color == rgba(90, 170, 80)) {
            green = true;
            EXPECT_NEAR(r->rect.x, 181.0f + 0.62f * 278.0f, 1e-3);
            EXPECT_NEAR(r->rect.w, 0.24f * 278.0f, 1e-3);
        }
    EXPECT_TRUE(green);
    EXPECT_EQ(run(1600, false), game::kMinigameWon);
}

// Slips are counted over the whole job and not per bolt: two on the first and three on the last
// make five, and the nine good turns in between take none of them back.
TEST_F(WeldBoltsTest, BoltsFifthSlipShearsEvenWithThreeBoltsOut) {
    start("bolts");
    frame(false);
    slip(0);
    slip(0);
    for (int t = 0; t < 9; ++t) turn(t / 3);
    ASSERT_EQ(game->slots, (std::vector<int32_t>{3, 3, 3, 0}));
    slip(3);
    slip(3);
    EXPECT_EQ(game->count2, 4);
    EXPECT_EQ(game->finishedAtMs, 0u);
    slip(3);
    EXPECT_EQ(game->count2, 5);
    EXPECT_FALSE(game->won);
    EXPECT_NE(game->finishedAtMs, 0u);
    EXPECT_EQ(game->status, "The bolt shears off. Not this way, then.");
    // The slip falls one frame before the release, so these sounds are looked up in `heard` and
    // not in the last frame.
    EXPECT_TRUE(heardSound("hit_metal"));
    EXPECT_TRUE(heardSound("ui_error"));
    EXPECT_EQ(run(1600, false), game::kMinigameLost);
}

// Words given for the ending come first. Without them the text depends on whether the job has a
// title.
TEST_F(WeldBoltsTest, BoltsSuccessTextFollowsTitleAndWords) {
    struct Row {
        const char* title;
        const char* done;
        const char* text;
    };
    const Row rows[] = {{"Unbolt", "", "The last bolt drops out. It's off."},
                        {"", "", "Off."},
                        {"Unbolt", "Panel free.", "Panel free."},
                        {"", "Panel free.", "Panel free."}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        MinigameWords words;
        words.done = row.done;
        // Built directly because `start` takes no title. The clock then has to be set to the seed
        // by hand.
        game.emplace("bolts", row.title, 0, 3, 1000, words);
        now = 1000;
        // With the four bolts already out, the first frame wins without a turn.
        game->slots = {3, 3, 3, 3};
        frame(false);
        EXPECT_TRUE(game->won);
        EXPECT_EQ(game->status, row.text);
    }
}

TEST_F(WeldBoltsTest, BoltsDrawRisingHeadsHolesAndTheCurrentBolt) {
    start("bolts");
    // Bolt 0 is out, bolt 1 has two of its three turns and is current, bolts 2 and 3 are
    // untouched. A head rises 2 px a turn, so bolt 1 is drawn at y = 106 - 4 = 102.
    game->slots = {3, 2, 0, 0};
    frame(false, kBolt[1].x, kBolt[1].y);
    EXPECT_EQ(polygonsAt(kBolt[0], rgba(24, 22, 20)), 1u);              // the empty hole
    EXPECT_EQ(polygonsAt({430, 102}, rgba(150, 146, 136)), 1u);         // current, risen 4 px
    EXPECT_EQ(polygonsAt(kBolt[2], rgba(118, 114, 104)), 1u);           // waiting its turn
    EXPECT_EQ(polygonsAt({431, 108}, rgba(40, 38, 34)), 1u);            // the current bolt's shadow stays put
    // One line for each turn made, 2 px apart from 6 px below the centre upward. A third at 108
    // would mean a third turn, and the untouched bolt 2 has none at 196 + 6 = 202.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {424, 112, 12, 1}), 1u);   // two thread lines
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {424, 110, 12, 1}), 1u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {424, 108, 12, 1}), 0u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {424, 202, 12, 1}), 0u);
    // The wrench stands upright on the current bolt at no swing.
    bool wrench = false;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
        if (r->color == rgba(60, 62, 66) && r->points.size() == 4) {
            wrench = true;
            // The second corner lies 3 px right of the bolt's centre and 46 px above it; a tilted
            // wrench would move both numbers.
            EXPECT_NEAR(r->points[1].x, 433.0f, 1e-3);
            EXPECT_NEAR(r->points[1].y, 60.0f, 1e-3);
        }
    EXPECT_TRUE(wrench);
    EXPECT_NE(drawn.findText("Wrench on a bolt: hold, and let go in the green."), nullptr);

    MinigameWords words;
    words.hint = "Mind the rust.";
    start("bolts", 0, 1000, 3, words);
    frame(false);
    EXPECT_NE(drawn.findText("Mind the rust."), nullptr);
    // The job's own hint replaces the standard line rather than joining it.
    EXPECT_EQ(drawn.findText("Wrench on a bolt: hold, and let go in the green."), nullptr);
}

}  // namespace
}  // namespace qm::test
