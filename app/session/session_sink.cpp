/*
 * Connects the screens to the game in both directions. Going out, Game builds a SessionView of its
 * state and keeps it for later callers, while GameFacts answers from the live game each time it is
 * asked. Coming back, requests arrive through the sinks: GameDoor holds the calls the five doors
 * share, and the sink classes after it add what one group of screens needs. Many requests go
 * straight to a Game method; others set its fields here, and there the order of the writes can
 * matter.
 */
#include "app/session/session_sink.h"

#include <SDL.h>

#include "app/session/game.h"
#include "app/session/screens_session.h"
#include "audio/audio.h"
#include "net/session.h"

namespace qm::game {

// Replaces the kept view, so a reference from an earlier call must not be used after this one.
const SessionView& Game::buildView(Canvas* canvas) {
    keptView.drop();
    // Must come before the view, whose initializer dereferences these facts.
    keptView.facts.emplace(*this);
    keptView.canvas = canvas;
    keptView.view.emplace(SessionView{
        .content = content,
        .world = world,
        .panels = panels,
        .localPlayer = coop.localPlayer,
        .screen = screen,
        .cleanCapture = capture.cleanCapture,
        .messageLog = messageLog,
        .talkHistory = talkFeed.talkHistory,
        .watchTranscript = talkFeed.watchTranscript,
        .replyVotes = talkFeed.replyVotes,
        .rangefinderTarget = popups.rangefinderTarget,
        .dashTop = hudDash.panelDashTop,
        .menuMessage = menus.menuMessage,
        .settings = settings,
        .facts = *keptView.facts,
        .atlas = canvas != nullptr ? spriteAtlas(*canvas) : nullptr,
    });
    return *keptView.view;
}

const SessionView& Game::frameView(Canvas& canvas) {
    // A view built without a canvas has no atlas, and a null canvas never matches, so the first
    // drawing call after one rebuilds it.
    if (!keptView.view || keptView.canvas != &canvas) return buildView(&canvas);
    return *keptView.view;
}

// Takes the kept view whatever canvas it was built for, so callers can't count on an atlas.
const SessionView& Game::sessionView() { return keptView.view ? *keptView.view : buildView(nullptr); }

uint64_t GameFacts::nowMs() const { return game_.nowMs(); }

uint64_t GameFacts::minigameSeed() const { return game_.minigameSeed(); }

bool GameFacts::busy() const { return game_.isBusy(); }

std::optional<TilePos> GameFacts::hoveredTile() const {
    // While the game is busy no tile counts as hovered, even if the game still holds one.
    return game_.isBusy() ? std::nullopt : game_.hoveredTile;
}

CoopFacts GameFacts::coop() const {
    // Filled by position: the two flags are both bools, so swapping them would compile and report
    // a host as a client.
    return {game_.coop.hostSession != nullptr, game_.coop.clientSession != nullptr, game_.coop.hostJoinCode,
            game_.joinCode.joinCodeCopiedAt};
}

bool GameFacts::hasSaveFolder() const { return game_.saveDir.has_value(); }

// These members are defined here, not in a header, so a new door type needs its own line among the
// instantiations below or its calls won't link.
template <class Door>
CommandCheck GameDoor<Door>::submit(const Command& command) {
    // The player is filled in here, so a screen can't submit a command for another slot.
    return game_.submitCommand(command, game_.coop.localPlayer);
}

template <class Door>
void GameDoor<Door>::play(const std::string& sound, float volume, float pan) {
    game_.playSound(sound, volume, pan);
}

template <class Door>
void GameDoor<Door>::logLine(const std::string& text) { game_.logLine(text); }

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

template <class Door>
void GameDoor<Door>::addCounter(const std::string& counter) { game_.achievements.addCounter(counter, 1); }

// One instantiation a door.
template class GameDoor<HudSink>;
template class GameDoor<StorySink>;
template class GameDoor<MenuSink>;
template class GameDoor<SideGameSink>;
template class GameDoor<PanelSink>;

// ---- hud ----
void GameHudSink::appendLog(const std::string& text) { game_.messageLog.push_back(text); }

// ---- panels ----
void GamePanelSink::dismiss(Popup popup) {
    switch (popup) {
        case Popup::Reader: game_.popups.readerDoc.reset(); break;
        // The rangefinder has no optional to reset; 0 is its "no target".
        case Popup::Rangefinder: game_.popups.rangefinderTarget = 0; break;
        case Popup::LevelUpNotice: game_.popups.levelUpNotice.reset(); break;
    }
}

void GamePanelSink::escape() { game_.handleEscape(); }

// Only enters the placement mode: no command is submitted yet, and the item and current map are
// noted for later.
void GamePanelSink::startPlacement(const std::string& item) {
    game_.placement.placementMode = true;
    game_.placement.placementItem = item;
    game_.placement.placementMap = game_.world.map;
    closePanel(game_.panels, PanelFlag::Inventory);
}

// Staged points go in one skill at a time. A refused raise is logged, and the staging is emptied
// either way.
void GamePanelSink::commitSkillRaises() { game_.commitSkillRaises(); }

void GamePanelSink::vote(int32_t choice) { game_.voteReply(choice); }

// ---- creation and intro ----

void GameStorySink::finishCreation() { game_.finishCharacterCreation(); }

void GameStorySink::voiceOver(const std::string& voice) {
    // Without an audio device object the line is skipped silently.
    if (game_.audio) game_.audio->playVoice(voice);
}

void GameStorySink::endIntro() { game_.endIntro(); }

// Sets the screen with no preparation, unlike the menus' showScreen below.
void GameStorySink::showScreen(Screen screen) { game_.screen = screen; }

// ---- menus ----
Screen GameMenuSink::newGame() {
    game_.startNewGame();
    // Read after the start, so the caller gets the screen that startNewGame left the game on.
    return game_.screen;
}

void GameMenuSink::continueFrom(const std::string& save) { game_.continueFrom(save); }

std::optional<std::string> GameMenuSink::saveGame(const std::string& name) { return game_.saveGame(name); }

void GameMenuSink::quit(QuitTo to) {
    if (to == QuitTo::Title)
        game_.leaveCoop(false);
    else
        game_.quitCode = 1;
}

void GameMenuSink::showScreen(Screen screen) {
    switch (screen) {
        case Screen::Settings: game_.openSettings(); break;
        case Screen::Achievements:
            // Has to be read before `screen` is overwritten below, or it would be true even when
            // coming from the pause menu.
            game_.achievementsScreen.achievementsFromMenu = game_.screen != Screen::Paused;
            game_.achievementsScreen.achievementScroll = 0;
            game_.screen = Screen::Achievements;
            break;
        case Screen::Intro:
            game_.intro.cinematicIndex = -1;
            game_.startIntro(Screen::MainMenu, false);
            break;
        default: game_.screen = screen; break;
    }
}

// Only hosting can return text, passed on from startHosting; the other requests return nothing,
// whatever their outcome.
std::optional<std::string> GameMenuSink::coop(Coop request, const std::string& typed) {
    switch (request) {
        // The same port that joinAddress adds to a typed host without one, so the two must change
        // together.
        case Coop::Host: return game_.startHosting(7777, game_.relayUrl(), "");
        case Coop::Join: game_.joinGame(joinAddress(typed, game_.relayUrl())); break;
        case Coop::PasteCode: game_.pasteJoinCode(); break;
        case Coop::CopyCode:
            SDL_SetClipboardText(game_.coop.hostJoinCode.c_str());
            // Screens see this time again through GameFacts::coop.
            game_.joinCode.joinCodeCopiedAt = game_.nowMs();
            break;
    }
    return std::nullopt;
}

void GameMenuSink::resetTips() {
    // Cleared before saveTips runs, so the save starts from an empty list.
    game_.tips.seenTips.clear();
    game_.saveTips();
    game_.tips.tipMask = 1;
}

// The qualifier is needed: a plain dismissTip would find this method, not the free function.
void GameMenuSink::dismissTip(const std::string& id) { game::dismissTip(game_, id); }

void GameMenuSink::commitSettings(const Settings& settings) {
    // Only the mumbling switch turns mumbling off, and it always stopped the mumble on air first.
    const bool mumblingOff = game_.settings.mumbling && !settings.mumbling;
    // Assigned after the comparison above, which needs the old switch, and before
    // Game::commitSettings, which is passed nothing and so relies on the stored settings.
    game_.settings = settings;
    if (mumblingOff && game_.audio) game_.audio->stopMumble();
    game_.commitSettings();
}

FieldReportResult GameMenuSink::endFieldReport(bool save) {
    if (save) return game_.writeFieldReport(game_.fieldReport.reportNote);
    // Discarding closes the report here and gives back a default result; saving leaves the rest to
    // writeFieldReport.
    game_.closeFieldReport();
    return {};
}

void GameMenuSink::drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                                    float height) {
    game_.drawUpdateBanner(canvas, style, input, width, height);
}

}  // namespace qm::game
