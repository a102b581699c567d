// Wires and fire: leads from a biscuit tin to their posts and then the tin's timer wound to a red mark; and a
// match struck, held to a ledger's corner between draughts, and the fire worked with the bellows.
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

// The minigames' files are compiled together in batches, so these helpers carry their kinds' names.
namespace {

constexpr float kWiresPi = std::numbers::pi_v<float>;
constexpr std::string_view kWiresPlate = "the shift change";

// Leads in order red, yellow, blue, green; the posts they belong on (0 CAP, 1 CLOCK, 2 TIN, 3 EARTH).
constexpr std::array<Color, 4> kWiresLeadColours = {rgba(200, 60, 50, 255), rgba(220, 190, 60, 255),
                                                    rgba(70, 110, 200, 255), rgba(80, 160, 90, 255)};
// Indexed by lead: blue, lead 2, belongs on post 3 and green, lead 3, on post 2. The note drawn on
// the board says the same in words, so the two have to change together.
constexpr std::array<int32_t, 4> kWiresRightPost = {0, 1, 3, 2};
constexpr std::array<std::string_view, 4> kWiresPostLabels = {"CAP", "CLOCK", "TIN", "EARTH"};

// The mark's edge as stored in a float is a hair off the real edge; that hair must not turn a release exactly
// on the edge into a miss.
constexpr float kWiresMarkSlack = 1e-6f;

bool wiresFireWithin(float px, float py, float cx, float cy, float radius) {
    const float dx = px - cx;
    const float dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
}

void wiresFireCentredText(Canvas& canvas, const UiStyle& style, float centreX, float y, std::string_view text,
                          Color color) {
    // Centring needs the font's width for the text, so without a font nothing is drawn.
    if (style.font == nullptr) return;
    const float width = static_cast<float>(style.font->textWidth(text));
    drawRoundedText(canvas, style, centreX - width / 2.0f, y, text, color);
}

// Screen angle of t turns of the timer: 0 points up, turning clockwise.
float wiresDialAngle(float turns) { return 2.0f * kWiresPi * turns - kWiresPi / 2.0f; }

}  // namespace

