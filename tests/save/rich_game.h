// A two-player game of the sample adventure that holds the records the tick and the orders walk through
// beyond a fresh start: a companion, two stacks of one item, a table seat, a task on its way, a ship fight
// and a conversation; with `inAFight`, a fight on the map too (which drops the task's walk, as a fight does).
// The value-injection test edits its numbers and the fuzz harnesses start from it; both then play what they
// read with playAFewOrders.
#pragma once
#include <string>
#include <vector>

#include "content/json_fwd.h"

namespace qm {
struct ContentDB;
struct World;
}  // namespace qm

namespace qm::test {

World richGame(const ContentDB& sample, bool inAFight);

// Orders of every screen from both players (moves at the edges of the coordinates, an attack, the ship's
// and the table's orders, the task, a reply, a word with the companion), each followed by a few ticks.
// Refused orders are part of the play.
void playAFewOrders(World& world, const ContentDB& sample);

// Where the document holds an integer, in document order. Without `withReferences`, ids and the references
// between records (which the consistency check holds to the world) and the random stream (whose state is any
// 64-bit value anyway) are left out.
std::vector<nlohmann::json_pointer<std::string>> integerLeaves(const Json& document, bool withReferences);

}  // namespace qm::test
