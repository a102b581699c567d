// The one place where the game, its drawers, its saves and its content open a file. Every open is
// non-blocking and is followed by a look at what opened: only a regular file is read or written. A pipe, a
// device or a folder put where a file belongs is refused at once, instead of holding the game until a writer
// or a reader comes (which no signal interrupts), or feeding it bytes without end, and it is left as it is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

// Far above any asset, document or save, and low enough that a file over it can't ask for more memory than
// the machine has (a sparse file claims any size for free): such a file reads as nothing.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 30;

// The whole of the regular file at `nativePath` (a path in the system's own form), or nothing when it is
// missing, no regular file (a folder, a pipe, a device), larger than `maxBytes` or cut short while read.
std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t maxBytes = kMaxReadBytes);

enum class WriteMode { Replace, Append };

// Puts `bytes` in the regular file at `nativePath`, made when missing: in place of what it held (Replace) or
// after it (Append), and forced to the disk before the file is closed when `sync` is set. Nothing on success,
// else the reason: the system's message, or "not a regular file" when something else is at the path, which
// is then neither written nor truncated.
std::optional<std::string> writeRegularFile(const std::string& nativePath, std::string_view bytes, WriteMode mode,
                                            bool sync = false);

// The same in steps, for what is written a piece at a time.
class WritableRegularFile {
public:
    // Nothing when the path does not open or holds no regular file; `why` then says which.
    static std::optional<WritableRegularFile> open(const std::string& nativePath, WriteMode mode,
                                                   std::string* why = nullptr);

    WritableRegularFile(WritableRegularFile&& other) noexcept : fd_(other.fd_), error_(std::move(other.error_)) {
        other.fd_ = -1;
    }
    WritableRegularFile& operator=(WritableRegularFile&&) = delete;
    WritableRegularFile(const WritableRegularFile&) = delete;
    WritableRegularFile& operator=(const WritableRegularFile&) = delete;
    // Closes a file that was not finished, quietly.
    ~WritableRegularFile();

    // False once any write failed; later writes then do nothing.
    bool write(std::string_view bytes);
    // Syncs when asked and closes. Nothing when every step held, else the first failure's reason.
    std::optional<std::string> finish(bool sync = false);

private:
    explicit WritableRegularFile(int fd) : fd_(fd) {}
    int fd_ = -1;
    std::optional<std::string> error_;
};

// Forces the folder's entries to the disk, as a rename in it needs before it is sure to last. Nothing on
// success, else the system's reason when the folder does not open or the sync fails.
std::optional<std::string> syncFolder(const std::string& nativePath);

// A regular file held open for reads at any offset, from several threads at once.
class OpenRegularFile {
public:
    // Nothing when the path does not open or is no regular file; `why` then says which.
    static std::optional<OpenRegularFile> open(const std::string& nativePath, std::string* why = nullptr);

    OpenRegularFile(OpenRegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
    OpenRegularFile& operator=(OpenRegularFile&& other) noexcept;
    OpenRegularFile(const OpenRegularFile&) = delete;
    OpenRegularFile& operator=(const OpenRegularFile&) = delete;
    ~OpenRegularFile();

    // The length when it was opened.
    std::uint64_t size() const { return size_; }
    // Exactly `count` bytes from `offset` into `out`; false when the file ends first or a read fails.
    bool readAt(std::uint64_t offset, char* out, std::size_t count) const;

private:
    OpenRegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace qm::platform
