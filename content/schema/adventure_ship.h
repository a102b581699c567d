// The player's ship and the ships it can fight. The section is a set of world-state variable names plus
// fighting stats; the ship fights and the pirate dash give them meaning.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

// The same limits hold for a ship's base, a bonus and an other ship, so a bonus may subtract too.
struct ShipStats {
    int32_t aim = 0;
    int32_t evade = 0;
    int32_t damage = 0;
    int32_t armour = 0;
    int32_t repair = 0;
    int32_t board = 0;
    int32_t flee = 0;
    bool operator==(const ShipStats&) const = default;
};

struct ShipBonus {
    std::string label;
    // By value: absent is the empty condition (always holds), and null is a type error, not a reset.
    Condition when;
    ShipStats add;
    bool operator==(const ShipBonus&) const = default;
};

struct OtherShip {
    std::string id;
    std::string name;
    std::string text;
    std::string sprite;
    int32_t hull = 30;
    int32_t engines = 10;
    int32_t guns = 10;
    ShipStats stats;
    // Ranges run 0, 1, 2: near to far.
    int32_t range = 1;
    int32_t startRange = 2;
    int32_t yieldAt = 0;
    int32_t fleeAt = 0;
    std::string hail;
    std::string boardMap;
    std::string boardSpawn;
    std::string result;
    Effects onYield;
    Effects onDestroyed;
    Effects onEscaped;
    Effects onBoard;
    Effects onLetGo;
    Effects onFled;
    Effects onGaveUp;
    Effects onLost;
    bool operator==(const OtherShip&) const = default;
};

struct ShipConfig {
    std::string name;
    std::string sprite;
    std::string hull;
    std::string hullMax;
    std::string engines;
    std::string guns;
    std::string parts;
    ShipStats base;
    std::vector<ShipBonus> bonuses;
    std::vector<OtherShip> ships;
    std::string cargoTag;
    std::string cargoSpace;
    std::string fuelMax;
    std::string wanted;
    bool operator==(const ShipConfig&) const = default;
};

void readShipConfig(const Json& value, ShipConfig& ship, const ReadContext& context, const std::string& path);
void readShipStats(const Json& value, ShipStats& stats, const ReadContext& context, const std::string& path);
void readShipBonuses(const Json& value, std::vector<ShipBonus>& bonuses, const ReadContext& context,
                     const std::string& path);
void readShipBonus(const Json& value, ShipBonus& bonus, const ReadContext& context, const std::string& path);
void readOtherShips(const Json& value, std::vector<OtherShip>& ships, const ReadContext& context,
                    const std::string& path);
void readOtherShip(const Json& value, OtherShip& ship, const ReadContext& context, const std::string& path);

}  // namespace qm
