// What the session does for the panels beyond drawing them: submitting the papers' staged skill points,
// and opening the journal at a quest or pointing it at one.
#include <algorithm>

#include "app/session/game.h"

namespace qm::game {

void Game::commitSkillRaises() {
    for (const auto& [skill, points] : papers.pendingRaises) {
        const CommandCheck check = submitCommand(cmd::RaiseSkill{skill, points}, coop.localPlayer);
        if (!check.ok) logLine("Can't raise it: " + check.reason + ".");
    }
    papers.pendingRaises.clear();
}

void Game::openJournalAt(const std::string& quest) {
    // Opened where a quest was pointed at, over whatever is up (the journal key closes its neighbours).
    raisePanel(panels, PanelFlag::Journal);
    const std::vector<size_t> order = journalOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (world.quests[order[i]].quest == quest) journal.journalRow = static_cast<int32_t>(i);
}

void Game::selectJournalQuest(const std::string& quest, int32_t scroll) {
    const std::vector<size_t> order = journalOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (world.quests[order[i]].quest == quest) {
            journal.journalRow = journal.journalScrollRow = static_cast<int32_t>(i);
            journal.journalScroll = std::max(scroll, 0);
        }
}

}  // namespace qm::game
