/*
 * Checks how a book of writs is read from JSON, through the nested records WritBook, Writ and
 * WritFact. The tests compare diagnostic lines and then the records, with special care for the
 * optional conditions postedWhen and when, where absent, empty and filled are three different
 * states. Several tests fill the record first, since only then can keeping, clearing and replacing
 * be told apart.
 */
#include "content/schema/adventure_writs.h"
#include "content/schema/adventure_writs_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

// These lists fix the order in which problems are reported, which
// BadValuesAreReportedInTableOrderThenStrayKeys depends on.
TEST(WritBookTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kWritBookFields), (Keys{"title", "writs"}));
    EXPECT_EQ(readFieldKeys(kWritFields),
              (Keys{"id", "quest", "target", "aliases", "portrait", "offence", "reward", "terms", "client", "threat",
                    "lastSeen", "npc", "condition", "facts", "evidence", "postedWhen"}));
    EXPECT_EQ(readFieldKeys(kWritFactFields), (Keys{"text", "kind", "when"}));
}

TEST(WritBookTest, ReadsAFullWritWithoutDiagnostics) {
    WritBook book;
    EXPECT_EQ(readInto(readWritBook, R"({"title": "Writs", "writs": [{
        "id": "w1", "quest": "q1", "target": "Dirk", "aliases": "the Knife, Dee", "portrait": "face_dirk",
        "offence": "theft", "reward": 250, "terms": "ALIVE", "client": "the Guild", "threat": "high",
        "lastSeen": "the docks", "npc": "dirk", "condition": "dirk_state",
        "facts": [{"text": "He ran", "kind": "confirmed", "when": {"var": "seen", "gte": 1}}, {"text": "Hid"}],
        "evidence": ["knife", "note"], "postedWhen": {"quest": "q0"}}]})",
                       book, "writBook"),
              Lines{});
    EXPECT_EQ(book.title, "Writs");
    ASSERT_EQ(book.writs.size(), 1u);
    const Writ& w = book.writs[0];
    // aliases is one string, commas included; it is not split into a list as evidence is.
    EXPECT_EQ(w.aliases, "the Knife, Dee");
    EXPECT_EQ(w.reward, 250);
    EXPECT_EQ(w.lastSeen, "the docks");
    EXPECT_EQ(w.condition, "dirk_state");
    EXPECT_EQ(w.evidence, (std::vector<std::string>{"knife", "note"}));
    ASSERT_TRUE(w.postedWhen.has_value());
    EXPECT_EQ(w.postedWhen->quest, "q0");
    ASSERT_EQ(w.facts.size(), 2u);
    EXPECT_EQ(w.facts[0].kind, "confirmed");
    ASSERT_TRUE(w.facts[0].when.has_value());
    EXPECT_EQ(w.facts[0].when->var, "seen");
    // The second fact has no kind and no when: kind falls back to "alleged", while the missing
    // condition stays absent instead of becoming an empty one.
    EXPECT_EQ(w.facts[1].kind, "alleged");
    EXPECT_FALSE(w.facts[1].when.has_value());
}

TEST(WritBookTest, AMinimalWritKeepsItsStartingValues) {
    std::vector<Writ> writs;
    EXPECT_EQ(readInto(readWrits, R"([{"id": "w", "quest": "q", "target": "T"}])", writs, "writBook.writs"), Lines{});
    ASSERT_EQ(writs.size(), 1u);
    // Comparing with a default writ that has just these three values set covers the untouched
    // fields as well, including any added to Writ later that its comparison takes in.
    Writ expected;
    expected.id = "w";
    expected.quest = "q";
    expected.target = "T";
    EXPECT_EQ(writs[0], expected);
    EXPECT_EQ(writs[0].reward, 0);
    EXPECT_FALSE(writs[0].postedWhen.has_value());
}

