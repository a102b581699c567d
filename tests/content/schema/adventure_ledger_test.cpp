/*
 * Checks how the ledger section is read, with its lists of gauges, crew, upgrades and buyers. The
 * tests read JSON through readInto, mostly under the path "ledger", and compare both the
 * diagnostics and the record. They cover a clean read, values kept after an error, the wording for
 * different field types, and numbers that are accepted here because limits belong to validation.
 */
#include "content/schema/adventure_ledger.h"
#include "content/schema/adventure_ledger_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(LedgerConfigTest, TablesKeepTheirKeyOrder) {
    // This order decides the order of the diagnostics expected further down, where title comes
    // first and buyers last.
    EXPECT_EQ(readFieldKeys(kLedgerConfigFields),
              (Keys{"title", "pages", "gauges", "cargo", "debt", "debtTo", "crew", "upgrades", "buyers"}));
    EXPECT_EQ(readFieldKeys(kLedgerGaugeFields), (Keys{"label", "var", "max", "maxVar", "low"}));
    EXPECT_EQ(readFieldKeys(kLedgerCrewMemberFields), (Keys{"npc", "name", "role", "hired", "assignment", "morale"}));
    EXPECT_EQ(readFieldKeys(kLedgerUpgradeFields), (Keys{"id", "name", "effect", "built"}));
    EXPECT_EQ(readFieldKeys(kLedgerBuyerFields), (Keys{"npc", "name"}));
}

TEST(LedgerConfigTest, ReadsEveryKeyInAnyOrder) {
    LedgerConfig ledger;
    // The text opens with buyers, the last key in the table, to show that keys are found by name
    // and not by position.
    EXPECT_EQ(readInto(readLedgerConfig, R"({
        "buyers": [{"npc": "fence", "name": "Old Mo"}],
        "title": "The Books", "pages": ["", "HANDS", "-"], "cargo": true, "debt": "debt", "debtTo": "the Bank",
        "gauges": [{"label": "Hull", "var": "hull", "max": 250, "maxVar": "hull_max", "low": 20}],
        "crew": [{"npc": "cook", "name": "Bo", "role": "cook", "hired": "bo_hired", "assignment": "bo_job",
                  "morale": "bo_morale"}],
        "upgrades": [{"id": "crane", "name": "Crane", "effect": "Lifts", "built": "crane_built"}]})",
                       ledger, "ledger"),
              Lines{});
    EXPECT_EQ(ledger.title, "The Books");
    // The empty page name and the "-" are stored as written; the reader gives them no meaning of
    // its own.
    EXPECT_EQ(ledger.pages, (std::vector<std::string>{"", "HANDS", "-"}));
    EXPECT_TRUE(ledger.cargo);
    EXPECT_EQ(ledger.debtTo, "the Bank");
    ASSERT_EQ(ledger.gauges.size(), 1u);
    // The initialiser lists the members in the same order as the key table: label, var, max,
    // maxVar, low.
    EXPECT_EQ(ledger.gauges[0], (LedgerGauge{"Hull", "hull", 250, "hull_max", 20}));
    ASSERT_EQ(ledger.crew.size(), 1u);
    EXPECT_EQ(ledger.crew[0], (LedgerCrewMember{"cook", "Bo", "cook", "bo_hired", "bo_job", "bo_morale"}));
    ASSERT_EQ(ledger.upgrades.size(), 1u);
    EXPECT_EQ(ledger.upgrades[0], (LedgerUpgrade{"crane", "Crane", "Lifts", "crane_built"}));
    ASSERT_EQ(ledger.buyers.size(), 1u);
    EXPECT_EQ(ledger.buyers[0], (LedgerBuyer{"fence", "Old Mo"}));
}

