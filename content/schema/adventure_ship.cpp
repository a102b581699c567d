/*
 * Reads the player's ship, its bonuses and the ships it can fight from JSON. Records pass to
 * readRecord and lists to readMember, with the caller's target filled in place and nothing kept
 * between calls.
 */
#include "content/schema/adventure_ship.h"
#include "content/schema/adventure_ship_fields.h"

#include "content/field_passes.h"

namespace qm {

void readShipConfig(const Json& value, ShipConfig& ship, const ReadContext& context, const std::string& path) {
    readRecord(value, ship, context, path);
}

void readShipStats(const Json& value, ShipStats& stats, const ReadContext& context, const std::string& path) {
    // The same stats record appears as a ship's base, as a bonus's add and as another ship's
    // stats, so a change to its table reaches all three.
    readRecord(value, stats, context, path);
}

void readShipBonuses(const Json& value, std::vector<ShipBonus>& bonuses, const ReadContext& context,
                     const std::string& path) {
    readMember(value, bonuses, context, path);
}

void readShipBonus(const Json& value, ShipBonus& bonus, const ReadContext& context, const std::string& path) {
    readRecord(value, bonus, context, path);
}

void readOtherShips(const Json& value, std::vector<OtherShip>& ships, const ReadContext& context,
                    const std::string& path) {
    readMember(value, ships, context, path);
}

void readOtherShip(const Json& value, OtherShip& ship, const ReadContext& context, const std::string& path) {
    readRecord(value, ship, context, path);
}

}  // namespace qm
