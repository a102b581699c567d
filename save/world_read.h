// The world state read back from the JSON that writeWorld gives: a save's "state" and the state of the
// co-op host's welcome and state messages. Reading goes through the same field tables as writing and never
// stops at a problem: each one is a diagnostic with its JSON path, a missing key keeps the member of the
// world handed in (callers hand in a freshly built one), and keys outside a table are warned about after
// the record's own diagnostics. Reading checks JSON types and integer widths only.
//
// A read world is played only when it has no errors after all three steps: readWorld, then checkWorldConsistency,
// which refuses the values that would make the game read outside a list or repeat an id, and then, with the
// content the world is played with, checkWorldAgainstContent. A world this program wrote always passes all
// three; only the last looks at the content.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {

using Json = nlohmann::ordered_json;
struct World;
struct ReadContext;
struct ContentDB;

void readWorld(const Json& json, World& world, const ReadContext& context, const std::string& path);

// Errors, at the member's path below `path`, for: a fight whose turn lies outside its non-empty order or
// whose order names an entity twice, player slots that are not 0..3 in order, the world's kept-sorted lists
// (entities, objects, variables, reputation, visited maps, people met, quests, paid dialogue XP, a sheet's
// perks) out of order or with a repeat, an entity numbered 0, a table hand out with an empty deck, a ship
// fight's range outside 0..2, a player slot naming an NPC or a companion, two player slots naming one entity,
// a next entity, drop or decoration id at or below one in use, a next entity id at kEntityIdLimit, a
// conversation, trade or table of a player slot the world lacks, a sheet number below its field table's
// minimum.
void checkWorldConsistency(const World& world, const ReadContext& context, const std::string& path);

// Errors for what names nothing in the content: a ship fight's ship, a table's table, a conversation's
// dialogue or node.
void checkWorldAgainstContent(const World& world, const ContentDB& content, const ReadContext& context,
                              const std::string& path);

}  // namespace qm
