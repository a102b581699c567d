// An update package as the updater unpacks it: the input is written as the package and extracted into a
// scratch folder, which is emptied after each input.
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "update/zip_reader.h"

namespace {

namespace fs = std::filesystem;

void putLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// CRC-32 of the zip format (reflected, 0xEDB88320).
uint32_t zipCrc(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct SeedEntry {
    std::string name;
    std::string packed;
    uint16_t method;  // 0 stored, 8 deflated
    std::string unpacked;
};

// A zip as an archiver writes one: local headers and data, the central directory, its end record.
std::string seedZip(const std::vector<SeedEntry>& entries) {
    std::string out, central;
    for (const SeedEntry& e : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = zipCrc(e.unpacked);
        putLe(out, 0x04034b50, 4);
        putLe(out, 20, 2);
        putLe(out, 0, 2);
        putLe(out, e.method, 2);
        putLe(out, 0, 4);
        putLe(out, crc, 4);
        putLe(out, static_cast<uint32_t>(e.packed.size()), 4);
        putLe(out, static_cast<uint32_t>(e.unpacked.size()), 4);
        putLe(out, static_cast<uint32_t>(e.name.size()), 2);
        putLe(out, 0, 2);
        out += e.name + e.packed;
        putLe(central, 0x02014b50, 4);
        putLe(central, 20, 2);
        putLe(central, 20, 2);
        putLe(central, 0, 2);
        putLe(central, e.method, 2);
        putLe(central, 0, 4);
        putLe(central, crc, 4);
        putLe(central, static_cast<uint32_t>(e.packed.size()), 4);
        putLe(central, static_cast<uint32_t>(e.unpacked.size()), 4);
        putLe(central, static_cast<uint32_t>(e.name.size()), 2);
        putLe(central, 0, 2);  // extra field
        putLe(central, 0, 2);  // comment
        putLe(central, 0, 2);  // disk
        putLe(central, 0, 2);  // internal attributes
        putLe(central, 0, 4);  // external attributes
        putLe(central, offset, 4);
        central += e.name;
    }
    const uint32_t at = static_cast<uint32_t>(out.size());
    out += central;
    putLe(out, 0x06054b50, 4);
    putLe(out, 0, 4);
    putLe(out, static_cast<uint32_t>(entries.size()), 2);
    putLe(out, static_cast<uint32_t>(entries.size()), 2);
    putLe(out, static_cast<uint32_t>(central.size()), 4);
    putLe(out, at, 4);
    putLe(out, 0, 2);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        // "hello hello hello\n" as raw deflate (fixed codes and back-references).
        const unsigned char deflated[] = {0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40, 0x90, 0x5c, 0x00};
        const std::string packed(reinterpret_cast<const char*>(deflated), sizeof deflated);
        return std::vector<std::string>{
            seedZip({{"game/", "", 0, ""}, {"game/a.txt", "stored", 0, "stored"},
                     {"game/b.txt", packed, 8, "hello hello hello\n"}}),
            seedZip({}),
        };
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path package = qm::fuzz::scratchPath("package.zip");
    static const fs::path out = qm::fuzz::scratchPath("unpacked");
    {
        std::ofstream file(package, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qm::platform::extractZip(package, out);
    std::error_code ec;
    fs::remove_all(out, ec);
    return 0;
}
