// Valves, dig and dice played alone with a synthetic clock and pointer: the frame rectangle is
// (110, 36, 420, 262), so wheel i sits at (185 + 90 i, 186) with its gauge at (185 + 90 i, 118).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/minigames/minigame_fixture.h"

namespace qm::test {
namespace {
// The minigames' tests share unity compiles: a named namespace keeps these helpers apart from theirs.
namespace vdd_test {

constexpr float kX = 110.0f;
constexpr float kY = 36.0f;

Vec2 wheel(int32_t i) { return {kX + 75.0f + 90.0f * static_cast<float>(i), kY + 150.0f}; }
Vec2 gauge(int32_t i) { return {kX + 75.0f + 90.0f * static_cast<float>(i), kY + 82.0f}; }

bool sameColour(Color a, Color b) { return a == b; }

std::size_t countPolygons(const DrawRecorder& drawn, Color colour) {
    std::size_t n = 0;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) n += sameColour(r->color, colour) ? 1 : 0;
    return n;
}

const DrawRecord* fillOf(const DrawRecorder& drawn, Color colour) {
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (sameColour(r->color, colour)) return r;
    return nullptr;
}

class ValvesTest : public MinigameTest {
protected:
    // Holds the button on wheel i for `ms`, 16 ms a frame.
    game::MinigameResult holdOn(int32_t i, uint64_t ms) { return run(ms, true, wheel(i).x, wheel(i).y); }
    int32_t wrongWheel() const { return game->values[1]; }
    std::string plateText() const {
        for (const std::string& t : drawn.texts())
            if (t.rfind("SHUTDOWN", 0) == 0 || t.rfind("VALVES", 0) == 0) return t;
        return {};
    }
};

TEST_F(ValvesTest, ShuttingTheWheelsInTheOrderOnThePlateWins) {
    start("valves", 10, 4242);
    frame(false);
    const std::vector<int32_t> order = game->values;
    const char* names[] = {"A", "B", "C", "D"};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t w = order[static_cast<std::size_t>(k)];
        holdOn(w, 1100);
        EXPECT_EQ(game->slots[static_cast<std::size_t>(w)], 0) << "a wheel takes 1.2 s of holding";
        EXPECT_GT(game->timer, 0.85f);
        bool clanked = false;
        for (int32_t f = 0; f < 10 && game->slots[static_cast<std::size_t>(w)] == 0; ++f) {
            now += 16;
            frame(true, wheel(w).x, wheel(w).y);
            clanked = asked("one_clank");
        }
        ASSERT_EQ(game->slots[static_cast<std::size_t>(w)], 1);
        EXPECT_TRUE(clanked);
        EXPECT_EQ(game->stage, k + 1);
        EXPECT_EQ(game->selected, -1);
        EXPECT_FLOAT_EQ(game->timer, 0.0f);
        if (k < 3) {
            EXPECT_EQ(game->status, std::string(names[w]) + " is shut. The whole thing breathes out a little.");
            EXPECT_EQ(game->finishedAtMs, 0u);
        }
        // A shut wheel no longer answers the pointer: holding on keeps the timer at 0.
        if (k < 3) {
            run(200, true, wheel(w).x, wheel(w).y);
            EXPECT_FLOAT_EQ(game->timer, 0.0f);
        }
    }
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "The Rainmaker sighs, and stops. Phase 3 is complete.");
    // Every shut took 2 off each gauge: 7 falls to 0 and stays there.
    EXPECT_EQ(game->marks, (std::vector<int32_t>{0, 0, 0, 0}));
    const uint64_t end = game->finishedAtMs;
    now = end + 1500;
    EXPECT_EQ(frame(false), game::kMinigameRunning);
    now = end + 1501;
    EXPECT_EQ(frame(false), game::kMinigameWon);
}

