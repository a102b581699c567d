// Tutorial tips: which triggers happened this session, which tips are done for good (`tips.json`), and the
// one tip due now (ui/screens/tips.cpp draws its note).
#include <algorithm>

#include "app/session/game.h"
#include "app/session/screens_session.h"
#include "platform/platform.h"
#include "ui/user_files.h"

namespace qm::game {

namespace {

bool isSeen(const Game& game, const std::string& id) {
    return std::find(game.tips.seenTips.begin(), game.tips.seenTips.end(), id) != game.tips.seenTips.end();
}

std::string tipsPath(const Game& game) {
    return platform::fromPath(platform::toPath(*game.saveDir) / "tips.json");
}

bool fightTipDue(const Game& game) {
    return (game.tips.tipMask & (1u << static_cast<uint32_t>(TipTrigger::Fight))) != 0;
}

}  // namespace

const TutorialTip* tipOnShow(const Game& game) {
    const TutorialTip* tip = game.shownTip();
    if (!game.world.battle || (tip && tip->showOn == TipTrigger::Fight)) return tip;
    if (!fightTipDue(game)) return nullptr;
    for (const TutorialTip& t : game.content.config.tutorial)
        if (t.showOn == TipTrigger::Fight && !isSeen(game, t.id)) return &t;
    return nullptr;
}

namespace {

void noteTip(Game& game, const TutorialTip* tip) {
    if (tip && std::find(game.tips.tipsShown.begin(), game.tips.tipsShown.end(), tip->id) == game.tips.tipsShown.end())
        game.tips.tipsShown.push_back(tip->id);
}

// Scripted runs ask which tips came up without drawing the box, so a tip counts as having come up the
// first time it is due, checked whenever the mask or the seen list changes.
void noteShownTip(Game& game) {
    noteTip(game, game.shownTip());
    noteTip(game, tipOnShow(game));
}

}  // namespace

void dismissTip(Game& game, const std::string& id) {
    game.tips.seenTips.push_back(id);
    game.saveTips();
    noteShownTip(game);
}

void Game::triggerTip(TipTrigger trigger) {
    if (!saveDir && !tips.tipsForced) return;
    if (!tips.tipsLoaded) loadTips();
    tips.tipMask |= 1u << static_cast<uint32_t>(trigger);
    bool appended = false;
    for (const TutorialTip& tip : content.config.tutorial) {
        if (tip.doneOn != trigger || isSeen(*this, tip.id)) continue;
        tips.seenTips.push_back(tip.id);
        appended = true;
    }
    if (appended) saveTips();
    noteShownTip(*this);
}

void Game::loadTips() {
    tips.tipsLoaded = true;
    if (saveDir) readSeenTips(tipsPath(*this), tips.seenTips);
    noteShownTip(*this);
}

void Game::saveTips() {
    if (saveDir) (void)writeSeenTips(tipsPath(*this), tips.seenTips);
}

void Game::forceTips(bool on) {
    tips.tipsForced = on;
    if (on && tips.tipMask == 0) triggerTip(TipTrigger::Start);
}

const TutorialTip* Game::shownTip() const {
    for (const TutorialTip& tip : content.config.tutorial) {
        if (isSeen(*this, tip.id)) continue;
        if (tips.tipMask & (1u << static_cast<uint32_t>(tip.showOn))) return &tip;
    }
    return nullptr;
}

}  // namespace qm::game
