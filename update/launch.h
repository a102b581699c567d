// Starting programs for the self-updater: the freshly installed game, and (for tests and tools) a program
// whose exit status is read later. Programs are started directly, never through a shell, so no path or
// text reaches a command interpreter; the started program inherits no descriptor above 2.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <sys/types.h>

namespace qm::platform {

// The game's executable in its folder, and the name the updater sets the replaced one aside under
// (start-up removes that one).
inline constexpr const char* kGameExecutable = "quillmar_game";
inline constexpr const char* kGameExecutableBackup = "quillmar_game.old";

// Starts the program with exactly these arguments (args[0] is what the program sees as its own name) in
// the working folder (the caller's own when empty), and waits for nothing. Nothing on success, else
// "couldn't start the new game".
std::optional<std::string> launch(const std::filesystem::path& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& workingFolder);

// A started program whose exit status is still to be read; pid 0 is none.
struct ProcessHandle {
    pid_t pid = 0;
};

// Starts the program, with its path as its only argument, in the working folder; the handle, or
// "the program isn't there: <path>" / "the system wouldn't start it (error <errno>)".
std::variant<ProcessHandle, std::string> runProgram(const std::filesystem::path& program,
                                                    const std::filesystem::path& workingFolder);

// 0 for no process; -1 while it runs (the handle is kept); else its exit status (1 when it has none, as
// after a signal), and the handle is cleared.
int32_t processExitCode(ProcessHandle& process);

}  // namespace qm::platform
