// Keys, typed text and the mouse become UI state here: the Escape ladder, the text fields and the keys
// every screen takes. Nothing is drawn or hit-tested: a click for the interface is only stored for the
// next overlay pass.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/game.h"
#include "ui/text_fields.h"

namespace qm::game {

namespace {

bool isKeyPress(const SDL_Event& event) { return event.type == SDL_KEYDOWN; }

// 1-9 on the main rows only; the keypad digits are left to the keys of actions.
int32_t digitOf(SDL_Keycode key) { return key >= SDLK_1 && key <= SDLK_9 ? static_cast<int32_t>(key - SDLK_0) : 0; }

}  // namespace

bool Game::isActionKey(const SDL_Event& event, KeyAction action) const {
    return isKeyPress(event) && event.key.keysym.sym == keyForAction(settings, action);
}

void Game::setDigit(int32_t digit) { pendingDigit = digit; }

void Game::updateHover(Vec2 canvasPos, std::optional<Vec2> worldPos) {
    pendingClick.x = canvasPos.x;
    pendingClick.y = canvasPos.y;
    if (isBusy()) {
        hoveredTile.reset();
        return;
    }
    const Vec2 point = worldPos.value_or(canvasPos);
    const auto x = static_cast<int32_t>(std::floor(point.x + camera.x));
    const auto y = static_cast<int32_t>(std::floor(point.y + camera.y));
    // Arithmetic shifts, so points left of or above the origin fall to the tile before it.
    hoveredTile = TilePos{(x + 2 * y) >> 6, (2 * y - x) >> 6};
}

void Game::handleEvent(const SDL_Event& event, Canvas& canvas) {
    const bool press = isKeyPress(event);
    const bool keyEvent = press || event.type == SDL_KEYUP;
    const SDL_Keycode key = keyEvent ? event.key.keysym.sym : 0;

    if (keyCapture >= 0 && press) {
        if (keyCapture < static_cast<int32_t>(kKeyActionCount)) settings.keys[static_cast<std::size_t>(keyCapture)] = key;
        keyCapture = -1;
        commitSettings();
        return;
    }
    if (keyEvent && key == keyForAction(settings, KeyAction::ShowLoot)) {
        showLoot = press;
        return;
    }
    // The chat line and the report dialog take every key while open: a letter typed there must not
    // also open a panel. Their text arrives through text input.
    if (chatOpen && press) return;
    if (reportOpen && press) return;
    if (screen != Screen::Playing && keyEvent && !(press && digitOf(key) != 0)) return;

    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        if (event.button.button == SDL_BUTTON_LEFT) leftButtonDown = event.type == SDL_MOUSEBUTTONDOWN;
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const auto x = static_cast<float>(event.motion.x);
        const auto y = static_cast<float>(event.motion.y);
        updateHover(canvas.windowToCanvas(x, y), canvas.windowToWorld(x, y));
        return;
    }
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.y > 0) pendingWheel += 1;
        if (event.wheel.y < 0) pendingWheel -= 1;
        return;
    }
    if (press && digitOf(key) != 0) {
        setDigit(digitOf(key));
        return;
    }
}

bool Game::handleEscape() {
    switch (screen) {
        case Screen::Credits:
        case Screen::Splash:
            screen = Screen::MainMenu;
            return true;
        case Screen::TheEnd:
            return true;
        case Screen::Intro:
            endIntro();
            return true;
        case Screen::MainMenu:
            if (adventuresOpen) {
                adventuresOpen = false;
                return true;
            }
            break;
        default:
            break;
    }
    if (keyCapture >= 0) {
        keyCapture = -1;
        return true;
    }
    if (chatOpen) {
        chatOpen = false;
        chatText.clear();
        return true;
    }
    if (screen == Screen::CharacterCreation) return true;
    if (screen == Screen::Achievements) {
        screen = achievementsFromMenu ? Screen::MainMenu : Screen::Paused;
        return true;
    }
    if (screen == Screen::Settings) {
        screen = settingsReturn;
        return true;
    }
    if (historyOpen) {
        historyOpen = false;
        return true;
    }
    if (dayPapersOpen) {
        dayPapersOpen = false;
        return true;
    }
    if (minigame || !taskToAssign.empty() || !taskToConfirm.empty()) {
        minigame.reset();
        taskToAssign.clear();
        taskToConfirm.clear();
        return true;
    }
    if (readerDoc) {
        readerDoc.reset();
        return true;
    }
    if (reportOpen) {
        // Thrown away: the note is not kept for the next report.
        reportOpen = false;
        reportNote.clear();
        return true;
    }
    if (world.trade && world.trade->player == localPlayer) {
        submitCommand(cmd::EndTrade{}, localPlayer);
        return true;
    }
    if (!openContainer.empty()) {
        submitCommand(cmd::Interact{openContainer}, localPlayer);
        openContainer.clear();
        return true;
    }
    if (perkChooserOpen) {
        perkChooserOpen = false;
        return true;
    }
    bool* panels[] = {&inventoryOpen, &journalOpen, &papersOpen, &directoryOpen, &booksOpen};
    const bool anyPanel =
        rangefinderTarget != 0 || std::any_of(std::begin(panels), std::end(panels), [](bool* open) { return *open; });
    if (!anyPanel) return false;
    for (bool* open : panels) *open = false;
    rangefinderTarget = 0;
    return true;
}

void Game::togglePause() {
    if (screen == Screen::MainMenu) return;
    screen = screen == Screen::Paused ? Screen::Playing : Screen::Paused;
    menuMessage.clear();
    pauseConfirm = false;
}

void Game::endIntro() {
    const bool opening = introFirst && cinematicIndex == -1;
    screen = introReturn;
    introReturn = Screen::Playing;
    introFirst = false;
    cinematicIndex = -1;
    if (opening) {
        creationName.clear();
        creationIdentityDone = false;
        screen = Screen::CharacterCreation;
    }
}

bool Game::creationNameActive() const {
    return screen == Screen::CharacterCreation && !creationIdentityDone && content.config.playerLook.askName;
}

void Game::textInput(std::string_view text) {
    if (chatOpen)
        appendToField(TextField::Chat, chatText, text);
    else if (reportOpen)
        appendToField(TextField::ReportNote, reportNote, text);
    else if (screen == Screen::MainMenu)
        appendToField(TextField::JoinText, joinText, text);
    else if (creationNameActive())
        appendToField(TextField::CreationName, creationName, text);
}

void Game::backspace() {
    if (chatOpen)
        eraseFromField(TextField::Chat, chatText);
    else if (reportOpen)
        eraseFromField(TextField::ReportNote, reportNote);
    else if (screen == Screen::MainMenu)
        eraseFromField(TextField::JoinText, joinText);
    else if (screen == Screen::CharacterCreation && !creationIdentityDone &&
             (!content.config.playerLook.groups.empty() || content.config.playerLook.askName))
        eraseFromField(TextField::CreationName, creationName);
}

}  // namespace qm::game
