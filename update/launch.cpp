/*
 * Starts programs with posix_spawn and reads their exit status without blocking. launch and
 * runProgram both go through spawn; launch drops the process id, while runProgram hands it back
 * for processExitCode to poll until the program has ended.
 */
#include "update/launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>

#include "platform/platform.h"

extern char** environ;

namespace qm::platform {

namespace fs = std::filesystem;

namespace {

// posix_spawn's own error number, 0 when the program started.
int spawn(const fs::path& program, const std::vector<std::string>& args, const fs::path& workingFolder, pid_t& pid) {
    const std::string file = fromPath(program);
    const std::string folder = fromPath(workingFolder);
    // argv needs writable pointers, so the arguments are copied. The copies must not move or
    // change until posix_spawn returns.
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (int failed = posix_spawn_file_actions_init(&actions)) return failed;
    int failed = 0;
    // The actions run in the child in the order added; the caller's own working folder and
    // descriptors are unaffected.
    if (!folder.empty()) failed = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!failed) failed = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!failed) failed = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed;
}

}  // namespace

std::optional<std::string> launch(const fs::path& program, const std::vector<std::string>& args,
                                  const fs::path& workingFolder) {
    pid_t pid = 0;
    if (spawn(program, args, workingFolder, pid) != 0) return "couldn't start the new game";
    return std::nullopt;
}

std::variant<ProcessHandle, std::string> runProgram(const fs::path& program, const fs::path& workingFolder) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) return "the program isn't there: " + fromPath(program);
    ProcessHandle process;
    if (int failed = spawn(program, {fromPath(program)}, workingFolder, process.pid)) {
        return "the system wouldn't start it (error " + std::to_string(failed) + ")";
    }
    return process;
}

int32_t processExitCode(ProcessHandle& process) {
    if (process.pid == 0) return 0;
    int status = 0;
    pid_t done = 0;
    do {
        // WNOHANG makes waitpid return 0 while the program still runs.
        done = waitpid(process.pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return -1;
    // The status can be collected only once and the system may reuse the number, so the handle
    // forgets it.
    process.pid = 0;
    if (done < 0 || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

}  // namespace qm::platform
