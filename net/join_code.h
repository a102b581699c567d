// Join codes handed out by the relay: "QUIL-" and four digits, however the player typed them.
#pragma once
#include <string>
#include <string_view>

namespace qm::net {

inline constexpr std::string_view kJoinCodePrefix = "QUIL-";

// The canonical code, or empty text when the text is no code (an address has a '.' or ':').
std::string normalizeJoinCode(std::string_view typed);

}  // namespace qm::net
