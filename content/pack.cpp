/*
 * Writes many named files into one scrambled pack file and reads them back by name. Opening checks
 * the header, unscrambles the index and turns it into a sorted map that the views share; reading
 * looks a name up there, fetches its bytes and unscrambles them. Writer and reader meet in
 * xorKeystream, which undoes itself when given the same key, nonce, stream and position. The
 * offsets in the index therefore serve twice, to find a file and to select its keystream.
 */
#include "content/pack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>

#include "content/utf8_path.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QM_PACK_AVX2 1
#include <immintrin.h>
#endif

namespace qm {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
// Adding 1 to this in xorKeystream wraps to 0, so the index seed mixes the bare nonce. File
// streams are data-area offsets, which start at 0 and so get a multiplier of at least 1.
constexpr std::uint64_t kIndexStream = ~std::uint64_t{0};
// Magic 4, version 4, nonce 8, entry count 4 and index length 8 make 28; the fixed offsets in
// `open` and the append order in writePack must agree with it.
constexpr std::size_t kHeaderSize = 28;
constexpr char kMagic[4] = {'Q', 'M', 'P', 'K'};
constexpr std::uint32_t kVersion = 1;

// The output function of SplitMix64.
constexpr std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// XORs `words` whole blocks at `p` with mix(input), mix(input + G), ... (little-endian hosts only).
void xorWordsScalar(unsigned char* p, std::size_t words, std::uint64_t input) {
    for (std::size_t w = 0; w < words; ++w, input += kGolden) {
        std::uint64_t v;
        std::memcpy(&v, p + 8 * w, 8);
        v ^= mix(input);
        std::memcpy(p + 8 * w, &v, 8);
    }
}

#ifdef QM_PACK_AVX2
// Four blocks at a time. AVX2 has no 64-bit multiply, so each is built from three 32-bit ones; still
// about twice the scalar speed, which keeps reading a pack close to reading plain files.
__attribute__((target("avx2"))) inline __m256i mul64(__m256i a, __m256i b) {
    // With each factor split as high * 2^32 + low, the product modulo 2^64 is low * low plus the
    // two mixed products shifted up by 32. The high * high part would start at bit 64 and drops
    // out, so three multiplies are enough.
    const __m256i low = _mm256_mul_epu32(a, b);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), b),
                                           _mm256_mul_epu32(a, _mm256_srli_epi64(b, 32)));
    return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

__attribute__((target("avx2"))) void xorWordsAvx2(unsigned char* p, std::size_t words, std::uint64_t input) {
    const __m256i m1 = _mm256_set1_epi64x(static_cast<long long>(0xBF58476D1CE4E5B9ULL));
    const __m256i m2 = _mm256_set1_epi64x(static_cast<long long>(0x94D049BB133111EBULL));
    const __m256i step = _mm256_set1_epi64x(static_cast<long long>(4 * kGolden));
    // The arguments run from the highest lane to the lowest, so `input` itself lands in lane 0 and
    // matches the first block in memory.
    __m256i next = _mm256_set_epi64x(static_cast<long long>(input + 3 * kGolden),
                                     static_cast<long long>(input + 2 * kGolden),
                                     static_cast<long long>(input + kGolden), static_cast<long long>(input));
    std::size_t w = 0;
    for (; w + 4 <= words; w += 4) {
        __m256i z = next;
        next = _mm256_add_epi64(next, step);
        z = mul64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), m1);
        z = mul64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), m2);
        z = _mm256_xor_si256(z, _mm256_srli_epi64(z, 31));
        auto* at = reinterpret_cast<__m256i*>(p + 8 * w);
        _mm256_storeu_si256(at, _mm256_xor_si256(_mm256_loadu_si256(at), z));
    }
    // The zero to three blocks left over go on at their own place in the keystream: of 11 blocks,
    // 8 are done above and 3 here, starting from input + 8 * kGolden.
    xorWordsScalar(p + 8 * w, words - w, input + kGolden * w);
}

