/*
 * Covers two small map records: an optional drift and a list of roofs. The drift test runs one
 * optional through a chain of reads, so each step starts from what the last one left. The roof
 * test does the same with a list, showing that a bad element keeps its place and a bad container
 * changes nothing.
 */
#include "content/schema/map_drift.h"
#include "content/schema/map_drift_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(MapDriftTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kDriftFields), (Keys{"when", "speed"}));
    EXPECT_EQ(readFieldKeys(kRoofFields), (Keys{"from", "to", "eaves", "rise", "ridgeAlongX", "color"}));
}

TEST(DriftTest, OptionalDriftWithAConditionByValue) {
    // Speed 5 differs from the default of 30, so a leftover value would be noticed.
    std::optional<Drift> drift = Drift{Condition{}, 5};
    EXPECT_EQ(readInto(readOptionalDrift, "null", drift, "drift"), Lines{});
    EXPECT_FALSE(drift);
    EXPECT_EQ(readInto(readOptionalDrift, "{}", drift, "drift"), Lines{});
    ASSERT_TRUE(drift);
    EXPECT_EQ(*drift, (Drift{Condition{}, 30}));
    // A wrong type leaves a drift present with defaults, not an empty optional.
    EXPECT_EQ(readInto(readOptionalDrift, R"("fast")", drift, "drift"),
              (Lines{"error: drift: expected an object, got string"}));
    EXPECT_EQ(*drift, (Drift{Condition{}, 30}));
    // The condition is held by value, so null is an error, yet speed after it is still read.
    EXPECT_EQ(readInto(readOptionalDrift, R"({"when": null, "speed": 1000})", drift, "drift"),
              (Lines{"error: drift.when: expected an object, got null"}));
    EXPECT_EQ(*drift, (Drift{Condition{}, 1000}));
    EXPECT_EQ(readInto(readOptionalDrift, R"({"when": {"var": "moving"}, "speed": -400})", drift, "drift"), Lines{});
    EXPECT_EQ(drift->when.var, "moving");
    // Negative speeds are accepted by the reader.
    EXPECT_EQ(drift->speed, -400);
}

TEST(RoofTest, DefaultsAndErrors) {
    std::vector<Roof> roofs;
    EXPECT_EQ(readInto(readRoofs, R"([{"from": {"x": 1, "y": 1}, "to": {"x": 4, "y": 3}, "color": "roof.red"},
        {"ridgeAlongX": 0, "height": 3}, 7])", roofs, "roofs"),
              (Lines{"error: roofs[1].ridgeAlongX: expected true or false, got number",
                     "warning: roofs[1].height: unknown key, ignored (typo?)",
                     "error: roofs[2]: expected an object, got number"}));
    ASSERT_EQ(roofs.size(), 3u);
    // Eaves, rise and ridgeAlongX were left out and take 64, 18 and true.
    EXPECT_EQ(roofs[0], (Roof{{1, 1}, {4, 3}, 64, 18, true, "roof.red"}));
    // The number 0 is not converted to false; the default stays.
    EXPECT_TRUE(roofs[1].ridgeAlongX);
    EXPECT_EQ(roofs[1].color, "");
    EXPECT_EQ(roofs[2], Roof{});
    // An object in place of the array keeps the three roofs already read.
    EXPECT_EQ(readInto(readRoofs, "{}", roofs, "roofs"), (Lines{"error: roofs: expected an array, got object"}));
    EXPECT_EQ(roofs.size(), 3u);
}

}  // namespace
}  // namespace qm