TEST_F(ValvesTest, AWrongWheelSpikesItsGaugeAndSpringsBackOpen) {
    start("valves", 0, 77);
    frame(false);
    const int32_t w = wrongWheel();
    const auto at = static_cast<std::size_t>(w);
    holdOn(w, 1100);
    ASSERT_EQ(game->marks[at], 7);
    bool steamed = false;
    for (int32_t f = 0; f < 10 && !steamed; ++f) {
        now += 16;
        frame(true, wheel(w).x, wheel(w).y);
        steamed = asked("one_steam");
    }
    ASSERT_TRUE(steamed);
    EXPECT_EQ(game->slots[at], 0);
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(game->status, "The pressure spikes, and it springs back open. That one goes later.");
    ASSERT_EQ(game->sparks.size(), 12u);
    for (const game::Spark& s : game->sparks) {
        EXPECT_NEAR(s.x, wheel(w).x, 2.0f);  // moved one frame from the wheel's centre
        EXPECT_NEAR(s.y, wheel(w).y, 3.0f);
        EXPECT_LE(s.vy, 6.0f);
        EXPECT_LE(std::fabs(s.vx), 100.0f);
    }
    // The spike may have eased by one on that very frame; it is 9 or 10, and the other gauges stay at 7.
    EXPECT_GE(game->marks[at], 9);
    for (std::size_t i = 0; i < 4; ++i)
        if (i != at) {
            EXPECT_EQ(game->marks[i], 7);
        }

    // Holding on starts the turn again from 0, and a second full hold spikes again.
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
    int32_t steams = 0;
    for (int32_t f = 0; f < 80; ++f) {
        now += 16;
        frame(true, wheel(w).x, wheel(w).y);
        steams += asked("one_steam") ? 1 : 0;
        if (f == 70) {
            EXPECT_EQ(steams, 0) << "1.14 s into the second hold";
        }
    }
    EXPECT_EQ(steams, 1);
    EXPECT_EQ(game->slots[at], 0);

    // Let go: the gauge falls back to 7 (about two steps a second) and no further.
    run(8000, false, -1, -1, 50);
    EXPECT_EQ(game->marks[at], 7);
    EXPECT_TRUE(game->sparks.empty());
    EXPECT_EQ(game->finishedAtMs, 0u) << "a wrong wheel never fails the job";
}

TEST_F(ValvesTest, MovingToAnotherWheelRestartsTheTurn) {
    start("valves", 0, 9);
    frame(false);
    const int32_t first = game->values[0];
    const int32_t other = game->values[2];
    holdOn(other, 800);
    EXPECT_EQ(game->selected, other);
    holdOn(first, 800);
    EXPECT_EQ(game->selected, first);
    EXPECT_EQ(game->slots[static_cast<std::size_t>(first)], 0) << "0.8 s on it is not enough, whatever came before";
    EXPECT_LT(game->timer, 0.7f);
    holdOn(first, 500);
    EXPECT_EQ(game->slots[static_cast<std::size_t>(first)], 1);
    EXPECT_EQ(game->marks[static_cast<std::size_t>(other)], 5) << "never spiked, dropped by 2 on the shut";

    // A pointer more than 26 px from every centre, or a let-go, drops the turn.
    holdOn(game->values[1], 400);
    EXPECT_GT(game->timer, 0.0f);
    run(16, true, wheel(game->values[1]).x + 27.0f, wheel(game->values[1]).y);
    EXPECT_EQ(game->selected, -1);
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
    run(16, true, wheel(game->values[1]).x + 26.0f, wheel(game->values[1]).y);
    EXPECT_EQ(game->selected, game->values[1]);
}

TEST_F(ValvesTest, AShutTakesTwoOffEveryGaugeButNeverBelowZero) {
    start("valves", 0, 5);
    frame(false);
    const int32_t w = game->values[0];
    holdOn(w, 1100);
    // Up to the frame before the shut, so that the 9 has no time to ease first.
    while (game->timer + 0.016f / 1.2f < 1.0f) holdOn(w, 16);
    game->marks = {1, 0, 3, 9};
    holdOn(w, 16);
    ASSERT_EQ(game->stage, 1);
    EXPECT_EQ(game->marks, (std::vector<int32_t>{0, 0, 1, 7}));
}

