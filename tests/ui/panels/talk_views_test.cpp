// The day's papers, the talk history and the talk watch against the recording canvas.
#include <gtest/gtest.h>

#include "app/game.h"
#include "net/session.h"
#include "render/widgets.h"
#include "tests/render/canvas_fixture.h"
#include "tests/ui/panels/talk_fixture.h"

namespace qm::game {
namespace {

class TalkViews : public test::CanvasTest {
protected:
    void SetUp() override {
        open(640, 360);
        font = loadTestFont(6);
        style.font = &font;
    }
    bool drewText(const std::string& text) const { return drawn.findText(text) != nullptr; }
    bool drewTextStarting(const std::string& start) const {
        for (const std::string& t : drawn.texts())
            if (t.rfind(start, 0) == 0) return true;
        return false;
    }
    Font font;
    UiStyle style;
};

TEST_F(TalkViews, PapersIssueByIssue) {
    Game game = test::makeTalkGame();
    game.world.papers = {{3, {{"Court", "A fine."}, {"Court", "Another."}, {"Weather", "Dry."}}}};
    game.drawDayPapers(*canvas, style, {});
    EXPECT_TRUE(drewText("THE DAY'S PAPERS  DAY 3"));
    EXPECT_TRUE(drewText("Court") && drewText("A fine.") && drewText("Weather"));
    EXPECT_FALSE(drewText("< Earlier") || drewText("Later >") || drewText("Wheel: more"));

    game.world.papers.push_back({4, {}});
    drawn.clear();
    game.drawDayPapers(*canvas, style, {});
    EXPECT_TRUE(drewText("Nothing to report. Which is itself a kind of report."));
    EXPECT_TRUE(drewText("< Earlier") && !drewText("Later >"));
    game.paperScroll = 5;
    game.drawDayPapers(*canvas, style, {100, 285, true, 0, 0});  // "< Earlier"
    EXPECT_EQ(game.dayPapersPage, 1);
    EXPECT_EQ(game.paperScroll, 0);
    drawn.clear();
    game.drawDayPapers(*canvas, style, {});
    EXPECT_TRUE(drewText("Later >") && !drewText("< Earlier") && drewText("A fine."));
    game.drawDayPapers(*canvas, style, {500, 285, true, 0, 0});
    EXPECT_FALSE(game.panels.dayPapersOpen);
}

TEST_F(TalkViews, HistoryScrollsBackFromTheNewest) {
    Game game = test::makeTalkGame();
    game.drawTalkHistory(*canvas, style, {});
    EXPECT_TRUE(drewText("Nobody's said anything yet."));
    game.talkHistory = {{"", "Mara", true, false}, {"Mara", "Hi.", false, false}, {"You", "Bye.", false, true}};
    drawn.clear();
    game.drawTalkHistory(*canvas, style, {});
    EXPECT_TRUE(drewText("-- Mara --") && drewText("Mara: Hi."));
    const DrawRecord* mine = drawn.findText("You: Bye.");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->rect.x, 86 + 18);
    EXPECT_FALSE(drewTextStarting("Wheel:"));

    for (int i = 0; i < 60; ++i) game.talkHistory.push_back({"Mara", "Line " + std::to_string(i), false, false});
    drawn.clear();
    game.drawTalkHistory(*canvas, style, {});
    EXPECT_TRUE(drewText("Wheel: further back") && drewText("Mara: Line 59") && !drewText("-- Mara --"));
    drawn.clear();
    game.drawTalkHistory(*canvas, style, {-1, -1, false, 100, 0});
    EXPECT_TRUE(drewText("Wheel: back down to the latest") && drewText("-- Mara --"));
    EXPECT_FALSE(drewText("Mara: Line 59"));
}

TEST_F(TalkViews, WatchCollapseExpandAndVote) {
    Game game = test::makeTalkGame(2);
    game.hostSession = std::make_unique<net::HostSession>();
    test::talkAt(game, "start", {}, 1);
    auto& choices = game.content.dialogues.at("chat").nodes[0].choices;
    choices[1].text = "A very long reply that goes on and on about the well and the spring and who was there at the time";
    game.addWatchLine("Mara", "Hi. Yes");
    game.drawTalkWatch(*canvas, style, {});
    const Rect panel = game.talkWatchRect;
    EXPECT_EQ(panel.x, 640 - 220);
    EXPECT_GT(panel.h, 0);
    EXPECT_TRUE(drewText("P2 TALKING TO MARA"));
    EXPECT_TRUE(drewText("Click a reply to vote. P2 decides."));
    int longLines = 0;
    for (const std::string& t : drawn.texts())
        if (t.rfind("2. A very", 0) == 0 || t.find("...") != std::string::npos) ++longLines;
    EXPECT_EQ(longLines, 2);

    // A click on the first reply votes; the host records it under its own slot.
    const float f = 8;
    const float firstReply = f + 15 + f + 6;  // one recent line, the separator, then the replies
    game.drawTalkWatch(*canvas, style, {panel.x + 20, firstReply + 2, true, 0, 0});
    ASSERT_EQ(game.replyVotes.count(0), 1u);
    EXPECT_EQ(game.replyVotes.at(0), (ReplyVote{"start", 0}));
    drawn.clear();
    game.drawTalkWatch(*canvas, style, {});
    EXPECT_TRUE(drewText("Your vote is on their screen. P2 decides."));
    game.world.conversation->node = "hidden";
    drawn.clear();
    game.drawTalkWatch(*canvas, style, {});
    EXPECT_TRUE(drewText("Click a reply to vote. P2 decides."));  // the vote was for another node

    // The close mark collapses; a click on the tab expands again.
    game.drawTalkWatch(*canvas, style, {panel.x + 203, 14, true, 0, 0});
    EXPECT_TRUE(game.talkWatchCollapsed);
    game.drawTalkWatch(*canvas, style, {});
    const Rect tab = game.talkWatchRect;
    EXPECT_EQ(tab.y, 8);
    game.drawTalkWatch(*canvas, style, {tab.x + 2, tab.y + 2, true, 0, 0});
    EXPECT_FALSE(game.talkWatchCollapsed);

    game.cleanCapture = true;
    game.drawTalkWatch(*canvas, style, {});
    EXPECT_EQ(game.talkWatchRect, Rect{});
}

}  // namespace
}  // namespace qm::game
