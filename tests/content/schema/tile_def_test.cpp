/*
 * Checks the reading of a flat TileDef record: the key order, a full document, the defaults for
 * absent keys and the reports for bad ones. With no nested records, the whole result can be
 * compared in one step.
 */
#include "content/schema/tile_def.h"
#include "content/schema/tile_def_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(TileDefTest, TableKeepsTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kTileDefFields), (std::vector<std::string_view>{"schemaVersion", "id", "name",
                                                                            "blocksMovement", "moveCost", "color",
                                                                            "sprite", "step"}));
}

TEST(TileDefTest, ReadsEveryKey) {
    TileDef t;
    EXPECT_EQ(readInto(readTileDef, R"({"schemaVersion": 1, "id": "sand", "name": "Sand", "blocksMovement": true,
        "moveCost": 5000, "color": "base.sand", "sprite": "sand_1", "step": "step_sand"})", t),
              Lines{});
    // The values are listed by position, so this line depends on the order of the members in
    // TileDef and must change along with it.
    EXPECT_EQ(t, (TileDef{1, "sand", "Sand", true, 5000, "base.sand", "sand_1", "step_sand"}));
}

TEST(TileDefTest, AbsentKeysKeepDefaultsAndBadOnesAreReported) {
    TileDef t;
    EXPECT_EQ(readInto(readTileDef, R"({"id": "x", "name": "X", "color": "a.b"})", t), Lines{});
    EXPECT_FALSE(t.blocksMovement);
    EXPECT_EQ(t.moveCost, 100);
    EXPECT_EQ(t.sprite, "");
    EXPECT_EQ(t.step, "");

    TileDef bad;
    // Neither 100.0 nor 1 is converted: a number with a fraction part is no integer, and a number
    // is no boolean. "Name" is only a stray key and does not make up for the bad "name".
    EXPECT_EQ(readInto(readTileDef, R"({"Name": "X", "moveCost": 100.0, "blocksMovement": 1, "color": 3,
        "name": 4, "speed": 2})", bad),
              (Lines{"error: name: expected a string, got number",
                     "error: blocksMovement: expected true or false, got number",
                     "error: moveCost: expected an integer, got number",
                     "error: color: expected an id string, got number",
                     "warning: Name: unknown key, ignored (typo?)",
                     "warning: speed: unknown key, ignored (typo?)"}));
    EXPECT_EQ(bad, TileDef{});
}

}  // namespace
}  // namespace qm