// The compiler's own shift intrinsics start from a deliberately undefined vector, which GCC then reports
// as maybe uninitialized wherever they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Eight blocks to a register, two registers at a time, with the processor's own 64-bit multiply: the
// keystream then costs less than the copy from the page cache that precedes it.
__attribute__((target("avx512f,avx512dq"))) void xorWordsAvx512(unsigned char* p, std::size_t words,
                                                                 std::uint64_t input) {
    const __m512i m1 = _mm512_set1_epi64(static_cast<long long>(0xBF58476D1CE4E5B9ULL));
    const __m512i m2 = _mm512_set1_epi64(static_cast<long long>(0x94D049BB133111EBULL));
    const __m512i step = _mm512_set1_epi64(static_cast<long long>(16 * kGolden));
    const __m512i lanes = _mm512_set_epi64(
        static_cast<long long>(7 * kGolden), static_cast<long long>(6 * kGolden), static_cast<long long>(5 * kGolden),
        static_cast<long long>(4 * kGolden), static_cast<long long>(3 * kGolden), static_cast<long long>(2 * kGolden),
        static_cast<long long>(kGolden), 0);
    __m512i a = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(input)), lanes);
    // `b` runs eight blocks ahead of `a`, and both step by 16, so together they cover 16
    // consecutive blocks in each pass.
    __m512i b = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(input + 8 * kGolden)), lanes);
    std::size_t w = 0;
    for (; w + 16 <= words; w += 16) {
        __m512i za = _mm512_mullo_epi64(_mm512_xor_si512(a, _mm512_srli_epi64(a, 30)), m1);
        __m512i zb = _mm512_mullo_epi64(_mm512_xor_si512(b, _mm512_srli_epi64(b, 30)), m1);
        za = _mm512_mullo_epi64(_mm512_xor_si512(za, _mm512_srli_epi64(za, 27)), m2);
        zb = _mm512_mullo_epi64(_mm512_xor_si512(zb, _mm512_srli_epi64(zb, 27)), m2);
        za = _mm512_xor_si512(za, _mm512_srli_epi64(za, 31));
        zb = _mm512_xor_si512(zb, _mm512_srli_epi64(zb, 31));
        a = _mm512_add_epi64(a, step);
        b = _mm512_add_epi64(b, step);
        unsigned char* at = p + 8 * w;
        _mm512_storeu_si512(at, _mm512_xor_si512(_mm512_loadu_si512(at), za));
        _mm512_storeu_si512(at + 64, _mm512_xor_si512(_mm512_loadu_si512(at + 64), zb));
    }
    // Of 23 blocks, 16 are done above, 4 by the AVX2 loop and 3 by the scalar one. The AVX2 call
    // needs no test of its own, since AVX-512F implies AVX2.
    xorWordsAvx2(p + 8 * w, words - w, input + kGolden * w);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

void xorWords(unsigned char* p, std::size_t words, std::uint64_t input) {
#ifdef QM_PACK_AVX2
    // Only the functions marked with a target use these instructions, so they may be called only
    // after the matching test. Both AVX-512 features are needed because the 64-bit multiply
    // belongs to the DQ part. The statics are set once, which the language makes thread-safe for
    // concurrent readers.
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    if (avx512) return xorWordsAvx512(p, words, input);
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return xorWordsAvx2(p, words, input);
#endif
    xorWordsScalar(p, words, input);
}

std::uint64_t loadLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    // Goes from the last byte down, so 0x2C 0x01 becomes 0x012C = 300. The cast to unsigned char
    // keeps a byte of 0x80 or more from sign-extending over the higher bits.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

void appendLe(std::string& out, std::uint64_t v, int bytes) {
    // Bytes of `v` above the given width are dropped without notice, so writePack checks its
    // limits before calling this.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void PackVfs::xorKeystream(std::string& bytes, std::uint64_t key, std::uint64_t nonce, std::uint64_t stream,
                           std::uint64_t position) {
    if (bytes.empty()) return;
    // Block b of the stream is mix(seed + kGolden * b). Any position can thus be reached directly,
    // without producing what comes before it.
    const std::uint64_t seed = mix(key ^ mix(nonce + kGolden * (stream + 1)));
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::uint64_t pos = position;
    // Byte by byte up to a block boundary and after the last whole block.
    auto partial = [&](std::size_t end) {
        while (i < end) {
            const std::uint64_t word = mix(seed + kGolden * (pos / 8));
            for (unsigned lane = static_cast<unsigned>(pos % 8); lane < 8 && i < end; ++lane, ++i, ++pos) {
                p[i] ^= static_cast<unsigned char>(word >> (8 * lane));
            }
        }
    };
    // Position 13 needs 3 single bytes to reach the boundary at 16, and position 16 needs none.
    // The minimum covers a string that ends before the boundary.
    partial(std::min<std::size_t>(n, (8 - pos % 8) % 8));
    const std::size_t words = (n - i) / 8;
    if constexpr (std::endian::native == std::endian::little) {
        // Whole blocks a word at a time: byte k of the block's word is byte k in memory.
        xorWords(p + i, words, seed + kGolden * (pos / 8));
        i += 8 * words;
        pos += 8 * static_cast<std::uint64_t>(words);
    }
    // Takes the last 0 to 7 bytes, or on a big-endian host everything that is left; shifting the
    // word makes the bytes come out the same there.
    partial(n);
}

