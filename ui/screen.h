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

}  // namespace qm::game
