/*
 * Builds zip archives in memory, unpacks them with extractZip and checks both the returned text,
 * where nullopt means success, and what is left on disk. makeZip turns Entry values into bytes,
 * and an Entry may state sizes that disagree with its data, which is how most broken archives and
 * bombs are made. The ZipTest fixture keeps the archive and the output folder side by side in one
 * scratch folder, so a file written outside the output folder shows up in a listing. Later tests
 * add streams from zlib and archives from the zip and python3 commands, so the reader is also held
 * to output that makeZip did not shape.
 */
#include "update/zip_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/update/update_test_support.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchFolder;
using test::writeFile;

// Tied to kTextDeflated below: changing a character here means deflating the text again, or every
// test that reads it back fails.
const std::string kText = [] {
    std::string text = "{\"version\": \"1.0.0\", \"note\": \"";
    for (int i = 0; i < 6; ++i) text += "the quick brown fox jumps over the lazy dog, ";
    return text + "\"}\n";
}();
// kText as raw deflate (dynamic codes and back-references, not stored blocks).
const std::string kTextDeflated = [] {
    const unsigned char bytes[] = {
        0xab, 0x56, 0x2a, 0x4b, 0x2d, 0x2a, 0xce, 0xcc, 0xcf, 0x53, 0xb2, 0x52, 0x50, 0x32, 0xd4, 0x33, 0xd0, 0x33,
        0x50, 0xd2, 0x51, 0x50, 0xca, 0xcb, 0x2f, 0x49, 0x05, 0x09, 0x94, 0x64, 0xa4, 0x2a, 0x14, 0x96, 0x66, 0x26,
        0x67, 0x2b, 0x24, 0x15, 0xe5, 0x97, 0xe7, 0x29, 0xa4, 0xe5, 0x57, 0x28, 0x64, 0x95, 0xe6, 0x16, 0x14, 0x2b,
        0xe4, 0x03, 0xb5, 0x29, 0x80, 0xa4, 0x73, 0x12, 0xab, 0x2a, 0x15, 0x52, 0xf2, 0xd3, 0x75, 0x14, 0x86, 0xbd,
        0x62, 0xa5, 0x5a, 0x2e, 0x00};
    // The length is passed because the stream holds binary data and ends in a zero byte, which a
    // C-string constructor would drop.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

// Tests fill this by position, so the field order matters: {"second", "2", 0, 1, 100000} is a
// stored entry with one byte of data that claims 100000 packed bytes.
struct Entry {
    std::string name;
    std::string data;  // as stored in the archive
    uint16_t method = 0;
    std::optional<uint32_t> unpackedSize;  // stated; the data's size when not given
    std::optional<uint32_t> packedSize;    // stated; the data's size when not given
};

// The unpacked size has to be given here, since the default would state the length of the
// compressed data.
Entry deflated(const std::string& name) { return {name, kTextDeflated, 8, uint32_t(kText.size())}; }

// Zip numbers are little-endian, so the low byte goes first. Through put32, 0x04034b50 becomes 50
// 4b 03 04, the "PK\x03\x04" that the broken-archive test searches for.
void put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A zip of the entries, with the fields this reader skips filled as a real archiver would.
std::string makeZip(const std::vector<Entry>& entries, const std::string& comment = "") {
    std::string out;
    // Directory records gather here while the local headers and data go to out, because the
    // directory must follow the last entry's data.
    std::string central;
    for (const Entry& e : entries) {
        // Taken before the local header is appended: the directory record must point at the
        // header's first byte, not at the data.
        const uint32_t offset = uint32_t(out.size());
        const uint32_t packed = e.packedSize.value_or(uint32_t(e.data.size()));
        const uint32_t unpacked = e.unpackedSize.value_or(uint32_t(e.data.size()));
        put32(out, 0x04034b50);
        // Version, flags and method, then zeros for the time and date and for the CRC. These
        // archives unpack only while the reader does not compare the checksum.
        put16(out, 20), put16(out, 0), put16(out, e.method), put32(out, 0), put32(out, 0);
        put32(out, packed), put32(out, unpacked);
        // The extra field is 4 bytes here but 2 in the directory record. A reader that used the
        // directory's length to find the data would start 2 bytes early.
        put16(out, uint16_t(e.name.size())), put16(out, 4);
        // The explicit length keeps the zero bytes, which would otherwise end the literal after
        // its first byte.
        out += e.name + std::string("\x01\x00\x00\x00", 4) + e.data;

        put32(central, 0x02014b50);
        put16(central, 20), put16(central, 20), put16(central, 0), put16(central, e.method);
        put32(central, 0), put32(central, 0), put32(central, packed), put32(central, unpacked);
        put16(central, uint16_t(e.name.size())), put16(central, 2), put16(central, 3);
        put16(central, 0), put16(central, 0), put32(central, 0), put32(central, offset);
        // The extra field and the comment "abc" make the reader step over both to reach the next
        // record: for "first" that is 46 + 5 + 2 + 3 = 56 bytes.
        central += e.name + std::string("\0\0", 2) + "abc";
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0), put16(out, 0), put16(out, uint16_t(entries.size())), put16(out, uint16_t(entries.size()));
    // The comment length is a 16-bit field, so a comment above 65535 bytes is stated modulo 65536.
    put32(out, uint32_t(central.size())), put32(out, centralOffset), put16(out, uint16_t(comment.size()));
    return out + comment;
}

class ZipTest : public ::testing::Test {
protected:
    // The output folder is not cleared here, so a test that unpacks several times sees earlier
    // files unless it removes them.
    std::optional<std::string> extract(const std::string& zipBytes) {
        writeFile(folder / "p.zip", zipBytes);
        return extractZip(folder / "p.zip", out);
    }
    // Sorted because directory iteration has no fixed order. The archive itself is listed too, as
    // "p.zip".
    std::vector<std::string> listed() const {
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(folder.path)) {
            found.push_back(item.path().lexically_relative(folder.path).generic_string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    ScratchFolder folder;
    // Must stay declared after folder, since members are initialised in declaration order and this
    // one reads it.
    fs::path out = folder / "out";
};

TEST_F(ZipTest, WritesFoldersThenFilesWithTheirParents) {
    // "game/data" has no entry of its own and must be made as a parent, while "a/../b" folds to
    // "b" without leaving an "a" behind. The "\x7f" literal is split because the E of "ELF" would
    // be read as another hex digit.
    EXPECT_EQ(extract(makeZip({{"game/", ""},
                               {"game/quillmar_game", "\x7f" "ELF binary"},
                               deflated("game/data/x.json"),
                               {"a/../b", "folded"}})),
              std::nullopt);
    EXPECT_EQ(listed(), (std::vector<std::string>{"out", "out/b", "out/game", "out/game/data", "out/game/data/x.json",
                                                  "out/game/quillmar_game", "p.zip"}));
    EXPECT_EQ(readFile(out / "game/quillmar_game"), "\x7f" "ELF binary");
    EXPECT_EQ(readFile(out / "game/data/x.json"), kText);
    EXPECT_EQ(readFile(out / "b"), "folded");
}

TEST_F(ZipTest, NamesOutsideTheFolderAreRefusedBeforeAnythingOfThemIsWritten) {
    // Backslashes count as separators and a drive prefix is refused on every platform. The
    // climbing names are judged by depth: "a/b/../../../x/" goes down two and up three, ending one
    // level above the folder.
    for (const std::string name : {"../x", "a/../../x", "/x", "\\x", "a\\..\\..\\x", "c:x", "C:/x", "", "..",
                                   "../", "a/b/../../../x/"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(extract(makeZip({{name, "payload"}})), "a name in the zip points outside it: " + name);
        // The output folder exists but is empty, so names are checked after it is made. The rounds
        // share it, so a leftover from an earlier name would fail here as well.
        EXPECT_EQ(listed(), (std::vector<std::string>{"out", "p.zip"}));
    }
}

TEST_F(ZipTest, StoredEntriesWriteTheirCompressedSizeAndEmptyEntriesNeedNoData) {
    // "s.txt" states 3 unpacked bytes but holds 12, and all 12 are written. "empty" claims deflate
    // with no stream at all, which an inflater could not finish, so a stated size of zero has to
    // succeed without one.
    EXPECT_EQ(extract(makeZip({{"s.txt", "stored bytes", 0, 3}, {"empty", "", 8, 0}, {"e2", "", 0}})),
              std::nullopt);
    EXPECT_EQ(readFile(out / "s.txt"), "stored bytes");
    EXPECT_TRUE(fs::is_regular_file(out / "empty"));
    EXPECT_EQ(fs::file_size(out / "empty"), 0u);
    EXPECT_EQ(fs::file_size(out / "e2"), 0u);
}

TEST_F(ZipTest, TrailingCommentOfTheLongestLengthOpens) {
    // This puts the end record 65535 + 22 = 65557 bytes before the end of the file, the farthest
    // back a valid one can start.
    EXPECT_EQ(extract(makeZip({deflated("x.json")}, std::string(65535, 'c'))), std::nullopt);
    EXPECT_EQ(readFile(out / "x.json"), kText);
}

TEST_F(ZipTest, EmptyArchiveMakesOnlyTheFolder) {
    EXPECT_EQ(extract(makeZip({})), std::nullopt);
    EXPECT_TRUE(fs::is_directory(out));
}

// Each broken archive names its fault; the entries before the broken one are written.
TEST_F(ZipTest, BrokenArchivesAndEntries) {
    const std::string good = makeZip({{"first", "1"}});
    std::string badCentral = makeZip({{"first", "1"}, {"second", "2"}});
    // The inner find locates the first directory record and the outer one starts just past it, so
    // the second record's 'K' is overwritten.
    badCentral[badCentral.find("PK\x01\x02", badCentral.find("PK\x01\x02") + 1) + 1] = 'Q';
    std::string badLocal = makeZip({{"first", "1"}, {"second", "2"}});
    // Searching from 4 skips the first local header, which starts at offset 0.
    badLocal[badLocal.find("PK\x03\x04", 4) + 1] = 'Q';
    std::string centralPastEnd = good;
    // With no comment the record's last two bytes are the comment length, so the third from the
    // end is the top byte of the offset: 40 (0x28) becomes 0x7F000028.
    centralPastEnd[centralPastEnd.size() - 3] = char(0x7F);  // the directory's offset, far past the end

    // Except for the end-record and offset cases, "first" is intact and the second entry or its
    // record carries the fault. The two off-by-one sizes pin the rule that a stream must yield
    // exactly its stated size.
    const struct {
        const char* what;
        std::string zip;
        std::string error;
    } cases[] = {
        {"21 bytes", std::string(21, '\0'), "not a zip"},
        {"22 bytes, no end record", std::string(22, '\0'), "not a zip"},
        {"end record beyond the comment search", good + std::string(65537, 'c'), "not a zip"},
        {"directory offset past the end", centralPastEnd, "the zip's directory is broken"},
        {"second central signature wrong", badCentral, "the zip's directory is broken"},
        {"second local signature wrong", badLocal, "the zip is broken at second"},
        {"data cut short", makeZip({{"first", "1"}, {"second", "2", 0, 1, 100000}}), "the zip is cut short at second"},
        {"method 12", makeZip({{"first", "1"}, {"second", "2", 12}}), "the zip packs second a way this can't read"},
        {"inflates one byte short", makeZip({{"first", "1"}, {"second", kTextDeflated, 8, uint32_t(kText.size() + 1)}}),
         "couldn't unpack second"},
        {"inflates one byte long", makeZip({{"first", "1"}, {"second", kTextDeflated, 8, uint32_t(kText.size() - 1)}}),
         "couldn't unpack second"},
        {"not deflate data", makeZip({{"first", "1"}, {"second", std::string(40, '\xff'), 8, 300}}),
         "couldn't unpack second"},
        {"parent is a file", makeZip({{"first", "1"}, {"first/second", "2"}}),
         "can't write " + (out / "first/second").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a "first" left by the previous case would satisfy the check below.
        fs::remove_all(out);
        EXPECT_EQ(extract(c.zip), c.error);
        // The label is needed because two cases share the "directory is broken" text: a bad offset
        // stops everything, while a bad second record comes after "first" is written.
        const bool firstWritten = c.error != "not a zip" && std::string(c.what) != "directory offset past the end";
        if (firstWritten) {
            EXPECT_EQ(readFile(out / "first"), "1");
        }
    }
}

// The bytes as one raw-deflate stream at the level.
std::string rawDeflate(const std::string& bytes, int level = 9) {
    z_stream stream{};
    // Negative window bits ask for raw deflate without the zlib header and trailer, the form zip
    // entries hold. EXPECT is used because ASSERT does not compile in a function that returns a
    // value.
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives room for the worst case, so a single Z_FINISH call must reach the
    // stream's end; the string is then trimmed to total_out.
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// This is the process's high-water mark, in KiB on Linux. It never falls, so a difference between
// two calls shows only growth beyond the earlier peak.
long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The package's stated total is bounded before anything is written; what an entry really inflates to is
// bounded by its stated size as it streams, so a small archive never costs memory or disk for its claims.
TEST_F(ZipTest, BombsAreRefusedByTheirTotalAndByTheirStreams) {
    const uint32_t gib = 1u << 30;
    const std::string tiny = rawDeflate("x");
    // The stated sizes add up to 2^30 + 2^30 + 1, one byte past the bound, though each stream
    // makes a single byte.
    EXPECT_EQ(extract(makeZip({{"a", tiny, 8, gib}, {"b", tiny, 8, gib}, {"c", tiny, 8, 1}})),
              "the zip unpacks to more than 2 GiB");
    EXPECT_EQ(listed(), (std::vector<std::string>{"p.zip"})) << "nothing, not even the folder, is written";
    // Stored entries count by the bytes they hold.
    EXPECT_EQ(extract(makeZip({{"a", tiny, 8, gib}, {"s", "", 0, 0, gib}, {"t", "", 0, 0, 1}})),
              "the zip unpacks to more than 2 GiB");
    EXPECT_EQ(listed(), (std::vector<std::string>{"p.zip"}));

    // Exactly 2 GiB stated passes the bound; the stream that makes one byte is then found out without the
    // stated gigabytes ever being held.
    const long before = peakMemoryKiB();
    // 1 + 2^30 + (2^30 - 1) is exactly 2 GiB. Entry "a" then yields one byte of its stated
    // gigabyte and fails.
    EXPECT_EQ(extract(makeZip({{"first", "1"}, {"a", tiny, 8, gib}, {"b", tiny, 8, gib - 1}})), "couldn't unpack a");
    // 64 MiB leaves room for ordinary buffers but not for a buffer of the stated 1 GiB.
    EXPECT_LT(peakMemoryKiB() - before, 64 * 1024);
    EXPECT_EQ(readFile(out / "first"), "1");
    EXPECT_FALSE(fs::exists(out / "a")) << "a half-written entry is removed";

    // 16 MiB of zeros in 16 KiB of deflate, claiming 1 MiB: stopped once the claim is passed.
    const std::string zeros = rawDeflate(std::string(16 << 20, '\0'));
    ASSERT_LT(zeros.size(), 100000u);
    EXPECT_EQ(extract(makeZip({{"first", "1"}, {"bomb", zeros, 8, 1 << 20}})), "couldn't unpack bomb");
    EXPECT_FALSE(fs::exists(out / "bomb"));
    // The same stream with its true size unpacks, so the refusal above came from the claim and not
    // from the compression ratio.
    EXPECT_EQ(extract(makeZip({{"bomb", zeros, 8, 16 << 20}})), std::nullopt);
    EXPECT_EQ(fs::file_size(out / "bomb"), uint64_t(16) << 20);
}

// The archivers' own output, as an update package is really made: hundreds of entries of every kind of
// content, at every level, with and without data descriptors, unpack to the very bytes they were made from.
TEST_F(ZipTest, PackagesMadeByRealArchiversUnpackByteForByte) {
    const fs::path tree = folder / "tree";
    // Maps each path to its expected bytes, both to write the tree and to check what comes out.
    std::map<std::string, std::string> files;
    // A fixed seed with plain modulo gives the same files on every run and standard library.
    std::mt19937 random(53);
    const char* words[] = {"lantern", "staithe", "\"hp\": ", "{\"id\": \"tobin\", ", "wicker", "12", ",\n", "tide"};
    for (int i = 0; i < 320; ++i) {
        std::string name = "game/" + std::string(i % 3 == 0 ? "game-data/dialogue/" : i % 3 == 1 ? "game-data/" : "")
                           + "f" + std::to_string(i) + (i % 2 ? ".json" : ".bin");
        std::string bytes;
        const size_t length = random() % 9000;
        switch (i % 5) {
            case 0:  // text with repeats, as the game's data is
            case 1:
                while (bytes.size() < length) bytes += words[random() % 8];
                break;
            case 2: bytes = test::patternBytes(length, uint32_t(i)); break;  // incompressible
            case 3: bytes.assign(length, char(i)); break;
            // i = 4, 14, ... give empty files; i = 9, 19, ... give one to three bytes.
            case 4: bytes = i % 10 == 4 ? "" : std::string(1 + random() % 3, 'q'); break;
        }
        files[name] = bytes;
    }
    // Around the inflater's chunk and a large mixed file.
    for (size_t length : {65535u, 65536u, 65537u, 131072u}) files["game/edge" + std::to_string(length)] = std::string(length, 'e');
    // Incompressible, then a long run, then incompressible again, so one stream of 1005000 bytes
    // mixes very different kinds of blocks.
    files["game/quillmar_game"] = test::patternBytes(300000, 7) + std::string(700000, '\0') + test::patternBytes(5000, 8);
    for (const auto& [name, bytes] : files) {
        fs::create_directories((tree / name).parent_path());
        writeFile(tree / name, bytes);
    }
    // No file implies this folder, so it survives only through its own archive entry.
    fs::create_directories(tree / "game/empty-folder");

    const std::string quotedTree = "'" + tree.string() + "'";
    // Each pair is a label and a shell command, with one %s where the archive's path goes.
    std::vector<std::pair<std::string, std::string>> makers;
    for (const char* level : {"-0", "-1", "-6", "-9"})
        makers.push_back({std::string("zip ") + level, "cd " + quotedTree + " && zip -q -r -X " + level + " '%s' game"});
    // To a pipe, zip writes data descriptors and leaves the local headers' sizes empty.
    makers.push_back({"zip to a pipe", "cd " + quotedTree + " && zip -q -r -X -9 - game > '%s'"});
    for (const char* level : {"None", "1", "6", "9"}) {
        // The level "None" also serves as Python's None for compresslevel.
        const std::string compression = std::string(level) == "None" ? "zipfile.ZIP_STORED" : "zipfile.ZIP_DEFLATED";
        makers.push_back({std::string("zipfile ") + level,
                          "cd " + quotedTree + " && python3 -c \"import os, sys, zipfile\n"
                          "z = zipfile.ZipFile(sys.argv[1], 'w', " + compression + ", compresslevel=" + level + ")\n"
                          "for root, dirs, names in sorted(os.walk('game')):\n"
                          "    z.write(root)\n"
                          "    for n in sorted(names): z.write(os.path.join(root, n))\n"
                          "z.close()\" '%s'"});
    }
    for (const auto& [what, command] : makers) {
        SCOPED_TRACE(what);
        const fs::path zip = folder / "made.zip";
        // zip updates an archive that already exists, so the previous maker's file has to go
        // first.
        fs::remove(zip);
        std::string line = command;
        line.replace(line.find("%s"), 2, zip.string());
        ASSERT_EQ(std::system(line.c_str()), 0) << line << " (scripts/setup installs zip and python3)";
        fs::remove_all(out);
        ASSERT_EQ(extractZip(zip, out), std::nullopt);
        // The loop catches extra or altered files; the count catches missing ones, since each path
        // is visited once.
        size_t seen = 0;
        for (const auto& item : fs::recursive_directory_iterator(out)) {
            if (!item.is_regular_file()) continue;
            const std::string name = item.path().lexically_relative(out).generic_string();
            ASSERT_TRUE(files.count(name)) << name;
            ASSERT_EQ(readFile(item.path()), files[name]) << name;
            ++seen;
        }
        EXPECT_EQ(seen, files.size());
        EXPECT_TRUE(fs::is_directory(out / "game/empty-folder"));
    }
}

TEST_F(ZipTest, ArchivesThatCannotBeOpened) {
    EXPECT_EQ(extractZip(folder / "none.zip", out), "can't open " + (folder / "none.zip").string());
    // Past 2 GiB an archive is refused before it is read (a sparse file: nothing is written to disk).
    {
        std::ofstream(folder / "huge.zip", std::ios::binary) << "PK";
    }
    // One byte past 2 GiB, the smallest size over the limit.
    fs::resize_file(folder / "huge.zip", (uint64_t(2) << 30) + 1);
    EXPECT_EQ(extractZip(folder / "huge.zip", out), "can't open " + (folder / "huge.zip").string());
}

// Whatever a damaged archive holds, the reader answers with a text and writes only inside its folder.
TEST_F(ZipTest, DamagedArchivesNeverEscapeOrCrash) {
    const std::string zip = makeZip({{"game/", ""}, deflated("game/data/x.json"), {"game/quillmar_game", "binary"}});
    std::vector<std::string> damaged;
    // Cuts the archive at every length from zero to one byte short.
    for (size_t length = 0; length < zip.size(); ++length) damaged.push_back(zip.substr(0, length));
    for (size_t at = 0; at < zip.size(); ++at) {
        std::string copy = zip;
        // Inverts all eight bits of one byte, so each position in headers, names, data and end
        // record is damaged once.
        copy[at] = char(~copy[at]);
        damaged.push_back(copy);
    }
    // The result is ignored because a damaged archive may still unpack; the checks are that the
    // call returns and that nothing new appears beside the output folder.
    for (const std::string& bytes : damaged) {
        fs::remove_all(out);
        writeFile(folder / "p.zip", bytes);
        (void)extractZip(folder / "p.zip", out);
        for (const auto& item : fs::directory_iterator(folder.path)) {
            ASSERT_TRUE(item.path().filename() == "out" || item.path().filename() == "p.zip") << item.path();
        }
    }
}

}  // namespace
}  // namespace qm::platform
