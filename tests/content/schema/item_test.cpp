/*
 * Tests item documents, from the flat fields to the optional use, weapon, armor and chem records
 * nested in them. Enumerated words get their own test, because a bad word acts differently on a
 * plain member and on an optional one. Sub-records are read by the same rules as the item, with
 * their name put before the key in each message. Some tests read into one item several times to
 * show what a later document replaces and what it leaves.
 */
#include "content/schema/item.h"
#include "content/schema/item_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using Keys = std::vector<std::string_view>;
using test::Lines;
using test::readInto;

TEST(ItemDefTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kItemDefFields),
              (Keys{"schemaVersion", "id", "name", "description", "category", "value", "weight", "stackSize",
                    "equip", "use", "weapon", "armor", "chem", "color", "sprite", "onlyOn", "decor", "tags",
                    "grade", "boughtLine"}));
    EXPECT_EQ(readFieldKeys(kItemUseFields), (Keys{"message", "effects", "consumed"}));
    EXPECT_EQ(readFieldKeys(kItemArmorFields), (Keys{"defense", "reduction", "worn", "skills", "coversHead"}));
    EXPECT_EQ(readFieldKeys(kItemChemFields),
              (Keys{"hours", "bonuses", "ap", "reduction", "addiction", "addictionName", "addictionChance",
                    "withdrawal", "withdrawalAp", "cleanDays"}));
}

TEST(ItemDefTest, EmptyObjectKeepsEveryDefault) {
    ItemDef item;
    EXPECT_EQ(readInto(readItemDef, "{}", item), Lines{});
    EXPECT_EQ(item, ItemDef{});
    EXPECT_EQ(item.category, ItemCategory::Junk);
    EXPECT_EQ(item.value, 1);
    EXPECT_EQ(item.weight, 1);
    EXPECT_EQ(item.stackSize, 1);
    // None of the optional parts exists until the document names it, so callers have to test for
    // presence first.
    EXPECT_FALSE(item.equip || item.use || item.weapon || item.armor || item.chem);
}

TEST(ItemDefTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "flask", "name": "Flask", "description": "Dented", "category": "medical",
        "value": 12, "weight": 3, "stackSize": 5, "equip": "trinket",
        "use": {"message": "Glug.", "effects": {"heal": 4}, "consumed": false},
        "weapon": {"skill": "blunt", "apCost": 3, "damageMin": 1, "damageMax": 2, "range": 1, "accuracy": 5,
                   "held": "club", "sound": "swing", "blastRadius": 0, "thrown": true, "killStyle": "splat",
                   "fx": "blunt", "crit": 2, "ammo": "", "pierce": 1, "stunAp": 1, "nonLethal": true},
        "armor": {"defense": 5, "reduction": 10, "worn": "hazard", "skills": [{"id": "grit", "value": 1}],
                  "coversHead": true},
        "chem": {"hours": 6, "bonuses": [{"id": "wits", "value": 2}], "ap": 1, "reduction": 5,
                 "addiction": "drink", "addictionName": "Drink", "addictionChance": 10,
                 "withdrawal": [{"id": "wits", "value": -1}], "withdrawalAp": -1, "cleanDays": 3},
        "color": "base.tin", "sprite": "flask", "onlyOn": "bar", "decor": "flask_object",
        "tags": ["metal", "drink"], "grade": "Intact", "boughtLine": "A flask arrives."})";
    const Json json = test::parseOrFail(text);
    // The weapon object is checked against kAttackFields, as an item's weapon is an Attack and has
    // no table of its own in this test.
    for (const auto& missing : {test::keysMissingFrom(json, kItemDefFields),
                                test::keysMissingFrom(json["use"], kItemUseFields),
                                test::keysMissingFrom(json["weapon"], kAttackFields),
                                test::keysMissingFrom(json["armor"], kItemArmorFields),
                                test::keysMissingFrom(json["chem"], kItemChemFields)})
        EXPECT_EQ(missing, Keys{});
    ItemDef item;
    EXPECT_EQ(readInto(readItemDef, text, item), Lines{});
    EXPECT_EQ(item.category, ItemCategory::Medical);
    EXPECT_EQ(item.equip, EquipSlot::Trinket);
    // The checks below go through these optionals, so the test must end here if one is empty.
    ASSERT_TRUE(item.use && item.weapon && item.armor && item.chem);
    // Consumed defaults to true. The sample uses false so that a reader that skipped the key would
    // be caught.
    EXPECT_FALSE(item.use->consumed);
    EXPECT_EQ(item.use->effects.heal, 4);
    EXPECT_EQ(item.weapon->apCost, 3);
    EXPECT_EQ(item.weapon->range, 1);
    EXPECT_EQ(item.armor->skills, (std::vector<StatValue>{{"grit", 1}}));
    EXPECT_EQ(item.chem->withdrawalAp, -1);
    EXPECT_EQ(item.chem->cleanDays, 3);
    EXPECT_EQ(item.tags, (std::vector<std::string>{"metal", "drink"}));
    EXPECT_EQ(item.boughtLine, "A flask arrives.");
}

