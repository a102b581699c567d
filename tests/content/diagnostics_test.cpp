/*
 * Checks the list that collects warnings and errors, and the single line of text made from an
 * entry. Tests fill a Diagnostics through warning() and error(), which take file, path and message
 * in that order, then look at it by count, search, index or iteration. formatDiagnostic is tested
 * apart from the list, on entries built in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/diagnostics.h"

namespace {

using qm::Diagnostic;
using qm::Diagnostics;
using qm::Severity;

TEST(Diagnostics, EmptyListCountsNothingAndMentionsNothing) {
    const Diagnostics d;
    EXPECT_EQ(d.errorCount(), 0u);
    EXPECT_EQ(d.warningCount(), 0u);
    // The empty text matches any entry that exists, but with no entries there is nothing to match.
    EXPECT_FALSE(d.mentions(""));
    EXPECT_FALSE(d.mentions("error"));
}

TEST(Diagnostics, KeepsEntriesInOrderAndCountsBySeverity) {
    Diagnostics d;
    d.warning("a.json", "x", "first");
    d.error("b.json", "", "second");
    d.warning("", "", "third");
    d.error("c.json", "y[1]", "fourth");
    d.warning("d.json", "z", "fifth");
    EXPECT_EQ(d.errorCount(), 2u);
    EXPECT_EQ(d.warningCount(), 3u);
    // Stops the test on a wrong size, because the loop below uses the entry's position to index
    // two arrays of five.
    ASSERT_EQ(d.size(), 5u);
    const char* order[] = {"first", "second", "third", "fourth", "fifth"};
    const Severity severities[] = {Severity::Warning, Severity::Error, Severity::Warning, Severity::Error,
                                   Severity::Warning};
    std::size_t i = 0;
    for (const Diagnostic& entry : d) {
        EXPECT_EQ(entry.message, order[i]);
        EXPECT_EQ(entry.severity, severities[i]);
        ++i;
    }
    EXPECT_EQ(d[3].file, "c.json");
    EXPECT_EQ(d[3].path, "y[1]");
    // The numbers behind the names are fixed as well, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(Severity::Warning), 0);
    EXPECT_EQ(static_cast<int>(Severity::Error), 1);
}

TEST(Diagnostics, MentionsSearchesMessagesAndPathsButNotFiles) {
    Diagnostics d;
    d.warning("maps/dock.json", "lights[0].light.radious", "unknown key");
    EXPECT_TRUE(d.mentions(""));
    EXPECT_TRUE(d.mentions("unknown"));
    EXPECT_TRUE(d.mentions("n k"));
    EXPECT_TRUE(d.mentions("lights[0]"));
    EXPECT_TRUE(d.mentions(".radious"));
    EXPECT_FALSE(d.mentions("dock"));
    EXPECT_FALSE(d.mentions("Unknown"));  // case matters
    EXPECT_FALSE(d.mentions("keylights"));  // message and path are not run together
}

TEST(FormatDiagnostic, LeavesOutEmptyPartsWithTheirSeparators) {
    // An empty file or path goes together with the ": " after it. The message has no separator of
    // its own, so an empty message leaves a line that ends in ": ".
    const struct {
        Diagnostic entry;
        const char* line;
    } cases[] = {
        {{Severity::Warning, "maps/dock.json", "lights[0].light.radious", "M"},
         "warning: maps/dock.json: lights[0].light.radious: M"},
        {{Severity::Error, "", "", "M"}, "error: M"},
        {{Severity::Warning, "", "", "M"}, "warning: M"},
        {{Severity::Error, "config.json", "", "M"}, "error: config.json: M"},
        {{Severity::Warning, "", "layers.ground[3]", "M"}, "warning: layers.ground[3]: M"},
        {{Severity::Error, "config.json", "", ""}, "error: config.json: "},
        {{Severity::Warning, "f.json", "a.b", ""}, "warning: f.json: a.b: "},
        {{Severity::Error, "", "", ""}, "error: "},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::formatDiagnostic(c.entry), c.line);
}

}  // namespace
