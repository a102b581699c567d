/*
 * Turns achievement progress into a JSON object and back; the loader checks `unlocked`, `counters`
 * and each entry within them separately, so a malformed one is dropped without losing the rest.
 */
#include "ui/achievements.h"


#include "content/json_text.h"
#include "platform/platform.h"
#include "ui/user_files.h"

namespace qm::game {

AchievementProgress loadAchievementProgress(const std::string& path) {
    AchievementProgress progress;
    const std::optional<Json> j = readUserJson(path);
    if (!j || !j->is_object()) return progress;
    if (auto u = j->find("unlocked"); u != j->end() && u->is_object()) {
        for (auto it = u->begin(); it != u->end(); ++it)
            if (it.value().is_string()) progress.unlocked[it.key()] = it.value().get<std::string>();
    }
    if (auto c = j->find("counters"); c != j->end() && c->is_object()) {
        for (auto it = c->begin(); it != c->end(); ++it) {
            const Json& v = it.value();
            // True for signed and unsigned integers alike; a 3.0 is a float, so it is skipped and
            // that counter reads as 0.
            if (!v.is_number_integer()) continue;
            int64_t n = 0;
            if (v.is_number_unsigned()) {
                const uint64_t u = v.get<uint64_t>();
                // A bare cast would make 9223372036854775808 negative, and the clamp below would
                // reset it to 0; capped, it loads as 9223372036854775807.
                n = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
            } else {
                n = v.get<int64_t>();
            }
            progress.counters[it.key()] = n < 0 ? 0 : n;
        }
    }
    return progress;
}

bool saveAchievementProgress(const std::string& path, const AchievementProgress& progress) {
    Json j = Json::object();
    j["schemaVersion"] = 1;
    Json unlocked = Json::object();
    for (const auto& [id, date] : progress.unlocked) unlocked[id] = date;
    j["unlocked"] = std::move(unlocked);
    Json counters = Json::object();
    for (const auto& [name, value] : progress.counters) counters[name] = value;
    j["counters"] = std::move(counters);
    // With `replace`, invalid UTF-8 in a name or date becomes U+FFFD; the default handler would
    // throw.
    return replaceFileText(path, j.dump(1, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace qm::game
