// Tutorial tips: which triggers happened this session, which tips are done for good (`tips.json`), the one
// tip due now and the note drawn for it at the top left of the play screen.
#include <algorithm>

#include "app/game.h"
#include "platform/platform.h"
#include "render/widgets.h"
#include "ui/user_files.h"

namespace qm::game {

namespace {

bool isSeen(const Game& game, const std::string& id) {
    return std::find(game.seenTips.begin(), game.seenTips.end(), id) != game.seenTips.end();
}

std::string tipsPath(const Game& game) {
    return platform::fromPath(platform::toPath(*game.saveDir) / "tips.json");
}

bool fightTipDue(const Game& game) { return (game.tipMask & (1u << static_cast<uint32_t>(TipTrigger::Fight))) != 0; }

// The tip the box shows: the one due, except that during a fight only a fight's own tip shows, even over
// an earlier one still open (which comes back after the fight).
const TutorialTip* tipOnShow(const Game& game) {
    const TutorialTip* tip = game.shownTip();
    if (!game.world.battle || (tip && tip->showOn == TipTrigger::Fight)) return tip;
    if (!fightTipDue(game)) return nullptr;
    for (const TutorialTip& t : game.content.config.tutorial)
        if (t.showOn == TipTrigger::Fight && !isSeen(game, t.id)) return &t;
    return nullptr;
}

void noteTip(Game& game, const TutorialTip* tip) {
    if (tip && std::find(game.tipsShown.begin(), game.tipsShown.end(), tip->id) == game.tipsShown.end())
        game.tipsShown.push_back(tip->id);
}

// Scripted runs ask which tips came up without drawing the box, so a tip counts as having come up the
// first time it is due, checked whenever the mask or the seen list changes.
void noteShownTip(Game& game) {
    noteTip(game, game.shownTip());
    noteTip(game, tipOnShow(game));
}

}  // namespace

void Game::triggerTip(TipTrigger trigger) {
    if (!saveDir && !tipsForced) return;
    if (!tipsLoaded) loadTips();
    tipMask |= 1u << static_cast<uint32_t>(trigger);
    bool appended = false;
    for (const TutorialTip& tip : content.config.tutorial) {
        if (tip.doneOn != trigger || isSeen(*this, tip.id)) continue;
        seenTips.push_back(tip.id);
        appended = true;
    }
    if (appended) saveTips();
    noteShownTip(*this);
}

void Game::loadTips() {
    tipsLoaded = true;
    if (saveDir) readSeenTips(tipsPath(*this), seenTips);
    noteShownTip(*this);
}

void Game::saveTips() {
    if (saveDir) (void)writeSeenTips(tipsPath(*this), seenTips);
}

void Game::forceTips(bool on) {
    tipsForced = on;
    if (on && tipMask == 0) triggerTip(TipTrigger::Start);
}

const TutorialTip* Game::shownTip() const {
    for (const TutorialTip& tip : content.config.tutorial) {
        if (isSeen(*this, tip.id)) continue;
        if (tipMask & (1u << static_cast<uint32_t>(tip.showOn))) return &tip;
    }
    return nullptr;
}

void Game::drawTipBox(Canvas& canvas, const Font* font, const UiInput& input) {
    if (tipMask == 0) triggerTip(TipTrigger::Start);
    const TutorialTip* tip = tipOnShow(*this);
    if (!tip || !font) return;
    const Color ink{0xFF1E262Eu};
    const std::vector<std::string> lines = wrapText(*font, tip->text, 196);
    const float h = static_cast<float>(font->base.lineHeight);
    const float boxH = static_cast<float>(lines.size()) * h + 22.0f;
    canvas.fillRect(10, 11, 212, boxH, Color{0x50000000u});
    canvas.fillRect(8, 8, 212, boxH, Color{0xEBB8D6E2u});
    canvas.fillRect(100, 5, 28, 7, Color{0xC896BEC8u});
    const std::string& heading = content.config.ui.notesTitle;
    canvas.drawText(*font, 14, 9, heading.empty() ? std::string_view("NOTES") : std::string_view(heading),
                    scaleColor(ink, 170));
    for (std::size_t i = 0; i < lines.size(); ++i)
        canvas.drawText(*font, 14, 24 + static_cast<float>(i) * h, lines[i], ink);
    const bool overClose = input.x >= 206 && input.x <= 218 && input.y >= 10 && input.y <= 22;
    canvas.drawText(*font, 208, 7, "x", overClose ? Color{0xFF1E2896u} : scaleColor(ink, 150));
    if (overClose && input.clicked) {
        seenTips.push_back(tip->id);
        saveTips();
        noteShownTip(*this);
    }
}

}  // namespace qm::game