TEST_F(ValvesTest, ThePlateHidesTheThirdNameFromALesserHand) {
    const char* names[] = {"A", "B", "C", "D"};
    struct Case {
        int32_t skill;
        std::string plate;
        bool hidden;
    };
    for (const Case& c : {Case{9, "", true}, Case{10, "", false}, Case{-100, "VALVES:", true},
                          Case{100, "VALVES:", false}}) {
        MinigameWords words;
        words.plate = c.plate;
        start("valves", c.skill, 31, 3, words);
        frame(false);
        std::string want = c.plate.empty() ? "SHUTDOWN, PHASE 3:" : c.plate;
        for (std::size_t k = 0; k < 4; ++k)
            want += std::string(" ") + (k == 2 && c.hidden ? "#" : names[game->values[k]]);
        EXPECT_EQ(plateText(), want) << "skill " << c.skill;
        // Centred on x + 210 at y + 197, on the plate.
        const DrawRecord* text = drawn.findText(want);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->rect.x, std::round(kX + 210.0f - 6.0f * static_cast<float>(want.size()) / 2.0f));
        EXPECT_FLOAT_EQ(text->rect.y, kY + 197.0f);
        EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kX + 90.0f, kY + 196.0f, 240.0f, 18.0f}), 1u);
    }
    EXPECT_NE(drawn.findText("Hold on a wheel to shut it. In the order on the plate."), nullptr);
    MinigameWords hinted;
    hinted.hint = "Mind the order.";
    start("valves", 0, 31, 3, hinted);
    frame(false);
    EXPECT_NE(drawn.findText("Mind the order."), nullptr);
    EXPECT_EQ(drawn.findText("Hold on a wheel to shut it. In the order on the plate."), nullptr);
}

TEST_F(ValvesTest, WheelsAndNeedlesShowTheirState) {
    start("valves", 10, 123);
    frame(false);
    holdOn(game->values[0], 1300);
    game->marks = {10, 0, 5, 7};
    now += 16;
    frame(false);
    // A disc (one polygon) and four spokes per wheel: one shut in green, three open in red.
    EXPECT_EQ(countPolygons(drawn, game::rgba(90, 120, 80, 255)), 5u);
    EXPECT_EQ(countPolygons(drawn, game::rgba(170, 60, 50, 255)), 3u * 5u);
    // Needles: 0 points left, 5 up, 10 right, each 18 px long from the gauge's centre.
    std::vector<const DrawRecord*> needles;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
        if (sameColour(r->color, game::rgba(30, 26, 22, 255))) needles.push_back(r);
    ASSERT_EQ(needles.size(), 4u);
    const auto tip = [](const DrawRecord* r) {
        return Vec2{(r->points[1].x + r->points[2].x) / 2.0f, (r->points[1].y + r->points[2].y) / 2.0f};
    };
    const int32_t m0 = game->marks[0];  // 10, or 9 if it eased on this frame
    const float a0 = 3.14159265f * (1.0f + static_cast<float>(m0) / 10.0f);
    EXPECT_NEAR(tip(needles[0]).x, gauge(0).x + 18.0f * std::cos(a0), 1e-3f);
    EXPECT_NEAR(tip(needles[1]).x, gauge(1).x - 18.0f, 1e-3f);
    EXPECT_NEAR(tip(needles[1]).y, gauge(1).y, 1e-3f);
    EXPECT_NEAR(tip(needles[2]).x, gauge(2).x, 1e-3f);
    EXPECT_NEAR(tip(needles[2]).y, gauge(2).y - 18.0f, 1e-3f);
    // The red zone: four slices per gauge.
    EXPECT_EQ(countPolygons(drawn, game::rgba(190, 60, 50, 255)), 16u);
}

