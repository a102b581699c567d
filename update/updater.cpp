/*
 * Runs the self-update from the manifest to the installed files. An Updater moves from Off through
 * Checking, Available and Downloading to Ready, or stops at UpToDate or Failed; the checking and
 * downloading run on one worker thread, and the fields they share with callers are read and
 * written under its mutex. The install works on the calling thread and keeps a record on disk, so
 * that finishInterruptedInstall, run at the next start or before the next install, can complete or
 * reverse what was cut short.
 */
#include "update/updater.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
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

// An empty test folder means the real one. The lock is released before the platform is asked.
fs::path testOrExeFolder() {
    {
        std::lock_guard lock(testExeMutex);
        if (!testExeFolder.empty()) return testExeFolder;
    }
    return platform::exeFolder();
}

// A variable set to nothing counts as not set.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A document that isn't an object, a missing key and a value that isn't text all give the empty
// text, so callers have one case to test.
std::string memberText(const nlohmann::json& document, const char* key) {
    if (!document.is_object()) return {};
    auto it = document.find(key);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The name is joined to the manifest's own address, so separators, colons and ".." are refused:
// "game.zip" passes, "a/game.zip" and "a..zip" don't.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/:\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Only the version's numbers name the work folder, so nothing the manifest says can steer the path.
std::string folderVersion(const std::vector<int32_t>& numbers) {
    std::string text;
    // The numbers 1, 4 and 0 give "1.4.0"; the text can hold only digits, dots and a minus sign.
    for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "." : "") + std::to_string(numbers[i]);
    return text;
}

std::string errorText(const std::error_code& ec) { return ec.message(); }

