// The session's side of the story screens: character creation's choices turned into the new character, the
// starts of the splash and the intro and the intro's own pictures, and a click on the survey map.
#include "app/session/story_session.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session/game.h"
#include "content/directory_vfs.h"

namespace qm::game {

namespace {

std::string withoutSurroundingBlanks(const std::string& text) {
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    return text.substr(text.find_first_not_of(' '), end - text.find_first_not_of(' ') + 1);
}

}  // namespace

// ---- Character creation ----

cmd::ChooseBackground creationCommand(Game& game) {
    const std::vector<Background>& backgrounds = game.content.config.backgrounds;
    CreationState& creation = game.creation;
    creation.creationBackground =
        std::clamp(creation.creationBackground, 0, static_cast<int32_t>(backgrounds.size()) - 1);
    cmd::ChooseBackground command;
    command.background = backgrounds[static_cast<size_t>(creation.creationBackground)].id;
    command.attributes = creation.creationPoints;
    command.tags = creation.creationTags;
    command.name = withoutSurroundingBlanks(creation.creationName);
    command.look = game.chosenLookIds();
    command.traits = creation.creationTraits;
    return command;
}

std::vector<std::string> Game::chosenLookIds() const {
    return game::chosenLookIds(content.config.playerLook, creation.creationLook);
}

void Game::finishCharacterCreation() {
    const Config& config = content.config;
    if (config.backgrounds.empty()) return;
    const CommandCheck check = submitCommand(creationCommand(*this), coop.localPlayer);
    if (!check.ok) {
        menus.menuMessage = check.reason;
        return;
    }
    // The new character's arrival may already have taken the step when its event was presented.
    if (screen == Screen::CharacterCreation) afterCharacterCreation();
}

// ---- The splash and the intro ----

void Game::startSplash() {
    screen = Screen::Splash;
    splash.splashStartMs = nowMs();
    // A splash shown again (a scripted run's second one) plays its sounds again.
    splash.splashSounds[0] = splash.splashSounds[1] = false;
}

void Game::startIntro(Screen returnTo, bool creationFollows) {
    intro.fromFirstCard();
    intro.introReturn = returnTo;
    intro.introFirst = creationFollows;
    screen = Screen::Intro;
}

const SpriteAtlas* Game::introSpriteAtlas(Canvas& canvas) {
    if (introAtlasCache.settled) return introAtlasCache.atlas ? &*introAtlasCache.atlas : nullptr;
    introAtlasCache.settled = true;
    if (content.config.introAtlas.empty()) return nullptr;
    const platform::DirectoryVfs folder(assetsPath);
    const IContentSource& source = assets ? *assets : static_cast<const IContentSource&>(folder);
    auto loaded = loadSpriteAtlas(canvas, source, "atlas", content.config.introAtlas);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        SDL_Log("%s (intro without pictures)", error->c_str());
        return nullptr;
    }
    introAtlasCache.atlas = std::move(std::get<SpriteAtlas>(loaded));
    return &*introAtlasCache.atlas;
}

// ---- The survey map ----

const SurveyLocation* Game::surveyPlaceAt(Vec2 point) const {
    return game::surveyPlaceAt(surveyView, content, world, point);
}

CommandCheck Game::clickSurveyMap(Vec2 point) {
    surveyView.follow = true;
    if (const SurveyLocation* place = surveyPlaceAt(point))
        return submitCommand(cmd::TravelTo{place->id, std::nullopt}, coop.localPlayer);
    if (surveyView.cell <= 0.0f) return CommandCheck{false, "nothing there"};
    const TilePos cell{static_cast<int32_t>(std::floor((point.x - surveyView.originX) / surveyView.cell)),
                       static_cast<int32_t>(std::floor((point.y - surveyView.originY) / surveyView.cell))};
    return submitCommand(cmd::TravelTo{"", cell}, coop.localPlayer);
}

}  // namespace qm::game
