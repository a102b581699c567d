#include "update/zip_reader.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/platform.h"

namespace qm::platform {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kEndSignature = 0x06054b50u;
constexpr uint32_t kCentralSignature = 0x02014b50u;
constexpr uint32_t kLocalSignature = 0x04034b50u;
constexpr uint64_t kEndSize = 22;
constexpr uint64_t kCentralSize = 46;
constexpr uint64_t kLocalSize = 30;
constexpr uint64_t kMaxComment = 65536;
// Larger archives, or archives that unpack to more, are not update packages: the archive is held in memory,
// and the unpacked total is refused before anything is written, so a small bomb can't fill the disk.
constexpr uint64_t kMaxArchive = uint64_t(2) << 30;
constexpr uint64_t kMaxUnpacked = uint64_t(2) << 30;
constexpr size_t kInflateChunk = 65536;

// Every offset and length is checked against the data in 64-bit arithmetic before it is read.
struct Bytes {
    const std::vector<char>& data;

    bool has(uint64_t at, uint64_t length) const { return at <= data.size() && length <= data.size() - at; }
    uint32_t u16(uint64_t at) const { return byte(at) | byte(at + 1) << 8; }
    uint32_t u32(uint64_t at) const { return u16(at) | u16(at + 2) << 16; }
    uint32_t byte(uint64_t at) const { return uint8_t(data[size_t(at)]); }
};

// Nothing when the name may be written, else the refusal.
std::optional<fs::path> insidePath(std::string name) {
    if (name.empty() || name.find(':') != std::string::npos) return std::nullopt;
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    fs::path path = toPath(name).lexically_normal();
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return std::nullopt;
    if (!path.empty() && *path.begin() == "..") return std::nullopt;
    return path;
}

std::optional<std::vector<char>> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxArchive) return std::nullopt;
    try {
        std::vector<char> data(static_cast<size_t>(size));
        in.read(data.data(), std::streamsize(data.size()));
        if (uintmax_t(in.gcount()) != size) return std::nullopt;
        return data;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool writeStored(const fs::path& target, const char* bytes, size_t length) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes, std::streamsize(length));
    out.flush();
    return bool(out);
}

enum class InflateResult { Done, BadData, CannotWrite };

// Inflates the raw-deflate stream into the file one chunk at a time; it must end within the input and
// produce exactly the stated size, and it is stopped as soon as it would produce more.
InflateResult inflateToFile(const fs::path& target, const char* packed, uint64_t packedSize, uint64_t unpackedSize) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return InflateResult::CannotWrite;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return InflateResult::BadData;
    std::vector<unsigned char> chunk(kInflateChunk);
    // Central-directory sizes are 32-bit, so the whole input fits zlib's unsigned count.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    stream.avail_in = uInt(packedSize);
    uint64_t made = 0;
    InflateResult result = InflateResult::BadData;
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = uInt(chunk.size());
        const int code = inflate(&stream, Z_NO_FLUSH);
        const uint64_t produced = chunk.size() - stream.avail_out;
        if (code != Z_OK && code != Z_STREAM_END) break;
        if (produced > unpackedSize - made) break;
        made += produced;
        out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(produced));
        if (!out) {
            result = InflateResult::CannotWrite;
            break;
        }
        if (code == Z_STREAM_END) {
            out.flush();
            result = made != unpackedSize ? InflateResult::BadData : out ? InflateResult::Done : InflateResult::CannotWrite;
            break;
        }
        // Input used up and no output room wanted: the stream stops short of its end.
        if (produced == 0 && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    return result;
}

// What the archive's entries state they unpack to, walked as far as the directory reads; the walk that
// writes reports where it breaks.
uint64_t statedUnpackedTotal(const Bytes& zip, uint64_t entry, uint32_t count) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!zip.has(entry, kCentralSize) || zip.u32(entry) != kCentralSignature) break;
        const uint32_t method = zip.u16(entry + 10);
        total += method == 0 ? zip.u32(entry + 20) : zip.u32(entry + 24);
        entry += kCentralSize + zip.u16(entry + 28) + zip.u16(entry + 30) + zip.u16(entry + 32);
    }
    return total;
}

}  // namespace

