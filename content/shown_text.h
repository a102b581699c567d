// Outside text (a name from the command line, an address) as it may go into a message or the log: one line
// that no control byte can break or disguise.
#pragma once
#include <string>
#include <string_view>

namespace qm {

// CR as \r, LF as \n, every other control byte (DEL among them) as \xNN; other bytes unchanged.
std::string escapeControlBytes(std::string_view text);

}  // namespace qm
