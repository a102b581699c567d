// The session's HUD members: each hands its drawer this frame's view and a sink, with what only the session
// can work out (the objective box's layout, the hover hint, where the players' characters glide).
#include <optional>
#include <vector>

#include "app/game.h"
#include "app/session_sink.h"
#include "ui/hud/banners.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/cursor_hint.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/pointer_and_notices.h"
#include "ui/hud/turn_banner.h"
#include "ui/hud/watch_and_players.h"

namespace qm::game {
namespace {

// The layout takes a Font by reference, so a style without one is answered with nullopt before the
// pointer is dereferenced. Drawers given the box must cope with an empty one.
std::optional<ObjectiveBox> objectiveBoxFor(Game& game, Canvas& canvas, const UiStyle& style) {
    return style.font ? game.layoutObjectiveBox(canvas, *style.font) : std::nullopt;
}

}  // namespace

// The game:: prefix matters in members like this one: an unqualified drawHud would find the member
// itself, not the free function that draws. The sink lives on this stack frame, so the drawer must
// not hold on to it after returning.
HudClicks Game::drawHud(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameSink sink(*this);
    return game::drawHud(sessionView(c), c, s, i, sink);
}

void Game::drawBossBar(Canvas& c, const UiStyle& s) { game::drawBossBar(sessionView(c), c, s); }

void Game::drawTurnBanner(Canvas& c, const UiStyle& s) { game::drawTurnBanner(sessionView(c), c, s); }

void Game::drawBanners(Canvas& c, const UiStyle& s) {
    game::drawBanners(sessionView(c), banners, c, s, objectiveBoxFor(*this, c, s), talkWatchRect, popups.readerRect);
}

void Game::drawLogBox(Canvas& c, const UiStyle& s) { game::drawLogBox(c, s, objectiveBoxFor(*this, c, s)); }

void Game::drawStealthMeter(Canvas& c, const UiStyle& s) {
    game::drawStealthMeter(sessionView(c), c, s, objectiveBoxFor(*this, c, s));
}

void Game::drawPlayerTags(Canvas& c, const UiStyle& s) {
    std::vector<Vec2> feet;
    // One entry per player slot, in slot order, so feet match world.players by index. A slot whose
    // entity is missing gets a default point instead of being skipped: if the second of three has
    // none, the third player's feet are still at index 2.
    for (const Player& slot : world.players) {
        const Entity* e = world.findEntity(slot.entity);
        feet.push_back(e ? entityScreenPos(*e) : Vec2{});
    }
    game::drawPlayerTags(sessionView(c), c, s, feet, camera);
}

void Game::drawJoinCode(Canvas& c, const UiStyle& s) {
    // Only whether a tip is due goes along, not the tip itself.
    game::drawJoinCode(sessionView(c), joinCode, c, s, shownTip() != nullptr);
}

void Game::drawPlacementMode(Canvas& c, const UiStyle& s) {
    GameSink sink(*this);
    game::drawPlacementMode(sessionView(c), c, s, sink);
}

void Game::drawGroupExit(Canvas& c, const UiStyle& s) { game::drawGroupExit(sessionView(c), c, s); }

void Game::drawSayLine(Canvas& c, const UiStyle& s) { game::drawSayLine(sessionView(c), c, s); }

void Game::drawCursorHint(Canvas& c, const UiStyle& s) {
    game::drawCursorHint(sessionView(c), c, s, hoverHint(), hoveredMarkerLabel());
}

bool Game::placementItemHangs() const { return game::placementItemHangs(content, placementItem); }

std::string Game::writTargetStatus(const Writ& writ, bool* inHand) const {
    return game::writTargetStatus(content, world, writ, inHand);
}

}  // namespace qm::game
