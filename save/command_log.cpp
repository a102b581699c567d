/*
 * Records a game as the commands given at each tick, stores that as JSON text, and plays it again.
 * Recording appends entries while the game runs, and finish then stamps the end tick and state
 * hash. Reading checks the header and every entry before it returns a log. Replaying builds a new
 * world from the map, player count and seed, then feeds in the entries of each tick before
 * advancing it. Neither the content hash nor the end hash is compared here; the replayed world is
 * returned, so a caller can hash it and compare.
 */
#include "save/command_log.h"

#include <limits>

#include "content/content_db.h"
#include "content/json_text.h"
#include "save/command_json.h"
#include "sim/state_hash.h"
#include "sim/world.h"

namespace qm {
namespace {

// The recorder and the reader store the same placeholder in a join entry, so a log reads back equal.
const Command kJoinPlaceholder = cmd::EndTurn{};

// A number token without sign, fraction or exponent that fits 64 bits: the parser keeps those unsigned.
bool isCount(const Json* value) { return value && value->is_number_unsigned(); }

// The pointer leads into the object itself and is valid only while that object lives unchanged;
// null means the key is absent.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A returned text is the error, and nothing means success. On failure the entry may be partly
// filled, so the caller must drop it.
std::optional<std::string> readEntry(const Json& element, CommandLogEntry& entry) {
    if (!element.is_object()) return "broken log entry";
    const Json* tick = member(element, "tick");
    const Json* player = member(element, "player");
    // The order of the tests matters, as the number is read only once isCount has passed. Player
    // 256 is refused because the narrowing below would turn it into 0.
    if (!isCount(tick) || !isCount(player) || player->get<uint64_t>() > std::numeric_limits<uint8_t>::max())
        return "broken log entry";
    entry.tick = tick->get<uint64_t>();
    entry.player = static_cast<uint8_t>(player->get<uint64_t>());
    const Json* join = member(element, "join");
    // Only a boolean true marks a join; with any other value the entry must hold a readable
    // command.
    entry.join = join && join->is_boolean() && join->get<bool>();
    if (entry.join) {
        entry.command = kJoinPlaceholder;
        return std::nullopt;
    }
    const Json* command = member(element, "command");
    std::optional<Command> read = command ? commandFromJson(*command) : std::nullopt;
    if (!read) return "unreadable command at tick " + std::to_string(entry.tick);
    entry.command = std::move(*read);
    return std::nullopt;
}

}  // namespace

// Entries are kept in the order they arrive and never sorted, so ticks must not go down: replay
// stops at an entry older than its world.
void CommandLog::record(uint64_t tick, uint8_t player, const Command& command) {
    entries.push_back({tick, player, false, command});
}

// The player number 0 is only a filler, as replay reads neither player nor command from a join.
void CommandLog::recordJoin(uint64_t tick) { entries.push_back({tick, 0, true, kJoinPlaceholder}); }

// Call this after the last recorded entry. The tick and hash must come from the same moment, since
// replay stops at that tick and its world is what the hash describes.
void CommandLog::finish(const World& world) {
    endTick = world.tick;
    endHash = stateHash(world);
}

std::string writeCommandLog(const CommandLog& log) {
    Json entries = Json::array();
    for (const CommandLogEntry& e : log.entries) {
        Json entry = Json::object();
        entry["tick"] = e.tick;
        entry["player"] = e.player;
        // An entry carries either "join" or "command", never both, matching the choice readEntry
        // makes.
        if (e.join)
            entry["join"] = true;
        else
            entry["command"] = commandToJson(e.command);
        entries.push_back(std::move(entry));
    }
    Json out = Json::object();
    // readCommandLog accepts exactly this number, so the two must change together.
    out["replayVersion"] = 1;
    out["contentHash"] = log.contentHash;
    out["map"] = log.map;
    out["players"] = log.players;
    // Full 64-bit values travel as decimal text: JSON readers elsewhere may hold numbers as doubles.
    out["seed"] = std::to_string(log.seed);
    out["entries"] = std::move(entries);
    out["endTick"] = log.endTick;
    out["endHash"] = std::to_string(log.endHash);
    return dumpPretty(out);
}


// Accepts digits only: no sign, space or empty text, though leading zeros pass. At the limit,
// 1844674407370955161 followed by 5 is the largest value taken; followed by 6, the test before the
// multiplication refuses it.
std::optional<uint64_t> parseUint64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // A value past 2^64 - 1 is refused rather than wrapped: a wrapped seed replays another game.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::variant<CommandLog, std::string> readCommandLog(std::string_view text) {
    Diagnostics dropped;
    const std::optional<Json> parsed = parseJsonWithDiagnostics(text, dropped, "log");
    const Json* version = parsed && parsed->is_object() ? member(*parsed, "replayVersion") : nullptr;
    // Text that does not parse, a top level that is no object and another version all end in this
    // one message; the parser's own diagnostics are dropped.
    if (!version || *version != Json(1)) return std::string("not a command log (or a different version)");
    const Json& top = *parsed;

