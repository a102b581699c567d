/*
 * Checks how the settings file is loaded and saved, using real files in a temporary folder. Most
 * tests put JSON text at the fixture's path or save a Settings there, then load it and compare
 * fields, so loader and writer are tested through the disk. Key bindings are read in two ways: the
 * raw slot in keys, where 0 means unbound, and keyForAction, which falls back to the action's
 * default. The last test needs no settings file and holds the key table against the README.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "content/json_text.h"
#include "ui/settings.h"

namespace fs = std::filesystem;

namespace {

// SetUp only builds the path and creates nothing, so a test that saves without calling write first
// also needs saveSettings to make the missing folders.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps tests that run at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("qm-settings-" + std::to_string(std::random_device{}()));
        path = (dir / "nested" / "settings.json").string();
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // test loads it.
        std::ofstream(path) << text;
    }
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFile, AMissingOrBrokenFileGivesTheDefaults) {
    EXPECT_EQ(qm::game::loadSettings(path), qm::game::Settings{});
    // The first two texts do not parse; the last two are valid JSON but not an object.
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
    // The loaded slots hold explicit defaults where s holds 0, so the keys are levelled before the
    // other fields are compared as a whole.
    back.keys = s.keys;
    EXPECT_EQ(back, s);
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // These 20 characters pin the two-space indent and master as the first key.
    EXPECT_EQ(text.substr(0, 20), "{\n  \"master\": 10,\n  ");
    EXPECT_LT(text.find("\"relay_url\""), text.find("\"wide\""));
    EXPECT_NE(text.find("\"journal\": \"Q\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"inventory\": \"I\""), std::string::npos) << "unbound keys list their default";
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\n') << "exactly one trailing newline";
    const qm::Json j = qm::Json::parse(text);
    std::vector<std::string> order;
    for (const auto& item : j.items()) order.push_back(item.key());
    // The list is not alphabetical, so a match also needs the parser to keep the file's order.
    const std::vector<std::string> want{"master", "effects", "ambience", "voice", "music", "fullscreen",
                                        "windowScale", "windowW", "windowH", "vsync", "muted", "crt",
                                        "check_numbers", "quest_markers", "text_speed", "mumbling", "mumble",
                                        "mumble_pace", "relay_url", "wide", "keys"};
    EXPECT_EQ(order, want);
    std::vector<std::string> actions;
    for (const auto& item : j["keys"].items()) actions.push_back(item.key());
    std::vector<std::string> wantActions;
    for (const auto& row : qm::game::kKeyActions) wantActions.emplace_back(row.id);
    EXPECT_EQ(actions, wantActions);
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed over the file";
}

TEST_F(SettingsFile, EdgeValuesReadAsTheirLimitsOrKeepTheDefault) {
    using qm::game::Settings;
    struct Case {
        const char* text;
        int32_t Settings::*member;
        int32_t want;
    };
    // A fraction is not rounded: 70.5 leaves master at its default of 80. The value
    // 18446744073709551615 is the largest unsigned 64-bit number and must end at 100; wrapped to a
    // signed -1 it would end at 0.
    const Case cases[] = {
        {R"({"master": 150})", &Settings::master, 100},
        {R"({"master": -5})", &Settings::master, 0},
        {R"({"master": 70.5})", &Settings::master, 80},
        {R"({"master": 18446744073709551615})", &Settings::master, 100},
        {R"({"windowScale": 9})", &Settings::windowScale, 6},
        {R"({"text_speed": 7})", &Settings::text_speed, 3},
        {R"({"windowW": 600, "windowH": 400})", &Settings::windowW, 0},
        {R"({"windowW": 600, "windowH": 400})", &Settings::windowH, 0},
        {R"({"windowW": 9000, "windowH": 5000})", &Settings::windowW, 7680},
        {R"({"windowW": 9000, "windowH": 5000})", &Settings::windowH, 4320},
    };
    for (const Case& c : cases) {
        write(c.text);
        // The member pointer picks the field, so one table covers several settings.
        EXPECT_EQ(qm::game::loadSettings(path).*c.member, c.want) << c.text;
    }
}

TEST_F(SettingsFile, AnUnknownInventoryKeyKeepsIAndIsWrittenAsI) {
    write(R"({"keys": {"inventory": "NoSuchKey"}})");
    const qm::game::Settings s = qm::game::loadSettings(path);
    // The unknown name leaves the action unbound, and keyForAction then supplies the default.
    EXPECT_EQ(qm::game::keyForAction(s, qm::game::KeyAction::Inventory), SDLK_i);
    ASSERT_TRUE(qm::game::saveSettings(path, s));
    std::ifstream in(path);
    const qm::Json j = qm::Json::parse(std::string{std::istreambuf_iterator<char>(in), {}});
    EXPECT_EQ(j["keys"]["inventory"], "I");
}

TEST_F(SettingsFile, AFailedWriteOrRenameReturnsFalseAndKeepsTheOldFile) {
    qm::game::Settings changed;
    changed.master = 5;
    // The temporary file cannot be opened: a folder with something in it stands in its place.
    write(R"({"master": 40})");
    fs::create_directories(path + ".tmp/inside");
    EXPECT_FALSE(qm::game::saveSettings(path, changed));
    EXPECT_EQ(qm::game::loadSettings(path).master, 40);
    // With the way clear the temporary file can be opened again, so the next failure comes from
    // the rename.
    fs::remove_all(path + ".tmp");

    // The rename cannot replace the target: the settings path is a folder with something in it.
    fs::remove(path);
    fs::create_directories(path + "/inside");
    EXPECT_FALSE(qm::game::saveSettings(path, changed));
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
}

TEST_F(SettingsFile, OutOfRangeAndMistypedValuesAreClampedOrIgnored) {
    write(R"({"master": 150, "music": -4, "voice": "loud", "windowScale": 0, "text_speed": 9,
              "mumble_pace": -1, "windowW": 500, "windowH": 700, "vsync": 0, "crt": true,
              "keys": {"journal": "NoSuchKey", "map": "F2"}, "relay_url": 5, "extra": 1})");
    const qm::game::Settings s = qm::game::loadSettings(path);
    EXPECT_EQ(s.master, 100);
    EXPECT_EQ(s.music, 0);
    // Text where a number belongs is ignored, not read as 0.
    EXPECT_EQ(s.voice, 100);
    EXPECT_EQ(s.windowScale, 1);
    EXPECT_EQ(s.text_speed, 3);
    EXPECT_EQ(s.mumble_pace, 0);
    EXPECT_EQ(s.windowW, 0) << "a width under 640 drops the explicit size";
    // The height of 700 goes along with the rejected width.
    EXPECT_EQ(s.windowH, 0);
    // The number 0 is not taken for false, so the default stays.
    EXPECT_TRUE(s.vsync);
    EXPECT_TRUE(s.crt);
    EXPECT_EQ(s.relay_url, "");
    EXPECT_EQ(s.keys[static_cast<size_t>(qm::game::KeyAction::Journal)], 0);
    EXPECT_EQ(s.keys[static_cast<size_t>(qm::game::KeyAction::Map)], SDLK_F2);
    EXPECT_EQ(qm::game::keyForAction(s, qm::game::KeyAction::Inventory), SDLK_i);
}

// The README teaches the keys a newcomer starts with; a default changed here must change there too.
TEST(DefaultKeys, TheReadmesTableNamesEachDefaultKeyWithItsLabel) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    // Stops here if the README cannot be read, instead of failing once for each key.
    ASSERT_FALSE(readme.empty());
    for (const qm::game::KeyActionRow& row : qm::game::kKeyActions) {
        // The match is exact on backticks and single spaces, so padding a README cell to align the
        // table would fail it.
        const std::string line = "| `" + std::string(row.defaultKey) + "` | " + std::string(row.label);
        EXPECT_NE(readme.find(line), std::string::npos) << line;
    }
}

}  // namespace
