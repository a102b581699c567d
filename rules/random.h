// The simulation's only source of randomness. Co-op peers and command-log replays must draw the same numbers
// in the same order, so the generator, its seeding and the reduction of an output to a range are fixed bit
// for bit; nothing here reads a clock or a device.
#pragma once
#include <cstdint>

namespace qm {

// PCG32, XSH-RR variant: 64-bit state, 32-bit output. A plain value: copying a stream copies its position.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    void seed(uint64_t seedValue, uint64_t stream);
    uint32_t next();
    // 0..n-1 without modulo bias; 0 and no draw when n is 0.
    uint32_t bounded(uint32_t n);
    // a..b inclusive, in either order.
    int32_t range(int32_t a, int32_t b);
    // Certain outcomes (percent <= 0 or >= 100) draw nothing, so content that says 100 never moves the stream.
    bool chance(int32_t percent);

    bool operator==(const Pcg32&) const = default;
};

// The world's stream and every stream derived from it use this stream number.
inline constexpr uint64_t kWorldStreamNumber = 54;

// A short-lived side stream for one roll, derived from the world stream's position, the tick and a key, so
// that a roll keyed by its actors is reproducible without moving the world stream. World::rollStream is
// this over the world's rng and tick.
Pcg32 rollStream(const Pcg32& worldRng, uint64_t tick, uint32_t key);

// The stream of one daily event (index in the configuration's list) on a ledger day: the same roll on the
// same day of the same game whatever else has been drawn.
Pcg32 dailyEventStream(uint64_t worldInc, uint64_t gameSeed, int32_t ledgerDay, uint64_t eventIndex);

}  // namespace qm
