// The player's settings (`settings.json` in the save folder). Reading never fails: anything missing,
// malformed or out of range falls back to the default or is clamped, so a hand-edited file can never stop
// the game from starting.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::game {

enum class KeyAction : uint8_t {
    Inventory, Character, Journal, EndTurn, Quicksave, Quickload, Report, Mute, Rotate, ShowLoot, History, Map,
    Ledger,
};
inline constexpr std::size_t kKeyActionCount = 13;

// What an action waits for: without it the action's key does nothing and its settings row is hidden.
enum class KeyNeeds : uint8_t { Nothing, Directory, Books };

// The actions' keys in the settings' order. What each key does, and where, is the session's (app/session/input.cpp).
struct KeyActionRow {
    KeyAction action;
    std::string_view id;
    std::string_view label;
    std::string_view defaultKey;  // an SDL key name
    KeyNeeds needs = KeyNeeds::Nothing;
};
inline constexpr std::array<KeyActionRow, kKeyActionCount> kKeyActions{{
    {KeyAction::Inventory, "inventory", "Inventory", "I"},
    {KeyAction::Character, "character", "Papers", "C"},
    {KeyAction::Journal, "journal", "Quest log", "J"},
    {KeyAction::EndTurn, "end_turn", "End turn", "Space"},
    {KeyAction::Quicksave, "quicksave", "Quicksave", "F5"},
    {KeyAction::Quickload, "quickload", "Quickload", "F9"},
    {KeyAction::Report, "report", "Field report", "F8"},
    {KeyAction::Mute, "mute", "Mute sound", "M"},
    {KeyAction::Rotate, "rotate", "Turn decor", "R"},
    {KeyAction::ShowLoot, "show_loot", "Show loot", "Tab"},
    {KeyAction::History, "history", "Talk history", "H"},
    {KeyAction::Map, "map", "Directory", "N", KeyNeeds::Directory},
    {KeyAction::Ledger, "ledger", "The books", "B", KeyNeeds::Books},
}};
static_assert(kKeyActions.size() == kKeyActionCount);

// Whether the action is there for a player: a world map with a directory, books to keep.
constexpr bool keyActionOffered(const KeyActionRow& row, bool directory, bool books) {
    return row.needs == KeyNeeds::Directory ? directory : row.needs == KeyNeeds::Books ? books : true;
}

struct Settings {
    int32_t master = 80;
    int32_t effects = 100;
    int32_t ambience = 70;
    int32_t voice = 100;
    int32_t music = 70;
    bool muted = false;
    bool crt = false;
    bool check_numbers = true;
    bool quest_markers = true;
    int32_t text_speed = 2;
    bool mumbling = true;
    int32_t mumble = 70;
    int32_t mumble_pace = 1;
    bool wide = true;
    bool fullscreen = false;
    int32_t windowScale = 2;
    int32_t windowW = 0;
    int32_t windowH = 0;
    bool vsync = true;
    std::string relay_url;
    std::array<int32_t, kKeyActionCount> keys{};  // SDL key codes; 0 = the action's default key

    void resetKeys() { keys.fill(0); }
    bool operator==(const Settings&) const = default;
};

// The bound key, else the action's default key.
int32_t keyForAction(const Settings& settings, KeyAction action);

Settings loadSettings(const std::string& path);
// True when the whole file was written; creates its folder when missing. The text goes to the path with
// ".tmp" appended and is renamed over the file; on failure the old file stays as it was (the temporary
// file may remain and is truncated by the next write).
bool saveSettings(const std::string& path, const Settings& settings);

}  // namespace qm::game
