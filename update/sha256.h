// SHA-256 (FIPS 180-4) of files and byte ranges: the check that a downloaded update package is the one the
// manifest names. Digests are written as 64 lower-case hexadecimal digits, so only such a text can match.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qm::platform {

// The running state of one digest. Feed it with update, any number of times and in pieces of any size,
// then finishHex once; the state is spent after that.
class Sha256 {
public:
    void update(const void* bytes, size_t length);
    std::string finishHex();

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> words{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                  0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    std::array<uint8_t, 64> block{};
    size_t fill = 0;
    uint64_t bits = 0;
};

// The digest of the file's bytes, read in 65,536-byte pieces; the empty text when it can't be read, which
// never equals a manifest's digest.
std::string sha256File(const std::filesystem::path& path);

// The digest of bytes held in memory.
std::string sha256Hex(std::string_view bytes);

}  // namespace qm::platform
