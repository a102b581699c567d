// A recorded game: its start parameters and every accepted command with the tick before it took effect,
// so that the game can be rebuilt tick by tick; the end tick and state hash say where it must arrive.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/commands.h"

namespace qm {

struct World;
struct ContentDB;

struct CommandLogEntry {
    uint64_t tick = 0;
    uint8_t player = 0;
    bool join = false;
    Command command;  // a join entry keeps a placeholder that is neither written nor replayed
    bool operator==(const CommandLogEntry&) const = default;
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
    bool operator==(const CommandLog&) const = default;
};

// Pretty JSON (indent 2, final newline); never fails.
std::string writeCommandLog(const CommandLog& log);
// The log, or the one message that says why the text is none: "not a command log (or a different version)",
// "broken command log header", "broken seed or hash", "broken log entry" or "unreadable command at tick N".
// A value too large for its member is as broken as one of the wrong type. Entry order is not checked here.
std::variant<CommandLog, std::string> readCommandLog(std::string_view text);
// Decimal digits only (leading zeros allowed); nothing for empty text, any other byte, or a value past
// 2^64 - 1.
std::optional<uint64_t> parseUint64(std::string_view text);
// Rebuilds the game: a new world from the log's start parameters, each entry carried out when the world
// reaches its tick, ticking up to the end tick. The first failure ends it with its message: the new game's
// own error, "log entries out of order", "join failed at tick N" or "tick N: command rejected (reason)".
// Neither the content hash nor the end hash is compared here; the caller compares what it needs.
std::variant<World, std::string> replayCommandLog(const CommandLog& log, const ContentDB& content);

}  // namespace qm
