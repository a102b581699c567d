/*
 * Turns words into enumeration values through one shared template, with a plain function for each
 * type so that callers need no template.
 */
#include "content/command_words.h"

namespace qm {
namespace {
template <class E>
bool match(std::string_view word, E& out) {
    // Assigned only on a match, which is what keeps the caller's default.
    if (auto value = enumFromName<E>(word)) {
        out = *value;
        return true;
    }
    return false;
}
}  // namespace

bool shipActionFromName(std::string_view word, ShipAction& out) { return match(word, out); }
bool shipPartFromName(std::string_view word, ShipPart& out) { return match(word, out); }
bool tableActionFromName(std::string_view word, TableAction& out) { return match(word, out); }
bool facingFromName(std::string_view word, Facing& out) { return match(word, out); }

}  // namespace qm
