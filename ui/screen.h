// Which full screen is up. Every screen but `Playing` pauses a solo game.
#pragma once
#include <cstdint>

namespace qm::game {

enum class Screen : uint8_t {
    Playing = 0,
    MainMenu = 1,
    Paused = 2,
    CharacterCreation = 3,
    Intro = 4,
    Credits = 5,
    TheEnd = 6,
    Settings = 7,
    Splash = 8,
    Achievements = 9,
};

// The screens drawn on their own, with no world behind them (settings, achievements and the pause menu
// show the world).
constexpr bool isMenuScreen(Screen screen) {
    switch (screen) {
        case Screen::MainMenu:
        case Screen::CharacterCreation:
        case Screen::Intro:
        case Screen::Credits:
        case Screen::TheEnd:
        case Screen::Splash:
            return true;
        default:
            return false;
    }
}

}  // namespace qm::game
