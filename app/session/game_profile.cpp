// The player's profile in the save folder: the settings and the achievements read when a session starts,
// and the settings written whenever one changes. A session without a save folder reads and writes neither.
#include <filesystem>

#include "app/session/game.h"
#include "platform/platform.h"

namespace qm::game {

namespace {

std::string joinPath(const std::string& folder, const char* name) {
    return platform::fromPath(platform::toPath(folder) / name);
}

}  // namespace

void Game::loadProfile() {
    if (!saveDir) return;
    const std::string settingsPath = joinPath(*saveDir, "settings.json");
    std::error_code ec;
    const bool exists = std::filesystem::exists(platform::toPath(settingsPath), ec) && !ec;
    settings = loadSettings(settingsPath);
    // A first start goes fullscreen.
    if (!exists) settings.fullscreen = true;
    settingsChanged = true;
    achievementsPath = joinPath(*saveDir, "achievements.json");
    achievements = loadAchievementProgress(achievementsPath);
}

void Game::commitSettings() {
    settingsChanged = true;
    if (saveDir) saveSettings(joinPath(*saveDir, "settings.json"), settings);
}

}  // namespace qm::game
