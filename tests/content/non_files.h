// What can stand where the game expects one of its own files, and what a test needs to show that it is
// refused at once and left as it was: a pipe nobody writes or reads, a link to an endless device, a folder.
#pragma once
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace qm::test {

enum class NonFile { Pipe, DeviceLink, Folder };
inline constexpr NonFile kNonFiles[] = {NonFile::Pipe, NonFile::DeviceLink, NonFile::Folder};

inline const char* describe(NonFile kind) {
    switch (kind) {
        case NonFile::Pipe: return "a pipe";
        case NonFile::DeviceLink: return "a link to /dev/zero";
        case NonFile::Folder: return "a folder";
    }
    return "?";
}

// Makes the parent folders too; false when the thing could not be made.
inline bool plantNonFile(NonFile kind, const std::filesystem::path& at) {
    std::error_code ec;
    std::filesystem::create_directories(at.parent_path(), ec);
    switch (kind) {
        case NonFile::Pipe: return ::mkfifo(at.c_str(), 0600) == 0;
        case NonFile::DeviceLink: std::filesystem::create_symlink("/dev/zero", at, ec); return !ec;
        case NonFile::Folder: return std::filesystem::create_directory(at, ec);
    }
    return false;
}

// The thing is where it was planted, as it was: nothing removed, replaced or written into it.
inline bool nonFileIntact(NonFile kind, const std::filesystem::path& at) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
    if (ec) return false;
    switch (kind) {
        case NonFile::Pipe: return status.type() == std::filesystem::file_type::fifo;
        case NonFile::DeviceLink:
            return status.type() == std::filesystem::file_type::symlink &&
                   std::filesystem::read_symlink(at, ec) == "/dev/zero";
        case NonFile::Folder:
            return status.type() == std::filesystem::file_type::directory && std::filesystem::is_empty(at, ec);
    }
    return false;
}

// The bytes of the regular file at `path`; a marker for anything else, which is never opened (a link to an
// endless device renamed over an old file would be read until the memory runs out).
inline std::string fileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::regular)
        return "(no regular file)";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process, killed when it has not ended within `limit`, since what these tests guard
// against waits forever (deaf to a stop request) or asks for more memory than there is. The child's exit
// code; -1 when it was killed, crashed or aborted.
template <class Body>
int exitCodeWithin(std::chrono::milliseconds limit, Body body) {
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) {
        // The child never returns into the test: whatever the body throws ends it too.
        try {
            ::_exit(body());
        } catch (...) {
            ::_exit(125);
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qm::test
