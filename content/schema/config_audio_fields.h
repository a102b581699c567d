// The field tables of the records in config_audio.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_audio.h.
#pragma once

#include "content/schema/config_audio.h"

namespace qm {

// Each row ties a JSON key and an editor label to one member by pointer, so the rows need not
// follow the struct: `turn` comes before `combatWon` here and after it there. The key is what
// content files hold, so renaming one cuts off the files that use it, while a label can change
// freely; `quest` is shown as "Log update" and `empty` as "Out of cells". No slot is required and
// each row has omitDefault, so a game lists just the sounds it has.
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
// The overload is chosen by the pointer's type alone; the parameter has no name and is not read,
// so a null pointer of the right type is enough to get the table. It returns a reference to the
// one inline constant, so the table is not copied.
constexpr const auto& fieldTable(const SoundSlots*) { return kSoundSlotsFields; }
// Stops the build when the number of rows changes without this number, which catches a row lost or
// doubled in an edit of such a long list. It counts rows and not struct members: a new slot needs
// its member, its row and 53 here.
static_assert(decltype(kSoundSlotsFields)::size == 52);

// The name and the clip family are required because nothing useful can stand in for them: other
// content picks a voice by `id`, and `clips` starts the file names. With "grunt" and a count of 3
// the files are grunt_1.wav, grunt_2.wav and grunt_3.wav; numbering starts at 1 and the lowest
// count is 1, so a voice has at least one clip. The struct's own defaults fall within these
// ranges, such as 6 clips in 1 to 12 and a pitch of 100 in 60 to 170, and a changed default or
// range should keep that so.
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
// Gives generic code the rows of a voice from the type alone. Being in the same namespace as the
// record, it is found by argument-dependent lookup when a template calls fieldTable with a
// MumbleVoice pointer.
constexpr const auto& fieldTable(const MumbleVoice*) { return kMumbleVoiceFields; }

}  // namespace qm
