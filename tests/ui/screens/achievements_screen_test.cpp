// The achievements list: its header, the rows that fit, category order, hidden and counted rows, scrolling.
#include <gtest/gtest.h>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/achievements_screen.h"

namespace qm::game {
namespace {

// Runs the real drawing function over definitions, progress and list state that the test owns,
// then reads back what was drawn. The state outlives a frame, so a scroll made in one frame is
// where the next one starts.
class AchievementsList : public test::DrawerTest {
protected:
    // Tests hold the returned reference across later calls and still write through it, so adding
    // an entry must not move the others.
    AchievementDef& define(const std::string& id, const std::string& category) {
        AchievementDef& def = content.achievements[id];
        def.id = id;
        def.name = "Name " + id;
        def.description = "About " + id;
        def.category = category;
        return def;
    }
    // The records are cleared first, so a check sees this frame alone. The default pointer lies
    // off the canvas, and a negative wheel moves down the list.
    void frame(int32_t wheel = 0, bool click = false, float x = -1, float y = -1) {
        drawn.clear();
        SessionView v = view();
        drawAchievements(v, state, progress, *canvas, style, test::drawerInput(x, y, click, wheel), *menuSink);
    }
    // Finds rows by the prefix that define() gives each name, or by the mask of a hidden one, in
    // drawing order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const std::string& t : drawn.texts())
            if (t.rfind("Name ", 0) == 0 || t == "???") out.push_back(t);
        return out;
    }

    AchievementProgress progress;
    AchievementsState state;
};

TEST_F(AchievementsList, WithoutDefinitionsTheHeaderReadsNoneOfNone) {
    frame();
    EXPECT_TRUE(drewText("0 OF 0"));
    EXPECT_FALSE(drewText("Wheel: more"));
}

TEST_F(AchievementsList, CategoriesComeInTheirOrderThenTheRestByIdAndEightRowsFit) {
    define("z", "");
    define("b", "rare");
    define("c", "story");
    define("a", "zoo");
    define("d", "quests");
    frame();
    // "zoo" and the empty category have no place of their own, so those two go last, a before z by
    // id.
    EXPECT_EQ(names(), (std::vector<std::string>{"Name c", "Name d", "Name b", "Name a", "Name z"}));
    for (int i = 0; i < 6; ++i) define("m" + std::to_string(i), "combat");
    progress.unlocked["m0"] = "2026-05-06";
    frame();
    EXPECT_EQ(names().size(), 8u);
    EXPECT_TRUE(drewText("Wheel: more"));
    EXPECT_TRUE(drewText("1 OF 11"));
    // Two rows a wheel step, and never past the last row at the bottom.
    frame(-1);
    EXPECT_EQ(state.achievementScroll, 2);
    frame(-5);
    // From 2, five steps ask for 12; 11 rows less the 8 that fit leave 3.
    EXPECT_EQ(state.achievementScroll, 3);
    EXPECT_EQ(names().back(), "Name z");
    frame(+9);
    EXPECT_EQ(state.achievementScroll, 0);
}

TEST_F(AchievementsList, HiddenCountedAndUnlockedRows) {
    AchievementDef& secret = define("secret", "secrets");
    secret.hidden = true;
    AchievementDef& found = define("found", "secrets");
    found.hidden = true;
    progress.unlocked["found"] = "2026-02-03";
    AchievementDef& walker = define("walker", "story");
    walker.counter = "visited";
    walker.count = 5;
    walker.rarity = AchievementRarity::Legendary;
    // Past the goal on purpose: 7 of 5 must read as "5 / 5".
    progress.addCounter("visited", 7);
    frame();
    EXPECT_TRUE(drewText("???"));
    EXPECT_TRUE(drewText("Hidden until it happens."));
    EXPECT_FALSE(drewText("Name secret"));
    EXPECT_TRUE(drewText("Name found"));
    EXPECT_TRUE(drewText("About found"));
    EXPECT_TRUE(drewText("2026-02-03"));
    EXPECT_TRUE(drewText("5 / 5"));
    EXPECT_EQ(drawn.findText("LEGENDARY")->color.rgba, 0xFF5AC8FFu);
    // A definition's own hint replaces the stock line while the row stays hidden.
    secret.hint = "Look under the pier.";
    frame();
    EXPECT_TRUE(drewText("Look under the pier."));
}

TEST_F(AchievementsList, BackReturnsWhereTheListWasOpenedFrom) {
    for (const bool fromMenu : {true, false}) {
        state.achievementsFromMenu = fromMenu;
        // Requests pile up across passes, and the comparison below wants exactly one.
        menuSink->requests.clear();
        frame(0, true, 640 - 130, 360 - 34);
        EXPECT_EQ(menuSink->requests, std::vector<std::string>{fromMenu ? "showScreen 1" : "showScreen 2"});
    }
}

}  // namespace
}  // namespace qm::game
