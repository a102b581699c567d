/*
 * Plays the parts of a run that have no one at the controls. autofight finds the player on turn,
 * lets fightPass submit commands for that entity, and ticks the game after each pass so that the
 * results play out. fightPass learns what is possible from the answers: when the session refuses
 * one command it falls back to another. It looks the acting entity up again after commands, since
 * they may change the list it lives in. The map jumps, the copying of player one and the hit-point
 * entries write to the world without submitting commands.
 */
#include "app/run/autoplay.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/session/game.h"
#include "app/session/options.h"
#include "content/shown_text.h"
#include "app/session/stop_signal.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"

namespace qm {

namespace {

Entity* entityOfPlayer(World& world, uint8_t player) {
    const Player* slot = world.findPlayer(player);
    return slot ? world.findEntity(slot->entity) : nullptr;
}

// True means the command has been accepted, not merely that it could be, so a caller that gets
// true must not submit it again.
bool submitted(game::Game& game, const Command& command, uint8_t player) {
    return game.submitCommand(command, player).ok;
}

// The first carried item whose use heals.
const std::string* healingItem(const ContentDB& content, const Inventory& inventory) {
    for (const ItemStack& stack : inventory.items) {
        const ItemDef* def = content.findItem(stack.item);
        // The pointer leads into the inventory itself, so fightPass copies the name before
        // submitting a command that may use the stack up.
        if (def && def->use && def->use->effects.heal > 0) return &stack.item;
    }
    return nullptr;
}

// The carried weapon that hits hardest and can fire now: not thrown, no blast, its ammunition at hand.
const std::string* usableWeapon(const ContentDB& content, const Inventory& inventory) {
    const std::string* best = nullptr;
    int32_t bestDamage = 0;
    for (const ItemStack& stack : inventory.items) {
        const ItemDef* def = content.findItem(stack.item);
        if (!def || !def->weapon || def->weapon->thrown || def->weapon->blastRadius != 0) continue;
        if (!def->weapon->ammo.empty() && countItem(inventory.items, def->weapon->ammo) <= 0) continue;
        // The sum ranks weapons as their average would, without rounding: 2 to 7 gives 9 and beats
        // 4 to 4 with 8.
        const int32_t damage = def->weapon->damageMin + def->weapon->damageMax;
        // Testing best first lets a weapon with a sum of 0 be chosen when it's the only one; the
        // strict comparison keeps the earlier stack on a tie.
        if (!best || damage > bestDamage) {
            best = &stack.item;
            bestDamage = damage;
        }
    }
    return best;
}

// The hostile placed NPC nearest to the tile, the first in entity order on a tie.
const Entity* nearestHostile(const World& world, TilePos from) {
    const Entity* best = nullptr;
    for (const Entity& e : world.entities) {
        // The last test reads e.combat without a check of its own, so isActiveCombatant has to
        // come before it.
        if (!isActiveCombatant(e) || e.instance.empty() || !e.combat->hostile) continue;
        if (!best || tileDistance(e.pos, from) < tileDistance(best->pos, from)) best = &e;
    }
    return best;
}

// Gives the other players the first one's sheet and inventory and full hit points, and sets them
// down around it where a tile is free.
void mirrorPlayerOne(game::Game& game) {
    World& world = game.world;
    const Entity* first = world.players.empty() ? nullptr : world.findEntity(world.players.front().entity);
    if (!first || !first->sheet || !first->inventory) return;
    const CharacterSheet sheet = *first->sheet;
    const Inventory inventory = *first->inventory;
    const TilePos origin = first->pos;
    const ComposedMap composed = world.currentMap(game.content);
    const MapDoc* map = composed.get();
    static constexpr TilePos kOffsets[8] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // Shared by all slots and never reset, so a tile tried for one player isn't tried for the
    // next. Once the eight are used up, the remaining players stay where they are.
    size_t nextOffset = 0;
    for (size_t slot = 1; slot < world.players.size(); ++slot) {
        Entity* e = world.findEntity(world.players[slot].entity);
        if (!e) continue;
        e->sheet = sheet;
        e->inventory = inventory;
        if (e->combat) e->combat->hp = maxHp(game.content, sheet);
        if (!map) continue;
        while (nextOffset < 8) {
            const TilePos tile{origin.x + kOffsets[nextOffset].x, origin.y + kOffsets[nextOffset].y};
            ++nextOffset;
            if (world.isWalkable(game.content, *map, tile, e->id) > 0) {
                e->pos = tile;
                // A path planned from the old place would otherwise lead on from the new one.
                e->path.clear();
                break;
            }
        }
    }
}

// One pass of the fight for the acting player's entity, which is on turn and standing still.
void fightPass(game::Game& game, uint8_t player, uint32_t entityId) {
    const ContentDB& content = game.content;
    auto actor = [&]() { return game.world.findEntity(entityId); };
    const Command endTurn = cmd::EndTurn{};

    // Heals below 40% in whole numbers: with a maximum of 30, 11 gives 110 < 120 and heals, 12
    // gives 120 and doesn't. The pass goes on to the attack either way.
    if (const Entity* me = actor(); me && me->combat && me->sheet && me->inventory &&
                                    me->combat->hp * 10 < maxHp(content, *me->sheet) * 4) {
        if (const std::string* item = healingItem(content, *me->inventory)) {
            const std::string chosen = *item;
            game.submitCommand(cmd::UseItem{chosen}, player);
        }
    }
    // Comes before the attack, so that it isn't tried with an empty weapon. With no usable weapon
    // carried, the slot is cleared instead.
    if (const Entity* me = actor(); me && me->inventory && isOutOfAmmo(content, *me)) {
        if (const std::string* item = usableWeapon(content, *me->inventory)) {
            const std::string chosen = *item;
            game.submitCommand(cmd::EquipItem{chosen}, player);
        } else {
            game.submitCommand(cmd::UnequipItem{EquipSlot::Weapon}, player);
        }
    }
    const Entity* me = actor();
    if (!me) return;
    const Entity* target = nearestHostile(game.world, me->pos);
    if (!target) {
        game.submitCommand(endTurn, player);
        return;
    }
    // Copied out because the attack below may change the entity list that target points into.
    const uint32_t targetId = target->id;
    const TilePos targetPos = target->pos;
    // An accepted attack ends the pass; the next pass tries again until an attack is refused.
    if (submitted(game, cmd::Attack{targetId, ""}, player)) return;
    me = actor();
    if (!me) return;
    if (me->combat && me->combat->apPenalty > 0) {
        game.submitCommand(endTurn, player);
        return;
    }
    // At least 1, so that there are tiles around the target to walk to.
    const int32_t range = std::max(1, weaponAttack(content, *me).range);
    // Already close enough and still refused, so walking nearer wouldn't help.
    if (tileDistance(me->pos, targetPos) <= range) {
        game.submitCommand(endTurn, player);
        return;
    }
    std::vector<TilePos> tiles;
    // Collects the square around the target without its centre: a range of 2 gives 5 x 5 - 1 = 24
    // tiles.
    for (int32_t dy = -range; dy <= range; ++dy)
        for (int32_t dx = -range; dx <= range; ++dx)
            if (dx != 0 || dy != 0) tiles.push_back({targetPos.x + dx, targetPos.y + dy});
    sortNearestToActor(tiles, me->pos);
    for (const TilePos& tile : tiles)
        if (submitted(game, cmd::MovePlayer{tile}, player)) return;
    // No tile was accepted; ending the turn keeps the fight from standing still until the passes
    // run out.
    game.submitCommand(endTurn, player);
}

}  // namespace

void sortNearestToActor(std::vector<TilePos>& tiles, TilePos actor) {
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](TilePos a, TilePos b) { return tileDistance(a, actor) < tileDistance(b, actor); });
}

