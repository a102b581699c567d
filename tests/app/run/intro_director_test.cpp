// The film director of --capture-intro: the splash on the film's clock, then the title, character creation,
// the intro when there is one, and play, each for its fixed time.
#include <gtest/gtest.h>

#include "app/run/scripted_capture.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

struct Film {
    std::vector<std::pair<Screen, int32_t>> screens;  // each new screen and the frame that first showed it
    int32_t end = -1;                                 // the frame the director ended, not drawn
};

Film play(Game& game) {
    DrawRecorder recorder;
    Canvas canvas{nullptr, 640, 360};
    canvas.recorder = &recorder;
    game.capture.frozenClock = 0;
    game.startSplash();
    game.capture.introCapture = true;
    IntroDirector director;
    Film film;
    for (int32_t i = 0; i < 3000; ++i) {
        const double t = i / 30.0;
        game.capture.frozenClock = static_cast<uint64_t>(t * 1000.0);
        if (director.frame(game, t)) {
            film.end = i;
            break;
        }
        if (film.screens.empty() || film.screens.back().first != game.screen) film.screens.push_back({game.screen, i});
        game.update(1.0 / 30.0);
        recorder.clear();
        game.render(canvas);
    }
    return film;
}

TEST(IntroDirector, WithoutIntroCardsTitleThenCreationThenFourSecondsOfPlay) {
    Game game = test::makeGame();
    const Film film = play(game);
    // The splash ends at 12,033 ms; the title shows from the next frame for more than 3.5 s, creation for
    // more than 2.5 s, and the film stops when play has run 4 s.
    // The times are compared as doubles of frame / 30, so a stage may end a frame early.
    ASSERT_EQ(film.screens.size(), 4u);
    EXPECT_EQ(film.screens[0], (std::pair<Screen, int32_t>{Screen::Splash, 0}));
    EXPECT_EQ(film.screens[1], (std::pair<Screen, int32_t>{Screen::MainMenu, 362}));
    EXPECT_EQ(film.screens[2].first, Screen::CharacterCreation);
    EXPECT_NEAR(film.screens[2].second - 362, 3.5 * 30 + 0.5, 1);
    EXPECT_EQ(film.screens[3].first, Screen::Playing);
    EXPECT_NEAR(film.screens[3].second - film.screens[2].second, 2.5 * 30 + 0.5, 1);
    EXPECT_NEAR(film.end - film.screens[3].second, 4 * 30 + 1.5, 1.5);
}

TEST(IntroDirector, AnIntroAfterCreationPlaysAtItsCapturePaceBeforePlay) {
    Game game = test::makeGame();
    game.content.config.intro = {IntroCard{"abcd"}};  // on after 4 x 75 + 400 + 2,500 ms
    const Film film = play(game);
    std::vector<Screen> order;
    for (const auto& s : film.screens) order.push_back(s.first);
    EXPECT_EQ(order, (std::vector<Screen>{Screen::Splash, Screen::MainMenu, Screen::CharacterCreation, Screen::Intro,
                                          Screen::Playing}));
    const int32_t introFrames = film.screens[4].second - film.screens[3].second;
    EXPECT_NEAR(introFrames, 3.2 * 30, 4);  // give or take the frames that notice it
    EXPECT_NEAR(film.end - film.screens[4].second, 4 * 30, 2);
}

}  // namespace
}  // namespace qm::game