// The same frame through the software renderer: the pixels where the wheels, gauges and plate are drawn,
// and a PNG in the build folder to look at.
TEST_F(ValvesTest, AValvesFrameOnTheSoftwareRenderer) {
    start("valves", 10, 2024);
    frame(false);
    const int32_t shut = game->values[0];
    const int32_t open = game->values[1];
    holdOn(shut, 1300);
    ASSERT_EQ(game->slots[static_cast<std::size_t>(shut)], 1);
    game->marks[static_cast<std::size_t>(open)] = 10;
    game->marks[static_cast<std::size_t>(shut)] = 5;
    canvas->beginFrame(game::rgba(0, 0, 0));
    now += 1;  // a dt of 1 ms: the spiked gauge very likely keeps its 10
    frame(false, 20.0f, 20.0f);
    ASSERT_EQ(game->marks[static_cast<std::size_t>(open)], 10);

    const auto px = [this](float x, float y) { return pixelAt(static_cast<int>(x), static_cast<int>(y)); };
    using Rgb = std::array<int, 3>;
    // The rim at 45 degrees, between the hub (18) and the rim's edge (24), clear of the spokes.
    EXPECT_EQ(px(wheel(shut).x + 14, wheel(shut).y + 14), (Rgb{90, 120, 80}));
    EXPECT_EQ(px(wheel(open).x + 14, wheel(open).y + 14), (Rgb{170, 60, 50}));
    EXPECT_EQ(px(wheel(open).x + 7, wheel(open).y + 7), (Rgb{40, 36, 32}));
    // The pipe between two wheels and a stem under a gauge.
    EXPECT_EQ(px(wheel(0).x + 45, wheel(0).y), (Rgb{70, 74, 78}));
    EXPECT_EQ(px(gauge(shut).x, gauge(shut).y + 8), (Rgb{70, 74, 78}));
    // The dial's face up-left, the red zone up-right beyond the inner face, and a needle at 10 lying along
    // the row just above the centre where a needle at 5 leaves the face showing.
    EXPECT_EQ(px(gauge(open).x - 11, gauge(open).y - 18), (Rgb{214, 206, 186}));
    EXPECT_EQ(px(gauge(shut).x + 14, gauge(shut).y - 5), (Rgb{190, 60, 50}));
    EXPECT_EQ(px(gauge(open).x + 8, gauge(open).y - 1), (Rgb{30, 26, 22}));
    EXPECT_EQ(px(gauge(shut).x + 8, gauge(shut).y - 1), (Rgb{214, 206, 186}));
    // The plate, and its ink where the first letter's box lies.
    EXPECT_EQ(px(kX + 95, kY + 200), (Rgb{176, 141, 87}));
    const DrawRecord* plate = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text.rfind("SHUTDOWN", 0) == 0) plate = r;
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(px(plate->rect.x + 2, plate->rect.y + 4), (Rgb{50, 36, 20}));

    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "minigame_valves.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(MinigameTest, SameKindAndSeedDealTheSameValvesAndDice) {
    std::vector<std::vector<int32_t>> orders;
    for (const uint64_t seed : {1ull, 1000ull, 987654321ull, 0xFFFFFFFF12345678ull}) {
        const game::Minigame a("valves", "", 0, 3, seed, {});
        const game::Minigame b("valves", "", 50, 1, seed, {});
        EXPECT_EQ(a.values, b.values) << seed;
        std::vector<int32_t> sorted = a.values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(a.marks, (std::vector<int32_t>{7, 7, 7, 7}));
        const game::Minigame c("dice", "", 0, 3, seed, {});
        const game::Minigame d("dice", "x", -9, 3, seed, {});
        EXPECT_EQ(c.heavier, d.heavier) << seed;
        orders.push_back(a.values);
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1) << "the seed makes the order";

    // Two games from one seed throw the same faces too.
    const auto faces = [this](uint64_t seed) {
        start("dice", 4, seed);
        for (int32_t k = 0; k <= 10; ++k) {
            now = seed + 1300u * static_cast<uint64_t>(k);
            frame(false);
        }
        return game->guesses;
    };
    EXPECT_EQ(faces(555), faces(555));
    EXPECT_EQ(faces(555).size(), 10u);
}

// ---- dig ----