TEST(LedgerConfigTest, BadValuesAreReportedAndKeepWhatWasThere) {
    LedgerConfig ledger;
    // The ledger starts fresh, so what must stay after a rejected value is the default. Good
    // values next to bad ones, such as the page "YARD" and the gauge "Fuel", are still read.
    EXPECT_EQ(readInto(readLedgerConfig, R"({"pages": [1, "YARD"], "gauges": [5, {"label": "Fuel", "var": "f"}],
        "cargo": "yes", "debt": 3, "crew": {}, "debtto": "x"})",
                       ledger, "ledger"),
              (Lines{"error: ledger.pages[0]: expected a string, got number",
                     "error: ledger.gauges[0]: expected an object, got number",
                     "error: ledger.cargo: expected true or false, got string",
                     "error: ledger.debt: expected an id string, got number",
                     "error: ledger.crew: expected an array, got object",
                     "warning: ledger.debtto: unknown key, ignored (typo?)"}));
    // The rejected number leaves an empty string in slot 0, which keeps "YARD" at index 1.
    EXPECT_EQ(ledger.pages, (std::vector<std::string>{"", "YARD"}));
    // A rejected element still takes its place, with the gauge's own starting values.
    ASSERT_EQ(ledger.gauges.size(), 2u);
    EXPECT_EQ(ledger.gauges[0], (LedgerGauge{"", "", 100, "", 30}));
    // This gauge gives neither max nor low, so it has the same 100 and 30 as the rejected one
    // before it.
    EXPECT_EQ(ledger.gauges[1], (LedgerGauge{"Fuel", "f", 100, "", 30}));
    EXPECT_FALSE(ledger.cargo);
    EXPECT_TRUE(ledger.debt.empty());
    EXPECT_TRUE(ledger.crew.empty());
    EXPECT_TRUE(ledger.debtTo.empty());
}

TEST(LedgerConfigTest, ElementMismatchesUseTheirOwnWords) {
    LedgerConfig ledger;
    // Nearly all the values here have the wrong type, so the expected lines show which fields want
    // a plain string, an id string or an integer. The unknown key most is reported at the end of
    // its own gauge, before the crew errors, so unknown keys are gathered object by object and not
    // saved for the end of the section.
    EXPECT_EQ(readInto(readLedgerConfig, R"({"title": 1,
        "gauges": [{"label": 2, "var": 3, "max": "x", "maxVar": 4, "low": 2.5, "most": 1}],
        "crew": [{"npc": 1, "name": 2, "role": 3, "hired": 4, "assignment": 5, "morale": 6}],
        "upgrades": [{"id": 1, "name": 2, "effect": 3, "built": 4}, null],
        "buyers": [{"npc": 1, "name": 2}]})",
                       ledger, "ledger"),
              (Lines{"error: ledger.title: expected a string, got number",
                     "error: ledger.gauges[0].label: expected a string, got number",
                     "error: ledger.gauges[0].var: expected an id string, got number",
                     "error: ledger.gauges[0].max: expected an integer, got string",
                     "error: ledger.gauges[0].maxVar: expected an id string, got number",
                     "error: ledger.gauges[0].low: expected an integer, got number",
                     "warning: ledger.gauges[0].most: unknown key, ignored (typo?)",
                     "error: ledger.crew[0].npc: expected an id string, got number",
                     "error: ledger.crew[0].name: expected a string, got number",
                     "error: ledger.crew[0].role: expected a string, got number",
                     "error: ledger.crew[0].hired: expected an id string, got number",
                     "error: ledger.crew[0].assignment: expected an id string, got number",
                     "error: ledger.crew[0].morale: expected an id string, got number",
                     "error: ledger.upgrades[0].id: expected an id string, got number",
                     "error: ledger.upgrades[0].name: expected a string, got number",
                     "error: ledger.upgrades[0].effect: expected a string, got number",
                     "error: ledger.upgrades[0].built: expected an id string, got number",
                     "error: ledger.upgrades[1]: expected an object, got null",
                     "error: ledger.buyers[0].npc: expected an id string, got number",
                     "error: ledger.buyers[0].name: expected a string, got number"}));
    // The null upgrade is reported once, as a whole, and still counts as an element.
    EXPECT_EQ(ledger.upgrades.size(), 2u);
    // A gauge with five bad values ends up just like one built by default.
    EXPECT_EQ(ledger.gauges[0], (LedgerGauge{"", "", 100, "", 30}));
}

TEST(LedgerConfigTest, LimitsAreLeftToValidation) {
    LedgerGauge gauge;
    // This calls the reader for a single gauge, without a list around it. A max of 0 and a low of
    // 150 are both stored without a diagnostic.
    EXPECT_EQ(readInto(readLedgerGauge, R"({"max": 0, "low": 150})", gauge, "g"), Lines{});
    EXPECT_EQ(gauge.max, 0);
    EXPECT_EQ(gauge.low, 150);
    // The list starts with one buyer so that merging would be noticed: the new element has no npc,
    // and the expected empty string shows that "old" is not carried over from the previous element
    // at that index.
    std::vector<LedgerBuyer> buyers{{"old", "Old"}};
    EXPECT_EQ(readInto(readLedgerBuyers, R"([{"name": "No trader"}])", buyers, "b"), Lines{});
    EXPECT_EQ(buyers, (std::vector<LedgerBuyer>{{"", "No trader"}}));
}

}  // namespace
}  // namespace qm
