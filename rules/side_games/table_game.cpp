// The gambling tables as the world plays them: what a seat is offered, and each order carried out with its
// narration and its settling. Every random number comes from the world's stream in a fixed order (a cheat's
// roll, then the dice, the wheel or the shuffle), so co-op peers and replays arrive at the same table.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "rules/side_games/side_games.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

// addLog drops the oldest lines beyond this count, so the table keeps only its latest narration.
constexpr std::size_t kTableLogLines = 6;
constexpr int32_t kWheelSlots = 20;
// The player's best total is 19, and 20 or more has lost. The House keeps drawing on 14 and stops
// on 15; kHouseBustsAt is one past the target, so both sides go over at the same total.
constexpr int32_t kTallyTarget = 19;
constexpr int32_t kHouseDrawsBelow = 15;
constexpr int32_t kHouseBustsAt = 20;

// The numbers are those wheelColour returns and those a wheel order carries as its pick, so all
// three places must change together.
const char* wheelClassName(int32_t colour) {
    switch (colour) {
        case 0: return "WATER";
        case 1: return "DUST";
        default: return "the HOUSE";
    }
}

std::string dealerName(const GamblingTable& table) { return table.dealer.empty() ? "The dealer" : table.dealer; }

// A table that names no such variable reads as 0, which means no heat, no rigging and no inside
// knowledge.
int32_t tableVariable(const World& world, const ContentDB& content, const std::string& id) {
    return id.empty() ? 0 : variableValue(&world, content, id);
}

// Four of each value 1..10 in value order, then shuffled from the top down: 39 draws.
std::vector<int32_t> shuffledTallyDeck(Pcg32& rng) {
    // The value order before the shuffle is part of the result: the same random stream over
    // another starting order would deal other cards.
    std::vector<int32_t> deck;
    deck.reserve(40);
    for (int32_t value = 1; value <= 10; ++value)
        for (int copy = 0; copy < 4; ++copy) deck.push_back(value);
    // Each step swaps the last unsettled place with one at or below it, itself included. The
    // bounds run 40, 39, down to 2; place 0 is then settled without a draw.
    for (uint32_t i = static_cast<uint32_t>(deck.size()); i >= 2; --i) {
        const uint32_t j = rng.bounded(i);
        std::swap(deck[i - 1], deck[j]);
    }
    return deck;
}

// The top of the deck is the back of the vector. The deck must not be empty, because back() on an
// empty vector is undefined; callers test for that or draw from a fresh deck of 40.
int32_t drawTopCard(std::vector<int32_t>& deck) {
    const int32_t card = deck.back();
    deck.pop_back();
    return card;
}

// The product is formed in 64 bits before it is narrowed: a stake of 1000000000 times 5 would not
// fit 32 bits.
int32_t timesStake(int32_t stake, int64_t times) { return saturate(int64_t{stake} * times); }

}  // namespace

// The result points into content's own table list, so it must not outlive content or a change to
// that list. With duplicate ids the first table wins, and an unknown id gives null.
const GamblingTable* findGamblingTable(const ContentDB& content, const std::string& id) {
    for (const GamblingTable& table : content.config.tables)
        if (table.id == id) return &table;
    return nullptr;
}

// Slots 0 and 1 belong to the House, leaving nine even slots for dust and nine odd ones for water.
// A rigged wheel also gives 10 and 11 to the House, making 4 slots of 20 and leaving eight for
// each other colour.
int32_t wheelColour(int32_t slot, bool rigged) {
    if (slot == 0 || slot == 1 || (rigged && (slot == 10 || slot == 11))) return 2;
    return slot % 2 == 0 ? 1 : 0;
}

int32_t handTotal(const std::vector<int32_t>& cards) {
    // A read seat takes any integers as cards; the sum must not overflow on them.
    int64_t total = 0;
    for (int32_t card : cards) total += card;
    return saturate(total);
}

void TableGame::addLog(const std::string& line, std::vector<SimEvent>& events) {
    events.push_back(ev::Narration{line});
    log.push_back(line);
    // The size test keeps end() - 6 inside the vector; with seven lines exactly the first one
    // goes.
    if (log.size() > kTableLogLines) log.erase(log.begin(), log.end() - kTableLogLines);
}

// An empty item id counts as not held, so a table without a cheat item never offers cheating. A
// missing player, character or inventory gives the same answer.
bool World::holdsCheatItem(uint8_t player, const std::string& item) const {
    if (item.empty()) return false;
    const Player* slot = findPlayer(player);
    const Entity* e = slot ? findEntity(slot->entity) : nullptr;
    return e && e->inventory && countItem(e->inventory->items, item) >= 1;
}

