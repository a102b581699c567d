/*
 * Checks that a stats document is read into two separate lists, attributes and skills, whose
 * elements share the StatDef record. The tests cover defaults, values that do not fit and a list
 * of the wrong type, and they show that trouble in one element or list does not stop the others.
 */
#include "content/schema/stats.h"
#include "content/schema/stats_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(StatsDocTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kStatsDocFields), (std::vector<std::string_view>{"schemaVersion", "attributes", "skills"}));
    EXPECT_EQ(readFieldKeys(kStatDefFields), (std::vector<std::string_view>{"id", "name", "description", "min", "max",
                                                                            "default", "minigame"}));
}

TEST(StatsDocTest, ReadsBothListsWithTheirDefaults) {
    StatsDoc doc;
    // The id "grit" appears in both lists without a diagnostic, and the limits -5 and 300 are
    // stored as written, although the defaults are 0 and 100.
    EXPECT_EQ(readInto(readStatsDoc, R"({"schemaVersion": 1,
        "attributes": [{"id": "grit", "name": "Grit"}],
        "skills": [{"id": "grit", "name": "Grit too", "description": "d", "min": -5, "max": 300, "default": 20,
                    "minigame": "pick"}]})",
                       doc),
              Lines{});
    ASSERT_EQ(doc.attributes.size(), 1u);
    EXPECT_EQ(doc.attributes[0], (StatDef{"grit", "Grit", "", 0, 100, 0, ""}));
    ASSERT_EQ(doc.skills.size(), 1u);
    EXPECT_EQ(doc.skills[0], (StatDef{"grit", "Grit too", "d", -5, 300, 20, "pick"}));
}

TEST(StatsDocTest, BadValuesAreReportedAndKeepDefaults) {
    StatsDoc doc;
    // 3.5 has the wrong type, while 3000000000 is a whole number above 2147483647, the largest
    // 32-bit signed integer, and so gets a message of its own. In both cases max stays at 100.
    EXPECT_EQ(readInto(readStatsDoc, R"({
        "attributes": [{"id": "a", "max": 3.5}, {"id": "b", "max": 3000000000}, "c"],
        "skills": [{"id": "s"}, {"id": "t", "maximum": 5}]})",
                       doc),
              (Lines{"error: attributes[0].max: expected an integer, got number",
                     "error: attributes[1].max: number 3000000000 is out of range",
                     "error: attributes[2]: expected an object, got string",
                     "warning: skills[1].maximum: unknown key, ignored (typo?)"}));
    ASSERT_EQ(doc.attributes.size(), 3u);
    EXPECT_EQ(doc.attributes[0].max, 100);
    EXPECT_EQ(doc.attributes[1].max, 100);
    EXPECT_EQ(doc.attributes[2], StatDef{});
    EXPECT_EQ(doc.attributes[2].max, 100);
    EXPECT_EQ(doc.skills.size(), 2u);
}

TEST(StatsDocTest, AListGivenAsAnObjectLeavesItEmptyAndReadsTheOther) {
    StatsDoc doc;
    EXPECT_EQ(readInto(readStatsDoc, R"({"attributes": {}, "skills": [{"id": "s"}]})", doc),
              (Lines{"error: attributes: expected an array, got object"}));
    EXPECT_TRUE(doc.attributes.empty());
    EXPECT_EQ(doc.skills.size(), 1u);
}

}  // namespace
}  // namespace qm
