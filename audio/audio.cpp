/*
 * Decodes WAV effects up front, streams Ogg music from memory and keeps a set of mixer streams
 * topped up so that loops and music do not run dry. An init call fixes the sample format first,
 * because the streams, the sound table, panning and frame sizes depend on it. The play and set
 * calls look an id up in the tables, set a stream's gain and either queue the samples or leave
 * state for `update`, which must run regularly to refill beds, loops and decks and to move fades
 * and ducking on. Panning and refilling share one scratch buffer, so its contents hold only until
 * the next use.
 */
#include "audio/audio.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>

#include "content/content_source.h"
#include "content/directory_vfs.h"
#include "platform/platform.h"

namespace qm {

namespace {

// The most one-shot effects that can sound at once.
constexpr int32_t kEffectStreams = 16;
// Frames decoded per turn for a music deck; for stereo S16 one block is 4096 * 2 * 2 = 16384
// bytes.
constexpr int32_t kDeckBlockFrames = 4096;

// The suffix must be exactly four characters long, such as ".wav". The size test comes first
// because size() - 4 would wrap around on a shorter name.
bool endsWith(const std::string& name, const char* suffix) {
    return name.size() > 3 && name.compare(name.size() - 4, 4, suffix) == 0;
}

// An empty folder adds no slash, so "" and "a.wav" give "a.wav" and not "/a.wav".
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The WAV's samples in the device format, or nothing when it cannot be decoded or converted.
std::optional<std::vector<uint8_t>> decodeWav(const std::string& bytes, SDL_AudioFormat format, int32_t channels,
                                              int32_t rate) {
    // SDL takes the memory size as an int, so a larger file is refused before the cast could
    // overflow.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buffer,
                       &length) == nullptr)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> out;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format,
                                        static_cast<Uint8>(channels), rate);
    // Zero means the file is already in the device format and its bytes are taken as they are; a
    // negative result means SDL has no conversion, and `out` stays empty.
    if (built == 0) {
        out.emplace(buffer, buffer + length);
    } else if (built > 0) {
        // SDL_ConvertAudio keeps every frame; SDL2's audio stream loses the tail when the rate changes.
        std::vector<uint8_t> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        // SDL converts in place, so the buffer is sized for the largest intermediate step, length
        // * len_mult, while `len` holds only the source bytes. Afterwards len_cvt tells how many
        // bytes are real, and the rest is cut off.
        cvt.len = static_cast<int>(length);
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) == 0) {
            work.resize(static_cast<std::size_t>(cvt.len_cvt));
            out = std::move(work);
        }
    }
    SDL_FreeWAV(buffer);
    return out;
}

}  // namespace

Audio::Audio() : clock([] { return platform::ticksMs(); }) {}

// The decks go first because their decoders are raw owned pointers and stopping them still touches
// the mixer's streams. The SDL subsystem goes last, after the mixer has closed, and only if `init`
// started it.
Audio::~Audio() {
    stopDeck(0);
    stopDeck(1);
    mixer.close();
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::init(std::shared_ptr<IContentSource> sourceIn, const std::string& soundsFolder,
                 const std::string& musicFolder) {
    source = std::move(sourceIn);
    if (!source || isOpen()) return isOpen();
    // The flag outlives a failed mixer open, so a second try does not start the subsystem again
    // and the destructor's single quit matches the single start.
    if (!subsystemUp) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemUp = true;
    }
    if (!mixer.open()) return false;
    device = mixer.device();
    startOnMixer(soundsFolder, musicFolder);
    return true;
}

// The format fields must be filled before the other two calls: streams are created in this format
// and sounds are decoded into it.
void Audio::startOnMixer(const std::string& soundsFolder, const std::string& musicFolder) {
    const platform::AudioFormat spec = mixer.spec();
    format = spec.format;
    channels = spec.channels;
    rate = spec.rate;
    createStreams();
    loadTables(soundsFolder, musicFolder);
}

bool Audio::initFromFolder(const std::string& soundsFolder, const std::string& musicFolder) {
    return init(std::make_shared<platform::DirectoryVfs>("."), soundsFolder, musicFolder);
}

