// Stand-ins for session services whose own files are not written yet: each does the least until it is.
#include "app/game.h"

namespace qm::game {

// least form: toggleLedger
void Game::toggleLedger() { booksOpen = !booksOpen; }

// least form: spawnEventEffects
void Game::spawnEventEffects(const SimEvent& /*event*/) {}

// least form: showAttackEffects
void Game::showAttackEffects(const SimEvent& /*event*/) {}

// least form: countAchievementEvents
void Game::countAchievementEvents(const std::vector<SimEvent>& /*events*/) {}

}  // namespace qm::game
