/*
 * Checks the pack writer, the pack reader and the keystream against each other and against a slow
 * model kept in this file. A pack is a plain 28-byte header, a scrambled index and a data area in
 * which each file is scrambled with its own data offset as stream number. Tests of normal use go
 * through writePack, while malformed or lying packs are put together with indexEntry and rawPack.
 * PackTest gives each test its own temporary folder. Cases that could hang or exhaust memory run
 * in a child process and report back through its exit code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/pack.h"
#include "tests/content/non_files.h"

namespace fs = std::filesystem;
using qm::PackItem;
using qm::PackVfs;
using Names = std::vector<std::string>;

namespace {

constexpr std::uint64_t kKey = 0x0123456789ABCDEFULL;
constexpr std::uint64_t kNonce = 0xFEDCBA9876543210ULL;
// Used in three roles: the stream number of the index, rawPack's mark for "claim the real length",
// and the largest offset or size an entry can state.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Byte-by-byte keystream straight from the format's definition, to check the word-at-a-time one.
std::uint64_t mix(std::uint64_t z) {
    // Multiplication carries only towards higher bits, so the shifts bring high bits back down
    // between the steps. The products wrap at 64 bits, and the result depends on that.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::string referenceXor(std::string bytes, std::uint64_t key, std::uint64_t nonce, std::uint64_t stream,
                         std::uint64_t position) {
    const std::uint64_t g = 0x9E3779B97F4A7C15ULL;
    // For the index stream, all ones, stream + 1 wraps to 0 and the seed becomes mix(key ^
    // mix(nonce)). File streams start at 0 and so never reach that case in a real pack.
    const std::uint64_t seed = mix(key ^ mix(nonce + g * (stream + 1)));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint64_t p = position + i;
        // Each 8-byte word of keystream is used lowest byte first. Position 21 takes word 2 and
        // byte 5, a shift by 40. The position itself may wrap past the largest value and go on
        // from 0.
        bytes[i] = static_cast<char>(bytes[i] ^ ((mix(seed + g * (p / 8)) >> (8 * (p % 8))) & 0xFF));
    }
    return bytes;
}

std::string scrambled(std::string bytes, std::uint64_t stream, std::uint64_t key = kKey,
                      std::uint64_t nonce = kNonce) {
    // XOR undoes itself, so this helper both scrambles and restores. Position 0 fits whole files
    // and the index, which each begin at the start of their stream.
    PackVfs::xorKeystream(bytes, key, nonce, stream, 0);
    return bytes;
}

void le(std::string& out, std::uint64_t v, int bytes) {
    // Least significant byte first, cutting off whatever does not fit: 0x0102 in 2 bytes becomes
    // 02 01. The count must not exceed 8, as a shift by 64 is undefined.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::string indexEntry(const std::string& name, std::uint64_t offset, std::uint64_t size) {
    std::string e;
    // Two bytes of name length, the name, then 8 bytes each of offset and size: 18 plus the name,
    // so "a.json" takes 24. The offset counts from the start of the data area and nothing is
    // checked, which lets tests state false values.
    le(e, name.size(), 2);
    e += name;
    le(e, offset, 8);
    le(e, size, 8);
    return e;
}

// A pack built by hand, so the reader can be fed what the writer would never produce.
std::string rawPack(std::uint32_t count, const std::string& plainIndex, const std::string& dataArea = "",
                    std::uint64_t claimedLength = kAllOnes, std::uint32_t version = 1) {
    // 4 + 4 + 8 + 4 + 8 bytes make the 28-byte header. It stays unscrambled because the nonce in
    // it is needed to restore the index. The data area is appended as given, so callers scramble
    // it themselves.
    std::string out = "QMPK";
    le(out, version, 4);
    le(out, kNonce, 8);
    le(out, count, 4);
    le(out, claimedLength == kAllOnes ? plainIndex.size() : claimedLength, 8);
    return out + scrambled(plainIndex, kAllOnes) + dataArea;
}

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test processes that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("qm-pack-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code the removal cannot throw, so a leftover file does not fail a test
        // that has passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string p = (dir / name).string();
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed out. An existing file is replaced.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST(PackKeystream, MatchesTheDefinitionAtEveryAlignmentAndUndoesItself) {
    // Long enough for every width the keystream is computed at, with ragged ends.
    std::string plain(1031, '\0');
    // Neighbouring bytes differ, so a shifted or swapped byte would not go unnoticed.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7 + 3);
    for (std::uint64_t stream : {std::uint64_t{0}, std::uint64_t{4096}, kAllOnes}) {
        // Positions on a word boundary (0, 16), inside a word (1, 7, 21), and one that wraps to 0
        // after four bytes.
        for (std::uint64_t position : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{16},
                                       std::uint64_t{21}, kAllOnes - 3}) {
            // Lengths just below, at and above one 8-byte word, then long runs with a remainder:
            // 131 is 16 words and 3 bytes, 1031 is 128 words and 7 bytes.
            for (std::size_t length : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                       std::size_t{131}, std::size_t{1031}}) {
                std::string bytes = plain.substr(0, length);
                PackVfs::xorKeystream(bytes, kKey, kNonce, stream, position);
                EXPECT_EQ(bytes, referenceXor(plain.substr(0, length), kKey, kNonce, stream, position))
                    << stream << " " << position << " " << length;
                PackVfs::xorKeystream(bytes, kKey, kNonce, stream, position);
                EXPECT_EQ(bytes, plain.substr(0, length));
            }
        }
    }
    std::string empty;
    PackVfs::xorKeystream(empty, kKey, kNonce, 0, 0);
    EXPECT_EQ(empty, "");
}

TEST(PackKeystream, APositionContinuesTheStreamAndEveryInputMatters) {
    const std::string plain(40, 'x');
    std::string whole = plain;
    PackVfs::xorKeystream(whole, kKey, kNonce, 5, 0);
    // Bytes 16 to 23 processed alone must equal the same slice of the whole run, which is what
    // lets a read start in the middle of a stream.
    std::string part = plain.substr(16, 8);
    PackVfs::xorKeystream(part, kKey, kNonce, 5, 16);
    EXPECT_EQ(part, whole.substr(16, 8));
    EXPECT_NE(scrambled(plain, 5), plain);
    EXPECT_NE(scrambled(plain, 5), scrambled(plain, 6));
    EXPECT_NE(scrambled(plain, 5), scrambled(plain, 5, kKey + 1));
    EXPECT_NE(scrambled(plain, 5), scrambled(plain, 5, kKey, kNonce + 1));
}

TEST_F(PackTest, WrittenPackReadsBackByteForByteUnderEveryName) {
    std::string binary(300, '\0');
    // Counts down from 255 and starts again, so 300 bytes include every byte value, among them
    // zero and line breaks.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(255 - i % 256);
    const std::vector<PackItem> items = {
        {"assets/sounds/step.wav", binary},
        {"game-data/config.json", "{\"title\":\"x\"}"},
        {"game-data/empty.json", ""},
        {"game-data/tiles/grass.json", "grass"},
        {"game-data/tiles/old/x.json", "old"},
        {"game-data/n\xc3\xa4me.json", "utf8"},
    };
    ASSERT_TRUE(qm::writePack(path("p.pak"), items, kKey, kNonce));
    const auto pack = PackVfs::open(path("p.pak"), kKey, "");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->shared->nonce, kNonce);
    EXPECT_EQ(pack->shared->path, path("p.pak"));
    ASSERT_EQ(pack->allEntries().size(), items.size());
    for (const PackItem& item : items) EXPECT_EQ(pack->read(item.name), item.data) << item.name;
    EXPECT_EQ(pack->read("game-data/missing.json"), std::nullopt);
    // Names match byte for byte, also on systems whose file names ignore case.
    EXPECT_EQ(pack->read("GAME-DATA/config.json"), std::nullopt);

    // The layout on disk: the first file's stream is 0, the second's the size of the first.
    const std::string raw = slurp(path("p.pak"));
    // Header plus 18 bytes and the name for each entry gives the start of the data area. An
    // entry's offset is counted from the start of the pack file, while dataOffset is counted from
    // the data area and doubles as the stream number: for the second file that is 300.
    std::uint64_t dataStart = 28;
    for (const PackItem& item : items) dataStart += 18 + item.name.size();
    EXPECT_EQ(dataStart, pack->allEntries().at("assets/sounds/step.wav").offset);
    EXPECT_EQ(raw.substr(dataStart, binary.size()), scrambled(binary, 0));
    EXPECT_EQ(raw.substr(dataStart + binary.size(), 13), scrambled("{\"title\":\"x\"}", binary.size()));
    const PackVfs::Entry second = pack->allEntries().at("game-data/config.json");
    EXPECT_EQ(second.dataOffset, binary.size());
    EXPECT_EQ(second.offset, dataStart + binary.size());
    EXPECT_EQ(second.size, 13u);
}

TEST_F(PackTest, WrongKeyIsCaughtByTheIndexStructure) {
    ASSERT_TRUE(qm::writePack(path("p.pak"), {{"game-data/a.json", "a"}, {"game-data/b.json", "b"}}, kKey, kNonce));
    EXPECT_TRUE(PackVfs::open(path("p.pak"), kKey, "").has_value());
    // The header holds no checksum of the key. A wrong key turns the index into noise, whose name
    // lengths then do not lead exactly to the end of the index. One changed bit is enough, as mix
    // spreads it over the whole seed.
    EXPECT_FALSE(PackVfs::open(path("p.pak"), kKey ^ 1, "").has_value());
}

TEST_F(PackTest, OpenRefusesMalformedPacks) {
    const std::string one = indexEntry("a.json", 0, 1);
    std::string badMagic = rawPack(1, one, "x");
    badMagic[3] = 'X';
    // Each case departs from a readable pack in one respect. In the last one the data area starts
    // at 28 + 24 = 52, and adding that to kAllOnes - 20 wraps round to 31, which would otherwise
    // look like a valid place in the file.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", rawPack(0, "").substr(0, 27)},
        {"bad magic", badMagic},
        {"version 2", rawPack(1, one, "x", kAllOnes, 2)},
        {"index over 64 MiB", rawPack(0, "", "", 67'108'865)},
        {"short index", rawPack(1, one).substr(0, 28 + one.size() - 1)},
        {"count 0 with an index", rawPack(0, one, "x")},
        {"entry past the index", rawPack(2, one, "x")},
        {"name past the index", rawPack(1, one.substr(0, 10), "x")},
        {"one stray length byte", rawPack(2, one + std::string(1, '\0'), "x")},
        {"trailing garbage", rawPack(1, one + "!", "x")},
        {"offset overflows", rawPack(1, indexEntry("a.json", kAllOnes - 20, 1), "x")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PackVfs::open(file("bad.pak", c.bytes), kKey, "").has_value()) << c.what;
    }
    EXPECT_FALSE(PackVfs::open(path("absent.pak"), kKey, "").has_value());
    EXPECT_FALSE(PackVfs::open(dir.string(), kKey, "").has_value());
}

TEST_F(PackTest, EmptyPackOpensAndListsNothing) {
    const auto pack = PackVfs::open(file("empty.pak", rawPack(0, "")), kKey, "game-data/");
    ASSERT_TRUE(pack.has_value());
    // No entries and an empty index form a valid pack, so this is an open view with nothing in it
    // and not a failed open.
    EXPECT_EQ(pack->list(""), Names{});
    EXPECT_EQ(pack->read("x"), std::nullopt);
    EXPECT_TRUE(qm::writePack(path("written.pak"), {}, kKey, kNonce));
    EXPECT_TRUE(PackVfs::open(path("written.pak"), kKey, "").has_value());
}

// Names that fill an index of exactly `length` bytes (each entry is 18 bytes plus its name).
std::vector<PackItem> itemsFillingIndex(std::uint64_t length) {
    std::vector<PackItem> items;
    const std::size_t full = 18 + qm::kPackMaxNameLength;
    for (std::size_t i = 0; length > 0; ++i) {
        const std::size_t entry = length >= full + 18 ? full : static_cast<std::size_t>(length);
        // The number in front keeps the names distinct once they are padded. Entries with equal
        // names collapse into one, and the comparison of entry counts would then fail.
        std::string name = std::to_string(i) + "/";
        name.resize(entry - 18, 'n');
        items.push_back({std::move(name), std::to_string(i)});
        length -= entry;
    }
    return items;
}

TEST_F(PackTest, IndexOfExactly64MiBPassesAndOneByteMoreIsRefused) {
    const std::vector<PackItem> fits = itemsFillingIndex(qm::kPackMaxIndexLength);
    ASSERT_TRUE(qm::writePack(path("max.pak"), fits, kKey, kNonce));
    const auto pack = PackVfs::open(path("max.pak"), kKey, "");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->allEntries().size(), fits.size());
    EXPECT_EQ(pack->read(fits.back().name), fits.back().data);

    const std::vector<PackItem> over = itemsFillingIndex(qm::kPackMaxIndexLength + 1);
    // Old content is planted first, so a writer that opens the file before it checks the index
    // size would be caught by the comparison below.
    file("over.pak", "keep me");
    EXPECT_FALSE(qm::writePack(path("over.pak"), over, kKey, kNonce));
    EXPECT_EQ(slurp(path("over.pak")), "keep me");

    // The same over-long index written by hand, complete and well formed, is refused by the header check.
    std::string index;
    std::uint64_t offset = 0;
    std::string data;
    for (const PackItem& item : over) {
        index += indexEntry(item.name, offset, item.data.size());
        // Streams and offsets follow the writer's layout, so the length of the index is the only
        // thing left for the reader to object to.
        data += scrambled(item.data, offset);
        offset += item.data.size();
    }
    ASSERT_EQ(index.size(), qm::kPackMaxIndexLength + 1);
    EXPECT_FALSE(PackVfs::open(file("over.pak", rawPack(static_cast<std::uint32_t>(over.size()), index, data)),
                               kKey, "").has_value());
}

TEST_F(PackTest, WriterRefusesOverlongNamesWithoutTouchingTheOutput) {
    const std::string longest(qm::kPackMaxNameLength, 'a');
    ASSERT_TRUE(qm::writePack(path("ok.pak"), {{longest, "x"}}, kKey, kNonce));
    EXPECT_EQ(PackVfs::open(path("ok.pak"), kKey, "")->read(longest), "x");

    file("old.pak", "previous pack");
    // The valid item comes first on purpose: names have to be checked before anything is written,
    // or the old pack would already be gone when the long name turns up.
    EXPECT_FALSE(qm::writePack(path("old.pak"), {{"a", "1"}, {longest + "a", "x"}}, kKey, kNonce));
    EXPECT_EQ(slurp(path("old.pak")), "previous pack");
    EXPECT_FALSE(qm::writePack(path("new.pak"), {{longest + "a", "x"}}, kKey, kNonce));
    EXPECT_FALSE(fs::exists(path("new.pak")));
}

TEST_F(PackTest, WriterReportsAStreamFailure) {
    // The writer does not create missing parent folders, and a folder as the target fails as well.
    EXPECT_FALSE(qm::writePack(path("no-such-folder/p.pak"), {{"a", "1"}}, kKey, kNonce));
    EXPECT_FALSE(qm::writePack(dir.string(), {{"a", "1"}}, kKey, kNonce));
}

TEST_F(PackTest, FirstEntryOfADuplicateNameWins) {
    // The two entries point at different bytes, 0 to 4 and 5 to 10, so the content shows which one
    // was kept.
    const std::string index = indexEntry("dup.json", 0, 5) + indexEntry("dup.json", 5, 6);
    const std::string data = scrambled("first", 0) + scrambled("second", 5);
    const auto pack = PackVfs::open(file("dup.pak", rawPack(2, index, data)), kKey, "");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->allEntries().size(), 1u);
    EXPECT_EQ(pack->read("dup.json"), "first");
}

TEST_F(PackTest, EntriesPastTheEndFailOnReadWithoutAllocatingAndTheViewStaysUsable) {
    // Opening does not compare entries with the file size. The data area starts at 28 + 131 = 159,
    // so "far" still adds up without wrapping and passes the open, unlike the overflowing offset
    // in OpenRefusesMalformedPacks. It fails only when read.
    const std::string index = indexEntry("huge", 0, kAllOnes) + indexEntry("far", kAllOnes - 1000, 4) +
                              indexEntry("tail", 2, 3) + indexEntry("ok", 0, 2) + indexEntry("edge", 5, 0) +
                              indexEntry("beyond", 6, 0);
    const std::string data = scrambled("hi", 0) + "xyz";
    const auto pack = PackVfs::open(file("lie.pak", rawPack(6, index, data)), kKey, "");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->read("huge"), std::nullopt);
    EXPECT_EQ(pack->read("far"), std::nullopt);
    EXPECT_EQ(pack->read("ok"), "hi");
    // "xyz" is stored unscrambled at data offset 2, so reading it applies stream 2 and returns the
    // scrambled form.
    EXPECT_EQ(pack->read("tail"), scrambled("xyz", 2));
    EXPECT_EQ(pack->read("edge"), "");  // an empty file right at the end of the pack
    // The data area has 5 bytes. Offset 5 with size 0 is the end itself, while offset 6 is past it
    // and fails even though no byte is wanted.
    EXPECT_EQ(pack->read("beyond"), std::nullopt);
    // Repeated after the failures, because a failed read must not leave the shared file in a state
    // that spoils the next one.
    EXPECT_EQ(pack->read("ok"), "hi");
}

// A sparse pack holds a terabyte for free; an entry that large is no asset, and reads as nothing instead of
// asking for the memory. The entries around it still read.
TEST_F(PackTest, AnEntryOverTheReadCapReadsAsNothing) {
    constexpr std::uint64_t kTiB = std::uint64_t{1} << 40;
    const std::string index = indexEntry("ok", 0, 2) + indexEntry("huge", kTiB, kTiB - 1024);
    const std::string big = file("big.pak", rawPack(2, index, scrambled("hi", 0)));
    // The data area starts at byte 70, so the huge entry ends at 2 TiB - 1024 + 70, still inside
    // the file. A check against the file size would let it through, and only the read cap turns it
    // away.
    fs::resize_file(big, 2 * kTiB);
    // The exit code names the step: 3 the pack did not open, 2 the huge entry was read, 1 its
    // neighbour came back wrong. Negative values come from exitCodeWithin itself.
    const int code = qm::test::exitCodeWithin(std::chrono::seconds(1), [&] {
        const auto pack = PackVfs::open(big, kKey, "");
        if (!pack) return 3;
        if (pack->read("huge")) return 2;
        return pack->read("ok") == "hi" ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << (code < 0 ? "the read aborted or never came back" : "");
}

// A pipe named like the pack would hold start-up for good, and a device would feed it zeros: the open refuses
// both at once, and a folder too, saying why, and leaves them where they are.
TEST_F(PackTest, APipeADeviceOrAFolderNamedLikeThePackIsRefusedAtOnce) {
    for (const qm::test::NonFile kind : qm::test::kNonFiles) {
        // Each kind gets its own folder, so all three can carry the same file name.
        const fs::path at = dir / std::to_string(static_cast<int>(kind)) / "quillmar.pak";
        ASSERT_TRUE(qm::test::plantNonFile(kind, at));
        const int code = qm::test::exitCodeWithin(std::chrono::seconds(1), [&] {
            // The reason is compared inside the child, since a string filled there never reaches
            // the parent's memory.
            std::string why;
            if (PackVfs::open(at.string(), kKey, "game-data/", &why)) return 1;
            return why == "not a regular file" ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << qm::test::describe(kind) << (code < 0 ? ": the open never came back" : "");
        EXPECT_TRUE(qm::test::nonFileIntact(kind, at)) << qm::test::describe(kind);
    }
}

TEST_F(PackTest, ReadFailsWhenThePackShrinksAfterOpenAndRecovers) {
    ASSERT_TRUE(qm::writePack(path("p.pak"), {{"a", "aaaa"}, {"b", "bbbb"}}, kKey, kNonce));
    const auto pack = PackVfs::open(path("p.pak"), kKey, "");
    ASSERT_TRUE(pack.has_value());
    // Cuts off the last two bytes, which belong to "b". The index was read at open and still lists
    // all four, so the read itself has to notice, and "a" must still come back afterwards.
    fs::resize_file(path("p.pak"), fs::file_size(path("p.pak")) - 2);
    EXPECT_EQ(pack->read("b"), std::nullopt);
    EXPECT_EQ(pack->read("a"), "aaaa");
}

TEST_F(PackTest, ListsDirectChildrenOfAFolderBelowTheRoot) {
    // "tilesets" begins with the same letters as "tiles" and must not be listed under it.
    // "game-data/tiles/" would be a child with an empty name.
    const std::vector<PackItem> items = {
        {"assets/tiles/a.png", "png"},     {"game-data/config.json", "{}"}, {"game-data/tiles/", "odd"},
        {"game-data/tiles/b.json", "b"},   {"game-data/tiles/a.json", "a"}, {"game-data/tiles/old/x.json", "x"},
        {"game-data/tilesets/t.json", "t"}, {"top.txt", "top"},
    };
    ASSERT_TRUE(qm::writePack(path("p.pak"), items, kKey, kNonce));
    const auto data = PackVfs::open(path("p.pak"), kKey, "game-data/");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->list("tiles"), (Names{"a.json", "b.json"}));
    EXPECT_EQ(data->list("tiles/"), data->list("tiles"));
    EXPECT_EQ(data->list(""), Names{"config.json"});
    EXPECT_EQ(data->list("tiles/old"), Names{"x.json"});
    EXPECT_EQ(data->list("absent"), Names{});
    EXPECT_EQ(data->read("tiles/old/x.json"), "x");
    EXPECT_EQ(data->read("tiles/"), "odd");  // readable by its exact name, never listed

    const auto whole = PackVfs::open(path("p.pak"), kKey, "");
    EXPECT_EQ(whole->list(""), Names{"top.txt"});
    // Folders are not listed: "assets" holds nothing but the folder "tiles", so the result is
    // empty.
    EXPECT_EQ(whole->list("assets"), Names{});
    EXPECT_EQ(whole->list("assets/tiles"), Names{"a.png"});
}

TEST_F(PackTest, ViewsShareOneOpenFileAndAMovedFromViewIsEmpty) {
    ASSERT_TRUE(qm::writePack(path("p.pak"), {{"assets/s.wav", "wav"}, {"game-data/c.json", "{}"}}, kKey, kNonce));
    auto data = PackVfs::open(path("p.pak"), kKey, "game-data/");
    ASSERT_TRUE(data.has_value());
    const PackVfs assets(*data, "assets/");
    EXPECT_EQ(assets.shared, data->shared);
    EXPECT_EQ(assets.read("s.wav"), "wav");
    EXPECT_EQ(data->read("c.json"), "{}");
    // The root is put in front of each name, so this looks for "game-data/s.wav", although the
    // pack does hold "assets/s.wav".
    EXPECT_EQ(data->read("s.wav"), std::nullopt);

    const std::weak_ptr<PackVfs::Shared> watch = data->shared;
    PackVfs moved = std::move(*data);
    // Moving out of *data leaves the optional engaged, so the view can still be called. It must
    // answer as empty and not reach through a shared pointer it no longer has.
    EXPECT_EQ(data->list(""), Names{});
    EXPECT_EQ(data->read("c.json"), std::nullopt);
    EXPECT_TRUE(data->allEntries().empty());
    EXPECT_EQ(moved.read("c.json"), "{}");
    data.reset();
    { PackVfs gone = std::move(moved); }
    // data and both moved views are gone by now, so the weak pointer shows that one remaining view
    // is enough to keep the pack open.
    EXPECT_FALSE(watch.expired());  // `assets` still holds it
}

TEST_F(PackTest, ManyThreadsReadingViewsOfOnePackGetTheRightBytes) {
    std::vector<PackItem> items;
    // A fixed seed gives the same contents on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 40; ++i) {
        std::string bytes(1000 + static_cast<std::size_t>(rng() % 20000), '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        items.push_back({"game-data/f" + std::to_string(100 + i), std::move(bytes)});
    }
    ASSERT_TRUE(qm::writePack(path("p.pak"), items, kKey, kNonce));
    const auto root = PackVfs::open(path("p.pak"), kKey, "");
    ASSERT_TRUE(root.has_value());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const PackVfs view(*root, "game-data/");
            for (int round = 0; round < 25; ++round) {
                for (std::size_t i = 0; i < items.size(); ++i) {
                    // Each thread starts 5 items after the one before, thread 3 at item 15, so
                    // different files are wanted from the one shared pack at the same time. A read
                    // that mixed up file positions between threads would return wrong bytes.
                    const PackItem& item = items[(i + static_cast<std::size_t>(t) * 5) % items.size()];
                    // substr(10) drops "game-data/", which the view adds again. Threads only count
                    // mismatches, and the single check follows after all have been joined.
                    if (view.read(item.name.substr(10)) != item.data) ++wrong;
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
