// Stand-ins until the ship fight's rules land: the screen can be built against them.
#include "content/content_db.h"
#include "rules/side_games/side_games.h"
#include "sim/world.h"

namespace qm {

const OtherShip* findOtherShip(const ShipConfig& ship, const std::string& id) {
    for (const OtherShip& other : ship.ships)
        if (other.id == id) return &other;
    return nullptr;
}
ShipStats shipStats(const World&, const ContentDB& content) { return content.config.ship.base; }
std::vector<ShipBonus> activeShipBonuses(const World&, const ContentDB&) { return {}; }
ShipOrderOptions shipOrderOptions(const World&, const ContentDB&) { return {}; }

}  // namespace qm
