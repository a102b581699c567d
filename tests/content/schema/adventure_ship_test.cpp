/*
 * Feeds JSON texts to the ship readers and checks both results of a read: the diagnostic lines and
 * the record left behind. Apart from the first test, which pins the field tables, the tests go
 * through readInto with a reader, a text, the record to fill and a root path that starts the
 * reported paths. Records are filled in place, so their content before the call matters.
 */
#include "content/schema/adventure_ship.h"
#include "content/schema/adventure_ship_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

// Adding, removing or moving a table row fails here. The order also shows outside the tables,
// because problems are reported in table order and not in JSON order.
TEST(ShipConfigTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kShipConfigFields),
              (Keys{"name", "sprite", "hull", "hullMax", "engines", "guns", "parts", "base", "bonuses", "ships",
                    "cargoTag", "cargoSpace", "fuelMax", "wanted"}));
    EXPECT_EQ(readFieldKeys(kShipStatsFields), (Keys{"aim", "evade", "damage", "armour", "repair", "board", "flee"}));
    EXPECT_EQ(readFieldKeys(kShipBonusFields), (Keys{"label", "when", "add"}));
    EXPECT_EQ(readFieldKeys(kOtherShipFields),
              (Keys{"id", "name", "text", "sprite", "hull", "engines", "guns", "stats", "range", "startRange",
                    "yieldAt", "fleeAt", "hail", "boardMap", "boardSpawn", "result", "onYield", "onDestroyed",
                    "onEscaped", "onBoard", "onLetGo", "onFled", "onGaveUp", "onLost"}));
}

// The text names every key of all four tables with a fitting type, so the empty line list also
// shows that no reader takes one of them for a stray key.
TEST(ShipConfigTest, ReadsAFullSectionWithoutDiagnostics) {
    ShipConfig ship;
    EXPECT_EQ(readInto(readShipConfig, R"({"name": "Gull", "sprite": "gull", "hull": "hull", "hullMax": "hull_max",
        "engines": "eng", "guns": "guns", "parts": "parts", "base": {"aim": 5, "evade": -5, "damage": 10,
        "armour": 2, "repair": 3, "board": 4, "flee": 6},
        "bonuses": [{"label": "Gunner", "when": {"var": "gunner", "gte": 1}, "add": {"aim": 10}}],
        "ships": [{"id": "cutter", "name": "Cutter", "text": "A sail", "sprite": "cutter", "hull": 40,
                   "engines": 12, "guns": 8, "stats": {"flee": 20}, "range": 0, "startRange": 1, "yieldAt": 25,
                   "fleeAt": 10, "hail": "captain", "boardMap": "deck", "boardSpawn": "plank", "result": "fight",
                   "onYield": {"log": "yields"}, "onDestroyed": {"xp": 5}, "onEscaped": {}, "onBoard": {},
                   "onLetGo": {}, "onFled": {}, "onGaveUp": {}, "onLost": {"hurt": 3}}],
        "cargoTag": "cargo", "cargoSpace": "hold", "fuelMax": "fuel_max", "wanted": "wanted"})",
                       ship, "ship"),
              Lines{});
    EXPECT_EQ(ship.base, (ShipStats{5, -5, 10, 2, 3, 4, 6}));
    ASSERT_EQ(ship.bonuses.size(), 1u);
    EXPECT_EQ(ship.bonuses[0].when.var, "gunner");
    EXPECT_EQ(ship.bonuses[0].add.aim, 10);
    ASSERT_EQ(ship.ships.size(), 1u);
    const OtherShip& o = ship.ships[0];
    // The same key has two types: hull is an id string in ShipConfig but an integer in OtherShip.
    EXPECT_EQ(o.hull, 40);
    EXPECT_EQ(o.startRange, 1);
    EXPECT_EQ(o.stats.flee, 20);
    EXPECT_EQ(o.onYield.log, "yields");
    EXPECT_EQ(o.onDestroyed.xp, 5);
    EXPECT_EQ(o.onLost.hurt, 3);
    // The text gives only hurt, so 600 is the starting value of flashMs, untouched by reading
    // another effect.
    EXPECT_EQ(o.onLost.flashMs, 600);
    EXPECT_EQ(ship.wanted, "wanted");
}

