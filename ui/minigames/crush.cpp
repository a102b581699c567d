// Crush: a car in a crusher under a hydraulic ram, with someone still inside. Holding the button builds
// pressure; letting go with the dial's needle in the green brings the ram down. Three good presses make a
// cube. The job cannot be lost, only left: a miss wastes the press and overpressure vents for a moment.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/minigames/minigame.h"

namespace qm::game {

// Nested so that a unity build, which puts the kinds' files in one unit, keeps these names apart.
namespace {
namespace crush {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float kPressureRise = 0.62f;  // per second held
constexpr float kPressureFall = 0.9f;   // per second released
constexpr float kDeadRelease = 0.05f;   // a release at or below this is not a press at all
constexpr uint64_t kVentMs = 900;
constexpr uint64_t kCubeSettlesMs = 601;  // from the third press to the success
constexpr float kSquashSeconds = 0.25f;   // the car takes its new height, and the ram rests on it, this long
constexpr float kRamRiseSeconds = 0.6f;
constexpr float kRamLift = 26.0f;
constexpr float kCarHeight = 64.0f;

constexpr std::array<float, 4> kCarHeights = {1.0f, 0.66f, 0.4f, 0.18f};

struct Zone {
    float lo;
    float hi;
};

// Better hands widen every zone; poor ones narrow it, and below about -18.75 the third zone closes entirely.
Zone pressZone(int32_t presses, int32_t skillModifier) {
    const float d = std::clamp(static_cast<float>(skillModifier) / 250.0f, -0.08f, 0.12f);
    switch (presses) {
        case 0: return {0.55f - d, 0.80f + d};
        case 1: return {0.62f - d, 0.82f + d};
        default: return {0.70f - d, 0.85f + d};
    }
}

constexpr std::array<const char*, 3> kGoodPress = {"CRUNCH.", "The roof comes down to the seats.", "It's a cube now."};

constexpr ShoutTable kCrushShouts = {{
    {"Hey! Somebody's in here!", "I was having a nap!", "Is the ceiling getting closer?"},
    {"HELP! HELP! STOP THE MACHINE!", "My knees are in the glovebox!", "I can pay! I have a coupon!"},
    {"helpmehelpmehelpme", "Is it too late to say please?", "TELL MAWLEN HE OWES ME TEN"},
}};

// A dial fraction (0 at the left, 1 at the right) as an angle over the upper half.
float dialAngle(float fraction) { return kPi + kPi * fraction; }

}  // namespace crush
}  // namespace

void Minigame::playCrush(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt,
                         uint64_t nowMs, std::vector<std::string>& sounds) {
    const float X = area.x;
    const float Y = area.y;
    const bool lockout = nowMs < lockoutUntilMs;
    // The record's slots are open to callers; a count outside 0..3 is drawn and played as the nearest one.
    presses = std::clamp(presses, 0, 3);

    if (presses <= 2) {
        const bool released = heldLastFrame && !held;
        if (released && !lockout && pressure > crush::kDeadRelease) {
            const crush::Zone zone = crush::pressZone(presses, skillModifier);
            if (pressure >= zone.lo && pressure <= zone.hi) {
                setStatus(nowMs, crush::kGoodPress[static_cast<std::size_t>(presses)]);
                presses += 1;
                lastPressAtMs = nowMs;
                sounds.emplace_back(presses == 3 ? "crush" : "hit_metal");
                for (int32_t i = 0; i < 14; ++i) {
                    Spark s;
                    s.x = X + 140.0f + 60.0f * random01();
                    s.y = Y + 170.0f;
                    s.vx = (random01() - 0.5f) * 220.0f;
                    s.vy = random01() * -160.0f;
                    s.life = 0.5f;
                    sparks.push_back(s);
                }
            } else {
                setStatus(nowMs, pressure < zone.lo ? "Not enough to crush a hat." : "Too much: it bucks, and lifts.");
                sounds.emplace_back("one_clank");
            }
            pressure = 0.0f;
        }
        if (held && !lockout) pressure += crush::kPressureRise * dt;
        else if (!held) pressure = std::max(0.0f, pressure - crush::kPressureFall * dt);
        if (pressure > 1.0f) {
            pressure = 0.0f;
            lockoutUntilMs = nowMs + crush::kVentMs;
            setStatus(nowMs, "The relief valve blows. Easy on it.");
            sounds.emplace_back("one_steam");
        }
    }
    if (presses >= 3 && nowMs - lastPressAtMs >= crush::kCubeSettlesMs) finish(nowMs, crush::kGoodPress[2]);

    // The press.
    const float floorY = Y + 198.0f;
    const Color upright = rgba(58, 56, 52, 255);
    canvas.fillRect(X + 18.0f, Y + 34.0f, 12.0f, 168.0f, upright);
    canvas.fillRect(X + 250.0f, Y + 34.0f, 12.0f, 168.0f, upright);
    canvas.fillRect(X + 14.0f, Y + 30.0f, 252.0f, 12.0f, rgba(70, 66, 60, 255));
    canvas.fillRect(X + 14.0f, floorY, 252.0f, 10.0f, rgba(44, 42, 40, 255));
    for (float sx = X + 18.0f; sx < X + 262.0f; sx += 10.0f)
        canvas.fillRect(sx, floorY, 5.0f, 3.0f, rgba(200, 160, 40, 255));

    // The car squashes to its new height over a quarter second after a good press.
    const std::size_t p = static_cast<std::size_t>(presses);
    const float sincePress = static_cast<float>(nowMs - lastPressAtMs) / 1000.0f;
    float B = crush::kCarHeights[p];
    if (presses > 0) {
        const float prev = crush::kCarHeights[p - 1];
        const float k = lastPressAtMs != 0 && sincePress < crush::kSquashSeconds ? 4.0f * sincePress : 1.0f;
        B = prev + (crush::kCarHeights[p] - prev) * k;
    }
    const float E = crush::kCarHeight * B;
    const float L = X + 56.0f;
    const float Rt = X + 224.0f;
    const float top = floorY - E;
    const float waist = floorY - 0.55f * E;
    canvas.fillPolygon({{L, waist}, {Rt, waist}, {Rt + 6.0f, floorY - 8.0f}, {L - 6.0f, floorY - 8.0f}},
                       rgba(74, 118, 62, 255));
    canvas.fillPolygon({{L + 40.0f, top}, {Rt - 30.0f, top}, {Rt - 14.0f, waist}, {L + 24.0f, waist}},
                       rgba(48, 80, 42, 255));
    if (B > 0.5f) canvas.fillRect(L + 46.0f, top + 4.0f, Rt - L - 84.0f, 0.3f * E, rgba(150, 180, 190, 200));
    for (int32_t i = 0; i < 5 * presses; ++i)
        canvas.fillRect(L + 6.0f + static_cast<float>((37 * i) % 156),
                        floorY - (0.2f + 0.07f * static_cast<float>(i % 5)) * E, 9.0f, 1.0f, rgba(30, 48, 26, 255));
    const Color tyre = rgba(24, 22, 20, 255);
    canvas.fillRect(L + 14.0f, floorY - 14.0f, 16.0f, 8.0f, tyre);
    canvas.fillRect(Rt - 30.0f, floorY - 14.0f, 16.0f, 8.0f, tyre);

    // The ram rests on the car for a quarter second after a press, then lifts clear.
    float lift = 1.0f;
    if (lastPressAtMs != 0)
        lift = sincePress < crush::kSquashSeconds
                   ? 0.0f
                   : std::min(1.0f, (sincePress - crush::kSquashSeconds) / crush::kRamRiseSeconds);
    const float K = top - 2.0f - crush::kRamLift * lift;
    canvas.fillRect(X + 32.0f, Y + 42.0f, 216.0f, K - Y - 42.0f, rgba(92, 88, 80, 255));
    canvas.fillRect(X + 32.0f, K - 8.0f, 216.0f, 8.0f, rgba(66, 62, 56, 255));

    // The dial: zones show as a band between radii 36 and 48.
    const Vec2 C{X + 330.0f, Y + 130.0f};
    const Color face = rgba(214, 206, 186, 255);
    fillHalfDisc(canvas, C, 55.0f, rgba(30, 28, 26, 255));
    fillHalfDisc(canvas, C, 52.0f, face);
    if (presses <= 2) {
        const crush::Zone zone = crush::pressZone(presses, skillModifier);
        // A closed zone (poor hands on the third press) shows no green: nothing there would count.
        if (zone.lo <= zone.hi) {
            const float a0 = crush::dialAngle(zone.lo);
            const float a1 = crush::dialAngle(zone.hi);
            const int32_t m = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(a1 - a0) / 0.2f)));
            fillArc(canvas, C, 48.0f, a0, a1, m, rgba(90, 170, 80, 255));
        }
    }
    const Color red = rgba(190, 60, 50, 255);
    fillArc(canvas, C, 48.0f, crush::dialAngle(0.92f), crush::dialAngle(0.96f), 1, red);
    fillArc(canvas, C, 48.0f, crush::dialAngle(0.96f), crush::dialAngle(1.0f), 1, red);
    fillHalfDisc(canvas, C, 36.0f, face);

    const float needle = crush::dialAngle(std::min(pressure, 1.0f));
    const Color ink = rgba(30, 26, 22, 255);
    fillThickLine(canvas, C, {C.x + 46.0f * std::cos(needle), C.y + 46.0f * std::sin(needle)}, 2.0f, ink);
    canvas.fillRect(C.x - 3.0f, C.y - 3.0f, 6.0f, 6.0f, ink);

    // The lever leans forward while the button is held.
    const Vec2 P{X + 330.0f, Y + 214.0f};
    const float b = held ? 0.5f : -0.25f;
    const Vec2 end{P.x + 40.0f * std::sin(b), P.y - 40.0f * std::cos(b)};
    fillThickLine(canvas, P, end, 5.0f, rgba(60, 58, 54, 255));
    canvas.fillRect(end.x - 5.0f, end.y - 5.0f, 10.0f, 10.0f, rgba(180, 50, 40, 255));
    canvas.fillRect(P.x - 12.0f, P.y, 24.0f, 8.0f, rgba(44, 42, 40, 255));

    if (finishedAtMs == 0 && (presses > 0 || pressure > 0.1f))
        drawShout(canvas, style, area, {L + 60.0f, top + 6.0f}, static_cast<float>(presses) / 3.0f, nowMs,
                  crush::kCrushShouts, words);
    drawInstruction(canvas, style, area, "Hold to build pressure. Let go in the green.");
    drawRoundedText(canvas, style, X + 290.0f, Y + 146.0f,
                    "PRESS " + std::to_string(std::min(presses + 1, 3)) + " OF 3", style.textDim);
    if (lockout) drawRoundedText(canvas, style, X + 296.0f, Y + 160.0f, "VENTING", red);
}

}  // namespace qm::game
