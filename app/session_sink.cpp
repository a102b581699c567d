#include "app/session_sink.h"

#include <SDL.h>

#include "app/game.h"
#include "audio/audio.h"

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
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    view.clockFrozen = frozenClock.has_value();
    view.hasAudio = audio != nullptr;
    view.creationBackground = creationBackground;
    view.creationPoints = creationPoints;
    view.creationTags = creationTags;
    view.creationLook = creationLook;
    view.creationTraits = creationTraits;
    view.creationName = creationName;
    view.creationHabits = creationHabits;
    view.creationIdentityDone = creationIdentityDone;
    view.cinematicIndex = cinematicIndex;
    view.introCard = introCard;
    view.introClockCard = introClockCard;
    view.introCardStart = introCardStart;
    view.voicedCard = voicedCard;
    view.introCapture = introCapture;
    view.endingSlides = endingSlides;
    view.endingSlide = endingSlide;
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
// ---- talk ----
// ---- screens ----
// ---- creation and intro ----

void GameSink::setCreationChoices(int32_t background, const std::vector<StatValue>& points,
                                  const std::vector<std::string>& tags, const std::vector<int32_t>& look,
                                  const std::vector<std::string>& traits) {
    game_.creationBackground = background;
    game_.creationPoints = points;
    game_.creationTags = tags;
    game_.creationLook = look;
    game_.creationTraits = traits;
}

void GameSink::setCreationStep(bool identityDone, bool habits) {
    game_.creationIdentityDone = identityDone;
    game_.creationHabits = habits;
}

void GameSink::finishCreation() { game_.finishCharacterCreation(); }

void GameSink::setIntroPlace(int32_t card, int32_t clockCard, uint64_t cardStartMs, int32_t voicedCard) {
    game_.introCard = card;
    game_.introClockCard = clockCard;
    game_.introCardStart = cardStartMs;
    game_.voicedCard = voicedCard;
}

void GameSink::voiceOver(const std::string& voice) {
    if (game_.audio) game_.audio->playVoice(voice);
}

void GameSink::endIntro() { game_.endIntro(); }

void GameSink::setEndingSlide(uint64_t slide) { game_.endingSlide = slide; }

void GameSink::showScreen(Screen screen) { game_.screen = screen; }

}  // namespace qm::game
