// The session's HUD members: each hands its drawer this frame's view and a sink, with what only the session
// can work out (the objective box's layout, the hover hint, where the players' characters glide).
#include <optional>
#include <vector>

#include "app/session/game.h"
#include "app/session/session_sink.h"
#include "net/session.h"
#include "ui/hud/banners.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/cursor_hint.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/pointer_and_notices.h"
#include "ui/hud/turn_banner.h"
#include "ui/hud/watch_and_players.h"

namespace qm::game {
namespace {

// Without a font there is no layout and so no box. The banners, the log box and the stealth meter
// each ask for it anew when they are drawn.
std::optional<ObjectiveBox> objectiveBoxFor(Game& game, Canvas& canvas, const UiStyle& style) {
    return style.font ? game.layoutObjectiveBox(canvas, *style.font) : std::nullopt;
}

}  // namespace

// The sink lives on the stack for this one call, so the drawer must not keep it. The game::
// prefix, here and below, picks the free function; the bare name would find the member itself.
HudClicks Game::drawHud(Canvas& c, const UiStyle& s, const UiInput& i) {
    GameHudSink sink(*this);
    return game::drawHud(frameView(c), hudDash, c, s, i, sink);
}

void Game::drawBossBar(Canvas& c, const UiStyle& s) { game::drawBossBar(frameView(c), c, s); }

void Game::drawTurnBanner(Canvas& c, const UiStyle& s) { game::drawTurnBanner(frameView(c), turnBanner, c, s); }

void Game::drawBanners(const SessionView& view, Canvas& c, const UiStyle& s) {
    game::drawBanners(view, banners, c, s, objectiveBoxFor(*this, c, s), talkWatch.talkWatchRect, popups.readerRect);
}

void Game::drawLogBox(Canvas& c, const UiStyle& s) { game::drawLogBox(c, s, objectiveBoxFor(*this, c, s)); }

void Game::drawStealthMeter(const SessionView& view, Canvas& c, const UiStyle& s) {
    game::drawStealthMeter(view, c, s, objectiveBoxFor(*this, c, s));
}

// One position for each player, in the order of world.players. A player without an entity gets a
// zero position instead of being skipped, which would shift the positions of those after it.
void Game::drawPlayerTags(const SessionView& view, Canvas& c, const UiStyle& s) {
    std::vector<Vec2> feet;
    for (const Player& slot : world.players) {
        const Entity* e = world.findEntity(slot.entity);
        feet.push_back(e ? entityScreenPos(*e) : Vec2{});
    }
    game::drawPlayerTags(view, c, s, feet, presentation.camera);
}

void Game::drawJoinCode(const SessionView& view, Canvas& c, const UiStyle& s) {
    // The peer count is 0 when this session isn't hosting.
    const std::size_t hostPeers = coop.hostSession ? coop.hostSession->peers.size() : 0;
    game::drawJoinCode(view, joinCode, hostPeers, c, s, shownTip() != nullptr);
}

void Game::drawPlacementMode(const SessionView& view, Canvas& c, const UiStyle& s) {
    // The rotate key is looked up in the settings at each call, so the text follows a changed
    // binding.
    game::drawPlacementMode(view, placement, keyForAction(settings, KeyAction::Rotate), c, s);
}

void Game::drawGroupExit(const SessionView& view, Canvas& c, const UiStyle& s) { game::drawGroupExit(view, c, s); }

void Game::drawSayLine(const SessionView& view, Canvas& c, const UiStyle& s) { game::drawSayLine(view, sayLine, c, s); }

void Game::drawCursorHint(const SessionView& view, Canvas& c, const UiStyle& s) {
    game::drawCursorHint(view, pointer, placement.placementMode, c, s, hoverHint(), hoveredMarkerLabel());
}

bool Game::placementItemHangs() const { return game::placementItemHangs(content, placement.placementItem); }

// inHand is handed on as it came; the free function works from the content and the world alone.
std::string Game::writTargetStatus(const Writ& writ, bool* inHand) const {
    return game::writTargetStatus(content, world, writ, inHand);
}

}  // namespace qm::game
