/*
 * Turns typed text into the address to join, trying it as a join code first.
 */
#include "app/session/screens_session.h"

#include "net/join_code.h"

namespace qm::game {

std::string joinAddress(const std::string& typed, const std::string& relayBase) {
    const std::string code = net::normalizeJoinCode(typed);
    if (!code.empty()) return relayBase + "/join/" + code;
    return "ws://" + typed + (typed.find(':') == std::string::npos ? ":7777" : "");
}

}  // namespace qm::game
