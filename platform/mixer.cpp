/*
 * Sums up to 32 separately fed sound buffers into one stereo float signal, resampling by linear
 * interpolation where the rates differ. `put` converts incoming bytes to stereo float at the
 * stream's own input rate and appends them; `mix` reads from the stream's position and moves it
 * on, and the next `put` discards what was passed. `open` or `openManual` must come before
 * `create`, which otherwise refuses. `close` empties every slot, so ids handed out before it no
 * longer name anything.
 */
#include "platform/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm::platform {

// Without a device the id is 0 and nothing is locked. The id is copied so that the destructor
// unlocks the same device.
Mixer::Lock::Lock(const Mixer& m) : device(m.deviceId) {
    if (device != 0) SDL_LockAudioDevice(device);
}

Mixer::Lock::~Lock() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

Mixer::~Mixer() { close(); }

bool Mixer::open() {
    close();
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Without the channel-change flag SDL converts to the hardware's channels itself: the mix stays stereo.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (deviceId == 0) return false;
    // The device may run at another rate than the one asked for, and `mix` resamples to this one.
    rate = have.freq;
    opened = true;
    // SDL opens a device paused, so the callback first runs here, with `rate` already set.
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void Mixer::openManual(int32_t rateIn) {
    close();
    // `mix` divides by the rate, so it is kept at 1 or more.
    rate = std::max(rateIn, 1);
    opened = true;
}

void Mixer::close() {
    // SDL waits for the callback to finish before this returns, so the streams can be reset below
    // without the lock.
    if (deviceId != 0) SDL_CloseAudioDevice(deviceId);
    deviceId = 0;
    opened = false;
    for (Stream& s : streams) s = Stream{};
}

void Mixer::callback(void* userdata, uint8_t* stream, int len) {
    // SDL holds the device lock around the callback.
    static_cast<Mixer*>(userdata)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// Call it with the lock held, and use the pointer only while it is held. An id of -1 or of a free
// slot gives null.
Mixer::Stream* Mixer::find(StreamId id) {
    if (id < 0 || id >= kMaxStreams || !streams[id].used) return nullptr;
    return &streams[id];
}

const Mixer::Stream* Mixer::find(StreamId id) const {
    if (id < 0 || id >= kMaxStreams || !streams[id].used) return nullptr;
    return &streams[id];
}

Mixer::StreamId Mixer::create(const AudioFormat& input) {
    // At least one channel means a frame is never zero bytes long, and `put` divides by that
    // length.
    if (!opened || input.channels < 1 || input.rate < 1) return -1;
    Lock lock(*this);
    for (StreamId id = 0; id < kMaxStreams; ++id) {
        if (streams[id].used) continue;
        streams[id] = Stream{};
        streams[id].used = true;
        streams[id].input = input;
        return id;
    }
    return -1;
}

void Mixer::destroy(StreamId id) {
    Lock lock(*this);
    if (Stream* s = find(id)) *s = Stream{};
}

void Mixer::put(StreamId id, const void* bytes, std::size_t count) {
    Lock lock(*this);
    Stream* s = find(id);
    if (s == nullptr || bytes == nullptr) return;
    const std::size_t frameBytes = static_cast<std::size_t>(s->input.frameBytes());
    // Bytes after the last whole frame are ignored: 10 bytes of 16-bit stereo are 2 frames.
    const std::size_t frames = count / frameBytes;
    if (frames == 0) return;
    // Drop what was mixed already, so the buffer holds only what is still queued.
    const auto consumed = static_cast<std::size_t>(s->position);
    // Whole frames go and the fraction stays, so resampling continues without a jump: position
    // 100.25 erases 100 frames, or 200 floats, and becomes 0.25.
    if (consumed > 0) {
        s->samples.erase(s->samples.begin(), s->samples.begin() + static_cast<std::ptrdiff_t>(consumed * 2));
        s->position -= static_cast<double>(consumed);
    }
    const std::size_t start = s->samples.size();
    s->samples.resize(start + frames * 2);
    float* out = s->samples.data() + start;
    const int32_t ch = s->input.channels;
    for (std::size_t f = 0; f < frames; ++f) {
        float left, right;
        if (s->input.format == SampleFormat::F32) {
            float v[2];
            // Copied because the bytes need not be aligned for a float. Channels past the second
            // are skipped, and mono goes to both sides.
            std::memcpy(v, static_cast<const uint8_t*>(bytes) + f * frameBytes, sizeof(float) * (ch > 1 ? 2 : 1));
            left = v[0];
            right = ch > 1 ? v[1] : v[0];
        } else {
            int16_t v[2];
            std::memcpy(v, static_cast<const uint8_t*>(bytes) + f * frameBytes, sizeof(int16_t) * (ch > 1 ? 2 : 1));
            left = static_cast<float>(v[0]) / 32768.0f;
            right = ch > 1 ? static_cast<float>(v[1]) / 32768.0f : left;
        }
        out[f * 2] = left;
        out[f * 2 + 1] = right;
    }
}

void Mixer::clear(StreamId id) {
    Lock lock(*this);
    if (Stream* s = find(id)) {
        s->samples.clear();
        s->position = 0.0;
    }
}

std::size_t Mixer::queuedBytes(StreamId id) const {
    Lock lock(*this);
    const Stream* s = find(id);
    if (s == nullptr) return 0;
    const std::size_t frames = s->samples.size() / 2;
    const auto done = std::min(frames, static_cast<std::size_t>(s->position));
    // Counted in the input's format, not the buffer's: 480 frames of 16-bit mono report 960 bytes,
    // though they are held as 3840.
    return (frames - done) * static_cast<std::size_t>(s->input.frameBytes());
}

void Mixer::setGain(StreamId id, float gain) {
    Lock lock(*this);
    if (Stream* s = find(id)) s->gain = gain;
}

void Mixer::setFrequencyRatio(StreamId id, float ratio) {
    Lock lock(*this);
    // A ratio of zero or less would stop `mix` from advancing or send it backwards.
    if (Stream* s = find(id)) s->ratio = ratio > 0.0f ? ratio : 1.0f;
}

void Mixer::setInputFormat(StreamId id, const AudioFormat& input) {
    if (input.channels < 1 || input.rate < 1) return;
    Lock lock(*this);
    if (Stream* s = find(id)) s->input = input;
}

void Mixer::mix(float* out, int32_t frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Stream& s : streams) {
        if (!s.used || s.samples.empty()) continue;
        const std::size_t available = s.samples.size() / 2;
        const float* in = s.samples.data();
        // Input frames passed per output frame: a 24000 Hz input at ratio 1 on a 48000 Hz device
        // steps by 0.5.
        const double step = static_cast<double>(s.input.rate) * static_cast<double>(s.ratio) / static_cast<double>(rate);
        if (step == 1.0) {
            auto pos = static_cast<std::size_t>(s.position);
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), available - std::min(pos, available));
            for (std::size_t f = 0; f < n; ++f, ++pos) {
                out[f * 2] += in[pos * 2] * s.gain;
                out[f * 2 + 1] += in[pos * 2 + 1] * s.gain;
            }
            s.position = static_cast<double>(pos);
            continue;
        }
        double pos = s.position;
        for (int32_t f = 0; f < frames; ++f) {
            const auto i = static_cast<std::size_t>(pos);
            if (i >= available) break;
            // The last frame has no successor yet and is blended with itself. Otherwise position
            // 2.25 gives three quarters of frame 2 and one quarter of frame 3.
            const std::size_t j = i + 1 < available ? i + 1 : i;
            const auto t = static_cast<float>(pos - static_cast<double>(i));
            out[f * 2] += (in[i * 2] + (in[j * 2] - in[i * 2]) * t) * s.gain;
            out[f * 2 + 1] += (in[i * 2 + 1] + (in[j * 2 + 1] - in[i * 2 + 1]) * t) * s.gain;
            pos += step;
        }
        // A step can overshoot the end: with 10 frames and a step of 3 the position reaches 12 and
        // is cut to 10. `put` relies on this when it erases up to the position.
        s.position = std::min(pos, static_cast<double>(available));
    }
    // Clamped after the sum, so two streams at 0.8 give 1.0 and not 1.6.
    for (int32_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace qm::platform
