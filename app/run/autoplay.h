// What a scripted run does between and around its steps: time passing, jumps to another map, whole fights
// played for the players and hit-point tweaks. Everything goes through the session as a player's clicks
// would, except the goto, the mirror set-up and the hit-point tweaks, which change the world directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/schema/common.h"

namespace qm {

struct Options;
namespace game {
class Game;
}

// Runs `count` ticks; in a networked run each is followed by a wait of one tick's length, so the peers
// see the game at its own pace. A count of 0 or less does nothing. 64 bits: day-long waits are long.
// Like every loop of a scripted run, it stops early once a stop signal has come.
void runTicks(game::Game& game, int64_t count, bool networked);

// Every goto recorded at this step position, in command-line order; false at the first that fails.
bool runGotos(const Options& options, game::Game& game, uint64_t position, bool networked);

// Plays the current fight to its end (or 6,000 passes) on the players' side; false when the game is over.
bool autofight(game::Game& game, const Options& options, bool& mirrored, bool networked);

// Applies the hit-point entries not applied yet; false on a malformed one, after logging it. Entries whose
// entity is not there yet stay for a later call.
bool applyDebugHp(game::Game& game, const std::vector<std::string>& entries, std::vector<bool>& applied);

// Stable-sort keys for approaching a target: nearest to the actor; or twice the distance from the target
// plus the distance from the player.
void sortNearestToActor(std::vector<TilePos>& tiles, TilePos actor);
void sortApproachOrder(std::vector<TilePos>& tiles, TilePos target, TilePos player);

}  // namespace qm
