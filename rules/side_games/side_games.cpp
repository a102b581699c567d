// Checks of the side games' orders and the ship's hold. The checks change nothing; what an accepted order
// does is the side games' own business.
#include "rules/side_games/side_games.h"

#include <algorithm>
#include <string>

#include "content/content_db.h"
#include "rules/int_math.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

// What the hold reports when the adventure has none.
constexpr int32_t kUnlimitedHold = 0x3fffffff;

}  // namespace

// An empty cargo tag means nothing counts as cargo, and the early return keeps an item with an
// empty tag from matching. A stack whose item the content doesn't know is not cargo either.
bool isCargo(const ContentDB& content, const ItemStack& stack) {
    const std::string& tag = content.config.ship.cargoTag;
    if (tag.empty()) return false;
    const ItemDef* item = content.findItem(stack.item);
    return item && std::find(item->tags.begin(), item->tags.end(), tag) != item->tags.end();
}

// A player without an entity or inventory has 0 water, so validateTableOrder refuses every
// positive stake from them.
int32_t World::playerWater(uint8_t player) const {
    const Entity* e = playerEntity(*this, player);
    return e && e->inventory ? e->inventory->water : 0;
}

// The hold is shared: cargo is summed over the inventories of all players, and a player without an
// entity or inventory adds nothing. The sum runs in 64 bits and is narrowed only on return, so
// large stacks can't overflow on the way.
int32_t World::cargoCount(const ContentDB& content) const {
    int64_t total = 0;
    for (const Player& p : players) {
        const Entity* e = findEntity(p.entity);
        if (!e || !e->inventory) continue;
        for (const ItemStack& stack : e->inventory->items)
            if (isCargo(content, stack)) total += stack.count;
    }
    return saturate(total);
}

