// Pack files: every file of the game data and the assets in one file, under full paths such as
// game-data/tiles/grass.json, with the index and each file scrambled by a keyed keystream (obfuscation,
// not protection). Several views of one pack, each below its own root prefix, share one open file.
//
// Layout, little-endian: "QMPK", version 1 (4 bytes), nonce (8), entry count (4), index length L (8,
// at most 64 MiB), the index, then the data area. An index entry is a 2-byte name length, the name, the
// file's offset in the data area (8) and its size (8). The index uses keystream all-ones; each file uses
// its data-area offset as its stream number.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_source.h"
#include "content/regular_file.h"

namespace qm {

inline constexpr std::uint64_t kPackKey = QM_PACK_KEY;

inline constexpr std::uint64_t kPackMaxIndexLength = 67'108'864;
inline constexpr std::uint64_t kPackMaxNameLength = 65'535;
inline constexpr std::uint64_t kPackMaxEntries = 4'294'967'295;

struct PackItem {
    std::string name;
    std::string data;
};

class PackVfs final : public IContentSource {
public:
    struct Entry {
        std::uint64_t offset = 0;      // absolute position in the pack file
        std::uint64_t size = 0;
        std::uint64_t dataOffset = 0;  // as stored: relative to the data area; the file's stream number
    };
    using EntryMap = std::map<std::string, Entry, std::less<>>;

    // One open pack, fixed once `open` returns; the file is read at offsets, so readers need no lock.
    struct Shared {
        std::string path;
        std::uint64_t key = 0;
        std::uint64_t nonce = 0;
        EntryMap entries;
        std::optional<platform::OpenRegularFile> file;
        std::uint64_t fileLength = 0;  // at open; a read that would pass it fails before allocating
    };

    // Nothing on any failure (missing file, no regular file, bad header, damaged index); logs nothing, but
    // says why in `why` when one is given. Opening never waits: a pipe named like the pack is refused.
    static std::optional<PackVfs> open(const std::string& path, std::uint64_t key, std::string root,
                                       std::string* why = nullptr);

    // Another view of the same open pack, below `root` ("" or ending with '/').
    PackVfs(const PackVfs& other, std::string root);
    PackVfs(const PackVfs&) = default;
    PackVfs(PackVfs&&) noexcept = default;
    PackVfs& operator=(const PackVfs&) = default;
    PackVfs& operator=(PackVfs&&) noexcept = default;

    // Only the files directly in the folder; deeper files are read by their path.
    std::vector<std::string> list(std::string_view folder) const override;
    // Safe from several threads at once across all views of the pack. An entry over
    // platform::kMaxReadBytes reads as nothing, as a file the pack can't give.
    std::optional<std::string> read(std::string_view path) const override;

    // Every entry of the pack under its full name, whatever the view's root; empty without state.
    const EntryMap& allEntries() const;

    // XORs `bytes` with the keystream of (key, nonce, stream) starting at `position`; its own inverse.
    static void xorKeystream(std::string& bytes, std::uint64_t key, std::uint64_t nonce, std::uint64_t stream,
                             std::uint64_t position);

    std::shared_ptr<Shared> shared;  // null in a moved-from view, which lists and reads nothing
    std::string root;

private:
    PackVfs(std::shared_ptr<Shared> shared, std::string root) : shared(std::move(shared)), root(std::move(root)) {}
};

// Writes the files in the given order. False, before the output is touched, when the files exceed what
// the format holds (a name over 65,535 bytes, more than 4,294,967,295 files, an index over 64 MiB);
// false too on any stream failure.
bool writePack(const std::string& path, const std::vector<PackItem>& files, std::uint64_t key, std::uint64_t nonce);

}  // namespace qm
