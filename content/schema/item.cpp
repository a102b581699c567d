/*
 * Reads item documents and their parts from JSON. The record readers hand over to readRecord,
 * which works from the tables in item_fields.h, so that header has to be included here. Ranges and
 * references are left to validation.
 */
#include "content/schema/item.h"
#include "content/schema/item_fields.h"

#include "content/field_passes.h"

namespace qm {

void readItemDef(const Json& value, ItemDef& item, const ReadContext& context, const std::string& path) {
    readRecord(value, item, context, path);
}

// An enum has no field table, so its word goes through readEnum instead of readRecord.
void readItemCategory(const Json& value, ItemCategory& category, const ReadContext& context,
                      const std::string& path) {
    readEnum(value, category, context, path);
}

void readEquipSlot(const Json& value, EquipSlot& slot, const ReadContext& context, const std::string& path) {
    readEnum(value, slot, context, path);
}

void readItemUse(const Json& value, ItemUse& use, const ReadContext& context, const std::string& path) {
    readRecord(value, use, context, path);
}

void readItemArmor(const Json& value, ItemArmor& armor, const ReadContext& context, const std::string& path) {
    readRecord(value, armor, context, path);
}

void readItemChem(const Json& value, ItemChem& chem, const ReadContext& context, const std::string& path) {
    readRecord(value, chem, context, path);
}

}  // namespace qm
