// What a drawer (a screen, a panel, a HUD piece) may read of the session, and the one door through which it
// asks for anything to change. The session in app/ builds a SessionView once per frame and hands every drawer
// the same one with a sink of its own making; drawers never see the session itself, so "what may this panel
// read, what may it change" has one answer here.
//
// The sink is a door, not a queue: each request is carried out before the call returns, in the order asked,
// so a row drawn after a click already reads the world that click changed, and log lines and sounds land in
// the same frame (and in a capture's sound log) as they always have.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/commands.h"
#include "sim/world.h"
#include "ui/panel_table.h"
#include "ui/screen.h"
#include "ui/session_records.h"

namespace qm {
class SpriteAtlas;
}

namespace qm::game {

// What the panels show of a co-op session, nothing more.
struct CoopFacts {
    bool hosting = false;
    bool guest = false;        // joined a host
    std::string joinCode;      // the relay's code for this host, empty when none
    uint64_t joinCodeCopiedAt = 0;
    int32_t playerCount = 1;
};

struct SessionView {
    const ContentDB& content;
    const World& world;
    const OpenPanels& panels;
    uint8_t localPlayer = 0;
    uint64_t nowMs = 0;        // the session's clock: frozen in capture runs
    Screen screen = Screen::Playing;
    bool busy = false;         // the world does not take the local player's input now
    bool hasSaveFolder = false;
    bool scripted = false;
    bool cleanCapture = false;
    std::optional<TilePos> hoveredTile;
    const SpriteAtlas* atlas = nullptr;  // the session's sprite atlas for this canvas, or null
    CoopFacts coop;
    std::span<const std::string> messageLog;
    std::span<const TalkLine> talkHistory;
    std::span<const WatchLine> watchTranscript;
    // ---- hud ----
    // ---- panels ----
    int32_t inventorySelection = -1;  // the inventory's selected row, -1 the worn page
    int32_t rangefinderTarget = 0;    // the aimed shot's target entity, 0 none
    // The reader's paper and the level-up notice, null when none shows; a dismiss ends them.
    const ReaderDoc* readerDoc = nullptr;
    const LevelUpNotice* levelUpNotice = nullptr;
    std::string openContainer;  // the container the loot panel shows, empty none
    std::string trackedQuest;   // the quest the objectives follow first, empty none
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
};

// The drawer's only door to the session. Every call is carried out at once (see the banner above).
class CommandSink {
public:
    virtual ~CommandSink() = default;

    // A command of the local player, checked and (solo) applied before this returns; in co-op it is sent.
    virtual CommandCheck submit(const Command& command) = 0;
    virtual void play(const std::string& sound, float volume, float pan = 0.0f) = 0;
    // One line of the message log (which keeps its last 20).
    virtual void logLine(const std::string& text) = 0;
    // Through the panel table: `open` also closes what the panel's row closes; `toggle` is the key's and
    // the HUD button's toggle, guards, extras and sound included. Neither `open` nor `close` sounds.
    virtual void open(PanelFlag panel) = 0;
    virtual void close(PanelFlag panel) = 0;
    virtual void toggle(PanelFlag panel) = 0;
    virtual void tip(TipTrigger trigger) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    // ---- hud ----
    // ---- panels ----
    // What the session shows until told otherwise, ended as its own code ends it.
    enum class Popup : uint8_t { Reader, Rangefinder, LevelUpNotice };
    virtual void dismiss(Popup popup) = 0;
    // What the Esc key does now.
    virtual void escape() = 0;
    // The inventory's selected row (-1 the worn page).
    virtual void selectInventory(int32_t row) = 0;
    // The decoration in hand starts being set down on this map; the inventory closes.
    virtual void startPlacement(const std::string& item) = 0;
    // The papers' staged skill points, submitted one command a skill.
    virtual void commitSkillRaises() = 0;
    // The quest the objectives follow first; empty follows none.
    virtual void trackQuest(const std::string& quest) = 0;
    // The tooltip the overlay pass draws after this frame's panel.
    virtual void panelTip(const std::string& text) = 0;
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
};

}  // namespace qm::game
