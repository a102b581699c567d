// Other adventures: where their data lives, which can be offered, and replacing the running session by one
// built from another data mount (and back home again).
#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/session/app.h"
#include "app/start/data_mount.h"
#include "app/session/save_folder.h"
#include "content/directory_vfs.h"
#include "net/session.h"
#include "platform/platform.h"
#include "qm_version.h"
#include "update/updater.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !ec;
}

}  // namespace

std::optional<DataMount> App::resolveAdventureFolder(const Adventure& adventure) const {
    if (!adventure.pack.empty()) {
        const std::string path = platform::basePath().value_or("") + adventure.pack;
        if (pathExists(platform::toPath(path))) return DataMount{path, ""};
    }
    if (!home.folder.empty() && !adventure.root.empty()) {
        const fs::path dir = (platform::toPath(home.folder) / platform::toPath(adventure.root)).lexically_normal();
        if (pathExists(dir / "config.json")) return DataMount{"", platform::fromPath(dir)};
    }
    return std::nullopt;
}

std::vector<std::string> App::availableAdventures() const {
    std::vector<std::string> ids;
    if (!game) return ids;
    for (const Adventure& adventure : game->content.config.adventures)
        if (resolveAdventureFolder(adventure)) ids.push_back(adventure.id);
    return ids;
}

bool App::openAdventure(const std::string& id) {
    if (!game) return false;
    const Adventure* entry = nullptr;
    for (const Adventure& adventure : game->content.config.adventures)
        if (adventure.id == id) {
            entry = &adventure;
            break;
        }
    if (!entry) return false;
    // The entry lives in the session that a successful reopen destroys.
    const std::string title = entry->title;
    const std::string fromTitle = game->content.config.game.title;
    const std::optional<DataMount> mount = resolveAdventureFolder(*entry);
    if (mount && reopenAdventure(*mount, fromTitle)) return true;
    game->menus.menuMessage = "Couldn't open " + title + ".";
    return false;
}

bool App::reopenAdventure(const DataMount& mount, const std::string& fromTitle) {
    std::optional<MountedData> data;
    if (!mount.pack.empty()) {
        data = mountPack(mount.pack);
        if (!data) {
            SDL_Log("can't read %s", mount.pack.c_str());
            return false;
        }
    } else if (!mount.folder.empty()) {
        data = mountFolder(mount.folder);
    } else {
        return false;
    }
    const std::shared_ptr<IContentSource> newAssets = data->assetSource();
    LoadedContent loaded = data->load();
    if (!logDiagnostics(loaded.diagnostics)) return false;
    const std::string startMap = loaded.content.config.startMap;
    std::variant<game::Game, std::string> made =
        game::createGame(std::move(loaded.content), startMap, players, seed, data->assetsPath());
    if (const std::string* error = std::get_if<std::string>(&made)) {
        SDL_Log("%s", error->c_str());
        return false;
    }

    // The swap. The old session only borrows the audio engine, so it goes first.
    game::Settings carried = game ? game->settings : game::Settings{};
    // A new game while recording starts a log of its own: the old one cannot replay into the new content.
    const bool recording = game && game->recording;
    // Only the home game's data names the update server, so its address follows every session.
    const std::string homeUpdateUrl = game ? game->homeUpdateUrl : std::string();
    game.reset();
    audio.reset();
    game.emplace(std::move(std::get<game::Game>(made)));
    if (recording) game->startRecording();
    if (data->pack) game->assets = newAssets;
    game->scripted = !interactive;
    game->homeData = mount == home;
    game->homeUpdateUrl = homeUpdateUrl;

    if (window) {
        SDL_SetWindowTitle(window->window, (game->content.config.game.title + " " + std::string(kVersion)).c_str());
        setIcon(*newAssets);
    }

    if (interactive) {
        audio = std::make_unique<Audio>();
        std::shared_ptr<IContentSource> sounds = newAssets;
        if (!fromTitle.empty() && assets) sounds = std::make_shared<platform::LayeredVfs>(newAssets, assets);
        if (audio->init(sounds, "sounds", "music"))
            game->setAudio(audio.get());
        else
            SDL_Log("no audio device: playing silent");
        if (std::optional<std::string> folder = game::saveFolder(game->content.config.game.saveFolder)) {
            const bool hadSettings = pathExists(platform::toPath(*folder) / "settings.json");
            game->saveDir = *folder;
            game->loadProfile();
            // The player's settings follow them into an adventure never played on this machine.
            if (!hadSettings) {
                game->settings = carried;
                game->commitSettings();
            }
        }
    }

    if (!fromTitle.empty())
        game->menus.homeTitle = fromTitle;
    else
        game->menus.adventureIds = availableAdventures();
    game->screen = game::Screen::MainMenu;
    return true;
}

void App::setIcon(const IContentSource& source) {
    if (!window) return;
    const std::optional<std::string> bytes = source.read("icon/quillmar_64.bmp");
    if (!bytes) return;
    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!icon) return;
    SDL_SetWindowIcon(window->window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace qm
