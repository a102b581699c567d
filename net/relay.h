// Where the relay server lives when the player's settings name none. A build setting: packagers point it
// at their own relay.
#pragma once
#include <string_view>

namespace qm::net {

#ifndef QM_RELAY_URL
#define QM_RELAY_URL "ws://127.0.0.1:7778/relay"
#endif
inline constexpr std::string_view kBuiltInRelayUrl = QM_RELAY_URL;

}  // namespace qm::net
