/*
 * Turns outside text into something fit for a single log line, by cutting it to a byte count and
 * spelling out its control bytes.
 */
#include "content/shown_text.h"

namespace qm {

std::string escapeControlBytes(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the `< 0x20`
        // test below; as unsigned it is 195 and goes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High four bits first, then the low four: 0x1b gives 1 and b, so \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string cutText(std::string_view text, std::size_t longest, std::size_t keep) {
    if (text.size() <= longest) return std::string(text);
    std::string out(text.substr(0, keep));
    out += "...";
    return out;
}

// 47 bytes and three dots make 50, so a cut reason is never longer than an uncut one. Each byte
// can grow to four when escaped, which bounds the result at 200.
std::string shownReason(std::string_view reason) { return escapeControlBytes(cutText(reason, 50, 47)); }

}  // namespace qm