// The change is packed as a one-variable effect and sent through applyEffects, with its events,
// rather than written directly. A zero amount or an unnamed variable does nothing, so callers need
// not test for optional variables.
void World::addToVariable(const ContentDB& content, const std::string& variable, int32_t amount,
                               uint32_t entity, std::vector<SimEvent>& events) {
    if (amount == 0 || variable.empty()) return;
    Effects effects;
    VarEffect change;
    change.var = variable;
    change.add = amount;
    effects.vars.push_back(std::move(change));
    applyEffects(content, effects, entity, events);
}

// Anyone but the player seated at this table gets the default offer, as does a table id the
// content does not know.
TableOffer World::tableBets(const ContentDB& content, uint8_t player) const {
    TableOffer offer;
    if (!table || table->player != player) return offer;
    const GamblingTable* cfg = findGamblingTable(content, table->table);
    if (!cfg) return offer;

    const int32_t water = playerWater(player);
    offer.heat = tableVariable(*this, content, cfg->heatVar);
    offer.heatLimit = cfg->heatLimit;
    offer.minStake = cfg->minStake;
    // This can fall below minStake: with 3 water and a minimum of 5 the maximum is 3, and the
    // refusal set further down keeps betting closed.
    offer.maxStake = std::min(water, cfg->maxStake);

    switch (cfg->game) {
        case GamblingGame::Pips:
            // Each bet gives its label, the pick an order sends back, the winnings per unit staked
            // and the rounded chance in percent. LOW comes up in 15 of 36 throws, about 42, and
            // SEVEN in 6 of 36, about 17. The winnings leave out the returned stake, so 4 here
            // goes with the fivefold payout in playTableRound.
            offer.bets = {{"LOW 2-6", 0, 1, 42}, {"SEVEN", 1, 4, 17}, {"HIGH 8-12", 2, 1, 42}};
            break;
        case GamblingGame::Wheel:
            offer.bets = {{"WATER", 0, 1, 45}, {"DUST", 1, 1, 45}};
            // The House bet is listed only for a player who knows of it. Its chance follows
            // wheelColour: 4 slots of 20 when rigged, otherwise 2 of 20.
            if (tableVariable(*this, content, cfg->knowVar) > 0)
                offer.bets.push_back({"HOUSE", 2, 4, tableVariable(*this, content, cfg->rigVar) > 0 ? 20 : 10});
            break;
        case GamblingGame::Tally: break;
    }

    // Heat is tested first, so a player who is both too hot and too poor hears from the pit boss.
    // A limit of 0 or an unnamed heat variable turns this refusal off.
    if (cfg->heatLimit > 0 && !cfg->heatVar.empty() && offer.heat >= cfg->heatLimit)
        offer.refusal = "the pit boss has had a word: no more bets for you here tonight";
    else if (water < cfg->minStake)
        offer.refusal = "you haven't the minimum stake";

    // While a hand is open only its own moves are offered, and a refusal does not take them away,
    // so a hand already staked can be finished.
    if (table->playing) {
        offer.canHit = offer.canStand = cfg->game == GamblingGame::Tally;
    } else {
        offer.canBet = offer.refusal.empty();
        // The wheel is left out because its round has no cheating branch: the landing slot is
        // drawn the same way for either order.
        offer.canCheat =
            offer.refusal.empty() && cfg->game != GamblingGame::Wheel && holdsCheatItem(player, cfg->cheatItem);
    }
    return offer;
}

// The payout is the gross amount handed back, since playTableRound has already taken the stake.
// With a stake of 10, a payout of 20 nets 10, 10 nets 0 and 0 nets -10. The stake comes in by
// value, so clearing table->stake below does not disturb the sums.
void World::settleTable(const ContentDB& content, const GamblingTable& cfg, uint8_t player, int32_t stake,
                        int32_t payout, const std::string& text, std::vector<SimEvent>& events) {
    const Player* slot = findPlayer(player);
    Entity* e = slot ? findEntity(slot->entity) : nullptr;
    const uint32_t character = e ? e->id : 0;
    if (payout > 0 && e && e->inventory) {
        e->inventory->water = saturate(int64_t{e->inventory->water} + payout);
        events.push_back(ev::WaterChanged{eventId(character), payout});
    }
    const int32_t net = saturate(int64_t{payout} - stake);
    if (table) {
        table->lastNet = net;
        table->stake = 0;
        table->playing = false;
        table->hands = saturate(int64_t{table->hands} + 1);
    }
    if (net > 0) addToVariable(content, cfg.wonVar, net, character, events);
    // Negating in 64 bits matters because the lowest 32-bit value has no positive counterpart.
    if (net < 0) addToVariable(content, cfg.lostVar, saturate(-int64_t{net}), character, events);
    // A big win is a net gain of at least five minimum stakes: with a minimum of 10, winning 50
    // adds heat and winning 40 does not.
    if (int64_t{net} >= int64_t{cfg.minStake} * 5)
        addToVariable(content, cfg.heatVar, cfg.heatPerBigWin, character, events);

    std::string line = text;
    if (net > 0)
        line += " You win " + std::to_string(net) + " L.";
    else if (net < 0)
        line += " You lose " + std::to_string(-int64_t{net}) + " L.";
    else
        line += " Your stake comes back.";
    if (table) table->addLog(line, events);
    events.push_back(ev::HandSettled{player, cfg.id, net});
}

