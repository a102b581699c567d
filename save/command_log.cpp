#include "save/command_log.h"

#include "content/json_text.h"
#include "save/command_json.h"
#include "sim/state_hash.h"
#include "sim/world.h"

namespace qm {

void CommandLog::record(uint64_t tick, uint8_t player, const Command& command) {
    entries.push_back({tick, player, false, command});
}

void CommandLog::recordJoin(uint64_t tick) { entries.push_back({tick, 0, true, cmd::EndTurn{}}); }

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
        if (e.join)
            entry["join"] = true;
        else
            entry["command"] = commandToJson(e.command);
        entries.push_back(std::move(entry));
    }
    Json out = Json::object();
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

}  // namespace qm
