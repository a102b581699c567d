#include "content/atlas_layout.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(AtlasLayout, EmptyListGivesOnePageOfHeightOne) {
    auto l = layoutAtlas({}, 256, 0);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->pageCount, 1);
    EXPECT_EQ(l->width, 256);
    EXPECT_EQ(l->height, 1);
    EXPECT_TRUE(l->positions.empty());
}

TEST(AtlasLayout, WidthLimitAndHeightPowerOfTwo) {
    EXPECT_TRUE(layoutAtlas({{"a", 64, 64}}, 64, 0));
    EXPECT_FALSE(layoutAtlas({{"small", 1, 1}, {"a", 65, 10}}, 64, 0));
    EXPECT_EQ(layoutAtlas({{"a", 10, 64}}, 64, 0)->height, 64);
    EXPECT_EQ(layoutAtlas({{"a", 10, 65}}, 64, 0)->height, 128);
    EXPECT_FALSE(layoutAtlas({{"a", 10, 65}}, 64, 64));
}

TEST(AtlasLayout, PlacingOrderAndRowsAndPages) {
    // Same height: name order decides placement; positions come back in input order.
    auto l = layoutAtlas({{"b", 10, 8}, {"a", 10, 8}, {"tall", 5, 20}}, 30, 0);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->positions[2], (AtlasPoint{0, 0}));
    EXPECT_EQ(l->positions[1], (AtlasPoint{6, 0}));
    EXPECT_EQ(l->positions[0], (AtlasPoint{17, 0}));
    EXPECT_EQ(l->height, 32);

    // A row that would pass the maximum height opens a new page.
    auto p = layoutAtlas({{"a", 20, 10}, {"b", 20, 10}, {"c", 20, 10}}, 20, 21);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pages, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(p->positions[1], (AtlasPoint{0, 11}));
    EXPECT_EQ(p->positions[2], (AtlasPoint{0, 0}));
    EXPECT_EQ(p->pageCount, 2);
    EXPECT_EQ(p->height, 32);  // used height 21 on the first page
}

}  // namespace
}  // namespace qm
