/*
 * Checks SHA-256 digests of memory, of data fed in pieces and of files, against fixed values and
 * against OpenSSL as an independent reference. The lengths and piece sizes are chosen to fall on
 * and around the 64-byte block.
 */
#include "update/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "tests/update/update_test_support.h"

namespace qm::platform {
namespace {

using test::patternBytes;
using test::ScratchFolder;
using test::writeFile;

std::string opensslHex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // For SHA-256 the length comes back as 32, which makes 64 hex digits below.
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first and in lower case: the byte 0xba gives 11, 'b', then 10, 'a'.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

TEST(Sha256, PublishedValuesFromMemoryAndFromFiles) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        // Cut to 20 characters so that a failure with the million-letter message stays readable.
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(sha256Hex(c.message), c.digest);
        writeFile(folder / "m", c.message);
        EXPECT_EQ(sha256File(folder / "m"), c.digest);
    }
}

// Every length around the block and padding boundaries, fed whole and in uneven pieces.
TEST(Sha256, EveryShortLengthAgreesWithOpenSsl) {
    const std::string bytes = patternBytes(200);
    for (size_t length = 0; length <= 200; ++length) {
        const std::string message = bytes.substr(0, length);
        const std::string expected = opensslHex(message);
        ASSERT_EQ(sha256Hex(message), expected) << length;
        // With length 200 and piece 64 the updates carry 64, 64, 64 and 8 bytes; with length 0 no
        // update happens at all, and finishing must still give the digest of the empty message.
        for (size_t piece : {1, 7, 63, 64, 65}) {
            Sha256 digest;
            for (size_t at = 0; at < length; at += piece) digest.update(message.data() + at, std::min(piece, length - at));
            ASSERT_EQ(digest.finishHex(), expected) << length << " in pieces of " << piece;
        }
    }
}

TEST(Sha256, HundredMegabyteFileAgreesWithOpenSsl) {
    // Not a multiple of the read size, so the last read is short.
    const std::string bytes = patternBytes(100 * 1000 * 1000 + 17, 7);
    ScratchFolder folder;
    writeFile(folder / "big", bytes);
    EXPECT_EQ(sha256File(folder / "big"), opensslHex(bytes));
}

// A missing file and a folder both give "" and no exception; a real digest has 64 digits, so the
// two can't be confused.
TEST(Sha256, UnreadableFilesGiveTheEmptyText) {
    ScratchFolder folder;
    EXPECT_EQ(sha256File(folder / "missing"), "");
    EXPECT_EQ(sha256File(folder.path), "");
}

}  // namespace
}  // namespace qm::platform
