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

inline constexpr auto kShipStatsFields = fields<ShipStats>(
    field("aim", "Aim (%)", &ShipStats::aim, rules().range(-100, 100).omitDefault()),
    field("evade", "Evade (%)", &ShipStats::evade, rules().range(-100, 100).omitDefault()),
    field("damage", "Damage", &ShipStats::damage, rules().range(-100, 1000).omitDefault()),
    field("armour", "Armour", &ShipStats::armour, rules().range(-100, 1000).omitDefault()),
    field("repair", "Repair (hull per patch)", &ShipStats::repair, rules().range(-100, 1000).omitDefault()),
    field("board", "Boarding", &ShipStats::board, rules().range(-100, 1000).omitDefault()),
    field("flee", "Flee (%)", &ShipStats::flee, rules().range(-100, 100).omitDefault()));
constexpr const auto& fieldTable(const ShipStats*) { return kShipStatsFields; }

struct ShipBonus {
    std::string label;
    // By value: absent is the empty condition (always holds), and null is a type error, not a reset.
    Condition when;
    ShipStats add;
    bool operator==(const ShipBonus&) const = default;
};

inline constexpr auto kShipBonusFields = fields<ShipBonus>(
    field("label", "Label", &ShipBonus::label),
    field("when", "While", &ShipBonus::when),
    field("add", "Adds", &ShipBonus::add));
constexpr const auto& fieldTable(const ShipBonus*) { return kShipBonusFields; }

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

inline constexpr auto kOtherShipFields = fields<OtherShip>(
    id("id", "ID", &OtherShip::id, rules().requiredField()),
    field("name", "Name", &OtherShip::name, rules().requiredField()),
    field("text", "What you see", &OtherShip::text, rules().omitDefault()),
    id("sprite", "Picture (sprite)", &OtherShip::sprite, rules().omitDefault()),
    field("hull", "Hull", &OtherShip::hull, rules().range(1, 10000)),
    field("engines", "Engines (HP)", &OtherShip::engines, rules().range(0, 10000)),
    field("guns", "Guns (HP)", &OtherShip::guns, rules().range(0, 10000)),
    field("stats", "Stats", &OtherShip::stats),
    field("range", "Likes the range (0-2)", &OtherShip::range, rules().range(0, 2)),
    field("startRange", "Starts at range (0-2)", &OtherShip::startRange, rules().range(0, 2)),
    field("yieldAt", "Strikes at hull %", &OtherShip::yieldAt, rules().range(0, 100).omitDefault()),
    field("fleeAt", "Runs at hull %", &OtherShip::fleeAt, rules().range(0, 100).omitDefault()),
    id("hail", "Hail (NPC instance)", &OtherShip::hail,
       rules().withHelp("Who answers on the comms: an NPC placed on the map").omitDefault()),
    id("boardMap", "Deck (map)", &OtherShip::boardMap, rules().refTo(RefKind::Map).omitDefault()),
    id("boardSpawn", "Deck spawn", &OtherShip::boardSpawn, rules().omitDefault()),
    id("result", "Result (enum variable)", &OtherShip::result, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("onYield", "It strikes", &OtherShip::onYield, rules().omitDefault()),
    field("onDestroyed", "Destroyed", &OtherShip::onDestroyed, rules().omitDefault()),
    field("onEscaped", "It escapes", &OtherShip::onEscaped, rules().omitDefault()),
    field("onBoard", "Boarded", &OtherShip::onBoard, rules().omitDefault()),
    field("onLetGo", "Let go", &OtherShip::onLetGo, rules().omitDefault()),
    field("onFled", "You flee", &OtherShip::onFled, rules().omitDefault()),
    field("onGaveUp", "You give up", &OtherShip::onGaveUp, rules().omitDefault()),
    field("onLost", "You lose", &OtherShip::onLost, rules().omitDefault()));
static_assert(decltype(kOtherShipFields)::size == 24);
constexpr const auto& fieldTable(const OtherShip*) { return kOtherShipFields; }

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

inline constexpr auto kShipConfigFields = fields<ShipConfig>(
    field("name", "Name", &ShipConfig::name, rules().omitDefault()),
    id("sprite", "Picture (sprite)", &ShipConfig::sprite, rules().omitDefault()),
    id("hull", "Hull (variable)", &ShipConfig::hull, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("hullMax", "Hull when whole (variable)", &ShipConfig::hullMax, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("engines", "Engines 0-100 (variable)", &ShipConfig::engines, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("guns", "Guns 0-100 (variable)", &ShipConfig::guns, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("parts", "Spare parts (item)", &ShipConfig::parts, rules().refTo(RefKind::Item).omitDefault()),
    field("base", "Base stats", &ShipConfig::base, rules().omitDefault()),
    field("bonuses", "Bonuses (upgrades, crew)", &ShipConfig::bonuses, rules().omitDefault()),
    field("ships", "Other ships", &ShipConfig::ships, rules().omitDefault()),
    // An item tag, not a content id.
    id("cargoTag", "Cargo (item tag)", &ShipConfig::cargoTag, rules().omitDefault()),
    id("cargoSpace", "Hold space (variable)", &ShipConfig::cargoSpace, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("fuelMax", "Full tank (variable)", &ShipConfig::fuelMax, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("wanted", "Wanted 0-100 (variable)", &ShipConfig::wanted, rules().refTo(RefKind::WorldVar).omitDefault()));
static_assert(decltype(kShipConfigFields)::size == 14);
constexpr const auto& fieldTable(const ShipConfig*) { return kShipConfigFields; }

void readShipConfig(const Json& value, ShipConfig& ship, const ReadContext& context, const std::string& path);
void readShipStats(const Json& value, ShipStats& stats, const ReadContext& context, const std::string& path);
void readShipBonuses(const Json& value, std::vector<ShipBonus>& bonuses, const ReadContext& context,
                     const std::string& path);
void readShipBonus(const Json& value, ShipBonus& bonus, const ReadContext& context, const std::string& path);
void readOtherShips(const Json& value, std::vector<OtherShip>& ships, const ReadContext& context,
                    const std::string& path);
void readOtherShip(const Json& value, OtherShip& ship, const ReadContext& context, const std::string& path);

}  // namespace qm
