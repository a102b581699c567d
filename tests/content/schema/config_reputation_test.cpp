/*
 * Checks the reputation tiers and day cycle keys, two root lists read through the whole
 * configuration. Beside the shape of their tables, it shows that reading neither sorts,
 * range-checks nor drops elements, so indices in the result match those in the document.
 */
#include "content/schema/config_reputation.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;

TEST(ConfigReputation, TableOrderAndMemberKinds) {
    test::expectShape(kReputationTierFields, {"/reputation/0", "reputation[0]",
                                              {"id:d", "name:t", "min:i", "pricePercent:i", "hostile:b",
                                               "refusesTalk:b", "refuseLine:t"}});
    test::expectShape(kDayCycleKeyFields, {"/dayCycle/0", "dayCycle[0]", {"at:i", "tint:d", "light:i"}});
}

TEST(ConfigReputation, ListsKeepOrderAndBadElements) {
    Config config;
    EXPECT_EQ(test::readConfigText(R"({"reputation": [5, {"id": "cold", "min": 250, "colour": "x", "hostile": "yes"}],
                                       "dayCycle": [{"at": 80, "light": 300}, {"at": 10, "tint": "night"}]})",
                                   config),
              (Lines{"error: config.json: reputation[0]: expected an object, got number",
                     "error: config.json: reputation[1].hostile: expected true or false, got string",
                     "warning: config.json: reputation[1].colour: unknown key, ignored (typo?)"}));
    // The 5 still takes up index 0, as a tier with nothing but defaults. The second tier keeps min
    // 250 as written.
    EXPECT_EQ(config.reputation, (std::vector<ReputationTier>{{"", "", -100, 100, false, false, ""},
                                                              {"cold", "", 250, 100, false, false, ""}}));
    // The key at 80 stays ahead of the one at 10.
    EXPECT_EQ(config.dayCycle, (std::vector<DayCycleKey>{{80, "", 300}, {10, "night", 0}}));

    EXPECT_EQ(test::readConfigText(R"({"reputation": {}})", config),
              Lines{"error: config.json: reputation: expected an array, got object"});
    // An object in place of the array is refused before the list is touched, so both earlier tiers
    // remain.
    EXPECT_EQ(config.reputation.size(), 2u);
}

}  // namespace
}  // namespace qm
