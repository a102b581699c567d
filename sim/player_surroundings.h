// The questions the command validators, several appliers and the interaction on arrival ask alike about a
// player and the map around it. Everything here reads the world and the content and changes nothing; the
// World members of the same family (doors in the way, containers in reach, decoration placement, jobs and
// locks) are declared with the World.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/commands.h"
#include "sim/world.h"

namespace qm {

struct ContentDB;
struct MapDoc;
struct ObjectTask;


inline CommandCheck accepted() { return {true, {}}; }
inline CommandCheck refused(std::string reason) { return {false, std::move(reason)}; }

// The character of a player slot, or null when the slot or its entity is missing.
const Entity* playerEntity(const World& world, uint8_t player);
// The character this machine plays, `localPlayer` being its slot: the one lookup of it for the session and
// the drawers alike, null when the slot or its entity is missing.
inline const Entity* localCharacter(const World& world, uint8_t localPlayer) { return playerEntity(world, localPlayer); }
// Has a fight record with `dead` set; an entity without one is not dead.
bool isDeadEntity(const Entity& entity);
bool inOwnConversation(const World& world, uint8_t player);
bool inOwnTrade(const World& world, uint8_t player);
// The conditions' view of one character: its own sheet and inventory, never the party's best.
ConditionContext actorContext(const World& world, const ContentDB& content, const Entity& actor);

// No inventory: "no inventory"; fewer than `count` (or a count below 1): "not carrying that".
CommandCheck checkCarrying(const Inventory* inventory, const std::string& item, int32_t count);
// One byte per cell, row by row, 1 where a four-way walk from the start gets; the start is always marked
// when it lies on the map, whatever its cost.
std::vector<uint8_t> reachableCells(const ContentDB& content, const MapDoc& map, TilePos start);
// The text of the first unmet `notYetWhy` need, else the job's `notYet` (possibly empty).
std::string firstUnmetRequirement(const World& world, const ContentDB& content, const Entity& actor,
                                  const ObjectTask& task);

}  // namespace qm
