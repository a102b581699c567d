// Whistle (answer the shift call in time), pick (lift four pins onto the shear line) and code (break a
// four-digit door code on a keypad).
#include "ui/minigames/minigame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// The call, in seconds since the attempt began: long, short, long. Starts count, ends do not.
struct Note {
    double start;
    double end;
    float length;  // px on the scroll: 90 px a second
};
// Each length is the note's duration times the scroll speed, (2.6 - 1.5) * 90 = 99 and (3.3 -
// 2.95) * 90 = 31.5, so a changed time or speed needs the lengths worked out again.
constexpr std::array<Note, 3> kNotes = {{{1.5, 2.6, 99.0f}, {2.95, 3.3, 31.5f}, {3.65, 4.75, 99.0f}}};
constexpr double kScoredFrom = 1.3;
constexpr double kScoredUntil = 5.0;
// The scored window is 3.7 s, of which the notes fill 2.55. Holding throughout matches 2.55 / 3.7,
// about 0.69, and never pressing about 0.31, so at 0.72 neither passes; new note times must be
// weighed against this number.
constexpr float kWhistleNeeds = 0.72f;
constexpr float kScrollPxPerSecond = 90.0f;

bool playing(const Note& note, double t) { return t >= note.start && t < note.end; }

bool anyNoteSounds(double t) {
    return std::any_of(kNotes.begin(), kNotes.end(), [t](const Note& n) { return playing(n, t); });
}

// A pin set right sits 0.68 s of lifting up; how far off a let-go may be grows with skill.
constexpr float kPinHeight = 0.68f;
constexpr float kPinOverlift = 1.0f;
constexpr float kRattleAfter = 0.05f;
constexpr int32_t kDropsToSnap = 4;

constexpr Color kScreenGreen = rgba(14, 22, 16, 255);
constexpr Color kPhosphor = rgba(120, 220, 140, 255);
constexpr Color kPhosphorDim = rgba(60, 120, 70, 255);

bool entered(const std::vector<int32_t>& digits, int32_t d) {
    return std::find(digits.begin(), digits.end(), d) != digits.end();
}

}  // namespace

// seed is the attempt's start in milliseconds, timer the seconds scored, progress the seconds
// among them in which the button agreed with the call, and count the failed tries.
void Minigame::playWhistle(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt,
                           uint64_t nowMs, std::vector<std::string>& sounds) {
    // Signed, so that a start stamped after this frame's clock only waits instead of wrapping round.
    const double t = (static_cast<double>(nowMs) - static_cast<double>(seed)) / 1000.0;
    const bool noteNow = anyNoteSounds(t);

    if (t >= kScoredFrom && t < kScoredUntil) {
        timer += dt;
        // Silence between the notes is part of the call: keeping quiet then scores too.
        if (held == noteNow) progress += dt;
    }
    if (held && !heldLastFrame) sounds.emplace_back("whistle");
    if (t >= kScoredUntil) {
        // If one long frame jumps the whole window, timer is still 0; the first test then makes
        // the try a miss and keeps the division from running.
        if (timer > 0.0f && progress / timer >= kWhistleNeeds) {
            finish(nowMs, "Long, short, long. Every pick in earshot stops.");
        } else {
            setStatus(nowMs, "Not quite " + plateOr("the shift call") + ". Again.");
            // Moving the start to now puts t back near 0 on the next frame, and the call scrolls
            // in again. Left alone, t would stay past the window and this branch would run every
            // frame.
            seed = nowMs;
            progress = 0.0f;
            timer = 0.0f;
            ++count;
        }
    }

    const float x = area.x;
    const float y = area.y;
    const float w = area.w;
    drawInputBox(canvas, style, Rect{x + 30.0f, y + 90.0f, w - 60.0f, 40.0f}, style.background);
    const float lineX = x + 100.0f;
    for (const Note& note : kNotes) {
        const float start = static_cast<float>(note.start - t) * kScrollPxPerSecond + lineX;
        const float left = std::max(start, x + 31.0f);
        const float right = std::min(start + note.length, x + w - 31.0f);
        if (right > left)
            canvas.fillRect(left, y + 102.0f, right - left, 16.0f, playing(note, t) ? style.highlight : style.checkTag);
    }
    canvas.fillRect(lineX, y + 86.0f, 2.0f, 48.0f, rgba(200, 60, 50, 255));
    if (held) {
        canvas.drawGlow({lineX, y + 72.0f}, 14.0f, 8.0f, rgba(230, 230, 220, 160), false);
        for (int32_t i = 0; i < 2; ++i) {
            const float r1 = random01();
            const float r2 = random01();
            sparks.push_back({lineX, y + 72.0f, (r1 - 0.5f) * 30.0f, -r2 * 30.0f - 40.0f, 0.4f});
        }
    }
    canvas.fillRect(lineX - 10.0f, y + 68.0f, 20.0f, 8.0f, rgba(176, 141, 87, 255));
    drawInstruction(canvas, style, area, "Hold for each note as it reaches the line.");
    if (count > 0)
        drawRoundedText(canvas, style, x + 30.0f, y + 150.0f, "Try " + std::to_string(count + 1), style.textDim);
}