// Stage 0 is the wiring, any other stage the dial. slots[i] is the post lead i sits on, or -1
// while it is loose; selected is the lead being dragged, or -1; on the dial, timer is the winding
// in turns and count the last notch that beeped.
void Minigame::playWires(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                         float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    const float x = area.x;
    const float y = area.y;
    const float px = input.x;
    const float py = input.y;
    const bool released = !held && heldLastFrame;
    if (slots.size() < 4) slots.resize(4, -1);
    // selected indexes tables of four below, so a value outside -1 to 3 is dropped first.
    if (selected < -1 || selected > 3) selected = -1;
    const auto leadY = [&](int32_t i) { return y + 66.0f + 34.0f * static_cast<float>(i); };

    if (stage == 0) {
        // A wired lead can't be picked up again. The ends stand 34 px apart with a reach of 12, so
        // no click can hit two.
        if (input.clicked && selected == -1) {
            for (int32_t i = 0; i < 4; ++i)
                if (slots[static_cast<std::size_t>(i)] == -1 && wiresFireWithin(px, py, x + 120.0f, leadY(i), 12.0f)) {
                    selected = i;
                    break;
                }
        }
        // The drag ends on release wherever the pointer is: off every post the lead just goes back
        // to loose, and a wrong post costs only sparks and a message.
        if (selected != -1 && released) {
            for (int32_t j = 0; j < 4; ++j) {
                if (!wiresFireWithin(px, py, x + 300.0f, leadY(j), 14.0f)) continue;
                if (j == kWiresRightPost[static_cast<std::size_t>(selected)]) {
                    slots[static_cast<std::size_t>(selected)] = j;
                    sounds.emplace_back("ui_click");
                } else {
                    sounds.emplace_back("zap");
                    for (int32_t k = 0; k < 10; ++k) {
                        const float r1 = random01();
                        const float r2 = random01();
                        sparks.push_back({x + 300.0f, leadY(j), (r1 - 0.5f) * 160.0f, -r2 * 120.0f, 0.35f});
                    }
                    setStatus(nowMs, "It spits at you. Not that one.");
                }
                break;
            }
            selected = -1;
        }
        // The frame that seats the last lead still draws the board and returns below; the dial
        // first runs on the next one.
        if (std::none_of(slots.begin(), slots.begin() + 4, [](int32_t post) { return post == -1; })) {
            stage = 1;
            setStatus(nowMs, "Wired. Now the timer: wind it to " + plateOr(kWiresPlate) + ".");
        }

        canvas.fillRect(x + 24.0f, y + 50.0f, 80.0f, 140.0f, rgba(150, 120, 70, 255));
        canvas.fillRect(x + 24.0f, y + 50.0f, 80.0f, 8.0f, rgba(110, 84, 50, 255));
        // The tin's word in a brown dark enough to read on the tin.
        wiresFireCentredText(canvas, style, x + 64.0f, y + 100.0f, "BISCUITS", rgba(20, 14, 8, 255));
        for (int32_t i = 0; i < 4; ++i) {
            const Color colour = kWiresLeadColours[static_cast<std::size_t>(i)];
            const float yi = leadY(i);
            canvas.fillRect(x + 104.0f, yi - 2.0f, 16.0f, 4.0f, colour);
            fillDisc(canvas, {x + 120.0f, yi}, 5.0f, colour);
            const int32_t post = slots[static_cast<std::size_t>(i)];
            if (post >= 0 && post <= 3) fillThickLine(canvas, {x + 120.0f, yi}, {x + 300.0f, leadY(post)}, 3.0f, colour);
        }
        for (int32_t j = 0; j < 4; ++j) {
            const float yj = leadY(j);
            fillDisc(canvas, {x + 300.0f, yj}, 8.0f, rgba(176, 141, 87, 255));
            fillDisc(canvas, {x + 300.0f, yj}, 4.0f, rgba(90, 70, 40, 255));
            drawRoundedText(canvas, style, x + 314.0f, yj - 6.0f, kWiresPostLabels[static_cast<std::size_t>(j)], style.text);
        }
        if (selected != -1)
            fillThickLine(canvas, {x + 120.0f, leadY(selected)}, {px, py}, 3.0f,
                          kWiresLeadColours[static_cast<std::size_t>(selected)]);
        canvas.fillRect(x + 24.0f, y + 200.0f, 340.0f, 34.0f, rgba(222, 214, 190, 255));
        drawRoundedText(canvas, style, x + 30.0f, y + 202.0f, "Red to the cap. Yellow to the clock.", rgba(60, 50, 40, 255));
        drawRoundedText(canvas, style, x + 30.0f, y + 216.0f, "NEVER blue to the tin. Green, wherever's left.",
                        rgba(60, 50, 40, 255));
        drawInstruction(canvas, style, area, "Drag each lead to its post, as the note says.");
        return;
    }

    const Vec2 c{x + 210.0f, y + 150.0f};
    // Half-width of the red mark in turns: a modifier of 20 gives 0.08, so 0.67 to 0.83 of a turn
    // counts. The limits are reached at -30 and 40.
    const float tol = std::clamp(static_cast<float>(skillModifier) / 1000.0f + 0.06f, 0.03f, 0.10f);
    float& wind = timer;
    if (held && wiresFireWithin(px, py, c.x, c.y, 40.0f)) {
        wind += 0.32f * dt;
        // A turn has 24 notches, and each change of notch beeps; the mark's centre, 0.75, is notch
        // 18. A long frame that skips a notch still beeps once.
        const int32_t notch = static_cast<int32_t>(24.0f * wind);
        if (notch != count) {
            count = notch;
            sounds.emplace_back("one_beep");
        }
        // The timer only winds forward, so after overshooting the mark the player goes on past a
        // full turn, which drops it to 0 with the excess thrown away.
        if (wind > 1.0f) {
            wind = 0.0f;
            setStatus(nowMs, "Wound past the stop. Back round to nothing.");
        }
    }
    // The release may come on the dial or off it, and the winding stays after a miss, so an early
    // let-go can be taken up again. With 0.02 turns or less wound, a release is ignored.
    if (released && wind > 0.02f) {
        // The tolerance test comes first: at 0.78 with a tolerance of 0.06 the game is won, though
        // 0.78 is also past the mark.
        if (std::fabs(wind - 0.75f) <= tol + kWiresMarkSlack)
            finish(nowMs, "Wired and set. Walk away. Don't run.");
        else if (wind >= 0.75f)
            setStatus(nowMs, "Past it. Wind on round.");
        else
            setStatus(nowMs, "Not yet " + plateOr(kWiresPlate) + ". More.");
    }

    fillDisc(canvas, c, 42.0f, rgba(40, 36, 32, 255));
    fillDisc(canvas, c, 38.0f, rgba(214, 206, 186, 255));
    // The arc uses the same tolerance as the test. 0.75 of a turn points straight left; a
    // tolerance of 0.06 spans 0.12 turns, about 0.75 rad, cut into 4 steps so that none is over
    // 0.2.
    const float from = wiresDialAngle(0.75f - tol);
    const float span = wiresDialAngle(0.75f + tol) - from;
    const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(span / 0.2f)));
    fillArc(canvas, c, 34.0f, from, from + span, steps, rgba(200, 70, 50, 255));
    fillDisc(canvas, c, 22.0f, rgba(214, 206, 186, 255));
    for (int32_t k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * kWiresPi / 6.0f;
        canvas.fillRect(c.x + 32.0f * std::cos(a) - 1.0f, c.y + 32.0f * std::sin(a) - 1.0f, 2.0f, 2.0f,
                        rgba(40, 36, 32, 255));
    }
    const float hand = wiresDialAngle(wind);
    fillThickLine(canvas, c, {c.x + 30.0f * std::cos(hand), c.y + 30.0f * std::sin(hand)}, 2.0f, rgba(30, 26, 22, 255));
    drawInstruction(canvas, style, area,
                    "Hold on the timer to wind it. Let go on the red: " + plateOr(kWiresPlate) + ".");
}

