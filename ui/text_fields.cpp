/*
 * Filters typed text into a field and takes characters back off its end. The report note is
 * handled first in both functions because it holds multi-byte UTF-8, while the other fields admit
 * only ASCII and can work byte by byte.
 */
#include "ui/text_fields.h"

#include <cstdint>

namespace qm::game {

namespace {

constexpr std::size_t kChatLimit = 160;
constexpr std::size_t kReportNoteLimit = 2000;
constexpr std::size_t kJoinTextLimit = 40;
constexpr std::size_t kCreationNameLimit = 20;

bool printable(unsigned char c) { return c >= 32 && c <= 126; }

bool joinCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
           c == ':';
}

}  // namespace

void appendToField(TextField field, std::string& value, std::string_view text) {
    if (field == TextField::ReportNote) {
        // Taking part of a piece could split a UTF-8 character. At 1990 bytes, a piece of 10 fits
        // and one of 11 is refused.
        if (value.size() + text.size() <= kReportNoteLimit) value += text;
        return;
    }
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (field) {
            case TextField::Chat:
                // The size is tested before the byte is added, so the field can reach exactly 160
                // bytes.
                if (printable(c) && value.size() < kChatLimit) value += ch;
                break;
            case TextField::JoinText:
                if (joinCharacter(c) && value.size() < kJoinTextLimit) value += ch;
                break;
            case TextField::CreationName:
                // Braces would read as placeholders wherever the name is put into a line of text.
                if (printable(c) && c != '{' && c != '}' && !(value.empty() && c == ' ') &&
                    value.size() < kCreationNameLimit)
                    value += ch;
                break;
            case TextField::ReportNote:
                break;
        }
    }
}

void eraseFromField(TextField field, std::string& value) {
    if (value.empty()) return;
    // Continuation bytes go first, then the lead byte: for C3 A9, A9 is popped by the loop and C3
    // after it.
    if (field == TextField::ReportNote) {
        while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.pop_back();
        if (!value.empty()) value.pop_back();
        return;
    }
    value.pop_back();
}

}  // namespace qm::game
