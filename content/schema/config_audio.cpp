/*
 * Fills the sound slots, one mumbling voice or the list of voices from JSON. Each function passes
 * its arguments straight on, so keys, ranges and required fields are changed in the field tables
 * and not here.
 */
#include "content/schema/config_audio.h"
#include "content/schema/config_audio_fields.h"

#include "content/field_passes.h"

namespace qm {

void readSoundSlots(const Json& value, SoundSlots& sounds, const ReadContext& context, const std::string& path) {
    readRecord(value, sounds, context, path);
}

void readMumbleVoice(const Json& value, MumbleVoice& voice, const ReadContext& context, const std::string& path) {
    readRecord(value, voice, context, path);
}

void readMumbleVoices(const Json& value, std::vector<MumbleVoice>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
