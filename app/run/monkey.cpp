/*
 * Each action takes the same path: choose who acts, build one command from the state the game is
 * in, submit it and run a fixed number of ticks. The builders share one MonkeyRandom, so the
 * number and order of draws is part of the result: a draw added, dropped or moved shifts the
 * choices after it for the same seed. Building a command can itself change the world, since the
 * fight branch submits a trial of its own. The loop ends early on game over, a stop signal, a lost
 * host or too many actions without a tick.
 */
#include "app/run/monkey.h"

#include <SDL.h>

#include <algorithm>

#include "app/session/app.h"
#include "app/run/autoplay.h"
#include "app/session/game.h"
#include "app/session/options.h"
#include "app/session/stop_signal.h"
#include "sim/actor_rules.h"

namespace qm {

namespace {

bool gameIsOver(const game::Game& game) {
    return game.world.gameOver || game.screen == game::Screen::TheEnd || game.ending.endingPending;
}

// Whose turn it is to act: the local player alone; in co-op whoever is talking, trading or on turn.
uint8_t actingPlayer(const game::Game& game, MonkeyRandom& random) {
    const World& world = game.world;
    // Solo play returns before any draw, so picking the player costs the sequence nothing there.
    if (world.players.size() < 2) return game.coop.localPlayer;
    if (world.conversation) return world.conversation->player;
    if (world.trade) return world.trade->player;
    if (world.battle) {
        // The local player is the fallback when no slot is on turn. fightCommand checks the turn
        // again and gives nothing if that actor is not up.
        uint8_t onTurn = game.coop.localPlayer;
        for (const Player& slot : world.players)
            if (world.isTurnOf(slot.entity)) onTurn = slot.id;
        return onTurn;
    }
    return world.players[random.draw(static_cast<uint32_t>(world.players.size()))].id;
}

// Gives null, without a draw, when there is nothing to pick. The pointer leads into the entity's
// own inventory, so read it before a command can change those items.
const ItemStack* randomStack(const Entity* e, MonkeyRandom& random) {
    if (!e || !e->inventory || e->inventory->items.empty()) return nullptr;
    const auto& items = e->inventory->items;
    return &items[random.draw(static_cast<uint32_t>(items.size()))];
}

// Needs an open trade, which monkeyCommand has checked. Of the four rolls 0 buys, 1 sells and 2 or
// 3 leave; a roll whose side is absent or has no goods leaves as well.
std::optional<Command> tradeCommand(game::Game& game, const Entity* actor, MonkeyRandom& random) {
    const World& world = game.world;
    const Entity* trader = world.findEntity(world.trade->npc);
    const uint32_t r = random.draw(4);
    if (trader && r == 0) {
        if (const ItemStack* stack = randomStack(trader, random)) return cmd::BuyItem{stack->item, 1};
        return cmd::EndTrade{};
    }
    if (r == 1 && actor && actor->inventory && !actor->inventory->items.empty()) {
        const ItemStack* stack = randomStack(actor, random);
        return cmd::SellItem{stack->item, 1};
    }
    return cmd::EndTrade{};
}

std::optional<Command> fightCommand(game::Game& game, const Entity* actor, uint8_t player, MonkeyRandom& random) {
    const World& world = game.world;
    const Battle& battle = *world.battle;
    if (!actor || battle.order.empty()) return std::nullopt;
    // The turn counter is wrapped to the order's length: turn 7 in an order of 3 is index 1. Out
    // of turn there is no command and no draw, and the caller just lets time pass.
    if (battle.order[static_cast<size_t>(battle.turn) % battle.order.size()] != actor->id) return std::nullopt;
    std::vector<const Entity*> candidates;
    for (const Entity& e : world.entities)
        if (e.combat && e.combat->hostile && isActiveCombatant(e)) candidates.push_back(&e);
    // Out of six rolls 0 ends the turn, 1 to 3 attack and 4 or 5 walk towards the target.
    const uint32_t r = random.draw(6);
    if (r == 0 || candidates.empty()) return cmd::EndTurn{};
    const Entity* target = candidates[random.draw(static_cast<uint32_t>(candidates.size()))];
    Command first = r <= 3 ? Command{cmd::Attack{target->id, ""}} : Command{cmd::MovePlayer{target->pos}};
    // Copied before the submission below, which may change the entities that target points into.
    const TilePos targetPos = target->pos;
    // This is a real submission, not a dry run; its result picks the fallback. A refused attack
    // becomes a walk to the target's tile, a refused walk ends the turn.
    if (game.submitCommand(first, player).ok) return first;
    if (std::holds_alternative<cmd::Attack>(first)) return cmd::MovePlayer{targetPos};
    return cmd::EndTurn{};
}

std::optional<Command> surveyCommand(game::Game& game, MonkeyRandom& random) {
    const auto& locations = game.content.worldMap.locations;
    // With no locations the draw is skipped and a bare tile is always chosen; otherwise that
    // happens one time in four. x is 0 to 39 and y 0 to 23, whatever the survey map's real size.
    if (locations.empty() || random.draw(4) == 0) {
        const int32_t x = static_cast<int32_t>(random.draw(40));
        const int32_t y = static_cast<int32_t>(random.draw(24));
        return cmd::TravelTo{"", TilePos{x, y}};
    }
    return cmd::TravelTo{locations[random.draw(static_cast<uint32_t>(locations.size()))].id, std::nullopt};
}

std::optional<Command> mapCommand(game::Game& game, const Entity* actor, MonkeyRandom& random) {
    if (!actor) return std::nullopt;
    const World& world = game.world;
    const ComposedMap composed = world.currentMap(game.content);
    const MapDoc* map = composed.get();
    // One roll of 20 picks the kind: 0 to 6 walk, 7 to 12 interact, 13 and 14 exits, 15 and 16
    // items, 17 companions, 18 drop, 19 nothing. Without a map, rolls 0 to 14 land on items too.
    const uint32_t r = random.draw(20);
    if (map && r <= 6) {
        const int32_t x = static_cast<int32_t>(random.draw(static_cast<uint32_t>(std::max(0, map->width))));
        const int32_t y = static_cast<int32_t>(random.draw(static_cast<uint32_t>(std::max(0, map->height))));
        return cmd::MovePlayer{TilePos{x, y}};
    }
    if (map && r >= 7 && r <= 12) {
        // Object ids and entity instance names share one list, so each entry has the same chance.
        // Entities without an instance name can't be addressed and are left out.
        std::vector<std::string> names;
        for (const ObjectPlacement& o : map->objects) names.push_back(o.id);
        for (const Entity& e : world.entities)
            if (!e.instance.empty()) names.push_back(e.instance);
        if (names.empty()) return std::nullopt;
        return cmd::Interact{names[random.draw(static_cast<uint32_t>(names.size()))]};
    }
    // The ranges below fall through to the next kind when theirs has nothing to act on.
    if (map && (r == 13 || r == 14) && !map->exits.empty())
        return cmd::MovePlayer{map->exits[random.draw(static_cast<uint32_t>(map->exits.size()))].pos};
    if (r <= 16) {
        if (const ItemStack* stack = randomStack(actor, random)) {
            const std::string item = stack->item;
            if (random.draw(2) == 0) return cmd::UseItem{item};
            return cmd::EquipItem{item};
        }
    }
    if (r <= 17 && !world.party.empty())
        return cmd::TalkToCompanion{world.party[random.draw(static_cast<uint32_t>(world.party.size()))].npc};
    if (r <= 18) {
        // The extra one-in-four draw keeps drops rare, so the monkey doesn't soon empty its own
        // bag.
        if (actor->inventory && !actor->inventory->items.empty() && random.draw(4) == 0)
            return cmd::DropItem{actor->inventory->items.front().item, 1};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The states are tested in the same order as in actingPlayer, so the player chosen there fits the
// branch taken here. The actor may be null; each builder that takes one checks it.
std::optional<Command> monkeyCommand(game::Game& game, uint8_t player, MonkeyRandom& random) {
    const Player* slot = game.world.findPlayer(player);
    const Entity* actor = slot ? game.world.findEntity(slot->entity) : nullptr;
    // The option is 0 to 5 without a look at how many the conversation offers.
    if (game.world.conversation) return cmd::ChooseOption{static_cast<int32_t>(random.draw(6)), std::nullopt};
    if (game.world.trade) return tradeCommand(game, actor, random);
    if (game.world.battle) return fightCommand(game, actor, player, random);
    if (game.world.onWorldMap) return surveyCommand(game, random);
    return mapCommand(game, actor, random);
}

bool runMonkey(App& app, const Options& options, bool networked) {
    if (options.monkey <= 0) return true;
    game::Game& game = *app.game;
    MonkeyRandom random(options.seed);
    // An option of 0 ticks still runs 30 per action, and 500 runs 120.
    const int64_t ticksPerAction = std::clamp<int64_t>(options.ticks, 30, 120);
    int32_t stalls = 0;
    // A guest whose host is gone would only play a world of its own: it stops with the host.
    const bool guest = game.coop.clientSession != nullptr;
    for (int32_t action = 0; action < options.monkey && !gameIsOver(game); ++action) {
        // The guest flag was read before the loop because a null session alone can't tell a lost
        // host from a game that never had one.
        if (stopSignal() != 0 || (guest && !game.coop.clientSession)) return false;
        const uint8_t player = actingPlayer(game, random);
        const std::optional<Command> command = monkeyCommand(game, player, random);

        // Read after the command is built, so whatever a fight's trial did to the clock is not
        // counted as progress here.
        const uint64_t before = game.world.tick;
        if (command) game.submitCommand(*command, player);
        runTicks(game, ticksPerAction, networked);
        if (game.world.tick == before) {
            // Stalls add up over the whole run and are not reset by progress. Twenty are
            // tolerated; the twenty-first fails the run.
            if (stalls >= 20) {
                SDL_Log("monkey: the sim stopped at tick %llu", static_cast<unsigned long long>(before));
                return false;
            }
            ++stalls;
        }
    }
    const std::string where = game.world.onWorldMap ? "(survey map)" : game.world.map;
    SDL_Log("monkey: %d actions, tick %llu, map %s", options.monkey,
            static_cast<unsigned long long>(game.world.tick), where.c_str());
    return true;
}

}  // namespace qm
