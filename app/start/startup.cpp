// Start-up and teardown. Start-up runs in one fixed order; every way it can fail logs why and ends the
// program with failure, and nothing it built on its own stack outlives it except through the record.
#include "app/start/startup.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/session/app.h"
#include "app/start/data_mount.h"
#include "content/shown_text.h"
#include "app/session/options.h"
#include "app/session/save_folder.h"
#include "app/run/scripted_run.h"
#include "app/session/stop_signal.h"
#include "net/join_code.h"
#include "net/session.h"
#include "platform/platform.h"
#include "qm_version.h"
#include "update/launch.h"
#include "update/updater.h"

namespace qm {

namespace {

constexpr const char* kPackName = "quillmar.pak";

// A pack that is there but does not open is worth a word: without it the run would only say that no
// data folder was found.
std::optional<MountedData> tryPack(const std::string& path) {
    std::string why;
    if (std::optional<MountedData> pack = mountPack(path, &why)) return pack;
    std::error_code ec;
    if (std::filesystem::exists(platform::toPath(path), ec))
        SDL_Log("warning: can't read the pack %s: %s", path.c_str(), why.c_str());
    return std::nullopt;
}

// Without --root the pack beside the executable, then the one in the working folder; with --root, or
// when neither opens, the data folder.
std::optional<MountedData> mountHome(const Options& options) {
    if (options.root.empty()) {
        if (auto pack = tryPack(platform::basePath().value_or("") + kPackName)) return pack;
        if (auto pack = tryPack(kPackName)) return pack;
    }
    if (!options.root.empty()) return mountFolder(options.root);
    std::vector<std::string> candidates{"game-data", "../game-data"};
    const std::string devPath = QM_DEV_DATA_PATH;
    if (!devPath.empty()) candidates.push_back(devPath);
    if (std::optional<std::string> folder = platform::findDataFolder(candidates)) return mountFolder(*folder);
    return std::nullopt;
}

// Recording, co-op and the --save-dir profile belong to whichever session the run ends up playing, so
// they are set up again after an adventure switch replaced the first one.
void startRecording(game::Game& game, const Options& options) {
    if (!options.record.empty()) game.startRecording();
}

bool startCoop(game::Game& game, const Options& options) {
    if (options.hostPort > 0) {
        if (!options.relay.empty()) game.settings.relay_url = options.relay;
        const std::string relayBase = options.relay.empty() ? std::string() : game.relayUrl();
        if (std::optional<std::string> error = game.startHosting(options.hostPort, relayBase, options.relayCode)) {
            SDL_Log("%s", error->c_str());
            return false;
        }
    }
    if (!options.join.empty()) game.joinGame(options.join);
    if (!options.joinCode.empty()) {
        if (!options.relay.empty()) game.settings.relay_url = options.relay;
        game.joinGame(game.relayUrl() + "/join/" + net::normalizeJoinCode(options.joinCode));
    }
    return true;
}

void useSaveDir(game::Game& game, const Options& options) {
    if (options.saveDir.empty()) return;
    game.saveDir = options.saveDir;
    game.loadProfile();
}

// A guest plays the host's world, so only a run that joins nobody opens its own save; one that hosts
// opens it before guests can come in, and so waits for the save folder with its hosting.
bool loadsAtStart(bool interactive, const Options& options) {
    return interactive && !options.load.empty() && options.join.empty() && options.joinCode.empty();
}

// A save that doesn't load leaves the player at the title with the reason.
void loadAtStart(game::Game& game, const Options& options) {
    if (const std::optional<std::string> error = game.loadGame(options.load)) {
        SDL_Log("load failed: %s", error->c_str());
        game.screen = game::Screen::MainMenu;
        game.menus.menuMessage = *error;
        return;
    }
    game.screen = game::Screen::Playing;
}

}  // namespace

int reportUpdateProgress(game::Updater& updater) {
    for (;;) {
        const game::UpdateState state = updater.status().state;
        if (state != game::UpdateState::Checking && state != game::UpdateState::Downloading) break;
        SDL_Delay(100);
    }
    const game::UpdateStatus status = updater.status();
    // Before a manifest is read there is no version, and a state may have no message: the words that are
    // there stand one space apart, with none at the end. The version is the manifest's, so it is escaped
    // and stays on its one line.
    std::string line = game::updateStateWord(status.state);
    if (!status.version.empty()) line += " " + escapeControlBytes(status.version);
    if (!status.message.empty()) line += " " + status.message;
    SDL_Log("update: %s", line.c_str());
    return static_cast<int>(status.state);
}

AppResult consoleUpdate(const std::string& version) {
    game::Updater updater;
    updater.check(game::manifestUrl(""), version);
    auto state = static_cast<game::UpdateState>(reportUpdateProgress(updater));
    if (state == game::UpdateState::Available) {
        updater.download();
        state = static_cast<game::UpdateState>(reportUpdateProgress(updater));
        if (state == game::UpdateState::Ready) {
            SDL_Log("update: unpacked to %s", platform::fromPath(updater.unpackedFolder()).c_str());
            if (updater.install(false))
                SDL_Log("update: in place in %s", platform::fromPath(game::installFolder()).c_str());
            else
                reportUpdateProgress(updater);
        }
    }
    state = updater.status().state;
    return state == game::UpdateState::UpToDate || state == game::UpdateState::Ready ? AppResult::Success
                                                                                     : AppResult::Failure;
}

AppResult appInit(void** state, int argc, char** argv) {
    *state = nullptr;

    // 1. Options.
    CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv, argv + argc));
    for (const std::string& line : parsed.messages) SDL_Log("%s", line.c_str());
    if (!parsed.options) return AppResult::Failure;
    Options options = std::move(*parsed.options);
    const bool interactive = options.ticks < 0;
    if (interactive && hasStepsOrExpectations(options))
        SDL_Log("steps and expectations are only carried out by a scripted run (--ticks N)");
    if (!interactive) catchStopSignals();

    // 2. What an earlier self-update left behind.
    {
        const std::string note = game::tidyInstallFolder(platform::exeFolder());
        if (!note.empty()) SDL_Log("%s", note.c_str());
    }

    // 3. Console self-update.
    if (!options.updateTest.empty()) return consoleUpdate(options.updateTest);

    // 4. SDL.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return AppResult::Failure;
    }
    // SDL2 turns text input on by itself with desktop drivers; only an interactive run wants it.
    SDL_StopTextInput();

    // 5. Data mount.
    std::optional<MountedData> mounted = mountHome(options);
    if (!mounted) {
        SDL_Log("no game-data folder found; pass --root");
        return AppResult::Failure;
    }

    // 6. Asset source.
    std::shared_ptr<IContentSource> assets = mounted->assetSource();

    // 7. Content.
    LoadedContent loaded = mounted->load();
    if (!logDiagnostics(loaded.diagnostics)) return AppResult::Failure;

    // 8. Start map. 9. Seed.
    const std::string startMap = options.map.empty() ? loaded.content.config.startMap : options.map;
    if (interactive && !options.seedGiven) options.seed = platform::clockSeed();

    // 10. Game session.
    const std::string title = loaded.content.config.game.title;
    std::variant<game::Game, std::string> made = game::createGame(std::move(loaded.content), startMap,
                                                                  options.players, options.seed,
                                                                  mounted->assetsPath());
    if (const std::string* error = std::get_if<std::string>(&made)) {
        SDL_Log("%s", error->c_str());
        return AppResult::Failure;
    }

    // 11. Window.
    auto window = createWindow(title + " " + std::string(kVersion), options.windowWidth, options.windowHeight,
                               options.renderer, true);
    if (const std::string* error = std::get_if<std::string>(&window)) {
        SDL_Log("%s", error->c_str());
        return AppResult::Failure;
    }

    // 12. The application record.
    auto app = std::make_unique<App>();
    app->window = std::move(std::get<std::unique_ptr<Window>>(window));
    app->home = mounted->pack ? DataMount{mounted->packPath, ""} : DataMount{"", mounted->dataFolder};
    app->assets = assets;
    app->players = options.players;
    app->seed = options.seed;
    app->interactive = interactive;

    // 13. Icon.
    app->setIcon(*assets);

    // 14. Canvas.
    app->canvas = std::make_unique<Canvas>(app->window->renderer, 640, 360, true);
    if (!app->canvas->hasTexture()) {
        SDL_Log("canvas texture: %s", SDL_GetError());
        return AppResult::Failure;
    }

    // 15. The session into the record.
    app->game.emplace(std::move(std::get<game::Game>(made)));
    game::Game& game = *app->game;
    if (mounted->pack) game.assets = assets;
    game.scripted = !interactive;
    game.homeUpdateUrl = game.content.config.game.updateUrl;

    // 16. Adventures.
    game.menus.adventureIds = app->availableAdventures();

    // 17. Recording. 18. Co-op.
    startRecording(game, options);
    const bool loadFirst = loadsAtStart(interactive, options);
    if (!loadFirst && !startCoop(game, options)) return AppResult::Failure;

    // 19. Splash.
    if (interactive && options.hostPort == 0 && options.join.empty() && options.joinCode.empty() &&
        options.load.empty())
        game.startSplash();

    // 20. Text input and audio.
    if (interactive) {
        SDL_StartTextInput();
        app->audio = std::make_unique<Audio>();
        if (app->audio->init(assets, "sounds", "music"))
            game.setAudio(app->audio.get());
        else
            SDL_Log("no audio device: playing silent");
    }

    // 21. Save folder and profile.
    if (!options.saveDir.empty()) {
        useSaveDir(game, options);
    } else if (interactive) {
        game.saveDir = game::saveFolder(game.content.config.game.saveFolder);
        game.loadProfile();
    }
    if (loadFirst && options.adventure.empty()) {
        loadAtStart(game, options);
        if (!startCoop(game, options)) return AppResult::Failure;
    }

    // 22. Clock.
    app->lastTicksNs = platform::ticksNs();
    app->pacer.shownNs = app->lastTicksNs;

    // 23. Adventure.
    if (!options.adventure.empty()) {
        if (!app->openAdventure(options.adventure)) {
            SDL_Log("couldn't open the adventure %s", escapeControlBytes(options.adventure).c_str());
            return AppResult::Failure;
        }
        if (options.goHome && !app->reopenAdventure(app->home, "")) return AppResult::Failure;
        startRecording(*app->game, options);
        if (loadFirst) {
            useSaveDir(*app->game, options);
            loadAtStart(*app->game, options);
        }
        if (!startCoop(*app->game, options)) return AppResult::Failure;
        if (!loadFirst) useSaveDir(*app->game, options);
    }

    // 24. Hand-off.
    App* record = app.release();
    *state = record;
    if (!interactive) return runScripted(*record, options);
    return AppResult::Continue;
}

void appQuit(void* state, AppResult /*result*/) { delete static_cast<App*>(state); }

}  // namespace qm
