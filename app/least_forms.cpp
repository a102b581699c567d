// Stand-ins for session services whose own files are not written yet: each does the least until it is.
#include "app/game.h"

namespace qm::game {

// least form: drawTask
void Game::drawTask(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawPerkChooser
void Game::drawPerkChooser(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawReader
void Game::drawReader(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawShipBattle
void Game::drawShipBattle(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawGamblingTable
void Game::drawGamblingTable(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawJournal
void Game::drawJournal(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawLedger
void Game::drawLedger(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawWrits
void Game::drawWrits(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawRangefinder
void Game::drawRangefinder(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawPapers
void Game::drawPapers(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawLevelUpNotice
void Game::drawLevelUpNotice(Canvas& /*canvas*/, const UiStyle& /*style*/, const UiInput& /*input*/) {}

// least form: drawDirectory
void Game::drawDirectory(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawBanners
void Game::drawBanners(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawLogBox
void Game::drawLogBox(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawStealthMeter
void Game::drawStealthMeter(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawPlayerTags
void Game::drawPlayerTags(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawJoinCode
void Game::drawJoinCode(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawPlacementMode
void Game::drawPlacementMode(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawGroupExit
void Game::drawGroupExit(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawSayLine
void Game::drawSayLine(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: drawCursorHint
void Game::drawCursorHint(Canvas& /*canvas*/, const UiStyle& /*style*/) {}

// least form: commitSkillRaises
void Game::commitSkillRaises() { pendingRaises.clear(); }

// least form: hudHitTest
bool hudHitTest(Vec2 point, float canvasHeight, const std::string& /*dash*/) {
    return point.y >= canvasHeight - 58.0f;
}

}  // namespace qm::game
