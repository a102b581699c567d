// The field tables of the records in item.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only item.h.
#pragma once

#include "content/schema/item.h"
#include "content/schema/combat_fields.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// consumed defaults to true, so an item that survives its use has to say false. effects is a whole
// nested record described by kEffectsFields, which is why this header includes effects_fields.h.
inline constexpr auto kItemUseFields = fields<ItemUse>(
    field("message", "Message", &ItemUse::message),
    field("effects", "Effects", &ItemUse::effects),
    field("consumed", "Used up", &ItemUse::consumed));
constexpr const auto& fieldTable(const ItemUse*) { return kItemUseFields; }

// defense stops at 90 while reduction may reach 100. worn is a suffix, not a full sprite id: a
// wearer with sprite guard and worn set to combat is drawn as guard.combat if the atlas has it.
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

// ap may help or harm, from -5 to 5, but withdrawalAp is 0 or negative, so withdrawal can only
// cost AP. hours and cleanDays start at 1, with defaults of 4 and 5. addiction is a shared key
// with no RefKind: two drinks giving the same id feed one habit, so changing it on one of them
// splits the habit.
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

// weight is in tenths of a kilogram, so 25 means 2.5 kg. stackSize starts at 1, since a stack of 0
// could hold nothing. color is required even when a sprite is given, because the placeholder is
// what shows when the sprite is missing. equip, use, weapon, armor and chem are optionals, and an
// item may carry several; a chem also needs a use. schemaVersion and id are the two rows marked
// identity().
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
// Twenty rows for twenty members. boughtLine sits last here but earlier in the struct, so compare
// the two by name, not by position.
static_assert(decltype(kItemDefFields)::size == 20);
// Selected by pointer type alone, as in effects_fields.h; the pointer is never read.
constexpr const auto& fieldTable(const ItemDef*) { return kItemDefFields; }

}  // namespace qm
