// The splash, intro and end sequences on the session's clock: their timing, clicks, typed text, frames and
// voice-over, the capture run's own pace and the ending slides. The place in the intro and the ending lives
// in their drawers' state, as the session holds it.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/sprite_atlas.h"
#include "tests/ui/drawer_fixture.h"
#include "ui/screens/splash_intro.h"

namespace qm::game {
namespace {

class Sequences : public test::DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // A sprite atlas without pictures records the sprite names it is asked for.
        for (int i = 0; i < 8; ++i) atlas.sprites.push_back(Sprite{"pic." + std::to_string(i)});
        atlas.sprites.push_back(Sprite{"still"});
        atlas.sprites.push_back(Sprite{"ui.twk_logo"});
        std::sort(atlas.sprites.begin(), atlas.sprites.end(),
                  [](const Sprite& a, const Sprite& b) { return a.id < b.id; });
    }
    SessionView sequenceView() {
        session.nowMs = now;
        SessionView v = view();
        v.atlas = &atlas;
        return v;
    }
    SequenceFacts facts(bool audio = false) const { return {frozen, audio, capture}; }
    // The intro from its first card, of the cinematic `cinematic` names (-1 the intro's own).
    void startIntro() {
        intro.fromFirstCard();
        intro.introCardStart = 0;
        intro.cinematicIndex = cinematic;
    }
    void splashFrame(uint64_t ms, bool click = false) {
        now = ms;
        drawn.clear();
        drawMakerSplash(sequenceView(), splash, facts(), *canvas, style, test::drawerInput(-1, -1, click), story);
    }
    void introFrame(uint64_t ms, bool click = false, int32_t digit = 0) {
        now = ms;
        drawn.clear();
        UiInput input = test::drawerInput(-1, -1, click);
        input.digit = digit;
        drawIntro(sequenceView(), intro, facts(), nullptr, *canvas, style, input, story);
    }
    void endFrame(bool click = false) {
        drawn.clear();
        drawTheEnd(sequenceView(), ending, *canvas, style, test::drawerInput(-1, -1, click), story);
    }
    std::string pictureDrawn() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Sprite)) return r->sprite;
        return "";
    }
    IntroCard& addCard(const std::string& text) {
        content.config.intro.push_back(IntroCard{text});
        return content.config.intro.back();
    }

    SpriteAtlas atlas;
    SplashState splash;
    IntroState intro;
    EndingState ending;
    test::RecordingStorySink story{content, world};
    uint64_t now = 0;
    bool frozen = true;
    bool capture = false;
    int32_t cinematic = -1;
};

TEST_F(Sequences, TheSplashLastsTwelveSecondsAndTwoClicksSkipIt) {
    content.config.sounds.studio = "studio";
    content.config.sounds.engine = "engine";
    splashFrame(6999);
    EXPECT_EQ(pictureDrawn(), "ui.twk_logo");
    ASSERT_EQ(story.sounds.size(), 1u);
    EXPECT_EQ(story.sounds[0], (std::pair<std::string, float>{"studio", 0.8f}));
    splashFrame(12000);
    EXPECT_TRUE(story.screens.empty());
    ASSERT_EQ(story.sounds.size(), 2u);  // the engine card's sound with its first frame
    EXPECT_EQ(story.sounds[1].first, "engine");
    splashFrame(12001);
    EXPECT_EQ(story.screens, std::vector<Screen>{Screen::MainMenu});

    splash.splashStartMs = 13000;  // a second splash: each card's sound only ever once
    splashFrame(13000, true);      // to the start of the engine card
    splashFrame(13000);
    EXPECT_EQ(story.screens.size(), 1u);
    EXPECT_TRUE(drewText("BUILT ON THE"));
    splashFrame(13100, true);
    EXPECT_EQ(story.screens, (std::vector<Screen>{Screen::MainMenu, Screen::MainMenu}));
    EXPECT_EQ(story.sounds.size(), 2u);
}

TEST_F(Sequences, WithoutAClockTheSplashStandsStillAndCardsShowWhole) {
    frozen = false;
    splashFrame(99999);
    EXPECT_TRUE(story.screens.empty());
    EXPECT_TRUE(drewText("THE TARNWICKS PRESENT"));  // 1,600 ms into the studio card
    EXPECT_TRUE(story.sounds.empty());               // no audio and no capture: nothing to play to

    IntroCard& looping = addCard("All of it at once.");
    looping.image = "pic";
    looping.frames = 8;
    IntroCard& once = addCard("Second.");
    once.image = "pic";
    once.frames = 8;
    once.loop = false;
    startIntro();
    introFrame(5);
    EXPECT_TRUE(drewText("All of it at once."));
    EXPECT_EQ(pictureDrawn(), "pic.4");
    intro.introCard = 1;
    introFrame(5);
    EXPECT_EQ(pictureDrawn(), "pic.7");
}