int32_t World::holdSpace(const ContentDB& content) const {
    const ShipConfig& ship = content.config.ship;
    if (ship.cargoTag.empty() || ship.cargoSpace.empty()) return kUnlimitedHold;
    // Subtracting in 64 bits avoids overflow. Cargo may exceed the space, for instance after the
    // variable drops: space 10 with 14 aboard gives -4, which is reported as 0.
    const int64_t left = int64_t{variableValue(this, content, ship.cargoSpace)} - cargoCount(content);
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

// Checks run from general to specific, and the first failure supplies the refusal text. An open
// conversation blocks every order, even Leave.
CommandCheck World::validateShipOrder(const ContentDB& content, const cmd::ShipOrder& order,
                                      uint8_t player) const {
    if (!shipBattle) return refused("no fight between ships");
    const ShipConfig& cfg = content.config.ship;
    const OtherShip* other = findOtherShip(cfg, shipBattle->ship);
    if (!other) return refused("no such ship");
    if (!findPlayer(player)) return refused("no such player");
    if (conversation) return refused("on the comms");
    const ShipBattle& b = *shipBattle;
    // Leave must be settled before the next check, because it is the one order that needs the
    // fight to be over while all others need it running.
    if (order.action == ShipAction::Leave)
        return b.over != ShipFightOutcome::None ? accepted() : refused("still fighting");
    if (b.over != ShipFightOutcome::None) return refused("it's over");
    // Leave is treated as the highest action value, so an action added after it in the enum would
    // be refused here before reaching the switch.
    if (static_cast<uint8_t>(order.action) > static_cast<uint8_t>(ShipAction::Leave))
        return refused("no such order");
    // Without a configured engines variable our engines count as 100, so they never block an
    // order.
    const int32_t engines = cfg.engines.empty() ? 100 : variableValue(this, content, cfg.engines);
    switch (order.action) {
        case ShipAction::Fire:
            // An unnamed guns variable skips this test; the damage test below still applies.
            if (!cfg.guns.empty() && variableValue(this, content, cfg.guns) <= 0) return refused("the guns are out");
            if (shipStats(*this, content).damage <= 0) return refused("nothing aboard to shoot with");
            return accepted();
        case ShipAction::Evade:
        case ShipAction::GiveUp: return accepted();
        case ShipAction::Close:
            // Range runs from 0, the closest, to 2, the farthest, matching the clamp in
            // applyShipEffect.
            if (b.range <= 0) return refused("as close as it gets");
            if (engines <= 0) return refused("the engines are dead");
            return accepted();
        case ShipAction::Open:
            if (b.range >= 2) return refused("as far off as it gets");
            if (engines <= 0) return refused("the engines are dead");
            return accepted();
        case ShipAction::Patch: {
            const int32_t hullMax = cfg.hullMax.empty() ? 0 : variableValue(this, content, cfg.hullMax);
            // At hull 60 of 100 the check goes on; at 100 of 100 it refuses. With no hullMax
            // variable the limit is 0, so any hull of 0 or more counts as whole.
            if (cfg.hull.empty() || variableValue(this, content, cfg.hull) >= hullMax)
                return refused("the hull's whole");
            if (shipStats(*this, content).repair <= 0) return refused("nobody aboard to patch it");
            if (!cfg.parts.empty()) {
                // The part must be in the ordering player's own inventory; nothing is taken from
                // it here.
                const Entity* e = findEntity(playerEntityId(player));
                if (!e || !e->inventory || countItem(e->inventory->items, cfg.parts) < 1)
                    return refused("no spare parts");
            }
            return accepted();
        }
        case ShipAction::Hail: {
            const bool answers =
                !other->hail.empty() && std::any_of(entities.begin(), entities.end(), [&](const Entity& e) {
                    // One living entity whose instance matches the other ship's hail is enough to
                    // answer.
                    return e.instance == other->hail && !isDeadEntity(e);
                });
            return answers ? accepted() : refused("nobody answers");
        }
        case ShipAction::Board:
            if (other->boardMap.empty()) return refused("nothing there to board");
            // A ship that has yielded can be boarded at any range. Otherwise its engines must be
            // out and the range 0: engines 0 at range 1 gives "close in first".
            if (b.yielded || (b.engines <= 0 && b.range == 0)) return accepted();
            return refused(b.engines > 0 ? "they're under way: stop their engines first" : "close in first");
        case ShipAction::Flee:
            // Our own dead engines stop a flight only while the other ship has working engines and
            // hasn't yielded.
            if (engines > 0 || b.yielded || b.engines <= 0) return accepted();
            return refused("the engines are dead");
        case ShipAction::LetGo: return b.yielded ? accepted() : refused("they haven't struck");
        // Already answered above the switch, so this case is not reached.
        case ShipAction::Leave: break;
    }
    return refused("no such order");
}

CommandCheck World::validateTableOrder(const ContentDB& content, const cmd::TableOrder& order,
                                       uint8_t player) const {
    // The world holds one table game with one seated player; anyone else is refused.
    if (!table || table->player != player) return refused("not at a table");
    const GamblingTable* cfg = findGamblingTable(content, table->table);
    if (!cfg) return refused("no such table");
    const TableOffer offer = tableBets(content, player);
    switch (order.action) {
        case TableAction::Leave: return table->playing ? refused("finish the hand first") : accepted();
        case TableAction::Hit:
        case TableAction::Stand: return offer.canHit ? accepted() : refused("no hand out");
        case TableAction::Bet:
        case TableAction::Cheat: break;
        default: return refused("not now");
    }
    // Only Bet and Cheat get this far, and both go through the same stake and pick checks below.
    const bool open = order.action == TableAction::Bet ? offer.canBet : offer.canCheat;
    if (!open) return refused(offer.refusal.empty() ? "not now" : offer.refusal);
    const int32_t water = playerWater(player);
    // The top never falls below the minimum stake, so water needs its own test: with 3 water, a
    // minimum of 5 and a maximum of 50, top is 5, and a stake of 5 is refused only because it
    // exceeds 3.
    const int32_t top = std::max(offer.minStake, std::min(water, cfg->maxStake));
    if (order.stake < offer.minStake || order.stake > top || order.stake > water)
        return refused("the table takes " + std::to_string(cfg->minStake) + " to " + std::to_string(cfg->maxStake) +
                       " L");
    // This game has no pick to check, so a valid stake is enough.
    if (cfg->game == GamblingGame::Tally) return accepted();
    // The pick is compared with each bet's index field, not its position in the list.
    const bool offered = std::any_of(offer.bets.begin(), offer.bets.end(),
                                     [&](const TableBet& bet) { return bet.index == order.pick; });
    return offered ? accepted() : refused("that bet isn't on this table");
}

// ---- starting or settling a ship fight from effects, taking a seat at a table

void World::applyShipEffect(const ContentDB& content, const ShipFightEffect& ship, uint32_t actor,
                            std::vector<SimEvent>& events) {
    const ShipConfig& cfg = content.config.ship;
    // A new fight starts only when there is none or the last one is over; a battle named during a
    // running fight is ignored. An unknown ship id leaves the current state as it was.
    if (!ship.battle.empty() && (!shipBattle || shipBattle->over != ShipFightOutcome::None)) {
        if (const OtherShip* other = findOtherShip(cfg, ship.battle)) {
            ShipBattle fight;
            fight.ship = other->id;
            fight.hull = other->hull;
            fight.engines = other->engines;
            fight.guns = other->guns;
            fight.range = std::clamp(other->startRange, 0, 2);
            if (!other->text.empty()) fight.log.push_back(other->text);
            shipBattle = std::move(fight);
            setShipResult(content, *other, "fighting", events);
            events.push_back(ev::ShipFightStarted{other->id});
        }
    }
    // A fight started just above also passes here, so one effect can start a fight and settle it
    // at once.
    if (!shipBattle || shipBattle->over != ShipFightOutcome::None) return;
    const OtherShip* other = findOtherShip(cfg, shipBattle->ship);
    if (!other) return;
    // The other ship's surrender runs its own effects, which may already have ended this fight.
    if (ship.yield && !strikeColours(content, *other, actor, events)) return;
    // The result and events go out first, then the fight is dropped entirely, so later ship orders
    // are refused with "no fight between ships".
    if (ship.peace) {
        setShipResult(content, *other, "peace", events);
        events.push_back(ev::Narration{other->name + " goes on its way, and so do you."});
        events.push_back(ev::ShipFightOver{ShipOutcome::Peace});
        shipBattle.reset();
    }
}

// Does nothing, without an event, when the table id is unknown or a table game already exists, so
// a seated player is never displaced.
void World::sitAtTable(const ContentDB& content, const std::string& tableId, uint8_t player,
                       std::vector<SimEvent>& events) {
    const GamblingTable* cfg = findGamblingTable(content, tableId);
    if (!cfg || table) return;
    TableGame seat;
    seat.table = tableId;
    seat.player = player;
    seat.lastStake = cfg->minStake;
    seat.slot = -1;
    // The seat is stored before logging because addLog is called on the world's own table, and
    // seat is moved from after this.
    table = std::move(seat);
    table->addLog(cfg->dealer.empty() ? cfg->name + "." : cfg->name + ". " + cfg->dealer + " deals.", events);
    events.push_back(ev::SatAtTable{player, tableId});
}

}  // namespace qm
