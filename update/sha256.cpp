/*
 * Computes SHA-256 digests of files and memory as hexadecimal text. update cuts its input into
 * 64-byte blocks and compress mixes each into the eight running words; finishHex pads the last
 * block, appends the length and writes the words out. sha256File and sha256Hex each run one digest
 * from start to end.
 */
#include "update/sha256.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace qm::platform {

namespace {

constexpr std::array<uint32_t, 64> kRound{
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u};

// n must lie between 1 and 31: a shift by 32 is undefined for a 32-bit value.
constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

void Sha256::compress(const uint8_t* data) {
    std::array<uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        // Bytes are joined with the highest first whatever the machine's own order: 01 02 03 04
        // gives 0x01020304.
        w[i] = uint32_t(data[4 * i]) << 24 | uint32_t(data[4 * i + 1]) << 16 | uint32_t(data[4 * i + 2]) << 8 |
               uint32_t(data[4 * i + 3]);
    }
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = words[0], b = words[1], c = words[2], d = words[3];
    uint32_t e = words[4], f = words[5], g = words[6], h = words[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the previous words, not stored over them, so the digest
    // depends on every block before; the sums wrap at 32 bits.
    words[0] += a;
    words[1] += b;
    words[2] += c;
    words[3] += d;
    words[4] += e;
    words[5] += f;
    words[6] += g;
    words[7] += h;
}

void Sha256::update(const void* bytes, size_t length) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    // The padding needs the message's length in bits, counted here across all calls.
    bits += uint64_t(length) * 8;
    while (length > 0) {
        // Whole blocks are read straight from the input, but only with nothing buffered, or the
        // bytes would be hashed out of order.
        if (fill == 0 && length >= 64) {
            compress(in);
            in += 64;
            length -= 64;
            continue;
        }
        // With 50 bytes buffered and 100 given, 14 complete the block, 64 go through directly and
        // 22 wait in the buffer.
        const size_t take = std::min(length, size_t(64) - fill);
        std::copy(in, in + take, block.begin() + fill);
        fill += take;
        in += take;
        length -= take;
        if (fill == 64) {
            compress(block.data());
            fill = 0;
        }
    }
}

std::string Sha256::finishHex() {
    const uint64_t total = bits;
    // There is room for this byte because update never returns with a full block.
    block[fill++] = 0x80;
    // The length takes the last 8 bytes. A message of 55 bytes fills 56 with the marker and fits
    // one block; one of 56 fills 57 and needs a second.
    if (fill > 56) {
        std::fill(block.begin() + fill, block.end(), uint8_t(0));
        compress(block.data());
        fill = 0;
    }
    std::fill(block.begin() + fill, block.begin() + 56, uint8_t(0));
    for (int i = 0; i < 8; ++i) block[56 + i] = uint8_t(total >> (56 - 8 * i));
    compress(block.data());
    fill = 0;

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (uint32_t word : words) {
        // From shift 28 down to 0, four bits at a time, so leading zeros are kept and each word
        // gives eight digits.
        for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xF];
    }
    return hex;
}

std::string sha256File(const std::filesystem::path& path) {
    std::error_code ec;
    // On some systems a folder opens like a file and fails only when read.
    if (std::filesystem::is_directory(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Sha256 digest;
    std::vector<char> buffer(65536);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const std::streamsize got = in.gcount();
        // The last read is usually short and ends the loop, yet its bytes still count.
        if (got > 0) digest.update(buffer.data(), size_t(got));
    }
    // A read error (not the end of the file) means these are not the file's bytes.
    if (in.bad()) return {};
    return digest.finishHex();
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 digest;
    digest.update(bytes.data(), bytes.size());
    return digest.finishHex();
}

}  // namespace qm::platform
