// Whole frames of the title screen, the PAUSED menu over the world and the attribute page of character
// creation, taken through the screenshot path on the software renderer and compared with their golden
// pictures within a small tolerance. QM_UPDATE_GOLDEN=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/app/picture_compare.h"
#include "tests/app/screen_fixture.h"

using qm::game::Screen;

namespace {

class MenuScreenshots : public qm::test::ScreenTest {
protected:
    // The interface colours of a real theme, so that the pictures show text on panels.
    void SetUp() override {
        ScreenTest::SetUp();
        qm::Palette& plain = g().content.palettes.palettes.front();
        const struct {
            const char* role;
            const char* hex;
            std::string qm::UiTheme::*member;
        } theme[] = {{"text", "#E2D4B8", &qm::UiTheme::text},
                     {"panel", "#2A2420", &qm::UiTheme::background},
                     {"frame", "#8A7250", &qm::UiTheme::frame},
                     {"check", "#7CC06A", &qm::UiTheme::checkTag}};
        for (const auto& t : theme) {
            plain.colors.push_back({t.role, t.hex, ""});
            g().content.config.ui.*t.member = std::string("plain.") + t.role;
        }
        style = qm::game::makeUiStyle(g().content, &font);
    }

    // The frame's screenshot against the golden picture: at most 0.5 % of the pixels may differ by more
    // than 8 in a channel.
    void expectLooksLike(const std::string& name) {
        g().render(*canvas);
        qm::test::TempDir dir;
        const std::string shot = (dir.path / "shot.png").string();
        ASSERT_TRUE(canvas->saveScreenshot(shot)) << SDL_GetError();
        const std::string golden = std::string(QM_TEST_DATA) + "/screens/" + name + ".png";
        if (std::getenv("QM_UPDATE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
            std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " (QM_UPDATE_GOLDEN=1 writes it)";
        qm::test::expectPicturesMatch(shot, golden);
    }
};

TEST_F(MenuScreenshots, TheTitleScreen) {
    g().capture.frozenClock = 1700;
    g().screen = Screen::MainMenu;
    g().menus.joinText = "1234";
    expectLooksLike("main_menu");
}

TEST_F(MenuScreenshots, ThePausedMenuOverTheWorld) {
    g().capture.frozenClock = 1700;
    g().screen = Screen::Paused;
    g().menus.menuMessage = "Saved.";
    expectLooksLike("pause_menu");
}

TEST_F(MenuScreenshots, TheAttributePageOfCharacterCreation) {
    qm::Config& config = g().content.config;
    config.backgrounds = {{"drifter", "Drifter", "Walked in off the flats with nothing but a coat.", {}, {}, {}, 0, {}},
                          {"clerk", "Clerk", "Kept the books at the ferry.", {}, {}, {}, 0, {}}};
    config.progression.attributePoints = 3;
    config.progression.tagCount = 2;
    const auto stat = [](const char* id, int32_t value) {
        qm::StatDef def;
        def.id = id;
        def.name = id;
        def.max = 10;
        def.defaultValue = value;
        return def;
    };
    g().content.stats.attributes = {stat("grit", 5), stat("wits", 4)};
    g().content.stats.skills = {stat("guns", 10), stat("talk", 12), stat("mend", 8)};
    g().resetCharacterCreation();
    g().creation.creationTags = {"talk"};
    g().creation.creationPoints = {{"wits", 1}};
    g().capture.frozenClock = 1700;
    expectLooksLike("creation_attributes");
}

}  // namespace