// A slot is 0 for a loose pin and 1 for a set one, timer is how long the pin under the pointer has
// been lifted, and count2 is how often all the pins fell.
void Minigame::playPick(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                        float dt, uint64_t nowMs, std::vector<std::string>& sounds) {
    // The pins live in the first four slots; a record made for another kind gets them here.
    if (slots.size() < 4) slots.resize(4, 0);

    const float bx = area.x + 80.0f;
    const float by = area.y + 50.0f;
    const auto column = [bx](int32_t i) { return bx + 50.0f + 52.0f * static_cast<float>(i); };
    // Half-width, in seconds, of the span in which a let-go counts: a modifier of 0 gives 0.06, so
    // 0.62 to 0.74 s, and 20 gives 0.10. It stops growing at 40 and shrinking at -20.
    const float tol = std::clamp(static_cast<float>(skillModifier) / 500.0f + 0.06f, 0.02f, 0.14f);

    // Columns are 52 px apart and reach 18 px either way, so at most one pin matches. Set pins are
    // passed over and can't be lifted again.
    int32_t pin = -1;
    if (inRect(input.x, input.y, bx, by, 260.0f, 140.0f))
        for (int32_t i = 0; i < 4 && pin < 0; ++i)
            if (slots[static_cast<std::size_t>(i)] == 0 && std::fabs(input.x - column(i)) <= 18.0f) pin = i;

    // Leaving a pin lets it fall back without a penalty, and a release out here sets nothing.
    if (pin < 0) {
        selected = -1;
        timer = 0.0f;
    } else {
        if (pin != selected) {
            selected = pin;
            timer = 0.0f;
        }
        if (held) {
            timer += dt;
            // Held past 1.0 s, the pins already set fall too. The button may still be down, so
            // timer goes back to 0; otherwise the next frame would count another drop.
            if (timer > kPinOverlift) {
                std::fill(slots.begin(), slots.end(), 0);
                timer = 0.0f;
                ++count2;
                sounds.emplace_back("click_empty");
                if (count2 < kDropsToSnap) setStatus(nowMs, "Too far. They all drop.");
                else fail(nowMs, "The pick snaps.");
            }
        } else if (heldLastFrame) {
            // timer did not grow on this frame, so it is the lift at the last held one. A miss
            // rattles only above 0.05 s, which leaves quick taps silent.
            if (std::fabs(timer - kPinHeight) <= tol) {
                slots[static_cast<std::size_t>(pin)] = 1;
                sounds.emplace_back("ui_click");
            } else if (timer > kRattleAfter) {
                sounds.emplace_back("lock_rattle");
            }
            timer = 0.0f;
        }
    }
    if (std::all_of(slots.begin(), slots.begin() + 4, [](int32_t s) { return s != 0; }))
        finish(nowMs, "Click. It turns.");

    canvas.fillRect(bx, by, 260.0f, 140.0f, rgba(176, 141, 87, 255));
    canvas.fillRect(bx, by + 69.0f, 260.0f, 2.0f, rgba(90, 60, 30, 255));
    canvas.fillRect(bx, by + 70.0f - 70.0f * tol, 260.0f, 140.0f * tol, rgba(120, 160, 90, 110));
    for (int32_t i = 0; i < 4; ++i) {
        const float ci = column(i);
        const bool set = slots[static_cast<std::size_t>(i)] != 0;
        canvas.fillRect(ci - 7.0f, by + 10.0f, 14.0f, 120.0f, rgba(110, 84, 50, 255));
        // A set pin is drawn at the ideal height, whatever height within the tolerance it was let
        // go at.
        const float v = set ? kPinHeight : (selected == i ? timer : 0.0f);
        const float o = by + 120.0f - 70.0f * v;
        canvas.fillRect(ci - 5.0f, o - 36.0f, 10.0f, 36.0f, rgba(150, 150, 156, 255));
        canvas.fillRect(ci - 5.0f, o, 10.0f, 22.0f, rgba(200, 170, 90, 255));
        if (set) canvas.fillRect(ci - 5.0f, o - 2.0f, 10.0f, 2.0f, rgba(90, 170, 80, 255));
    }
    const Color steel = rgba(70, 70, 76, 255);
    const float q = std::clamp(input.x, bx + 10.0f, bx + 250.0f);
    const float lift = pin >= 0 ? timer : 0.0f;
    fillThickLine(canvas, {area.x + 40.0f, by + 132.0f}, {q, by + 132.0f}, 3.0f, steel);
    fillThickLine(canvas, {q, by + 132.0f}, {q, by + 122.0f - 70.0f * lift}, 3.0f, steel);
    drawInstruction(canvas, style, area, "Hold under a pin to lift it; let go on the green line.");
}

