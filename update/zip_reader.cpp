#include "update/zip_reader.h"

#include <stb_image.h>

#include <climits>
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
// Larger archives or entries are not update packages; refusing them keeps every allocation bounded and every
// length inside the decoder's int.
constexpr uint64_t kMaxArchive = uint64_t(2) << 30;
constexpr uint64_t kMaxEntry = uint64_t(1) << 30;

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

bool writeFile(const fs::path& target, const char* bytes, size_t length) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes, std::streamsize(length));
    out.flush();
    return bool(out);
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

    std::error_code ec;
    fs::create_directories(folder, ec);

    const uint32_t count = zip.u16(*end + 10);
    uint64_t entry = zip.u32(*end + 16);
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

        std::vector<char> unpacked;
        const char* content = packed;
        size_t contentLength = size_t(packedSize);
        if (method == 8) {
            if (unpackedSize > kMaxEntry || packedSize > uint64_t(INT_MAX)) return "couldn't unpack " + name;
            if (unpackedSize > 0) {
                try {
                    unpacked.resize(size_t(unpackedSize));
                } catch (const std::bad_alloc&) {
                    return "couldn't unpack " + name;
                }
                const int made = stbi_zlib_decode_noheader_buffer(unpacked.data(), int(unpackedSize), packed,
                                                                  int(packedSize));
                if (made < 0 || uint64_t(made) != unpackedSize) return "couldn't unpack " + name;
            }
            content = unpacked.data();
            contentLength = unpacked.size();
        } else if (method != 0) {
            return "the zip packs " + name + " a way this can't read";
        }

        fs::create_directories(target.parent_path(), ec);
        if (!writeFile(target, content, contentLength)) return "can't write " + fromPath(target);
    }
    return std::nullopt;
}

}  // namespace qm::platform