void sortApproachOrder(std::vector<TilePos>& tiles, TilePos target, TilePos player) {
    // Distance to the target weighs double: a tile 1 from the target and 5 from the player scores
    // 7 and comes after one 2 from both, which scores 6.
    auto key = [&](TilePos t) { return 2 * tileDistance(t, target) + tileDistance(t, player); };
    std::stable_sort(tiles.begin(), tiles.end(), [&](TilePos a, TilePos b) { return key(a) < key(b); });
}

void runTicks(game::Game& game, int64_t count, bool networked) {
    // Whole milliseconds, rounded down: 60 ticks a second give 16. The max keeps a rate of 0 or
    // less from dividing by zero.
    const uint32_t paceMs = 1000u / static_cast<uint32_t>(std::max(1, game.content.config.simHz));
    // A guest whose host is gone would only tick a world of its own.
    const bool guest = game.coop.clientSession != nullptr;
    for (int64_t i = 0; i < count && stopSignal() == 0 && (!guest || game.coop.clientSession); ++i) {
        game.tick();
        if (networked) SDL_Delay(paceMs);
    }
}

bool runGotos(const Options& options, game::Game& game, uint64_t position, bool networked) {
    for (const StepText& entry : options.gotos) {
        if (entry.at != position) continue;
        const size_t colon = entry.text.find(':');
        const std::string mapId = entry.text.substr(0, colon);
        // "cave:gate" enters cave at gate, plain "cave" enters it at player_start.
        const std::string spawn = colon == std::string::npos ? "player_start" : entry.text.substr(colon + 1);
        std::vector<SimEvent> events;
        // Ended while the old map is still current; its events go into the same list, ahead of the
        // map change.
        if (game.world.conversation) game.world.endConversation(events);
        const std::string from = game.world.map;
        if (auto error = game.world.enterMap(game.content, mapId, spawn)) {
            SDL_Log("--goto %s: %s", escapeControlBytes(entry.text).c_str(), error->c_str());
            return false;
        }
        events.push_back(ev::MapChanged{from, mapId, spawn});
        game.presentEvents(events);
        runTicks(game, 2, networked);
    }
    return true;
}