class DigTest : public MinigameTest {
protected:
    // Steps the clock 8 ms at a time until the swing is within `margin` of the middle, then clicks at (x, y)
    // 1 ms later (the swing moves 0.0013 on that step).
    game::MinigameResult strokeInGreen(float margin = 0.02f, float x = kX + 100.0f, float y = kY + 130.0f) {
        for (int32_t i = 0; i < 2000 && std::fabs(game->timer - 0.5f) > margin; ++i) {
            now += 8;
            frame(false);
        }
        now += 1;
        return frame(false, x, y, true);
    }
    // Clicks with the swing put at `swing`, moving up, 1 ms after the last frame.
    void strokeAt(float swing, float x = kX + 100.0f, float y = kY + 130.0f) {
        game->timer = swing;
        game->direction = 1.0f;
        now += 1;
        frame(false, x, y, true);
    }
};

TEST_F(DigTest, DigLayInAndCoverToWin) {
    start("dig", 0, 3000);
    frame(false);
    for (int32_t k = 1; k <= 8; ++k) {
        strokeInGreen();
        EXPECT_EQ(game->count, k);
        EXPECT_TRUE(asked("one_ice"));
        EXPECT_EQ(game->sparks.size(), 8u) << "eight chips fly, the last stroke's long since fallen";
        run(500, false, -1, -1, 50);
    }
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(game->status, "Deep enough.");
    now += 16;
    frame(false);
    EXPECT_NE(drawn.findText("Lay it in"), nullptr);
    EXPECT_NE(drawn.findText("Deep enough. Lay it in."), nullptr);

    // Clicks on the ice do nothing now, even in the green.
    strokeAt(0.5f);
    EXPECT_EQ(game->count, 8);
    EXPECT_TRUE(sounds.empty());

    now += 16;
    frame(false, kX + 210.0f, kY + 195.0f, true);
    EXPECT_EQ(game->stage, 2);
    EXPECT_EQ(game->status, "In it goes. Now cover it.");
    EXPECT_TRUE(asked("one_clank"));
    EXPECT_EQ(game->count, 8) << "the button's click is not a stroke";
    now += 16;
    frame(false);
    EXPECT_EQ(drawn.findText("Lay it in"), nullptr);
    EXPECT_NE(drawn.findText("Click when the swing's in the green."), nullptr);

    for (int32_t k = 9; k <= 11; ++k) {
        strokeInGreen();
        EXPECT_EQ(game->count, k);
        // The cover rises by a third of the hole's 64 px per stroke.
        const DrawRecord* cover = fillOf(drawn, game::rgba(196, 220, 232, 255));
        ASSERT_NE(cover, nullptr);
        EXPECT_NEAR(cover->rect.h, static_cast<float>(k - 8) * 64.0f / 3.0f, 1e-3f);
        EXPECT_NEAR(cover->rect.y + cover->rect.h, kY + 156.0f, 1e-3f);
        if (k < 11) run(300, false, -1, -1, 50);
    }
    EXPECT_TRUE(game->won);
    EXPECT_EQ(game->status, "Under the ice. They can't patent what they can't find.");
    EXPECT_TRUE(asked("one_clank"));
    const uint64_t end = game->finishedAtMs;
    // The swing keeps moving while the end shows, and clicks are no longer strokes.
    const float swing = game->timer;
    now += 16;
    frame(false, kX + 100.0f, kY + 130.0f, true);
    EXPECT_NE(game->timer, swing);
    EXPECT_EQ(game->count, 11);
    now = end + 1501;
    EXPECT_EQ(frame(false), game::kMinigameWon);
}

