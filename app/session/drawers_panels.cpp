// The panels' drawers as the session calls them: each hands its drawer the frame's view, a sink of its own
// and the panel's state.
#include "app/session/game.h"
#include "app/session/session_sink.h"
#include "ui/panels/books.h"
#include "ui/panels/directory.h"
#include "ui/panels/inventory_panel.h"
#include "ui/panels/journal.h"
#include "ui/panels/papers.h"
#include "ui/panels/perk_chooser.h"
#include "ui/panels/rangefinder.h"
#include "ui/panels/reader.h"
#include "ui/panels/task_overlay.h"
#include "ui/panels/trade_loot_panels.h"

namespace qm::game {

// The explicit game:: matters in these forwards: inside a member function the plain name would
// find Game's own drawInventory first and hide the free drawer of the same name.
void Game::drawInventory(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawInventory(frameView(c), inventory, c, s, i, sink);
}

void Game::drawTrade(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawTrade(frameView(c), trade, c, s, i, sink);
}

void Game::drawLoot(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    const std::string container = popups.openContainer;  // a copy: the frame's, whatever a take closes
    game::drawLoot(frameView(c), loot, container, c, s, i, sink);
}

// Neither the input nor a sink is passed on, so nothing the player does on this panel reaches the
// session through this call.
void Game::drawDirectory(Canvas& c, const UiStyle& s) { game::drawDirectory(frameView(c), c, s, settings); }

void Game::drawRangefinder(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawRangefinder(frameView(c), c, s, i, sink);
}

void Game::drawReader(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    // Null tells the drawer that no document is open. Otherwise the pointer refers to the document
    // held in popups, not to a copy.
    const ReaderDoc* doc = popups.readerDoc ? &*popups.readerDoc : nullptr;
    // The drawer returns the rectangle, which is kept in popups so that code outside the drawer
    // can use it.
    popups.readerRect = game::drawReader(frameView(c), reader, doc, c, s, i, sink);
}

void Game::drawLedger(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawTownLedger(frameView(c), townLedger, c, s, i, sink);
}

void Game::drawWrits(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawWritsBoard(frameView(c), writsBoard, c, s, i, sink);
}

void Game::drawTask(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    // This is the same task state that startTask, showTestJob and a reply's minigame fill in.
    game::drawTask(frameView(c), popups.task, c, s, i, sink);
}

// Starting a task draws nothing and has no canvas at hand, so it asks for sessionView() where the
// drawers use frameView(c).
void Game::startTask(const std::string& instance, bool permission) {
    GamePanelSink sink(*this);
    game::startTask(sessionView(), popups.task, sink, instance, permission);
}

// A still picture of a job half done; whatever ran before is dropped.
void Game::showTestJob(const std::string& kind) {
    popups.task.minigame.reset();
    // The zero is the modifier, so neither skill nor attribute tilts the result, and the default
    // MinigameWords stands where a reply's game gets minigameWords() for its kind.
    popups.task.minigame.emplace(kind, "Test: " + kind, 0, 3, minigameSeed(), MinigameWords{});
    popups.task.minigame->presetResult(0.5f);
}

void Game::drawPerkChooser(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawPerkChooser(frameView(c), perkChooser, c, s, i, sink);
}

void Game::drawLevelUpNotice(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    // As with the reader's document, null means there is no notice at the moment.
    const LevelUpNotice* notice = popups.levelUpNotice ? &*popups.levelUpNotice : nullptr;
    game::drawLevelUpNotice(frameView(c), notice, c, s, i, sink);
}

void Game::drawPapers(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawPapers(frameView(c), papers, c, s, i, sink);
}

void Game::drawJournal(Canvas& c, const UiStyle& s, const UiInput& i) {
    // The journal gets no sink. The order of its entries is worked out by the session anew for
    // each draw and handed over as the last argument.
    game::drawJournal(frameView(c), journal, c, s, i, journalOrder());
}

}  // namespace qm::game
