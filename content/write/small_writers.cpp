/*
 * Writes the small values that several kinds of document share, such as points, id lists, stat
 * values, item stacks and inventories, and compares some of their lists.
 */
#include "content/write/small_writers.h"

#include "content/field_passes.h"
#include "content/schema/common.h"
#include "content/schema/config_kit.h"
#include "content/schema/config_kit_fields.h"

namespace qm {

Json writePoint(const TilePos& point) { return writeRecord(point); }

Json writeFacing(Facing facing) { return writeMember(facing); }

Json writeIdList(const std::vector<std::string>& list) { return writeMember(list); }

Json writeTextList(const std::vector<std::string>& list) { return writeMember(list); }

Json writeIntList(const std::vector<int32_t>& list) { return writeMember(list); }

Json writeStatValue(const StatValue& stat) { return writeRecord(stat); }

Json writeStatValues(const std::vector<StatValue>& list) { return writeMember(list); }

Json writeItemStack(const ItemStack& stack) { return writeRecord(stack); }

Json writeItemStacks(const std::vector<ItemStack>& list) { return writeMember(list); }

void writeInventory(const WriteVisitor<Inventory>& visitor) { writeFields(visitor); }

// Returns a new Json for an inventory, where writeInventory adds to an existing one.
Json writeMember(const Inventory& inventory) { return writeRecord(inventory); }

// Vector equality compares sizes, then elements in order, so the same stats in another order count
// as different.
bool equalStatValues(const std::vector<StatValue>& a, const std::vector<StatValue>& b) { return a == b; }

// For example, {"a", "b"} and {"b", "a"} are unequal, while two empty lists are equal.
bool equalIdLists(const std::vector<std::string>& a, const std::vector<std::string>& b) { return a == b; }

bool equalTextLists(const std::vector<std::string>& a, const std::vector<std::string>& b) { return a == b; }

}  // namespace qm