TEST_F(DigTest, TheGreenBandWidensWithSkill) {
    struct Case {
        int32_t skill;
        float lo;
        float hi;
    };
    for (const Case& c : {Case{-100, 0.46f, 0.54f}, Case{0, 0.42f, 0.58f}, Case{48, 0.36f, 0.64f},
                          Case{100, 0.36f, 0.64f}}) {
        start("dig", c.skill, 50);
        frame(false);
        // drawGauge's green zone over (x + 60, y + 214, 300, 12): inner width 298 from x + 61.
        const DrawRecord* green = fillOf(drawn, game::rgba(90, 170, 80, 255));
        ASSERT_NE(green, nullptr);
        EXPECT_NEAR(green->rect.x, kX + 61.0f + c.lo * 298.0f, 1e-3f) << c.skill;
        EXPECT_NEAR(green->rect.w, (c.hi - c.lo) * 298.0f, 1e-3f) << c.skill;
        // Just inside either edge bites, just outside misses (the click frame moves the swing by 0.0013).
        strokeAt(c.lo + 0.003f);
        EXPECT_EQ(game->count, 1) << c.skill;
        strokeAt(c.hi - 0.006f);
        EXPECT_EQ(game->count, 2) << c.skill;
        strokeAt(c.lo - 0.006f);
        EXPECT_EQ(game->count, 2) << c.skill;
        EXPECT_TRUE(asked("click_empty"));
        EXPECT_EQ(game->status, "The pick skates off the ice.");
        strokeAt(c.hi + 0.003f);
        EXPECT_EQ(game->count, 2) << c.skill;
    }
}

TEST_F(DigTest, ClicksOnEitherButtonsPlaceAreNeverStrokes) {
    start("dig", 0, 50);
    frame(false);
    // The "Lay it in" place is not a stroke even while its button is hidden; its right and bottom edges are
    // outside it.
    strokeAt(0.5f, kX + 160.0f, kY + 186.0f);
    strokeAt(0.5f, kX + 259.0f, kY + 203.0f);
    EXPECT_EQ(game->count, 0);
    EXPECT_TRUE(sounds.empty());
    strokeAt(0.5f, kX + 260.0f, kY + 195.0f);
    EXPECT_EQ(game->count, 1);
    strokeAt(0.5f, kX + 200.0f, kY + 204.0f);
    EXPECT_EQ(game->count, 2);
    // "Leave it" leaves without a stroke.
    game->timer = 0.5f;
    now += 1;
    EXPECT_EQ(frame(false, kX + 420.0f - 78.0f, kY + 262.0f - 24.0f, true), game::kMinigameLeft);
    EXPECT_EQ(game->count, 2);
    EXPECT_FALSE(asked("one_ice"));
}

TEST_F(DigTest, TheSwingSweepsToAndFro) {
    start("dig", 0, 50);
    frame(false);
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
    run(400, false, -1, -1, 20);
    EXPECT_NEAR(game->timer, 0.52f, 1e-4f);
    run(400, false, -1, -1, 20);  // reaches 1 at 0.77 s and turns
    EXPECT_FLOAT_EQ(game->direction, -1.0f);
    EXPECT_NEAR(game->timer, 1.0f - (0.8f - 1.0f / 1.3f) * 1.3f, 0.03f);
    run(800, false, -1, -1, 20);
    EXPECT_FLOAT_EQ(game->direction, 1.0f);
    // The pick's head follows: at swing 0 the handle points to -153 degrees.
    game->timer = 0.0f;
    game->direction = -1.0f;
    now += 1;
    frame(false);
    const DrawRecord* handle = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
        if (sameColour(r->color, game::rgba(120, 90, 60, 255))) handle = r;
    ASSERT_NE(handle, nullptr);
    const float hx = (handle->points[1].x + handle->points[2].x) / 2.0f;
    const float hy = (handle->points[1].y + handle->points[2].y) / 2.0f;
    EXPECT_NEAR(hx, kX + 290.0f + 70.0f * std::cos(-2.670354f), 1e-3f);
    EXPECT_NEAR(hy, kY + 100.0f + 70.0f * std::sin(-2.670354f), 1e-3f);
}

// ---- dice ----

class DiceTest : public MinigameTest {
protected:
    game::MinigameResult click(float x, float y) {
        now += 16;
        return frame(false, x, y, true);
    }
    static constexpr float kLeftX = kX + 95.0f;
    static constexpr float kRightX = kX + 215.0f;
    static constexpr float kHonestX = kX + 330.0f;
    static constexpr float kButtonY = kY + 207.0f;
    // The ink pips of one frame, as cells of the die centred on cx (drawn unrolled, at y + 100).
    std::vector<int32_t> pips(float cx) const {
        std::vector<int32_t> cells;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill)) {
            if (!sameColour(r->color, game::rgba(30, 26, 22, 255)) || r->rect.w != 4.0f) continue;
            const float dx = r->rect.x - (cx - 12.0f);
            const float dy = r->rect.y - (kY + 100.0f - 12.0f);
            if (dx < 0 || dx > 20 || dy < 0 || dy > 20) continue;
            cells.push_back(static_cast<int32_t>(dy / 10.0f) * 3 + static_cast<int32_t>(dx / 10.0f));
        }
        return cells;
    }
};

