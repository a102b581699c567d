// The detail block and the one-line summary of items.
#include "ui/panels/item_texts.h"

#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"

namespace qm::game {
namespace {

// Checks the texts built for an item in two forms: the detail block, which also looks at the world
// and what the character wears, and the one-line summary, which is given only the content and the
// stack. Items are defined in the content and need not be carried. A separate line count must
// agree with the block that is actually built.
class ItemTexts : public test::panel::ItemPanelTest {
protected:
    // Keeps only the text of each detail line, for a stack of one. An id without a definition
    // gives an empty list.
    std::vector<std::string> lines(const std::string& item) {
        std::vector<std::string> out;
        for (const DetailLine& l : itemDetailLines(content, world, 0, style, {item, 1})) out.push_back(l.text);
        return out;
    }
};

TEST(ItemTextsFormat, WeightIsKilogramsWithOneDecimal) {
    EXPECT_EQ(formatWeight(0), "0.0 kg");
    EXPECT_EQ(formatWeight(34), "3.4 kg");
    EXPECT_EQ(formatWeight(1005), "100.5 kg");
}

TEST_F(ItemTexts, CritAndChemApKeepTheirSignInBothForms) {
    ItemDef& low = addItem("low", "Low");
    low.weapon = Attack{};
    low.weapon->crit = -5;
    ItemDef& high = addItem("high", "High");
    high.weapon = Attack{};
    high.weapon->crit = 10;
    ItemDef& chem = addItem("chem", "Chem");
    chem.chem = ItemChem{};
    chem.chem->ap = -2;

    // A positive value gets a plus sign added, while a negative one brings its own minus. The line
    // starts with a comma because this weapon has nothing to print before the crit.
    EXPECT_EQ(lines("low").at(1), ", crit -5%");
    EXPECT_NE(itemSummary(content, {"low", 1}).find(", crit -5% ("), std::string::npos);
    EXPECT_EQ(lines("high").at(1), ", crit +10%");
    EXPECT_NE(itemSummary(content, {"high", 1}).find(", crit +10% ("), std::string::npos);
    EXPECT_EQ(lines("chem").at(0), "Lasts 4h   AP -2");
    EXPECT_EQ(itemSummary(content, {"chem", 1}), "4h, AP -2");
}

TEST_F(ItemTexts, WorthLineAndAWeaponWithoutSkill) {
    ItemDef& rag = addItem("rag", "Rag");
    rag.grade = "Damaged";
    rag.value = 12;
    rag.weight = 5;
    EXPECT_EQ(lines("rag"), std::vector<std::string>{"Damaged. Worth 12 L, 0.5 kg"});
    // With no weapon, armour or chem part there is nothing to sum up, so a defined item gives the
    // same empty summary as an unknown id. Only the detail block tells them apart.
    EXPECT_EQ(itemSummary(content, {"rag", 1}), "");
    EXPECT_EQ(itemSummary(content, {"nothing", 1}), "");
    EXPECT_TRUE(lines("nothing").empty());

    ItemDef& rock = addItem("rock", "Rock");
    rock.weapon = Attack{};
    rock.weapon->thrown = true;
    rock.equip = EquipSlot::Weapon;
    EXPECT_EQ(lines("rock").at(1), ", thrown");
    // "in hand" comes from the item's equip slot, not from being held: the rock is never put in
    // the inventory.
    EXPECT_EQ(lines("rock").back(), "Worth 1 L, 0.1 kg, in hand");
}

TEST_F(ItemTexts, ArmourComparesWithWhatIsWornInItsSlot) {
    ItemDef& vest = addItem("vest", "Vest");
    vest.equip = EquipSlot::Armor;
    vest.armor = ItemArmor{};
    vest.armor->defense = 3;
    addItem("shirt", "Shirt").equip = EquipSlot::Armor;  // no armour part

    // Wearing the very item described gives no "(now ...)" part, as there is nothing to compare.
    me().inventory->armor = "vest";
    EXPECT_EQ(lines("vest").at(0), "Defense 3   Reduction 0");
    // The shirt fills the slot but has no armour part, so it counts as defense 0 in the
    // comparison.
    me().inventory->armor = "shirt";
    EXPECT_EQ(lines("vest").at(0), "Defense 3   Reduction 0  (now 0)");
    EXPECT_EQ(itemSummary(content, {"vest", 1}), "Body: defense 3, reduction 0");
}

TEST_F(ItemTexts, LineCountMatchesTheLinesOfEveryKind) {
    // A configured buyer adds a closing line to every kind of item below, and the count has to
    // include it.
    content.config.ledger.buyers = {{"nobody", "Mags"}};
    ItemDef& gun = addItem("gun", "Gun");
    gun.weapon = Attack{};
    gun.weapon->ammo = "shell";
    ItemDef& vest = addItem("vest", "Vest");
    vest.armor = ItemArmor{};
    vest.armor->skills = {{"a", 1}, {"b", -1}};
    ItemDef& chem = addItem("chem", "Chem");
    chem.chem = ItemChem{};
    chem.chem->bonuses = {{"a", 2}};
    chem.chem->addictionChance = 10;
    addItem("junk", "Junk");
    // One item per kind, each with optional parts that add lines: ammo, skills, bonuses and
    // addiction. A line added to the block but not to the count fails here, with the item's id in
    // the message.
    for (const char* id : {"gun", "vest", "chem", "junk"}) {
        const auto built = lines(id);
        EXPECT_EQ(static_cast<int32_t>(built.size()), itemDetailLineCount(content, *content.findItem(id))) << id;
        EXPECT_EQ(built.back(), "Mags: won't touch it") << id;
    }
    // The character carries no shells, so the ammo line shows 0 instead of being left out.
    EXPECT_EQ(lines("gun").at(2), "Takes a shell a shot: 0 left");
    EXPECT_EQ(lines("chem").back(), "Mags: won't touch it");
    EXPECT_EQ(lines("chem").at(2), "Habit-forming: 10%");
}

}  // namespace
}  // namespace qm::game