bool Audio::initWithoutDevice(std::shared_ptr<IContentSource> sourceIn, const std::string& soundsFolder,
                              const std::string& musicFolder, int32_t rateIn) {
    source = std::move(sourceIn);
    if (!source) return false;
    mixer.openManual(rateIn);
    startOnMixer(soundsFolder, musicFolder);
    return true;
}

// A stream that could not be made has a negative id. Effects leave such ids out of their list; the
// other streams keep the id, and their users test for it before touching the mixer.
void Audio::createStreams() {
    const platform::AudioFormat deviceFormat{format, channels, rate};
    effectStreams.clear();
    for (int32_t i = 0; i < kEffectStreams; ++i)
        if (const StreamId s = mixer.create(deviceFormat); s >= 0) effectStreams.push_back(s);
    ambienceStream = mixer.create(deviceFormat);
    voiceStream = mixer.create(deviceFormat);
    mumbleStream = mixer.create(deviceFormat);
    for (LoopChannel& loop : loops) loop.stream = mixer.create(deviceFormat);
    for (MusicDeck& deck : decks) deck.stream = mixer.create(deviceFormat);
}

// Sounds are fully decoded here, while music only has its path noted and is read when played. The
// id is the file name without its extension, so "wind.wav" becomes "wind". Files that cannot be
// read or decoded get no entry, and an empty music folder means no music.
void Audio::loadTables(const std::string& soundsFolder, const std::string& musicFolder) {
    const SDL_AudioFormat sdlFormat = format == platform::SampleFormat::F32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    for (const std::string& name : source->list(soundsFolder)) {
        if (!endsWith(name, ".wav")) continue;
        const std::optional<std::string> bytes = source->read(inFolder(soundsFolder, name));
        if (!bytes) continue;
        if (auto samples = decodeWav(*bytes, sdlFormat, channels, rate))
            sounds[name.substr(0, name.size() - 4)] = std::move(*samples);
    }
    if (musicFolder.empty()) return;
    for (const std::string& name : source->list(musicFolder))
        if (endsWith(name, ".ogg")) music[name.substr(0, name.size() - 4)] = inFolder(musicFolder, name);
}

void Audio::applyPan(std::vector<uint8_t>& samples, float pan) const {
    if (channels != 2 || pan == 0.0f) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side and does not boost the near one: pan 0.5 gives left 0.5 and
    // right min(1, 1.5) = 1.
    const float left = std::min(1.0f, 1.0f - pan);
    const float right = std::min(1.0f, 1.0f + pan);
    if (format == platform::SampleFormat::F32) {
        const std::size_t n = samples.size() / sizeof(float);
        for (std::size_t i = 0; i < n; ++i) {
            float v;
            std::memcpy(&v, samples.data() + i * sizeof(float), sizeof v);
            v *= i % 2 == 0 ? left : right;
            std::memcpy(samples.data() + i * sizeof(float), &v, sizeof v);
        }
    } else {
        const std::size_t n = samples.size() / sizeof(int16_t);
        for (std::size_t i = 0; i < n; ++i) {
            int16_t v;
            std::memcpy(&v, samples.data() + i * sizeof(int16_t), sizeof v);
            v = static_cast<int16_t>(static_cast<float>(v) * (i % 2 == 0 ? left : right));
            std::memcpy(samples.data() + i * sizeof(int16_t), &v, sizeof v);
        }
    }
}

// Panning works in place, so the samples are copied to scratch first; otherwise the loaded sound
// would stay panned for later plays.
void Audio::queuePanned(StreamId stream, const std::vector<uint8_t>& samples, float pan) {
    if (pan != 0.0f) {
        scratch.assign(samples.begin(), samples.end());
        applyPan(scratch, pan);
        mixer.put(stream, scratch.data(), scratch.size());
    } else {
        mixer.put(stream, samples.data(), samples.size());
    }
}

