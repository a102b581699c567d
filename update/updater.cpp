#include "update/updater.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "update/https.h"
#include "update/launch.h"
#include "update/sha256.h"
#include "update/zip_reader.h"

#ifndef QM_UPDATE_URL
#define QM_UPDATE_URL ""
#endif

namespace qm::game {

namespace fs = std::filesystem;

namespace {

std::mutex testExeMutex;
fs::path testExeFolder;

fs::path testOrExeFolder() {
    {
        std::lock_guard lock(testExeMutex);
        if (!testExeFolder.empty()) return testExeFolder;
    }
    return platform::exeFolder();
}

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string memberText(const nlohmann::json& document, const char* key) {
    if (!document.is_object()) return {};
    auto it = document.find(key);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool plainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/:\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Only the version's numbers name the work folder, so nothing the manifest says can steer the path.
std::string folderVersion(const std::vector<int32_t>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "." : "") + std::to_string(numbers[i]);
    return text;
}

std::string errorText(const std::error_code& ec) { return ec.message(); }

bool existsAsAnything(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

const char* updateStateWord(UpdateState state) {
    switch (state) {
        case UpdateState::Off: return "off";
        case UpdateState::Checking: return "checking";
        case UpdateState::UpToDate: return "up to date";
        case UpdateState::Available: return "available";
        case UpdateState::Downloading: return "downloading";
        case UpdateState::Ready: return "ready";
        case UpdateState::Failed: return "failed";
    }
    return "";
}

std::string manifestUrl(const std::string& configured) {
    if (envSet("QUILLMAR_UPDATE_MANIFEST")) return std::getenv("QUILLMAR_UPDATE_MANIFEST");
    if (envSet("QUILLMAR_LAUNCHER")) return {};
    if (!configured.empty()) return configured;
    return QM_UPDATE_URL;
}

std::optional<UpdateManifest> readManifest(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    UpdateManifest m{memberText(document, "version"), memberText(document, "zip"), memberText(document, "sha256")};
    if (m.version.empty() || !plainFileName(m.zip) || m.sha256.size() != 64) return std::nullopt;
    return m;
}

std::vector<int32_t> parseVersion(const std::string& text) {
    std::vector<int32_t> numbers;
    int64_t number = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            if (number > INT32_MAX) return {};
            digits = true;
        } else if (c == '.') {
            if (!digits) return {};
            numbers.push_back(int32_t(number));
            number = 0;
            digits = false;
        } else if (c == ' ') {
            break;
        } else {
            return {};
        }
    }
    if (!digits) return {};
    numbers.push_back(int32_t(number));
    return numbers;
}

bool isNewerVersion(const std::string& a, const std::string& b) {
    std::vector<int32_t> x = parseVersion(a), y = parseVersion(b);
    if (x.empty() || y.empty()) return false;
    const size_t length = std::max(x.size(), y.size());
    x.resize(length, 0);
    y.resize(length, 0);
    for (size_t i = 0; i < length; ++i)
        if (x[i] != y[i]) return x[i] > y[i];
    return false;
}

std::optional<fs::path> updateFolder(std::string* failedPath) {
    fs::path cache;
    if (envSet("XDG_CACHE_HOME")) {
        cache = platform::toPath(std::getenv("XDG_CACHE_HOME"));
    } else if (envSet("HOME")) {
        cache = platform::toPath(std::getenv("HOME")) / ".cache";
    }
    const fs::path folder = cache.empty() ? fs::path() : cache / "quillmar";
    if (!folder.empty() && folder.is_absolute()) {
        std::error_code ec;
        fs::create_directories(cache, ec);
        ::mkdir(folder.c_str(), 0700);
        struct stat info{};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
            if ((info.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
            return folder;
        }
    }
    if (failedPath) *failedPath = platform::fromPath(folder);
    return std::nullopt;
}

Updater::Updater() { platform::initHttps(); }

Updater::~Updater() {
    cancel = true;
    if (worker.joinable()) worker.join();
}

void Updater::setStatus(UpdateState newState, const std::string& newMessage, float newProgress) {
    std::lock_guard lock(mutex);
    state = newState;
    message = newMessage;
    progress = newProgress;
}

void Updater::startWorker(std::function<void()> job) {
    if (worker.joinable()) worker.join();
    worker = std::thread(std::move(job));
}

UpdateStatus Updater::status() const {
    std::lock_guard lock(mutex);
    return {state, version, message, progress, downloadStarted};
}

fs::path Updater::unpackedFolder() const {
    std::lock_guard lock(mutex);
    return unpacked;
}

void Updater::check(const std::string& address, const std::string& runningVersion) {
    if (address.empty()) return;
    {
        std::lock_guard lock(mutex);
        if (state != UpdateState::Off) return;
        state = UpdateState::Checking;
        message.clear();
        progress = 0;
    }
    startWorker([this, address, runningVersion] { checkJob(address, runningVersion); });
}

void Updater::checkJob(const std::string& address, const std::string& runningVersion) {
    const platform::HttpsBody reply = platform::httpsGet(address, &cancel);
    if (!reply.error.empty()) return setStatus(UpdateState::Failed, reply.error, 0);
    const std::optional<UpdateManifest> manifest = readManifest(reply.body);
    if (!manifest) return setStatus(UpdateState::Failed, "the update's note doesn't read", 0);
    const std::string& offered = manifest->version;
    const std::string& zip = manifest->zip;
    const std::string& digest = manifest->sha256;
    {
        std::lock_guard lock(mutex);
        const size_t slash = address.rfind('/');
        baseUrl = slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
        zipName = zip;
        sha256 = digest;
        version = offered;
    }
    const bool newer = isNewerVersion(offered, runningVersion);
    setStatus(newer ? UpdateState::Available : UpdateState::UpToDate, "", 0);
}

void Updater::download() {
    {
        std::lock_guard lock(mutex);
        if (state != UpdateState::Available) return;
        downloadStarted = true;
        state = UpdateState::Downloading;
        message = "Getting it";
        progress = 0;
    }
    startWorker([this] { downloadJob(); });
}

void Updater::downloadJob() {
    std::string address, expected, offered;
    {
        std::lock_guard lock(mutex);
        address = baseUrl + zipName;
        expected = sha256;
        offered = version;
    }
    std::string failedPath;
    const std::optional<fs::path> root = updateFolder(&failedPath);
    if (!root) return setStatus(UpdateState::Failed, "can't write " + failedPath, 0);
    const fs::path work = *root / ("quillmar-update-" + folderVersion(parseVersion(offered)));
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    const fs::path zip = work / "update.zip";

    const std::string error = platform::httpsDownload(
        address, zip,
        [this](uint64_t done, uint64_t total) {
            if (total != 0) {
                setStatus(UpdateState::Downloading, "Getting it",
                          0.9f * static_cast<float>(done) / static_cast<float>(total));
            }
            return !cancel.load();
        },
        false, &cancel);
    if (!error.empty()) return setStatus(UpdateState::Failed, error, 0);
    if (platform::sha256File(zip) != expected)
        return setStatus(UpdateState::Failed, "the download didn't check out, try again", 0);

    setStatus(UpdateState::Downloading, "Unpacking", 0.95f);
    const fs::path files = work / "files";
    if (std::optional<std::string> unzipError = platform::extractZip(zip, files))
        return setStatus(UpdateState::Failed, *unzipError, 0);
    fs::remove(zip, ec);

    // Subfolders are tried in byte order of their names, so the last such one wins on every system.
    fs::path game = files;
    if (!existsAsAnything(files / platform::kGameExecutable)) {
        std::vector<fs::path> folders;
        for (fs::directory_iterator it(files, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) folders.push_back(it->path());
        std::sort(folders.begin(), folders.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
        for (const fs::path& folder : folders)
            if (existsAsAnything(folder / platform::kGameExecutable)) game = folder;
    }
    if (!existsAsAnything(game / platform::kGameExecutable))
        return setStatus(UpdateState::Failed, "there's no game in the update", 0);
    std::lock_guard lock(mutex);
    unpacked = game;
    state = UpdateState::Ready;
    message.clear();
    progress = 0;
}

namespace {

// One install's changes to the game's folder, undone in reverse when a step fails.
struct InstallLog {
    std::vector<fs::path> createdFolders;
    std::vector<fs::path> staged;                             // new files under their temporary names
    std::vector<std::pair<fs::path, fs::path>> setAside;      // target, where it was moved
    std::vector<fs::path> placed;                             // new files renamed into place

    void rollBack() {
        std::error_code ec;
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) fs::remove(*it, ec);
        for (auto it = setAside.rbegin(); it != setAside.rend(); ++it) fs::rename(it->second, it->first, ec);
        for (const fs::path& file : staged) fs::remove(file, ec);
        for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it) fs::remove(*it, ec);
    }
};

constexpr const char* kStagedSuffix = ".quillmar-new";
constexpr const char* kAsideSuffix = ".quillmar-old";

fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Copies every package file beside its target under a temporary name, making missing folders; the error
// text of the first failure, else nothing.
std::optional<std::string> stageFiles(const fs::path& from, const fs::path& to, InstallLog& log,
                                      std::vector<std::pair<fs::path, fs::path>>& moves) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return errorText(ec);
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        const fs::path target = to / entry.lexically_relative(from);
        const fs::file_status source = fs::symlink_status(entry, ec);
        if (fs::is_directory(source)) {
            const fs::file_status there = fs::symlink_status(target, ec);
            if (fs::is_directory(there)) continue;
            if (fs::exists(there)) return errorText(std::make_error_code(std::errc::not_a_directory));
            if (!fs::create_directory(target, ec)) return errorText(ec ? ec : std::make_error_code(std::errc::io_error));
            log.createdFolders.push_back(target);
            continue;
        }
        if (fs::is_directory(fs::symlink_status(target, ec)))
            return errorText(std::make_error_code(std::errc::is_a_directory));
        const fs::path staged = withSuffix(target, kStagedSuffix);
        fs::remove(staged, ec);
        if (!fs::copy_file(entry, staged, fs::copy_options::overwrite_existing, ec))
            return errorText(ec ? ec : std::make_error_code(std::errc::io_error));
        log.staged.push_back(staged);
        moves.emplace_back(staged, target);
    }
    return std::nullopt;
}

// Renames every staged file into place, setting what it replaces aside first.
std::optional<std::string> placeFiles(const std::vector<std::pair<fs::path, fs::path>>& moves, InstallLog& log) {
    std::error_code ec;
    for (const auto& [staged, target] : moves) {
        if (existsAsAnything(target)) {
            const fs::path aside = withSuffix(target, kAsideSuffix);
            fs::remove(aside, ec);
            fs::rename(target, aside, ec);
            if (ec) return errorText(ec);
            log.setAside.emplace_back(target, aside);
        }
        fs::rename(staged, target, ec);
        if (ec) return errorText(ec);
        log.placed.push_back(target);
    }
    return std::nullopt;
}

}  // namespace

