/*
 * Checks how a JSON array of gambling tables becomes a vector of GamblingTable, with GamblingGame
 * as the enum read from a word. Each read is judged by its diagnostic lines and by the resulting
 * records. The tests separate two levels of failure: a bad value or element costs only itself,
 * while a root that is not an array leaves the whole vector as it was.
 */
#include "content/schema/adventure_tables.h"
#include "content/schema/adventure_tables_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(GamblingTableTest, TableKeepsItsKeyOrder) {
    EXPECT_EQ(readFieldKeys(kGamblingTableFields),
              (std::vector<std::string_view>{"id", "name", "game", "minStake", "maxStake", "rules", "heatVar",
                                             "heatLimit", "heatPerBigWin", "cheatItem", "cheatSkill", "cheatHeat",
                                             "rigVar", "knowVar", "wonVar", "lostVar", "caughtVar", "onCaught",
                                             "dealer"}));
    // The unknown value errors below quote this same list, so renaming or reordering the words
    // changes those messages too.
    EXPECT_EQ(enumNameList<GamblingGame>(), "pips, wheel, tally");
}

TEST(GamblingTableTest, ReadsAFullTableWithoutDiagnostics) {
    std::vector<GamblingTable> tables;
    EXPECT_EQ(readInto(readGamblingTables, R"([{"id": "wheel1", "name": "The Wheel", "game": "wheel",
        "minStake": 5, "maxStake": 500, "rules": "Pick a slot", "heatVar": "heat", "heatLimit": 8,
        "heatPerBigWin": 2, "cheatItem": "magnet", "cheatSkill": "sleight", "cheatHeat": 3, "rigVar": "rig",
        "knowVar": "know", "wonVar": "won", "lostVar": "lost", "caughtVar": "caught",
        "onCaught": {"turnHostile": true}, "dealer": "Vic"}, {"game": "tally"}])",
                       tables, "tables"),
              Lines{});
    ASSERT_EQ(tables.size(), 2u);
    const GamblingTable& t = tables[0];
    EXPECT_EQ(t.game, GamblingGame::Wheel);
    EXPECT_EQ(t.minStake, 5);
    EXPECT_EQ(t.maxStake, 500);
    EXPECT_EQ(t.rules, "Pick a slot");
    EXPECT_EQ(t.heatPerBigWin, 2);
    EXPECT_EQ(t.cheatHeat, 3);
    EXPECT_EQ(t.caughtVar, "caught");
    EXPECT_TRUE(t.onCaught.turnHostile);
    EXPECT_EQ(t.dealer, "Vic");
    // The second element names only its game, which shows that each table gets its own value and
    // not that of the table before it.
    EXPECT_EQ(tables[1].game, GamblingGame::Tally);
}

// Words are matched with case and spaces intact, so "Wheel" and " tally" are both refused. Each
// case runs twice: once inside a table, where a refusal leaves the default Pips, and once through
// readGamblingGame alone.
TEST(GamblingTableTest, GameWordsMatchExactly) {
    struct Case {
        const char* json;
        GamblingGame expected;
        Lines lines;
    };
    const Case cases[] = {
        {R"("wheel")", GamblingGame::Wheel, {}},
        {R"("Wheel")", GamblingGame::Pips, {"error: tables[0].game: unknown value 'Wheel' (allowed: pips, wheel, tally)"}},
        {R"(" tally")", GamblingGame::Pips, {"error: tables[0].game: unknown value ' tally' (allowed: pips, wheel, tally)"}},
        {R"(1)", GamblingGame::Pips, {"error: tables[0].game: expected a string, got number"}},
        {R"(null)", GamblingGame::Pips, {"error: tables[0].game: expected a string, got null"}},
    };
    for (const Case& c : cases) {
        std::vector<GamblingTable> tables;
        // The case's JSON is spliced in as the value, so the first case reads [{"game": "wheel"}].
        // Streaming the JSON names the failing case.
        EXPECT_EQ(readInto(readGamblingTables, std::string(R"([{"game": )") + c.json + "}]", tables, "tables"), c.lines)
            << c.json;
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].game, c.expected) << c.json;
        // Starts at Tally because Pips is the default: if a refused word reset the target to Pips,
        // the check below would catch it.
        GamblingGame direct = GamblingGame::Tally;
        readInto(readGamblingGame, c.json, direct, "g");
        EXPECT_EQ(direct, c.lines.empty() ? c.expected : GamblingGame::Tally) << c.json;
    }
}

TEST(GamblingTableTest, EveryArrayElementBecomesATable) {
    std::vector<GamblingTable> tables;
    EXPECT_EQ(readInto(readGamblingTables, R"([{"id": "a"}, null, {"id": "a", "cheatheat": 5}])", tables, "tables"),
              (Lines{"error: tables[1]: expected an object, got null",
                     "warning: tables[2].cheatheat: unknown key, ignored (typo?)"}));
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[1], GamblingTable{});
    EXPECT_EQ(tables[2].id, "a");
    // The stray cheatheat is not matched to cheatHeat, so its 5 is dropped and the default 2
    // remains.
    EXPECT_EQ(tables[2].cheatHeat, 2);
}

TEST(GamblingTableTest, WrongTypesAreReportedAndKeepTheValues) {
    // One table is put in beforehand so that a kept vector can be told from a cleared one.
    std::vector<GamblingTable> tables(1);
    EXPECT_EQ(readInto(readGamblingTables, R"({"id": "a"})", tables, "tables"),
              Lines{"error: tables: expected an array, got object"});
    EXPECT_EQ(tables.size(), 1u);
    // An array replaces the old content instead of adding to it: the vector still holds one table
    // afterwards, and the errors are at index 0.
    EXPECT_EQ(readInto(readGamblingTables, R"([{"minStake": 2.5, "heatVar": 1, "dealer": true, "onCaught": null,
        "maxStake": 0}])",
                       tables, "tables"),
              (Lines{"error: tables[0].minStake: expected an integer, got number",
                     "error: tables[0].heatVar: expected an id string, got number",
                     "error: tables[0].onCaught: expected an object, got null",
                     "error: tables[0].dealer: expected a string, got boolean"}));
    ASSERT_EQ(tables.size(), 1u);
    // 2.5 is refused, not rounded to 2, so the default 1 stands.
    EXPECT_EQ(tables[0].minStake, 1);
    EXPECT_EQ(tables[0].maxStake, 0);  // below minStake: validation's business
}

}  // namespace
}  // namespace qm