TEST_F(DiceTest, ThrowsFollowTheSkill) {
    for (const auto& [skill, throws] : std::vector<std::pair<int32_t, int32_t>>{
             {-100, 3}, {-4, 3}, {-3, 3}, {0, 6}, {3, 9}, {4, 10}, {100, 10}}) {
        start("dice", skill, 10000);
        EXPECT_EQ(game->throwsLeft, throws) << skill;
        frame(false);
        EXPECT_NE(drawn.findText("Watch Vosk throw. " + std::to_string(throws) + " more."), nullptr) << skill;
        // Play them all out, 1.3 s apart, then the call is asked for.
        int32_t clicks = 0;
        for (int32_t k = 0; k < 15; ++k) {
            run(1300, false, -1, -1, 650);
            clicks += asked("ui_click") ? 1 : 0;
        }
        EXPECT_EQ(game->throwsLeft, 0);
        EXPECT_EQ(static_cast<int32_t>(game->guesses.size()), throws);
        EXPECT_EQ(clicks, throws);
        EXPECT_NE(drawn.findText("Which one's heavier? Call it."), nullptr);
        EXPECT_EQ(game->finishedAtMs, 0u) << "the dice wait for the call";
    }
}

TEST_F(DiceTest, ThrowsComeEveryOnePointThreeSecondsAndTheFacesAreWrittenUnder) {
    start("dice", 0, 10000);
    // Rolling for 0.6 s after the start, then both dice show 1 until the first throw.
    now = 10000 + 1000;
    frame(false);
    EXPECT_EQ(pips(kX + 160.0f), (std::vector<int32_t>{4}));
    EXPECT_EQ(pips(kX + 260.0f), (std::vector<int32_t>{4}));
    now = 10000 + 1299;
    frame(false);
    EXPECT_TRUE(game->guesses.empty());
    now = 10000 + 1300;
    frame(false);
    ASSERT_EQ(game->guesses.size(), 1u);
    EXPECT_TRUE(asked("ui_click"));
    EXPECT_EQ(game->seed, 10000u + 1300u);
    now = 10000 + 2599;
    frame(false);
    EXPECT_EQ(game->guesses.size(), 1u);
    now = 10000 + 2600;
    frame(false);
    ASSERT_EQ(game->guesses.size(), 2u);
    now = 10000 + 3900;
    frame(false);
    ASSERT_EQ(game->guesses.size(), 3u);
    EXPECT_NE(drawn.findText("Watch Vosk throw. 3 more."), nullptr);

    // The throw's frame shows the faces thrown; the history sits centred under each die.
    static const std::vector<std::vector<int32_t>> kCells = {
        {4}, {0, 8}, {0, 4, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8}};
    EXPECT_EQ(pips(kX + 160.0f), kCells[static_cast<std::size_t>(game->leftFace - 1)]);
    EXPECT_EQ(pips(kX + 260.0f), kCells[static_cast<std::size_t>(game->rightFace - 1)]);
    std::string left, right;
    for (const std::vector<int32_t>& g : game->guesses) {
        left += std::to_string(g[0]);
        right += std::to_string(g[1]);
    }
    const DrawRecord* l = drawn.findText(left);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->rect.x, std::round(kX + 160.0f - 9.0f));
    EXPECT_FLOAT_EQ(l->rect.y, kY + 150.0f);
    const DrawRecord* label = drawn.findText("RIGHT");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->rect.x, std::round(kX + 260.0f - 15.0f));
    EXPECT_FLOAT_EQ(label->rect.y, kY + 164.0f);
    // The dim text colour, lightened as far as it needs to read on the felt.
    const Color felt = game::rgba(48, 86, 60);
    EXPECT_GE(game::contrastRatio(label->color, felt), 4.5);
    EXPECT_GE(game::contrastRatio(label->color, felt), game::contrastRatio(style.textDim, felt));
    EXPECT_LT(game::contrastRatio(label->color, felt), game::contrastRatio(style.text, felt));
    // Right after a throw the dice roll: they bob, and the faces they show are not stored.
    now += 100;
    frame(false);
    EXPECT_EQ(game->guesses.size(), 3u);
    const float bob = 6.0f * std::sin(30.0f * 0.1f);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{kX + 160.0f - 18.0f, kY + 100.0f + bob - 18.0f, 36.0f, 36.0f}),
              1u);
}

