// Item documents (`items/<id>.json`). An item definition is a template: inventories, containers and the
// ground hold only ids with counts, and every rule that needs to know what an item is looks it up here.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/combat.h"
#include "content/schema/config_kit.h"
#include "content/schema/effects.h"

namespace qm {

enum class ItemCategory : uint8_t {
    Weapon = 0,
    Armor = 1,
    Medical = 2,
    Ammo = 3,
    Grenade = 4,
    Tool = 5,
    Quest = 6,
    Junk = 7,
    Rare = 8,
    Decor = 9,
};
inline constexpr std::array<EnumName<ItemCategory>, kEnumCount<ItemCategory::Decor>> kItemCategoryNames{{
    {ItemCategory::Weapon, "weapon"},
    {ItemCategory::Armor, "armor"},
    {ItemCategory::Medical, "medical"},
    {ItemCategory::Ammo, "ammo"},
    {ItemCategory::Grenade, "grenade"},
    {ItemCategory::Tool, "tool"},
    {ItemCategory::Quest, "quest"},
    {ItemCategory::Junk, "junk"},
    {ItemCategory::Rare, "rare"},
    {ItemCategory::Decor, "decor"},
}};
static_assert(enumRowsInOrder(kItemCategoryNames));
constexpr std::span<const EnumName<ItemCategory>> enumNames(ItemCategory) { return kItemCategoryNames; }

// The worn slots of an inventory.
enum class EquipSlot : uint8_t { Weapon = 0, Armor = 1, Head = 2, Trinket = 3 };
inline constexpr std::array<EnumName<EquipSlot>, kEnumCount<EquipSlot::Trinket>> kEquipSlotNames{{
    {EquipSlot::Weapon, "weapon"},
    {EquipSlot::Armor, "armor"},
    {EquipSlot::Head, "head"},
    {EquipSlot::Trinket, "trinket"},
}};
static_assert(enumRowsInOrder(kEquipSlotNames));
constexpr std::span<const EnumName<EquipSlot>> enumNames(EquipSlot) { return kEquipSlotNames; }
// The slot's word ("weapon", "armor", "head", "trinket"), "" for any other value: the one form items,
// commands and saves write it in. Defined with the item writer.
Json writeEquipSlot(EquipSlot slot);

struct ItemUse {
    std::string message;
    Effects effects;
    bool consumed = true;
    bool operator==(const ItemUse&) const = default;
};

struct ItemArmor {
    int32_t defense = 0;
    int32_t reduction = 0;
    std::string worn;
    std::vector<StatValue> skills;
    bool coversHead = false;
    bool operator==(const ItemArmor&) const = default;
};

// A chem or drink: bonuses for `hours`, and a chance of a habit that fades after `cleanDays` clean days.
struct ItemChem {
    int32_t hours = 4;
    std::vector<StatValue> bonuses;
    int32_t ap = 0;
    int32_t reduction = 0;
    std::string addiction;
    std::string addictionName;
    int32_t addictionChance = 0;
    std::vector<StatValue> withdrawal;
    int32_t withdrawalAp = 0;
    int32_t cleanDays = 5;
    bool operator==(const ItemChem&) const = default;
};

// `boughtLine` is stored between `decor` and `tags`; the table lists it last.
struct ItemDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    ItemCategory category = ItemCategory::Junk;
    int32_t value = 1;
    int32_t weight = 1;
    int32_t stackSize = 1;
    std::optional<EquipSlot> equip;
    std::optional<ItemUse> use;
    std::optional<Attack> weapon;
    std::optional<ItemArmor> armor;
    std::optional<ItemChem> chem;
    std::string color;
    std::string sprite;
    std::string onlyOn;
    std::string decor;
    std::string boughtLine;
    std::vector<std::string> tags;
    std::string grade;
    bool operator==(const ItemDef&) const = default;
};

void readItemDef(const Json& value, ItemDef& item, const ReadContext& context, const std::string& path);
void readItemCategory(const Json& value, ItemCategory& category, const ReadContext& context,
                      const std::string& path);
// Also reads the slot of an equip command.
void readEquipSlot(const Json& value, EquipSlot& slot, const ReadContext& context, const std::string& path);
void readItemUse(const Json& value, ItemUse& use, const ReadContext& context, const std::string& path);
void readItemArmor(const Json& value, ItemArmor& armor, const ReadContext& context, const std::string& path);
void readItemChem(const Json& value, ItemChem& chem, const ReadContext& context, const std::string& path);

}  // namespace qm
