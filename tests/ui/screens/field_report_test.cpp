// The field report's dialog on the recording canvas: shown only while a report is open, the note with its
// caret on the session's clock, and Save and Cancel asking the session.
#include <gtest/gtest.h>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/field_report.h"

namespace qm::game {
namespace {

class FieldReportDialog : public test::DrawerTest {
protected:
    void frame(const UiInput& input = test::drawerInput(-1, -1)) {
        drawn.clear();
        session.nowMs = now;
        drawFieldReportDialog(view(), state, *canvas, style, input, *menuSink);
    }
    uint64_t now = 0;
    FieldReportState state{"ab"};
};

TEST_F(FieldReportDialog, TheNoteBlinksItsCaretOnTheClockWhileAReportIsOpen) {
    frame();
    EXPECT_TRUE(drawn.records.empty());
    panels.reportOpen = true;
    const struct {
        uint64_t ms;
        bool caret;
    } frames[] = {{0, true}, {399, true}, {400, false}, {800, true}};
    for (const auto& f : frames) {
        now = f.ms;
        frame();
        EXPECT_EQ(drewText("ab_"), f.caret) << f.ms;
        EXPECT_TRUE(drewText("FIELD REPORT"));
    }
}

TEST_F(FieldReportDialog, SaveWritesTheNoteAndLogsTheOutcomeAndCancelThrowsItAway) {
    panels.reportOpen = true;
    const struct {
        FieldReportResult result;
        const char* line;
    } cases[] = {{{"reports/r", false}, "Report saved: reports/r"},
                 {{"couldn't write to reports/r", true}, "Report not saved: couldn't write to reports/r"}};
    for (const auto& c : cases) {
        menuSink->requests.clear();
        menuSink->reportResult = c.result;
        frame(test::drawerInput(440, 260, true));  // Save
        EXPECT_EQ(menuSink->requests, std::vector<std::string>{"endFieldReport save"});
        EXPECT_EQ(menuSink->lines.back(), c.line);
    }
    menuSink->requests.clear();
    frame(test::drawerInput(140, 260, true));  // Cancel
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"endFieldReport"});
}

}  // namespace
}  // namespace qm::game
