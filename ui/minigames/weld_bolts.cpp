// Weld and bolts: two jobs done against the clock of a held button. The weld lays beads one by one while the
// torch stays on the next point of the seam; the bolts swing a wrench that must be let go in a gauge's green
// zone, three turns to a bolt, and the swing slips when held too long.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/minigames/minigame.h"

namespace qm::game {

namespace {

// The minigames' files may be compiled as one, so these names stay particular to this pair of kinds.

// The shut-in voice gets more desperate as the seam closes: one row per third of the beads.
constexpr ShoutTable kWeldShouts = {{
    {"Hello? Is someone out there?", "Is that a torch? Why a torch?", "I was only looking for the toilet!"},
    {"HELP! HELP! I'M IN HERE!", "There's no handle on this side!", "I can smell my eyebrows!"},
    {"PLEASE! I've got a family! Probably!", "Fine. I'll live here then.", "Tell Mother I was brave. Lie."},
}};

constexpr int32_t kBoltCount = 4;
constexpr int32_t kBoltTurns = 3;
constexpr int32_t kBoltSlipsAllowed = 4;

// The bolt heads sit at the corners of a rectangle on the plate, taken clockwise from the top left.
Vec2 boltCentre(const Rect& area, int32_t i) {
    static constexpr std::array<Vec2, kBoltCount> kOffsets = {
        {{100.0f, 70.0f}, {320.0f, 70.0f}, {320.0f, 160.0f}, {100.0f, 160.0f}}};
    const Vec2 o = kOffsets[static_cast<std::size_t>(i)];
    return {area.x + o.x, area.y + o.y};
}

float distanceApart(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The slow pulse of a "put it here" marker. The clock runs past float precision in a long session, so the
// phase is taken in double.
uint32_t weldBoltsPulse(uint64_t nowMs, double base) {
    return static_cast<uint32_t>((0.5 * std::sin(static_cast<double>(nowMs) / 140.0) + 0.5) * 120.0 + base);
}

}  // namespace

void Minigame::playWeld(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                        float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    const Rect inner{area.x + 16.0f, area.y + 36.0f, area.w - 32.0f, area.h - 84.0f};
    const float ix2 = area.x + area.w - 16.0f;
    const float iy2 = area.y + area.h - 48.0f;
    const Vec2 cursor{input.x, input.y};
    const bool onPlate = inRect(cursor.x, cursor.y, inner);

    canvas.fillRect(inner, rgba(86, 90, 94, 255));
    for (int32_t i = 0; i < 9; ++i)
        canvas.fillRect(inner.x + 20.0f + static_cast<float>(97 * i % 340), inner.y + 8.0f + static_cast<float>(53 * i % 150),
                        static_cast<float>(14 + 6 * (i % 3)), 1.0f, rgba(120, 124, 126, 120));
    const Color rivet = rgba(60, 62, 64, 255);
    canvas.fillRect(inner.x + 6.0f, inner.y + 6.0f, 3.0f, 3.0f, rivet);
    canvas.fillRect(inner.x + 6.0f, iy2 - 9.0f, 3.0f, 3.0f, rivet);
    canvas.fillRect(ix2 - 9.0f, inner.y + 6.0f, 3.0f, 3.0f, rivet);
    canvas.fillRect(ix2 - 9.0f, iy2 - 9.0f, 3.0f, 3.0f, rivet);

    // The hatch is drawn where the seam was laid out at construction, not relative to the frame.
    canvas.fillRect(237.0f, 101.0f, 166.0f, 106.0f, rgba(18, 16, 14, 255));
    canvas.fillRect(240.0f, 104.0f, 160.0f, 100.0f, rgba(110, 114, 116, 255));
    canvas.fillRect(378.0f, 151.0f, 14.0f, 6.0f, rgba(44, 42, 40, 255));
    canvas.fillRect(234.0f, 118.0f, 8.0f, 8.0f, rgba(70, 72, 74, 255));
    canvas.fillRect(234.0f, 182.0f, 8.0f, 8.0f, rgba(70, 72, 74, 255));

    // A bead is white-hot for a moment, then glows orange and cools to grey over two seconds.
    const std::size_t beads = std::min(seam.size(), beadTimes.size());
    for (std::size_t i = 0; i < beads; ++i) {
        if (beadTimes[i] == 0) continue;
        const float age = static_cast<float>(nowMs - beadTimes[i]) / 1000.0f;
        Color colour = rgba(255, 244, 210, 255);
        if (age >= 0.25f) {
            const float u = std::clamp((age - 0.25f) * 0.5f, 0.0f, 1.0f);
            colour = rgba(static_cast<uint32_t>(std::lroundf(255.0f - 129.0f * u)),
                          static_cast<uint32_t>(std::lroundf(140.0f - 22.0f * u)),
                          static_cast<uint32_t>(std::lroundf(40.0f + 68.0f * u)), 255);
        }
        const Vec2 p = seam[i];
        if (age < 1.2f)
            canvas.drawGlow(p, 5.0f, 5.0f, rgba(255, 150, 60, static_cast<uint32_t>((1.2f - age) * 110.0f)), false);
        canvas.fillRect(std::round(p.x) - 2.0f, std::round(p.y) - 2.0f, 5.0f, 5.0f, colour);
    }

    if (beadsDone < beads) {
        const Vec2 target = seam[beadsDone];
        const float r = std::clamp(static_cast<float>(skillModifier) / 10.0f + 9.0f, 5.0f, 14.0f);
        canvas.drawRect(std::round(target.x - r), std::round(target.y - r), 2.0f * r, 2.0f * r,
                        withAlpha(style.highlight, weldBoltsPulse(nowMs, 90.0)));
        if (held) {
            if (distanceApart(cursor, target) <= r) {
                timer += dt;
                if (timer >= 0.07f) {
                    beadTimes[beadsDone] = nowMs;
                    ++beadsDone;
                    timer = 0.0f;
                    if (beadsDone % 3 == 0) sounds.emplace_back("zap");
                }
                for (int32_t k = 0; k < 3; ++k) {
                    const float r1 = random01();
                    const float r2 = random01();
                    const float r3 = random01();
                    sparks.push_back({cursor.x, cursor.y, (r1 - 0.5f) * 160.0f, r2 * -120.0f, r3 * 0.3f + 0.35f});
                }
            } else if (onPlate) {
                // Wandering off the point loses the bead in progress; only lifting the torch off the plate
                // (to reposition) keeps it.
                timer = 0.0f;
                if (random01() < 0.4f) {
                    const float r1 = random01();
                    const float r2 = random01();
                    sparks.push_back({cursor.x, cursor.y, (r1 - 0.5f) * 90.0f, r2 * -60.0f, 0.2f});
                }
            }
        }
    }

    if (onPlate) {
        fillThickLine(canvas, {cursor.x + 9.0f, cursor.y - 12.0f}, {cursor.x + 1.0f, cursor.y - 1.0f}, 3.0f,
                      rgba(70, 66, 60, 255));
        if (held) canvas.drawGlow(cursor, 9.0f, 9.0f, rgba(200, 230, 255, 200), false);
    }

    drawInstruction(canvas, style, area, "Hold the button and run the torch round the seam.");
    drawRoundedText(canvas, style, area.x + 12.0f, area.y + area.h - 40.0f,
                    "Bead " + std::to_string(beadsDone) + " of " + std::to_string(seam.size()), style.textDim);

    if (finishedAtMs == 0 && beadsDone > 0 && !seam.empty())
        drawShout(canvas, style, area, {320.0f, 110.0f},
                  static_cast<float>(beadsDone) / static_cast<float>(seam.size()), nowMs, kWeldShouts, words);

    if (beadsDone >= seam.size()) finish(nowMs, "Welded shut. The knocking stops after a while.");
}

void Minigame::playBolts(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                         float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    // A record that lost its bolts (it never should) plays as one with every bolt still in.
    if (slots.size() < static_cast<std::size_t>(kBoltCount)) slots.resize(kBoltCount, 0);
    const Vec2 cursor{input.x, input.y};
    const float tol = std::clamp(static_cast<float>(skillModifier) / 400.0f, -0.06f, 0.08f);

    int32_t current = -1;
    for (int32_t i = 0; i < kBoltCount && current < 0; ++i)
        if (slots[static_cast<std::size_t>(i)] < kBoltTurns) current = i;

    float zoneStart = 0.62f - tol;
    const float zoneEnd = 0.86f + tol;
    bool onBolt = false;
    if (current < 0) {
        finish(nowMs, title.empty() ? "Off." : "The last bolt drops out. It's off.");
    } else {
        // Each bolt further along gives a little more room at the start of the swing.
        zoneStart -= 0.02f * static_cast<float>(current);
        const Vec2 bolt = boltCentre(area, current);
        onBolt = distanceApart(cursor, bolt) <= 18.0f;
        int32_t& turns = slots[static_cast<std::size_t>(current)];
        if (heldLastFrame && !held) {
            // Letting go counts wherever the pointer is: the wrench was on the bolt while the swing grew.
            if (zoneStart <= timer && timer <= zoneEnd) {
                ++turns;
                sounds.emplace_back("one_clank");
                if (turns == kBoltTurns) setStatus(nowMs, "That one's out.");
            } else if (timer > 0.05f) {
                setStatus(nowMs, "Not far enough round.");
            }
            timer = 0.0f;
        }
        if (held && onBolt) {
            timer += 0.9f * dt;
            if (timer > 1.0f) {
                timer = 0.0f;
                ++count2;
                sounds.emplace_back("hit_metal");
                for (int32_t k = 0; k < 6; ++k) {
                    const float r1 = random01();
                    const float r2 = random01();
                    sparks.push_back({cursor.x, cursor.y, (r1 - 0.5f) * 140.0f, r2 * -90.0f, 0.3f});
                }
                if (count2 > kBoltSlipsAllowed) fail(nowMs, "The bolt shears off. Not this way, then.");
                else setStatus(nowMs, "The wrench slips. Easy.");
            }
        }
    }

    const float X = area.x;
    const float Y = area.y;
    canvas.fillRect(X + 70.0f, Y + 40.0f, 280.0f, 150.0f, rgba(86, 82, 74, 255));
    canvas.drawRect(X + 86.0f, Y + 56.0f, 248.0f, 118.0f, rgba(58, 54, 48, 255));
    static constexpr std::array<Vec2, 7> kRust = {
        {{0.0f, 0.0f}, {71.0f, 37.0f}, {142.0f, 74.0f}, {213.0f, 111.0f}, {34.0f, 28.0f}, {105.0f, 65.0f},
         {176.0f, 102.0f}}};
    for (const Vec2& spot : kRust)
        canvas.fillRect(X + 80.0f + spot.x, Y + 52.0f + spot.y, 3.0f, 3.0f, rgba(140, 84, 44, 150));

    for (int32_t i = 0; i < kBoltCount; ++i) {
        const Vec2 p = boltCentre(area, i);
        const int32_t turns = std::clamp(slots[static_cast<std::size_t>(i)], 0, kBoltTurns);
        if (turns >= kBoltTurns) {
            fillDisc(canvas, p, 6.0f, rgba(24, 22, 20, 255));
            continue;
        }
        fillDisc(canvas, {p.x + 1.0f, p.y + 2.0f}, 11.0f, rgba(40, 38, 34, 255));
        // The head rises a little with every turn.
        const Vec2 head{p.x, p.y - 2.0f * static_cast<float>(turns)};
        fillDisc(canvas, head, 10.0f, i == current ? rgba(150, 146, 136, 255) : rgba(118, 114, 104, 255));
        for (int32_t k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 3.0f;
            canvas.fillRect(head.x + 9.0f * std::cos(a) - 1.0f, head.y + 9.0f * std::sin(a) - 1.0f, 2.0f, 2.0f,
                            rgba(70, 66, 60, 255));
        }
        for (int32_t j = 0; j < turns; ++j)
            canvas.fillRect(p.x - 6.0f, p.y + 6.0f - 2.0f * static_cast<float>(j), 12.0f, 1.0f,
                            rgba(180, 176, 166, 255));
    }

    if (current >= 0) {
        const Vec2 bolt = boltCentre(area, current);
        if (onBolt) {
            const float a = 0.9f * std::numbers::pi_v<float> * timer - std::numbers::pi_v<float> / 2.0f;
            fillThickLine(canvas, bolt, {bolt.x + 46.0f * std::cos(a), bolt.y + 46.0f * std::sin(a)}, 6.0f,
                          rgba(60, 62, 66, 255));
            fillDisc(canvas, bolt, 12.0f, rgba(76, 78, 82, 255));
        } else {
            canvas.drawRect(bolt.x - 15.0f, bolt.y - 15.0f, 30.0f, 30.0f,
                            withAlpha(style.highlight, weldBoltsPulse(nowMs, 80.0)));
        }
    }

    drawGauge(canvas, style, Rect{X + 70.0f, Y + 204.0f, 280.0f, 12.0f}, zoneStart, zoneEnd, timer);
    drawInstruction(canvas, style, area, "Wrench on a bolt: hold, and let go in the green.");
}

}  // namespace qm::game
