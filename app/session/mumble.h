// Mumbled voices: a shown line becomes short voice clips, one per syllable, pitched and paced by a voice
// profile. Everything is chosen by hashing the line's key, so one line always sounds the same on every
// machine; nothing here plays a sound or reads a clock of its own.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
struct MumbleVoice;
struct NpcTemplate;
}  // namespace qm

namespace qm::game {

class Game;

// One clip to hand to the audio engine; `valid` false means nothing to play now.
struct MumbleClip {
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool valid = false;
};

// The mumble of the line being shown; kept between frames and lines, never saved.
struct MumbleState {
    std::string lineKey;
    std::string text;
    std::vector<uint64_t> syllables;
    uint64_t nextSyllable = 0;
    uint64_t nextClipAt = 0;
    uint64_t lastCallAt = 0;
    uint64_t mouthStart = 0;
    uint64_t mouthWideEnd = 0;
    uint64_t mouthEnd = 0;
    bool wideOpen = false;
    int32_t clipsLeft = 0;
    int32_t lastClipNumber = 0;
    int32_t clipCount = 0;
    bool active = false;
    uint32_t lineHash = 0;

    // The talking head's frame: 0 closed, 1 open, 2 wide.
    int32_t mouthFrame(uint64_t now) const;
    bool isSpeaking(uint64_t now) const;
    // Voices the rest of the line at once (silently); true when it was sounding.
    bool skipLine(uint64_t now);
    // Stops what is left of the clips but keeps the line's place; true when anything was sounding.
    bool cancel(uint64_t now);
};

// Byte offsets where syllables start.
std::vector<uint64_t> syllableStarts(std::string_view text);
// The NPC's own voice, else an ordinary one chosen by its id, else the first; null without voices.
const MumbleVoice* findMumbleVoice(const Game& game, const NpcTemplate* npc);
// The clip due now, if any. `revealed` counts the bytes the typewriter shows; `revealing` is false once the
// whole line is shown. `paceSetting` is clamped to 0..2.
MumbleClip nextMumble(MumbleState& state, const std::string& lineKey, const std::string& text, uint64_t revealed,
                      bool revealing, const MumbleVoice& voice, int32_t paceSetting, uint64_t now);

}  // namespace qm::game
