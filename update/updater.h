// The self-updater: reads the update manifest, tells whether the offered version is newer, downloads,
// verifies and unpacks the package on one worker thread, and installs it over the running game on the
// caller's thread. Every field but the cancel flag is read and written under the lock, and every status
// change sets state, message and progress in one step, so a snapshot never mixes two steps. Installing is
// all or nothing: when any step fails, the installation holds exactly its old files again.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qm::game {

enum class UpdateState : int32_t { Off = 0, Checking = 1, UpToDate = 2, Available = 3, Downloading = 4, Ready = 5, Failed = 6 };

// The word the console update prints for the state.
const char* updateStateWord(UpdateState state);

struct UpdateStatus {
    UpdateState state = UpdateState::Off;
    std::string version;
    std::string message;
    float progress = 0.0f;
    bool downloadStarted = false;
};

// The manifest's address: QUILLMAR_UPDATE_MANIFEST when set; nothing (updates off) under a launcher
// (QUILLMAR_LAUNCHER); else the configured address, else the build's own (empty unless the build names one).
std::string manifestUrl(const std::string& configured);

// What the update manifest offers: a version, a package file name beside the manifest and its SHA-256.
struct UpdateManifest {
    std::string version;
    std::string zip;
    std::string sha256;
};
// Nothing when the text is no JSON object, or a member is missing, not text, or unusable (no version, a
// package name that is no plain file name, a digest not 64 characters long).
std::optional<UpdateManifest> readManifest(const std::string& text);

// Dotted decimal numbers up to the first blank; the empty list for anything else, or a number past 32 bits.
std::vector<int32_t> parseVersion(const std::string& text);
// True when a is newer than b; never when either doesn't read.
bool isNewerVersion(const std::string& a, const std::string& b);

// The per-user folder updates are unpacked in: "<cache folder>/quillmar", made private to the user. Nothing
// when it is not a real folder of the user's own (another user could swap files in it).
std::optional<std::filesystem::path> updateFolder(std::string* failedPath = nullptr);

class Updater {
public:
    Updater();
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    void check(const std::string& manifest, const std::string& runningVersion);
    void download();
    UpdateStatus status() const;
    std::filesystem::path unpackedFolder() const;
    bool install(bool relaunch);
    void setStatus(UpdateState state, const std::string& message, float progress);

private:
    void startWorker(std::function<void()> job);
    void checkJob(const std::string& address, const std::string& runningVersion);
    void downloadJob();

    mutable std::mutex mutex;
    std::thread worker;
    std::atomic<bool> cancel{false};
    UpdateState state = UpdateState::Off;
    std::string version;
    std::string message;
    float progress = 0.0f;
    bool downloadStarted = false;
    std::string baseUrl;
    std::string zipName;
    std::string sha256;
    std::filesystem::path unpacked;
};

// The folder install puts the new game in: the executable's own.
std::filesystem::path installFolder();

// Installs the unpacked game over the one in the folder so that at every moment the folder holds a program
// that starts: each file is staged beside its target, the running executable is linked aside as its backup,
// and renames put the files in place, the executable last; with relaunch the new game is then started.
// Nothing on success, else the failure's message, the folder holding its old files again.
std::optional<std::string> installFiles(const std::filesystem::path& from, const std::filesystem::path& folder,
                                        bool relaunch);

// Finishes or rolls back an install that was stopped part-way, from the record it keeps in the folder, so the
// folder holds wholly the old game or wholly the new one with no leftovers. A line for the log, or nothing
// when there was no such install.
std::string finishInterruptedInstall(const std::filesystem::path& folder);

// What start-up does with the game's folder: the above, then the backup of the old executable is removed.
std::string tidyInstallFolder(const std::filesystem::path& folder);

// For tests only, reached by no option or environment variable: the folder install treats as the game's
// own in place of the executable's, so no test ever replaces its own binaries. Empty restores the real one.
void setUpdaterTestExeFolder(const std::filesystem::path& folder);

}  // namespace qm::game
