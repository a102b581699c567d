// The game session's handling of one co-op transport event, the piece of `hostTick` and `clientTick` that
// tests drive with events of their own.
#pragma once

namespace qm::net {
struct NetEvent;
}

namespace qm::game {

class Game;

// One event of the host's server or relay connection: a guest's frame, a guest gone, the relay's code or
// failure.
void takeHostEvent(Game& game, const net::NetEvent& event);
// One event of the guest's connection; false when it ended the guest session (the rest of that poll is
// then left unhandled).
bool takeGuestEvent(Game& game, const net::NetEvent& event);

}  // namespace qm::game
