/*
 * Finds and drops peers by their connection, and wraps a command in the frame that
 * `handleGuestMessage` unpacks on the host.
 */
#include "net/session.h"

#include <algorithm>

#include "content/json_text.h"
#include "save/command_json.h"

namespace qm::net {

std::optional<uint8_t> HostSession::playerOf(int32_t clientId) const {
    for (const Peer& peer : peers)
        if (peer.clientId == clientId) return peer.player;
    return std::nullopt;
}

// Only the peer goes; commands it already queued stay in `pending`.
void HostSession::forget(int32_t clientId) {
    std::erase_if(peers, [clientId](const Peer& peer) { return peer.clientId == clientId; });
}

std::string commandMessage(const Command& command) {
    Json message = Json::object();
    message["type"] = "command";
    message["command"] = commandToJson(command);
    return dumpCompact(message);
}

}  // namespace qm::net