// Takes the first effect stream with nothing queued; when all are busy the new effect is dropped
// and no running one is cut off. The gain is fixed at the start, so later volume changes reach
// only later effects.
void Audio::playEffect(const SoundId& id, float volume, float pan) {
    if (!isOpen()) return;
    const auto sound = sounds.find(id);
    if (sound == sounds.end()) return;
    for (const StreamId s : effectStreams) {
        if (mixer.queuedBytes(s) != 0) continue;
        mixer.setGain(s, volume * effects * master);
        queuePanned(s, sound->second, pan);
        return;
    }
}

// The early return on the same id lets callers repeat the request without restarting the bed. A
// new id drops what is queued, and `update` then queues the new sound, or nothing for an empty or
// unknown id.
void Audio::setAmbience(const SoundId& id, float volume) {
    if (!isOpen() || ambienceStream < 0 || id == ambienceId) return;
    ambienceId = id;
    mixer.clear(ambienceStream);
    ambienceGain = volume;
    mixer.setGain(ambienceStream, ambienceGain * ambience * master);
    update();
}

void Audio::setLoop(int32_t channel, const SoundId& id, float volume, float pan) {
    if (channel < 0 || channel > 3 || !isOpen()) return;
    LoopChannel& loop = loops[channel];
    if (loop.stream < 0) return;
    // Only a change of id restarts the sound; the same id just moves volume and pan. An unknown id
    // is stored as "", which `update` skips. The gain acts on the whole stream, while a new pan
    // reaches only chunks queued from now on.
    if (id != loop.id) {
        mixer.clear(loop.stream);
        loop.id = sounds.count(id) != 0 ? id : SoundId();
        loop.position = 0;
    }
    loop.volume = volume;
    loop.pan = pan;
    mixer.setGain(loop.stream, loop.volume * ambience * master);
}

void Audio::playVoice(const SoundId& id) {
    if (!isOpen() || voiceStream < 0) return;
    // Clearing before the lookup means an empty or unknown id stops the current line. `playMumble`
    // looks up first, so there an unknown id leaves the running clip alone.
    mixer.clear(voiceStream);
    const auto sound = sounds.find(id);
    if (sound == sounds.end()) return;
    mixer.setGain(voiceStream, voice * master);
    mixer.put(voiceStream, sound->second.data(), sound->second.size());
}

void Audio::playMumble(const SoundId& id, float volume, float pitch, float pan) {
    if (!isOpen() || mumbleStream < 0) return;
    const auto sound = sounds.find(id);
    if (sound == sounds.end()) return;
    mixer.clear(mumbleStream);
    mixer.setFrequencyRatio(mumbleStream, std::clamp(pitch, 0.5f, 2.0f));
    mixer.setGain(mumbleStream, volume * mumbleVolume * master);
    queuePanned(mumbleStream, sound->second, pan);
}

void Audio::stopMumble() {
    if (mumbleStream >= 0) mixer.clear(mumbleStream);
}

bool Audio::isMumbling() const { return mumbleStream >= 0 && mixer.queuedBytes(mumbleStream) > 0; }

// Linear fade from fromGain to toGain, held at toGain once it is over. With 0 to 1 over 2000 ms
// from time 1000, time 1500 gives 500 / 2000 = 0.25. A time before the start counts as zero
// elapsed, which avoids unsigned wrap. The deck's own volume is not included.
float Audio::deckGainAt(int32_t index, uint64_t ms) const {
    if (index < 0 || index > 1) return 0.0f;
    const MusicDeck& deck = decks[index];
    float p = 1.0f;
    if (deck.fadeLength != 0) {
        const uint64_t elapsed = ms > deck.fadeStart ? ms - deck.fadeStart : 0;
        p = std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(deck.fadeLength));
    }
    return deck.fromGain + (deck.toGain - deck.fromGain) * p;
}

int32_t Audio::activeDeckCount() const {
    return (decks[0].decoder != nullptr ? 1 : 0) + (decks[1].decoder != nullptr ? 1 : 0);
}

// An index out of range yields a shared silent channel, so the returned reference is valid for any
// index.
const Audio::LoopChannel& Audio::loopChannel(int32_t index) const {
    static const LoopChannel empty;
    return index >= 0 && index <= 3 ? loops[index] : empty;
}

