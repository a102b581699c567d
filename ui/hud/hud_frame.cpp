// The HUD frame: the boss bar, then the dash data built from the world, the drawer of the kind the UI
// theme names, the actions of its clicks and the game-over band. Nothing is kept between frames.
#include "ui/hud/hud_frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "app/world_view.h"
#include "render/font.h"
#include "render/widgets.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/clock.h"
#include "sim/inventory.h"

namespace qm::game {
namespace {

constexpr float kUiVolume = 0.6f;

std::string phaseWord(const std::string& tint) {
    const size_t dot = tint.find('.');
    std::string word = dot == std::string::npos ? tint : tint.substr(dot + 1);
    for (char& c : word) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

void toggleWithSound(Game& game, bool& flag) {
    const bool wasOpen = flag;
    flag = !flag;
    game.playSound(wasOpen ? game.content.config.sounds.uiClose : game.content.config.sounds.uiOpen, kUiVolume, 0.0f);
}

}  // namespace

std::string hudDayLine(const Game& game) {
    const Config& config = game.content.config;
    const int32_t day = currentDay(&game.world, game.content);
    const std::string dayText = "DAY " + std::to_string(day);
    const std::string& dash = config.ui.dash;
    const uint64_t perDay = config.ticksPerDay > 0 ? static_cast<uint64_t>(config.ticksPerDay) : 0;
    if ((dash == "facility" || dash == "neighbourhood") && perDay > 0) {
        const uint64_t into = game.world.clockTick() % perDay;
        const uint64_t minutes = (static_cast<uint64_t>(config.dayStartHour) * 60 + into * 1440 / perDay) % 1440;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60 / 10 * 10));
        return dayText + "  " + clock;
    }
    std::string line = dayText;
    if (!game.world.onWorldMap)
        if (const MapDoc* map = game.content.findMap(game.world.map); map && !map->place.empty())
            line = map->place + "   " + line;
    if (perDay > 0 && !config.dayCycle.empty()) {
        const uint64_t p = game.world.clockTick() % perDay * 100 / perDay;
        const DayCycleKey* key = &config.dayCycle.front();
        for (const DayCycleKey& k : config.dayCycle)
            if (k.at >= 0 && static_cast<uint64_t>(k.at) <= p) key = &k;
        std::string word = phaseWord(key->tint);
        if (game.world.stormHere(game.content) && !config.weather.label.empty()) word = config.weather.label;
        line += "  " + word;
    }
    return line;
}

bool fillDashData(Game& game, Canvas& canvas, std::vector<std::string>& logLines, DashData& d) {
    const World& world = game.world;
    const ContentDB& content = game.content;
    const Player* slot = world.findPlayer(game.localPlayer);
    const Entity* me = slot ? world.findEntity(slot->entity) : nullptr;
    if (!me) return false;

    logLines = game.messageLog;
    const int32_t today = currentDay(&world, content);
    for (const Timer& t : world.timers) {
        const int32_t left = t.dueDay - today;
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
        d.weaponName = weapon ? weapon->name : me->inventory->weapon;
        if (weapon) d.weaponSprite = weapon->sprite;
    }
    const Attack& attack = weaponAttack(content, *me);
    d.attackAp = attack.apCost;
    d.attackRange = attack.range;
    d.aimedShots = game.aimedShots;
    d.aimedAp = attackApCost(content, *me, true);
    d.armour = armourTotals(content, *me).defense;
    if (me->inventory) {
        d.water = me->inventory->water;
        if (!attack.ammo.empty()) d.ammo = countItem(me->inventory->items, attack.ammo);
    }
    d.dayLine = hudDayLine(game);
    if (game.hoveredTile) {
        const Entity* target = nullptr;
        for (const Entity& e : world.entities)
            if (!e.instance.empty() && e.pos == *game.hoveredTile && isActiveCombatant(e)) target = &e;
        if (target) {
            d.hitChance = hitChance(content, *me, *target, &world);
            const ComposedMap composed = world.currentMap(content);
            if (const MapDoc* map = composed.get())
                for (const NpcPlacement& p : map->npcs)
                    if (p.id == target->instance) d.targetLabel = target->instance;
            const int32_t distance =
                chebyshevTiles(target->pos, me->pos);
            if (distance > d.attackRange) d.targetLabel = "out of range";
        }
    }
    d.atlas = game.spriteAtlas(canvas);
    for (const Player& p : world.players) {
        if (p.id == game.localPlayer) continue;
        const Entity* e = world.findEntity(p.entity);
        if (!e || !e->sheet || !e->combat) continue;
        d.otherPlayers.push_back({"P" + std::to_string(p.id + 1), e->combat->hp, maxHp(content, *e->sheet)});
    }
    return true;
}

void Game::drawHud(Canvas& canvas, const UiStyle& style, const UiInput& input) {
    drawBossBar(canvas, style);
    std::vector<std::string> logLines;
    DashData data;
    if (!fillDashData(*this, canvas, logLines, data)) return;

    // The adventure kinds draw the default dash until their own drawers exist.
    HudClicks clicks;
    drawHaulerDash(clicks, canvas, style, data, input);

    if (clicks.books) toggleLedger();
    if (clicks.endTurn) submitCommand(cmd::EndTurn{}, localPlayer);
    if (clicks.inventory) {
        toggleWithSound(*this, panels.inventoryOpen);
        panels.papersOpen = panels.directoryOpen = panels.booksOpen = false;
        inventorySelection = -1;
    }
    if (clicks.journal) {
        triggerTip(TipTrigger::Papers);
        toggleWithSound(*this, panels.journalOpen);
        panels.inventoryOpen = panels.papersOpen = panels.directoryOpen = panels.booksOpen = false;
    }
    if (clicks.directory && content.worldMap.directory && !world.onWorldMap) {
        toggleWithSound(*this, panels.directoryOpen);
        panels.booksOpen = panels.journalOpen = panels.inventoryOpen = panels.papersOpen = false;
    }
    if (clicks.papers) {
        triggerTip(TipTrigger::Papers);
        if (levelUpNotice && levelUpNotice->perkWaiting) {
            levelUpNotice.reset();
            panels.perkChooserOpen = true;
            playSound(content.config.sounds.uiOpen, kUiVolume, 0.0f);
        } else {
            toggleWithSound(*this, panels.papersOpen);
            panels.inventoryOpen = panels.journalOpen = panels.directoryOpen = panels.booksOpen = false;
        }
    }
    if (clicks.aimedShots) {
        aimedShots = !aimedShots;
        messageLog.push_back(aimedShots ? "Aimed shots: click a target, then pick where." : "Single shots.");
    }

    if (style.font && world.gameOver) {
        const std::string& title = content.config.ui.gameOverTitle;
        const std::string text = title.empty() ? "YOU DIED" : title;
        const float w = static_cast<float>(canvas.width);
        canvas.fillRect(0, 140, w, 40, Color{0xC8000000u});
        canvas.drawText(*style.font, (w - static_cast<float>(style.font->textWidth(text))) * 0.5f, 152, text,
                        style.worldTag);
    }
}

}  // namespace qm::game
