// The session's operations that the screens, feedback, saving and co-op build on, in the form that the
// frame loop, start-up and the tick need: each keeps the session's state consistent so that the fuller
// forms can grow in place.
#include <SDL.h>

#include <filesystem>

#include "app/game.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "render/canvas.h"
#include "render/widgets.h"

namespace qm::game {

namespace {

std::string joinPath(const std::string& folder, const char* name) {
    return platform::fromPath(platform::toPath(folder) / name);
}

}  // namespace

// ---- Feedback ----

void Game::playSound(const std::string& id, float volume, float pan) {
    if (id.empty()) return;
    if (frozenClock) soundLog.push_back({*frozenClock, id, volume});
    if (audio != nullptr) audio->playEffect(id, volume, pan);
}

// ---- Screens and input ----

void Game::startSplash() {
    screen = Screen::Splash;
    splashStartMs = nowMs();
}

// ---- Settings and profile ----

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
