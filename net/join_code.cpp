#include "net/join_code.h"

#include <cctype>

namespace qm::net {

std::string normalizeJoinCode(std::string_view typed) {
    std::string digits;
    std::string letters;
    for (char ch : typed) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '.' || ch == ':') return {};
        if (std::isdigit(c))
            digits += ch;
        else if (std::isalpha(c))
            letters += static_cast<char>(std::toupper(c));
    }
    const std::string_view prefixLetters = kJoinCodePrefix.substr(0, kJoinCodePrefix.size() - 1);
    if (digits.size() != 4 || !(letters.empty() || letters == prefixLetters)) return {};
    return std::string(kJoinCodePrefix) + digits;
}

}  // namespace qm::net
