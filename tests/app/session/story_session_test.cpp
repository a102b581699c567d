// The session's side of the story screens: the command creation ends with, a refused or taken character,
// the name typed on the creation page, the splash's sounds on a frozen clock, and clicks on the survey map.
#include <gtest/gtest.h>

#include "app/session/story_session.h"
#include "tests/app/screen_fixture.h"

namespace qm::game {
namespace {

class StorySession : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Config& config = g().content.config;
        config.backgrounds = {{"drifter", "Drifter", "", {}, {}, {}, 0, {}}};
        config.progression.attributePoints = 0;
        config.progression.tagCount = 0;
        g().resetCharacterCreation();
    }
};

TEST_F(StorySession, TheCommandHasTheTrimmedNameAndOneLookPerGroupWithOptions) {
    PlayerLook& look = g().content.config.playerLook;
    look.groups = {{"hair", "Hair", {{"short", "Short"}, {"long", "Long"}}, false, true},
                   {"scar", "Scar", {}, false, true},
                   {"coat", "Coat", {{"oilskin", "Oilskin"}}, false, true}};
    const struct {
        const char* typed;
        const char* name;
    } names[] = {{"  Ann Reed  ", "Ann Reed"}, {"", ""}, {"   ", ""}};
    for (const auto& n : names) {
        g().creation.creationName = n.typed;
        g().creation.creationLook = {7};  // clamped to the last option; the coat group has no choice yet
        g().creation.creationBackground = 3;
        const cmd::ChooseBackground command = creationCommand(g());
        EXPECT_EQ(command.name, n.name);
        EXPECT_EQ(command.background, "drifter");
        EXPECT_EQ(g().creation.creationBackground, 0);
        EXPECT_EQ(command.look, (std::vector<std::string>{"long", "oilskin"}));
    }
}

TEST_F(StorySession, ARefusedCharacterStaysWithItsReasonAndATakenOneGoesOnToPlay) {
    g().content.config.progression.attributePoints = 1;  // the page itself has nothing to complain of
    g().creation.creationPoints = {{"no_such", 1}};
    g().finishCharacterCreation();
    EXPECT_EQ(g().screen, Screen::CharacterCreation);
    EXPECT_EQ(g().menus.menuMessage, "no such attribute");
    // The page says why, where the not-ready notice would stand.
    g().drawCreationAttributes(*canvas, style, at(-1, -1));
    const DrawRecord* why = drawn.findText("no such attribute");
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->rect.x, 30.0f);
    EXPECT_EQ(why->rect.y, 302.0f);

    // Through the page: "That's me" finishes, and without intro cards play starts, the refusal left behind.
    g().creation.creationPoints.clear();
    drawn.clear();
    g().drawCreationAttributes(*canvas, style, at(-1, -1));
    const DrawRecord* done = drawn.findText("That's me");
    ASSERT_NE(done, nullptr);
    g().drawCreationAttributes(*canvas, style, at(done->rect.x + 2.0f, done->rect.y + 2.0f, true));
    EXPECT_EQ(g().screen, Screen::Playing) << g().menus.menuMessage;
    EXPECT_EQ(g().menus.menuMessage, "");
}

TEST_F(StorySession, TheNameTypedOnTheFirstPageShowsWithoutALeadingBlank) {
    g().content.config.playerLook.askName = true;
    g().textInput(" Ann");
    g().drawCreationAttributes(*canvas, style, at(-1, -1));
    EXPECT_TRUE(drewText("Ann_"));
}

TEST_F(StorySession, TheSplashSoundsAreLoggedOnTheFrozenClock) {
    g().content.config.sounds.studio = "studio";
    g().content.config.sounds.engine = "engine";
    g().capture.frozenClock = 0;
    g().startSplash();
    for (uint64_t ms : {0, 6999, 12000, 12001}) {
        g().capture.frozenClock = ms;
        g().drawMakerSplash(*canvas, style, at(-1, -1));
    }
    EXPECT_EQ(g().screen, Screen::MainMenu);
    ASSERT_EQ(g().capture.soundLog.size(), 2u);
    EXPECT_EQ(g().capture.soundLog[0].id, "studio");
    EXPECT_EQ(g().capture.soundLog[1].ms, 12000u);

    // A second splash sounds again, from its own start.
    g().capture.frozenClock = 20000;
    g().startSplash();
    for (uint64_t ms : {20000, 27000}) {
        g().capture.frozenClock = ms;
        g().drawMakerSplash(*canvas, style, at(-1, -1));
    }
    ASSERT_EQ(g().capture.soundLog.size(), 4u);
    EXPECT_EQ(g().capture.soundLog[2].id, "studio");
    EXPECT_EQ(g().capture.soundLog[2].ms, 20000u);
    EXPECT_EQ(g().capture.soundLog[3].id, "engine");
}

TEST_F(StorySession, SurveyClicksSetOffForAPlaceOrACellAndTheViewFollowsAgain) {
    g().world.onWorldMap = true;
    g().content.worldMap.width = 20;
    g().content.worldMap.height = 10;
    g().world.charted.assign(200, '#');
    SurveyLocation place;
    place.id = "a";
    place.name = "Place a";
    place.pos = {4, 4};
    place.map = g().content.config.startMap;
    g().content.worldMap.locations.push_back(place);
    const auto centre = [&](TilePos p) {
        const SurveyView& v = g().surveyView;
        return Vec2{(static_cast<float>(p.x) + 0.5f) * v.cell + v.originX,
                    (static_cast<float>(p.y) + 0.5f) * v.cell + v.originY};
    };

    EXPECT_EQ(g().clickSurveyMap({100, 100}).reason, "nothing there");  // before the first drawing
    g().drawSurveyMap(*canvas);
    g().surveyView.follow = false;
    EXPECT_TRUE(g().clickSurveyMap(centre({4, 4})).ok);
    EXPECT_EQ(g().world.travelTarget, "a");
    EXPECT_TRUE(g().surveyView.follow);

    g().surveyView.follow = false;
    const Vec2 empty = centre({12, 7});
    EXPECT_TRUE(g().clickSurveyMap({empty.x + 3.0f, empty.y - 3.0f}).ok);
    EXPECT_EQ(g().world.travelCell, (TilePos{12, 7}));
    EXPECT_TRUE(g().world.travelTarget.empty());
    EXPECT_TRUE(g().surveyView.follow);
}

}  // namespace
}  // namespace qm::game
