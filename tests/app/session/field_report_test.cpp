// Field reports: the folder naming, report.txt line by line, a save.json that loads, Cancel, a failed write,
// and the dialog's caret on the capture clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/diagnostics.h"
#include "save/save_document.h"
#include "sim/clock.h"
#include "sim/state_hash.h"
#include "tests/app/screen_fixture.h"
#include "app/session/field_report.h"

namespace fs = std::filesystem;

namespace qm::game {
namespace {

// Drives the session's field report end to end: opening it makes a folder, writing fills that
// folder with report.txt and save.json, and cancelling deletes it again. The fixture points the
// session's save folder at a temporary directory, so reports land beneath it and can be read back
// from disk. Typing, the note and the folder live in the session's fieldReport state, while
// panels.reportOpen tells whether the dialog is up. Writing therefore needs an opened report
// first. Files are read in binary so the comparison is byte for byte.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FieldReportFolders, NamedByTheTimeAndNumberedWithinOneSecond) {
    EXPECT_EQ(reportFolderName(platform::LocalTime{2026, 1, 2, 3, 4, 5}), "2026-01-02_03-04-05");
    EXPECT_EQ(reportFolderName(std::nullopt), "report");
    test::TempDir dir;
    const std::string reports = (dir.path / "reports").string();
    // The reports folder doesn't exist yet, so the first call makes it as well. Later calls find
    // the name taken and count up from _2.
    EXPECT_EQ(makeReportFolder(reports, "t").path, (dir.path / "reports" / "t").string());
    EXPECT_EQ(makeReportFolder(reports, "t").path, (dir.path / "reports" / "t_2").string());
    fs::create_directory(dir.path / "reports" / "t_3");  // made by someone else: never taken over
    EXPECT_EQ(makeReportFolder(reports, "t").path, (dir.path / "reports" / "t_4").string());
    // A file where the reports folder should be: no folder, and the system's reason.
    std::ofstream(dir.path / "blocked") << "x";
    const ReportFolder failed = makeReportFolder((dir.path / "blocked").string(), "t");
    EXPECT_TRUE(failed.path.empty());
    EXPECT_FALSE(failed.error.empty());
}

class FieldReport : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g().saveDir = dir.str();
    }
    test::TempDir dir;
};

TEST_F(FieldReport, TheReportsFolderIsUnderTheSaveFolderOrTheWorkingFolder) {
    EXPECT_EQ(g().reportsFolder(), (dir.path / "reports").string());
    g().saveDir.reset();
    EXPECT_EQ(g().reportsFolder(), "reports");
}

// Feeds more lines than the report shows, then compares the whole text, so a changed blank or line
// order fails too.
TEST_F(FieldReport, ReportTextAndALoadableSave) {
    for (int i = 0; i < 25; ++i) g().logLine("log " + std::to_string(i));
    for (int i = 0; i < 205; ++i) g().capture.sessionLines.push_back("session " + std::to_string(i));
    g().world.quests.push_back(QuestState{"ferry", "asked", {}, 0});
    EXPECT_TRUE(g().writeFieldReport("x").failed);  // nothing open
    g().openFieldReport();
    ASSERT_TRUE(g().panels.reportOpen);
    EXPECT_TRUE(g().fieldReport.reportScreenshotDue);
    const Entity& me = *g().world.findEntity(g().world.players.at(0).entity);
    const FieldReportResult result = g().writeFieldReport("It broke.");
    ASSERT_FALSE(result.failed) << result.text;
    EXPECT_EQ(result.text, g().fieldReport.reportFolder);
    EXPECT_FALSE(g().panels.reportOpen);

    // Built from the live world after the write, so the comparison also needs writing to leave the
    // tick, the hash and the player's position as they were.
    std::string expected = "FIELD REPORT (Quillmar 0.9.7)\n\nNote: It broke.\n\nMap: " + g().world.map + "\n";
    expected += "Tick: " + std::to_string(g().world.tick) + "   Day: " +
                std::to_string(currentDay(&g().world, g().content)) +
                "   State hash: " + std::to_string(stateHash(g().world)) + "\n";
    expected += "Player 1: at " + std::to_string(me.pos.x) + "," + std::to_string(me.pos.y);
    if (me.combat) expected += "  HP " + std::to_string(me.combat->hp);
    expected += "\nQuest ferry: asked\n\nLast log lines:\n";
    // 25 lines were logged and the last 20 are shown, so 0 to 4 are gone. The session lines below
    // work alike: 205 were added and the last 200 stay, from 5 on.
    for (int i = 5; i < 25; ++i) expected += "  log " + std::to_string(i) + "\n";
    expected += "\nThis session (real time since it started):\n";
    for (int i = 5; i < 205; ++i) expected += "  session " + std::to_string(i) + "\n";
    expected += "\nFiles: screenshot.bmp (what was on screen), save.json (load it: quillmar_game --save-dir <this "
                "folder> --load save)\n";
    EXPECT_EQ(readFile(fs::path(g().fieldReport.reportFolder) / "report.txt"), expected);

    Diagnostics diagnostics;
    auto loaded = loadSaveFile(readFile(fs::path(g().fieldReport.reportFolder) / "save.json"), g().content, diagnostics, "save");
    ASSERT_TRUE(std::holds_alternative<SaveFile>(loaded));
    EXPECT_EQ(std::get<SaveFile>(loaded).meta.savedAt, "field report");
    // With the report's folder as the save folder, the slot name "save" resolves to the report's
    // save.json, just as the closing line of the text tells its reader. No value back means no
    // error.
    g().saveDir = g().fieldReport.reportFolder;
    EXPECT_EQ(g().loadGame("save"), std::nullopt);
}

