// The small writers every canonical writer shares: points, facings, id, text and integer lists, stat
// values, item stacks and inventories, with the equalities their omit tests use. Their forms are fixed:
// the readers read them back, and content, world-state and command hashes are taken over them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct TilePos;
enum class Facing : uint8_t;
struct StatValue;
struct ItemStack;
struct Inventory;

// {"x":..,"y":..}, both always written.
Json writePoint(const TilePos& point);
// "north", "east", "south", "west"; any other value "".
Json writeFacing(Facing facing);
// Arrays in list order; an empty list gives [].
Json writeIdList(const std::vector<std::string>& list);
Json writeTextList(const std::vector<std::string>& list);
Json writeIntList(const std::vector<int32_t>& list);
// {"id":..,"value":..} per element, both always written.
Json writeStatValue(const StatValue& stat);
Json writeStatValues(const std::vector<StatValue>& list);
// {"item":..,"count":..} per element, both always written.
Json writeItemStack(const ItemStack& stack);
Json writeItemStacks(const std::vector<ItemStack>& list);
// `items` and `water` always; the worn slots and `changedOutOf` only when set.
void writeInventory(const WriteVisitor<Inventory>& visitor);

bool equalStatValues(const std::vector<StatValue>& a, const std::vector<StatValue>& b);
bool equalIdLists(const std::vector<std::string>& a, const std::vector<std::string>& b);
bool equalTextLists(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace qm
