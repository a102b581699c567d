/*
 * Checks the save path built from a game's name, with XDG_DATA_HOME pointed at a temporary folder
 * before each test, and that names with separators, a colon or a leading dot give none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/session/save_folder.h"
#include "tests/app/app_test_support.h"

namespace {

// SDL's per-user folder follows XDG_DATA_HOME, so the test keeps it in a folder of its own.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_DATA_HOME", home.str().c_str(), 1); }
    qm::test::TempDir home;
};

TEST_F(SaveFolder, IsTheMakersFolderForTheNameFollowedBySaves) {
    const std::optional<std::string> folder = qm::game::saveFolder("Wicker");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, home.str() + "/TWK Studio/Wicker/saves");
    EXPECT_EQ(qm::game::saveFolder(""), home.str() + "/TWK Studio/Quillmar/saves");
}

TEST_F(SaveFolder, AnUnsafeNameGivesNoFolderAndOneWarning) {
    for (const char* name : {"../Quillmar", "a/b", "..", ".hidden", "C:evil", "a\\b"}) {
        // A new capture for each name, so the one warning is counted per name.
        qm::test::LogCapture log;
        EXPECT_FALSE(qm::game::saveFolder(name)) << name;
        EXPECT_EQ(log.lines.size(), 1u) << name;
    }
}

}  // namespace
