// Real pictures of the survey map and the settings page: drawn on the software renderer of a headless
// window, saved as BMP and read back pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "tests/app/screen_fixture.h"

namespace qm::game {
namespace {

class Screenshot : public test::ScreenTest {
protected:
    // The canvas saved as a picture: without a world layer that is the 640 x 360 canvas itself.
    void shoot() {
        const std::string path = (dir.path / "shot.bmp").string();
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        SDL_Surface* shot = SDL_LoadBMP(path.c_str());
        ASSERT_NE(shot, nullptr);
        picture = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(shot);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->w, 640);
        ASSERT_EQ(picture->h, 360);
    }
    void TearDown() override {
        if (picture) SDL_FreeSurface(picture);
        ScreenTest::TearDown();
    }
    std::array<int, 3> pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }
    static std::array<int, 3> rgbOf(Color c) { return {c.r(), c.g(), c.b()}; }
    static void near(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
    }
    test::TempDir dir;
    SDL_Surface* picture = nullptr;
};

TEST_F(Screenshot, TheSurveyMapShowsPaperFogAndItsSurround) {
    g().world.onWorldMap = true;
    g().content.worldMap.width = 20;
    g().content.worldMap.height = 10;
    // The western half charted.
    std::string charted;
    for (int r = 0; r < 10; ++r) charted += std::string(10, '#') + std::string(10, '.');
    g().world.charted = charted;
    g().world.worldPos = {3, 3};
    canvas->beginFrame(Color{0xFF000000u});
    g().drawSurveyMap(*canvas);
    shoot();
    const Color paper{0xFF79B9D8u};  // (216, 185, 121)
    near(pixel(5, 150), rgbOf(scaleColor(paper, 55)), "surround");
    near(pixel(90, 60), rgbOf(paper), "charted cell (1, 1)");
    near(pixel(468, 144), {38, 33, 28}, "fog of cell (15, 4)");
}

TEST_F(Screenshot, TheSettingsPageShowsItsPanelAndSliders) {
    style.frame = Color{0xFF506070u};
    style.checkTag = Color{0xFF20C040u};
    style.background = Color{0xFF101010u};
    g().settings.master = 50;
    canvas->beginFrame(Color{0xFF000000u});
    g().drawSettings(*canvas, style, at(-1, -1));
    shoot();
    near(pixel(20, 10), {10, 9, 12}, "the dimmed frame around the panel");  // #0C0A0E at 90 % over black
    near(pixel(150, 65), rgbOf(style.checkTag), "the Master slider's bar");
    near(pixel(250, 65), rgbOf(scaleColor(style.background, 80)), "the rest of its track");
}

}  // namespace
}  // namespace qm::game
