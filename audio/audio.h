// The program's only mixer front: one playback device, every effect loaded once in the device's format,
// and fixed streams for one-shot effects (16), the ambience bed, the voice line, the mumble clip, four
// positional loops and two music decks that crossfade. The engine never mixes samples itself: each stream
// carries its own gain and the platform mixer sums them. Music is Ogg Vorbis decoded a few blocks at a time
// in `update`, on the game thread; nothing here blocks or waits.
//
// Without a device every play operation returns at once, so callers need not check. Unknown ids play
// nothing; unreadable files are left out silently.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mixer.h"

struct stb_vorbis;

namespace qm {

class IContentSource;

using SoundId = std::string;

class Audio {
public:
    using StreamId = platform::Mixer::StreamId;

    struct MusicDeck {
        StreamId stream = -1;
        stb_vorbis* decoder = nullptr;  // owned; playing while set
        std::string bytes;              // the whole Ogg file, read by the decoder
        int32_t channels = 0;
        float fromGain = 0.0f;
        float toGain = 0.0f;
        uint64_t fadeStart = 0;
        uint64_t fadeLength = 0;  // 0 = no fade
        float volume = 0.6f;
    };

    struct LoopChannel {
        StreamId stream = -1;
        SoundId id;  // "" = silent
        uint64_t position = 0;  // byte offset into the sound
        float volume = 0.0f;
        float pan = 0.0f;
    };

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default playback device over the sounds and music of `source`; false when there is no
    // source or no device (the engine then plays nothing).
    bool init(std::shared_ptr<IContentSource> source, const std::string& soundsFolder, const std::string& musicFolder);
    // The same over the working folder.
    bool initFromFolder(const std::string& soundsFolder, const std::string& musicFolder);
    // The same without a device: nothing plays by itself and `pull` takes the mix. For tests and benchmarks.
    bool initWithoutDevice(std::shared_ptr<IContentSource> source, const std::string& soundsFolder,
                           const std::string& musicFolder, int32_t rate = 48000);
    void pull(float* stereoFrames, int32_t frames) { mixer.mix(stereoFrames, frames); }
    // The streams themselves, for tests that read what is queued.
    const platform::Mixer& streams() const { return mixer; }

    void playEffect(const SoundId& id, float volume, float pan);
    void setAmbience(const SoundId& id, float volume);
    void setLoop(int32_t channel, const SoundId& id, float volume, float pan);
    void playVoice(const SoundId& id);
    void playMumble(const SoundId& id, float volume, float pitch, float pan);
    void stopMumble();
    bool isMumbling() const;
    // Crossfades to another music id over `fadeSeconds`; "" or an unknown id fades out.
    void playMusic(const SoundId& id, float volume, float fadeSeconds);
    // Once per frame: refills the streams and moves the fades on.
    void update();
    // Fractions 0..1.
    void setVolumes(float master, float effects, float ambience, float voice, float music);
    void setMumbleVolume(float volume);
    // Pans interleaved stereo samples of the device format in place; nothing on other channel counts.
    void applyPan(std::vector<uint8_t>& samples, float pan) const;

    bool isOpen() const { return mixer.isOpen(); }
    float deckGainAt(int32_t deck, uint64_t ms) const;
    int32_t activeDeckCount() const;
    const LoopChannel& loopChannel(int32_t index) const;
    void stopDeck(int32_t deck);
    // Bytes of one frame in the device format.
    int32_t frameBytes() const { return channels * (format == platform::SampleFormat::F32 ? 4 : 2); }

    std::map<SoundId, std::vector<uint8_t>> sounds;
    std::map<SoundId, std::string> music;
    std::shared_ptr<IContentSource> source;
    uint32_t device = 0;
    int32_t channels = 2;
    platform::SampleFormat format = platform::SampleFormat::F32;
    std::vector<StreamId> effectStreams;
    StreamId ambienceStream = -1;
    StreamId voiceStream = -1;
    StreamId mumbleStream = -1;
    float mumbleVolume = 1.0f;
    MusicDeck decks[2];
    SoundId ambienceId;
    SoundId musicId;
    float master = 0.8f;
    float effects = 1.0f;
    float ambience = 1.0f;
    float voice = 1.0f;
    float musicVolume = 1.0f;
    float ambienceGain = 0.35f;
    float duck = 1.0f;
    uint64_t duckAt = 0;
    std::vector<uint8_t> scratch;
    LoopChannel loops[4];
    int32_t rate = 48000;
    // Milliseconds for fades and ducking; SDL's tick count unless a test sets its own.
    std::function<uint64_t()> clock;

private:
    // Takes the open mixer's format, makes the streams and loads the sound and music tables.
    void startOnMixer(const std::string& soundsFolder, const std::string& musicFolder);
    void createStreams();
    void loadTables(const std::string& soundsFolder, const std::string& musicFolder);
    void queuePanned(StreamId stream, const std::vector<uint8_t>& samples, float pan);

    platform::Mixer mixer;
    bool subsystemUp = false;
};

}  // namespace qm