bool existsAsAnything(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as
    // something there.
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

// The first that applies wins: the manifest variable, then the launcher variable, which yields no
// address, then the configured address, then the built-in one. check does nothing with an empty
// address.
std::string manifestUrl(const std::string& configured) {
    if (envSet("QUILLMAR_UPDATE_MANIFEST")) return std::getenv("QUILLMAR_UPDATE_MANIFEST");
    if (envSet("QUILLMAR_LAUNCHER")) return {};
    if (!configured.empty()) return configured;
    return QM_UPDATE_URL;
}

std::optional<UpdateManifest> readManifest(const std::string& text) {
    // With exceptions off, text that isn't JSON gives a discarded value; memberText then returns
    // empty texts and the test below refuses them.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    UpdateManifest m{memberText(document, "version"), memberText(document, "zip"), memberText(document, "sha256")};
    // Only the digest's length is tested here. downloadJob later compares it exactly with
    // lower-case digits, so any other text fails there.
    if (m.version.empty() || !plainFileName(m.zip) || m.sha256.size() != 64) return std::nullopt;
    return m;
}

// Reads numbers separated by dots, up to the first blank: "1.10.2 beta" gives 1, 10, 2. Anything
// malformed, such as "", "1.", "1..2" or "v1", gives an empty list.
std::vector<int32_t> parseVersion(const std::string& text) {
    std::vector<int32_t> numbers;
    int64_t number = 0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            // Tested at every digit, so the 64-bit number stays far from overflowing however long
            // the text is.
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

// Numbers are compared, not text, so "1.10" is newer than "1.9". The shorter list is filled with
// zeros, which makes "1.2" and "1.2.0" equal. If either side doesn't read, nothing is newer.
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

// Finds or makes the private folder that downloads are unpacked in; on failure failedPath gets the
// folder tried, which is empty if neither variable is set.
std::optional<fs::path> updateFolder(std::string* failedPath) {
    fs::path cache;
    if (envSet("XDG_CACHE_HOME")) {
        cache = platform::toPath(std::getenv("XDG_CACHE_HOME"));
    } else if (envSet("HOME")) {
        cache = platform::toPath(std::getenv("HOME")) / ".cache";
    }
    const fs::path folder = cache.empty() ? fs::path() : cache / "quillmar";
    // A relative path would depend on the folder the game was started from, so it is refused.
    if (!folder.empty() && folder.is_absolute()) {
        std::error_code ec;
        fs::create_directories(cache, ec);
        ::mkdir(folder.c_str(), 0700);
        struct stat info{};
        // Results of the creation calls aren't needed, since this test decides. lstat doesn't
        // follow a link, so only a real directory owned by the effective user is accepted.
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
            // Takes away the rights of group and others on a folder that existed before: 0755
            // becomes 0700.
            if ((info.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
            return folder;
        }
    }
    if (failedPath) *failedPath = platform::fromPath(folder);
    return std::nullopt;
}

// Runs libcurl's set-up before this object can have a worker thread.
Updater::Updater() { platform::initHttps(); }

Updater::~Updater() {
    // The flag has to be raised before the join: a transfer then ends within about a second.
    // Hashing and unpacking don't look at it, so the join waits for them.
    cancel = true;
    if (worker.joinable()) worker.join();
}

// State, message and progress change under one lock, so status never returns a mixture of old and
// new.
void Updater::setStatus(UpdateState newState, const std::string& newMessage, float newProgress) {
    std::lock_guard lock(mutex);
    state = newState;
    message = newMessage;
    progress = newProgress;
}

void Updater::startWorker(std::function<void()> job) {
    // A worker that has set its last state may still be returning, and assigning over a joinable
    // thread ends the program. Callers must not hold the mutex here: the old worker may be waiting
    // for it.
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
        // Only the first check gets past this. The state changes under the same lock, so two calls
        // at once can't both start a worker.
        if (state != UpdateState::Off) return;
        state = UpdateState::Checking;
        message.clear();
        progress = 0;
    }
    // The texts are captured by value because the worker outlives this call.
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
        // The package is looked for beside the manifest: an address ending in "/stable/note.json"
        // is kept up to and including "/stable/", and the zip's name is added later.
        baseUrl = slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
        zipName = zip;
        sha256 = digest;
        version = offered;
    }
    const bool newer = isNewerVersion(offered, runningVersion);
    // Published after the fields above, so whoever sees Available finds the version and the
    // package's name in place.
    setStatus(newer ? UpdateState::Available : UpdateState::UpToDate, "", 0);
}

void Updater::download() {
    {
        std::lock_guard lock(mutex);
        // Another state, a download already running included, makes the call do nothing.
        if (state != UpdateState::Available) return;
        downloadStarted = true;
        state = UpdateState::Downloading;
        message = "Getting it";
        progress = 0;
    }
    startWorker([this] { downloadJob(); });
}

// Fetches, verifies and unpacks the package, then looks for the game in it. Each failing step sets
// Failed with its text and returns.
void Updater::downloadJob() {
    std::string address, expected, offered;
    {
        std::lock_guard lock(mutex);
        // Copied out under the lock, so the long work below runs without it and status can answer
        // all the while.
        address = baseUrl + zipName;
        expected = sha256;
        offered = version;
    }
    std::string failedPath;
    const std::optional<fs::path> root = updateFolder(&failedPath);
    if (!root) return setStatus(UpdateState::Failed, "can't write " + failedPath, 0);
    // The state was Available, so the offered version did parse and the numbers aren't empty:
    // "1.4.0 beta" gives "quillmar-update-1.4.0".
    const fs::path work = *root / ("quillmar-update-" + folderVersion(parseVersion(offered)));
    std::error_code ec;
    // Remains of an earlier attempt go first, so that old files can't mix with the new package.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    const fs::path zip = work / "update.zip";

    const std::string error = platform::httpsDownload(
        address, zip,
        [this](uint64_t done, uint64_t total) {
            // No fraction can be formed without a total. With one, the download fills the first
            // 0.9 of the bar, so half of it shows 0.45, and unpacking shows 0.95.
            if (total != 0) {
                setStatus(UpdateState::Downloading, "Getting it",
                          0.9f * static_cast<float>(done) / static_cast<float>(total));
            }
            return !cancel.load();
        },
        false, &cancel);
    if (!error.empty()) return setStatus(UpdateState::Failed, error, 0);
    // The digest is compared before anything is unpacked. A file that can't be read gives the
    // empty text, which differs from the 64 characters readManifest insists on.
    if (platform::sha256File(zip) != expected)
        return setStatus(UpdateState::Failed, "the download didn't check out, try again", 0);

    setStatus(UpdateState::Downloading, "Unpacking", 0.95f);
    const fs::path files = work / "files";
    if (std::optional<std::string> unzipError = platform::extractZip(zip, files))
        return setStatus(UpdateState::Failed, *unzipError, 0);
    fs::remove(zip, ec);

    // Subfolders are tried in byte order of their names, so the last such one wins on every system.
    fs::path game = files;
    // The game may lie at the top of the package or one folder down; deeper folders aren't
    // searched.
    if (!existsAsAnything(files / platform::kGameExecutable)) {
        std::vector<fs::path> folders;
        for (fs::directory_iterator it(files, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) folders.push_back(it->path());
        std::sort(folders.begin(), folders.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
        for (const fs::path& folder : folders)
            if (existsAsAnything(folder / platform::kGameExecutable)) game = folder;
    }
    // Without a match game is still the top folder, so this one test covers that case too.
    if (!existsAsAnything(game / platform::kGameExecutable))
        return setStatus(UpdateState::Failed, "there's no game in the update", 0);
    std::lock_guard lock(mutex);
    // Set under the same lock as Ready, because install reads the two together.
    unpacked = game;
    state = UpdateState::Ready;
    message.clear();
    progress = 0;
}

namespace {

// The install in progress is kept in a record beside the game, rewritten whole (through a temporary file and
// one rename) at each change of phase, so a start-up after a kill finds exactly one phase:
//   staging: new files are being copied beside their targets and the old ones linked aside; nothing of the
//            game has changed, so it is rolled back;
//   placing: every new file is staged; renames put them in place, the executable last, so it is finished;
//   undoing: the install failed after placing began; the old files are renamed back, so that is finished.
constexpr const char* kInstallRecord = "quillmar-install.json";
// A half-written record exists only under this name, which is never read as a record.
constexpr const char* kInstallRecordNext = "quillmar-install.json.next";
// Staged files lie in the same folder as their targets, so placing them is a rename and not a
// copy.
constexpr const char* kStagedSuffix = ".quillmar-new";
constexpr const char* kAsideSuffix = ".quillmar-old";

struct InstallFile {
    fs::path name;  // below the game's folder
    // Noted before anything changes. It tells undoPlacing whether to restore the old file or just
    // delete the new one, which couldn't be told apart afterwards.
    bool existed = false;
};

struct InstallPlan {
    std::string phase;
    std::vector<fs::path> folders;   // made by the install, parents first
    std::vector<InstallFile> files;  // the executable last
};

// The suffix goes after the whole name, extension included: "data/a.pak" becomes
// "data/a.pak.quillmar-new".
fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

fs::path stagedPath(const fs::path& folder, const InstallFile& file) { return withSuffix(folder / file.name, kStagedSuffix); }

// The executable's old self is kept as the backup start-up removes; every other file's beside it.
fs::path asidePath(const fs::path& folder, const InstallFile& file) {
    if (file.name == platform::kGameExecutable) return folder / platform::kGameExecutableBackup;
    return withSuffix(folder / file.name, kAsideSuffix);
}

std::optional<std::string> writeInstallRecord(const fs::path& folder, const InstallPlan& plan) {
    nlohmann::json files = nlohmann::json::array(), folders = nlohmann::json::array();
    // Each file is stored as a pair, such as ["data/a.pak", true], in the plan's order, so the
    // executable is still last when read back.
    for (const InstallFile& file : plan.files) files.push_back({file.name.generic_string(), file.existed});
    for (const fs::path& made : plan.folders) folders.push_back(made.generic_string());
    const nlohmann::json record{{"phase", plan.phase}, {"folders", folders}, {"files", files}};
    const fs::path next = folder / kInstallRecordNext;
    {
        // The inner block closes the stream before the rename below gives the file its real name.
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << record.dump();
        out.flush();
        // Streams needn't set errno, so a general input/output error stands in when it is 0.
        if (!out) return errorText(std::error_code(errno ? errno : EIO, std::generic_category()));
    }
    std::error_code ec;
    // The rename replaces the old record in one step; if it fails, the earlier phase remains on
    // record.
    fs::rename(next, folder / kInstallRecord, ec);
    if (ec) return errorText(ec);
    return std::nullopt;
}

// Accepts names such as "data/a.pak" and refuses empty or absolute ones and those with a "." or
// ".." part, since the names are joined to the game's folder for renaming and deleting.
bool plainRelative(const fs::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) return false;
    for (const fs::path& part : name)
        if (part == ".." || part == ".") return false;
    return true;
}

// The record as it was last written; nothing when there is none or it doesn't read (then nothing in it can
// be trusted to name a file of the game).
std::optional<InstallPlan> readInstallRecord(const fs::path& folder) {
    std::ifstream in(folder / kInstallRecord, std::ios::binary);
    if (!in) return std::nullopt;
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("files") || !record["files"].is_array() ||
        !record.contains("folders") || !record["folders"].is_array())
        return std::nullopt;
    InstallPlan plan;
    plan.phase = memberText(record, "phase");
    for (const nlohmann::json& made : record["folders"]) {
        // One bad entry rejects the whole record; acting on the rest would handle only part of an
        // install.
        if (!made.is_string() || !plainRelative(platform::toPath(made.get<std::string>()))) return std::nullopt;
        plan.folders.push_back(platform::toPath(made.get<std::string>()));
    }
    for (const nlohmann::json& file : record["files"]) {
        if (!file.is_array() || file.size() != 2 || !file[0].is_string() || !file[1].is_boolean()) return std::nullopt;
        const fs::path name = platform::toPath(file[0].get<std::string>());
        if (!plainRelative(name)) return std::nullopt;
        plan.files.push_back({name, file[1].get<bool>()});
    }
    return plan;
}

void removeMadeFolders(const fs::path& folder, const InstallPlan& plan) {
    std::error_code ec;
    // Children come before their parents: "data/maps" has to go before "data" can be empty. A
    // folder that holds anything else stays.
    for (auto it = plan.folders.rbegin(); it != plan.folders.rend(); ++it) fs::remove(folder / *it, ec);  // if empty
}

// Before placing began: the game is untouched; only what the install added goes.
void rollBackStaging(const fs::path& folder, const InstallPlan& plan) {
    std::error_code ec;
    for (const InstallFile& file : plan.files) {
        fs::remove(stagedPath(folder, file), ec);
        // The executable's aside is the backup, which tidyInstallFolder removes.
        if (file.name != platform::kGameExecutable) fs::remove(asidePath(folder, file), ec);
    }
    removeMadeFolders(folder, plan);
}

// Every file back to its old self, whichever of them were placed; safe to run again after a kill.
void undoPlacing(const fs::path& folder, const InstallPlan& plan) {
    std::error_code ec;
    for (const InstallFile& file : plan.files) {
        const fs::path aside = asidePath(folder, file);
        // The file is new with this install, so there is nothing to restore; removing one that was
        // never placed does no harm.
        if (!file.existed) {
            fs::remove(folder / file.name, ec);
        } else if (existsAsAnything(aside)) {
            // The rename replaces the new file with the old one. If the aside is missing, the file
            // is left as it is, which lets a second run pass over those already restored.
            fs::rename(aside, folder / file.name, ec);
        }
        fs::remove(stagedPath(folder, file), ec);
    }
    removeMadeFolders(folder, plan);
}

// Puts the staged files still waiting in place, in the plan's order.
std::optional<std::string> finishPlacing(const fs::path& folder, const InstallPlan& plan) {
    std::error_code ec;
    for (const InstallFile& file : plan.files) {
        const fs::path staged = stagedPath(folder, file);
        // No staged file means an earlier run has placed it already, so the loop can be repeated
        // after a kill.
        if (!existsAsAnything(staged)) continue;
        fs::rename(staged, folder / file.name, ec);
        // The first failure ends the loop. As the executable is last in the plan, it is replaced
        // only after all other files are in place.
        if (ec) return errorText(ec);
    }
    return std::nullopt;
}

// Called once the install has succeeded, when the old files are no longer needed for an undo.
void dropAsides(const fs::path& folder, const InstallPlan& plan) {
    std::error_code ec;
    for (const InstallFile& file : plan.files)
        if (file.name != platform::kGameExecutable) fs::remove(asidePath(folder, file), ec);
}

// What the package puts where, checked against the game's folder before anything is written.
std::optional<std::string> planInstall(const fs::path& from, const fs::path& folder, InstallPlan& plan,
                                       uintmax_t& bytes) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return errorText(ec);
    // Sorting puts a folder before its contents, so "data" is created before "data/maps" and
    // removeMadeFolders can go backwards.
    std::sort(entries.begin(), entries.end());
    std::optional<InstallFile> program;
    for (const fs::path& entry : entries) {
        const fs::path name = entry.lexically_relative(from);
        const fs::path target = folder / name;
        // The target itself is examined, not what a link points to; a link standing where the
        // package has a folder is therefore refused below.
        const fs::file_status there = fs::symlink_status(target, ec);
        if (fs::is_directory(fs::symlink_status(entry, ec))) {
            // A folder that exists already isn't listed, so a rollback doesn't try to remove it.
            if (fs::is_directory(there)) continue;
            if (fs::exists(there)) return errorText(std::make_error_code(std::errc::not_a_directory));
            plan.folders.push_back(name);
            continue;
        }
        if (fs::is_directory(there)) return errorText(std::make_error_code(std::errc::is_a_directory));
        const uintmax_t size = fs::file_size(entry, ec);
        if (ec) return errorText(ec);
        // Sizes are summed in full even for files that will be replaced, since the old and new
        // ones lie side by side until the end.
        bytes += size;
        const InstallFile file{name, fs::exists(there)};
        // The name is relative to the package, so only an executable at its top matches; a file of
        // the same name in a subfolder is an ordinary one.
        if (name == platform::kGameExecutable) {
            program = file;
        } else {
            plan.files.push_back(file);
        }
    }
    if (!program) return errorText(std::make_error_code(std::errc::no_such_file_or_directory));
    // Added after the loop, because sorting alone would put it among the other files.
    plan.files.push_back(*program);
    return std::nullopt;
}

// A second name for the file, or a copy where the file system keeps one name per file.
std::optional<std::string> linkAside(const fs::path& target, const fs::path& aside) {
    std::error_code ec;
    // A hard link can't be made over an existing name, so one left from before has to go.
    fs::remove(aside, ec);
    // The target keeps its name, so the game stays complete during staging. A later rename onto
    // that name leaves the old contents reachable through the aside.
    fs::create_hard_link(target, aside, ec);
    if (!ec) return std::nullopt;
    // Without a target there is nothing to copy either, so the link's own error is returned.
    if (!existsAsAnything(target)) return errorText(ec);
    if (!fs::copy_file(target, aside, fs::copy_options::overwrite_existing, ec))
        return errorText(ec ? ec : std::make_error_code(std::errc::io_error));
    return std::nullopt;
}

}  // namespace

