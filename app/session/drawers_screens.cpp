// The session's menu screens, field report dialog and tip note, each drawn over this frame's view with the
// session's own sink.
#include "app/session/game.h"
#include "app/session/screens_session.h"
#include "app/session/session_sink.h"
#include "save/save_files.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/field_report.h"
#include "ui/screens/gambling_table.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/pause_menu.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/ship_battle.h"
#include "ui/screens/tips.h"

namespace qm::game {

namespace {

bool saveOnDisk(const Game& game, const std::string& name) {
    return game.saveDir && readSave(*game.saveDir, name).has_value();
}

}  // namespace

void Game::drawMainMenu(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameMenuSink sink(*this);
    // The saves are read only for the button column, once as it comes into view.
    if (screen == Screen::Credits || panels.adventuresOpen) {
        menus.titleSaves.reset();
    } else if (!menus.titleSaves) {
        menus.titleSaves = SaveSlots{saveOnDisk(*this, "autosave"), saveOnDisk(*this, "quicksave")};
    }
    game::drawMainMenu(frameView(c), menus, menus.titleSaves.value_or(SaveSlots{}), c, s, i, sink);
}

void Game::drawShipBattle(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSideGameSink sink(*this);
    game::drawShipBattle(frameView(c), shipScreen, c, s, i, sink);
}

void Game::drawGamblingTable(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSideGameSink sink(*this);
    game::drawGamblingTable(frameView(c), tableScreen, c, s, i, sink);
}

void Game::drawAdventures(Canvas& c, const UiStyle& s, const UiInput& i, float width, float height) {
    GameMenuSink sink(*this);
    game::drawAdventures(frameView(c), menus, c, s, i, width, height, sink);
}

void Game::drawPauseMenu(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameMenuSink sink(*this);
    if (!menus.pauseSaves) menus.pauseSaves = SaveSlots{false, saveOnDisk(*this, "quicksave")};
    game::drawPauseMenu(frameView(c), menus, *menus.pauseSaves, c, s, i, sink);
}

void Game::drawSettings(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameMenuSink sink(*this);
    game::drawSettings(frameView(c), settings, hasBooks(), settingsScreen, c, s, i, sink);
}

void Game::drawAchievements(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameMenuSink sink(*this);
    game::drawAchievements(frameView(c), achievementsScreen, achievements, c, s, i, sink);
}

void Game::drawFieldReportDialog(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameMenuSink sink(*this);
    game::drawFieldReportDialog(frameView(c), fieldReport, c, s, i, sink);
}

void Game::drawTipBox(Canvas& c, const Font* font, const UiInput& i) {
    // Tips start with the first note drawn; the tip shown is the one due after that.
    if (tips.tipMask == 0) triggerTip(TipTrigger::Start);
    GameMenuSink sink(*this);
    game::drawTipBox(frameView(c), tipOnShow(*this), c, font, i, sink);
}

}  // namespace qm::game
