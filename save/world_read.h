// The world state read back from the JSON that writeWorld gives: a save's "state" and the state of the
// co-op host's welcome and state messages. Reading goes through the same field tables as writing and never
// stops at a problem: each one is a diagnostic with its JSON path, a missing key keeps the member of the
// world handed in (callers hand in a freshly built one), and keys outside a table are warned about after
// the record's own diagnostics. Reading checks JSON types and integer widths only.
//
// A read world is played only when it has no errors after both steps: readWorld, then checkWorldConsistency,
// which refuses the values that would make the game read outside a list. A world this program wrote always
// passes both; neither step looks at the content.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {

using Json = nlohmann::ordered_json;
struct World;
struct ReadContext;

void readWorld(const Json& json, World& world, const ReadContext& context, const std::string& path);

// Errors, at the member's path below `path`, for: a fight whose turn lies outside its non-empty order,
// player slots that are not 0..3 in order, the world's kept-sorted lists (entities, objects, variables,
// reputation, visited maps, people met, quests, paid dialogue XP, a sheet's perks) out of order or with a
// repeat, a table hand out with an empty deck, a ship fight's range outside 0..2.
void checkWorldConsistency(const World& world, const ReadContext& context, const std::string& path);

}  // namespace qm
