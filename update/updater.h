// The self-updater: checks a manifest for a newer version, downloads and unpacks it, and installs it over
// the running executable. One worker thread at a time; every field is read under the lock.
#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace qm::game {

enum class UpdateState : uint8_t { Off = 0, Checking = 1, UpToDate = 2, Available = 3, Downloading = 4, Ready = 5, Failed = 6 };

struct UpdateStatus {
    UpdateState state = UpdateState::Off;
    std::string version;
    std::string message;
    float progress = 0.0f;
    bool downloadStarted = false;
};

// The manifest's address: QUILLMAR_UPDATE_MANIFEST when set; nothing (updates off) under a launcher
// (QUILLMAR_LAUNCHER); else the given default, else the build's own.
std::string manifestUrl(const std::string& defaultUrl);

class Updater {
public:
    Updater() = default;
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    void check(const std::string& manifest, const std::string& currentVersion);
    void download();
    UpdateStatus status() const;
    std::filesystem::path unpackedFolder() const;
    bool install(bool relaunch);

private:
    mutable std::mutex mutex;
    UpdateStatus current;
    std::filesystem::path unpacked;
    std::thread worker;
};

}  // namespace qm::game
