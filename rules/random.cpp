/*
 * Implements the generator and derives side streams from it. Side streams hash their inputs,
 * ending in a tag that keeps rolls and daily events apart, and seed a fresh generator, so the
 * world's stream is read but not advanced.
 */
#include "rules/random.h"

#include <initializer_list>

namespace qm {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr uint64_t kMessTag = 0x6d657373ULL;     // "mess"
constexpr uint64_t kEventTag = 0x6576656e74ULL;  // "event"

// FNV-1a over whole 64-bit words (not their bytes).
uint64_t mixWords(std::initializer_list<uint64_t> words) {
    uint64_t h = kFnvOffset;
    for (uint64_t w : words) h = (h ^ w) * kFnvPrime;
    return h;
}

Pcg32 seeded(uint64_t seedValue) {
    Pcg32 rng;
    rng.seed(seedValue, kWorldStreamNumber);
    return rng;
}

}  // namespace

void Pcg32::seed(uint64_t seedValue, uint64_t stream) {
    inc = (stream << 1u) | 1u;
    state = (seedValue + inc) * kMultiplier + inc;
}

uint32_t Pcg32::next() {
    const uint64_t old = state;
    state = old * kMultiplier + inc;
    const auto x = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto r = static_cast<uint32_t>(old >> 59u);
    // The mask makes the left shift 0 when r is 0, where a shift by 32 would be undefined.
    return (x >> r) | (x << ((0u - r) & 31u));
}

uint32_t Pcg32::bounded(uint32_t n) {
    if (n == 0) return 0;
    // This is 2^32 mod n: for n = 100 it is 96, so draws 0 to 95 are redrawn and the rest divide
    // evenly.
    const uint32_t threshold = (0u - n) % n;
    for (;;) {
        const uint32_t v = next();
        if (v >= threshold) return v % n;
    }
}

int32_t Pcg32::range(int32_t a, int32_t b) {
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    const int64_t span = hi - lo + 1;
    // A span of 2^32 would narrow to 0, for which bounded returns 0, so the raw draw is used.
    if (span == (int64_t{1} << 32)) return static_cast<int32_t>(next());
    return static_cast<int32_t>(lo + bounded(static_cast<uint32_t>(span)));
}

bool Pcg32::chance(int32_t percent) {
    if (percent <= 0) return false;
    if (percent >= 100) return true;
    return bounded(100) < static_cast<uint32_t>(percent);
}

Pcg32 rollStream(const Pcg32& worldRng, uint64_t tick, uint32_t key) {
    return seeded(mixWords({worldRng.state, worldRng.inc, tick, key, kMessTag}));
}

Pcg32 dailyEventStream(uint64_t worldInc, uint64_t gameSeed, int32_t ledgerDay, uint64_t eventIndex) {
    const auto day = static_cast<uint64_t>(static_cast<int64_t>(ledgerDay));
    return seeded(mixWords({worldInc, gameSeed, day, eventIndex, kEventTag}));
}

}  // namespace qm