// Hit, Stand and Leave finish inside the first switch; Bet and Cheat go on to take the stake and
// play a round. The limits given by tableBets are not tested again here, so the order must already
// have been checked against them.
std::vector<SimEvent> World::playTableRound(const ContentDB& content, const cmd::TableOrder& order, uint8_t player) {
    std::vector<SimEvent> events;
    if (!table || table->player != player) return events;
    const GamblingTable* found = findGamblingTable(content, table->table);
    if (!found) return events;
    const GamblingTable& cfg = *found;
    const Player* slot = findPlayer(player);
    const Entity* character = slot ? findEntity(slot->entity) : nullptr;
    const uint32_t entityId = character ? character->id : 0;

    // The House draws to 15, then the totals meet; a hand over nineteen has lost already.
    auto stand = [&] {
        const int32_t mine = handTotal(table->hand);
        if (mine > kTallyTarget) {
            settleTable(content, cfg, player, table->stake, 0, "Over: " + std::to_string(mine) + ".", events);
            return;
        }
        // The House draws one card at a time: on 14 it takes another, on 15 it stops, and an empty
        // deck ends the drawing at whatever it holds.
        while (handTotal(table->dealer) < kHouseDrawsBelow && !table->deck.empty())
            table->dealer.push_back(drawTopCard(table->deck));
        const int32_t house = handTotal(table->dealer);
        int32_t payout = 0;
        // The House going over is tested first, since its total would otherwise beat the player's:
        // 12 against 21 still pays double. Equal totals, say 17 each, return just the stake.
        if (house >= kHouseBustsAt || mine > house)
            payout = timesStake(table->stake, 2);
        else if (mine == house)
            payout = table->stake;
        settleTable(content, cfg, player, table->stake, payout,
                    "You " + std::to_string(mine) + ", the House " + std::to_string(house) + ".", events);
    };

    switch (order.action) {
        case TableAction::Leave:
            // The event must be built before the reset, because it reads the table's id. Nothing
            // is settled on leaving, so a stake already laid is not paid back.
            events.push_back(ev::LeftTable{player, table->table});
            table.reset();
            return events;
        case TableAction::Hit:
            // Only a read seat can hold a hand out over an empty deck: no card, and the hand is stood.
            if (!table->deck.empty()) {
                const int32_t card = drawTopCard(table->deck);
                table->hand.push_back(card);
                const int32_t total = handTotal(table->hand);
                table->addLog("A " + std::to_string(card) + ". You're on " + std::to_string(total) + ".", events);
                // Below 19 the hand stays open for another order. At 19 the House plays at once;
                // at 20 or more stand settles it as lost without the House drawing.
                if (total < kTallyTarget) return events;
            }
            stand();
            return events;
        case TableAction::Stand: stand(); return events;
        case TableAction::Bet:
        case TableAction::Cheat: break;
    }
    // An action value outside the enumeration matches no case above and would otherwise be played
    // as a bet.
    if (order.action != TableAction::Bet && order.action != TableAction::Cheat) return events;
    const bool cheat = order.action == TableAction::Cheat;

    // The stake leaves the player's water before anything is rolled, which is why each payout
    // below includes it.
    if (Entity* e = findEntity(entityId); e && e->inventory) {
        e->inventory->water = saturate(int64_t{e->inventory->water} - order.stake);
        events.push_back(ev::WaterChanged{eventId(entityId), saturate(-int64_t{order.stake})});
    }
    // lastStake survives the settling, which sets only stake back to 0.
    table->stake = table->lastStake = order.stake;

    if (cheat) {
        // Heat rises before the roll, so this attempt already counts against itself. With an
        // effective skill of 40 and heat at 4 after the rise, the chance is 60 - 20 + 12 = 52.
        addToVariable(content, cfg.heatVar, cfg.cheatHeat, entityId, events);
        int64_t catchChance = 60;
        if (const Entity* e = findEntity(entityId); e && e->sheet && !cfg.cheatSkill.empty())
            catchChance -= effectiveSkill(content, *e->sheet, cfg.cheatSkill) / 2;
        catchChance += int64_t{tableVariable(*this, content, cfg.heatVar)} * 3;
        // The clamp leaves some risk for the most skilled and some hope for the hottest: -10
        // becomes 5, and 120 becomes 90.
        if (rng.chance(static_cast<int32_t>(std::clamp<int64_t>(catchChance, 5, 90)))) {
            // A caught cheat is closed here rather than through settleTable, so hands does not go
            // up. The stake was already taken and is simply not returned, and the dice or shuffle
            // are not drawn.
            table->stake = 0;
            table->playing = false;
            table->lastNet = saturate(-int64_t{order.stake});
            addToVariable(content, cfg.lostVar, order.stake, entityId, events);
            addToVariable(content, cfg.heatVar, saturate(int64_t{cfg.cheatHeat} * 3), entityId, events);
            addToVariable(content, cfg.caughtVar, 1, entityId, events);
            table->addLog(dealerName(cfg) + " puts a hand flat on your stake. Seen. It stays on the cloth.", events);
            events.push_back(ev::HandSettled{player, cfg.id, saturate(-int64_t{order.stake})});
            // The table's own effects come last, when its state and variables are up to date, and
            // nothing afterwards reads the table.
            applyEffects(content, cfg.onCaught, entityId, events);
            return events;
        }
    }
    const int32_t stake = table->stake;

    switch (cfg.game) {
        case GamblingGame::Pips: {
            int32_t die1 = 0;
            int32_t die2 = 0;
            // An honest throw takes two draws, in separate statements so their order is fixed. A
            // cheated one always suits its pick: low gives 1 with 2 to 4 (total 3 to 5), seven is
            // 3 and 4 with no draw, and high gives 6 with 3 to 6 (total 9 to 12).
            if (!cheat) {
                die1 = static_cast<int32_t>(rng.bounded(6)) + 1;
                die2 = static_cast<int32_t>(rng.bounded(6)) + 1;
            } else if (order.pick == 0) {
                die1 = 1;
                die2 = static_cast<int32_t>(rng.bounded(3)) + 2;
            } else if (order.pick == 1) {
                die1 = 3;
                die2 = 4;
            } else {
                die1 = 6;
                die2 = static_cast<int32_t>(rng.bounded(4)) + 3;
            }
            table->die1 = die1;
            table->die2 = die2;
            const int32_t total = die1 + die2;
            int32_t payout = 0;
            // Payouts include the stake: 10 on a winning low or high returns 20, and 10 on seven
            // returns 50. A losing pick leaves 0.
            if (order.pick == 0 && total <= 6) payout = timesStake(stake, 2);
            if (order.pick == 1 && total == 7) payout = timesStake(stake, 5);
            if (order.pick == 2 && total >= 8) payout = timesStake(stake, 2);
            settleTable(content, cfg, player, stake, payout,
                        std::to_string(die1) + " and " + std::to_string(die2) + ": " + std::to_string(total) + ".",
                        events);
            break;
        }
        case GamblingGame::Wheel: {
            const bool rigged = tableVariable(*this, content, cfg.rigVar) > 0;
            // One draw is made whether or not the wheel is rigged; rigging changes only how the
            // slot is coloured. Slot 10 is dust on an honest wheel and the House's on a rigged
            // one.
            const int32_t landed = static_cast<int32_t>(rng.bounded(kWheelSlots));
            table->slot = landed;
            const int32_t colour = wheelColour(landed, rigged);
            int32_t payout = 0;
            if (colour == order.pick) payout = timesStake(stake, order.pick == 2 ? 5 : 2);
            settleTable(content, cfg, player, stake, payout,
                        "The Spigot slows on " + std::to_string(landed) + ", " + wheelClassName(colour) + ".",
                        events);
            break;
        }
        case GamblingGame::Tally: {
            table->deck = shuffledTallyDeck(rng);
            // The cards of the last hand stay on the table after settling, so both hands are
            // emptied before the new deal.
            table->hand.clear();
            table->dealer.clear();
            table->hand.push_back(drawTopCard(table->deck));
            table->hand.push_back(drawTopCard(table->deck));
            table->dealer.push_back(drawTopCard(table->deck));
            table->dealer.push_back(drawTopCard(table->deck));
            table->playing = true;
            // Cheating changes neither the deck nor the deal here; it is only noted on the table.
            table->marked = cheat;
            table->addLog("Dealt: " + std::to_string(table->hand[0]) + " and " + std::to_string(table->hand[1]) +
                              ". The House shows " + std::to_string(table->dealer[0]) + ".",
                          events);
            // Any other total leaves the hand open for Hit or Stand. That includes two tens: at 20
            // the hand is over, and the next such order settles it as lost.
            if (handTotal(table->hand) != kTallyTarget) break;
            if (handTotal(table->dealer) == kTallyTarget)
                settleTable(content, cfg, player, stake, stake, "Nineteen each.", events);
            else
                settleTable(content, cfg, player, stake, saturate(int64_t{stake} + (int64_t{stake} * 3) / 2),
                            "A natural nineteen.", events);
            break;
        }
    }
    return events;
}

}  // namespace qm
