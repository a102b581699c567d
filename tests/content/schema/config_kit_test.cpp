/*
 * Checks the small building blocks that config records share: lists of integers, ids, item stacks
 * and stat values, and the inventory made from them. Most tests call a reader directly through
 * readWith on JSON from parseOrFail, with the path to report as last argument. The target often
 * holds data beforehand, because lists are replaced by an array, an inventory is read over its old
 * content, and an optional list tells absent from empty.
 */
#include "content/schema/config_kit.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::parseOrFail;
using test::readWith;

TEST(ConfigKit, TableOrderAndMemberKinds) {
    test::expectShape(kInventoryFields,
                      {"/startingKit", "startingKit",
                       {"items:a", "water:i", "weapon:d", "armor:d", "head:d", "trinket:d", "changedOutOf:a"}});
    test::expectShape(kItemStackFields, {"/joinKit/items/0", "joinKit.items[0]", {"item:d", "count:i"}});
    test::expectShape(kStatValueFields,
                      {"/backgrounds/0/skills/0", "backgrounds[0].skills[0]", {"id:d", "value:i"}});
}

// A bad element is stored with its starting value instead of being skipped, so result and document
// have equal length and matching indexes.
TEST(ConfigKit, BadElementsKeepTheirPlaceWithStartingValues) {
    std::vector<int32_t> numbers{9};
    // 2.0 is refused although its value is whole, because it parses as a floating-point number.
    // 3000000000 is an integer but exceeds 2147483647, hence the other message. The 9 held before
    // is gone.
    EXPECT_EQ(readWith(readIntList, parseOrFail(R"([1, "two", 2.0, 3000000000])"), numbers, "xp"),
              (Lines{"error: config.json: xp[1]: expected an integer, got string",
                     "error: config.json: xp[2]: expected an integer, got number",
                     "error: config.json: xp[3]: number 3000000000 is out of range"}));
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 0, 0, 0}));

    std::vector<std::string> ids;
    EXPECT_EQ(readWith(readIdList, parseOrFail(R"(["a", 2, null, "d"])"), ids, "ids"),
              (Lines{"error: config.json: ids[1]: expected an id string, got number",
                     "error: config.json: ids[2]: expected an id string, got null"}));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "", "", "d"}));

    std::vector<ItemStack> stacks;
    EXPECT_EQ(readWith(readItemStacks, parseOrFail(R"([{"item": "knife"}, {}, "rope", {"item": "rope", "count": 0}])"),
                       stacks, "items"),
              Lines{"error: config.json: items[2]: expected an object, got string"});
    // A stack without a count means one item, even when the element itself was bad. An explicit 0
    // is kept and not turned into 1.
    EXPECT_EQ(stacks, (std::vector<ItemStack>{{"knife", 1}, {"", 1}, {"", 1}, {"rope", 0}}));

    std::vector<StatValue> stats;
    EXPECT_EQ(readWith(readStatValues, parseOrFail(R"([{"id": "wits"}, {"id": "grit", "value": 2, "bonus": 1}])"),
                       stats, "skills"),
              Lines{"warning: config.json: skills[1].bonus: unknown key, ignored (typo?)"});
    EXPECT_EQ(stats, (std::vector<StatValue>{{"wits", 0}, {"grit", 2}}));
}

// Members that are missing or fail keep what the inventory held, so the knife outlives both reads.
// The negative water shows that no lower bound is applied while reading.
TEST(ConfigKit, InventoryReadsOverWhatItHolds) {
    Inventory kit{{{"knife", 1}}, 2, "knife", "", "", "", {}};
    EXPECT_EQ(readWith(readInventory, parseOrFail("[]"), kit, "kit"),
              Lines{"error: config.json: kit: expected an object, got array"});
    EXPECT_EQ(kit, (Inventory{{{"knife", 1}}, 2, "knife", "", "", "", {}}));

    EXPECT_EQ(readWith(readInventory, parseOrFail(R"({"items": {}, "water": -5, "pockets": 2, "head": 1})"), kit, "kit"),
              (Lines{"error: config.json: kit.items: expected an array, got object",
                     "error: config.json: kit.head: expected an id string, got number",
                     "warning: config.json: kit.pockets: unknown key, ignored (typo?)"}));
    EXPECT_EQ(kit, (Inventory{{{"knife", 1}}, -5, "knife", "", "", "", {}}));

    // Read through the whole config, the path grows from the section name down to the failing
    // member of the second stack.
    Config config;
    EXPECT_EQ(test::readConfigText(R"({"startingKit": {"items": [{"item": "a"}, {"item": "b", "count": "2"}]}})", config),
              Lines{"error: config.json: startingKit.items[1].count: expected an integer, got string"});
}

// Null means absent, while an empty array means present with nothing in it, so callers can tell
// the two apart.
TEST(ConfigKit, OptionalItemStacks) {
    std::optional<std::vector<ItemStack>> contents = std::vector<ItemStack>{{"old", 3}};
    EXPECT_EQ(readWith(readOptionalItemStacks, parseOrFail("null"), contents, "contents"), Lines{});
    EXPECT_FALSE(contents.has_value());

    // Wrong input makes the optional present and empty, though it was absent before. The error
    // line is the only difference from a valid empty array.
    EXPECT_EQ(readWith(readOptionalItemStacks, parseOrFail("{}"), contents, "contents"),
              Lines{"error: config.json: contents: expected an array, got object"});
    ASSERT_TRUE(contents.has_value());
    EXPECT_TRUE(contents->empty());

    // Filled again with an old stack, so the next read proves that an array replaces the content
    // and does not add to it.
    contents = std::vector<ItemStack>{{"old", 3}};
    EXPECT_EQ(readWith(readOptionalItemStacks, parseOrFail(R"([{"item": "gem"}])"), contents, "contents"), Lines{});
    EXPECT_EQ(contents, (std::vector<ItemStack>{{"gem", 1}}));
    EXPECT_EQ(readWith(readOptionalItemStacks, parseOrFail("[]"), contents, "contents"), Lines{});
    ASSERT_TRUE(contents.has_value());
    EXPECT_TRUE(contents->empty());
}

}  // namespace
}  // namespace qm
