// The HUD frame: the boss bar, then the dash data built from the world, the drawer of the kind the UI
// theme names, the actions of its clicks and the game-over band. Nothing is kept between frames.
#include "ui/hud/hud_frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "ui/hud/boss_bar.h"

namespace qm::game {
namespace {

// Turns the session's state into one frame of HUD. fillDashData gathers the fields common to the
// dashes, drawKind adds the part that belongs to the theme's kind and calls its drawer, and
// drawHud passes the resulting clicks to the sink. dashPiecesTop goes through the same fill and
// drawer on a canvas with no target, so its measurement follows the real layout. DashData points
// at a list of log lines owned by the caller, which is why both callers keep the two side by side.
// Clicks are acted on after drawing, so the dash shows their effect on a later frame at the
// earliest.
std::string phaseWord(const std::string& tint) {
    // Only the text after the first dot is kept, so "sky.late_dusk" reads "LATE DUSK". A name
    // without a dot is used whole.
    const size_t dot = tint.find('.');
    std::string word = dot == std::string::npos ? tint : tint.substr(dot + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : word) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

// Builds one of two texts: day and clock for the two themes tested below, otherwise place, day and
// phase word. Parts with no data are left out, down to the bare day number.
std::string hudDayLine(const SessionView& view) {
    const Config& config = view.content.config;
    const int32_t day = currentDay(&view.world, view.content);
    const std::string dayText = "DAY " + std::to_string(day);
    const std::string& dash = config.ui.dash;
    // Zero stands for an unusable day length and switches off both branches that divide by it.
    const uint64_t perDay = config.ticksPerDay > 0 ? static_cast<uint64_t>(config.ticksPerDay) : 0;
    if ((dash == "facility" || dash == "neighbourhood") && perDay > 0) {
        const uint64_t into = view.world.clockTick() % perDay;
        // With 2400 ticks a day and a start at hour 6, tick 600 is 360 minutes in, which makes
        // 720, or 12:00. Tick 2000 makes 1560, and the outer remainder wraps that to 120, or
        // 02:00.
        const uint64_t minutes = (static_cast<uint64_t>(config.dayStartHour) * 60 + into * 1440 / perDay) % 1440;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60 / 10 * 10));
        return dayText + "  " + clock;
    }
    std::string line = dayText;
    if (!view.world.onWorldMap)
        if (const MapDoc* map = view.content.findMap(view.world.map); map && !map->place.empty())
            line = map->place + "   " + line;
    if (perDay > 0 && !config.dayCycle.empty()) {
        // How far the day has run in whole percent, 0 to 99: tick 1500 of 2400 gives 62.
        const uint64_t p = view.world.clockTick() % perDay * 100 / perDay;
        // The last key in list order that has been reached wins, so the list has to be in rising
        // order. With keys at 0, 50 and 80, 62 picks the one at 50. If none has been reached, the
        // first key stands.
        const DayCycleKey* key = &config.dayCycle.front();
        for (const DayCycleKey& k : config.dayCycle)
            if (k.at >= 0 && static_cast<uint64_t>(k.at) <= p) key = &k;
        std::string word = phaseWord(key->tint);
        // A storm at the player's place replaces the phase word, but only if the content gives the
        // weather a label.
        if (view.world.stormHere(view.content) && !config.weather.label.empty()) word = config.weather.label;
        line += "  " + word;
    }
    return line;
}

bool fillDashData(const SessionView& view, const HudDashState& state, std::vector<std::string>& logLines,
                  DashData& d) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    const Entity* me = localCharacter(world, view.localPlayer);
    // Leaves before the first write, which keeps the promise that the data stays untouched on
    // false.
    if (!me) return false;

    logLines.assign(view.messageLog.begin(), view.messageLog.end());
    const int32_t today = currentDay(&world, content);
    for (const Timer& t : world.timers) {
        // 64-bit and printed whole: a saved due day may be anywhere in 32 bits, on either side of today.
        const int64_t left = int64_t{t.dueDay} - today;
        // Timers follow the messages at the end of the log. One day left reads "1 day"; 0 and
        // overdue values such as -2 take "days".
        logLines.push_back(t.label + ": " + std::to_string(left) + (left == 1 ? " day" : " days"));
    }
    d.logLines = &logLines;
    if (me->combat) {
        d.hp = me->combat->hp;
        d.ap = me->combat->ap;
    }
    if (me->sheet) {
        d.maxHp = maxHp(content, *me->sheet);
        d.apPerTurn = apPerTurn(content, *me->sheet);
        d.parched = me->sheet->parched > 0;
        d.perkPending = me->sheet->perkPicks > 0;
    }
    d.inFight = world.battle.has_value();
    d.myTurn = world.isTurnOf(me->id);
    if (me->inventory && !me->inventory->weapon.empty()) {
        const ItemDef* weapon = content.findItem(me->inventory->weapon);
        // A weapon id the content doesn't know is shown as it is and gets no sprite name.
        d.weaponName = weapon ? weapon->name : me->inventory->weapon;
        if (weapon) d.weaponSprite = weapon->sprite;
    }
    // Read outside the weapon test above, so the attack figures are also filled for a character
    // with no weapon in hand.
    const Attack& attack = weaponAttack(content, *me);
    d.attackAp = attack.apCost;
    d.attackRange = attack.range;
    d.aimedShots = state.aimedShots;
    d.aimedAp = attackApCost(content, *me, true);
    d.armour = armourTotals(content, *me).defense;
    if (me->inventory) {
        d.water = me->inventory->water;
        // Ammo is counted only for an attack that uses some. A count of 0 therefore means run out,
        // which is different from the untouched default.
        if (!attack.ammo.empty()) d.ammo = countItem(me->inventory->items, attack.ammo);
    }
    d.dayLine = hudDayLine(view);
    if (const std::optional<TilePos> hovered = view.hoveredTile()) {
        const Entity* target = nullptr;
        // There is no early exit, so if several active combatants share the tile the last in the
        // list becomes the target.
        for (const Entity& e : world.entities)
            if (!e.instance.empty() && e.pos == *hovered && isActiveCombatant(e)) target = &e;
        if (target) {
            d.hitChance = hitChance(content, *me, *target, &world);
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *target);
            d.targetLabel = npc ? npc->name : target->instance;
            const int32_t distance = tileDistance(target->pos, me->pos);
            // The label gives way to the warning while the hit chance stays set. At range 5 a
            // target 5 tiles away keeps its name and one 6 away loses it.
            if (distance > d.attackRange) d.targetLabel = "out of range";
        }
    }
    d.atlas = view.atlas;
    for (const Player& p : world.players) {
        if (p.id == view.localPlayer) continue;
        const Entity* e = world.findEntity(p.entity);
        // A player whose character is gone, or lacks a sheet or combat part, gets no gauge, as
        // both are read just below.
        if (!e || !e->sheet || !e->combat) continue;
        d.otherPlayers.push_back({"P" + std::to_string(p.id + 1), e->combat->hp, maxHp(content, *e->sheet)});
    }
    return true;
}