TEST_F(Sequences, TextTypesAfterADelayAndClicksCompleteItThenMoveOn) {
    addCard("Hello world");
    addCard("Next");
    startIntro();
    introFrame(1000);  // the card's clock starts with its first frame
    EXPECT_FALSE(drewText("H"));
    EXPECT_EQ(intro.introCardStart, 1000u);
    introFrame(1000 + 400 + 45 * 5);
    EXPECT_TRUE(drewText("Hello"));
    introFrame(1700, true);  // completes the text
    EXPECT_EQ(intro.introCard, 0);
    introFrame(1700);
    EXPECT_TRUE(drewText("Hello world"));
    introFrame(1800, false, 3);  // a digit moves on like a click
    EXPECT_EQ(intro.introCard, 1);
    introFrame(1800, true);  // "Next" is still typing: the click completes it
    introFrame(1800, true);
    EXPECT_EQ(story.introsEnded, 0);
    introFrame(1800);  // past the last card: the intro ends
    EXPECT_EQ(story.introsEnded, 1);
}

TEST_F(Sequences, EachCardIsVoicedOnceWhenThereIsAudio) {
    addCard("One").voice = "v1";
    addCard("Two").voice = "v2";
    startIntro();
    const auto voicedFrame = [&](bool audio) {
        drawIntro(sequenceView(), intro, facts(audio), nullptr, *canvas, style, {}, story);
    };
    voicedFrame(false);
    EXPECT_TRUE(story.voices.empty());
    voicedFrame(true);
    voicedFrame(true);
    intro.introCard = 1;
    voicedFrame(true);
    EXPECT_EQ(story.voices, (std::vector<std::string>{"v1", "v2"}));
}

TEST_F(Sequences, FramesPlayAtTheirRateAndHoldTheLastWithoutLoop) {
    IntroCard& card = addCard("x");
    card.image = "pic";
    card.frames = 8;
    card.fps = 10;
    card.loop = false;
    IntroCard& still = addCard("y");
    still.image = "still";
    startIntro();
    const struct {
        uint64_t ms;
        const char* sprite;
    } cases[] = {{0, "pic.0"}, {650, "pic.6"}, {700, "pic.7"}, {5000, "pic.7"}};
    for (const auto& c : cases) {
        introFrame(c.ms);
        EXPECT_EQ(pictureDrawn(), c.sprite) << c.ms;
    }
    content.config.intro[0].loop = true;
    introFrame(900);
    EXPECT_EQ(pictureDrawn(), "pic.1");
    intro.introCard = 1;
    introFrame(900);
    EXPECT_EQ(pictureDrawn(), "still");
}

TEST_F(Sequences, TheIntrosOwnAtlasGoesFirstAndTheSessionsFillsIn) {
    IntroCard& card = addCard("x");
    card.image = "pic";
    card.frames = 8;
    SpriteAtlas own;
    own.sprites.push_back(Sprite{"pic.0", 0, 0, 30, 20});
    startIntro();
    drawIntro(sequenceView(), intro, facts(), &own, *canvas, style, {}, story);
    ASSERT_NE(drawn.findSprite("pic.0"), nullptr);
    EXPECT_EQ(drawn.findSprite("pic.0")->rect.w, 30.0f);
    drawn.clear();
    now = 200;  // frame 1 of 6 a second: only in the session's atlas
    drawIntro(sequenceView(), intro, facts(), &own, *canvas, style, {}, story);
    ASSERT_NE(drawn.findSprite("pic.1"), nullptr);
    EXPECT_EQ(drawn.findSprite("pic.1")->rect.w, 0.0f);
}

TEST_F(Sequences, ACaptureRunMovesOnByItselfAndACinematicHasItsOwnCards) {
    addCard("abcd");  // 4 bytes: on to the next card after 4 x 75 + 400 + 2,500 ms
    capture = true;
    startIntro();
    introFrame(0);
    introFrame(3200);
    EXPECT_EQ(intro.introCard, 0);
    EXPECT_FALSE(drewText("Click to go on. Esc skips."));
    introFrame(3201);
    EXPECT_EQ(intro.introCard, 1);

    capture = false;
    content.config.cinematics.push_back(Cinematic{"boat", {IntroCard{"On the boat."}}});
    cinematic = 0;
    startIntro();
    introFrame(10000);
    EXPECT_TRUE(drewText("Click to go on. Esc skips."));
    introFrame(20000);
    EXPECT_TRUE(drewText("On the boat."));
    intro.introCard = 1;
    introFrame(10000);
    EXPECT_EQ(story.introsEnded, 1);
}

TEST_F(Sequences, TheEndShowsItsSlidesThenTheLastWordThenTheMenu) {
    content.config.ending = {EndingSlide{"The boat sank."}, EndingSlide{"The tide came in."}};
    endFrame();
    EXPECT_TRUE(drewText("THE END. FOR NOW."));  // no slides at all
    EXPECT_TRUE(drewText("Click for the menu."));
    ending.endingSlides = {1};
    endFrame();
    EXPECT_TRUE(drewText("The tide came in."));
    EXPECT_TRUE(drewText("Click to go on."));
    endFrame(true);
    EXPECT_EQ(ending.endingSlide, 1u);
    endFrame();
    EXPECT_TRUE(drewText("THE END. FOR NOW."));
    EXPECT_TRUE(story.screens.empty());
    endFrame(true);
    EXPECT_EQ(story.screens, std::vector<Screen>{Screen::MainMenu});
}

}  // namespace
}  // namespace qm::game
