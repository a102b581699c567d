/*
 * Pins down the random streams by exact output and by how many outputs an operation consumes.
 * Several tests copy a Pcg32 before an operation, replay the expected draws on the copy and
 * compare the two generators, because equal state means equal later draws as well. One output too
 * many or too few shifts every later result, so the cases that must not draw are checked as
 * strictly as the values. The last two tests cover streams derived from a world's generator by
 * mixing in further numbers.
 */
#include "rules/random.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Counts the outputs an operation consumed by replaying a copy of the stream until the positions meet.
int drawsBetween(Pcg32 before, const Pcg32& after) {
    // The cap ends the search when the two can never meet, for instance with different increments;
    // the -1 then differs from any expected count.
    for (int n = 0; n < 1000; ++n) {
        if (before == after) return n;
        before.next();
    }
    return -1;
}

TEST(Pcg32, DefaultHoldsThePublishedInitializer) {
    Pcg32 rng;
    EXPECT_EQ(rng.state, 0x853c49e6748fea9bULL);
    EXPECT_EQ(rng.inc, 0xda3e39cb94b95bdbULL);
}

TEST(Pcg32, SeededOutputsMatchTheReferenceGenerator) {
    Pcg32 rng;
    rng.seed(42, 54);
    EXPECT_EQ(rng.inc, 109u);
    const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t want : expected) EXPECT_EQ(rng.next(), want);
}

TEST(Pcg32, BoundedEdges) {
    Pcg32 rng;
    rng.seed(9, 54);
    const Pcg32 start = rng;
    // A bound of 0 returns 0 and leaves the stream where it was, while a bound of 1 still consumes
    // one output although 0 is its sole possible result.
    EXPECT_EQ(rng.bounded(0), 0u);
    EXPECT_EQ(rng, start);

    EXPECT_EQ(rng.bounded(1), 0u);
    EXPECT_EQ(drawsBetween(start, rng), 1);
}

TEST(Pcg32, BoundedRejectsOutputsBelowTheThreshold) {
    // n = 2^31 + 1 has threshold 2^31 - 1, so nearly half of all outputs are drawn again; every rejected
    // output must still advance the stream.
    const uint32_t n = (1u << 31) + 1;
    // Unsigned 0 - n wraps to 2^32 - n. The outputs from the threshold upward number exactly n, so
    // each remainder is equally likely.
    const uint32_t threshold = (0u - n) % n;
    Pcg32 rng;
    rng.seed(1, 54);
    for (int i = 0; i < 50; ++i) {
        Pcg32 replay = rng;
        uint32_t raw = replay.next();
        int draws = 1;
        while (raw < threshold) {
            raw = replay.next();
            ++draws;
        }
        const Pcg32 before = rng;
        EXPECT_EQ(rng.bounded(n), raw % n);
        EXPECT_EQ(drawsBetween(before, rng), draws);
    }
}

TEST(Pcg32, RangeIsInclusiveInEitherOrder) {
    Pcg32 a;
    a.seed(5, 54);
    Pcg32 b = a;
    for (int i = 0; i < 200; ++i) {
        const int32_t v = a.range(7, 3);
        EXPECT_EQ(v, b.range(3, 7));
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 7);
    }

    Pcg32 rng;
    rng.seed(5, 54);
    const Pcg32 before = rng;
    EXPECT_EQ(rng.range(5, 5), 5);
    EXPECT_EQ(drawsBetween(before, rng), 1);

    // Negative bounds keep their sign.
    for (int i = 0; i < 100; ++i) {
        const int32_t v = rng.range(-3, -1);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, -1);
    }
}

TEST(Pcg32, FullSpanRangeReturnsTheRawOutput) {
    Pcg32 rng;
    rng.seed(77, 54);
    Pcg32 raw = rng;
    const int32_t lo = std::numeric_limits<int32_t>::min();
    const int32_t hi = std::numeric_limits<int32_t>::max();
    // The full span holds 2^32 values, which wraps to 0 as a uint32_t count, and bounded(0) would
    // neither spread nor draw.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rng.range(hi, lo), static_cast<int32_t>(raw.next()));
    EXPECT_EQ(rng, raw);

    // One short of the full span goes through the bounded draw and stays inside.
    const int32_t v = rng.range(lo + 1, hi);
    EXPECT_GT(v, lo);
}

TEST(Pcg32, ChanceDrawsOnlyWhenTheOutcomeIsOpen) {
    Pcg32 rng;
    rng.seed(3, 54);
    const Pcg32 start = rng;
    EXPECT_FALSE(rng.chance(0));
    EXPECT_FALSE(rng.chance(-5));
    EXPECT_TRUE(rng.chance(100));
    EXPECT_TRUE(rng.chance(250));
    EXPECT_EQ(rng, start);

    for (int32_t percent : {1, 50, 99}) {
        const Pcg32 before = rng;
        Pcg32 replay = rng;
        const bool got = rng.chance(percent);
        EXPECT_EQ(got, replay.bounded(100) < static_cast<uint32_t>(percent)) << percent;
        EXPECT_EQ(rng, replay) << percent;
        EXPECT_GE(drawsBetween(before, rng), 1) << percent;
    }
}

TEST(Pcg32, ChanceFollowsThePercentOverManyRolls) {
    Pcg32 rng;
    rng.seed(11, 54);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += rng.chance(30) ? 1 : 0;
    // About 3000 hits are expected with a standard deviation near 46, so the limits lie over four
    // deviations out; the fixed seed gives the same count on every run.
    EXPECT_GT(hits, 2800);
    EXPECT_LT(hits, 3200);
}

TEST(RollStream, IsReproducibleKeyedAndLeavesTheWorldStreamAlone) {
    Pcg32 world;
    world.seed(7, 54);
    const Pcg32 worldBefore = world;
    const uint32_t key = (3u * 65536u + 0x6372u) ^ 5u;

    Pcg32 first = rollStream(world, 1234, key);
    Pcg32 second = rollStream(world, 1234, key);
    EXPECT_EQ(first, second);
    EXPECT_EQ(world, worldBefore);

    // Pinned against an independent computation of the five-word mix, so the word order cannot drift.
    EXPECT_EQ(first.inc, 109u);
    EXPECT_EQ(first.next(), 0x2ff2bbb3u);
    EXPECT_EQ(first.next(), 0x3ce449ceu);
    EXPECT_EQ(first.next(), 0xdfb96268u);

    // These compare with second, which has made no draws, since first has already moved on by
    // three.
    EXPECT_NE(rollStream(world, 1234, key ^ 1u), second);
    EXPECT_NE(rollStream(world, 1235, key), second);
    Pcg32 moved = world;
    moved.next();
    EXPECT_NE(rollStream(moved, 1234, key), second);
}

TEST(DailyEventStream, MixesTheDayAndIndexWithoutTheWorldPosition) {
    Pcg32 world;
    world.seed(7, 54);
    // Only the increment is passed in, so draws made by the world cannot change the result.
    Pcg32 stream = dailyEventStream(world.inc, 7, -2, 3);
    EXPECT_EQ(stream.next(), 0x7e9487f8u);
    EXPECT_EQ(stream.next(), 0x55a3a486u);

    EXPECT_NE(dailyEventStream(world.inc, 7, 4, 0), dailyEventStream(world.inc, 7, 5, 0));
    EXPECT_NE(dailyEventStream(world.inc, 7, 4, 0), dailyEventStream(world.inc, 7, 4, 1));
}

}  // namespace
}  // namespace qm
