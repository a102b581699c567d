#include <gtest/gtest.h>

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

}  // namespace