// Plans, stages beside the old files, sets those aside, then renames the new ones into place. The
// record is written before each of these turning points, so a kill at any moment leaves a phase
// that can be acted on.
std::optional<std::string> installFiles(const fs::path& from, const fs::path& folder, bool relaunch) {
    // A record left by an install that was stopped comes first: the game's files are one whole set again.
    (void)finishInterruptedInstall(folder);

    InstallPlan plan;
    uintmax_t bytes = 0;
    if (std::optional<std::string> error = planInstall(from, folder, plan, bytes))
        return "couldn't copy the new game in (" + *error + ")";
    std::error_code ec;
    const fs::space_info room = fs::space(folder, ec);
    // If the free space can't be read, the install goes on; a copy that then runs out of room is
    // rolled back like any other failure.
    if (!ec && room.available < bytes)
        return "couldn't copy the new game in (" + errorText(std::make_error_code(std::errc::no_space_on_device)) + ")";

    const fs::path exe = folder / platform::kGameExecutable;
    struct stat oldInfo{};
    // Keeps the twelve permission bits of the old executable, or uses 0755 when it can't be
    // examined.
    const mode_t mode = ::stat(exe.c_str(), &oldInfo) == 0 ? (oldInfo.st_mode & 07777) : 0755;
    // On disk before the first folder or file is made, so nothing is added that a later start
    // couldn't find and remove.
    plan.phase = "staging";
    if (std::optional<std::string> error = writeInstallRecord(folder, plan))
        return "couldn't copy the new game in (" + *error + ")";
    // For failures before placing. The record goes last, so a kill during the clean-up leads to
    // another rollback.
    auto abandon = [&](const std::string& message) {
        rollBackStaging(folder, plan);
        std::error_code ignored;
        fs::remove(folder / kInstallRecord, ignored);
        return message;
    };

    for (const fs::path& made : plan.folders) {
        // create_directory also returns false for a folder that already exists, so only an error
        // code counts as failure.
        if (!fs::create_directory(folder / made, ec) && ec) return abandon("couldn't copy the new game in (" + errorText(ec) + ")");
    }
    for (const InstallFile& file : plan.files) {
        const fs::path staged = stagedPath(folder, file);
        fs::remove(staged, ec);
        if (!fs::copy_file(from / file.name, staged, fs::copy_options::overwrite_existing, ec))
            return abandon("couldn't copy the new game in (" + errorText(ec ? ec : std::make_error_code(std::errc::io_error)) + ")");
        if (file.name == platform::kGameExecutable) {
            // The package keeps no modes: the new executable gets the old one's.
            fs::permissions(staged, static_cast<fs::perms>(mode), fs::perm_options::replace, ec);
        } else if (file.existed) {
            // Only files being replaced have an old self to keep; new ones need no aside.
            if (std::optional<std::string> error = linkAside(folder / file.name, asidePath(folder, file)))
                return abandon("couldn't copy the new game in (" + *error + ")");
        }
    }
    if (std::optional<std::string> error = linkAside(exe, folder / platform::kGameExecutableBackup))
        return abandon("couldn't move the old game aside (" + *error + ")");

    // From here a kill leads to finishing the install, not to rolling it back. If this record
    // can't be written, the one on disk still says "staging", which is why abandon is the right
    // exit.
    plan.phase = "placing";
    if (std::optional<std::string> error = writeInstallRecord(folder, plan))
        return abandon("couldn't copy the new game in (" + *error + ")");
    auto undo = [&](const std::string& message) {
        // Recorded before the first file goes back; a start-up that still read "placing" would
        // move the remaining staged files forward again.
        plan.phase = "undoing";
        (void)writeInstallRecord(folder, plan);
        undoPlacing(folder, plan);
        std::error_code ignored;
        fs::remove(folder / kInstallRecord, ignored);
        return message;
    };
    if (std::optional<std::string> error = finishPlacing(folder, plan))
        return undo("couldn't copy the new game in (" + *error + ")");
    if (relaunch) {
        // Started while the asides still exist, so that a launch that fails can put the old game
        // back.
        if (std::optional<std::string> launchError = platform::launch(exe, {platform::fromPath(exe)}, folder))
            return undo(*launchError);
    }
    // The asides go while the record still names them. After a kill in between, the next start
    // finds nothing staged and removes the rest.
    dropAsides(folder, plan);
    fs::remove(folder / kInstallRecord, ec);
    return std::nullopt;
}

