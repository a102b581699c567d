/*
 * Checks the paint order that drawOrderLess defines and sortDrawItems applies. The table pins the
 * comparator pair by pair; the later tests sort whole lists and read back the tags that at()
 * stores in healthBand. Those tags reveal how items with equal keys were arranged, which the keys
 * themselves cannot show.
 */
#include "render/draw_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qm::game {
namespace {

DrawItem at(int32_t x, int32_t y, uint8_t layer, int32_t order = 0, int32_t tag = 0) {
    DrawItem item;
    item.tileX = x;
    item.tileY = y;
    item.layer = layer;
    item.order = order;
    item.healthBand = tag;  // only to tell items apart after sorting
    return item;
}

TEST(DrawOrder, Table) {
    // Depth is tileX + tileY, and the extreme rows need a sum wider than 32 bits. Wrapped,
    // INT32_MIN twice would give 0 and INT32_MAX twice would give -2, turning that pair round.
    const struct {
        const char* what;
        DrawItem first, second;
    } cases[] = {
        {"ground at depth 20 before floor at depth 0", at(10, 10, 0), at(0, 0, 1)},
        {"flat before upright whatever the depth", at(50, 50, 1), at(0, 0, 2)},
        {"wall before a standing actor at the same depth", at(2, 1, 2), at(1, 2, 4)},
        {"standing actor before a roof at the same depth", at(1, 2, 4), at(2, 1, 5)},
        {"dead actor before a dropped item on one tile", at(3, 3, 3, -2), at(3, 3, 3, -1)},
        {"dropped item before a crate on one tile", at(3, 3, 3, -1), at(3, 3, 3, 0)},
        {"standing actors by list order whatever their x", at(5, 0, 4, 0), at(0, 5, 4, 1)},
        {"walls at equal depth by smaller x", at(1, 4, 2), at(3, 2, 2)},
        {"flat tiles of one layer by depth, then x", at(0, 3, 0), at(2, 2, 0)},
        {"nearer upright after farther, layer aside", at(0, 0, 5), at(1, 0, 2)},
        {"negative depth before zero", at(-3, 1, 2), at(0, 0, 2)},
        {"depths past the ends of int32 keep their order", at(INT32_MIN, INT32_MIN, 2), at(INT32_MAX, INT32_MAX, 2)},
        {"a depth just past int32's largest after it", at(INT32_MAX, 0, 5), at(INT32_MAX, 1, 2)},
        {"flat tiles at equal depth, negative x first", at(-1, 5, 1), at(1, 3, 1)},
    };
    // Asking both ways round proves a strict order: a tie would fail the first check, and a
    // comparator true in both directions the second.
    for (const auto& c : cases) {
        EXPECT_TRUE(drawOrderLess(c.first, c.second)) << c.what;
        EXPECT_FALSE(drawOrderLess(c.second, c.first)) << c.what;
    }
}

TEST(DrawOrder, EqualKeysKeepInsertionOrder) {
    std::vector<DrawItem> items{at(1, 1, 3, 0, 1), at(0, 0, 0, 0, 2), at(1, 1, 3, 0, 3), at(1, 1, 3, 0, 4)};
    sortDrawItems(items);
    std::vector<int32_t> tags;
    for (const DrawItem& item : items) tags.push_back(item.healthBand);
    EXPECT_EQ(tags, (std::vector<int32_t>{2, 1, 3, 4}));
}

// The scene hands over its tiles already in order, then everything else: the sort takes that run as it is
// and merges the rest in. Whatever run the list starts with, the result is the one stable order.
TEST(DrawOrder, ASortedRunAndAnyTailSortAsAStableSortWould) {
    std::vector<DrawItem> tiles;
    // Depth rises outside and x inside, so the 21 wall tiles are already in draw order. Tags run
    // from 100 to 155, clear of the tails' 1 to 7.
    for (int32_t d = 0; d < 6; ++d)
        for (int32_t x = 0; x <= d; ++x) tiles.push_back(at(x, d - x, 2, 0, 100 + d * 10 + x));
    // Tags 1 and 3 share a key and must stay in that order; 7 ties with run tile 121 and must land
    // after it.
    const std::vector<DrawItem> tails[] = {
        {},
        {at(2, 2, 4, 1, 1), at(0, 0, 3, -1, 2), at(2, 2, 4, 1, 3), at(9, 9, 5, 0, 4), at(-1, 0, 4, 0, 5)},
        {at(0, 0, 0, 0, 6), at(1, 1, 2, 0, 7)},  // a flat tile and a wall equal to one already in the run
    };
    for (const auto& tail : tails) {
        std::vector<DrawItem> items = tiles;
        items.insert(items.end(), tail.begin(), tail.end());
        std::vector<DrawItem> expected = items;
        // The same comparator serves both sorts, so a mismatch here points to the run handling in
        // sortDrawItems, not to the ordering rule.
        std::stable_sort(expected.begin(), expected.end(), drawOrderLess);
        sortDrawItems(items);
        std::vector<int32_t> got, want;
        for (const DrawItem& item : items) got.push_back(item.healthBand);
        for (const DrawItem& item : expected) want.push_back(item.healthBand);
        EXPECT_EQ(got, want) << tail.size() << " items after the run";
    }
}

}  // namespace
}  // namespace qm::game
