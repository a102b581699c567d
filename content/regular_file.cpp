#include "content/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace qm::platform {

namespace {

constexpr const char* kNotRegularFile = "not a regular file";

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// Non-blocking, so a pipe with nobody at its other end is refused instead of waited on (a signal does not
// end that wait); no terminal becomes the game's own by being opened.
int openWithoutWaiting(const std::string& nativePath, int flags) {
    int fd;
    do {
        fd = ::open(nativePath.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd, struct stat& info) { return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode); }

// A regular file is read and written as any other once it is known to be one.
bool blockAgain(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::string errnoText(int error) { return std::generic_category().message(error ? error : EIO); }

}  // namespace

std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t maxBytes) {
    // One open and one read of the size the open file reports: loading reads thousands of small files, and
    // a path look-up, a stream and seeks for each cost more than the reading.
    const int fd = openWithoutWaiting(nativePath, O_RDONLY);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    struct stat info {};
    // A folder opens too, and then reports a nonsense size.
    if (!isRegular(fd, info) || info.st_size < 0) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A file cut short while being read is not the file that was asked for.
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::optional<WritableRegularFile> WritableRegularFile::open(const std::string& nativePath, WriteMode mode,
                                                             std::string* why) {
    // Never O_TRUNC: the truncation waits until the file is known to be a regular one.
    const int fd = openWithoutWaiting(nativePath, O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : 0));
    if (fd < 0) {
        // A pipe without a reader fails with a device error and a folder with its own; both are the same fault.
        const int error = errno;
        struct stat info {};
        if (why)
            *why = ::stat(nativePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? kNotRegularFile
                                                                                     : errnoText(error);
        return std::nullopt;
    }
    FdCloser closer{fd};
    struct stat info {};
    if (!isRegular(fd, info)) {
        if (why) *why = kNotRegularFile;
        return std::nullopt;
    }
    if (!blockAgain(fd) || (mode == WriteMode::Replace && ::ftruncate(fd, 0) != 0)) {
        if (why) *why = errnoText(errno);
        return std::nullopt;
    }
    closer.fd = -1;
    return WritableRegularFile(fd);
}

WritableRegularFile::~WritableRegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool WritableRegularFile::write(std::string_view bytes) {
    if (error_ || fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = errnoText(n < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> WritableRegularFile::finish(bool sync) {
    if (fd_ < 0) return error_ ? error_ : errnoText(EBADF);
    // Without the sync a power loss after a rename over the old file can bring the new one back empty.
    if (!error_ && sync && ::fsync(fd_) != 0) error_ = errnoText(errno);
    const int fd = fd_;
    fd_ = -1;
    // A full disk on a network share often shows only at the close.
    if (::close(fd) != 0 && errno != EINTR && !error_) error_ = errnoText(errno);
    return error_;
}

std::optional<std::string> writeRegularFile(const std::string& nativePath, std::string_view bytes, WriteMode mode,
                                            bool sync) {
    std::string why;
    std::optional<WritableRegularFile> file = WritableRegularFile::open(nativePath, mode, &why);
    if (!file) return why;
    file->write(bytes);
    return file->finish(sync);
}

std::optional<std::string> syncFolder(const std::string& nativePath) {
    const int fd = openWithoutWaiting(nativePath, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errnoText(errno);
    FdCloser closer{fd};
    if (::fsync(fd) != 0) return errnoText(errno);
    return std::nullopt;
}

std::optional<OpenRegularFile> OpenRegularFile::open(const std::string& nativePath, std::string* why) {
    const int fd = openWithoutWaiting(nativePath, O_RDONLY);
    if (fd < 0) {
        if (why) *why = "can't open the file";
        return std::nullopt;
    }
    struct stat info {};
    if (!isRegular(fd, info) || info.st_size < 0 || !blockAgain(fd)) {
        ::close(fd);
        if (why) *why = kNotRegularFile;
        return std::nullopt;
    }
    return OpenRegularFile(fd, static_cast<std::uint64_t>(info.st_size));
}

OpenRegularFile& OpenRegularFile::operator=(OpenRegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

OpenRegularFile::~OpenRegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenRegularFile::readAt(std::uint64_t offset, char* out, std::size_t count) const {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < count) {
        const std::uint64_t at = offset + done;
        if (at < offset || at > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
        const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace qm::platform
