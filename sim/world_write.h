// The world state as one JSON object: the single form in which saves, the co-op host's welcome and state
// messages and the state hash carry a world. Keys come in the order of the world's field table (sim/world.h),
// members flagged omit-when-default are left out at their default, absent optional records leave their key
// out (never null), and lists appear in the order the world holds them. The object depends on the world
// alone, never on the clock, the content or the settings, so equal worlds give byte-identical dumps on
// every machine.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace qm {

using Json = nlohmann::ordered_json;
struct World;
template <class T>
struct WriteVisitor;
class PrettyText;

// Fills the visitor's empty object with the world's keys.
void writeWorld(const WriteVisitor<World>& visitor);
// The same object, made fresh.
Json writeWorld(const World& world);
// The same object's pretty text (as dumpPretty, less the final line end), appended as written at `depth`.
void writeWorldText(const World& world, PrettyText& text, int depth);

}  // namespace qm
