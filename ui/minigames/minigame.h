// A skill minigame: a short job done with the hands, started by a task, a reply or a lock. One record holds
// a running game whatever its kind; kinds share its slots (the table of which kind keeps what in which slot
// is in the kinds' files). The record draws itself and advances one frame per `update`, from the frame's
// input, the held button and the session clock alone: it keeps no outside references, so the session may drop
// it at any moment, and it never touches the world's random stream (it has a generator of its own).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/config_minigame.h"
#include "render/canvas.h"

namespace qm::game {

struct UiStyle;
struct UiInput;

// What `update` returns: still running (or showing how it ended), won, lost, or left by the player.
enum MinigameResult : int32_t { kMinigameRunning = 0, kMinigameWon = 1, kMinigameLost = 2, kMinigameLeft = 3 };

struct Spark {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;  // px per second
    float vy = 0.0f;
    float life = 0.0f;  // seconds left
};

// How long a finished minigame stays on screen before `update` hands its outcome over.
inline constexpr uint64_t kMinigameShowEndMs = 1501;
inline constexpr std::size_t kMaxSparks = 400;

struct Minigame {
    // The modifier is kept within -100..100 and the hold's seconds at least 1.
    Minigame(std::string kind, std::string title, int32_t skillModifier, int32_t holdSeconds, uint64_t seed,
             MinigameWords words);

    // Draws the whole minigame and advances it one frame; appends the sounds it asks for.
    MinigameResult update(Canvas& canvas, const UiStyle& style, const UiInput& input, bool held, uint64_t nowMs,
                          std::vector<std::string>& sounds);
    // A still picture of a half-played job (crush, weld); other kinds are left as they are.
    void presetResult(float fraction);
    // One step of the generator: a value in [0, 1).
    float random01();
    // The first outcome recorded holds; later ones are dropped.
    void finish(uint64_t nowMs, const std::string& text);
    void fail(uint64_t nowMs, const std::string& text);
    void setStatus(uint64_t nowMs, const std::string& text);
    void updateSparks(Canvas& canvas, float dt);

    // The kinds' play steps, one per kind; `area` is the frame rectangle.
    void playWeld(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held, float dt,
                  uint64_t nowMs, std::vector<std::string>& sounds);
    void playBolts(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held, float dt,
                   uint64_t nowMs, std::vector<std::string>& sounds);
    void playWires(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held, float dt,
                   uint64_t nowMs, std::vector<std::string>& sounds);
    void playFire(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held, float dt,
                  uint64_t nowMs, std::vector<std::string>& sounds);
    void playValves(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held,
                    float dt, uint64_t nowMs, std::vector<std::string>& sounds);
    void playPick(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, bool held, float dt,
                  uint64_t nowMs, std::vector<std::string>& sounds);
    void playCrush(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt, uint64_t nowMs,
                   std::vector<std::string>& sounds);
    void playDig(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, float dt,
                 uint64_t nowMs, std::vector<std::string>& sounds);
    void playDice(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, uint64_t nowMs,
                  std::vector<std::string>& sounds);
    void playWhistle(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt, uint64_t nowMs,
                     std::vector<std::string>& sounds);
    void playCode(Canvas& canvas, const UiStyle& style, const Rect& area, const UiInput& input, uint64_t nowMs,
                  std::vector<std::string>& sounds);
    void playHold(Canvas& canvas, const UiStyle& style, const Rect& area, bool held, float dt);

    // The line under the title: the words' hint when set, else the kind's own text, at (x + 10, y + 18).
    void drawInstruction(Canvas& canvas, const UiStyle& style, const Rect& area, std::string_view own) const;
    // The words' plate when set, else `own`.
    std::string plateOr(std::string_view own) const;

    std::string kind;
    std::string title;
    MinigameWords words;
    int32_t skillModifier = 0;
    int32_t holdSeconds = 1;
    uint64_t lastFrameMs = 0;  // 0: no frame yet
    uint32_t rngState = 0;
    uint64_t finishedAtMs = 0;  // 0 while running
    bool won = false;
    std::string status;
    uint64_t statusAtMs = 0;
    std::vector<Spark> sparks;
    bool heldLastFrame = false;
    float progress = 0.0f;
    int32_t stage = 0;
    int32_t count = 0;
    int32_t count2 = 0;
    float timer = 0.0f;
    float direction = 1.0f;
    uint64_t seed = 0;
    std::vector<Vec2> seam;
    std::vector<uint64_t> beadTimes;
    uint64_t beadsDone = 0;
    float pressure = 0.0f;
    int32_t presses = 0;
    uint64_t lockoutUntilMs = 0;
    uint64_t lastPressAtMs = 0;
    std::vector<int32_t> slots;
    std::vector<int32_t> values;
    std::vector<std::vector<int32_t>> guesses;
    std::vector<int32_t> marks;
    int32_t selected = -1;
    int32_t heavier = 0;
    int32_t leftFace = 1;
    int32_t rightFace = 1;
    int32_t throwsLeft = 0;
};

// Whether the kind is one of the eleven named kinds (anything else plays as the hold).
bool isNamedMinigame(std::string_view kind);

// The shout bubble from inside a job: `defaults` are the kind's own three bands of three; configured shouts
// replace them, split into three bands by position.
using ShoutTable = std::array<std::array<std::string_view, 3>, 3>;
void drawShout(Canvas& canvas, const UiStyle& style, const Rect& area, Vec2 anchor, float grade, uint64_t nowMs,
               const ShoutTable& defaults, const MinigameWords& words);
// A gauge bar with its green zone, its red end and a marker at `value` (0..1).
void drawGauge(Canvas& canvas, const UiStyle& style, const Rect& rect, float zoneStart, float zoneEnd, float value);
void fillThickLine(Canvas& canvas, Vec2 a, Vec2 b, float width, Color color);
// A disc: 32 slices from angle 0, drawn as one polygon (a fan from the centre).
void fillDisc(Canvas& canvas, Vec2 centre, float radius, Color color);
// Triangles from the centre between angles a0 and a1 (radians), in `steps` equal slices.
void fillArc(Canvas& canvas, Vec2 centre, float radius, float a0, float a1, int32_t steps, Color color);
// The upper half of a disc on screen: 16 slices from angle pi over half a turn, as one polygon (the dials).
void fillHalfDisc(Canvas& canvas, Vec2 centre, float radius, Color color);
// Text at a position rounded to whole pixels (halves away from zero), when the style has a font.
void drawRoundedText(Canvas& canvas, const UiStyle& style, float x, float y, std::string_view text, Color color);

}  // namespace qm::game
