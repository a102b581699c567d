#include "audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "content/content_source.h"

namespace qm {

namespace {

// Nothing is mixed yet: the device plays silence.
void fillSilence(void* /*userdata*/, Uint8* stream, int len) { std::memset(stream, 0, static_cast<size_t>(len)); }

}  // namespace

Audio::~Audio() {
    if (device != 0) SDL_CloseAudioDevice(device);
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::init(std::shared_ptr<IContentSource> sourceIn, std::string soundsIn, std::string musicIn) {
    source = std::move(sourceIn);
    soundsFolder = std::move(soundsIn);
    musicFolder = std::move(musicIn);
    if (device != 0) return true;
    if (!subsystemUp) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemUp = true;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = fillSilence;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return false;
    rate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Audio::update() {}

void Audio::setVolumes(float masterIn, float effectsIn, float ambienceIn, float voiceIn, float musicIn) {
    master = std::clamp(masterIn, 0.0f, 1.0f);
    effects = std::clamp(effectsIn, 0.0f, 1.0f);
    ambience = std::clamp(ambienceIn, 0.0f, 1.0f);
    voice = std::clamp(voiceIn, 0.0f, 1.0f);
    music = std::clamp(musicIn, 0.0f, 1.0f);
}

void Audio::setMumbleVolume(float volume) { mumble = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace qm
