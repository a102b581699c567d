#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/session/window.h"
#include "ui/settings.h"

namespace {

TEST(FitWindowSize, KeepsTheWantedShapeAndShrinksOnlyToFitTheDisplay) {
    struct Case {
        int32_t scale, w, h;
        float density;
        int32_t boundsW, boundsH;
        qm::WindowSize expected;
    };
    const Case cases[] = {
        {2, 0, 0, 1.0f, 1366, 728, {1280, 720}},    // fits as it is
        {3, 0, 0, 1.0f, 1366, 728, {1294, 728}},    // 1920x1080 shrunk by 728/1080
        {2, 0, 0, 2.0f, 3000, 3000, {640, 360}},    // pixels at density 2: half the window coordinates
        {2, 0, 0, 1.0f, 0, 0, {1280, 720}},         // bounds unknown: as wanted
        {2, 1600, 900, 1.0f, 4000, 4000, {1600, 900}},  // the explicit size wins over the scale
        {1, 0, 0, 0.1f, 5000, 5000, {1280, 720}},   // density is at least 0.5
    };
    for (const Case& c : cases) {
        qm::game::Settings s;
        s.windowScale = c.scale;
        s.windowW = c.w;
        s.windowH = c.h;
        EXPECT_EQ(qm::fitWindowSize(s, c.density, c.boundsW, c.boundsH), c.expected)
            << c.scale << " " << c.w << " " << c.density << " " << c.boundsW;
    }
}

TEST(FrameRest, AFrameQuickerThanTheRefreshWaitsOutTheRestAndAHeldOneWaitsNothing) {
    struct Case {
        uint64_t spentNs;
        int32_t hz;
        uint64_t restNs;
    };
    const Case cases[] = {
        {1'000'000, 0, 15'666'666},     // refresh unknown: 60 Hz
        {1'000'000, -5, 15'666'666},    // nonsense from the system counts as unknown
        {0, 60, 16'666'666},
        {16'666'665, 60, 1},
        {16'666'666, 60, 0},            // vsync held it for the whole interval
        {40'000'000, 60, 0},            // a slow frame never waits
        {2'000'000, 144, 4'944'444},
        {2'000'000, 30, 31'333'333},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::frameRestNs(c.spentNs, c.hz), c.restNs) << c.spentNs << " at " << c.hz << " Hz";
}

// The game's loop against a clock of its own: a frame is ready `drawNs` after the previous one reached the
// window, rests as the pacer says, and reaches the window `costNs` after its rest; the times between arrivals.
std::vector<int64_t> pacedGaps(qm::FramePacer& pacer, uint64_t& clock, const std::vector<uint64_t>& drawNs,
                               const std::vector<uint64_t>& costNs) {
    std::vector<int64_t> gaps;
    for (std::size_t i = 0; i < drawNs.size(); ++i) {
        const uint64_t before = pacer.shownNs;
        clock += drawNs[i];
        clock += pacer.restNs(clock, 60);
        clock += costNs[i];
        pacer.shown(clock);
        gaps.push_back(static_cast<int64_t>(clock - before));
    }
    return gaps;
}

// The way to the window taking 2 and 4 ms by turns, frames reach it an interval apart give or take the
// 1 ms that one way is off the average, not the 2 ms between two ways; one of 3 ms always, an interval
// apart to the nanosecond or so once the pacer has learnt it.
TEST(FramePacer, FramesReachTheWindowAnIntervalApartHoweverLongTheWayThereTakes) {
    constexpr int64_t kInterval = 16'666'666;
    for (const bool jitter : {true, false}) {
        qm::FramePacer pacer;
        uint64_t clock = 1'000'000'000;
        pacer.shownNs = clock;
        std::vector<uint64_t> costs;
        for (int i = 0; i < 240; ++i) costs.push_back(jitter ? (i % 2 == 0 ? 2'000'000 : 4'000'000) : 3'000'000);
        const std::vector<int64_t> gaps = pacedGaps(pacer, clock, std::vector<uint64_t>(240, 6'000'000), costs);
        for (std::size_t i = 120; i < gaps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(std::abs(gaps[i] - kInterval), jitter ? 1'150'000 : 10);
        }
    }
}

// A frame that is late rests nothing and the next counts from when it reached the window; a frame that sends
// nothing keeps the pace, so the next one that does comes two intervals after the last; a way to the window
// as long as vsync makes it (a whole interval) shortens the rest by half an interval at most.
TEST(FramePacer, ALateFrameRestsNothingAndOneLeftOnScreenKeepsThePace) {
    constexpr uint64_t kInterval = 16'666'666;
    qm::FramePacer pacer;
    uint64_t clock = 1'000'000'000;
    pacer.shownNs = clock;
    pacedGaps(pacer, clock, std::vector<uint64_t>(120, 5'000'000), std::vector<uint64_t>(120, 2'000'000));
    const uint64_t cost = pacer.showCostNs;
    EXPECT_NEAR(static_cast<double>(cost), 2'000'000.0, 10.0);

    const uint64_t last = pacer.shownNs;
    clock = last + 25'000'000;
    EXPECT_EQ(pacer.restNs(clock, 60), 0u);
    pacer.shown(clock + 3'000'000);
    EXPECT_EQ(pacer.showCostNs, cost) << "a late frame's way says nothing of the way after a rest";
    clock = pacer.shownNs + 5'000'000;
    EXPECT_EQ(clock + pacer.restNs(clock, 60), last + 28'000'000 + kInterval - cost);

    const uint64_t shown = last + 28'000'000;
    pacer.shownNs = shown;
    clock = shown + 5'000'000;
    clock += pacer.restNs(clock, 60);
    pacer.keptOnScreen();
    clock += 5'000'000;
    clock += pacer.restNs(clock, 60);
    EXPECT_EQ(clock + cost, shown + 2 * kInterval);

    pacer.showCostNs = kInterval;
    pacer.shownNs = shown;
    EXPECT_EQ(pacer.restNs(shown + 1'000'000, 60), kInterval - kInterval / 2 - 1'000'000);
}

}  // namespace
