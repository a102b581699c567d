// The splash, intro and end sequences on the session's clock: their timing, clicks, typed text, frames and
// voice-over, the capture run's own pace and the ending slides.
#include <gtest/gtest.h>

#include "tests/ui/screens/screen_fixture.h"

namespace qm::game {
namespace {

class Sequences : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A sprite atlas without pictures records the sprite names it is asked for.
        SpriteAtlas atlas;
        for (int i = 0; i < 8; ++i) atlas.sprites.push_back(Sprite{"pic." + std::to_string(i)});
        atlas.sprites.push_back(Sprite{"still"});
        atlas.sprites.push_back(Sprite{"ui.twk_logo"});
        std::sort(atlas.sprites.begin(), atlas.sprites.end(),
                  [](const Sprite& a, const Sprite& b) { return a.id < b.id; });
        g().atlasCache.atlas = atlas;
        g().atlasCache.canvas = canvas.get();
    }
    void frame(uint64_t ms, bool click = false, int32_t digit = 0) {
        g().frozenClock = ms;
        drawn.clear();
        UiInput input = at(-1, -1, click);
        input.digit = digit;
        if (g().screen == Screen::Splash) g().drawMakerSplash(*canvas, style, input);
        else if (g().screen == Screen::Intro) g().drawIntro(*canvas, style, input);
        else if (g().screen == Screen::TheEnd) g().drawTheEnd(*canvas, style, input);
    }
    std::string pictureDrawn() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Sprite)) return r->sprite;
        return "";
    }
    IntroCard& addCard(const std::string& text) {
        g().content.config.intro.push_back(IntroCard{text});
        return g().content.config.intro.back();
    }
};

TEST_F(Sequences, TheSplashLastsTwelveSecondsAndTwoClicksSkipIt) {
    g().content.config.sounds.studio = "studio";
    g().content.config.sounds.engine = "engine";
    g().frozenClock = 0;
    g().startSplash();
    frame(6999);
    EXPECT_EQ(pictureDrawn(), "ui.twk_logo");
    frame(12000);
    EXPECT_EQ(g().screen, Screen::Splash);
    frame(12001);
    EXPECT_EQ(g().screen, Screen::MainMenu);
    ASSERT_EQ(g().soundLog.size(), 2u);  // each card's sound once, logged on the frozen clock
    EXPECT_EQ(g().soundLog[0].id, "studio");
    EXPECT_EQ(g().soundLog[1].ms, 12000u);

    g().startSplash();
    frame(13000, true);  // to the start of the engine card
    frame(13000);
    EXPECT_EQ(g().screen, Screen::Splash);
    EXPECT_TRUE(drewText("BUILT ON THE"));
    frame(13100, true);
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

TEST_F(Sequences, WithoutAClockTheSplashStandsStillAndCardsShowWhole) {
    g().frozenClock.reset();
    g().startSplash();
    drawn.clear();
    g().drawMakerSplash(*canvas, style, at(-1, -1));
    EXPECT_EQ(g().screen, Screen::Splash);
    EXPECT_TRUE(drewText("THE TARNWICKS PRESENT"));  // 1,600 ms into the studio card

    IntroCard& looping = addCard("All of it at once.");
    looping.image = "pic";
    looping.frames = 8;
    IntroCard& once = addCard("Second.");
    once.image = "pic";
    once.frames = 8;
    once.loop = false;
    g().startIntro(Screen::MainMenu, false);
    drawn.clear();
    g().drawIntro(*canvas, style, at(-1, -1));
    EXPECT_TRUE(drewText("All of it at once."));
    EXPECT_EQ(pictureDrawn(), "pic.4");
    g().introCard = 1;
    drawn.clear();
    g().drawIntro(*canvas, style, at(-1, -1));
    EXPECT_EQ(pictureDrawn(), "pic.7");
}

TEST_F(Sequences, TextTypesAfterADelayAndClicksCompleteItThenMoveOn) {
    addCard("Hello world");
    addCard("Next");
    g().frozenClock = 1000;
    g().startIntro(Screen::Playing, false);
    frame(1000);  // the card's clock starts with its first frame
    EXPECT_FALSE(drewText("H"));
    frame(1000 + 400 + 45 * 5);
    EXPECT_TRUE(drewText("Hello"));
    frame(1700, true);  // completes the text
    EXPECT_EQ(g().introCard, 0);
    frame(1700);
    EXPECT_TRUE(drewText("Hello world"));
    frame(1800, false, 3);  // a digit moves on like a click
    EXPECT_EQ(g().introCard, 1);
    frame(1800, true);  // "Next" is still typing: the click completes it
    frame(1800, true);
    frame(1800);  // past the last card: back to play
    EXPECT_EQ(g().screen, Screen::Playing);
}

TEST_F(Sequences, FramesPlayAtTheirRateAndHoldTheLastWithoutLoop) {
    IntroCard& card = addCard("x");
    card.image = "pic";
    card.frames = 8;
    card.fps = 10;
    card.loop = false;
    IntroCard& still = addCard("y");
    still.image = "still";
    g().frozenClock = 0;
    g().startIntro(Screen::Playing, false);
    const struct {
        uint64_t ms;
        const char* sprite;
    } cases[] = {{0, "pic.0"}, {650, "pic.6"}, {700, "pic.7"}, {5000, "pic.7"}};
    for (const auto& c : cases) {
        frame(c.ms);
        EXPECT_EQ(pictureDrawn(), c.sprite) << c.ms;
    }
    g().content.config.intro[0].loop = true;
    frame(900);
    EXPECT_EQ(pictureDrawn(), "pic.1");
    g().introCard = 1;
    frame(900);
    EXPECT_EQ(pictureDrawn(), "still");
}

TEST_F(Sequences, ACaptureRunMovesOnByItselfAndACinematicReturnsWithoutCreation) {
    addCard("abcd");  // 4 bytes: on to the next card after 4 x 75 + 400 + 2,500 ms
    g().introCapture = true;
    g().frozenClock = 0;
    g().startIntro(Screen::Playing, false);
    frame(0);
    frame(3200);
    EXPECT_EQ(g().introCard, 0);
    EXPECT_FALSE(drewText("Click to go on. Esc skips."));
    frame(3201);
    EXPECT_EQ(g().introCard, 1);

    g().introCapture = false;
    g().content.config.cinematics.push_back(Cinematic{"boat", {IntroCard{"On the boat."}}});
    g().cinematicIndex = 0;
    g().startIntro(Screen::Playing, false);
    frame(10000);
    EXPECT_TRUE(drewText("Click to go on. Esc skips."));
    g().introCard = 1;
    frame(10000);
    EXPECT_EQ(g().screen, Screen::Playing);
    EXPECT_EQ(g().cinematicIndex, -1);
}

TEST_F(Sequences, TheEndShowsItsSlidesThenTheLastWordThenTheMenu) {
    g().content.config.ending = {EndingSlide{"The boat sank."}, EndingSlide{"The tide came in."}};
    g().screen = Screen::TheEnd;
    frame(0);
    EXPECT_TRUE(drewText("THE END. FOR NOW."));  // no slides at all
    EXPECT_TRUE(drewText("Click for the menu."));
    g().endingSlides = {1};
    g().endingSlide = 0;
    frame(0);
    EXPECT_TRUE(drewText("The tide came in."));
    EXPECT_TRUE(drewText("Click to go on."));
    frame(0, true);
    frame(0);
    EXPECT_TRUE(drewText("THE END. FOR NOW."));
    frame(0, true);
    EXPECT_EQ(g().screen, Screen::MainMenu);
}

}  // namespace
}  // namespace qm::game
