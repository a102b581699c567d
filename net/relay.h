// The relay: a WebSocket service outside this program that hands a host a join code and carries the
// frames of the guests who joined with it. The host talks to it in envelope frames keyed "t" (relay to
// host: "code", "open", "msg", "close"; host to relay: "to", "all"); NetHost turns them into ordinary
// transport events, and a relay guest is client id `kRelayIdBase` + its relay id.
#pragma once
#include <cstdint>
#include <string_view>

namespace qm::net {

inline constexpr int32_t kRelayIdBase = 1000;
// The largest relay id taken, so that `kRelayIdBase` + id fits an int32; frames naming others are ignored.
inline constexpr int64_t kMaxRelayId = INT32_MAX - kRelayIdBase;

// Where the relay lives when the player's settings name none: the build setting QUILLMAR_RELAY_URL, a
// ws:// URL ending in "/relay", or empty when the build has no relay.
extern const std::string_view kBuiltInRelayUrl;

}  // namespace qm::net
