// Tutorial tips: triggers remembered for the session, tips done for good in tips.json, the fight's own tip,
// the note drawn at the top left and its close mark.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/screen_fixture.h"

namespace qm::game {
namespace {

TutorialTip tip(const std::string& id, TipTrigger showOn, TipTrigger doneOn) {
    return TutorialTip{id, "Text of " + id, showOn, doneOn};
}

class Tips : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g().content.config.tutorial = {tip("walk", TipTrigger::Start, TipTrigger::Moved),
                                       tip("quests", TipTrigger::Quest, TipTrigger::Papers),
                                       tip("fight", TipTrigger::Fight, TipTrigger::FightEnd)};
        g().saveDir = dir.str();
    }
    // The tip box of one frame; the text drawn in it, or "" when none was drawn.
    std::string frame(const UiInput& input = at(-1, -1)) {
        drawn.clear();
        g().drawTipBox(*canvas, &font, input);
        for (const std::string& t : drawn.texts())
            if (t.rfind("Text of ", 0) == 0) return t;
        return "";
    }
    std::string tipsFile() const {
        std::ifstream in(dir.path / "tips.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempDir dir;
};

TEST_F(Tips, AStartTipShowsOnTheFirstFrameAndGoesAfterTheFirstStep) {
    EXPECT_EQ(frame(), "Text of walk");
    EXPECT_TRUE(drewText("NOTES"));
    // The note: 212 wide, one line of 10 px plus 22.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{8, 8, 212, 32}), 1u);
    g().triggerTip(TipTrigger::Moved);
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(tipsFile(), R"(["walk"])");
    EXPECT_EQ(g().tips.tipsShown, std::vector<std::string>{"walk"});
}

TEST_F(Tips, ATriggerFiredEarlyIsRememberedUntilItsTipIsDue) {
    g().triggerTip(TipTrigger::Start);
    g().triggerTip(TipTrigger::Quest);
    EXPECT_EQ(frame(), "Text of walk");
    g().triggerTip(TipTrigger::Moved);
    EXPECT_EQ(frame(), "Text of quests");
    // Scripted runs read which tips came up without drawing the box.
    EXPECT_EQ(g().tips.tipsShown, (std::vector<std::string>{"walk", "quests"}));
}

TEST_F(Tips, TheFightsTipShowsOverAnOpenOneWhichComesBackAfter) {
    g().triggerTip(TipTrigger::Start);
    g().world.battle = Battle{};
    EXPECT_EQ(frame(), "");  // only the fight's own tip shows in a fight
    g().triggerTip(TipTrigger::Fight);
    EXPECT_EQ(frame(), "Text of fight");
    g().world.battle.reset();
    g().triggerTip(TipTrigger::FightEnd);
    EXPECT_EQ(frame(), "Text of walk");
    EXPECT_EQ(g().tips.tipsShown, (std::vector<std::string>{"walk", "fight"}));
}

TEST_F(Tips, TheCloseMarkDismissesTheTipForLaterGamesWithTheSameFolder) {
    frame(at(212, 16));
    EXPECT_EQ(drawn.findText("x")->color.rgba, 0xFF1E2896u);  // under the pointer
    EXPECT_EQ(frame(at(212, 16, true)), "Text of walk");    // dismissed by this frame's click
    EXPECT_EQ(tipsFile(), R"(["walk"])");
    EXPECT_EQ(frame(), "");

    Game later = test::makeGame();
    later.content.config.tutorial = g().content.config.tutorial;
    later.saveDir = dir.str();
    later.triggerTip(TipTrigger::Start);
    EXPECT_EQ(later.shownTip(), nullptr);
}

TEST_F(Tips, WithoutASaveFolderTipsAreOffUnlessForced) {
    g().saveDir.reset();
    g().triggerTip(TipTrigger::Start);
    EXPECT_EQ(g().tips.tipMask, 0u);
    EXPECT_EQ(frame(), "");
    g().forceTips(true);
    EXPECT_EQ(g().tips.tipMask, 1u);
    EXPECT_EQ(frame(), "Text of walk");
}

TEST_F(Tips, TheSeenListReadsOnlyTheStringsOfTheFile) {
    std::ofstream(dir.path / "tips.json") << R"(["walk", 3, "fight"])";
    g().triggerTip(TipTrigger::Start);
    EXPECT_EQ(g().tips.seenTips, (std::vector<std::string>{"walk", "fight"}));
    EXPECT_EQ(frame(), "");
}

}  // namespace
}  // namespace qm::game
