// The frame every minigame shares: construction and the kinds' set-up, the update (panel, title, play step,
// sparks, status line, end sound, "Leave it"), outcomes, the generator, and the shapes the kinds draw with.
#include "ui/minigames/minigame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "content/schema/minigame_kinds.h"
#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint64_t kStatusShowsMs = 2599;  // the status line shows while nowMs - statusAtMs is at most this

// trunc(n r) mod n, the kinds' way of turning a draw into an index below n.
int32_t pickIndex(float r, int32_t n) { return static_cast<int32_t>(static_cast<float>(n) * r) % n; }

// One edge of the weld seam: points S + (i / n) D for i below n, n = trunc(|D| / 13).
void addSeamEdge(std::vector<Vec2>& seam, Vec2 s, Vec2 d) {
    // The end point is left out, so consecutive edges never repeat a corner: a 164 long edge gives
    // 12 points, a 104 long one gives 8. An edge shorter than 13 adds nothing.
    const int32_t n = static_cast<int32_t>(std::sqrt(d.x * d.x + d.y * d.y) / 13.0f);
    for (int32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        seam.push_back({s.x + t * d.x, s.y + t * d.y});
    }
}

// The world behind a job is dimmed. An opaque panel hides its own rectangle, so then only the bands around
// it are dimmed: the same picture, for half the blending on a renderer without a graphics card.
void dimAround(Canvas& canvas, const Rect& area, bool panelOpaque) {
    const Color dim = rgba(0, 0, 0, 110);
    const float w = static_cast<float>(canvas.width);
    const float h = static_cast<float>(canvas.height);
    if (!panelOpaque) {
        canvas.fillRect(0.0f, 0.0f, w, h, dim);
        return;
    }
    const float bottom = area.y + area.h;
    const float right = area.x + area.w;
    // Top and bottom bands take the full width and the side bands only the panel's height, so no
    // pixel is dimmed twice at the corners.
    canvas.fillRect(0.0f, 0.0f, w, area.y, dim);
    canvas.fillRect(0.0f, bottom, w, h - bottom, dim);
    canvas.fillRect(0.0f, area.y, area.x, area.h, dim);
    canvas.fillRect(right, area.y, w - right, area.h, dim);
}

}  // namespace

// Besides choosing a kind, this decides in update() the panel's size and whether a full progress
// bar ends the job.
bool isNamedMinigame(std::string_view kind) {
    return !kind.empty() && std::find(kMinigames.begin(), kMinigames.end(), kind) != kMinigames.end();
}

