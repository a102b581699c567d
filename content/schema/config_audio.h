// What the audio plays for the game's own moments (`sounds`) and how the talking heads mumble (`mumbles`).
// A sound id is the file name without extension under the sounds or music folder; an empty slot plays
// nothing, except that an empty `introMusic` means the title music.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct SoundSlots {
    std::string hit;
    std::string miss;
    std::string death;
    std::string gore;
    std::string door;
    std::string container;
    std::string pickup;
    std::string quest;
    std::string step;
    std::string bossPhase;
    std::string hurt;
    std::string levelUp;
    std::string perk;
    std::string combatStart;
    std::string combatWon;
    std::string turn;
    std::string questDone;
    std::string uiOpen;
    std::string uiClose;
    std::string uiError;
    std::string talk;
    std::string water;
    std::string travel;
    std::string encounter;
    std::string rest;
    std::string restrain;
    std::string deliver;
    std::string downed;
    std::string titleAmbience;
    std::string surveyAmbience;
    std::string studio;
    std::string engine;
    std::string titleMusic;
    std::string introMusic;
    std::string surveyMusic;
    std::string combatMusic;
    std::string endingMusic;
    std::string choose;
    std::string crit;
    std::string stun;
    std::string empty;
    std::string locked;
    std::string unlock;
    std::string equip;
    std::string heal;
    std::string drink;
    std::string parched;
    std::string shipAlarm;
    std::string shipFire;
    std::string shipHit;
    std::string shipMiss;
    std::string shipWon;
    bool operator==(const SoundSlots&) const = default;
};

// Clips are the sounds <clips>_1 ... <clips>_<count>; the percentages shape pitch, pace and loudness.
struct MumbleVoice {
    std::string id;
    std::string clips;
    int32_t count = 6;
    int32_t pitch = 100;
    int32_t spread = 6;
    int32_t pace = 100;
    int32_t stumble = 10;
    int32_t lilt = 0;
    int32_t volume = 100;
    bool operator==(const MumbleVoice&) const = default;
};

void readSoundSlots(const Json& value, SoundSlots& sounds, const ReadContext& context, const std::string& path);
void readMumbleVoice(const Json& value, MumbleVoice& voice, const ReadContext& context, const std::string& path);
void readMumbleVoices(const Json& value, std::vector<MumbleVoice>& list, const ReadContext& context,
                      const std::string& path);

}  // namespace qm