TEST(ItemDefTest, CategoryAndSlotWords) {
    ItemDef item;
    // Words are case-sensitive: "Weapon" is refused although "weapon" is allowed. The message
    // lists the allowed words, so a new category changes this text too.
    EXPECT_EQ(readInto(readItemDef, R"({"category": "Weapon"})", item),
              (Lines{"error: category: unknown value 'Weapon' (allowed: weapon, armor, medical, ammo, grenade, tool, "
                     "quest, junk, rare, decor)"}));
    EXPECT_EQ(item.category, ItemCategory::Junk);
    // A wrong type gets a different message from an unknown word, but the category stays Junk in
    // both cases.
    EXPECT_EQ(readInto(readItemDef, R"({"category": 3})", item),
              (Lines{"error: category: expected a string, got number"}));
    EXPECT_EQ(item.category, ItemCategory::Junk);

    struct Case {
        const char* json;
        Lines expected;
        std::optional<EquipSlot> slot;
    };
    // In the two failing cases the slot ends up as Weapon, not empty and not the old Trinket. An
    // optional member is given a fresh value before the word is read, and an error leaves that
    // value in place. A plain member such as category keeps what it had.
    const Case cases[] = {
        {R"({"equip": "head"})", {}, EquipSlot::Head},
        {R"({"equip": null})", {}, std::nullopt},
        {R"({"equip": "hat"})", {"error: equip: unknown value 'hat' (allowed: weapon, armor, head, trinket)"},
         EquipSlot::Weapon},
        {R"({"equip": 2})", {"error: equip: expected a string, got number"}, EquipSlot::Weapon},
    };
    for (const Case& c : cases) {
        ItemDef i;
        i.equip = EquipSlot::Trinket;  // whatever was there is replaced or emptied
        EXPECT_EQ(readInto(readItemDef, c.json, i), c.expected) << c.json;
        EXPECT_EQ(i.equip, c.slot) << c.json;
    }
}

TEST(ItemDefTest, SubRecordsAreOptional) {
    ItemDef item;
    // An empty object means the part exists with its defaults, which is not the same as leaving
    // the key out.
    EXPECT_EQ(readInto(readItemDef, R"({"use": {}, "chem": {}, "weapon": {}})", item), Lines{});
    ASSERT_TRUE(item.use && item.chem && item.weapon);
    EXPECT_EQ(*item.use, ItemUse{});
    EXPECT_TRUE(item.use->consumed);
    // Defaults reach through the levels: the effects inside a bare use still have their own
    // flashMs.
    EXPECT_EQ(item.use->effects.flashMs, 600);
    EXPECT_EQ(item.chem->hours, 4);
    EXPECT_EQ(item.chem->cleanDays, 5);
    EXPECT_EQ(*item.weapon, Attack{});

    // Here use was present and armor absent before the read. Both end as default records, so an
    // error does not take the part away from the item.
    EXPECT_EQ(readInto(readItemDef, R"({"use": [], "armor": 4})", item),
              (Lines{"error: use: expected an object, got array", "error: armor: expected an object, got number"}));
    EXPECT_EQ(item.use, ItemUse{});
    EXPECT_EQ(item.armor, ItemArmor{});

    // Null does remove it, silently.
    EXPECT_EQ(readInto(readItemDef, R"({"use": null})", item), Lines{});
    EXPECT_FALSE(item.use);
}

TEST(ItemDefTest, NestedProblemsCarryTheSubRecordPath) {
    ItemDef item;
    // The text is deliberately out of order. Value and weight come first, then use, weapon, armor,
    // chem and tags as in the table, and the strays of the item itself come last. Strays inside
    // use and armor are reported with their sub-record, ahead of later fields.
    EXPECT_EQ(readInto(readItemDef, R"({"extra": 1, "armor": {"defence": 4}, "use": {"consume": false},
        "chem": {"hours": 0, "bonuses": {}}, "weapon": {"apCost": "x"}, "tags": ["metal", 5],
        "value": 2.5, "weight": 3000000000, "other": 2})", item),
              (Lines{"error: value: expected an integer, got number",
                     "error: weight: number 3000000000 is out of range",
                     "warning: use.consume: unknown key, ignored (typo?)",
                     "error: weapon.apCost: expected an integer, got string",
                     "warning: armor.defence: unknown key, ignored (typo?)",
                     "error: chem.bonuses: expected an array, got object",
                     "error: tags[1]: expected an id string, got number",
                     "warning: extra: unknown key, ignored (typo?)",
                     "warning: other: unknown key, ignored (typo?)"}));
    // Neither 2.5 nor 3000000000 is cut down to fit; both fields keep their default of 1.
    EXPECT_EQ(item.value, 1);
    EXPECT_EQ(item.weight, 1);
    // The misspelt "consume": false had no effect, so the item would still be used up.
    EXPECT_TRUE(item.use->consumed);
    EXPECT_EQ(item.chem->hours, 0);  // limits are validation's
    // The bad tag stays as an empty string at index 1.
    EXPECT_EQ(item.tags, (std::vector<std::string>{"metal", ""}));
}

}  // namespace
}  // namespace qm
