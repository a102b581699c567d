// The field tables of the records in adventure_ship.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_ship.h.
#pragma once

#include "content/schema/adventure_ship.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// Percentages run from -100 to 100, while the plain amounts may go up to 1000. The limits apply to
// one record at a time and not to a total: a base aim of 80 and a bonus of 50 each pass, though
// together they make 130. A stat left at 0 is not written, and reading it back relies on the 0 in
// the struct.
inline constexpr auto kShipStatsFields = fields<ShipStats>(
    field("aim", "Aim (%)", &ShipStats::aim, rules().range(-100, 100).omitDefault()),
    field("evade", "Evade (%)", &ShipStats::evade, rules().range(-100, 100).omitDefault()),
    field("damage", "Damage", &ShipStats::damage, rules().range(-100, 1000).omitDefault()),
    field("armour", "Armour", &ShipStats::armour, rules().range(-100, 1000).omitDefault()),
    field("repair", "Repair (hull per patch)", &ShipStats::repair, rules().range(-100, 1000).omitDefault()),
    field("board", "Boarding", &ShipStats::board, rules().range(-100, 1000).omitDefault()),
    field("flee", "Flee (%)", &ShipStats::flee, rules().range(-100, 100).omitDefault()));
// The unnamed pointer only selects the overload by its type and is never read, so no ShipStats has
// to exist to reach its table. The returned reference stays valid because the table has static
// storage.
constexpr const auto& fieldTable(const ShipStats*) { return kShipStatsFields; }

// No row omits its default, so a bonus is written with its label, condition and stats even when
// they are empty. That keeps an unconditional bonus visible as such in the written content.
inline constexpr auto kShipBonusFields = fields<ShipBonus>(
    field("label", "Label", &ShipBonus::label),
    field("when", "While", &ShipBonus::when),
    field("add", "Adds", &ShipBonus::add));
constexpr const auto& fieldTable(const ShipBonus*) { return kShipBonusFields; }

// Hull starts at 1 or more, but engines and guns may be 0. The yieldAt and fleeAt values are
// percentages: with a hull of 40, a yieldAt of 25 means 10 points. Hull, engines, guns and both
// ranges are written even at their defaults, so later changes to the struct's defaults leave
// written ships alone. Of the ids, only boardMap and result are resolved against content; hail,
// boardSpawn and sprite carry no reference rule.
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
// Counts the table's rows, not the struct's members. A row added or dropped stops the build until
// the number is changed, but a new member without a row still compiles and is not seen by the
// passes.
static_assert(decltype(kOtherShipFields)::size == 24);
constexpr const auto& fieldTable(const OtherShip*) { return kOtherShipFields; }

// Hull, engines, guns and the like are names of world variables here, unlike the numbers of the
// same name in OtherShip. The 0-100 in a label describes the variable's value, which a rule on a
// string member does not check. With omitDefault on each row, a default-built ship writes none of
// them.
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
// Fourteen rows, one for each ShipConfig member; adding a member means adding its row and raising
// this number together.
static_assert(decltype(kShipConfigFields)::size == 14);
constexpr const auto& fieldTable(const ShipConfig*) { return kShipConfigFields; }

}  // namespace qm
