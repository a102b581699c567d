// A recorded game: its start parameters and every accepted command with the tick before it took effect,
// so that the game can be rebuilt tick by tick; the end tick and state hash say where it must arrive.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/commands.h"

namespace qm {

struct World;

struct CommandLogEntry {
    uint64_t tick = 0;
    uint8_t player = 0;
    bool join = false;
    Command command;  // a join entry keeps a placeholder that is neither written nor replayed
};

struct CommandLog {
    std::string contentHash;
    std::string map;
    int32_t players = 1;
    uint64_t seed = 1;
    std::vector<CommandLogEntry> entries;
    uint64_t endTick = 0;
    uint64_t endHash = 0;

    void record(uint64_t tick, uint8_t player, const Command& command);
    void recordJoin(uint64_t tick);
    // Stamps the world's tick and state hash as the log's end.
    void finish(const World& world);
};

// Pretty JSON (indent 2, final newline); never fails.
std::string writeCommandLog(const CommandLog& log);

}  // namespace qm
