// The field tables of the records in config_ui.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_ui.h.
#pragma once

#include "content/schema/config_ui.h"

namespace qm {

// Row order here is the order in which the passes read and write the members, whatever their order
// in the struct. The colour rows name palette entries through refTo, while `font` is an id with no
// reference kind. The rows with omitDefault are those where empty has a meaning of its own, told
// in the help text: with `moneyUnit` empty, a number is followed by L. The help repeats the
// built-in wording by hand, so a change to a built-in word or to the 45 % of `frameDark` has to be
// made here as well.
inline constexpr auto kUiThemeFields = fields<UiTheme>(
    id("font", "Font", &UiTheme::font),
    id("text", "Text", &UiTheme::text, rules().refTo(RefKind::PaletteColor)),
    id("background", "Background", &UiTheme::background, rules().refTo(RefKind::PaletteColor)),
    id("frame", "Frame", &UiTheme::frame, rules().refTo(RefKind::PaletteColor)),
    id("frameDark", "Frame, dark", &UiTheme::frameDark,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp(
           "Headings on the frame, and the frame's dark edges. Empty: the frame at 45 %")),
    id("checkTag", "Check tag", &UiTheme::checkTag, rules().refTo(RefKind::PaletteColor)),
    id("worldTag", "World-state tag", &UiTheme::worldTag, rules().refTo(RefKind::PaletteColor)),
    id("hostileOutline", "Hostile outline", &UiTheme::hostileOutline, rules().refTo(RefKind::PaletteColor)),
    field("dash", "HUD layout", &UiTheme::dash,
          rules().omitDefault().withHelp(
              "Empty: the hauler's dash. yard: the salvage boss's (the tool, the log, the books, the crew's lights)")),
    field("talkLeft", "Conversation header", &UiTheme::talkLeft,
          rules().omitDefault().withHelp("Empty: the comm rig's SIGNAL and its bars. Else these words, between bolts")),
    field("talkRight", "Conversation plate", &UiTheme::talkRight,
          rules().omitDefault().withHelp("Empty: CH 04 . LIVE")),
    field("moneyName", "Money's name", &UiTheme::moneyName,
          rules().omitDefault().withHelp("What the carried water is called where it's money. Empty: Water")),
    field("moneyUnit", "Money's unit", &UiTheme::moneyUnit, rules().omitDefault().withHelp("After a number. Empty: L")),
    field("moneyNoun", "Money in a sentence", &UiTheme::moneyNoun,
          rules().omitDefault().withHelp("Empty: litres of water")),
    field("decorHint", "Where things can be set down", &UiTheme::decorHint,
          rules().omitDefault().withHelp(
              "Said in the pack where nothing can be. Empty: For the Mule, or the camp by it.")),
    field("notesTitle", "Tip note heading", &UiTheme::notesTitle, rules().omitDefault().withHelp("Empty: NOTES")),
    field("gameOverTitle", "Game over: across the screen", &UiTheme::gameOverTitle,
          rules().omitDefault().withHelp("Empty: YOU DIED")),
    field("gameOverLine", "Game over: the log's line", &UiTheme::gameOverLine,
          rules().omitDefault().withHelp("Empty: You died out here, like most people do.")));
// Overload resolution on the pointer's type picks the table. The pointer is unnamed and never
// read, so a null one of the right type will do. The return is a reference to the single inline
// table, not a copy, and its type is deduced, so this body must be seen before any call.
constexpr const auto& fieldTable(const UiTheme*) { return kUiThemeFields; }

}  // namespace qm