TEST_F(DiceTest, TheLoadedDieShowsSixFarMoreOften) {
    // Fifteen hundred throws: on a canvas that only records, which is all this needs.
    std::unique_ptr<Canvas> recording = std::make_unique<Canvas>(nullptr, 640, 360);
    recording->recorder = &drawn;
    std::swap(canvas, recording);
    int32_t loadedSixes = 0, fairSixes = 0, throws = 0;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        start("dice", 4, seed * 7919);
        for (int32_t k = 1; k <= 10; ++k) {
            now = seed * 7919 + 1300u * static_cast<uint64_t>(k);
            frame(false);
        }
        ASSERT_EQ(game->guesses.size(), 10u);
        for (const std::vector<int32_t>& g : game->guesses) {
            for (const int32_t f : g) EXPECT_TRUE(f >= 1 && f <= 6);
            loadedSixes += g[static_cast<std::size_t>(game->heavier)] == 6 ? 1 : 0;
            fairSixes += g[static_cast<std::size_t>(1 - game->heavier)] == 6 ? 1 : 0;
            ++throws;
        }
    }
    // 0.6 + 0.4 / 6 against 1 / 6, over 1500 throws each.
    EXPECT_NEAR(static_cast<double>(loadedSixes) / throws, 0.667, 0.06);
    EXPECT_NEAR(static_cast<double>(fairSixes) / throws, 0.167, 0.05);
    std::swap(canvas, recording);
}

TEST_F(DiceTest, TheCallDecidesTheGame) {
    struct Case {
        float x;
        bool callsLeft;  // false: right; the honest call is its own case below
    };
    MinigameWords words;
    words.done = "Job done.";
    for (const int32_t heavier : {0, 1})
        for (const Case& c : {Case{kLeftX, true}, Case{kRightX, false}}) {
            start("dice", 0, 10000, 3, words);
            game->heavier = heavier;
            frame(false);
            // Before any throw: the loaded die alone decides.
            click(c.x, kButtonY);
            const bool right = (heavier == 0) == c.callsLeft;
            ASSERT_NE(game->finishedAtMs, 0u);
            EXPECT_EQ(game->won, right);
            EXPECT_EQ(game->status, right ? "That one's heavier. Vosk sees you see it." : "Two honest dice, friend.");
            EXPECT_TRUE(asked(right ? "one_clank" : "ui_error"));
            const uint64_t end = game->finishedAtMs;
            // Throws go on while the end shows; a later click changes nothing.
            click(c.callsLeft ? kRightX : kLeftX, kButtonY);
            EXPECT_EQ(game->won, right);
            now = end + 1501;
            EXPECT_EQ(frame(false), right ? game::kMinigameWon : game::kMinigameLost);
        }

    for (const int32_t heavier : {0, 1}) {
        start("dice", 0, 10000);
        game->heavier = heavier;
        run(8000, false, -1, -1, 100);  // the call can come after the throws too
        click(kHonestX, kButtonY);
        EXPECT_FALSE(game->won);
        EXPECT_EQ(game->status, "Two honest dice, friend. Honest as the day.");
        EXPECT_TRUE(asked("ui_error"));
        now = game->finishedAtMs + 1501;
        EXPECT_EQ(frame(false), game::kMinigameLost);
    }
}

}  // namespace vdd_test
}  // namespace
}  // namespace qm::test
