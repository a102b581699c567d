// The SDL2 shims, on the headless video driver the tests run with.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/platform.h"

namespace {

// Gives each test a fresh SDL video session and a 320 by 200 window. A failed assertion in SetUp
// skips the test body but still runs TearDown, so the window may be null there.
class Video : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 200, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The window goes before SDL_Quit, which ends the video subsystem it belongs to.
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
};

TEST_F(Video, ARendererByNameOrSdlsOwnChoice) {
    // An unknown name must yield null and leave its own error text, not fall back to another
    // renderer.
    EXPECT_EQ(qm::platform::createRenderer(window, "no_such_renderer"), nullptr);
    EXPECT_STREQ(SDL_GetError(), "no renderer named no_such_renderer");
    SDL_Renderer* renderer = qm::platform::createRenderer(window, "software");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "software");
    // Its window surface is a plain one, not a texture of some GL driver presented on every frame.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    // Destroyed here because the fixture owns only the window, which TearDown destroys next.
    SDL_DestroyRenderer(renderer);
}

TEST_F(Video, WindowMetricsOfTheHeadlessDisplay) {
    EXPECT_FLOAT_EQ(qm::platform::pixelDensity(window), 1.0f);
    const std::optional<qm::platform::Size> bounds = qm::platform::usableBounds(window);
    ASSERT_TRUE(bounds);
    EXPECT_GT(bounds->w, 0);
    EXPECT_GT(bounds->h, 0);
}

TEST(Clock, CountersMoveForwardAndSeedsDiffer) {
    const uint64_t a = qm::platform::ticksNs();
    SDL_Delay(2);
    const uint64_t b = qm::platform::ticksNs();
    // SDL_Delay waits at least the 2 ms asked for, so demanding 1,000,000 ns leaves half as slack.
    EXPECT_GE(b - a, 1'000'000u);
    EXPECT_NE(qm::platform::clockSeed(), qm::platform::clockSeed());
}

TEST(PrefPath, IsTheMakersFolderForTheApplicationAndExists) {
    const auto home = std::filesystem::temp_directory_path() / ("qm-pref-" + std::to_string(std::random_device{}()));
    // SDL reads this variable on Linux when it builds the path, so it is set before the call and
    // keeps the test out of the user's real data folder.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::optional<std::string> path = qm::platform::prefPath("TWK Studio", "Tests");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, home.string() + "/TWK Studio/Tests/");
    EXPECT_TRUE(std::filesystem::is_directory(*path));
    std::filesystem::remove_all(home);
}

}  // namespace