// Returns a note on what was done, or the empty text when there was no record. It can be run again
// after another kill.
std::string finishInterruptedInstall(const fs::path& folder) {
    std::error_code ec;
    // A record that didn't get its final name describes a phase that never began.
    fs::remove(folder / kInstallRecordNext, ec);
    if (!existsAsAnything(folder / kInstallRecord)) return {};
    const std::optional<InstallPlan> plan = readInstallRecord(folder);
    std::string note;
    if (!plan) {
        note = "update: the record of an earlier install doesn't read; it was removed";
    } else if (plan->phase == "placing") {
        // This return leaves the record and the asides where they are, which the next attempt
        // depends on.
        if (std::optional<std::string> error = finishPlacing(folder, *plan))
            return "update: couldn't finish the earlier install (" + *error + "); it is tried again at the next start";
        dropAsides(folder, *plan);
        note = "update: finished the earlier install";
    } else if (plan->phase == "undoing") {
        undoPlacing(folder, *plan);
        note = "update: put the earlier install's old files back";
    } else {
        // Reached for "staging" and for any phase word not known here.
        rollBackStaging(folder, *plan);
        note = "update: rolled back the earlier install";
    }
    fs::remove(folder / kInstallRecord, ec);
    return note;
}

std::string tidyInstallFolder(const fs::path& folder) {
    const std::string note = finishInterruptedInstall(folder);
    std::error_code ec;
    // Must follow the call above, because undoing an install renames this backup onto the
    // executable.
    fs::remove(folder / platform::kGameExecutableBackup, ec);
    return note;
}

// Runs on the caller's thread and returns when the files are in place or restored. A failure shows
// its text through status.
bool Updater::install(bool relaunch) {
    fs::path from;
    {
        std::lock_guard lock(mutex);
        if (state != UpdateState::Ready) return false;
        // Copied so that the mutex is free during the file work, and status can be asked
        // meanwhile.
        from = unpacked;
    }
    if (std::optional<std::string> error = installFiles(from, installFolder(), relaunch)) {
        setStatus(UpdateState::Failed, *error, 0);
        return false;
    }
    return true;
}

fs::path installFolder() { return testOrExeFolder(); }

void setUpdaterTestExeFolder(const fs::path& folder) {
    std::lock_guard lock(testExeMutex);
    // An empty folder makes installFolder return the real one again.
    testExeFolder = folder;
}

}  // namespace qm::game
