// The application record: lives from the init callback to the quit callback and owns the window, the
// audio engine, the canvas and the game session. Torn down in reverse order of the members: assets, the
// home mount, the session, the canvas, the audio engine, the window.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session/game.h"
#include "app/session/window.h"
#include "audio/audio.h"
#include "content/schema/config_adventures.h"
#include "render/canvas.h"

namespace qm {

class IContentSource;

// Where one game's data lives: a pack file (folder empty) or a data folder (pack empty).
struct DataMount {
    std::string pack;
    std::string folder;
    bool operator==(const DataMount&) const = default;
};

struct App {
    std::unique_ptr<Window> window;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Canvas> canvas;
    std::optional<game::Game> game;
    uint64_t lastTicksNs = 0;
    FramePacer pacer;
    bool restedThisFrame = false;
    DataMount home;
    std::shared_ptr<IContentSource> assets;  // the base game's; never replaced by an adventure switch
    int32_t players = 1;
    uint64_t seed = 1;
    bool interactive = false;

    // Where an adventure's data can be found: its pack beside the executable, else (only when the base
    // game runs from a folder) its folder below the base game's data folder.
    std::optional<DataMount> resolveAdventureFolder(const Adventure& adventure) const;
    // The ids of the current session's adventures whose data can be found, in configuration order.
    std::vector<std::string> availableAdventures() const;
    bool openAdventure(const std::string& id);
    // Replaces the running session by one built from the mount. Nothing of the running session, window or
    // audio is touched until the new content has loaded without errors and its session exists.
    bool reopenAdventure(const DataMount& mount, const std::string& fromTitle);
    // Sets the window icon from the asset source; a missing or broken icon is skipped.
    void setIcon(const IContentSource& source);
};

}  // namespace qm