std::optional<PackVfs> PackVfs::open(const std::string& path, std::uint64_t key, std::string root,
                                     std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<PackVfs> {
        if (why) *why = reason;
        return std::nullopt;
    };
    auto shared = std::make_shared<Shared>();
    shared->file = platform::OpenRegularFile::open(utf8Path(path).native(), why);
    // The reason is already in `why`, which was passed to the file's own open, so `fail` is not
    // used here.
    if (!shared->file) return std::nullopt;
    const platform::OpenRegularFile& in = *shared->file;
    shared->fileLength = in.size();

    char header[kHeaderSize];
    if (!in.readAt(0, header, kHeaderSize)) return fail("too short for a pack header");
    if (std::memcmp(header, kMagic, 4) != 0) return fail("not a pack file");
    if (loadLe(header + 4, 4) != kVersion) return fail("a pack version this build can't read");
    shared->nonce = loadLe(header + 8, 8);
    const std::uint64_t count = loadLe(header + 16, 4);
    const std::uint64_t indexLength = loadLe(header + 20, 8);
    if (indexLength > kPackMaxIndexLength) return fail("index too long");
    // A short index would fail the read below; checking first spares allocating for it.
    if (indexLength > shared->fileLength - kHeaderSize) return fail("index cut short");

    std::string index(static_cast<std::size_t>(indexLength), '\0');
    if (indexLength > 0 && !in.readAt(kHeaderSize, index.data(), index.size())) return fail("index cut short");
    xorKeystream(index, key, shared->nonce, kIndexStream, 0);

    const std::uint64_t dataStart = kHeaderSize + indexLength;
    std::size_t at = 0;
    // The count comes from the file and may be huge, but each entry uses up at least 18 bytes of
    // an index of at most 64 MiB, so the bounds tests end the loop early. `at` never passes the
    // end, which keeps size() - at from wrapping.
    for (std::uint64_t e = 0; e < count; ++e) {
        if (index.size() - at < 2) return fail("damaged index");
        const std::size_t nameLength = static_cast<std::size_t>(loadLe(index.data() + at, 2));
        at += 2;
        if (index.size() - at < nameLength + 16) return fail("damaged index");
        std::string name = index.substr(at, nameLength);
        at += nameLength;
        const std::uint64_t offset = loadLe(index.data() + at, 8);
        const std::uint64_t size = loadLe(index.data() + at + 8, 8);
        at += 16;
        // Keeps dataStart + offset from wrapping round to a small position. Whether the entry fits
        // in the file is tested only in `read`, so one bad entry does not stop the others from
        // being used.
        if (offset > std::numeric_limits<std::uint64_t>::max() - dataStart) return fail("damaged index");
        // The first entry of a name wins; later ones are skipped.
        shared->entries.try_emplace(std::move(name), Entry{dataStart + offset, size, offset});
    }
    if (at != index.size()) return fail("damaged index");

    shared->path = path;
    shared->key = key;
    return PackVfs(std::move(shared), std::move(root));
}

PackVfs::PackVfs(const PackVfs& other, std::string root) : shared(other.shared), root(std::move(root)) {}

const PackVfs::EntryMap& PackVfs::allEntries() const {
    static const EntryMap kNone;
    return shared ? shared->entries : kNone;
}

