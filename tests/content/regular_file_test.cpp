/*
 * Runs the regular-file functions against real files in a temporary directory: replacing,
 * appending, reading whole, reading at an offset, refusing other kinds of file and keeping to a
 * size cap. The fixture makes a directory before a test body runs and removes it afterwards. Calls
 * that might block or exhaust memory go through test::exitCodeWithin with a one-second limit, so
 * they hand their result back as a small integer that the test body then checks.
 */
#include "content/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/content/non_files.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;
using test::NonFile;

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps runs that overlap on one machine from sharing a directory.
        dir = fs::temp_directory_path() / ("qm-regular-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(RegularFile, WritesReplaceOrAppendAndReadBackWhole) {
    const std::string path = (dir / "f.txt").string();
    EXPECT_EQ(writeRegularFile(path, "first\n", WriteMode::Append), std::nullopt) << "made when missing";
    // The length 6 must be given, because a string built from the literal alone would end at the
    // embedded zero byte. With the 6 bytes already there the file holds 12, and reading them back
    // unchanged shows that neither the zero nor the "\r\n" is altered.
    EXPECT_EQ(writeRegularFile(path, std::string("two\0\r\n", 6), WriteMode::Append, true), std::nullopt);
    EXPECT_EQ(readRegularFile(path), std::string("first\ntwo\0\r\n", 12));
    EXPECT_EQ(writeRegularFile(path, "x", WriteMode::Replace), std::nullopt);
    EXPECT_EQ(readRegularFile(path), "x") << "the longer old text is gone";

    // A link to a regular file is that file.
    fs::create_symlink(dir / "f.txt", dir / "link.txt");
    EXPECT_EQ(writeRegularFile((dir / "link.txt").string(), "y", WriteMode::Replace), std::nullopt);
    EXPECT_EQ(readRegularFile(path), "y");

    EXPECT_EQ(writeRegularFile((dir / "no" / "f").string(), "x", WriteMode::Replace), "No such file or directory");
    std::optional<OpenRegularFile> file = OpenRegularFile::open(path);
    ASSERT_TRUE(file);
    char byte = 0;
    EXPECT_TRUE(file->readAt(0, &byte, 1));
    EXPECT_EQ(byte, 'y');
    // The file holds the single byte 'y', so one byte at offset 0 fits and two do not.
    EXPECT_FALSE(file->readAt(0, &byte, 2)) << "past the end";
    // This is the largest 64-bit offset: adding the length 1 wraps to 0, so a bounds check that
    // simply summed the two would let it pass.
    EXPECT_FALSE(file->readAt(~std::uint64_t{0}, &byte, 1));
}

// Every way in refuses what is no regular file at once, whichever way it is opened, and leaves it as it was.
TEST_F(RegularFile, APipeADeviceOrAFolderIsRefusedAtOnceAndLeftAsItWas) {
    for (const NonFile kind : test::kNonFiles) {
        const fs::path at = dir / (std::string("thing") + std::to_string(static_cast<int>(kind)));
        ASSERT_TRUE(test::plantNonFile(kind, at)) << test::describe(kind);
        const std::string path = at.string();
        const int code = test::exitCodeWithin(std::chrono::seconds(1), [&] {
            // A failed check sets its own bit, so the exit code tells which ones went wrong: 5
            // would mean the replacing write (1) and WritableRegularFile::open (4).
            int wrong = 0;
            if (writeRegularFile(path, "x", WriteMode::Replace) != "not a regular file") wrong |= 1;
            if (writeRegularFile(path, "x", WriteMode::Append, true) != "not a regular file") wrong |= 2;
            std::string why;
            if (WritableRegularFile::open(path, WriteMode::Replace, &why) || why != "not a regular file") wrong |= 4;
            if (readRegularFile(path)) wrong |= 8;
            if (OpenRegularFile::open(path, &why) || why != "not a regular file") wrong |= 16;
            return wrong;
        });
        EXPECT_EQ(code, 0) << test::describe(kind) << (code < 0 ? ": did not come back within a second" : "");
        EXPECT_TRUE(test::nonFileIntact(kind, at)) << test::describe(kind);
    }
}

// A sparse file claims a terabyte for free: over the cap it reads as nothing instead of asking for the memory.
TEST_F(RegularFile, AFileOverTheCapReadsAsNothing) {
    const fs::path huge = dir / "huge.json";
    { std::ofstream(huge, std::ios::binary); }
    // Growing the file to 2^40 bytes sets its length without writing that much data.
    fs::resize_file(huge, std::uintmax_t{1} << 40);
    const int code =
        test::exitCodeWithin(std::chrono::seconds(1), [&] { return readRegularFile(huge.string()) ? 1 : 0; });
    EXPECT_EQ(code, 0) << (code < 0 ? "the read aborted or never came back" : "read a terabyte");

    fs::resize_file(huge, 4);
    // The cap is inclusive: 4 bytes under a cap of 4 are read, as the zeros the resize filled in,
    // while a cap of 3 gives nullopt and not a shortened text.
    EXPECT_EQ(readRegularFile(huge.string(), 4), std::string(4, '\0'));
    EXPECT_EQ(readRegularFile(huge.string(), 3), std::nullopt);
}

}  // namespace
}  // namespace qm::platform