bool autofight(game::Game& game, const Options& options, bool& mirrored, bool networked) {
    if (options.mirror && !mirrored && game.world.players.size() > 1) {
        // The flag belongs to the caller, so the copying happens once however many fights follow.
        mirrored = true;
        mirrorPlayerOne(game);
    }
    for (int pass = 0; pass < 6000; ++pass) {
        World& world = game.world;
        if (!world.battle || world.gameOver || stopSignal() != 0) break;
        uint8_t player = game.coop.localPlayer;
        // In a networked run this side plays its own player alone; otherwise it plays whichever
        // slot is on turn.
        if (!networked) {
            for (const Player& slot : world.players) {
                if (world.isTurnOf(slot.entity)) {
                    player = slot.id;
                    break;
                }
            }
        }
        // While the entity still has a path to walk, or somebody else is on turn, the pass just
        // ticks.
        if (const Entity* e = entityOfPlayer(world, player); e && world.isTurnOf(e->id) && e->path.empty())
            fightPass(game, player, e->id);
        game.tick();
    }
    // Running out of passes or a stop signal also gives true, so true doesn't prove that the fight
    // is over.
    return !game.world.gameOver;
}

bool applyDebugHp(game::Game& game, const std::vector<std::string>& entries, std::vector<bool>& applied) {
    // Flags go by index, so the entries must keep their order between calls. Growing the list
    // leaves earlier flags as they were.
    applied.resize(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (applied[i]) continue;
        const std::string& entry = entries[i];
        const size_t eq = entry.find('=');
        const std::optional<int32_t> hp =
            eq == std::string::npos ? std::nullopt : wholeInt32(std::string_view(entry).substr(eq + 1));
        if (!hp) {
            SDL_Log("bad --debug-hp %s", escapeControlBytes(entry).c_str());
            return false;
        }
        const std::string name = entry.substr(0, eq);
        World& world = game.world;
        uint32_t playerEntity = 0;
        if (name == "player") {
            if (const Player* slot = world.findPlayer(game.coop.localPlayer)) playerEntity = slot->entity;
        }
        for (Entity& e : world.entities) {
            if (!e.combat) continue;
            // The loop doesn't stop at a match: entities sharing an instance name all get the
            // value. Entity 0 stands for no player found, and an empty instance never matches,
            // even for an entry such as "=5".
            if ((playerEntity != 0 && e.id == playerEntity) || (!e.instance.empty() && e.instance == name)) {
                e.combat->hp = *hp;
                applied[i] = true;
            }
        }
    }
    return true;
}

}  // namespace qm
