// Saving, autosaving and loading in the game session: when each is allowed, what is reported, and what of
// the session belongs to the world a load replaces.
#include <SDL.h>

#include <cstdio>

#include "app/session/game.h"
#include "content/shown_text.h"
#include "content/write/content_hash.h"
#include "net/session.h"
#include "platform/platform.h"
#include "save/save_document.h"
#include "save/save_files.h"

namespace qm::game {

namespace {

// Moves the world to and from named saves. Both manual saves and autosaves end in saveGame, while
// autosave adds its own waiting rules and a backup of the previous file. loadGame replaces the
// world only once the new one has been read in full, then calls forgetWorldViews to drop what
// referred to the old one. saveGame and loadGame return an error text, and an empty optional means
// success.
void appendMessage(Game& game, std::string text) {
    game.messageLog.push_back(std::move(text));
    if (game.messageLog.size() > Game::kMessageLogLines) game.messageLog.erase(game.messageLog.begin());
}

// Zero-padded, as in "2031-03-07 09:05"; empty when the local time can't be read.
std::string savedAtNow() {
    const std::optional<platform::LocalTime> t = platform::localTime();
    if (!t) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t->year, t->month, t->day, t->hour, t->minute);
    return text;
}

}  // namespace

std::optional<std::string> Game::saveGame(const std::string& name) {
    if (!saveDir) return "no save storage";
    if (coop.clientSession) return "in co-op the host keeps the save";
    if (world.battle) return "not during a fight";
    // Both lists are dropped before the write, so they are rebuilt even after a write that fails.
    menus.titleSaves.reset();
    menus.pauseSaves.reset();
    return writeSave(*saveDir, name, makeSaveFile(world, content, contentHashForSaves(), savedAtNow()));
}

// Computed on first use and then kept. If content changes while keptContentHash is set, later
// saves still carry the earlier hash.
const std::string& Game::contentHashForSaves() {
    if (!keptContentHash) keptContentHash = computeContentHash(content);
    return *keptContentHash;
}

void Game::autosave() {
    if (!saveDir || coop.clientSession || world.gameOver) return;
    // A busy moment postpones the autosave instead of dropping it. Conversations and trades hold
    // back only autosaves; saveGame itself refuses just the fight.
    if (world.battle || world.conversation || world.trade) {
        autosaving.autosavePending = true;
        return;
    }
    autosaving.autosavePending = false;
    // Stamped before the attempt, so a failing save waits a whole period before it is tried again.
    autosaving.lastAutosaveMs = nowMs();
    // The copy must come before saveGame overwrites the file. A failed copy is logged and the
    // autosave goes ahead; on the first autosave there is nothing to copy.
    if (const std::optional<std::string> previous = readSave(*saveDir, "autosave"))
        if (const std::optional<std::string> error = writeSave(*saveDir, "autosave_before", *previous))
            SDL_Log("autosave backup failed: %s", error->c_str());
    if (const std::optional<std::string> error = saveGame("autosave")) {
        SDL_Log("autosave failed: %s", error->c_str());
        appendMessage(*this, "Couldn't save: " + *error + ".");
        return;
    }
    // Moves only on success, unlike lastAutosaveMs, so the two differ after a failure.
    autosaving.lastGoodAutosaveMs = nowMs();
}

std::optional<std::string> Game::loadGame(const std::string& name) {
    if (!saveDir) return "no save storage";
    // A host may still load while no guest is connected.
    if (coop.clientSession || (coop.hostSession && !coop.hostSession->peers.empty())) return "not in co-op";
    menus.titleSaves.reset();
    menus.pauseSaves.reset();
    const std::optional<std::string> text = readSave(*saveDir, name);
    if (!text) return "no save called '" + escapeControlBytes(name) + "'";
    Diagnostics diagnostics;
    std::variant<SaveFile, std::string> loaded = loadSaveFile(*text, content, diagnostics, name);
    // Leaving here keeps the current world, recording and panels as they were.
    if (const std::string* error = std::get_if<std::string>(&loaded)) return *error;
    for (const Diagnostic& d : diagnostics) SDL_Log("%s", formatDiagnostic(d).c_str());

    world = std::move(std::get<SaveFile>(loaded).state);
    // The recorded commands belong to the world just replaced, so recording stops and the log
    // starts empty.
    recording = false;
    commandLog = CommandLog{};
    forgetWorldViews();
    sessionLog("loaded " + name);
    return std::nullopt;
}

// Shared by loadGame and startNewGame, and called after the new world is in place. Zeroing
// tickAccumulator keeps time left over from the old world from being spent on the new one.
void Game::forgetWorldViews() {
    presentation.forgetAnimations();
    tickAccumulator = 0.0;
    closePanels(panels, panelGroup(PanelGroup::WorldViews));
    popups.openContainer.clear();
    inventory.inventorySelection = -1;
    dayPapersDue = false;
}

// The events only prompt a save; autosave still decides whether to write, wait or skip. A quest
// stage that changes during a fight thus leaves an autosave pending.
void autosaveAtRiskyMoments(Game& game, const std::vector<SimEvent>& events) {
    for (const SimEvent& event : events)
        if (std::holds_alternative<ev::MapChanged>(event) || std::holds_alternative<ev::QuestStageChanged>(event) ||
            std::holds_alternative<ev::Rested>(event))
            game.autosave();
}

}  // namespace qm::game
