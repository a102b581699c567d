// Random play after a scripted run's steps: a seeded random player picks plausible commands in whatever
// state the game is in and lets time pass. Only a simulation that stops advancing fails the run.
#pragma once
#include <cstdint>
#include <optional>

#include "sim/commands.h"

namespace qm {

struct App;
struct Options;
namespace game {
class Game;
}

// The monkey's own generator: a 64-bit LCG whose draw over n uses the upper 31 bits. The same seed
// gives the same sequence of draws on every build.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state(seed * kMultiplier + kIncrement) {}
    // Advances the state even for n = 0, which gives 0.
    uint32_t draw(uint32_t n) {
        state = state * kMultiplier + kIncrement;
        return n == 0 ? 0u : static_cast<uint32_t>((state >> 33) % n);
    }

private:
    static constexpr uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t state;
};

// A plausible command for that player in whatever state the game is in, or nothing; in a fight it may
// already have submitted a first try (which the world refused or took).
std::optional<Command> monkeyCommand(game::Game& game, uint8_t player, MonkeyRandom& random);

// Plays `options.monkey` actions; false when the simulation stopped, the run was asked to stop, or a
// guest lost its host.
bool runMonkey(App& app, const Options& options, bool networked);

}  // namespace qm
