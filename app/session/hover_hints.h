// What the hover hint and the look text need beyond the session's own queries.
#pragma once
#include <array>
#include <string_view>

namespace qm {
struct ObjectTemplate;
}

namespace qm::game {

// A door, container, sign, bed, seat or task: an object a click or a hover means.
bool isInteractive(const ObjectTemplate& t);

// Words that make a sign something to read ("Read") rather than to look at ("Look").
inline constexpr std::array<std::string_view, 56> kReadingWords{
    "notice",  "board",    "sign",      "poster",      "placard",  "plaque",    "letter",   "note",
    "log",     "logbook",  "ledger",    "book",        "register", "manifest",  "list",     "roll",
    "menu",    "chart",    "map",       "deed",        "memo",     "report",    "file",     "record",
    "card",    "sheet",    "page",      "paper",       "slip",     "ticket",    "label",    "form",
    "warrant", "schedule", "timetable", "certificate", "receipt",  "diary",     "journal",  "notebook",
    "bulletin", "flyer",   "leaflet",   "pamphlet",    "tablet",   "headstone", "gravestone", "memorial",
    "calendar", "clipboard", "folder",  "dossier",     "telegram", "graffiti",  "banner",   "billboard"};

// "Read" when a word of the name (a trailing "s" dropped from words of 4 letters or more) is a reading
// word, else "Look".
std::string_view signVerb(std::string_view name);

}  // namespace qm::game
