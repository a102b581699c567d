/*
 * Checks how the court section is read: its clock hour, its papers title, the days to keep and the
 * list of report entries. The tests give readInto the path "court", which then starts the path in
 * the diagnostics. One test covers a clean read, the other shows that rejected values leave
 * earlier or default values standing.
 */
#include "content/schema/adventure_court.h"
#include "content/schema/adventure_court_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(CourtConfigTest, ReadsTheClockAndThePapers) {
    EXPECT_EQ(readFieldKeys(kCourtConfigFields),
              (std::vector<std::string_view>{"clockHoldHour", "papersTitle", "report", "keepDays"}));
    EXPECT_EQ(readFieldKeys(kPapersSectionFields), (std::vector<std::string_view>{"section", "when", "text"}));
    CourtConfig court;
    EXPECT_EQ(readInto(readCourtConfig, R"({"clockHoldHour": 17, "papersTitle": "The Gazette", "keepDays": 7,
        "report": [{"section": "WEATHER", "text": "Dry, {heat} degrees"},
                   {"section": "CRIME", "when": {"var": "crime", "gte": 1}, "text": "A theft"}]})",
                       court, "court"),
              Lines{});
    EXPECT_EQ(court.clockHoldHour, 17);
    EXPECT_EQ(court.papersTitle, "The Gazette");
    EXPECT_EQ(court.keepDays, 7);
    ASSERT_EQ(court.report.size(), 2u);
    // An entry without a when gets an empty Condition, since the field here is a plain value and
    // not an optional one.
    EXPECT_EQ(court.report[0].when, Condition{});
    EXPECT_EQ(court.report[0].text, "Dry, {heat} degrees");
    EXPECT_EQ(court.report[1].when.var, "crime");
}

TEST(CourtConfigTest, BadValuesAreReportedAndKeepTheValues) {
    CourtConfig court;
    // The second entry writes when before section, but the errors come in the table's order,
    // section first. The misspelt keepdays is a separate, unknown key, so it warns and does not
    // disturb keepDays.
    EXPECT_EQ(readInto(readCourtConfig, R"({"clockHoldHour": 12.5, "keepdays": 3,
        "report": ["x", {"when": null, "section": 1, "text": "t"}], "keepDays": 0})",
                       court, "court"),
              (Lines{"error: court.clockHoldHour: expected an integer, got number",
                     "error: court.report[0]: expected an object, got string",
                     "error: court.report[1].section: expected a string, got number",
                     "error: court.report[1].when: expected an object, got null",
                     "warning: court.keepdays: unknown key, ignored (typo?)"}));
    // The rejected 12.5 is not rounded: the starting value -1 stays.
    EXPECT_EQ(court.clockHoldHour, -1);
    EXPECT_EQ(court.keepDays, 0);  // the range is validation's
    ASSERT_EQ(court.report.size(), 2u);
    // A rejected element still takes a slot with default contents, so later indexes match the
    // positions in the JSON.
    EXPECT_EQ(court.report[0], PapersSection{});
    EXPECT_EQ(court.report[1].when, Condition{});
    EXPECT_EQ(court.report[1].text, "t");

    // The record still holds two entries from the read above, which shows that a report of the
    // wrong type does not empty the list.
    EXPECT_EQ(readInto(readCourtConfig, R"({"report": "x"})", court, "court"),
              Lines{"error: court.report: expected an array, got string"});
    EXPECT_EQ(court.report.size(), 2u);
}

}  // namespace
}  // namespace qm
