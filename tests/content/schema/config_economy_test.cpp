/*
 * Checks the tables for daily lines, events, markets and exchanges, then reads daily lines, events
 * and exchanges with mistakes at several depths. Conditions and effects are members of these
 * records, so their errors carry the path of the record around them. A mistake in one member does
 * not stop its neighbours from being read.
 */
#include "content/schema/config_economy.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigText;

TEST(ConfigEconomy, TableOrderAndMemberKinds) {
    test::expectShape(kDailyLineFields, {"/daily/0", "daily[0]", {"id:d", "label:t", "when:o", "effects:o"}});
    test::expectShape(kDailyEventFields,
                      {"/events/0", "events[0]", {"id:d", "chance:i", "when:o", "effects:o", "once:b"}});
    test::expectShape(kMarketFields, {"/markets/0", "markets[0]", {"tag:d", "var:d", "perSale:i", "floor:i"}});
    test::expectShape(kExchangeFields,
                      {"/exchanges/0", "exchanges[0]", {"id:d", "when:o", "lines:a", "repeat:b"}});
    test::expectShape(kExchangeLineFields, {"/exchanges/0/lines/0", "exchanges[0].lines[0]", {"npc:d", "text:t"}});
}

// The condition of a daily line is held by value, so null is an error here, not a way to say there
// is none. Leaving the key out reports nothing and gives the same default Condition.
TEST(ConfigEconomy, ElementsReadWithConditionsAndEffects) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"daily": [{"label": "Wages", "when": null, "amount": 3, "effects": {"water": -2}}],
                                 "events": [{"id": "quake", "chance": 150, "once": "no"}],
                                 "exchanges": [{"id": "t", "lines": [{"npc": "a"}, "b", {"npc": "c", "speaker": 1}],
                                                "repeat": 1}, {"id": "u", "lines": {}}]})",
                             config),
              (Lines{"error: config.json: daily[0].when: expected an object, got null",
                     "warning: config.json: daily[0].amount: unknown key, ignored (typo?)",
                     "error: config.json: events[0].once: expected true or false, got string",
                     "error: config.json: exchanges[0].lines[1]: expected an object, got string",
                     "warning: config.json: exchanges[0].lines[2].speaker: unknown key, ignored (typo?)",
                     "error: config.json: exchanges[0].repeat: expected true or false, got number",
                     "error: config.json: exchanges[1].lines: expected an array, got object"}));
    Effects wages;
    wages.water = -2;
    // A failed when does not stop the record: label and effects of the same line are still read.
    EXPECT_EQ(config.daily.at(0), (DailyLine{"", "Wages", Condition{}, wages}));
    // A chance of 150 is stored unchanged, since reading does not clamp. once starts out true and
    // the string "no" is rejected, so it stays true.
    EXPECT_EQ(config.events.at(0), (DailyEvent{"quake", 150, Condition{}, Effects{}, true}));
    // repeat starts out false and the rejected 1 leaves it so. The bad middle line stays as an
    // empty one, keeping "c" at index 2.
    EXPECT_EQ(config.exchanges.at(0),
              (Exchange{"t", Condition{}, {{"a", ""}, {"", ""}, {"c", ""}}, false}));
    EXPECT_TRUE(config.exchanges.at(1).lines.empty());
}

}  // namespace
}  // namespace qm
