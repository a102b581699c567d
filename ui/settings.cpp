/*
 * Turns the settings struct into JSON text and back, and resolves which key an action uses.
 * Loading starts from the struct's defaults and overwrites a member only when the file holds a
 * usable value under its name, so a partial file gives a mix of both. Saving writes the members
 * under the same names the loader looks up, so a new setting needs a line on both sides.
 */
#include "ui/settings.h"

#include <SDL.h>

#include <algorithm>

#include "content/json_text.h"
#include "ui/user_files.h"

namespace qm::game {

namespace {

// Yields nothing for a missing key, a fraction or a string. An unsigned value above INT64_MAX
// becomes INT64_MAX instead of wrapping negative, so a later clamp takes it to the upper limit.
std::optional<int64_t> integerAt(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    return it->get<int64_t>();
}

// Clamps in 64 bits before narrowing: a master of 5000000000 becomes 100, where narrowing first
// would give an unrelated number. Without an integer, `out` keeps its default.
void readClamped(const Json& object, const char* key, int32_t& out, int64_t lo, int64_t hi) {
    if (auto v = integerAt(object, key)) out = static_cast<int32_t>(std::clamp(*v, lo, hi));
}

void readBool(const Json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

int32_t keyForAction(const Settings& settings, KeyAction action) {
    // The enum value indexes both the keys and kKeyActions, so the table's rows must stay in enum
    // order.
    const auto index = static_cast<std::size_t>(action);
    if (settings.keys[index] != 0) return settings.keys[index];
    return SDL_GetKeyFromName(std::string(kKeyActions[index].defaultKey).c_str());
}

Settings loadSettings(const std::string& path) {
    Settings s;
    const std::optional<Json> read = readUserJson(path);
    if (!read || !read->is_object()) return s;
    const Json& j = *read;
    for (auto [key, member] : {std::pair{"master", &s.master}, {"effects", &s.effects}, {"ambience", &s.ambience},
                               {"voice", &s.voice}, {"music", &s.music}, {"mumble", &s.mumble}})
        readClamped(j, key, *member, 0, 100);
    for (auto [key, member] : {std::pair{"mumbling", &s.mumbling}, {"fullscreen", &s.fullscreen},
                               {"vsync", &s.vsync}, {"muted", &s.muted}, {"crt", &s.crt},
                               {"check_numbers", &s.check_numbers}, {"quest_markers", &s.quest_markers},
                               {"wide", &s.wide}})
        readBool(j, key, *member);
    readClamped(j, "mumble_pace", s.mumble_pace, 0, 2);
    readClamped(j, "text_speed", s.text_speed, 0, 3);
    readClamped(j, "windowScale", s.windowScale, 1, 6);
    readClamped(j, "windowW", s.windowW, 0, 7680);
    readClamped(j, "windowH", s.windowH, 0, 4320);
    // The size counts only as a pair: 1280 by 300 resets both to 0, since the height is under 360.
    if (s.windowW < 640 || s.windowH < 360) s.windowW = s.windowH = 0;
    if (auto it = j.find("relay_url"); it != j.end() && it->is_string()) s.relay_url = it->get<std::string>();
    if (auto it = j.find("keys"); it != j.end() && it->is_object()) {
        for (const KeyActionRow& row : kKeyActions) {
            auto k = it->find(std::string(row.id));
            if (k == it->end() || !k->is_string()) continue;
            const SDL_Keycode code = SDL_GetKeyFromName(k->get<std::string>().c_str());
            // SDL answers 0 for a name it doesn't know, so the action stays on its default key.
            if (code != 0) s.keys[static_cast<std::size_t>(row.action)] = code;
        }
    }
    return s;
}

bool saveSettings(const std::string& path, const Settings& s) {
    Json j = Json::object();
    j["master"] = s.master;
    j["effects"] = s.effects;
    j["ambience"] = s.ambience;
    j["voice"] = s.voice;
    j["music"] = s.music;
    j["fullscreen"] = s.fullscreen;
    j["windowScale"] = s.windowScale;
    j["windowW"] = s.windowW;
    j["windowH"] = s.windowH;
    j["vsync"] = s.vsync;
    j["muted"] = s.muted;
    j["crt"] = s.crt;
    j["check_numbers"] = s.check_numbers;
    j["quest_markers"] = s.quest_markers;
    j["text_speed"] = s.text_speed;
    j["mumbling"] = s.mumbling;
    j["mumble"] = s.mumble;
    j["mumble_pace"] = s.mumble_pace;
    j["relay_url"] = s.relay_url;
    j["wide"] = s.wide;
    Json keys = Json::object();
    // Writes the key in effect, not the stored 0: an unbound inventory action is saved as "I" and
    // loads back as an explicit binding.
    for (const KeyActionRow& row : kKeyActions) keys[std::string(row.id)] = SDL_GetKeyName(keyForAction(s, row.action));
    j["keys"] = std::move(keys);
    // Replaced whole, so a crash or a full disk mid-write leaves the old settings instead of a cut file that
    // would read back as the defaults.
    return replaceFileText(path, dumpPretty(j));
}

}  // namespace qm::game
