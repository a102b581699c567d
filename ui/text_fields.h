// The typed text fields of the screens and their limits. Text arrives as the bytes of SDL text-input
// events; each field keeps only what it can hold, so a long paste or a stray key never grows a field
// past what its screen can draw or its peer accepts.
#pragma once
#include <string>
#include <string_view>

namespace qm::game {

enum class TextField : uint8_t {
    Chat,          // printable ASCII, fewer than 160 bytes
    ReportNote,    // any UTF-8, at most 2000 bytes; a piece that does not fit is dropped whole
    JoinText,      // letters, digits, '-', '.', ':', fewer than 40 bytes
    CreationName,  // printable ASCII without '{' or '}', no blank first, fewer than 20 bytes
};

// Appends what the field takes of the text. Bytes are tested one by one (the report note takes the
// whole text or none of it).
void appendToField(TextField field, std::string& value, std::string_view text);

// Removes the last byte; the report note loses its last UTF-8 character instead. An empty field stays empty.
void eraseFromField(TextField field, std::string& value);

}  // namespace qm::game
