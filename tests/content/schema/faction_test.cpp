/*
 * Checks that faction documents are read into FactionDef with the right values, defaults and
 * messages. Good input is tested as a full document and as one with just the main texts. Bad input
 * goes through a table of cases, each read into a fresh record that must come out unchanged. A
 * last pair of tests marks two exceptions to watch for: a number beyond the limits is stored
 * without complaint, and a bad list element leaves an empty entry.
 */
#include "content/schema/faction.h"
#include "content/schema/faction_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(FactionDefTest, TableKeepsTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kFactionDefFields),
              (std::vector<std::string_view>{"schemaVersion", "id", "name", "description", "color",
                                             "startingReputation", "whyExists", "eats", "money", "whoJoins",
                                             "whoHates", "wantsNow", "internalSplit", "allies", "rivals"}));
}

TEST(FactionDefTest, ReadsAFullDocumentWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "wells", "name": "The Wells", "description": "Keepers", "color": "base.blue",
        "startingReputation": -20, "whyExists": "a", "eats": "b", "money": "c", "whoJoins": "d",
        "whoHates": "e", "wantsNow": "f", "internalSplit": "g", "allies": ["x"], "rivals": ["y", "z"]})";
    // A key in the table but not in the sample fails here, so the sample has to grow along with
    // the record.
    EXPECT_EQ(test::keysMissingFrom(test::parseOrFail(text), kFactionDefFields), std::vector<std::string_view>{});
    FactionDef f;
    EXPECT_EQ(readInto(readFactionDef, text, f), Lines{});
    EXPECT_EQ(f.name, "The Wells");
    EXPECT_EQ(f.color, "base.blue");
    EXPECT_EQ(f.startingReputation, -20);
    EXPECT_EQ(f.internalSplit, "g");
    EXPECT_EQ(f.allies, (std::vector<std::string>{"x"}));
    EXPECT_EQ(f.rivals, (std::vector<std::string>{"y", "z"}));
}

TEST(FactionDefTest, OnlyTheRequiredTextsLeaveEveryOtherDefault) {
    FactionDef f;
    // Left out are description, color, startingReputation, allies and rivals, and their absence
    // brings no diagnostic.
    EXPECT_EQ(readInto(readFactionDef, R"({"schemaVersion": 1, "id": "w", "name": "W", "whyExists": "a",
        "eats": "b", "money": "c", "whoJoins": "d", "whoHates": "e", "wantsNow": "f", "internalSplit": "g"})", f),
              Lines{});
    EXPECT_EQ(f.startingReputation, 0);
    EXPECT_TRUE(f.color.empty() && f.description.empty() && f.allies.empty() && f.rivals.empty());
}

TEST(FactionDefTest, WrongValuesAreReportedAndKeepTheDefaults) {
    struct Case {
        const char* json;
        Lines expected;
    };
    // Null is an error for a string and for a list alike, since neither is optional. The last case
    // has the wrong type at the root, where there is no path, so the message follows "error:"
    // directly.
    const Case cases[] = {
        {R"({"startingReputation": 3000000000})",
         {"error: startingReputation: number 3000000000 is out of range"}},
        {R"({"startingReputation": 12.5})", {"error: startingReputation: expected an integer, got number"}},
        {R"({"name": null})", {"error: name: expected a string, got null"}},
        {R"({"color": 4})", {"error: color: expected an id string, got number"}},
        {R"({"allies": null})", {"error: allies: expected an array, got null"}},
        {R"({"rivals": "y"})", {"error: rivals: expected an array, got string"}},
        {R"({"colour": "base.red"})", {"warning: colour: unknown key, ignored (typo?)"}},
        {R"([])", {"error: expected an object, got array"}},
    };
    for (const Case& c : cases) {
        FactionDef f;
        EXPECT_EQ(readInto(readFactionDef, c.json, f), c.expected) << c.json;
        // Comparing the whole record shows that a failed field did not spill into another one.
        EXPECT_EQ(f, FactionDef{}) << c.json;
    }
}

TEST(FactionDefTest, LimitsAreLeftToValidation) {
    FactionDef f;
    // 150 is a valid integer, and that is all the reader asks.
    EXPECT_EQ(readInto(readFactionDef, R"({"startingReputation": 150})", f), Lines{});
    EXPECT_EQ(f.startingReputation, 150);
}

TEST(FactionDefTest, ABadAllyIsKeptAsAnEmptyEntry) {
    FactionDef f;
    EXPECT_EQ(readInto(readFactionDef, R"({"allies": ["a", 3, "b"]})", f),
              (Lines{"error: allies[1]: expected an id string, got number"}));
    // The empty entry keeps "b" at index 2; code that walks allies must expect an empty id after
    // an error.
    EXPECT_EQ(f.allies, (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace qm
