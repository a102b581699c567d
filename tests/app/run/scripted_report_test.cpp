// Field reports written by scripted runs: the report folder with its picture, summary and save, a save
// that loads again, and a report that cannot be written failing the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/app_test_support.h"

namespace fs = std::filesystem;

namespace {


// The run files a report from the command line, then a second run loads the save out of that
// report's own folder, so the folder has to work as a save folder by itself.
TEST(ScriptedReport, TheNoteGoesIntoAReportWhoseSaveLoadsAgain) {
    qm::test::TempDir dir;
    const qm::test::RunResult result = qm::test::runSample("--ticks 3 --save-dir sd --report 'It went wrong here.'", dir.path);
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<fs::path> reports;
    // Only folders count as reports; loose files beside them are skipped. The iterator throws when
    // the reports folder is missing, which also fails the test.
    for (const auto& entry : fs::directory_iterator(dir.path / "sd" / "reports"))
        if (entry.is_directory()) reports.push_back(entry.path());
    // This must stop the test on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(reports.size(), 1u);
    const fs::path folder = reports.front();
    EXPECT_TRUE(result.says("report: sd/reports/" + folder.filename().string())) << result.output;
    for (const char* file : {"screenshot.bmp", "report.txt", "save.json"}) EXPECT_TRUE(fs::exists(folder / file)) << file;
    std::ifstream in(folder / "report.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check; whatever follows "Map: " is left open.
    EXPECT_EQ(text.str().rfind("FIELD REPORT (Quillmar 0.9.7)\n\nNote: It went wrong here.\n\nMap: ", 0), 0u);

    const qm::test::RunResult loaded =
        qm::test::runSample("--ticks 1 --save-dir 'sd/reports/" + folder.filename().string() + "' --load save", dir.path);
    EXPECT_EQ(loaded.status, 0) << loaded.output;
}

TEST(ScriptedReport, AReportThatCannotBeWrittenFailsTheRun) {
    qm::test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the blocking file exists before
    // the run starts.
    std::ofstream(dir.path / "sd") << "a file where the save folder should be";
    const qm::test::RunResult result = qm::test::runSample("--ticks 1 --save-dir sd --report note", dir.path);
    EXPECT_NE(result.status, 0);
    // Either wording passes, as long as the exit status is not zero as well.
    EXPECT_TRUE(result.output.find("report failed: no report open") != std::string::npos ||
                result.output.find("Can't open a report: ") != std::string::npos)
        << result.output;
}

}  // namespace
