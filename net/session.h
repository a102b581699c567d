// The two sides of a co-op game. A host queues every player's commands for its next step; a guest waits
// for the host's welcome before it plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/transport.h"
#include "sim/commands.h"

namespace qm::net {

struct PendingCommand {
    uint8_t player = 0;
    Command command;
};

// A guest that joined the host's game, and the player slot it plays.
struct Peer {
    int32_t clientId = 0;
    uint8_t player = 0;
    // The host's log has said that this connection sent too many commands in one step.
    bool floodLogged = false;
    // Chat lines and suggestions taken from this connection since the last step, and whether it was sent
    // the world again since then: each answer costs every guest's step, so a flood must not multiply them.
    uint32_t saidThisStep = 0;
    bool resyncAnswered = false;
    // The host's log has heard of this connection saying too much, or asking for the world too often.
    bool talkFloodLogged = false;
    bool resyncFloodLogged = false;
};

// The commands one guest may queue for one step, and the chat lines and suggestions it may send in one
// step; a scripted run sends at most 81 commands at once.
inline constexpr std::size_t kCommandsPerStep = 100;

struct HostSession {
    std::string contentHash;
    std::vector<Peer> peers;
    std::vector<PendingCommand> pending;
    std::unique_ptr<NetHost> host = std::make_unique<NetHost>();

    // The slot of the first peer on that connection; nothing while it has not joined.
    std::optional<uint8_t> playerOf(int32_t clientId) const;
    // Drops every peer on that connection; its player slot stays in the world for the next guest.
    void forget(int32_t clientId);
};

struct ClientSession {
    std::string contentHash;
    uint8_t player = 0;
    bool welcomed = false;
    bool outOfSync = false;
    // A resync went out and no state has come back yet: one request per drift.
    bool resyncAsked = false;
    std::unique_ptr<NetClient> client = std::make_unique<NetClient>();
};

// {"type":"command","command":...} as compact JSON.
std::string commandMessage(const Command& command);

}  // namespace qm::net
