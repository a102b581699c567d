#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ui/settings.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-settings-" + std::to_string(std::random_device{}()));
        path = (dir / "nested" / "settings.json").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFile, AMissingOrBrokenFileGivesTheDefaults) {
    EXPECT_EQ(qm::game::loadSettings(path), qm::game::Settings{});
    for (const char* text : {"", "{", "[1,2]", "\"text\""}) {
        write(text);
        EXPECT_EQ(qm::game::loadSettings(path), qm::game::Settings{}) << text;
    }
}

TEST_F(SettingsFile, WritesEveryKeyInOrderAndReadsItBack) {
    qm::game::Settings s;
    s.master = 10;
    s.fullscreen = true;
    s.windowW = 1600;
    s.windowH = 900;
    s.relay_url = "off";
    s.keys[static_cast<size_t>(qm::game::KeyAction::Journal)] = SDLK_q;
    ASSERT_TRUE(qm::game::saveSettings(path, s));
    qm::game::Settings back = qm::game::loadSettings(path);
    // The file names every key, so unbound actions come back bound to their default key.
    for (const auto& row : qm::game::kKeyActions)
        EXPECT_EQ(back.keys[static_cast<size_t>(row.action)], qm::game::keyForAction(s, row.action)) << row.id;
    back.keys = s.keys;
    EXPECT_EQ(back, s);
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.substr(0, 20), "{\n  \"master\": 10,\n  ");
    EXPECT_LT(text.find("\"relay_url\""), text.find("\"wide\""));
    EXPECT_NE(text.find("\"journal\": \"Q\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"inventory\": \"I\""), std::string::npos) << "unbound keys list their default";
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(SettingsFile, OutOfRangeAndMistypedValuesAreClampedOrIgnored) {
    write(R"({"master": 150, "music": -4, "voice": "loud", "windowScale": 0, "text_speed": 9,
              "mumble_pace": -1, "windowW": 500, "windowH": 700, "vsync": 0, "crt": true,
              "keys": {"journal": "NoSuchKey", "map": "F2"}, "relay_url": 5, "extra": 1})");
    const qm::game::Settings s = qm::game::loadSettings(path);
    EXPECT_EQ(s.master, 100);
    EXPECT_EQ(s.music, 0);
    EXPECT_EQ(s.voice, 100);
    EXPECT_EQ(s.windowScale, 1);
    EXPECT_EQ(s.text_speed, 3);
    EXPECT_EQ(s.mumble_pace, 0);
    EXPECT_EQ(s.windowW, 0) << "a width under 640 drops the explicit size";
    EXPECT_EQ(s.windowH, 0);
    EXPECT_TRUE(s.vsync);
    EXPECT_TRUE(s.crt);
    EXPECT_EQ(s.relay_url, "");
    EXPECT_EQ(s.keys[static_cast<size_t>(qm::game::KeyAction::Journal)], 0);
    EXPECT_EQ(s.keys[static_cast<size_t>(qm::game::KeyAction::Map)], SDLK_F2);
    EXPECT_EQ(qm::game::keyForAction(s, qm::game::KeyAction::Inventory), SDLK_i);
}

}  // namespace
