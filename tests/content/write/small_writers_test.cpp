/*
 * Pins the JSON forms of the small shared values, such as points, facings, lists, stacks and
 * inventories, and the comparisons of their lists. The forms are a table of closures whose dumped
 * text is compared by test::expectAll. The number types and the equalities are checked directly,
 * since the dumped text can't show whether an integer is held as signed or unsigned.
 */
#include "content/write/small_writers.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/field_passes.h"
#include "content/schema/common.h"
#include "content/schema/config_kit.h"
#include "content/schema/config_kit_fields.h"
#include "tests/content/write/writer_cases.h"

namespace qm {
namespace {

using Case = test::WriterCase;

TEST(SmallWriters, FormsOfEveryKind) {
    // A facing outside the named values, 7 here, is written as an empty string instead of failing.
    const Case cases[] = {
        {"origin point",
         [] {
             return writePoint(TilePos{0, 0});
         },
         R"({"x":0,"y":0})"},
        {"negative point",
         [] {
             return writePoint(TilePos{-15, 3});
         },
         R"({"x":-15,"y":3})"},
        {"facing 0", [] { return writeFacing(Facing::North); }, R"("north")"},
        {"facing 3", [] { return writeFacing(Facing::West); }, R"("west")"},
        {"facing 7", [] { return writeFacing(static_cast<Facing>(7)); }, R"("")"},
        {"empty id list", [] { return writeIdList({}); }, "[]"},
        {"text list keeps order and duplicates",
         [] {
             return writeTextList({"b", "a", "b"});
         },
         R"(["b","a","b"])"},
        {"int list",
         [] {
             return writeIntList({-15, 0, 7});
         },
         "[-15,0,7]"},
        {"stack of nothing",
         [] {
             return writeItemStack(ItemStack{"", 1});
         },
         R"({"item":"","count":1})"},
        {"stat of nothing", [] { return writeStatValue(StatValue{}); }, R"({"id":"","value":0})"},
        {"stat list",
         [] {
             return writeStatValues({{"wits", 4}, {"grit", -1}});
         },
         R"([{"id":"wits","value":4},{"id":"grit","value":-1}])"},
        {"stacks",
         [] {
             return writeItemStacks({{"rope", 2}, {"rope", 2}});
         },
         R"([{"item":"rope","count":2},{"item":"rope","count":2}])"},
        {"default inventory",
         [] {
             // An empty inventory still writes items and water; the equipment slots and
             // changedOutOf appear only when they hold something.
             Json out = Json::object();
             writeInventory({Inventory{}, out});
             return out;
         },
         R"({"items":[],"water":0})"},
        {"weapon and a change of clothes",
         [] {
             Inventory inventory;
             inventory.weapon = "knife";
             inventory.changedOutOf = {"coat"};
             return writeRecord(inventory);
         },
         R"({"items":[],"water":0,"weapon":"knife","changedOutOf":["coat"]})"},
        {"every slot",
         [] {
             // The braces fill the members in order: items, water, weapon, armor, head, trinket,
             // changedOutOf. The last is empty, so it has no key in the result.
             Inventory inventory{{{"knife", 1}}, 3, "knife", "coat", "hat", "ring", {}};
             return writeRecord(inventory);
         },
         R"({"items":[{"item":"knife","count":1}],"water":3,"weapon":"knife","armor":"coat","head":"hat",)"
         R"("trinket":"ring"})"},
    };
    test::expectAll(cases);
}

TEST(SmallWriters, IntegersKeepTheirSignAndUnsignedStayUnsigned) {
    EXPECT_TRUE(writeMember(int32_t{-15}).is_number_integer());
    // is_number_integer is true for unsigned values as well, so this second check is what proves
    // the value is held as signed.
    EXPECT_FALSE(writeMember(int32_t{-15}).is_number_unsigned());
    EXPECT_EQ(writeMember(int32_t{-15}).get<int64_t>(), -15);
    EXPECT_TRUE(writeMember(uint32_t{7}).is_number_unsigned());
    // uint8_t is a character type in C++; it must still come out as the number 255.
    EXPECT_TRUE(writeMember(uint8_t{255}).is_number_unsigned());
    // This is 2^64 - 1, which a double can't hold exactly: it would round to 2^64.
    EXPECT_EQ(writeMember(uint64_t{18446744073709551615ULL}).get<uint64_t>(), 18446744073709551615ULL);
}

TEST(SmallWriters, EqualitiesCompareInOrder) {
    EXPECT_TRUE(equalIdLists({"a", "b"}, {"a", "b"}));
    EXPECT_FALSE(equalIdLists({"a", "b"}, {"b", "a"}));
    // A list that is a prefix of the other is not equal to it.
    EXPECT_FALSE(equalTextLists({"a"}, {"a", "a"}));
    EXPECT_TRUE(equalStatValues({{"wits", 1}}, {{"wits", 1}}));
    EXPECT_FALSE(equalStatValues({{"wits", 1}}, {{"wits", 2}}));
}

}  // namespace
}  // namespace qm