    const Json* map = member(top, "map");
    const Json* players = member(top, "players");
    const Json* seed = member(top, "seed");
    const Json* endTick = member(top, "endTick");
    const Json* endHash = member(top, "endHash");
    const Json* entries = member(top, "entries");
    // Each type test stands before the read that depends on it. The cap on players makes the later
    // cast to 32 bits lossless.
    if (!map || !map->is_string() || !isCount(players) ||
        players->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) || !seed ||
        !seed->is_string() || !isCount(endTick) || !endHash || !endHash->is_string() || !entries ||
        !entries->is_array())
        return std::string("broken command log header");

    CommandLog log;
    // The content hash is optional: a missing one, or one that is not a string, leaves the default
    // and does not fail the log.
    if (const Json* hash = member(top, "contentHash"); hash && hash->is_string())
        log.contentHash = hash->get<std::string>();
    log.map = map->get<std::string>();
    log.players = static_cast<int32_t>(players->get<uint64_t>());
    log.endTick = endTick->get<uint64_t>();
    const std::optional<uint64_t> seedValue = parseUint64(seed->get_ref<const std::string&>());
    const std::optional<uint64_t> hashValue = parseUint64(endHash->get_ref<const std::string&>());
    if (!seedValue || !hashValue) return std::string("broken seed or hash");
    log.seed = *seedValue;
    log.endHash = *hashValue;

    log.entries.reserve(entries->size());
    for (const Json& element : *entries) {
        CommandLogEntry entry;
        // The first bad entry ends the reading with its message, so a partly read log is never
        // returned.
        if (std::optional<std::string> error = readEntry(element, entry)) return std::move(*error);
        log.entries.push_back(std::move(entry));
    }
    return log;
}

std::variant<World, std::string> replayCommandLog(const CommandLog& log, const ContentDB& content) {
    NewGameResult made = World::newGame(content, log.map, static_cast<uint32_t>(log.players), log.seed);
    if (!made.world) return std::move(made.error);
    World& world = *made.world;
    std::size_t next = 0;
    while (true) {
        // Applies the entries of the current tick in recorded order. With entries at ticks 0, 0
        // and 2, the first two run before the first advance and the third waits until the world
        // reaches 2.
        for (; next < log.entries.size(); ++next) {
            const CommandLogEntry& entry = log.entries[next];
            if (entry.tick > world.tick) break;
            // The world cannot go back, so an entry at tick 3 after one at tick 5 ends the replay.
            if (entry.tick < world.tick) return std::string("log entries out of order");
            if (entry.join) {
                if (!world.addPlayer(content)) return "join failed at tick " + std::to_string(entry.tick);
                continue;
            }
            CommandCheck check;
            world.submit(content, entry.command, entry.player, &check);
            // A rejected command ends the replay at once, as everything after it would play out in
            // a different world.
            if (!check.ok)
                return "tick " + std::to_string(entry.tick) + ": command rejected (" + check.reason + ")";
        }
        // Tested after the entries, so commands given at endTick itself still take effect. Entries
        // beyond endTick are never reached and raise no error. The move is needed because world is
        // a reference, which a plain return would copy.
        if (world.tick >= log.endTick) return std::move(world);
        world.advanceTick(content);
    }
}

}  // namespace qm