TEST(ShipConfigTest, ABadListElementStillTakesItsPlaceWithTheStartingValues) {
    ShipConfig ship;
    EXPECT_EQ(readInto(readShipConfig, R"({"ships": [{"id": "a"}, "b", {"id": "a"}]})", ship, "ship"),
              Lines{"error: ship.ships[1]: expected an object, got string"});
    // The string at index 1 costs an error but not a slot, so indices in the record still match
    // those in the reported paths.
    ASSERT_EQ(ship.ships.size(), 3u);
    EXPECT_EQ(ship.ships[1], OtherShip{});
    EXPECT_EQ(ship.ships[2].id, "a");  // same ids are both kept, in array order
}

// ShipBonus holds its Condition directly, so null has no absent state to select and counts as a
// wrong type. The label beside it is still read, and a missing key is silent.
TEST(ShipConfigTest, ConditionsHeldByValueRejectNull) {
    std::vector<ShipBonus> bonuses;
    EXPECT_EQ(readInto(readShipBonuses, R"([{"when": null, "label": "A"}, {"label": "B"}])", bonuses, "ship.bonuses"),
              Lines{"error: ship.bonuses[0].when: expected an object, got null"});
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[0].when, Condition{});
    EXPECT_EQ(bonuses[0].label, "A");
    EXPECT_EQ(bonuses[1].when, Condition{});
}

TEST(ShipConfigTest, WrongTypesAreReportedAndKeepTheValues) {
    ShipConfig ship;
    // Differs from the default 0, so the check below can tell a kept value from a reset one.
    ship.base.flee = 7;
    EXPECT_EQ(readInto(readShipConfig, R"({"hull": 12, "base": [],
        "ships": [{"hull": "12", "onLost": {"hurtt": 1, "log": "sunk"}, "onYield": null}]})",
                       ship, "ship"),
              (Lines{"error: ship.hull: expected an id string, got number",
                     "error: ship.base: expected an object, got array",
                     "error: ship.ships[0].hull: expected an integer, got string",
                     "error: ship.ships[0].onYield: expected an object, got null",
                     "warning: ship.ships[0].onLost.hurtt: unknown key, ignored (typo?)"}));
    EXPECT_TRUE(ship.hull.empty());
    EXPECT_EQ(ship.base.flee, 7);
    ASSERT_EQ(ship.ships.size(), 1u);
    EXPECT_EQ(ship.ships[0].hull, 30);
    EXPECT_EQ(ship.ships[0].onLost.log, "sunk");
    EXPECT_EQ(ship.ships[0].onYield, Effects{});
}

TEST(ShipConfigTest, StatsReadInPlaceAndDiagnosticsComeInTableOrder) {
    ShipConfig ship;
    ship.base.evade = 3;
    // Stray keys of an object are reported after its known keys, in JSON order. So aimm comes as
    // soon as base is done, before the bonuses error, while zz waits for the end although it opens
    // the text.
    EXPECT_EQ(readInto(readShipConfig, R"({"zz": 1, "base": {"aim": 5, "aimm": 1}, "name": 3,
        "bonuses": {}, "ships": [], "startRange": 5})",
                       ship, "ship"),
              (Lines{"error: ship.name: expected a string, got number",
                     "warning: ship.base.aimm: unknown key, ignored (typo?)",
                     "error: ship.bonuses: expected an array, got object",
                     "warning: ship.zz: unknown key, ignored (typo?)",
                     "warning: ship.startRange: unknown key, ignored (typo?)"}));
    // base is filled over its old content: aim becomes 5 while evade keeps the 3 set before the
    // read.
    EXPECT_EQ(ship.base, (ShipStats{5, 3, 0, 0, 0, 0, 0}));
}

TEST(ShipConfigTest, LimitsAreLeftToValidation) {
    OtherShip other;
    EXPECT_EQ(readInto(readOtherShip, R"({"startRange": 5, "hull": 0, "range": -1})", other, "o"), Lines{});
    EXPECT_EQ(other.startRange, 5);
    EXPECT_EQ(other.hull, 0);
    EXPECT_EQ(other.range, -1);
    ShipStats stats;
    // One more than the largest signed 32-bit integer, 2147483647, so it is refused and not
    // wrapped to a negative number.
    EXPECT_EQ(readInto(readShipStats, R"({"damage": 2147483648})", stats, "s"),
              Lines{"error: s.damage: number 2147483648 is out of range"});
    EXPECT_EQ(stats.damage, 0);
}

}  // namespace
}  // namespace qm
