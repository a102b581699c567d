#include "app/session_sink.h"

#include <SDL.h>

#include "app/game.h"

namespace qm::game {

SessionView Game::sessionView(Canvas& canvas) {
    SessionView view{content, world, panels};
    view.localPlayer = localPlayer;
    view.nowMs = nowMs();
    view.screen = screen;
    view.busy = isBusy();
    view.hasSaveFolder = saveDir.has_value();
    view.scripted = scripted;
    view.cleanCapture = cleanCapture;
    view.hoveredTile = hoveredTile;
    view.atlas = spriteAtlas(canvas);
    view.coop.hosting = hostSession != nullptr;
    view.coop.guest = clientSession != nullptr;
    view.coop.joinCode = hostJoinCode;
    view.coop.joinCodeCopiedAt = joinCodeCopiedAt;
    view.coop.playerCount = playerCount();
    view.messageLog = messageLog;
    view.talkHistory = talkHistory;
    view.watchTranscript = watchTranscript;
    // ---- hud ----
    // ---- panels ----
    view.inventorySelection = inventorySelection;
    view.rangefinderTarget = rangefinderTarget;
    view.readerDoc = readerDoc ? &*readerDoc : nullptr;
    view.levelUpNotice = levelUpNotice ? &*levelUpNotice : nullptr;
    view.openContainer = openContainer;
    view.trackedQuest = trackedQuest;
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    return view;
}

CommandCheck GameSink::submit(const Command& command) { return game_.submitCommand(command, game_.localPlayer); }

void GameSink::play(const std::string& sound, float volume, float pan) { game_.playSound(sound, volume, pan); }

void GameSink::logLine(const std::string& text) { game_.logLine(text); }

void GameSink::open(PanelFlag panel) { openPanel(game_.panels, panel); }

void GameSink::close(PanelFlag panel) { closePanel(game_.panels, panel); }

void GameSink::toggle(PanelFlag panel) { game_.togglePanel(panel); }

void GameSink::tip(TipTrigger trigger) { game_.triggerTip(trigger); }

void GameSink::copyToClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

// ---- hud ----
// ---- panels ----
void GameSink::dismiss(Popup popup) {
    switch (popup) {
        case Popup::Reader: game_.readerDoc.reset(); break;
        case Popup::Rangefinder: game_.rangefinderTarget = 0; break;
        case Popup::LevelUpNotice: game_.levelUpNotice.reset(); break;
    }
}

void GameSink::escape() { game_.handleEscape(); }

void GameSink::selectInventory(int32_t row) { game_.inventorySelection = row; }

void GameSink::startPlacement(const std::string& item) {
    game_.placementMode = true;
    game_.placementItem = item;
    game_.placementMap = game_.world.map;
    game_.panels.inventoryOpen = false;
}

void GameSink::commitSkillRaises() { game_.commitSkillRaises(); }

void GameSink::trackQuest(const std::string& quest) { game_.trackedQuest = quest; }

void GameSink::panelTip(const std::string& text) { game_.panelTip = text; }

// ---- talk ----
// ---- screens ----
// ---- creation and intro ----

}  // namespace qm::game