// The decoder reads straight from `bytes`, so it must be closed before they are freed. Zeroed
// gains make a stopped deck report 0, which lets `playMusic` pick it. Stopping an idle deck does
// no harm.
void Audio::stopDeck(int32_t index) {
    if (index < 0 || index > 1) return;
    MusicDeck& deck = decks[index];
    if (deck.stream >= 0) mixer.clear(deck.stream);
    if (deck.decoder != nullptr) stb_vorbis_close(deck.decoder);
    deck.decoder = nullptr;
    deck.bytes.clear();
    deck.bytes.shrink_to_fit();
    deck.fromGain = 0.0f;
    deck.toGain = 0.0f;
}

void Audio::playMusic(const SoundId& id, float volume, float fadeSeconds) {
    if (!isOpen() || id == musicId) return;
    const uint64_t now = clock();
    const auto fade = static_cast<uint64_t>(std::max(fadeSeconds, 0.0f) * 1000.0f);
    for (int32_t i = 0; i < 2; ++i) {
        MusicDeck& deck = decks[i];
        if (deck.decoder == nullptr) continue;
        // Fading out starts from the gain the deck has right now, so changing music in the middle
        // of a crossfade causes no jump.
        deck.fromGain = deckGainAt(i, now);
        deck.toGain = 0.0f;
        deck.fadeStart = now;
        deck.fadeLength = fade;
    }
    // Stored before the lookup, so repeating an unknown id returns early and does not start the
    // fade-out over again.
    musicId = id;
    const auto path = music.find(id);
    if (id.empty() || path == music.end()) return;
    // The quieter deck is reused, and deck 0 on a tie. With deck 0 at 1.0 and deck 1 stopped, deck
    // 1 is taken; with both still sounding, the quieter track is cut off.
    const int32_t target = deckGainAt(1, now) < deckGainAt(0, now) ? 1 : 0;
    stopDeck(target);
    MusicDeck& deck = decks[target];
    std::optional<std::string> bytes = source->read(path->second);
    if (!bytes || deck.stream < 0 || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return;
    // The bytes must be in their final place before the decoder opens, since it keeps pointing
    // into them; do not change the string while the decoder is set.
    deck.bytes = std::move(*bytes);
    int error = 0;
    deck.decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(deck.bytes.data()),
                                          static_cast<int>(deck.bytes.size()), &error, nullptr);
    if (deck.decoder == nullptr) {
        deck.bytes.clear();
        return;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(deck.decoder);
    deck.channels = info.channels;
    // The decoder delivers S16 at the file's own rate and channel count, so the stream's input
    // format is set anew for each track.
    mixer.setInputFormat(deck.stream, {platform::SampleFormat::S16, info.channels, static_cast<int32_t>(info.sample_rate)});
    deck.volume = volume;
    deck.fromGain = 0.0f;
    deck.toGain = 1.0f;
    deck.fadeStart = now;
    deck.fadeLength = fade;
    update();
}

void Audio::update() {
    if (!isOpen()) return;
    if (ambienceStream >= 0 && !ambienceId.empty()) {
        const auto sound = sounds.find(ambienceId);
        // A whole copy is appended whenever less than one is left, so the next repeat is queued
        // before the current one ends.
        if (sound != sounds.end() && mixer.queuedBytes(ambienceStream) < sound->second.size())
            mixer.put(ambienceStream, sound->second.data(), sound->second.size());
    }

    // One chunk is a tenth of a second: at 48000 Hz in stereo F32 it is 4800 * 8 = 38400 bytes.
    // Loops are refilled until three chunks are queued, which bounds how long an old pan is still
    // heard.
    const auto chunkBytes = static_cast<std::size_t>(std::max(1, rate / 10) * frameBytes());
    for (LoopChannel& loop : loops) {
        if (loop.stream < 0 || loop.id.empty()) continue;
        const auto sound = sounds.find(loop.id);
        // Skipping sounds shorter than one frame also keeps the modulo below from dividing by
        // zero.
        if (sound == sounds.end() || sound->second.size() < static_cast<std::size_t>(frameBytes())) continue;
        const std::vector<uint8_t>& samples = sound->second;
        for (int turn = 0; turn < 6 && mixer.queuedBytes(loop.stream) < 3 * chunkBytes; ++turn) {
            scratch.resize(chunkBytes);
            // Byte by byte, so a sound shorter than a chunk repeats seamlessly inside it.
            for (std::size_t b = 0; b < chunkBytes; ++b) {
                scratch[b] = samples[loop.position];
                loop.position = (loop.position + 1) % samples.size();
            }
            applyPan(scratch, loop.pan);
            mixer.put(loop.stream, scratch.data(), scratch.size());
        }
    }

    const uint64_t now = clock();
    // The duck moves by elapsed time, so extra calls to `update` do not speed it up. From 1 to
    // 0.35 takes 0.65 / 0.0025 = 260 ms. The first call has no earlier time and moves nothing.
    const float step = duckAt == 0 ? 0.0f : static_cast<float>(now - duckAt) * 0.0025f;
    if (voiceStream >= 0 && mixer.queuedBytes(voiceStream) > 0)
        duck = std::max(0.35f, duck - step);
    else
        duck = std::min(1.0f, duck + step);
    duckAt = now;

    for (int32_t i = 0; i < 2; ++i) {
        MusicDeck& deck = decks[i];
        if (deck.stream < 0 || deck.decoder == nullptr) continue;
        const float g = deckGainAt(i, now);
        // Both tests are needed: a deck that has just begun fading in also has gain 0, but its
        // target is 1.
        if (deck.toGain == 0.0f && g <= 0.0f) {
            stopDeck(i);
            continue;
        }
        mixer.setGain(deck.stream, g * deck.volume * duck * musicVolume * master);
        const stb_vorbis_info info = stb_vorbis_get_info(deck.decoder);
        // A byte count: stereo at 44100 Hz gives 2 * 44100 * 1200 / 1000 = 105840 bytes, which is
        // 0.6 s of S16 samples.
        const std::size_t limit = static_cast<std::size_t>(deck.channels) * info.sample_rate * 1200 / 1000;
        const std::size_t blockSamples = static_cast<std::size_t>(deck.channels) * kDeckBlockFrames;
        scratch.resize(blockSamples * sizeof(int16_t));
        // The turn limit also ends the loop for a file that yields no samples even after seeking
        // back to its start.
        for (int turn = 0; turn < 8 && mixer.queuedBytes(deck.stream) < limit; ++turn) {
            const int n = stb_vorbis_get_samples_short_interleaved(
                deck.decoder, deck.channels, reinterpret_cast<short*>(scratch.data()), static_cast<int>(blockSamples));
            // The decoder returns samples per channel, hence the multiplication by the channel
            // count.
            if (n > 0)
                mixer.put(deck.stream, scratch.data(), static_cast<std::size_t>(n) * deck.channels * sizeof(int16_t));
            else
                stb_vorbis_seek_start(deck.decoder);  // music loops forever
        }
    }
}

// The values are stored even while closed, so they apply once sound starts. Music is not set here
// because `update` recomputes its gain on each call, and effects already playing keep theirs.
void Audio::setVolumes(float masterIn, float effectsIn, float ambienceIn, float voiceIn, float musicIn) {
    master = std::clamp(masterIn, 0.0f, 1.0f);
    effects = std::clamp(effectsIn, 0.0f, 1.0f);
    ambience = std::clamp(ambienceIn, 0.0f, 1.0f);
    voice = std::clamp(voiceIn, 0.0f, 1.0f);
    musicVolume = std::clamp(musicIn, 0.0f, 1.0f);
    if (!isOpen()) return;
    if (ambienceStream >= 0) mixer.setGain(ambienceStream, ambienceGain * ambience * master);
    if (voiceStream >= 0) mixer.setGain(voiceStream, voice * master);
    for (const LoopChannel& loop : loops)
        if (loop.stream >= 0) mixer.setGain(loop.stream, loop.volume * ambience * master);
}

// Takes effect with the next `playMumble`; a clip already playing keeps its gain.
void Audio::setMumbleVolume(float volume) { mumbleVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace qm