TEST(WritBookTest, NullMakesPostedWhenAbsentButAnyOtherNonObjectLeavesAnEmptyCondition) {
    Writ posted;
    // The old condition carries a value, so a result that merges with it or leaves it alone would
    // show in the checks below.
    posted.postedWhen = Condition{};
    posted.postedWhen->var = "old";
    Writ writ = posted;
    EXPECT_EQ(readInto(readWrit, R"({"postedWhen": null})", writ, "writBook.writs[0]"), Lines{});
    // For an optional condition null is a valid way to say absent, so it removes the old one
    // without a message.
    EXPECT_FALSE(writ.postedWhen.has_value());

    writ = posted;
    EXPECT_EQ(readInto(readWrit, R"({"postedWhen": 3})", writ, "writBook.writs[0]"),
              Lines{"error: writBook.writs[0].postedWhen: expected an object, got number"});
    // A wrong type is reported, yet the condition ends up present and empty: "old" is gone. Code
    // that tests only has_value cannot tell this from a condition given as {}.
    ASSERT_TRUE(writ.postedWhen.has_value());
    EXPECT_EQ(*writ.postedWhen, Condition{});

    // A present condition is replaced whole, never merged with the one before.
    writ = posted;
    EXPECT_EQ(readInto(readWrit, R"({"postedWhen": {"quest": "q"}})", writ, "writBook.writs[0]"), Lines{});
    ASSERT_TRUE(writ.postedWhen.has_value());
    EXPECT_EQ(writ.postedWhen->quest, "q");
    EXPECT_TRUE(writ.postedWhen->var.empty());

    WritFact fact;
    fact.when = Condition{};
    EXPECT_EQ(readInto(readWritFact, R"({"when": null, "kind": "Confirmed"})", fact, "f"), Lines{});
    EXPECT_FALSE(fact.when.has_value());
    // kind is plain text to the reader, so the capital letter is kept and no list of allowed words
    // is applied.
    EXPECT_EQ(fact.kind, "Confirmed");
}

TEST(WritBookTest, BadValuesAreReportedInTableOrderThenStrayKeys) {
    WritBook book;
    // The JSON order is scrambled on purpose: title comes last in the text but first in the
    // errors, and quest is reported before aliases. posted_when opens its writ, yet its warning
    // follows every error inside that writ, nested facts included.
    EXPECT_EQ(readInto(readWritBook, R"({"writs": [{"posted_when": {}, "aliases": ["a"], "reward": -5,
        "evidence": ["knife", 3], "facts": ["x", {"text": 1, "kind": 2, "when": []}], "quest": 9}], "title": []})",
                       book, "writBook"),
              (Lines{"error: writBook.title: expected a string, got array",
                     "error: writBook.writs[0].quest: expected an id string, got number",
                     "error: writBook.writs[0].aliases: expected a string, got array",
                     "error: writBook.writs[0].facts[0]: expected an object, got string",
                     "error: writBook.writs[0].facts[1].text: expected a string, got number",
                     "error: writBook.writs[0].facts[1].kind: expected a string, got number",
                     "error: writBook.writs[0].facts[1].when: expected an object, got array",
                     "error: writBook.writs[0].evidence[1]: expected an id string, got number",
                     "warning: writBook.writs[0].posted_when: unknown key, ignored (typo?)"}));
    ASSERT_EQ(book.writs.size(), 1u);
    const Writ& w = book.writs[0];
    EXPECT_TRUE(w.aliases.empty());
    EXPECT_EQ(w.reward, -5);  // the minimum is validation's
    // The refused number keeps its place as an empty id, so the list has two entries and the
    // error's index 1 still points at the right one.
    EXPECT_EQ(w.evidence, (std::vector<std::string>{"knife", ""}));
    // The misspelt key did not reach postedWhen, so the condition is absent.
    EXPECT_FALSE(w.postedWhen.has_value());
    ASSERT_EQ(w.facts.size(), 2u);
    EXPECT_EQ(w.facts[0], WritFact{});
    EXPECT_EQ(w.facts[0].kind, "alleged");
    EXPECT_EQ(w.facts[1].kind, "alleged");
    // The array given for when was refused, but the condition is now present, unlike that of
    // facts[0], which is a plain default fact.
    ASSERT_TRUE(w.facts[1].when.has_value());
}

TEST(WritBookTest, ListsThatAreNotArraysKeepTheirContent) {
    WritBook book;
    // Two default writs make it visible that the refused object neither clears the list nor
    // becomes a single entry of it.
    book.writs.resize(2);
    EXPECT_EQ(readInto(readWritBook, R"({"writs": {"id": "w"}})", book, "writBook"),
              Lines{"error: writBook.writs: expected an array, got object"});
    EXPECT_EQ(book.writs.size(), 2u);
    EXPECT_EQ(readInto(readWritBook, R"("book")", book, "writBook"),
              Lines{"error: writBook: expected an object, got string"});
}

}  // namespace
}  // namespace qm
