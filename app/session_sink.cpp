#include "app/session_sink.h"

#include <SDL.h>

#include "app/game.h"
#include "net/session.h"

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
    view.aimedShots = aimedShots;
    view.pendingClick = pendingClick;
    view.cursorMode = cursorMode;
    view.caption = caption;
    view.captionTime = captionTime;
    view.yourTurnTime = yourTurnTime;
    view.placementMode = placementMode;
    view.placementItem = placementItem;
    view.placementMap = placementMap;
    view.placementFacing = placementFacing;
    view.placementRotateKey = keyForAction(settings, KeyAction::Rotate);
    view.hostPeers = hostSession ? hostSession->peers.size() : 0;
    view.chatText = chatText;
    // ---- panels ----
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
void GameSink::setAimedShots(bool on) { game_.aimedShots = on; }

void GameSink::appendLog(const std::string& text) { game_.messageLog.push_back(text); }

void GameSink::leavePlacement() { game_.leavePlacement(); }
// ---- panels ----
// ---- talk ----
// ---- screens ----
// ---- creation and intro ----

}  // namespace qm::game
