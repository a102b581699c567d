/*
 * Reduces typed text to its ASCII digits and letters and rebuilds the canonical join code from
 * them, and holds the relay address set at build time.
 */
#include "net/join_code.h"

#include "net/relay.h"

#ifndef QM_RELAY_URL
#define QM_RELAY_URL ""
#endif

namespace qm::net {

const std::string_view kBuiltInRelayUrl = QM_RELAY_URL;

std::string normalizeJoinCode(std::string_view typed) {
    std::string digits;
    std::string letters;
    // ASCII only, whatever the locale: a byte of 128 or more is skipped like punctuation.
    for (const char ch : typed) {
        if (ch == '.' || ch == ':') return {};
        if (ch >= '0' && ch <= '9')
            digits += ch;
        else if (ch >= 'a' && ch <= 'z')
            letters += static_cast<char>(ch - 'a' + 'A');
        else if (ch >= 'A' && ch <= 'Z')
            letters += ch;
    }
    // The prefix without its hyphen, since `letters` holds only A to Z.
    const std::string_view prefixLetters = kJoinCodePrefix.substr(0, kJoinCodePrefix.size() - 1);
    // "quil 12-34" and plain "1234" both give "QUIL-1234"; "123" gives empty text.
    if (digits.size() != 4 || !(letters.empty() || letters == prefixLetters)) return {};
    return std::string(kJoinCodePrefix) + digits;
}

}  // namespace qm::net