bool Updater::install(bool relaunch) {
    fs::path from;
    {
        std::lock_guard lock(mutex);
        if (state != UpdateState::Ready) return false;
        from = unpacked;
    }
    const fs::path folder = installFolder();
    const fs::path exe = folder / platform::kGameExecutable;
    const fs::path old = folder / platform::kGameExecutableBackup;
    std::error_code ec;
    fs::remove(old, ec);
    struct stat oldInfo{};
    const mode_t mode = ::stat(exe.c_str(), &oldInfo) == 0 ? (oldInfo.st_mode & 07777) : 0755;
    fs::rename(exe, old, ec);
    if (ec) {
        setStatus(UpdateState::Failed, "couldn't move the old game aside (" + errorText(ec) + ")", 0);
        return false;
    }

    InstallLog log;
    auto undo = [&] {
        log.rollBack();
        std::error_code ignored;
        fs::remove(exe, ignored);
        fs::rename(old, exe, ignored);
    };
    std::vector<std::pair<fs::path, fs::path>> moves;
    std::optional<std::string> copyError = stageFiles(from, folder, log, moves);
    if (!copyError) copyError = placeFiles(moves, log);
    if (!copyError && !existsAsAnything(exe)) copyError = errorText(std::make_error_code(std::errc::no_such_file_or_directory));
    if (!copyError) {
        // The package keeps no modes: the new executable gets the old one's.
        fs::permissions(exe, static_cast<fs::perms>(mode), fs::perm_options::replace, ec);
    }
    if (copyError) {
        undo();
        setStatus(UpdateState::Failed, "couldn't copy the new game in (" + *copyError + ")", 0);
        return false;
    }
    if (relaunch) {
        if (std::optional<std::string> launchError = platform::launch(exe, {platform::fromPath(exe)}, folder)) {
            undo();
            setStatus(UpdateState::Failed, *launchError, 0);
            return false;
        }
    }
    for (const auto& [target, aside] : log.setAside) fs::remove(aside, ec);
    return true;
}

fs::path installFolder() { return testOrExeFolder(); }

void setUpdaterTestExeFolder(const fs::path& folder) {
    std::lock_guard lock(testExeMutex);
    testExeFolder = folder;
}

}  // namespace qm::game