// Stage 0 strikes a match, stage 1 carries it to the paper, stage 2 works the bellows. timer
// changes meaning with the stage: first the x where the stroke began, then the seconds the match
// has left. Each way back to stage 0 sets it to 0, or a leftover would pass for a stroke's start.
void Minigame::playFire(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                        float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    const float x = area.x;
    const float y = area.y;
    const float px = input.x;
    const float py = input.y;
    // A clock behind the start (it should not happen) counts as the start rather than as far in the future.
    const double seconds = nowMs >= seed ? static_cast<double>(nowMs - seed) / 1000.0 : 0.0;
    // Each 2.6 s cycle is still until 1.7, has the curtain lifting until 2.1 as a warning, then
    // 0.5 s of draught. It runs through all the stages, but only a match in stage 1 can be blown
    // out by it.
    const double cycle = std::fmod(seconds, 2.6);
    const bool draught = cycle >= 2.1;
    const bool lifting = cycle > 1.7 && cycle < 2.1;
    float& heat = progress;

    if (stage == 0) {
        if (!held) {
            timer = 0.0f;
        } else if (inRect(px, py, x + 30.0f, y + 214.0f, 110.0f, 10.0f)) {
            // 0 stands for no stroke begun. From the stored start the pointer has to go over 60 px
            // to the right in under 450 ms; a slow stroke can't be saved by hurrying, since only
            // letting go clears the start.
            if (timer == 0.0f) {
                timer = px;
                lastPressAtMs = nowMs;
            } else if (px - timer > 60.0f && nowMs - lastPressAtMs < 450 && count > 0) {
                // A fresh match starts the paper from nothing and has 6 s to burn. It is counted
                // as used here, so the last one burns with count at 0.
                heat = 0.0f;
                stage = 1;
                timer = 6.0f;
                count -= 1;
                sounds.emplace_back("burn");
                setStatus(nowMs, "It takes. Quick, to the paper.");
            }
        }
    } else if (stage == 1) {
        timer -= dt;
        // The draught is tested before burning down and heating. It looks at the button and not at
        // the pointer, so letting go shields the flame, while moving away with the button held
        // does not.
        if (held && draught) {
            stage = 0;
            timer = 0.0f;
            setStatus(nowMs, count > 0 ? "The draught has it. Another match." : "The draught has it, and the last match.");
            sounds.emplace_back("one_gust");
        } else if (timer <= 0.0f) {
            stage = 0;
            timer = 0.0f;
            setStatus(nowMs, "It burns down to your fingers. Another.");
        } else if (held && wiresFireWithin(px, py, x + 250.0f, y + 132.0f, 16.0f)) {
            // The corner needs 1.2 s in all, not in one go: heat stays while the player pulls
            // back, as long as the same match burns.
            heat += dt / 1.2f;
            if (heat >= 1.0f) {
                // The fire starts at 0.3 to give the player time; at 0, stage 2 would end on its
                // first frame without a click.
                heat = 0.3f;
                stage = 2;
                sounds.emplace_back("burn");
                setStatus(nowMs, "The corner catches. Now the bellows.");
            }
        }
        // Running out ends the game only once the burning match is lost, since count is already 0
        // while the last one is alight.
        if (stage == 0 && count < 1) fail(nowMs, "Out of matches.");
    } else {
        if (input.clicked) {
            // A click adds 0.09 and the fire loses 0.12 a second, so it takes more than 4 clicks
            // in 3 s to gain. Left alone from 0.3, it dies in 2.5 s.
            heat += 0.09f;
            sounds.emplace_back("one_gust");
            for (int32_t k = 0; k < 6; ++k) {
                const float r1 = random01();
                const float r2 = random01();
                const float r3 = random01();
                sparks.push_back({x + 250.0f + (r1 - 0.5f) * 40.0f, y + 132.0f, (r2 - 0.5f) * 60.0f,
                                  -r3 * 120.0f - 60.0f, 0.6f});
            }
        }
        // The floor makes the comparison with 0.0 below exact; without it the loss could step past
        // zero and the dead fire would go unnoticed.
        heat = std::max(0.0f, heat - 0.12f * dt);
        if (heat >= 1.0f) finish(nowMs, "It catches. A century of debts goes up the flue.");
        if (heat == 0.0f) {
            stage = 0;
            // The match's seconds left over from stage 1 are no stroke: the next one starts afresh.
            timer = 0.0f;
            setStatus(nowMs, "It dies back to smoke. Another match.");
            if (count < 1) fail(nowMs, "Out of matches.");
        }
    }

    canvas.fillRect(x + 330.0f, y + 40.0f, 70.0f, 60.0f, rgba(150, 170, 190, 255));
    const float lift = draught ? 22.0f : (lifting ? 8.0f : 0.0f);
    canvas.fillPolygon({{x + 328.0f, y + 38.0f},
                        {x + 402.0f, y + 38.0f},
                        {x + 402.0f - lift, y + 104.0f - lift / 2.0f},
                        {x + 328.0f - lift, y + 104.0f}},
                       rgba(150, 60, 50, 255));
    if (lifting) drawRoundedText(canvas, style, x + 330.0f, y + 108.0f, "it lifts...", style.textDim);

    for (int32_t k = 0; k < 6; ++k) {
        const float shift = 4.0f * static_cast<float>(k % 2);
        const float rowY = y + 196.0f - 12.0f * static_cast<float>(k);
        canvas.fillRect(x + 170.0f + shift, rowY, 110.0f, 11.0f, k % 2 == 1 ? rgba(110, 70, 50, 255) : rgba(90, 56, 40, 255));
        canvas.fillRect(x + 172.0f + shift, rowY + 3.0f, 106.0f, 2.0f, rgba(220, 206, 170, 255));
    }
    canvas.fillPolygon({{x + 238.0f, y + 142.0f}, {x + 264.0f, y + 142.0f}, {x + 264.0f, y + 120.0f}},
                       rgba(226, 216, 190, 255));

    if (stage == 2 || (stage == 1 && heat > 0.0f)) {
        // While the paper is only charring, its heat counts for 0.3 of a fire's. At heat 1.0 that
        // is 0.3, the value stage 2 starts from, so the glow doesn't jump when the corner catches.
        const float d = std::max(0.0f, stage == 2 ? heat : 0.3f * heat);
        const uint32_t alpha = static_cast<uint32_t>(std::min(255.0f, 100.0f * d + 120.0f));
        canvas.drawGlow({x + 250.0f, y + 132.0f}, 60.0f * d + 20.0f, 40.0f * d + 14.0f, rgba(255, 140, 40, alpha), false);
        if (random01() < 0.6f) {
            const float r2 = random01();
            const float r3 = random01();
            sparks.push_back({x + 250.0f + (d + 1.0f) * (r2 - 0.5f) * 30.0f, y + 132.0f, (r3 - 0.5f) * 40.0f, -80.0f, 0.5f});
        }
    }

    canvas.fillRect(x + 30.0f, y + 214.0f, 110.0f, 10.0f, rgba(110, 60, 40, 255));
    canvas.fillRect(x + 24.0f, y + 192.0f, 40.0f, 22.0f, rgba(200, 180, 120, 255));
    drawRoundedText(canvas, style, x + 74.0f, y + 194.0f, "MATCHES: " + std::to_string(count), style.text);

    if (stage == 1) {
        fillThickLine(canvas, {px - 14.0f, py + 14.0f}, {px, py}, 2.0f, rgba(200, 170, 110, 255));
        canvas.drawGlow({px, py}, 6.0f, 8.0f, rgba(255, 190, 80, 220), false);
        // The bar is 110 px long for the full 6 s, so 3 s left shows as 55.
        canvas.fillRect(x + 30.0f, y + 196.0f, std::max(timer, 0.0f) * 110.0f / 6.0f, 4.0f, rgba(255, 190, 80, 255));
    }
    if (stage == 2) drawGauge(canvas, style, Rect{x + 170.0f, y + 214.0f, 200.0f, 10.0f}, 0.95f, 1.0f, heat);

    static constexpr std::array<std::string_view, 3> kLines = {
        "Drag across the striker, quick, to strike a match.",
        "Hold it to the corner. Pull back when the curtain lifts.", "Work the bellows (click) till it catches."};
    drawInstruction(canvas, style, area, kLines[static_cast<std::size_t>(std::clamp(stage, 0, 2))]);
}

}  // namespace qm::game
