// Small fixtures shared by the application tests: content sets from tests/data and a session over them.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/session/game.h"
#include "content/content_db.h"
#include "content/directory_vfs.h"

namespace qm::test {

// A port of this machine held by a listening socket of the test's own until it goes, so that hosting on it
// fails; 0 when no socket could be had.
class HeldPort {
public:
    HeldPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 1) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    ~HeldPort() { release(); }
    int32_t port() const { return port_; }
    void release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int32_t port_ = 0;
};

inline std::string adventureData(const std::string& name) {
    return std::string(QM_TEST_DATA) + "/adventures/" + name + "/game-data";
}

inline ContentDB loadData(const std::string& folder) {
    LoadedContent loaded = loadContent(platform::DirectoryVfs(folder));
    for (const Diagnostic& d : loaded.diagnostics) ADD_FAILURE() << formatDiagnostic(d);
    return std::move(loaded.content);
}

inline game::Game makeGame(const std::string& folder = adventureData("home"), int32_t players = 1) {
    ContentDB content = loadData(folder);
    const std::string start = content.config.startMap;
    auto made = game::createGame(std::move(content), start, players, 1, folder + "/../assets");
    if (std::holds_alternative<std::string>(made)) {
        ADD_FAILURE() << std::get<std::string>(made);
        std::abort();
    }
    return std::move(std::get<game::Game>(made));
}

// A fresh folder under the system's temporary folder, removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("qm-app-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    std::filesystem::path path;
};

// Collects every SDL log line while alive.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&oldFn, &oldData);
        SDL_LogSetOutputFunction(&LogCapture::collect, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(oldFn, oldData); }
    bool has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    static void collect(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(self)->lines.emplace_back(message);
    }
    SDL_LogOutputFunction oldFn = nullptr;
    void* oldData = nullptr;
};

// What a game process run from a shell printed (stdout and stderr together) and its exit status.
struct RunResult {
    int status = -1;
    std::string output;
    bool says(const std::string& line) const { return output.find("INFO: " + line + "\n") != std::string::npos; }
};

// Runs a shell command line headless from `cwd`.
inline RunResult runHeadless(const std::string& commandLine, const std::string& cwd) {
    const std::string full = "cd '" + cwd + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + commandLine + " 2>&1";
    RunResult result;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// The built game and the sample adventure, as the runs of the game's own process use them.
inline const std::string kGame = std::string(QM_BINARY_DIR) + "/app/quillmar_game";
inline const std::string kSample = std::string(QM_SOURCE_DIR) + "/game-data";

// The game run on the sample adventure from `cwd` with the given arguments.
inline RunResult runSample(const std::string& arguments, const std::filesystem::path& cwd) {
    return runHeadless(kGame + " --root '" + kSample + "' " + arguments, cwd.string());
}

}  // namespace qm::test
