// The mixer under the audio engine: SDL2's audio streams only convert, so this keeps a fixed set of
// streams of its own, each with an input format, a gain, a frequency ratio and a buffer of samples, and one
// device callback sums them. Every stream operation runs under the device lock, which the callback holds
// too. The callback allocates nothing and reads no files: buffers grow only in `put`, on the game thread.
//
// Without a device (`openManual`) nothing plays by itself; `mix` is then the callback as a plain function,
// so tests and benchmarks pull chunks of the mix deterministically.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::platform {

enum class SampleFormat : uint8_t { S16, F32 };

struct AudioFormat {
    SampleFormat format = SampleFormat::F32;
    int32_t channels = 2;
    int32_t rate = 48000;
    int32_t frameBytes() const { return channels * (format == SampleFormat::F32 ? 4 : 2); }
};

class Mixer {
public:
    using StreamId = int32_t;  // -1 = none
    static constexpr int32_t kMaxStreams = 32;

    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The default playback device, stereo float at its own rate; false (SDL's error says why) when none opens.
    bool open();
    // No device: the mix is pulled with `mix`.
    void openManual(int32_t rate);
    void close();
    bool isOpen() const { return opened; }
    uint32_t device() const { return deviceId; }
    // What the mix is made in: stereo float at the device rate.
    AudioFormat spec() const { return {SampleFormat::F32, 2, rate}; }

    StreamId create(const AudioFormat& input);
    void destroy(StreamId id);
    void put(StreamId id, const void* bytes, std::size_t count);
    void clear(StreamId id);
    // Input frames not yet mixed, times the input frame size.
    std::size_t queuedBytes(StreamId id) const;
    void setGain(StreamId id, float gain);
    void setFrequencyRatio(StreamId id, float ratio);
    // Takes effect for what is put afterwards; call it on a cleared stream.
    void setInputFormat(StreamId id, const AudioFormat& input);

    // Fills `frames` stereo float frames with the sum of every stream, clamped to -1..1. The device callback
    // calls it under the lock; without a device it may be called directly.
    void mix(float* out, int32_t frames);

private:
    struct Stream {
        bool used = false;
        AudioFormat input;
        float gain = 1.0f;
        float ratio = 1.0f;
        std::vector<float> samples;  // stereo float at the input rate
        double position = 0.0;       // frames into `samples` already mixed (fractional while resampling)
    };
    struct Lock {
        explicit Lock(const Mixer& m);
        ~Lock();
        uint32_t device;
    };
    static void callback(void* userdata, uint8_t* stream, int len);
    Stream* find(StreamId id);
    const Stream* find(StreamId id) const;

    Stream streams[kMaxStreams];
    uint32_t deviceId = 0;
    bool opened = false;
    int32_t rate = 48000;
};

}  // namespace qm::platform
