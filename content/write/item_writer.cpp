/*
 * Writes items and their use, armor and chem parts as canonical JSON through the shared field
 * passes; the content hash calls writeItemDef once for each entry of the item table.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/item.h"
#include "content/schema/item_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Items
void writeItemDef(const WriteVisitor<ItemDef>& visitor) { writeFields(visitor); }
Json itemCategoryToJson(ItemCategory value) { return writeMember(value); }
// Unlike the other functions here, this one is not declared in content_writers.h.
Json writeEquipSlot(EquipSlot slot) { return writeMember(slot); }
Json writeItemUse(const ItemUse& record) { return writeRecord(record); }
void writeItemArmor(const WriteVisitor<ItemArmor>& visitor) { writeFields(visitor); }
void writeItemChem(const WriteVisitor<ItemChem>& visitor) { writeFields(visitor); }

}  // namespace qm
