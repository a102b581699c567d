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
inline constexpr auto kSoundSlotsFields = fields<SoundSlots>(
    id("hit", "Hit", &SoundSlots::hit, rules().omitDefault()),
    id("miss", "Miss", &SoundSlots::miss, rules().omitDefault()),
    id("death", "Death", &SoundSlots::death, rules().omitDefault()),
    id("gore", "Gore", &SoundSlots::gore, rules().omitDefault()),
    id("door", "Door", &SoundSlots::door, rules().omitDefault()),
    id("container", "Container", &SoundSlots::container, rules().omitDefault()),
    id("pickup", "Pick up", &SoundSlots::pickup, rules().omitDefault()),
    id("quest", "Log update", &SoundSlots::quest, rules().omitDefault()),
    id("step", "Footstep", &SoundSlots::step, rules().omitDefault()),
    id("bossPhase", "Boss phase", &SoundSlots::bossPhase, rules().omitDefault()),
    id("hurt", "Player hurt", &SoundSlots::hurt, rules().omitDefault()),
    id("levelUp", "Level up", &SoundSlots::levelUp, rules().omitDefault()),
    id("perk", "Perk taken", &SoundSlots::perk, rules().omitDefault()),
    id("combatStart", "Fight starts", &SoundSlots::combatStart, rules().omitDefault()),
    id("turn", "Your turn (co-op)", &SoundSlots::turn, rules().omitDefault()),
    id("combatWon", "Fight won", &SoundSlots::combatWon, rules().omitDefault()),
    id("questDone", "Quest done", &SoundSlots::questDone, rules().omitDefault()),
    id("uiOpen", "Screen opens", &SoundSlots::uiOpen, rules().omitDefault()),
    id("uiClose", "Screen closes", &SoundSlots::uiClose, rules().omitDefault()),
    id("uiError", "Can't", &SoundSlots::uiError, rules().omitDefault()),
    id("talk", "Conversation", &SoundSlots::talk, rules().omitDefault()),
    id("water", "Water", &SoundSlots::water, rules().omitDefault()),
    id("travel", "Survey map step", &SoundSlots::travel, rules().omitDefault()),
    id("encounter", "Encounter", &SoundSlots::encounter, rules().omitDefault()),
    id("rest", "Rest", &SoundSlots::rest, rules().omitDefault()),
    id("restrain", "Irons on", &SoundSlots::restrain, rules().omitDefault()),
    id("deliver", "Prisoner handed over", &SoundSlots::deliver, rules().omitDefault()),
    id("downed", "Knocked down", &SoundSlots::downed, rules().omitDefault()),
    id("titleAmbience", "Title ambience", &SoundSlots::titleAmbience, rules().omitDefault()),
    id("surveyAmbience", "Survey map ambience", &SoundSlots::surveyAmbience, rules().omitDefault()),
    id("studio", "Studio splash", &SoundSlots::studio, rules().omitDefault()),
    id("engine", "Engine splash", &SoundSlots::engine, rules().omitDefault()),
    id("titleMusic", "Title music", &SoundSlots::titleMusic, rules().omitDefault()),
    id("introMusic", "Intro music", &SoundSlots::introMusic, rules().omitDefault().withHelp("The intro's own song; empty: the title music")),
    id("surveyMusic", "Survey map music", &SoundSlots::surveyMusic, rules().omitDefault()),
    id("combatMusic", "Combat music", &SoundSlots::combatMusic, rules().omitDefault()),
    id("endingMusic", "Ending music", &SoundSlots::endingMusic, rules().omitDefault()),
    id("choose", "Reply picked", &SoundSlots::choose, rules().omitDefault()),
    id("crit", "Critical hit", &SoundSlots::crit, rules().omitDefault()),
    id("stun", "Stunned", &SoundSlots::stun, rules().omitDefault()),
    id("empty", "Out of cells", &SoundSlots::empty, rules().omitDefault()),
    id("locked", "Locked", &SoundSlots::locked, rules().omitDefault()),
    id("unlock", "Unlocked", &SoundSlots::unlock, rules().omitDefault()),
    id("equip", "Equipped", &SoundSlots::equip, rules().omitDefault()),
    id("heal", "Healed", &SoundSlots::heal, rules().omitDefault()),
    id("drink", "Drinking", &SoundSlots::drink, rules().omitDefault()),
    id("parched", "Parched", &SoundSlots::parched, rules().omitDefault()),
    id("shipAlarm", "Ships: a fight starts", &SoundSlots::shipAlarm, rules().omitDefault()),
    id("shipFire", "Ships: our guns", &SoundSlots::shipFire, rules().omitDefault()),
    id("shipHit", "Ships: we're hit", &SoundSlots::shipHit, rules().omitDefault()),
    id("shipMiss", "Ships: a shot goes wide", &SoundSlots::shipMiss, rules().omitDefault()),
    id("shipWon", "Ships: it's over, our way", &SoundSlots::shipWon, rules().omitDefault()));
constexpr const auto& fieldTable(const SoundSlots*) { return kSoundSlotsFields; }
static_assert(decltype(kSoundSlotsFields)::size == 52);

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
inline constexpr auto kMumbleVoiceFields = fields<MumbleVoice>(
    id("id", "ID", &MumbleVoice::id, rules().requiredField()),
    id("clips", "Clip family", &MumbleVoice::clips,
       rules().requiredField().withHelp("assets/sounds/<clips>_1.wav ... _<count>.wav")),
    field("count", "Clips", &MumbleVoice::count, rules().range(1, 12)),
    field("pitch", "Pitch %", &MumbleVoice::pitch, rules().range(60, 170)),
    field("spread", "Pitch spread %", &MumbleVoice::spread, rules().range(0, 25)),
    field("pace", "Pace %", &MumbleVoice::pace, rules().range(50, 200)),
    field("stumble", "Stumble %", &MumbleVoice::stumble, rules().range(0, 60)),
    field("lilt", "Lilt %", &MumbleVoice::lilt, rules().range(0, 30)),
    field("volume", "Volume %", &MumbleVoice::volume, rules().range(10, 150)));
constexpr const auto& fieldTable(const MumbleVoice*) { return kMumbleVoiceFields; }

void readSoundSlots(const Json& value, SoundSlots& sounds, const ReadContext& context, const std::string& path);
void readMumbleVoice(const Json& value, MumbleVoice& voice, const ReadContext& context, const std::string& path);
void readMumbleVoices(const Json& value, std::vector<MumbleVoice>& list, const ReadContext& context,
                      const std::string& path);

}  // namespace qm