std::vector<std::string> PackVfs::list(std::string_view folder) const {
    std::vector<std::string> names;
    if (!shared) return names;
    std::string prefix = root;
    prefix += folder;
    // The slash keeps "tiles" from also matching "tiles2/". With root "game-data/" and folder
    // "tiles", the entry game-data/tiles/grass.json is listed as grass.json, and one in a deeper
    // folder is skipped for its remaining slash.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const EntryMap& entries = shared->entries;
    // Names with a common prefix are neighbours in the sorted map, so the walk starts at the first
    // and stops at the first that differs; the result is sorted too.
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix); ++it) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        if (!rest.empty() && rest.find('/') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;
}

std::optional<std::string> PackVfs::read(std::string_view path) const {
    if (!shared) return std::nullopt;
    // Plain joining, with no slash added, which is why a root has to be empty or end with '/'.
    std::string name = root;
    name += path;
    const auto it = shared->entries.find(name);
    if (it == shared->entries.end()) return std::nullopt;
    const Entry& entry = it->second;
    // A damaged or crafted index may claim any size: refuse what the file can't hold before allocating, and
    // what no asset comes near, which a sparse file holds for free.
    if (entry.size > shared->fileLength || entry.offset > shared->fileLength - entry.size) return std::nullopt;
    if (entry.size > platform::kMaxReadBytes) return std::nullopt;

    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    if (!shared->file->readAt(entry.offset, bytes.data(), bytes.size())) return std::nullopt;
    // The stream number is the stored offset and not the absolute one, since the writer scrambled
    // with offsets counted from the start of the data area.
    xorKeystream(bytes, shared->key, shared->nonce, entry.dataOffset, 0);
    return bytes;
}

bool writePack(const std::string& path, const std::vector<PackItem>& files, std::uint64_t key, std::uint64_t nonce) {
    if (files.size() > kPackMaxEntries) return false;
    std::uint64_t indexLength = 0;
    for (const PackItem& file : files) {
        if (file.name.size() > kPackMaxNameLength) return false;
        indexLength += 2 + file.name.size() + 16;
        // Tested after each addition, so the sum stays near 64 MiB and cannot overflow, however
        // many files there are.
        if (indexLength > kPackMaxIndexLength) return false;
    }

    std::string index;
    index.reserve(static_cast<std::size_t>(indexLength));
    std::uint64_t offset = 0;
    for (const PackItem& file : files) {
        appendLe(index, file.name.size(), 2);
        index += file.name;
        appendLe(index, offset, 8);
        appendLe(index, file.data.size(), 8);
        // Files of 100 and 50 bytes get offsets 0 and 100. The write loop below repeats this sum
        // and must take the files in the same order, or the streams would no longer match the
        // index.
        offset += file.data.size();
    }
    // The length is given because kMagic has no terminating zero. The header stays in plain form,
    // as the reader needs its nonce to unscramble the rest.
    std::string header(kMagic, 4);
    appendLe(header, kVersion, 4);
    appendLe(header, nonce, 8);
    appendLe(header, files.size(), 4);
    appendLe(header, index.size(), 8);
    PackVfs::xorKeystream(index, key, nonce, kIndexStream, 0);

    std::optional<platform::WritableRegularFile> out =
        platform::WritableRegularFile::open(utf8Path(path).native(), platform::WriteMode::Replace);
    if (!out) return false;
    bool ok = out->write(header) && out->write(index);
    // Scrambled in chunks so a large asset is not copied whole; the many small files go out a few hundred
    // at a write.
    constexpr std::size_t kChunk = 1 << 16;
    std::string chunk;
    std::string pending;
    offset = 0;
    for (const PackItem& file : files) {
        for (std::size_t at = 0; at < file.data.size() && ok; at += kChunk) {
            chunk.assign(file.data, at, kChunk);
            // The stream stays that of the whole file while `at` moves the position, so the chunks
            // join up to what `read` unscrambles in one go from position 0.
            PackVfs::xorKeystream(chunk, key, nonce, offset, at);
            pending += chunk;
            if (pending.size() >= 16 * kChunk) {
                ok = out->write(pending);
                pending.clear();
            }
        }
        offset += file.data.size();
    }
    // Writes what never reached the 1 MiB threshold.
    ok = ok && out->write(pending);
    // Judged at the close too: a full disk on a network share often shows only there.
    return !out->finish() && ok;
}

}  // namespace qm
