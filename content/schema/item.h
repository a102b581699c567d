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

inline constexpr auto kItemUseFields = fields<ItemUse>(
    field("message", "Message", &ItemUse::message),
    field("effects", "Effects", &ItemUse::effects),
    field("consumed", "Used up", &ItemUse::consumed));
constexpr const auto& fieldTable(const ItemUse*) { return kItemUseFields; }

struct ItemArmor {
    int32_t defense = 0;
    int32_t reduction = 0;
    std::string worn;
    std::vector<StatValue> skills;
    bool coversHead = false;
    bool operator==(const ItemArmor&) const = default;
};

inline constexpr auto kItemArmorFields = fields<ItemArmor>(
    field("defense", "Defense", &ItemArmor::defense, rules().range(0, 90)),
    field("reduction", "Damage reduction", &ItemArmor::reduction, rules().range(0, 100)),
    id("worn", "Worn look", &ItemArmor::worn,
       rules().omitDefault().withHelp(
           "combat, hazard, lifter... the wearer's sprite becomes <sprite>.<this> if the atlas has it")),
    field("skills", "Bonuses while worn", &ItemArmor::skills, rules().omitDefault().withHelp("Skill or attribute ids")),
    field("coversHead", "Covers the head", &ItemArmor::coversHead,
          rules().omitDefault().withHelp("Hides the player's hair and face details (config.playerLook)")));
constexpr const auto& fieldTable(const ItemArmor*) { return kItemArmorFields; }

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

inline constexpr auto kItemChemFields = fields<ItemChem>(
    field("hours", "Lasts (game hours)", &ItemChem::hours, rules().range(1, 240)),
    field("bonuses", "Bonuses", &ItemChem::bonuses, rules().omitDefault().withHelp("Skill or attribute ids")),
    field("ap", "AP", &ItemChem::ap, rules().range(-5, 5).omitDefault()),
    field("reduction", "Damage reduction", &ItemChem::reduction, rules().range(0, 50).omitDefault()),
    id("addiction", "Habit", &ItemChem::addiction,
       rules().omitDefault().withHelp("Shared by everything that feeds it (drink, dust...)")),
    field("addictionName", "Habit name", &ItemChem::addictionName, rules().omitDefault()),
    field("addictionChance", "Hook chance %", &ItemChem::addictionChance, rules().range(0, 100).omitDefault()),
    field("withdrawal", "Withdrawal", &ItemChem::withdrawal, rules().omitDefault()),
    field("withdrawalAp", "Withdrawal AP", &ItemChem::withdrawalAp, rules().range(-5, 0).omitDefault()),
    field("cleanDays", "Clean after (days)", &ItemChem::cleanDays, rules().range(1, 60)));
constexpr const auto& fieldTable(const ItemChem*) { return kItemChemFields; }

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

inline constexpr auto kItemDefFields = fields<ItemDef>(
    field("schemaVersion", "Schema version", &ItemDef::schemaVersion, rules().identity()),
    id("id", "ID", &ItemDef::id, rules().requiredField().identity()),
    field("name", "Name", &ItemDef::name, rules().requiredField()),
    field("description", "Description", &ItemDef::description),
    field("category", "Category", &ItemDef::category),
    field("value", "Value (water)", &ItemDef::value, rules().range(0, 100000)),
    field("weight", "Weight (0.1 kg)", &ItemDef::weight, rules().range(0, 100000)),
    field("stackSize", "Stack size", &ItemDef::stackSize, rules().range(1, 9999)),
    field("equip", "Equip slot", &ItemDef::equip),
    field("use", "Use", &ItemDef::use),
    field("weapon", "Weapon", &ItemDef::weapon),
    field("armor", "Armour", &ItemDef::armor),
    field("chem", "Chem / drink", &ItemDef::chem, rules().withHelp("Needs a Use; bonuses for a while, maybe a habit")),
    id("color", "Placeholder colour", &ItemDef::color, rules().requiredField().refTo(RefKind::PaletteColor)),
    id("sprite", "Sprite", &ItemDef::sprite,
       rules().omitDefault().withHelp("Sprite id in the atlas (qmt atlas). Missing: placeholder")),
    id("onlyOn", "Only worn on", &ItemDef::onlyOn,
       rules().refTo(RefKind::Map).omitDefault().withHelp("Can only be put on there, and comes off on the way out")),
    id("decor", "Decoration (object)", &ItemDef::decor,
       rules().refTo(RefKind::Object).omitDefault().withHelp(
           "Set down in a decor zone it becomes this object; picked up, the item again")),
    id("tags", "Kinds (tags)", &ItemDef::tags,
       rules().omitDefault().withHelp(
           "What it is, for buyers, markets and contracts: metal, component, restricted...")),
    field("grade", "Grade", &ItemDef::grade,
          rules().omitDefault().withHelp("The state it's in, shown by the appraisal: Intact, Damaged, Scrap")),
    field("boughtLine", "When bought", &ItemDef::boughtLine,
          rules().omitDefault().withHelp("A line in the log when it's bought (a delivery note)")));
static_assert(decltype(kItemDefFields)::size == 20);
constexpr const auto& fieldTable(const ItemDef*) { return kItemDefFields; }

void readItemDef(const Json& value, ItemDef& item, const ReadContext& context, const std::string& path);
void readItemCategory(const Json& value, ItemCategory& category, const ReadContext& context,
                      const std::string& path);
// Also reads the slot of an equip command.
void readEquipSlot(const Json& value, EquipSlot& slot, const ReadContext& context, const std::string& path);
void readItemUse(const Json& value, ItemUse& use, const ReadContext& context, const std::string& path);
void readItemArmor(const Json& value, ItemArmor& armor, const ReadContext& context, const std::string& path);
void readItemChem(const Json& value, ItemChem& chem, const ReadContext& context, const std::string& path);

}  // namespace qm