std::optional<std::string> extractZip(const fs::path& zipPath, const fs::path& folder) {
    std::optional<std::vector<char>> whole = readWhole(zipPath);
    if (!whole) return "can't open " + fromPath(zipPath);
    const Bytes zip{*whole};
    const uint64_t size = whole->size();
    if (size < kEndSize) return "not a zip";

    std::optional<uint64_t> end;
    const uint64_t lowest = size >= kEndSize + kMaxComment ? size - kEndSize - kMaxComment : 0;
    for (uint64_t at = size - kEndSize + 1; at-- > lowest;) {
        if (zip.u32(at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (!end) return "not a zip";

    const uint32_t count = zip.u16(*end + 10);
    uint64_t entry = zip.u32(*end + 16);
    const uint64_t total = statedUnpackedTotal(zip, entry, count);
    if (total > kMaxUnpacked) return "the zip unpacks to more than 2 GiB";

    std::error_code ec;
    fs::path existing = folder;
    while (!existing.empty() && !fs::exists(existing, ec) && existing.has_parent_path() && existing.parent_path() != existing)
        existing = existing.parent_path();
    const fs::space_info room = fs::space(existing, ec);
    if (!ec && room.available < total) return "not enough free space to unpack in " + fromPath(folder);
    fs::create_directories(folder, ec);

    for (uint32_t i = 0; i < count; ++i) {
        if (!zip.has(entry, kCentralSize) || zip.u32(entry) != kCentralSignature) return "the zip's directory is broken";
        const uint32_t method = zip.u16(entry + 10);
        const uint64_t packedSize = zip.u32(entry + 20);
        const uint64_t unpackedSize = zip.u32(entry + 24);
        const uint64_t nameLength = zip.u16(entry + 28);
        const uint64_t extraLength = zip.u16(entry + 30);
        const uint64_t commentLength = zip.u16(entry + 32);
        const uint64_t local = zip.u32(entry + 42);
        if (!zip.has(entry + kCentralSize, nameLength)) return "the zip's directory is broken";
        const std::string name(whole->data() + entry + kCentralSize, size_t(nameLength));
        entry += kCentralSize + nameLength + extraLength + commentLength;

        const std::optional<fs::path> inside = insidePath(name);
        if (!inside) return "a name in the zip points outside it: " + name;
        const fs::path target = folder / *inside;
        if (name.back() == '/' || name.back() == '\\') {
            fs::create_directories(target, ec);
            continue;
        }

        if (!zip.has(local, kLocalSize) || zip.u32(local) != kLocalSignature) return "the zip is broken at " + name;
        const uint64_t start = local + kLocalSize + zip.u16(local + 26) + zip.u16(local + 28);
        if (!zip.has(start, packedSize)) return "the zip is cut short at " + name;
        const char* packed = whole->data() + start;

        if (method != 0 && method != 8) return "the zip packs " + name + " a way this can't read";
        fs::create_directories(target.parent_path(), ec);
        if (method == 0) {
            if (!writeStored(target, packed, size_t(packedSize))) return "can't write " + fromPath(target);
            continue;
        }
        if (unpackedSize == 0) {
            if (!writeStored(target, packed, 0)) return "can't write " + fromPath(target);
            continue;
        }
        const InflateResult inflated = inflateToFile(target, packed, packedSize, unpackedSize);
        if (inflated == InflateResult::Done) continue;
        // A half-inflated file is no entry of the package.
        fs::remove(target, ec);
        if (inflated == InflateResult::CannotWrite) return "can't write " + fromPath(target);
        return "couldn't unpack " + name;
    }
    return std::nullopt;
}

}  // namespace qm::platform
