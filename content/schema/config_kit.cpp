/*
 * Gives the shared kit records and lists one plain function each, so that callers can read them
 * without including the field tables. Single records go through readRecord, which works from the
 * table of their type. Lists and the optional list go through readMember, where the argument's
 * type selects the handling.
 */
#include "content/schema/config_kit.h"
#include "content/schema/config_kit_fields.h"

#include "content/field_passes.h"

namespace qm {

void readIntList(const Json& value, std::vector<int32_t>& list, const ReadContext& context,
                 const std::string& path) {
    readMember(value, list, context, path);
}

void readItemStack(const Json& value, ItemStack& stack, const ReadContext& context, const std::string& path) {
    readRecord(value, stack, context, path);
}

void readItemStacks(const Json& value, std::vector<ItemStack>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

// The optional keeps absent contents apart from a list that is present but empty, which a plain
// vector could not express.
void readOptionalItemStacks(const Json& value, std::optional<std::vector<ItemStack>>& list,
                            const ReadContext& context, const std::string& path) {
    readMember(value, list, context, path);
}

void readStatValue(const Json& value, StatValue& stat, const ReadContext& context, const std::string& path) {
    readRecord(value, stat, context, path);
}

void readStatValues(const Json& value, std::vector<StatValue>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readInventory(const Json& value, Inventory& inventory, const ReadContext& context, const std::string& path) {
    readRecord(value, inventory, context, path);
}

}  // namespace qm
