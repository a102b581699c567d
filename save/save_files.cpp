#include "save/save_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "content/directory_vfs.h"
#include "content/shown_text.h"
#include "content/utf8_path.h"

namespace qm::game {

namespace fs = std::filesystem;

namespace {

bool syncFile(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// The rename is on the disk only once the folder's entry is; Windows has no folder handle to sync.
bool syncFolder(const fs::path& folder) {
#ifdef _WIN32
    (void)folder;
    return true;
#else
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
#endif
}

std::FILE* openForWriting(const fs::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

bool isSaveName(const std::string& name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

std::optional<std::string> writeSave(const std::string& folder, const std::string& name, const std::string& text) {
    if (!isSaveName(name)) return "'" + escapeControlBytes(name) + "' is not a valid save name";
    const fs::path dir = utf8Path(folder);
    std::error_code ec;
    // A folder that cannot be made shows up as a temporary file that does not open.
    fs::create_directories(dir, ec);
    const fs::path finalPath = dir / utf8Path(name + ".json");
    const fs::path tempPath = dir / utf8Path(name + ".json.tmp");
    // The system's reason is read where the failing call left it, before another call can replace it.
    const auto cantWrite = [&](int error) {
        return "can't write " + utf8Text(tempPath) + ": " + std::generic_category().message(error);
    };

    std::FILE* file = openForWriting(tempPath);
    if (!file) return cantWrite(errno);
    errno = 0;
    int failure = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) failure = errno ? errno : EIO;
    // Without the sync a power loss after the rename can bring the save back empty.
    if (!failure && std::fflush(file) != 0) failure = errno ? errno : EIO;
    if (!failure && !syncFile(file)) failure = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !failure) failure = errno ? errno : EIO;
    if (failure) return cantWrite(failure);

    fs::rename(tempPath, finalPath, ec);
    if (ec) return "can't replace " + utf8Text(finalPath) + ": " + ec.message();
    if (!syncFolder(dir)) return cantWrite(errno ? errno : EIO);
    return std::nullopt;
}

std::optional<std::string> readSave(const std::string& folder, const std::string& name) {
    if (!isSaveName(name)) return std::nullopt;
    return platform::readRegularFile((utf8Path(folder) / utf8Path(name + ".json")).native(), kMaxSaveBytes);
}

std::vector<std::string> listSaves(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(utf8Path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path file = it->path().filename();
        if (file.extension() != ".json") continue;
        // The entry's target, as reading would open it: a link to a save counts, a link to a device does not.
        std::error_code statError;
        if (!fs::is_regular_file(it->status(statError)) || statError) continue;
        const std::uintmax_t size = fs::file_size(it->path(), statError);
        if (statError || size > kMaxSaveBytes) continue;
        names.push_back(utf8Text(file.stem()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qm::game
