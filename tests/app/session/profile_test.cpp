/*
 * Loads the profile from a temporary save folder, once empty and once with a settings file holding
 * a JSON array: the default volumes come out both times, but fullscreen only without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/app_test_support.h"

namespace {

TEST(Profile, AFirstStartGoesFullscreenWithTheDefaultsAndWritesNothing) {
    qm::test::TempDir dir;
    qm::game::Game game = qm::test::makeGame();
    game.saveDir = dir.str();
    game.loadProfile();
    EXPECT_TRUE(game.settings.fullscreen);
    EXPECT_EQ(game.settings.master, 80);
    EXPECT_EQ(game.settings.music, 70);
    EXPECT_EQ(game.settings.ambience, 70);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.json"));
}

TEST(Profile, ASettingsFileThatIsNoObjectGivesTheDefaultsWindowed) {
    qm::test::TempDir dir;
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // loadProfile reads it.
    std::ofstream(dir.path / "settings.json") << "[1, 2, 3]";
    qm::game::Game game = qm::test::makeGame();
    game.saveDir = dir.str();
    game.loadProfile();
    EXPECT_FALSE(game.settings.fullscreen);
    EXPECT_EQ(game.settings.master, 80);
}

}  // namespace
