// Valves, dig and dice: three jobs that share the record's slots.
//
// Valves: `slots` 1 per shut wheel, `values` the order to shut them in, `marks` each gauge's pressure 0..10,
// `stage` wheels shut so far, `timer` how far the held wheel has turned (1 = shut), `selected` that wheel.
// Dig: `timer` the swing 0..1, `direction` its way, `stage` 0 digging / 1 deep enough / 2 covering, `count`
// good strokes. Dice: `heavier` the loaded die, `throwsLeft`, the faces of the last throw, `guesses` every
// throw as {left, right}, `seed` the clock at the last throw.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/minigames/minigame.h"

namespace qm::game {

// The minigames share one unity compile: a named inner namespace keeps these apart from the other kinds'.
namespace {
namespace vdd {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr Color kSteel = rgba(70, 74, 78, 255);
constexpr Color kDialFace = rgba(214, 206, 186, 255);
constexpr Color kRedZone = rgba(190, 60, 50, 255);
constexpr Color kInk = rgba(30, 26, 22, 255);
constexpr Color kWheelShut = rgba(90, 120, 80, 255);
constexpr Color kWheelOpen = rgba(170, 60, 50, 255);
constexpr Color kWheelHub = rgba(40, 36, 32, 255);
constexpr Color kPlate = rgba(176, 141, 87, 255);
constexpr Color kPlateInk = rgba(50, 36, 20, 255);  // 4.9:1 on the brass

constexpr std::array<const char*, 4> kWheelNames = {"A", "B", "C", "D"};
constexpr float kWheelReach = 26.0f;
constexpr float kWheelTurnSeconds = 1.2f;

// Text whose left edge is at cx - width / 2, then rounded like all text.
void drawCentredText(Canvas& canvas, const UiStyle& style, float cx, float y, std::string_view text, Color colour) {
    if (style.font == nullptr) return;
    const float width = static_cast<float>(style.font->textWidth(text));
    drawRoundedText(canvas, style, cx - width / 2.0f, y, text, colour);
}

// trunc(6 r) mod 6 + 1: a fair face from one draw.
int32_t fairFace(float r) { return static_cast<int32_t>(6.0f * r) % 6 + 1; }

// The pips of a face as cells of a 3 x 3 grid in reading order; a face outside 1..6 shows none.
void drawDie(Canvas& canvas, float cx, float cy, int32_t face) {
    static const std::array<std::vector<int32_t>, 6> kCells = {{
        {4}, {0, 8}, {0, 4, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8},
    }};
    canvas.fillRect(cx - 18.0f, cy - 18.0f, 36.0f, 36.0f, rgba(236, 230, 214, 255));
    canvas.drawRect(cx - 18.0f, cy - 18.0f, 36.0f, 36.0f, rgba(90, 80, 70, 255));
    if (face < 1 || face > 6) return;
    for (const int32_t c : kCells[static_cast<std::size_t>(face - 1)])
        canvas.fillRect(cx - 12.0f + 10.0f * static_cast<float>(c % 3), cy - 12.0f + 10.0f * static_cast<float>(c / 3),
                        4.0f, 4.0f, kInk);
}

}  // namespace vdd
}  // namespace

void Minigame::playValves(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                          float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    // The constructor sets these up; a record altered from outside gets a fresh board rather than a bad index.
    if (slots.size() != 4 || marks.size() != 4 || values.size() != 4 ||
        std::any_of(values.begin(), values.end(), [](int32_t v) { return v < 0 || v > 3; })) {
        slots.assign(4, 0);
        marks.assign(4, 7);
        values = {0, 1, 2, 3};
        stage = 0;
    }
    stage = std::clamp(stage, 0, 4);
    const float x = area.x;
    const float y = area.y;
    const auto wheelX = [x](int32_t i) { return x + 75.0f + 90.0f * static_cast<float>(i); };

    int32_t under = -1;
    for (int32_t i = 0; i < 4 && under < 0; ++i) {
        if (slots[static_cast<std::size_t>(i)] == 1) continue;
        const float dx = input.x - wheelX(i);
        const float dy = input.y - (y + 150.0f);
        if (dx * dx + dy * dy <= vdd::kWheelReach * vdd::kWheelReach) under = i;
    }

    if (!held || under < 0) {
        timer = 0.0f;
        selected = -1;
    } else {
        if (under != selected) {
            selected = under;
            timer = 0.0f;
        }
        timer += dt / vdd::kWheelTurnSeconds;
        if (timer >= 1.0f) {
            const auto at = static_cast<std::size_t>(under);
            if (stage < 4 && under == values[static_cast<std::size_t>(stage)]) {
                slots[at] = 1;
                stage += 1;
                for (int32_t& p : marks) p = std::max(p, 2) - 2;
                sounds.emplace_back("one_clank");
                setStatus(nowMs, std::string(vdd::kWheelNames[at]) + " is shut. The whole thing breathes out a little.");
            } else {
                marks[at] = 10;
                sounds.emplace_back("one_steam");
                for (int32_t k = 0; k < 12; ++k) {
                    const float r1 = random01();
                    const float r2 = random01();
                    sparks.push_back({wheelX(under), y + 150.0f, (r1 - 0.5f) * 200.0f, -r2 * 140.0f, 0.4f});
                }
                setStatus(nowMs, "The pressure spikes, and it springs back open. That one goes later.");
            }
            timer = 0.0f;
            selected = -1;
        }
    }

    // A spiked gauge eases back towards 7, about two steps a second.
    for (int32_t& p : marks)
        if (p > 7 && random01() < 2.0f * dt) p -= 1;

    if (stage > 3) finish(nowMs, "The Rainmaker sighs, and stops. Phase 3 is complete.");

    canvas.fillRect(x + 40.0f, y + 140.0f, area.w - 80.0f, 20.0f, vdd::kSteel);
    for (int32_t i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const Vec2 c{wheelX(i), y + 82.0f};
        fillHalfDisc(canvas, c, 22.0f, vdd::kDialFace);
        // The red zone covers pressures 8 to 10: -36 degrees up to 0 in four slices.
        fillArc(canvas, c, 18.0f, -36.0f * vdd::kPi / 180.0f, 0.0f, 4, vdd::kRedZone);
        fillHalfDisc(canvas, c, 12.0f, vdd::kDialFace);
        const float needle = vdd::kPi + vdd::kPi * static_cast<float>(marks[at]) / 10.0f;
        fillThickLine(canvas, c, {c.x + 18.0f * std::cos(needle), c.y + 18.0f * std::sin(needle)}, 2.0f, vdd::kInk);
        canvas.fillRect(c.x - 3.0f, y + 82.0f, 6.0f, 48.0f, vdd::kSteel);

        const bool shut = slots[at] == 1;
        const Color colour = shut ? vdd::kWheelShut : vdd::kWheelOpen;
        const Vec2 hub{c.x, y + 150.0f};
        fillDisc(canvas, hub, 24.0f, colour);
        fillDisc(canvas, hub, 18.0f, vdd::kWheelHub);
        const float turn = shut ? 3.0f : (i == selected ? 3.0f * timer : 0.0f);
        for (int32_t k = 0; k < 4; ++k) {
            const float th = vdd::kPi * turn + static_cast<float>(k) * vdd::kPi / 2.0f;
            fillThickLine(canvas, hub, {hub.x + 22.0f * std::cos(th), hub.y + 22.0f * std::sin(th)}, 3.0f, colour);
        }
        vdd::drawCentredText(canvas, style, c.x, y + 178.0f, vdd::kWheelNames[at], style.text);
    }

    canvas.fillRect(x + 90.0f, y + 196.0f, 240.0f, 18.0f, vdd::kPlate);
    std::string plate = plateOr("SHUTDOWN, PHASE 3:");
    for (std::size_t k = 0; k < 4; ++k) {
        plate += ' ';
        // A less able hand cannot read the third name off the worn plate.
        plate += (k == 2 && skillModifier < 10) ? "#" : vdd::kWheelNames[static_cast<std::size_t>(values[k])];
    }
    vdd::drawCentredText(canvas, style, x + 210.0f, y + 197.0f, plate, vdd::kPlateInk);
    drawInstruction(canvas, style, area, "Hold on a wheel to shut it. In the order on the plate.");
}

void Minigame::playDig(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, float dt,
                       uint64_t nowMs, std::vector<std::string>& sounds) {
    const float x = area.x;
    const float y = area.y;
    const float tol = std::clamp(static_cast<float>(skillModifier) / 800.0f + 0.08f, 0.04f, 0.14f);
    const Rect layIn{x + 160.0f, y + 186.0f, 100.0f, 18.0f};
    const Rect leave{x + area.w - 78.0f, y + area.h - 24.0f, 70.0f, 18.0f};

    timer += dt * direction * 1.3f;
    if (timer > 1.0f) {
        timer = 1.0f;
        direction = -1.0f;
    } else if (timer < 0.0f) {
        timer = 0.0f;
        direction = 1.0f;
    }

    if (stage == 1 && drawButton(canvas, style, layIn, "Lay it in", input)) {
        stage = 2;
        setStatus(nowMs, "In it goes. Now cover it.");
        sounds.emplace_back("one_clank");
    }

    if ((stage == 0 || stage == 2) && input.clicked && !inRect(input.x, input.y, layIn) &&
        !inRect(input.x, input.y, leave)) {
        if (std::fabs(timer - 0.5f) > tol) {
            sounds.emplace_back("click_empty");
            setStatus(nowMs, "The pick skates off the ice.");
        } else {
            count += 1;
            sounds.emplace_back("one_ice");
            for (int32_t k = 0; k < 8; ++k) {
                const float r1 = random01();
                const float r2 = random01();
                sparks.push_back({x + 210.0f, y + 120.0f, (r1 - 0.5f) * 180.0f, -r2 * 140.0f, 0.4f});
            }
            if (stage == 0 && count >= 8) {
                stage = 1;
                setStatus(nowMs, "Deep enough.");
            } else if (stage == 2 && count >= 11) {
                finish(nowMs, "Under the ice. They can't patent what they can't find.");
            }
        }
    }

    canvas.fillRect(x + 30.0f, y + 96.0f, area.w - 60.0f, 82.0f, rgba(170, 200, 214, 255));
    canvas.fillRect(x + 30.0f, y + 90.0f, area.w - 60.0f, 8.0f, rgba(236, 240, 244, 255));
    static constexpr std::array<std::array<float, 2>, 6> kScratches = {
        {{0.0f, 0.0f}, {61.0f, 23.0f}, {122.0f, 46.0f}, {183.0f, 9.0f}, {244.0f, 32.0f}, {305.0f, 55.0f}}};
    for (const auto& [dx, dy] : kScratches)
        canvas.fillRect(x + 40.0f + dx, y + 110.0f + dy, 20.0f, 1.0f, rgba(210, 230, 240, 255));

    if (count > 0) {
        const float depth = 8.0f * static_cast<float>(std::min(count, 8));
        canvas.fillPolygon({{x + 180.0f, y + 92.0f}, {x + 240.0f, y + 92.0f}, {x + 226.0f, y + 92.0f + depth},
                            {x + 194.0f, y + 92.0f + depth}},
                           rgba(40, 60, 76, 255));
    }
    if (stage == 2) {
        canvas.fillRect(x + 198.0f, y + 146.0f, 24.0f, 10.0f, rgba(150, 130, 90, 255));
        const float f = static_cast<float>(std::max(count - 8, 0)) * 64.0f / 3.0f;
        canvas.fillRect(x + 194.0f, y + 156.0f - f, 32.0f, f, rgba(196, 220, 232, 255));
    }

    // From -153 degrees at one end of the swing to -27 at the other.
    const float a = 0.7f * vdd::kPi * timer - 2.670354f;
    const Vec2 head{x + 290.0f + 70.0f * std::cos(a), y + 100.0f + 70.0f * std::sin(a)};
    fillThickLine(canvas, {x + 290.0f, y + 60.0f}, head, 4.0f, rgba(120, 90, 60, 255));
    fillThickLine(canvas, {head.x - 10.0f, head.y - 4.0f}, {head.x + 12.0f, head.y + 6.0f}, 4.0f,
                  rgba(90, 92, 96, 255));

    drawGauge(canvas, style, Rect{x + 60.0f, y + 214.0f, 300.0f, 12.0f}, 0.5f - tol, 0.5f + tol, timer);
    drawInstruction(canvas, style, area,
                    stage == 1 ? "Deep enough. Lay it in." : "Click when the swing's in the green.");
}

void Minigame::playDice(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, uint64_t nowMs,
                        std::vector<std::string>& sounds) {
    const float x = area.x;
    const float y = area.y;
    // A clock that runs behind the last throw counts as no time passed.
    const float t = nowMs >= seed ? static_cast<float>(nowMs - seed) / 1000.0f : 0.0f;
    const bool rolling = throwsLeft > 0 && t < 0.6f;

    if (throwsLeft > 0 && t >= 1.3f) {
        throwsLeft -= 1;
        seed = nowMs;
        const auto throwDie = [this](bool loaded) {
            if (!loaded) return vdd::fairFace(random01());
            if (random01() < 0.6f) return 6;
            return vdd::fairFace(random01());
        };
        leftFace = throwDie(heavier == 0);
        rightFace = throwDie(heavier == 1);
        guesses.push_back({leftFace, rightFace});
        sounds.emplace_back("ui_click");
    }

    const Color felt = rgba(48, 86, 60, 255);
    canvas.fillRect(x + 40.0f, y + 40.0f, area.w - 80.0f, 150.0f, felt);
    canvas.drawRect(x + 40.0f, y + 40.0f, area.w - 80.0f, 150.0f, rgba(110, 80, 50, 255));
    // The dice's names in the dim text colour, lightened just enough to read on the felt (no scan lines here).
    const Color sideInk = inkUnderScanlines(style.textDim, felt, rgba(0, 0, 0, 0));
    for (int32_t i = 0; i < 2; ++i) {
        const float cx = x + 160.0f + 100.0f * static_cast<float>(i);
        float cy = y + 100.0f;
        int32_t face = i == 0 ? leftFace : rightFace;
        if (rolling) {
            cy += 6.0f * std::sin(30.0f * t);
            face = vdd::fairFace(random01());
        }
        vdd::drawDie(canvas, cx, cy, face);
        std::string history;
        for (const std::vector<int32_t>& pair : guesses)
            if (pair.size() == 2) history += std::to_string(pair[static_cast<std::size_t>(i)]);
        vdd::drawCentredText(canvas, style, cx, y + 150.0f, history, style.text);
        vdd::drawCentredText(canvas, style, cx, y + 164.0f, i == 0 ? "LEFT" : "RIGHT", sideInk);
    }

    drawRoundedText(canvas, style, x + 10.0f, y + 18.0f,
                    throwsLeft <= 0 ? std::string("Which one's heavier? Call it.")
                                    : "Watch Vosk throw. " + std::to_string(throwsLeft) + " more.",
                    style.text);

    // The call may come at any time, even before a throw: the loaded die alone decides it.
    int32_t called = -1;
    if (drawButton(canvas, style, Rect{x + 40.0f, y + 198.0f, 110.0f, 18.0f}, "The left one", input)) called = 0;
    else if (drawButton(canvas, style, Rect{x + 160.0f, y + 198.0f, 110.0f, 18.0f}, "The right one", input)) called = 1;
    else if (drawButton(canvas, style, Rect{x + 280.0f, y + 198.0f, 100.0f, 18.0f}, "They're honest", input))
        fail(nowMs, "Two honest dice, friend. Honest as the day.");
    if (called >= 0 && finishedAtMs == 0) {
        // Not through `finish`: the words' done text must not replace Vosk's answer.
        finishedAtMs = nowMs;
        won = called == heavier;
        setStatus(nowMs, won ? "That one's heavier. Vosk sees you see it." : "Two honest dice, friend.");
    }
}

}  // namespace qm::game
