// The story screens' drawers as the session calls them: character creation, the splash, the intro, the
// ending and the survey map, each over this frame's view with a sink of its own.
#include <vector>

#include "app/game.h"
#include "app/session_sink.h"

namespace qm::game {

void Game::drawCreationAttributes(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    game::drawCreationAttributes(sessionView(c), creation, c, s, i, sink);
}

void Game::drawCreationIdentity(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    game::drawCreationIdentity(sessionView(c), c, s, i, sink);
}

void Game::drawCreationHabits(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    game::drawCreationHabits(sessionView(c), c, s, i, sink);
}

void Game::drawMakerSplash(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    game::drawMakerSplash(sessionView(c), splash, c, s, i, sink);
}

void Game::drawEngineSplash(Canvas& c, const UiStyle& s, const UiInput& i, double ms) {
    GameSink sink(*this);
    game::drawEngineSplash(sessionView(c), splash, c, s, i, sink, ms);
}

void Game::drawIntro(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    const SessionView view = sessionView(c);
    // The intro's own pictures load the first time a card shows one.
    const IntroCard* card = shownIntroCard(content.config, cinematicIndex, introCard);
    const SpriteAtlas* own = card != nullptr && !card->image.empty() ? introSpriteAtlas(c) : nullptr;
    game::drawIntro(view, own, c, s, i, sink);
}

void Game::drawTheEnd(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    game::drawTheEnd(sessionView(c), c, s, i, sink);
}

void Game::drawSurveyMap(Canvas& c) {
    const SessionView view = sessionView(c);
    const std::vector<QuestView> objectives = currentObjectives();
    game::drawSurveyMap(view, surveyView, c, makeUiStyle(content, font(c)), Vec2{pendingClick.x, pendingClick.y},
                        presentation.frameDt, objectives);
}

}  // namespace qm::game
