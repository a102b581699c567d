/*
 * Joins the drawers to the session in both directions. sessionView gathers the session's state
 * into one view for them to read, and the doors turn their requests into calls on Game or writes
 * to its fields. These act at once on the same Game the view is filled from, so a change shows in
 * the next view built. Requests common to the doors are written once as template members; the rest
 * belong to a single door.
 */
#include "app/session_sink.h"

#include <SDL.h>

#include "app/game.h"
#include "app/screens_session.h"
#include "audio/audio.h"
#include "net/session.h"

namespace qm::game {

SessionView Game::sessionView(Canvas& canvas) { return sessionView(&canvas); }

// Works without a canvas too: the view then simply has no atlas. Some members are pointers into
// this Game (replyVotes, menuMessage, achievements), so the view must not outlive it. A new field
// that drawers should see has to be filled in here as well.
SessionView Game::sessionView(Canvas* canvas) {
    SessionView view{content, world, panels};
    view.localPlayer = localPlayer;
    view.nowMs = nowMs();
    view.minigameSeed = minigameSeed();
    view.screen = screen;
    view.busy = isBusy();
    view.hasSaveFolder = saveDir.has_value();
    view.scripted = scripted;
    view.cleanCapture = cleanCapture;
    // While the session is busy the hovered tile is left at the view's default, so the drawers get
    // no tile from the session.
    if (!view.busy) view.hoveredTile = hoveredTile;
    view.atlas = canvas != nullptr ? spriteAtlas(*canvas) : nullptr;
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
    view.dashTop = panelDashTop;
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
    // Only a host has peers to count; a guest or a solo game reports 0.
    view.hostPeers = hostSession ? hostSession->peers.size() : 0;
    view.chatText = chatText;
    // ---- panels ----
    view.rangefinderTarget = popups.rangefinderTarget;
    // ---- talk ----
    view.replyVotes = &replyVotes;
    // ---- screens ----
    view.menuMessage = &menuMessage;
    view.homeTitle = homeTitle;
    view.adventureIds = adventureIds;
    view.hasBooks = hasBooks();
    view.settings = settings;
    view.achievements = &achievements;
    view.reportNote = reportNote;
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

// These bodies are in a source file, not the header, so each door type needs an explicit
// instantiation below the last of them; without one, code that uses the door fails to link.
template <class Door>
CommandCheck GameDoor<Door>::submit(const Command& command) {
    // Commands go in under the local player's number, so a drawer cannot act for another player;
    // the check comes back for it to show a refusal.
    return game_.submitCommand(command, game_.localPlayer);
}

template <class Door>
void GameDoor<Door>::play(const std::string& sound, float volume, float pan) {
    game_.playSound(sound, volume, pan);
}

template <class Door>
void GameDoor<Door>::logLine(const std::string& text) { game_.logLine(text); }

// Opening and closing act on the panel flags directly, while toggle goes through
// Game::togglePanel; session rules added there do not reach these two.
template <class Door>
void GameDoor<Door>::open(PanelFlag panel) { openPanel(game_.panels, panel); }

template <class Door>
void GameDoor<Door>::close(PanelFlag panel) { closePanel(game_.panels, panel); }

template <class Door>
void GameDoor<Door>::toggle(PanelFlag panel) { game_.togglePanel(panel); }

template <class Door>
void GameDoor<Door>::tip(TipTrigger trigger) { game_.triggerTip(trigger); }

template <class Door>
void GameDoor<Door>::copyToClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

// Each call adds exactly one; a drawer that needs more has to call again.
template <class Door>
void GameDoor<Door>::addCounter(const std::string& counter) { game_.achievements.addCounter(counter, 1); }

// One instantiation a door.
template class GameDoor<CommandSink>;
template class GameDoor<PanelSink>;

// ---- hud ----
void GameSink::setAimedShots(bool on) { game_.aimedShots = on; }

// Pushes straight onto the message log, without passing through Game::logLine as the shared
// logLine request does.
void GameSink::appendLog(const std::string& text) { game_.messageLog.push_back(text); }

void GameSink::leavePlacement() { game_.leavePlacement(); }
// ---- panels ----
void GamePanelSink::dismiss(Popup popup) {
    // Each popup has its own empty state: the reader and the level-up notice are reset, while the
    // rangefinder is closed by a target of 0. There is no default branch, so a new Popup value
    // does nothing until it gets a case.
    switch (popup) {
        case Popup::Reader: game_.popups.readerDoc.reset(); break;
        case Popup::Rangefinder: game_.popups.rangefinderTarget = 0; break;
        case Popup::LevelUpNotice: game_.popups.levelUpNotice.reset(); break;
    }
}

void GamePanelSink::escape() { game_.handleEscape(); }

// Records the map as it is at this moment along with the item; sessionView passes both on to the
// drawers. The inventory panel is closed in the same step.
void GamePanelSink::startPlacement(const std::string& item) {
    game_.placementMode = true;
    game_.placementItem = item;
    game_.placementMap = game_.world.map;
    closePanel(game_.panels, PanelFlag::Inventory);
}

void GamePanelSink::commitSkillRaises() { game_.commitSkillRaises(); }

void GamePanelSink::vote(int32_t choice) { game_.voteReply(choice); }

// ---- screens ----
Screen GameSink::newGame() {
    // startNewGame settles which screen comes next, so the screen is read only after it returns.
    game_.startNewGame();
    return game_.screen;
}

void GameSink::continueFrom(const std::string& save) { game_.continueFrom(save); }

void GameSink::pasteJoinCode() { game_.pasteJoinCode(); }

std::optional<std::string> GameSink::saveGame(const std::string& name) { return game_.saveGame(name); }

std::optional<std::string> GameSink::hostCoop() { return game_.startHosting(7777, game_.relayUrl(), ""); }

// What the player typed is first turned into an address by joinAddress, with the relay's URL at
// hand, and only then joined.
void GameSink::joinCoop(const std::string& typed) { game_.joinGame(joinAddress(typed, game_.relayUrl())); }

void GameSink::leaveCoop() { game_.leaveCoop(false); }

// Leaves only an exit code on the session; nothing is shut down inside the call, so the drawer
// that asked can finish its work.
void GameSink::quit() { game_.quitCode = 1; }

void GameSink::showScreen(Screen screen) { game_.screen = screen; }

void GameSink::openSettings() { game_.openSettings(); }

void GameSink::openAchievements(bool fromMenu) {
    // Remembers where the screen was opened from and starts the list at the top, whatever the
    // scroll was last time.
    game_.achievementsScreen.achievementsFromMenu = fromMenu;
    game_.achievementsScreen.achievementScroll = 0;
    game_.screen = Screen::Achievements;
}

void GameSink::playIntro() {
    // Clears the cinematic index before the intro starts. The arguments make it return to the main
    // menu, with no character creation after it.
    game_.cinematicIndex = -1;
    game_.startIntro(Screen::MainMenu, false);
}

// Only notes the wish: an id is stored as the pending adventure, and no id asks for the home game.
// The content in use is not replaced during the call.
void GameSink::switchAdventure(const std::optional<std::string>& id) {
    if (id)
        game_.pendingAdventure = *id;
    else
        game_.goHome = true;
}

void GameSink::setMenuMessage(const std::string& text) { game_.menuMessage = text; }

void GameSink::resetTips() {
    // The list is emptied before it is saved, so the saved tips are cleared too. The mask then
    // keeps only bit 0, the trigger whose enum value is 0, as if no other had happened yet.
    game_.seenTips.clear();
    game_.saveTips();
    game_.tipMask = 1;
}

// The qualified name is needed: inside this class a plain dismissTip would find this member, not
// the free function that records and saves the tip.
void GameSink::dismissTip(const std::string& id) { game::dismissTip(game_, id); }

void GameSink::commitSettings(const Settings& settings) {
    // Only the mumbling switch turns mumbling off, and it always stopped the mumble on air first.
    const bool mumblingOff = game_.settings.mumbling && !settings.mumbling;
    // The old settings are overwritten here, so the comparison with them has to come before this
    // line.
    game_.settings = settings;
    if (mumblingOff && game_.audio) game_.audio->stopMumble();
    game_.commitSettings();
}

FieldReportResult GameSink::writeFieldReport(const std::string& note) { return game_.writeFieldReport(note); }

void GameSink::closeFieldReport() { game_.closeFieldReport(); }

// The time passed in goes back out through the view as joinCodeCopiedAt, so drawers can tell how
// long ago the code was copied.
void GameSink::copyJoinCode(uint64_t at) {
    SDL_SetClipboardText(game_.hostJoinCode.c_str());
    game_.joinCodeCopiedAt = at;
}

void GameSink::drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                                float height) {
    game_.drawUpdateBanner(canvas, style, input, width, height);
}

// ---- creation and intro ----

void GameSink::setCreationChoices(int32_t background, const std::vector<StatValue>& points,
                                  const std::vector<std::string>& tags, const std::vector<int32_t>& look,
                                  const std::vector<std::string>& traits) {
    // All five choices are replaced together and taken as given, with no check here; the next view
    // hands the same values back to the drawers.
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

// The intro's place is kept in the session, not in the drawer: these four values return in the
// next view, so a drawer must write back all of them when it moves on.
void GameSink::setIntroPlace(int32_t card, int32_t clockCard, uint64_t cardStartMs, int32_t voicedCard) {
    game_.introCard = card;
    game_.introClockCard = clockCard;
    game_.introCardStart = cardStartMs;
    game_.voicedCard = voicedCard;
}

void GameSink::voiceOver(const std::string& voice) {
    // Without an audio device object the request is dropped silently, and the intro goes on
    // unvoiced.
    if (game_.audio) game_.audio->playVoice(voice);
}

void GameSink::endIntro() { game_.endIntro(); }

void GameSink::setEndingSlide(uint64_t slide) { game_.endingSlide = slide; }

}  // namespace qm::game
