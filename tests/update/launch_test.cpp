/*
 * Starts copies of this very test program and checks what each one saw of its arguments, folder
 * and descriptors, and how its end is reported. A test sets an environment variable that the
 * started copy finds while its globals are initialised; the copy writes a report and exits, and
 * the test polls for that report and compares it. Where a test has to see the process still
 * running, the copy holds its exit back until a ".go" file appears. The waiting looks just at
 * whether a report exists, so a test that starts two copies has to remove the first report in
 * between.
 */
#include "update/launch.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/update/update_test_support.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchFolder;
using test::writeFile;

// This test program doubles as the program being started: with QM_LAUNCH_PROBE_REPORT set it writes its
// arguments, working folder and open descriptors above 2 to that file and ends before any test runs. With
// QM_LAUNCH_PROBE_EXIT set it then waits for "<report>.go" and exits with that status.
int probeIfAsked() {
    const char* report = std::getenv("QM_LAUNCH_PROBE_REPORT");
    if (report == nullptr) return 0;
    std::string text;
    char cwd[4096] = {};
    text += "cwd=" + std::string(getcwd(cwd, sizeof cwd) ? cwd : "?") + "\n";
    if (DIR* fds = opendir("/proc/self/fd")) {
        text += "fds=";
        while (dirent* item = readdir(fds)) {
            const std::string name = item->d_name;
            // Reading the folder opens a descriptor of its own, which shows up in the listing; it
            // is left out with 0 to 2, or "fds=" could not come out empty.
            if (name == "." || name == ".." || std::atoi(name.c_str()) <= 2 || std::atoi(name.c_str()) == dirfd(fds)) {
                continue;
            }
            text += name + " ";
        }
        closedir(fds);
        text += "\n";
    }
    // The kernel ends each argument with a NUL byte, so a single argument P reads as "P\0"; the
    // tests compare with that byte in place.
    std::string cmdline = readFile("/proc/self/cmdline");
    text += "argv=" + cmdline + "\n";
    // Written under another name and then renamed, which is atomic within a folder, so a waiting
    // test can't read half a report.
    const std::string part = std::string(report) + ".part";
    writeFile(part, text);
    std::rename(part.c_str(), report);
    if (const char* exit = std::getenv("QM_LAUNCH_PROBE_EXIT")) {
        const std::string go = std::string(report) + ".go";
        // Gives up after 1000 waits of 10 ms, about ten seconds, so a test that fails before
        // writing the ".go" file leaves no process behind for good.
        for (int i = 0; i < 1000 && access(go.c_str(), F_OK) != 0; ++i) usleep(10000);
        _exit(std::atoi(exit));
    }
    _exit(0);
}
// The initialiser runs the probe before main reaches the tests; in an ordinary run it returns 0
// and has no other effect.
const int probed = probeIfAsked();

bool waitFor(const fs::path& path) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)probed;
        report = folder / "report";
        // This process is already past its own probe, so the variable acts on just the copies it
        // starts, which inherit it.
        setenv("QM_LAUNCH_PROBE_REPORT", report.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QM_LAUNCH_PROBE_REPORT");
        unsetenv("QM_LAUNCH_PROBE_EXIT");
    }
    // A copy of this program in a folder whose name a shell would misread.
    fs::path placeProbe() {
        const fs::path odd = folder / "new game 'one' \"two\" $HOME `x`";
        fs::create_directories(odd);
        fs::copy_file(fs::read_symlink("/proc/self/exe"), odd / kGameExecutable);
        return odd / kGameExecutable;
    }

    ScratchFolder folder;
    fs::path report;
};

TEST_F(LaunchTest, StartsTheProgramDirectlyInItsFolderWithNothingInherited) {
    const fs::path program = placeProbe();
    // A descriptor without close-on-exec, which the started game must still not get.
    const int leaked = open("/dev/null", O_RDONLY);
    // The probe doesn't list 0 to 2, so a descriptor that low would make the check below pass
    // without proving anything.
    ASSERT_GT(leaked, 2);
    const std::optional<std::string> failed = launch(program, {program.string()}, program.parent_path());
    close(leaked);
    ASSERT_EQ(failed, std::nullopt);
    ASSERT_TRUE(waitFor(report));
    // The whole report is compared: "fds=" followed at once by a line end means that no descriptor
    // above 2 came through.
    EXPECT_EQ(readFile(report), "cwd=" + program.parent_path().string() + "\nfds=\nargv=" + program.string() +
                                    std::string(1, '\0') + "\n");
}

TEST_F(LaunchTest, EmptyWorkingFolderKeepsTheCallersFolder) {
    const fs::path program = placeProbe();
    ASSERT_EQ(launch(program, {program.string()}, {}), std::nullopt);
    ASSERT_TRUE(waitFor(report));
    EXPECT_NE(readFile(report).find("cwd=" + fs::current_path().string() + "\n"), std::string::npos);
}

TEST_F(LaunchTest, FailuresToStart) {
    EXPECT_EQ(launch(folder / "none", {(folder / "none").string()}, folder.path), "couldn't start the new game");
    // The program exists here, so it is the missing working folder that makes the start fail.
    EXPECT_EQ(launch(fs::read_symlink("/proc/self/exe"), {"x"}, folder / "no such folder"),
              "couldn't start the new game");

    auto missing = runProgram(folder / "none", folder.path);
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "the program isn't there: " + (folder / "none").string());

    // A plainly written file has no execute bit; 13 is EACCES on Linux.
    writeFile(folder / "not-executable", "data");
    auto refused = runProgram(folder / "not-executable", folder.path);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused), "the system wouldn't start it (error 13)");
}

// -1 means still running, so a process that outlasts the ten seconds of polling also comes back as
// -1.
int exitCodeWhenDone(ProcessHandle& process) {
    for (int i = 0; i < 1000; ++i) {
        const int32_t code = processExitCode(process);
        if (code != -1) return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

TEST_F(LaunchTest, ExitCodeIsMinusOneWhileRunningThenTheStatus) {
    const fs::path program = placeProbe();
    setenv("QM_LAUNCH_PROBE_EXIT", "7", 1);
    auto started = runProgram(program, program.parent_path());
    ASSERT_TRUE(std::holds_alternative<ProcessHandle>(started));
    ProcessHandle process = std::get<ProcessHandle>(started);
    // Once the report exists the probe does nothing but wait for the ".go" file, so -1 below
    // doesn't depend on timing.
    ASSERT_TRUE(waitFor(report));
    EXPECT_EQ(processExitCode(process), -1);
    EXPECT_NE(process.pid, 0);
    EXPECT_NE(readFile(report).find("argv=" + program.string() + std::string(1, '\0') + "\n"), std::string::npos);
    writeFile(report.string() + ".go", "");
    EXPECT_EQ(exitCodeWhenDone(process), 7);
    // Collecting the status clears the handle: its pid becomes 0, and asking again gives 0, not 7.
    EXPECT_EQ(process.pid, 0);
    EXPECT_EQ(processExitCode(process), 0);

    // Ended by a signal: no exit status.
    fs::remove(report);
    // A report left over would end the next wait at once, and a ".go" file left over would let the
    // second probe exit with 7 before the signal arrives.
    fs::remove(report.string() + ".go");
    auto killed = runProgram(program, program.parent_path());
    ASSERT_TRUE(std::holds_alternative<ProcessHandle>(killed));
    ProcessHandle victim = std::get<ProcessHandle>(killed);
    ASSERT_TRUE(waitFor(report));
    kill(victim.pid, SIGKILL);
    EXPECT_EQ(exitCodeWhenDone(victim), 1);
}

}  // namespace
}  // namespace qm::platform