// values is the code, marks the digits being typed, guesses the tries sent, and count the tries
// left. The screen is drawn before the keys are read, so a press shows on the next frame.
void Minigame::playCode(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input,
                        uint64_t nowMs, std::vector<std::string>& sounds) {
    const float x = area.x;
    const float y = area.y;
    const Rect screen{x + 20.0f, y + 34.0f, 250.0f, 190.0f};
    canvas.fillRect(screen, kScreenGreen);
    drawRoundedText(canvas, style, x + 28.0f, y + 38.0f, plateOr("LANE OFFICE. ACCESS CODE:"), kPhosphor);

    float row = y + 54.0f;
    for (const std::vector<int32_t>& g : guesses) {
        std::string line;
        for (std::size_t i = 0; i < 4 && i < g.size(); ++i) line += std::to_string(g[i]) + " ";
        line += "  ";
        // A sent try is six numbers: the digits, then the right-place and wrong-place counts. A
        // negative count would become a huge length in the cast, hence the floor at 0.
        if (g.size() >= 6) {
            line.append(static_cast<std::size_t>(std::max(g[4], 0)), '#');
            line.append(static_cast<std::size_t>(std::max(g[5], 0)), '+');
        }
        drawRoundedText(canvas, style, x + 28.0f, row, line, kPhosphorDim);
        row += 13.0f;
    }
    std::string entry;
    for (std::size_t i = 0; i < 4; ++i) entry += i < marks.size() ? std::to_string(marks[i]) + " " : "_ ";
    if ((nowMs / 400) % 2 == 1) entry += "<";
    drawRoundedText(canvas, style, x + 28.0f, row, entry, kPhosphor);

    drawRoundedText(canvas, style, x + 28.0f, y + 194.0f, "# = right place   + = wrong place", kPhosphor);
    drawRoundedText(canvas, style, x + 28.0f, y + 208.0f, "TRIES LEFT: " + std::to_string(count), kPhosphor);
    drawScanlines(canvas, screen, kPhosphor);

    // Keypad and keyboard both come through here, so a fifth digit or a repeated one is refused
    // the same way for both, without a beep.
    const auto enter = [&](int32_t d) {
        if (marks.size() >= 4 || entered(marks, d)) return;
        marks.push_back(d);
        sounds.emplace_back("one_beep");
    };
    for (int32_t d = 1; d <= 6; ++d) {
        const Rect key{x + 290.0f + 36.0f * static_cast<float>((d - 1) % 3),
                       y + 50.0f + 30.0f * static_cast<float>((d - 1) / 3), 30.0f, 24.0f};
        if (drawButton(canvas, style, key, std::to_string(d), input)) enter(d);
    }
    if (input.digit >= 1 && input.digit <= 6) enter(input.digit);
    // The button call stands first in the condition because it also draws; behind the marks test,
    // the button would vanish while nothing is typed.
    if (drawButton(canvas, style, Rect{x + 290.0f, y + 120.0f, 102.0f, 20.0f}, "Back", input) && !marks.empty())
        marks.pop_back();
    if (drawButton(canvas, style, Rect{x + 290.0f, y + 146.0f, 102.0f, 20.0f}, "Send", input) &&
        marks.size() == 4) {
        // With 3 1 4 6 as the code, a try of 3 4 1 2 gives one right (the 3) and two wrong (the 4
        // and the 1), shown as #++.
        int32_t right = 0;
        int32_t wrong = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < values.size() && marks[i] == values[i]) ++right;
            else if (entered(values, marks[i])) ++wrong;
        }
        std::vector<int32_t> attempt = marks;
        attempt.push_back(right);
        attempt.push_back(wrong);
        guesses.push_back(std::move(attempt));
        marks.clear();
        // The winning case is tested first, so the right code on the last try still opens the
        // door. A miss with before at 1 leaves no tries and locks the player out.
        const int32_t before = count;
        --count;
        if (right == 4) {
            sounds.emplace_back("unlock");
            finish(nowMs, "ACCESS GRANTED.");
        } else if (before > 1) {
            sounds.emplace_back("ui_error");
        } else {
            fail(nowMs, "LOCKED OUT.");
        }
    }
    drawInstruction(canvas, style, area, "Four different digits. Each try says how many are right.");
}

}  // namespace qm::game