namespace {

// The theme's kind of dash, filled and drawn.
HudClicks drawKind(const SessionView& view, Canvas& canvas, const UiStyle& style, DashData& data,
                   const UiInput& input) {
    HudClicks clicks;
    // Each case must fill its own record before its drawer reads it. The hauler has no fill call
    // because the common fields are enough for it.
    switch (hudKindFor(view.content.config.ui.dash)) {
        case HudKind::Yard:
            fillYardDash(view, data.yardDash);
            drawYardDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Hunter:
            fillHunterDash(view, data.hunterDash);
            drawHunterDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Pirate:
            fillPirateDash(view, data.pirateDash);
            drawPirateDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Train:
            fillTrainDash(view, data.trainDash);
            drawTrainDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Mayor:
            fillTownDash(view, data.town);
            drawMayorDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Neighbourhood:
            fillNeighbourhoodDash(view, data.neighbourhood);
            drawNeighbourhoodDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Facility:
        case HudKind::Broadcast:
            fillFacilityDash(view, data.facility);
            drawFacilityDash(clicks, canvas, style, data, input);
            break;
        case HudKind::Hauler:
            drawHaulerDash(clicks, canvas, style, data, input);
            break;
    }

    return clicks;
}

}  // namespace

float dashPiecesTop(const SessionView& view, const HudDashState& state, const UiStyle& style, int32_t w, int32_t h) {
    std::vector<std::string> logLines;
    DashData data;
    if (!fillDashData(view, state, logLines, data)) return 0.0f;
    Canvas layout(nullptr, w, h);  // records nothing, draws nothing: only the drawer's places are wanted
    // The empty input means no hover or click can register, and the rest of the record is dropped,
    // so measuring triggers no action.
    return drawKind(view, layout, style, data, UiInput{}).top;
}

HudClicks drawHud(const SessionView& view, HudDashState& state, Canvas& canvas, const UiStyle& style,
                  const UiInput& input, HudSink& sink) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    // Comes before the character test, so the boss bar is still drawn when there is no local
    // character.
    drawBossBar(view, canvas, style);
    std::vector<std::string> logLines;
    DashData data;
    // Without a character the frame ends here: no dash, no click actions and no game-over band.
    if (!fillDashData(view, state, logLines, data)) return {};

    const HudClicks clicks = drawKind(view, canvas, style, data, input);

    // The session's toggles are the keys' own: their guards, closes, tips and sounds, and the perk chooser
    // that the character button opens while a level-up waits.
    if (clicks.books) sink.toggle(PanelFlag::Books);
    // Sent as a game command, whereas the panel buttons go through the sink's toggles.
    if (clicks.endTurn) sink.submit(cmd::EndTurn{});
    if (clicks.inventory) sink.toggle(PanelFlag::Inventory);
    if (clicks.journal) sink.toggle(PanelFlag::Journal);
    if (clicks.directory) sink.toggle(PanelFlag::Directory);
    if (clicks.papers) sink.toggle(PanelFlag::Papers);
    if (clicks.aimedShots) {
        // Flipped before the log line is chosen, so the message names the mode now in force.
        state.aimedShots = !state.aimedShots;
        sink.appendLog(state.aimedShots ? "Aimed shots: click a target, then pick where." : "Single shots.");
    }

    // Painted last to lie over the dash. Without a font the band is left out along with its text.
    if (style.font && world.gameOver) {
        const std::string& title = content.config.ui.gameOverTitle;
        const std::string text = title.empty() ? "YOU DIED" : title;
        const float w = static_cast<float>(canvas.width);
        canvas.fillRect(0, 140, w, 40, Color{0xC8000000u});
        canvas.drawText(*style.font, (w - static_cast<float>(style.font->textWidth(text))) * 0.5f, 152, text,
                        style.worldTag);
    }
    return clicks;
}

}  // namespace qm::game
