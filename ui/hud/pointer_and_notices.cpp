// The placement hints, the co-op group-exit countdown and the say line being typed.
#include "ui/hud/pointer_and_notices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// The shared notice box at the top of the canvas; `warnNotThere` draws a "Not there" line in worldTag.
void drawNoticeBox(Canvas& canvas, const UiStyle& style, const std::vector<std::string>& lines, bool warnNotThere) {
    // The font is dereferenced without a test, so each caller has to return early when
    // `style.font` is null.
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    int32_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font.textWidth(line));
    const float w = static_cast<float>(widest);
    // The 8 pixels of padding on each side put the panel's middle at x = 320: with a widest line
    // of 200, x is 212 and the panel runs from 212 to 428.
    const float x = roundHalfAway(312.0 - w / 2.0);
    drawPanel(canvas, style, {x, 30.0f, w + 16.0f, static_cast<float>(lines.size()) * lh + 8.0f}, style.frame);
    for (size_t i = 0; i < lines.size(); ++i) {
        Color c = i == 0 ? style.highlight : style.text;
        // A starts-with test on the text itself, so the prefix here and the one drawPlacementMode
        // writes must stay the same.
        if (warnNotThere && lines[i].rfind("Not there", 0) == 0) c = style.worldTag;
        canvas.drawText(font, x + 8.0f, 34.0f + static_cast<float>(i) * lh, lines[i], c);
    }
}

}  // namespace

// Goes from the item to its decor object; an unknown item, or one whose decor names no known
// object, counts as not hanging.
bool placementItemHangs(const ContentDB& content, const std::string& placementItem) {
    const ItemDef* item = content.findItem(placementItem);
    const ObjectTemplate* object = item ? content.findObject(item->decor) : nullptr;
    return object && object->hitch;
}

// `placementMode` is not tested here: called while it is false, on the same map, this would still
// draw the notice.
void drawPlacementMode(const SessionView& view, PlacementState& state, int32_t rotateKey, Canvas& canvas,
                       const UiStyle& style) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    const std::string& placementItem = state.placementItem;
    if (world.map != state.placementMap || world.battle || world.onWorldMap) {
        state.placementMode = false;
        state.placementItem.clear();
        return;
    }
    // Tested only after the mode has had its chance to end, so that a missing font can't keep it
    // alive.
    if (!style.font) return;
    std::vector<std::string> lines;
    if (!placementItem.empty()) {
        const ItemDef* item = content.findItem(placementItem);
        lines.push_back("Setting down: " + (item ? item->name : placementItem));
        const bool hangs = placementItemHangs(content, placementItem);
        if (hangs)
            lines.push_back("It hangs off the hull: click a spot along it. Right-click: back in the pack.");
        else
            lines.push_back(std::string("Click a spot. ") + SDL_GetKeyName(rotateKey) +
                            " turns it. Right-click: back in the pack.");
        if (const std::optional<TilePos> hovered = view.hoveredTile()) {
            // A copy: a hitch zone under the pointer overrides the facing for this check only, and
            // the player's chosen turn stays in `state`.
            Facing facing = state.placementFacing;
            if (const MapDoc* map = content.findMap(world.map); map && hangs)
                if (const auto hitch = map->hitchAt(*hovered)) facing = *hitch;
            const CommandCheck check =
                world.validate(content, cmd::PlaceDecor{placementItem, *hovered, facing}, view.localPlayer);
            if (!check.ok) lines.push_back("Not there: " + check.reason + ".");
        }
    } else {
        lines = {"Decorating", "Click something of yours to move it. Right-click when you're done."};
    }
    drawNoticeBox(canvas, style, lines, true);
}

void drawGroupExit(const SessionView& view, Canvas& canvas, const UiStyle& style) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    if (!world.departure || !style.font || world.players.size() < 2) return;
    const Departure& departure = *world.departure;
    std::string place;
    const ComposedMap composed = world.currentMap(content);
    if (const MapDoc* map = composed.get()) {
        const MapExit* chosen = nullptr;
        // There is no break, so if several exits share the position the last one names the place.
        for (const MapExit& exit : map->exits)
            if (exit.pos == departure.exit) chosen = &exit;
        if (chosen) {
            const MapDoc* target = content.findMap(chosen->targetMap);
            // The survey map comes first, then the target map's name, and its bare id when the map
            // is unknown or unnamed.
            if (chosen->worldMap)
                place = "the survey map";
            else if (target && !target->name.empty())
                place = target->name;
            else
                place = chosen->targetMap;
        }
    }
    const std::string who =
        departure.player == view.localPlayer ? "You're" : "Player " + std::to_string(departure.player + 1) + " is";
    // At least 1, because the rate divides below.
    const uint64_t rate = static_cast<uint64_t>(std::max(content.config.simHz, 1));
    const uint64_t end = departure.since + rate * static_cast<uint64_t>(std::max(content.config.coopExitWait, 0));
    // Rounds up, so the count shows 1 until the wait is over. At 60 ticks a second, a wait of 5
    // from tick 1000 ends at 1300: tick 1001 gives (299 + 59) / 60 = 5, tick 1299 gives 1. The
    // comparison keeps the unsigned subtraction from wrapping once the end has passed.
    const uint64_t seconds = world.tick < end ? (end - world.tick + rate - 1) / rate : 0;
    std::string second;
    // Talk or trade outranks the countdown, even one that has already run out.
    if (world.conversation || world.trade)
        second = "Everyone goes once the talking's done.";
    else if (seconds > 0)
        second = "Everyone goes in " + std::to_string(seconds) + ".";
    else
        second = "Going.";
    drawNoticeBox(canvas, style, {who + " at the exit to " + place + ".", second}, false);
}

void drawSayLine(const SessionView& view, const SayLineState& state, Canvas& canvas, const UiStyle& style) {
    if (!view.panels.chatOpen || !style.font) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const float H = static_cast<float>(canvas.height);
    // The cursor shows for 400 ms and hides for 400: at 500 ms the quotient is 1, odd, so a space
    // is drawn.
    const std::string text = "Say: " + state.chatText + ((view.nowMs() / 400) % 2 == 0 ? "_" : " ");
    const float w = std::min(static_cast<float>(font.textWidth(text)) + 16.0f, 420.0f);
    // The bottom edge stays at H - 84 whatever the line height, so a taller font grows the panel
    // upwards.
    drawPanel(canvas, style, {8.0f, H - 92.0f - lh, w, lh + 8.0f}, style.frame);
    canvas.drawText(font, 16.0f, H - 92.0f - lh + 4.0f, text, style.highlight);
}

}  // namespace qm::game