TEST_F(FieldReport, CancelRemovesTheReportsOwnFolderWithItsScreenshot) {
    g().openFieldReport();
    const fs::path folder = g().fieldReport.reportFolder;
    // Gives the folder some content, so cancelling has to delete a folder that isn't empty.
    std::ofstream(folder / "screenshot.bmp") << "BM";
    g().fieldReport.reportNote = "half typed";
    g().closeFieldReport();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(dir.path / "reports"));
    EXPECT_FALSE(g().panels.reportOpen);
    EXPECT_TRUE(g().fieldReport.reportNote.empty());
    // A remembered folder outside the reports folder is never removed.
    fs::create_directories(dir.path / "elsewhere");
    // Sets the open state by hand, because openFieldReport would choose a folder under reports
    // itself.
    g().panels.reportOpen = true;
    g().fieldReport.reportFolder = (dir.path / "elsewhere").string();
    g().closeFieldReport();
    EXPECT_TRUE(fs::exists(dir.path / "elsewhere"));
}

TEST_F(FieldReport, AFailedWriteKeepsTheDialogAndTheNote) {
    g().openFieldReport();
    // A directory of that name keeps report.txt from being opened as a file, whatever rights the
    // test runs with.
    fs::create_directory(fs::path(g().fieldReport.reportFolder) / "report.txt");
    g().fieldReport.reportNote = "my note";
    const FieldReportResult result = g().writeFieldReport(g().fieldReport.reportNote);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.text, "couldn't write to " + g().fieldReport.reportFolder);
    EXPECT_TRUE(g().panels.reportOpen);
    EXPECT_EQ(g().fieldReport.reportNote, "my note");
}

TEST_F(FieldReport, TheDialogTypesWithACaretOnTheCaptureClockAndItsButtonsAct) {
    g().openFieldReport();
    // No screenshot is taken here, so the flag is cleared by hand before the dialog is drawn.
    g().fieldReport.reportScreenshotDue = false;
    g().textInput("ab\xC3\xA9");
    g().backspace();  // the two bytes of the last character go together
    EXPECT_EQ(g().fieldReport.reportNote, "ab");
    // The caret shows for 400 ms and hides for the next 400: 399 is still in the first half, 400
    // starts the hidden one, and 800 begins a new round.
    const struct {
        uint64_t ms;
        bool caret;
    } frames[] = {{0, true}, {399, true}, {400, false}, {800, true}};
    for (const auto& f : frames) {
        g().capture.frozenClock = f.ms;
        // Without this, text recorded in an earlier frame would still be found and a hidden caret
        // would seem drawn.
        drawn.clear();
        g().drawFieldReportDialog(*canvas, style, at(-1, -1));
        EXPECT_EQ(drewText("ab_"), f.caret) << f.ms;
        EXPECT_TRUE(drewText("FIELD REPORT"));
    }
    drawn.clear();
    g().drawFieldReportDialog(*canvas, style, at(440, 260, true));  // Save
    EXPECT_FALSE(g().panels.reportOpen);
    EXPECT_EQ(g().messageLog.back(), "Report saved: " + g().fieldReport.reportFolder);
    EXPECT_TRUE(fs::exists(fs::path(g().fieldReport.reportFolder) / "save.json"));

    // Cancel throws the next one away with its folder, the note with it.
    g().openFieldReport();
    // Copied before the click, so the check afterwards doesn't depend on what closing leaves in
    // fieldReport.
    const fs::path folder = g().fieldReport.reportFolder;
    g().textInput("gone");
    g().drawFieldReportDialog(*canvas, style, at(140, 260, true));  // Cancel
    EXPECT_FALSE(g().panels.reportOpen);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(g().fieldReport.reportNote.empty());
}

}  // namespace
}  // namespace qm::game