// Sets up only what the given kind needs. The modifier is clamped before a kind reads it, and
// holdSeconds is at least 1 because playHold divides by it. The generator takes the low 32 bits of
// the seed, and set-up draws come first in its sequence, so adding or reordering a draw changes
// every later one for the same seed.
Minigame::Minigame(std::string kind, std::string title, int32_t skillModifier, int32_t holdSeconds, uint64_t seed,
                   MinigameWords words)
    : kind(std::move(kind)),
      title(std::move(title)),
      words(std::move(words)),
      skillModifier(std::clamp(skillModifier, -100, 100)),
      holdSeconds(std::max(holdSeconds, 1)),
      rngState((static_cast<uint32_t>(seed) * 0x9E3779B1u) ^ 0x2545F491u),
      seed(seed) {
    // The parameter of the same name has been moved from by now, so the kind must be read from the
    // member. In the same way this->skillModifier is the clamped value, while the bare name is the
    // caller's.
    const std::string& k = this->kind;
    if (k == "valves") {
        slots.assign(4, 0);
        values = {0, 1, 2, 3};
        // Shuffled from the top, one draw per place.
        for (int32_t top = 3; top >= 1; --top)
            std::swap(values[static_cast<std::size_t>(top)],
                      values[static_cast<std::size_t>(pickIndex(random01(), top + 1))]);
        marks.assign(4, 7);
    } else if (k == "bolts") {
        slots.assign(4, 0);
    } else if (k == "wires") {
        slots.assign(4, -1);
    } else if (k == "weld") {
        // Each edge starts where the last one ends, and the fourth returns to the first corner: 12
        // + 8 + 12 + 8 = 40 points in a closed loop.
        addSeamEdge(seam, {238.0f, 102.0f}, {164.0f, 0.0f});
        addSeamEdge(seam, {402.0f, 102.0f}, {0.0f, 104.0f});
        addSeamEdge(seam, {402.0f, 206.0f}, {-164.0f, 0.0f});
        addSeamEdge(seam, {238.0f, 206.0f}, {0.0f, -104.0f});
        // One entry per seam point; presetResult indexes both by the same number, so the sizes
        // must stay equal.
        beadTimes.assign(seam.size(), 0);
    } else if (k == "fire") {
        // Division truncates, so a modifier of 45 gives 7 and 100 gives 10; a negative one still
        // leaves 5.
        count = 5 + std::max(0, this->skillModifier / 20);
    } else if (k == "dice") {
        heavier = pickIndex(random01(), 2);
        // The two cases meet without a jump: -4 and below give 3, -3 also gives 3, 0 gives 6, and
        // 4 or more gives 10.
        throwsLeft = this->skillModifier < -3 ? 3 : std::min(this->skillModifier, 4) + 6;
    } else if (k == "pick") {
        slots.assign(4, 0);
        marks.assign(4, 0);
    } else if (k == "code") {
        // Drawn numbers leave the pool, so the four values are all different.
        std::vector<int32_t> pool = {1, 2, 3, 4, 5, 6};
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t at = pickIndex(random01(), static_cast<int32_t>(pool.size()));
            values.push_back(pool[static_cast<std::size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
        // Stays within 2..9: -40 and below give 2, -39 gives 5 - 3 = 2, 25 gives 7, and 40 or more
        // gives 9.
        count = this->skillModifier < -39 ? 2 : 5 + std::min(this->skillModifier / 10, 4);
    }
}

// A 32-bit xorshift step. The low 24 bits are scaled by 2^-24, which a float holds exactly, so the
// result reaches 0 but never 1, and an index drawn from it stays below its limit. Play steps share
// this state with the set-up: playCrush draws from it for its sparks.
float Minigame::random01() {
    uint32_t s = rngState;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    rngState = s;
    return static_cast<float>(s & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

// The first outcome stands. playCrush calls this on every frame once the cube has settled; without
// the early return finishedAtMs would keep moving and update() would never see the closing delay
// run out. A finishedAtMs of 0 means the job is still running.
void Minigame::finish(uint64_t nowMs, const std::string& text) {
    if (finishedAtMs != 0) return;
    finishedAtMs = nowMs;
    won = true;
    status = words.done.empty() ? text : words.done;
    statusAtMs = nowMs;
}

// Shares the first-outcome rule with finish(), but the text is used as given: words.done replaces
// only the winning line.
void Minigame::fail(uint64_t nowMs, const std::string& text) {
    if (finishedAtMs != 0) return;
    finishedAtMs = nowMs;
    won = false;
    status = text;
    statusAtMs = nowMs;
}

// Restarts the display time even when the text is unchanged.
void Minigame::setStatus(uint64_t nowMs, const std::string& text) {
    status = text;
    statusAtMs = nowMs;
}

void Minigame::presetResult(float fraction) {
    if (kind == "crush") {
        // Capped at 2, so at least one press is left to do: 0.7 gives 2, and so does 1.0.
        presses = std::clamp(static_cast<int32_t>(3.0f * fraction), 0, 2);
        // Reads as a press long ago, since 0 means none. Once the clock is about a second on,
        // playCrush draws the car at its settled height with the ram lifted.
        lastPressAtMs = 1;
    } else if (kind == "weld") {
        const uint64_t n = seam.size();
        // The lower bound is applied before the cast, because converting a negative float to an
        // unsigned type is undefined. The upper bound keeps the loop inside beadTimes. With 40
        // points, 0.5 presets 20.
        const uint64_t k = std::min<uint64_t>(n, static_cast<uint64_t>(std::max(0.0f, fraction * static_cast<float>(n))));
        beadsDone = k;
        for (uint64_t i = 0; i < k; ++i) beadTimes[i] = 1;
    }
}

// Moves, draws and then removes the sparks. Colour follows the life left, measured against 0.6 s:
// at 0.5 s t is 1/6, giving green 227 and blue 180, and the spark has faded out entirely at 0.
void Minigame::updateSparks(Canvas& canvas, float dt) {
    for (Spark& s : sparks) {
        s.vy += 320.0f * dt;
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        s.life -= dt;
        const float t = std::clamp(1.0f - s.life / 0.6f, 0.0f, 1.0f);
        const Color colour = rgba(255, static_cast<uint32_t>(std::lroundf(250.0f - 140.0f * t)),
                                  static_cast<uint32_t>(std::lroundf(210.0f - 180.0f * t)),
                                  static_cast<uint32_t>(std::lroundf(255.0f - 255.0f * t)));
        if (s.life > 0.0f) canvas.fillRect(std::round(s.x), std::round(s.y), 2.0f, 1.0f, colour);
    }
    std::erase_if(sparks, [](const Spark& s) { return s.life <= 0.0f; });
    // New sparks are added at the end, so trimming from the front drops the oldest.
    if (sparks.size() > kMaxSparks) sparks.erase(sparks.begin(), sparks.end() - static_cast<std::ptrdiff_t>(kMaxSparks));
}

void Minigame::drawInstruction(Canvas& canvas, const UiStyle& style, const Rect& area, std::string_view own) const {
    drawRoundedText(canvas, style, area.x + 10.0f, area.y + 18.0f, words.hint.empty() ? own : words.hint, style.text);
}

std::string Minigame::plateOr(std::string_view own) const {
    return words.plate.empty() ? std::string(own) : words.plate;
}

// Runs one frame: play step, sparks, status line, then the result. nowMs must not run backwards,
// because the elapsed times are unsigned differences and would wrap to huge values.
MinigameResult Minigame::update(Canvas& canvas, const UiStyle& style, const UiInput& input, bool held,
                                uint64_t nowMs, std::vector<std::string>& sounds) {
    // The first frame has no predecessor and takes no time. The cap keeps a stall from playing the
    // job by itself: after a two second hitch, held pressure in playCrush rises by 0.031, not
    // 1.24.
    const float dt = lastFrameMs == 0
                         ? 0.0f
                         : std::min(static_cast<float>(nowMs - lastFrameMs) / 1000.0f, 0.05f);
    lastFrameMs = nowMs;

    const bool named = isNamedMinigame(kind);
    const Rect area = named ? Rect{110.0f, 36.0f, 420.0f, 262.0f} : Rect{170.0f, 128.0f, 300.0f, 92.0f};
    dimAround(canvas, area, style.frame.a() == 255);
    drawPanel(canvas, style, area, style.frame);
    drawRoundedText(canvas, style, area.x + 10.0f, area.y + 4.0f, title, style.frameDark);

    // Read before the play step, so the frame that ends a job still plays with real input. Later
    // frames go on drawing the job, but with clicks, digits, wheel and the held button blanked.
    const bool finishedAtEntry = finishedAtMs != 0;
    UiInput own = input;
    if (finishedAtEntry) {
        own.clicked = false;
        own.digit = 0;
        own.wheel = 0;
    }
    const bool effectiveHeld = held && !finishedAtEntry;

    if (kind == "weld") playWeld(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "bolts") playBolts(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "wires") playWires(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "fire") playFire(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "valves") playValves(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "pick") playPick(canvas, style, area, own, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "crush") playCrush(canvas, style, area, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "dig") playDig(canvas, style, area, own, dt, nowMs, sounds);
    else if (kind == "dice") playDice(canvas, style, area, own, nowMs, sounds);
    else if (kind == "whistle") playWhistle(canvas, style, area, effectiveHeld, dt, nowMs, sounds);
    else if (kind == "code") playCode(canvas, style, area, own, nowMs, sounds);
    else playHold(canvas, style, area, effectiveHeld, dt);

    // Must follow the play step: playCrush finds a release by comparing this with the current held
    // state, and setting it earlier would hide every release.
    heldLastFrame = effectiveHeld;
    // Only the plain hold job ends on a full bar; playCrush, for one, calls finish() itself.
    if (!finishedAtEntry && !named && progress >= 1.0f) finish(nowMs, "Done.");
    updateSparks(canvas, dt);

    // The font is needed here to measure the line for centring.
    if (!status.empty() && style.font != nullptr && nowMs - statusAtMs <= kStatusShowsMs) {
        const Color colour = finishedAtMs == 0 ? style.checkTag : (won ? style.highlight : style.worldTag);
        const float width = static_cast<float>(style.font->textWidth(status));
        drawRoundedText(canvas, style, area.x + area.w / 2.0f - width / 2.0f, area.y + area.h - 22.0f, status, colour);
    }

    if (finishedAtMs != 0) {
        // Outcomes are stamped with the frame's own nowMs, so this matches on the frame that ended
        // the job.
        if (nowMs == finishedAtMs) sounds.emplace_back(won ? "one_clank" : "ui_error");
        // The outcome is held back until the closing line has had its time on screen; until then
        // the job reports itself as running.
        if (nowMs - finishedAtMs >= kMinigameShowEndMs) return won ? kMinigameWon : kMinigameLost;
        return kMinigameRunning;
    }
    // Reached only while the job is unfinished, so an outcome reached in this frame wins over a
    // click on the button. Leaving records neither a win nor a loss.
    if (drawButton(canvas, style, Rect{area.x + area.w - 78.0f, area.y + area.h - 24.0f, 70.0f, 18.0f}, "Leave it",
                   input))
        return kMinigameLeft;
    return kMinigameRunning;
}

void Minigame::playHold(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt) {
    // Progress stops on release but does not fall back. With holdSeconds at 8, a 0.05 s frame adds
    // 0.00625.
    if (held) progress = std::min(1.0f, progress + dt / static_cast<float>(holdSeconds));
    drawInputBox(canvas, style, Rect{area.x + 12.0f, area.y + 42.0f, area.w - 24.0f, 14.0f}, style.background);
    canvas.fillRect(area.x + 13.0f, area.y + 43.0f, (area.w - 26.0f) * progress, 12.0f, style.checkTag);
    const std::string_view line =
        held ? std::string_view("Keep at it...") : (words.hint.empty() ? std::string_view("Hold the button.") : words.hint);
    drawRoundedText(canvas, style, area.x + 12.0f, area.y + 22.0f, line, style.text);
}

void drawRoundedText(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view text, Color color) {
    if (style.font == nullptr || text.empty()) return;
    canvas.drawText(*style.font, roundHalfAway(x), roundHalfAway(y), text, color);
}

void drawShout(Canvas& canvas, const UiStyle& style, const Rect& area, Vec2 anchor, float grade, uint64_t nowMs,
               const ShoutTable& defaults, const MinigameWords& words) {
    if (style.font == nullptr || words.quiet) return;
    const uint64_t cycle = nowMs / 1700;
    // Each 1700 ms cycle shows its line for the first 1350 ms and then pauses. At 5000 ms the
    // cycle is 2 and 1600 ms old, so nothing is drawn.
    if (nowMs - 1700 * cycle > 1350) return;
    // Thirds of the grade pick the band, and the clamp keeps a grade of 1 in the last: playCrush's
    // two presses of three already give band 2.
    const int32_t band = std::clamp(static_cast<int32_t>(3.0f * grade), 0, 2);
    std::string text(defaults[static_cast<std::size_t>(band)][cycle % 3]);
    if (!words.shouts.empty()) {
        const int32_t n = static_cast<int32_t>(words.shouts.size());
        // The job's own shouts are split into three runs by band: seven lines give 0..1, 2..3 and
        // 4..6. With fewer than three lines a run could be empty, so hi is kept above lo, which
        // also keeps the modulo from dividing by zero; two lines give 0, 0 and 1.
        const int32_t lo = n * band / 3;
        const int32_t hi = std::max(lo + 1, n * (band + 1) / 3);
        const int32_t index = std::min(lo + static_cast<int32_t>(cycle % static_cast<uint64_t>(hi - lo)), n - 1);
        text = words.shouts[static_cast<std::size_t>(index)];
    }
    const float bw = static_cast<float>(style.font->textWidth(text)) + 12.0f;
    const float bh = static_cast<float>(style.font->base.lineHeight) + 4.0f;
    // The bubble sits 30 right of centre on its anchor, then is kept 6 inside the panel's sides
    // and at least 34 below its top, under the title and instruction lines.
    const float b = anchor.x - bw / 2.0f + 30.0f;
    const float bx = b < area.x + 6.0f ? std::round(area.x + 6.0f) : std::round(std::min(b, area.x + area.w - 6.0f - bw));
    const float by = std::round(std::max(anchor.y - bh - 14.0f, area.y + 34.0f));
    // The tail's root keeps 8 from either end of the box, so its 5 wide halves never stick out
    // past a corner.
    const float tipX = anchor.x < bx + 8.0f ? bx + 8.0f : std::min(anchor.x, bx + bw - 8.0f);
    const float bottom = by + bh;
    const Color ink = rgba(24, 20, 18, 255);
    const Color paper = rgba(244, 238, 222, 255);
    canvas.fillPolygon({{tipX - 5.0f, bottom - 1.0f}, {tipX + 5.0f, bottom - 1.0f},
                        {anchor.x, std::max(anchor.y - 2.0f, bottom + 4.0f)}},
                       ink);
    canvas.fillRect(bx - 1.0f, by - 1.0f, bw + 2.0f, bh + 2.0f, ink);
    canvas.fillRect(bx, by, bw, bh, paper);
    // Drawn last over the box's ink border, so the paper runs on into the tail without a line
    // between them.
    canvas.fillPolygon({{tipX - 3.0f, bottom - 1.0f}, {tipX + 3.0f, bottom - 1.0f},
                        {anchor.x, std::max(anchor.y - 4.0f, bottom + 2.0f)}},
                       paper);
    // The text jitters sideways by one pixel every 60 ms.
    canvas.drawText(*style.font, std::round(bx + 6.0f + static_cast<float>((nowMs / 60) % 2)), std::round(by + 2.0f), text,
                    rgba(150, 24, 18, 255));
}

void drawGauge(Canvas& canvas, const UiStyle& style, const Rect& rect, float zoneStart, float zoneEnd, float value) {
    drawInputBox(canvas, style, rect, style.background);
    const float a = std::clamp(zoneStart, 0.0f, 1.0f);
    const float b = std::clamp(zoneEnd, 0.0f, 1.0f);
    const float iw = rect.w - 2.0f;
    canvas.fillRect(rect.x + 1.0f + a * iw, rect.y + 1.0f, (b - a) * iw, rect.h - 2.0f, rgba(90, 170, 80, 255));
    // Painted after the green, so the top 6% shows red even where the zone reaches into it.
    canvas.fillRect(rect.x + 1.0f + 0.94f * iw, rect.y + 1.0f, 0.06f * iw, rect.h - 2.0f, rgba(190, 60, 50, 255));
    // The marker is 2 wide, hence the 3 taken off: at value 1 it ends level with the box's right
    // edge.
    const float x = std::round(rect.x + 1.0f + std::clamp(value, 0.0f, 1.0f) * (rect.w - 3.0f));
    canvas.fillRect(x, rect.y - 2.0f, 2.0f, rect.h + 4.0f, style.highlight);
}

void fillThickLine(Canvas& canvas, Vec2 a, Vec2 b, float width, Color color) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // Half the width over the length, so n is a perpendicular of half the width: (0,0) to (10,0)
    // at width 4 gives n = (0,2). The floor avoids dividing by zero when both ends coincide.
    const float scale = width / (2.0f * std::max(std::sqrt(dx * dx + dy * dy), 0.001f));
    const Vec2 n{-dy * scale, dx * scale};
    // Kept from call to call: the needles and spokes of a frame would each allocate their corners.
    static thread_local std::vector<Vec2> quad(4);
    quad[0] = {a.x + n.x, a.y + n.y};
    quad[1] = {b.x + n.x, b.y + n.y};
    quad[2] = {b.x - n.x, b.y - n.y};
    quad[3] = {a.x - n.x, a.y - n.y};
    canvas.fillPolygon(quad, color);
}

namespace {

// The corner between slices i - 1 and i of an arc, the same for a slice drawn alone and a fan.
Vec2 arcRim(Vec2 c, float radius, float a0, float step, int32_t i) {
    // Multiplied out from a0 instead of adding up steps, so rounding does not build up along the
    // arc.
    const float b = a0 + step * static_cast<float>(i);
    return Vec2{c.x + radius * std::cos(b), c.y + radius * std::sin(b)};
}

// The slices of a disc or half-disc as one polygon, a fan from the centre over the same corners. SDL's
// software renderer fills two neighbouring triangles of one polygon as a rectangle when its test takes them
// for one, which slices of a thirty-second of a turn never pass unless the rim collapses onto the centre (a
// radius under a pixel, or a centre so far out that the rim rounds away); those go slice by slice as ever.
void fillFan(Canvas& canvas, Vec2 c, float radius, float a0, float a1, int32_t steps, Color color) {
    // Written as a negated range test so that a NaN radius or centre also goes to fillArc.
    if (!(radius >= 1.0f && radius < 1.0e4f && std::fabs(c.x) < 1.0e5f && std::fabs(c.y) < 1.0e5f))
        return fillArc(canvas, c, radius, a0, a1, steps, color);
    static thread_local std::vector<Vec2> fan;
    const float step = (a1 - a0) / static_cast<float>(steps);
    fan.clear();
    fan.push_back(c);
    // Includes both ends, so 16 steps give 17 rim points plus the centre.
    for (int32_t i = 0; i <= steps; ++i) fan.push_back(arcRim(c, radius, a0, step, i));
    canvas.fillPolygon(fan, color);
}

}  // namespace

// Wedges reach the centre, so a band needs its inner part covered afterwards, as playCrush does
// with a half-disc of radius 36. The angles may run either way, and a step count of 0 draws
// nothing.
void fillArc(Canvas& canvas, Vec2 c, float radius, float a0, float a1, int32_t steps, Color color) {
    std::vector<Vec2> tri(3);
    const float step = (a1 - a0) / static_cast<float>(steps);
    // Each wedge starts at the angle the last one ended on, computed the same way: its corner is reused.
    Vec2 last = arcRim(c, radius, a0, step, 0);
    for (int32_t i = 0; i < steps; ++i) {
        const Vec2 next = arcRim(c, radius, a0, step, i + 1);
        tri[0] = c;
        tri[1] = last;
        tri[2] = next;
        canvas.fillPolygon(tri, color);
        last = next;
    }
}

void fillDisc(Canvas& canvas, Vec2 centre, float radius, Color color) {
    fillFan(canvas, centre, radius, 0.0f, 2.0f * kPi, 32, color);
}

void fillHalfDisc(Canvas& canvas, Vec2 centre, float radius, Color color) {
    // With y growing downwards, angles from pi to 2 pi make the upper half. Half the turn in 16
    // steps keeps the same slice size as fillDisc.
    fillFan(canvas, centre, radius, kPi, 2.0f * kPi, 16, color);
}

}  // namespace qm::game
