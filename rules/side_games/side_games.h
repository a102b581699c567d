// The side games as the world sees them: fights between ships and the gambling tables. The order checks
// and the hold live here; the world's validators forward `ship_order` and `table_order` to them.
// Effects begin or settle a ship fight and seat a player at a table through the World members
// `applyShipEffect` and `sitAtTable`, defined here too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/schema/adventure_ship.h"
#include "content/schema/adventure_tables.h"
#include "content/schema/config_kit.h"

namespace qm {

struct ContentDB;
struct World;

// What the ship screen shows and enables: the chances and which orders would pass now (for player 0).
struct ShipOrderOptions {
    int32_t hitHull = 0;
    int32_t hitEngines = 0;
    int32_t hitGuns = 0;
    int32_t theirHit = 0;  // their next shot, as if we do not evade and they do not move
    int32_t fleeChance = 0;
    bool canFire = false;
    bool canClose = false;
    bool canOpen = false;
    bool canPatch = false;
    bool canHail = false;
    bool canBoard = false;
    bool canFlee = false;
    bool canLetGo = false;
    bool operator==(const ShipOrderOptions&) const = default;
};

// The other ship of that id in the ship section, or null.
const OtherShip* findOtherShip(const ShipConfig& ship, const std::string& id);
// Our ship's fighting numbers: the base plus every bonus whose condition holds.
ShipStats shipStats(const World& world, const ContentDB& content);
std::vector<ShipBonus> activeShipBonuses(const World& world, const ContentDB& content);
ShipOrderOptions shipOrderOptions(const World& world, const ContentDB& content);

// A bet on offer: `index` is the pick that names it in an order; it pays `pays` to 1.
struct TableBet {
    std::string label;
    int32_t index = 0;
    int32_t pays = 0;
    int32_t winPercent = 0;
    bool operator==(const TableBet&) const = default;
};

// What one player may do at the table now, built fresh on every call.
struct TableOffer {
    int32_t minStake = 0;
    int32_t maxStake = 0;
    std::vector<TableBet> bets;
    bool canBet = false;
    bool canHit = false;
    bool canStand = false;
    bool canCheat = false;
    std::string refusal;  // empty when there is none
    int32_t heat = 0;
    int32_t heatLimit = 0;
    bool operator==(const TableOffer&) const = default;
};

const GamblingTable* findGamblingTable(const ContentDB& content, const std::string& id);
// A wheel slot's class: 0 WATER, 1 DUST, 2 the HOUSE.
int32_t wheelColour(int32_t slot, bool rigged);
int32_t handTotal(const std::vector<int32_t>& cards);

// The configuration names a cargo tag and the stack's item exists and carries it.
bool isCargo(const ContentDB& content, const ItemStack& stack);

}  // namespace qm
