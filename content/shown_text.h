// Outside text (a name from the command line, an address, a peer's reason, a save's id) as it may go into a
// message or the log: one line that no control byte can break or disguise.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// CR as \r, LF as \n, every other control byte (DEL among them) as \xNN; other bytes unchanged.
std::string escapeControlBytes(std::string_view text);

// `text` whole up to `longest` bytes; a longer one as its first `keep` bytes and "...".
std::string cutText(std::string_view text, std::size_t longest, std::size_t keep);

// A reason someone else gives (a peer, the relay) as a short line: over 50 bytes its first 47 and "...",
// then escaped. The cut comes first, so an escaped byte is never split and what is shown stays short.
std::string shownReason(std::string_view reason);

}  // namespace qm
