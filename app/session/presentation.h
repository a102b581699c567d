// The session's presentation record: what the world drawing and the event effects keep between frames (the
// particles, floating texts, flash and shake, the camera, the animation records, the drill practice, the speech
// bubbles, the mumble and what the last frame drew). Looks only: nothing here is saved, sent to a peer or read
// by the world, so a replay's end hash never depends on it.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/session/mumble.h"
#include "render/canvas.h"
#include "render/world_scene.h"
#include "sim/world.h"
#include "ui/session_records.h"

namespace qm::game {

// Animation records that event presentation writes and the world scene reads, keyed by entity id.
struct StepRecord {
    TilePos from;
    TilePos to;
    uint64_t tick = 0;  // world tick of the step
};
// The target of an attack pose, or the attacker of a flinch (stored 4 ticks ahead of the hit).
struct PoseRecord {
    uint64_t tick = 0;
    int32_t other = 0;
};
struct DeathAnim {
    uint64_t tick = 0;
    std::string animation;  // empty for a plain death
    int32_t frames = 0;
    int64_t ticksPerFrame = 0;
};
// A practice shot of an idle soldier at a drill target (looks only).
struct DrillShot {
    uint32_t entity = 0;
    TilePos target;
    uint64_t timeMs = 0;  // game clock
};

// The whole-screen flash of a Flash event; `durationMs` 0 means none.
struct ScreenFlash {
    Color color;
    uint64_t startMs = 0;
    int32_t durationMs = 0;
};

// One spark, drop, puff or trace of the event effects: a point on the ground and a height above it.
struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float height = 0.0f;
    float vz = 0.0f;  // upwards positive
    float life = 0.0f;
    float fullLife = 0.0f;
    float size = 1.0f;
    Color color;
    bool smoke = false;  // rises and fades instead of falling
    bool still = false;  // lines, beams and arcs stay put
};

// A damage number or word rising over the world; `age` may start below 0 to last longer.
struct FloatingText {
    Vec2 position;  // world pixels
    float age = 0.0f;
    std::string text;
    Color color;
};

// Each member keeps its own lifetime; the two resets below end the two that are shared. Everything not
// named in them lives as long as the session and ages by itself (the camera, the flash, shake and blast that
// fade, the drill practice, the mumble), or is set again by the frame: `frameDt` by each update,
// `talkPanelDrawn` by each render, the drawn bodies and the local body's frame by each frame that draws the
// world afresh (a world standing still under a page or the pause menu keeps the last ones), and `worldStill`,
// `pausedWorldKept` and `pausedWorldStep` by each world pass.
struct Presentation {
    // The world pass.
    Vec2 camera;
    ScreenFlash screenFlash;
    float shake = 0.0f;
    bool talkPanelDrawn = false;
    double frameDt = 0.0;  // the seconds this frame stands for
    // Event effects.
    std::vector<Particle> particles;  // at most 1,500 live
    std::vector<FloatingText> floatingTexts;
    float blastFlash = 0.0f;
    uint64_t nextStepSoundAt = 0;
    std::map<uint32_t, SpeechBubble> speechBubbles;
    MumbleState mumbleState;
    // Animation records (replaced by event presentation) and the drill practice.
    std::map<int32_t, StepRecord> lastSteps;
    std::map<int32_t, PoseRecord> attackPoses;
    std::map<int32_t, PoseRecord> hitFlinches;
    std::map<int32_t, DeathAnim> deathAnims;
    std::vector<DrillShot> drillShots;
    std::map<uint32_t, uint64_t> drillTimers;  // entity id -> next shot (game clock ms; 0 not yet set)
    // The NPCs' and companions' bodies and the objects as the last frame drew them: a pointer on one means its tile.
    std::vector<ActorFrame> drawnBodies;
    // Every character as this frame drew it, in world pixels, with its entity: a bubble is lifted off the
    // player's own and keeps off the others.
    std::vector<ActorFrame> characterFrames;
    // The world layer holds the world as it stands still under the settings' or achievements' page.
    bool worldStill = false;
    // The world layer holds the world as it stands under the pause menu, where objects with frames of their
    // own go on with the clock: the step of their frames it shows, none when it shows no such object.
    bool pausedWorldKept = false;
    std::optional<int64_t> pausedWorldStep;

    // The four animation records: a map change (as the records' pass reaches it) and a replaced world.
    void forgetAnimations() {
        lastSteps.clear();
        attackPoses.clear();
        hitFlinches.clear();
        deathAnims.clear();
    }
    // The bubbles, particles and floating texts: a map change, as the event list reaches it.
    void forgetMapEffects() {
        speechBubbles.clear();
        particles.clear();
        floatingTexts.clear();
    }
};

}  // namespace qm::game
