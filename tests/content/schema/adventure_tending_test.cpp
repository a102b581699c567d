/*
 * Checks the reading of a JSON array into TendedGround records, whose six keys are all id strings.
 * Good input must give equal records and no lines; bad input must give errors at the exact path
 * and leave the affected ids empty.
 */
#include "content/schema/adventure_tending.h"
#include "content/schema/adventure_tending_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Grounds = std::vector<TendedGround>;

TEST(TendedGroundTest, ReadsEveryKeyAsAnId) {
    EXPECT_EQ(readFieldKeys(kTendedGroundFields),
              (std::vector<std::string_view>{"tile", "tool", "shape", "color", "countVar", "zone"}));
    Grounds grounds;
    EXPECT_EQ(readInto(readTendedGrounds, R"([{"tile": "grass", "tool": "mower", "shape": "stripe",
        "color": "base.green", "countVar": "mown", "zone": "lawn"}, {"tile": "grass", "shape": "stripe"}])",
                       grounds, "tending"),
              Lines{});
    // The second ground has the same tile as the first and omits four keys: both are kept, and the
    // missing ids stay empty without a message.
    EXPECT_EQ(grounds, (Grounds{{"grass", "mower", "stripe", "base.green", "mown", "lawn"},
                                {"grass", "", "stripe", "", "", ""}}));
    // The vector still holds two grounds here, so the empty result shows that an empty array
    // clears it.
    EXPECT_EQ(readInto(readTendedGrounds, "[]", grounds, "tending"), Lines{});
    EXPECT_TRUE(grounds.empty());
}

TEST(TendedGroundTest, BadValuesAreReportedAtTheirPaths) {
    Grounds grounds;
    EXPECT_EQ(readInto(readTendedGrounds, R"({"tile": "grass"})", grounds, "tending"),
              Lines{"error: tending: expected an array, got object"});
    EXPECT_TRUE(grounds.empty());
    EXPECT_EQ(readInto(readTendedGrounds, R"([3, {"colour": "green", "tile": 1, "zone": null}])", grounds, "tending"),
              (Lines{"error: tending[0]: expected an object, got number",
                     "error: tending[1].tile: expected an id string, got number",
                     "error: tending[1].zone: expected an id string, got null",
                     "warning: tending[1].colour: unknown key, ignored (typo?)"}));
    // The number at index 0 still yields a default ground, and the second ground equals the
    // default because none of its three keys gave a usable value.
    EXPECT_EQ(grounds, (Grounds{TendedGround{}, TendedGround{}}));
}

}  // namespace
}  // namespace qm
