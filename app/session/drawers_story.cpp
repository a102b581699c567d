// The story screens' drawers as the session calls them: character creation, the splash, the intro, the
// ending and the survey map, each over this frame's view with a sink of its own.
#include <vector>

#include "app/session/game.h"
#include "app/session/session_sink.h"

namespace qm::game {

namespace {

SequenceFacts sequenceFacts(const Game& game) {
    return {game.capture.frozenClock.has_value(), game.audio != nullptr, game.capture.introCapture};
}

}  // namespace

void Game::drawCreationAttributes(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameStorySink sink(*this);
    game::drawCreationAttributes(frameView(c), creation, c, s, i, sink);
}

void Game::drawCreationIdentity(Canvas& c, const UiStyle& s, const UiInput& i) {
    game::drawCreationIdentity(frameView(c), creation, c, s, i);
}

void Game::drawCreationHabits(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameStorySink sink(*this);
    game::drawCreationHabits(frameView(c), creation, c, s, i, sink);
}

void Game::drawMakerSplash(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameStorySink sink(*this);
    game::drawMakerSplash(frameView(c), splash, sequenceFacts(*this), c, s, i, sink);
}

void Game::drawEngineSplash(Canvas& c, const UiStyle& s, const UiInput& i, double ms) {
    GameStorySink sink(*this);
    game::drawEngineSplash(frameView(c), splash, sequenceFacts(*this), c, s, i, sink, ms);
}

void Game::drawIntro(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameStorySink sink(*this);
    const SessionView& view = frameView(c);
    // The intro's own pictures load the first time a card shows one.
    const IntroCard* card = shownIntroCard(content.config, intro.cinematicIndex, intro.introCard);
    const SpriteAtlas* own = card != nullptr && !card->image.empty() ? introSpriteAtlas(c) : nullptr;
    game::drawIntro(view, intro, sequenceFacts(*this), own, c, s, i, sink);
}

void Game::drawTheEnd(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameStorySink sink(*this);
    game::drawTheEnd(frameView(c), ending, c, s, i, sink);
}

void Game::drawSurveyMap(Canvas& c) {
    const SessionView& view = frameView(c);
    const std::vector<QuestView> objectives = currentObjectives();
    game::drawSurveyMap(view, surveyView, c, makeUiStyle(content, font(c)),
                        Vec2{pointer.pendingClick.x, pointer.pendingClick.y}, presentation.frameDt, objectives);
}

}  // namespace qm::game
