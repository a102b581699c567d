// The orders of the side games, checked and applied side by side; the side games' own rules decide them.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

CommandCheck World::checkShipOrder(const ContentDB& content, uint8_t player, const cmd::ShipOrder& c) const {
    return validateShipOrder(content, c, player);
}

// The ship fight carries the order out with the other ship's reply (rules/side_games/ship_fight.cpp).
std::vector<SimEvent> World::applyShipOrder(const ContentDB& content, uint8_t player, const cmd::ShipOrder& c) {
    return runShipOrder(content, c, player);
}

CommandCheck World::checkTableOrder(const ContentDB& content, uint8_t player, const cmd::TableOrder& c) const {
    return validateTableOrder(content, c, player);
}

// The table plays the round: the bet, the throw or the card, and the settling (rules/side_games/table_game.cpp).
std::vector<SimEvent> World::applyTableOrder(const ContentDB& content, uint8_t player, const cmd::TableOrder& c) {
    return playTableRound(content, c, player);
}

}  // namespace qm
