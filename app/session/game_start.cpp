// How play begins in a session: a new world and its first screen (the opening intro, character creation or
// play), the step after creation, continuing from a save, and the settings screen opened from anywhere.
#include "app/session/game.h"

namespace qm::game {

void Game::startNewGame() {
    const uint32_t count = players < 0 ? 0u : static_cast<uint32_t>(players);
    NewGameResult made = World::newGame(content, startMap, count, seed);
    if (!made.world) {
        menus.menuMessage = made.error;
        return;
    }
    world = std::move(*made.world);
    // What the panels and the animations held belongs to the old world.
    messageLog.clear();
    forgetWorldViews();
    if (recording) startRecording();
    screen = Screen::Playing;

    const Config& config = content.config;
    if (config.introFirst && !config.intro.empty() && !config.backgrounds.empty()) {
        intro.cinematicIndex = -1;
        startIntro(Screen::Playing, true);
    } else if (config.backgrounds.empty()) {
        afterCharacterCreation();
    } else {
        resetCharacterCreation();
    }
}

void Game::afterCharacterCreation() {
    // A refusal shown on the creation page stays with it.
    menus.menuMessage.clear();
    tips.tipMask = 0;
    triggerTip(TipTrigger::Start);
    const Config& config = content.config;
    if (!config.intro.empty() && !config.introFirst) {
        intro.cinematicIndex = -1;
        startIntro(Screen::Playing, false);
    } else {
        screen = Screen::Playing;
    }
}

void Game::enterCharacterCreation(bool skip) {
    if (!skip) {
        screen = Screen::CharacterCreation;
        return;
    }
    const Config& config = content.config;
    if (!config.introFirst) {
        afterCharacterCreation();
    } else if (!config.intro.empty()) {
        intro.cinematicIndex = -1;
        startIntro(Screen::Playing, false);
    } else {
        screen = Screen::Playing;
    }
}

void Game::resetCharacterCreation() {
    creation.startAgain();
    menus.menuMessage.clear();  // the main menu's message is not the creation page's
    screen = Screen::CharacterCreation;
}

void Game::continueFrom(const std::string& name) {
    if (const std::optional<std::string> error = loadGame(name))
        menus.menuMessage = *error;
    else
        screen = Screen::Playing;
}

void Game::openSettings() {
    if (screen != Screen::Settings) settingsScreen.settingsReturn = screen;
    settingsScreen.keyCapture = -1;
    screen = Screen::Settings;
}

}  // namespace qm::game
