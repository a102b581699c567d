/*
 * Checks how the platform layer finds the executable's folder and picks a data folder from a list
 * of candidates. The search tests share a fixture that moves the process into a fresh temporary
 * folder, plants folders holding a config.json there or beside the executable, and then compares
 * the exact string returned. The working folder is process-wide state, so the fixture restores it
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

TEST(BasePath, IsTheTestExecutablesFolderWithATrailingSeparator) {
    const auto base = qm::platform::basePath();
    ASSERT_TRUE(base.has_value());
    // Fatal, since back() on an empty string is undefined.
    ASSERT_FALSE(base->empty());
    EXPECT_EQ(base->back(), '/');
    EXPECT_TRUE(fs::is_directory(*base));
}

// Runs from an empty working folder and can plant data folders both there and beside the executable.
class FindDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        tag = "qm-find-" + std::to_string(std::random_device{}());
        work = fs::temp_directory_path() / tag;
        fs::create_directories(work);
        exeFolder = *qm::platform::basePath();
        old = fs::current_path();
        fs::current_path(work);
    }
    void TearDown() override {
        // Leaves the temporary folder before deleting it. The error_code overloads report failure
        // without throwing, and a tag folder that was never planted beside the executable is no
        // error.
        fs::current_path(old);
        std::error_code ec;
        fs::remove_all(work, ec);
        fs::remove_all(fs::path(exeFolder) / tag, ec);
    }
    static void plant(const fs::path& folder) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // any search.
        std::ofstream(folder / "config.json") << "{}";
    }

    std::string tag;
    fs::path work;
    fs::path old;
    std::string exeFolder;
};

TEST_F(FindDataFolderTest, PrefersTheWorkingFolderThenTheExecutablesFolder) {
    const std::string here = tag + "/here";
    const std::string beside = tag + "/beside";
    plant(work / here);
    plant(fs::path(exeFolder) / beside);
    // Tried in candidate order, each first as given and then glued to the executable's folder.
    EXPECT_EQ(qm::platform::findDataFolder({"missing", here, beside}), here);
    // Candidate order outranks location: beside exists only next to the executable, yet it wins
    // over here in the working folder.
    EXPECT_EQ(qm::platform::findDataFolder({beside, here}), exeFolder + beside);
    EXPECT_EQ(qm::platform::findDataFolder({"missing", "../" + tag + "/nothing"}), std::nullopt);
    EXPECT_EQ(qm::platform::findDataFolder({}), std::nullopt);
}

TEST_F(FindDataFolderTest, AbsoluteCandidatesAndParentStepsAreTakenAsGiven) {
    plant(work / "data");
    fs::create_directories(work / "sub");
    const std::string absolute = (work / "data").string();
    EXPECT_EQ(qm::platform::findDataFolder({absolute}), absolute);
    fs::current_path(work / "sub");
    // From work/sub this reaches work/data, and the result keeps the relative spelling.
    EXPECT_EQ(qm::platform::findDataFolder({"game-data", "../data"}), "../data");
}

TEST_F(FindDataFolderTest, AConfigThatIsAFolderDoesNotQualify) {
    // Makes config.json itself a directory, so a bare existence check would wrongly accept odd.
    fs::create_directories(work / "odd/config.json");
    plant(work / "good");
    EXPECT_EQ(qm::platform::findDataFolder({"odd", "good"}), "good");
    EXPECT_EQ(qm::platform::findDataFolder({"odd"}), std::nullopt);
}

}  // namespace
