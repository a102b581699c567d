// Stand-ins for session services whose own files are not written yet: each does the least until it is.
#include "app/game.h"

namespace qm::game {

// least form: drawLedger
void Game::drawLedger(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawWrits
void Game::drawWrits(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

}  // namespace qm::game
