// The mixer callback filling one 10 ms chunk (480 stereo float frames at 48 kHz) with every stream of the
// audio engine playing: 16 effects, the ambience, the voice, the mumble at pitch 1.3 (resampled), four loops
// and both music decks (16-bit at 44.1 kHz, resampled). Target: a median of at most 0.1 ms a chunk, and no
// allocation inside the callback (counted here).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/mixer.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// GCC reads free() in a replaced operator delete as a mismatch, though the replaced new above allocates with
// malloc: the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using qm::platform::AudioFormat;
using qm::platform::Mixer;
using qm::platform::SampleFormat;

void BM_MixOneChunkWithEveryStream(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kChunk = 480;
    Mixer mixer;
    mixer.openManual(kRate);
    const AudioFormat device{SampleFormat::F32, 2, kRate};
    const AudioFormat deck{SampleFormat::S16, 2, 44100};
    // Ten seconds of sound in every stream, so none runs dry while the benchmark repeats.
    std::vector<float> tone(static_cast<std::size_t>(kRate) * 10 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.01f * std::sin(static_cast<float>(i) * 0.01f);
    std::vector<int16_t> music(static_cast<std::size_t>(44100) * 10 * 2);
    for (std::size_t i = 0; i < music.size(); ++i) music[i] = static_cast<int16_t>(300 * std::sin(static_cast<float>(i) * 0.02f));
    std::vector<Mixer::StreamId> streams;
    for (int i = 0; i < 16 + 3 + 4; ++i) {
        const Mixer::StreamId s = mixer.create(device);
        mixer.setGain(s, 0.5f);
        mixer.put(s, tone.data(), tone.size() * sizeof(float));
        streams.push_back(s);
    }
    mixer.setFrequencyRatio(streams[18], 1.3f);  // the mumble
    std::vector<Mixer::StreamId> decks;
    for (int i = 0; i < 2; ++i) {
        const Mixer::StreamId s = mixer.create(deck);
        mixer.setGain(s, 0.6f);
        mixer.put(s, music.data(), music.size() * sizeof(int16_t));
        decks.push_back(s);
    }
    std::vector<float> out(kChunk * 2);
    long chunks = 0;
    long during = 0;
    for (auto _ : state) {
        if (++chunks % 900 == 0) {  // refill outside the timing, as the game thread would
            state.PauseTiming();
            for (const Mixer::StreamId s : streams) {
                mixer.clear(s);
                mixer.put(s, tone.data(), tone.size() * sizeof(float));
            }
            for (const Mixer::StreamId s : decks) {
                mixer.clear(s);
                mixer.put(s, music.data(), music.size() * sizeof(int16_t));
            }
            state.ResumeTiming();
        }
        const long before = allocations.load(std::memory_order_relaxed);
        mixer.mix(out.data(), kChunk);
        during += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = static_cast<double>(during);
}
BENCHMARK(BM_MixOneChunkWithEveryStream)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
