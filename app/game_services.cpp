// The session's operations that the screens, feedback, saving and co-op build on, in the form that the
// frame loop, start-up and the tick need: each keeps the session's state consistent so that the fuller
// forms can grow in place.
#include <SDL.h>

#include <filesystem>

#include "app/game.h"
#include "audio/audio.h"
#include "content/write/content_hash.h"
#include "net/relay.h"
#include "platform/platform.h"
#include "render/canvas.h"
#include "render/widgets.h"

namespace qm::game {

namespace {

constexpr std::size_t kMessageLogLines = 20;

void appendMessage(Game& game, std::string text) {
    game.messageLog.push_back(std::move(text));
    if (game.messageLog.size() > kMessageLogLines) game.messageLog.erase(game.messageLog.begin());
}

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

void Game::presentEvents(const std::vector<SimEvent>& events) {
    recordAnimations(*this, events);
    for (const SimEvent& event : events) {
        spawnEventEffects(event);
        showAttackEffects(event);
        if (const auto* flash = std::get_if<ev::Flash>(&event))
            screenFlash = {paletteColor(content, flash->color), nowMs(), flash->ms < 2 ? 1 : flash->ms};
    }
    autosaveAtRiskyMoments(*this, events);
}

void Game::followOthersTalk() {
    if (!world.conversation || world.conversation->player == localPlayer || cleanCapture) watchKey.clear();
}

void Game::recordTalkHistory() {
    if (!world.conversation || cleanCapture) historyKey.clear();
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

// ---- Co-op ----

std::optional<std::string> Game::startHosting(int32_t port, const std::string& relayBase,
                                              const std::string& relayCode) {
    clientSession.reset();
    hostSession = std::make_unique<net::HostSession>();
    hostSession->contentHash = computeContentHash(content);
    if (std::optional<std::string> error = hostSession->host->start(port, "0.0.0.0")) {
        if (relayBase.empty()) {
            hostSession.reset();
            return error;
        }
        appendMessage(*this, *error + ". Over the internet only.");
    } else {
        appendMessage(*this, "Hosting on port " + std::to_string(port) + ".");
    }
    if (!relayBase.empty()) {
        (void)relayCode;
        appendMessage(*this, "Asking the relay for a join code...");
    }
    return std::nullopt;
}

void Game::joinGame(const std::string& url) {
    hostSession.reset();
    clientSession = std::make_unique<net::ClientSession>();
    clientSession->contentHash = computeContentHash(content);
    clientSession->client->connect(url);
    appendMessage(*this, "Connecting to " + url + "...");
}

std::string Game::relayUrl() const {
    if (settings.relay_url == "off") return {};
    if (!settings.relay_url.empty()) return settings.relay_url;
    return std::string(net::kBuiltInRelayUrl);
}

void Game::hostTick() {
    hostSession->host->poll();
    // The step: every queued command in order, each validated again against the world as it now stands,
    // then one tick. Commands are recorded under the tick before the step.
    const uint64_t stepTick = world.tick;
    std::vector<net::PendingCommand> queue = std::move(hostSession->pending);
    hostSession->pending.clear();
    std::vector<SimEvent> events;
    for (const net::PendingCommand& p : queue) {
        CommandCheck check;
        std::vector<SimEvent> more = world.submit(content, p.command, p.player, &check);
        if (check.ok) {
            if (recording) commandLog.record(stepTick, p.player, p.command);
            events.insert(events.end(), more.begin(), more.end());
        } else if (p.player == localPlayer) {
            appendMessage(*this, "Can't: " + check.reason + ".");
        }
    }
    std::vector<SimEvent> ticked = world.advanceTick(content);
    events.insert(events.end(), ticked.begin(), ticked.end());
    presentEvents(events);
}

void Game::clientTick() {
    // A guest never ticks its world by itself: it moves only with the host's steps.
    clientSession->client->poll();
}

int32_t Game::playerCount() const {
    if (hostSession || (clientSession && clientSession->welcomed)) return static_cast<int32_t>(world.players.size());
    return 1;
}

}  // namespace qm::game
