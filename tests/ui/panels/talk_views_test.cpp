// The day's papers, the talk history and the talk watch against the recording canvas.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "render/widgets.h"
#include "tests/ui/panels/talk_world.h"
#include "ui/panels/talk_views.h"
#include "ui/session_view.h"

namespace qm::game {
namespace {

// Runs the papers, history and watch drawers one frame at a time and checks what reaches the
// canvas and the panel sink. A test edits the world, session or panel flags directly, passes one
// frame's input through a wrapper, then reads back the drawn texts, the drawer's state and the
// sink's requests. The state members live as long as the test, so a page turn, scroll or collapse
// in one call shapes the next. The canvas is cleared before a later frame whose missing texts
// matter.
class TalkViews : public test::TalkWorldTest {
protected:
    bool drewTextStarting(const std::string& start) const {
        for (const std::string& t : drawn.texts())
            if (t.rfind(start, 0) == 0) return true;
        return false;
    }
    void papers(const UiInput& input) { drawDayPapers(view(), papersState, *canvas, style, input, *panelSink); }
    void history(const UiInput& input) { drawTalkHistory(view(), historyState, *canvas, style, input, *panelSink); }
    // Sets cleanCapture on every call, so a capture frame does not carry over into the next one.
    // The returned rectangle is what the tests aim their clicks from.
    Rect watch(const UiInput& input, bool cleanCapture = false) {
        session.cleanCapture = cleanCapture;
        return drawTalkWatch(view(), watchState, *canvas, style, input, *panelSink);
    }

    DayPapersState papersState;
    TalkHistoryState historyState;
    TalkWatchState watchState;
};

TEST_F(TalkViews, PapersIssueByIssue) {
    world.papers = {{3, {{"Court", "A fine."}, {"Court", "Another."}, {"Weather", "Dry."}}}};
    papers({});
    EXPECT_TRUE(drewText("THE DAY'S PAPERS  DAY 3"));
    EXPECT_TRUE(drewText("Court") && drewText("A fine.") && drewText("Weather"));
    EXPECT_FALSE(drewText("< Earlier") || drewText("Later >") || drewText("Wheel: more"));

    // Page 0 shows the last issue in the list, so adding day 4 moves the view off day 3 without a
    // click.
    world.papers.push_back({4, {}});
    drawn.clear();
    papers({});
    EXPECT_TRUE(drewText("Nothing to report. Which is itself a kind of report."));
    EXPECT_TRUE(drewText("< Earlier") && !drewText("Later >"));
    // A non-zero scroll makes the reset visible: turning to another issue has to start at its top.
    papersState.paperScroll = 5;
    papers(test::drawerInput(100, 285, true));  // "< Earlier"
    EXPECT_EQ(papersState.dayPapersPage, 1);
    EXPECT_EQ(papersState.paperScroll, 0);
    drawn.clear();
    papers({});
    EXPECT_TRUE(drewText("Later >") && !drewText("< Earlier") && drewText("A fine."));
    panels.dayPapersOpen = true;
    papers(test::drawerInput(500, 285, true));
    EXPECT_FALSE(panels.dayPapersOpen);
    ASSERT_EQ(panelSink->panelRequests.size(), 1u);
    EXPECT_EQ(panelSink->panelRequests[0], std::make_pair(std::string("close"), PanelFlag::DayPapers));
}

TEST_F(TalkViews, HistoryScrollsBackFromTheNewest) {
    history({});
    EXPECT_TRUE(drewText("Nobody's said anything yet."));
    session.talkHistory = {{"", "Mara", true, false}, {"Mara", "Hi.", false, false}, {"You", "Bye.", false, true}};
    drawn.clear();
    history({});
    EXPECT_TRUE(drewText("-- Mara --") && drewText("Mara: Hi."));
    const DrawRecord* mine = drawn.findText("You: Bye.");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->rect.x, 86 + 18);
    EXPECT_FALSE(drewTextStarting("Wheel:"));

    // With the three entries above this makes 63, too many for one view, so the newest lines stay
    // and the heading drops out.
    for (int i = 0; i < 60; ++i) session.talkHistory.push_back({"Mara", "Line " + std::to_string(i), false, false});
    drawn.clear();
    history({});
    EXPECT_TRUE(drewText("Wheel: further back") && drewText("Mara: Line 59") && !drewText("-- Mara --"));
    drawn.clear();
    history(test::drawerInput(-1, -1, false, 100));
    EXPECT_TRUE(drewText("Wheel: back down to the latest") && drewText("-- Mara --"));
    EXPECT_FALSE(drewText("Mara: Line 59"));
    panels.historyOpen = true;
    history(test::drawerInput(500, 285, true));
    EXPECT_FALSE(panels.historyOpen);
}

TEST_F(TalkViews, WatchCollapseExpandAndVote) {
    // The new world has to come first: talkAt looks up Mara's entity in the current world and
    // stores the conversation there, and startWorld replaces that world.
    startWorld(2);
    talkAt("start", {}, 1);
    auto& choices = content.dialogues.at("chat").nodes[0].choices;
    choices[1].text = "A very long reply that goes on and on about the well and the spring and who was there at the time";
    session.watchTranscript = {{"Mara", "Hi. Yes"}};
    const Rect panel = watch({});
    EXPECT_EQ(panel.x, 640 - 220);
    EXPECT_GT(panel.h, 0);
    EXPECT_TRUE(drewText("P2 TALKING TO MARA"));
    EXPECT_TRUE(drewText("Click a reply to vote. P2 decides."));
    // A text with both marks counts once, so a total of two means a first line and a second one
    // ending in dots.
    int longLines = 0;
    for (const std::string& t : drawn.texts())
        if (t.rfind("2. A very", 0) == 0 || t.find("...") != std::string::npos) ++longLines;
    EXPECT_EQ(longLines, 2);

    // A click on the first reply votes for its choice.
    const float f = 8;
    // 8 + 15 + 8 + 6 gives 37, so the click lands at y 39, just inside the first reply.
    const float firstReply = f + 15 + f + 6;  // one recent line, the separator, then the replies
    watch(test::drawerInput(panel.x + 20, firstReply + 2, true));
    EXPECT_EQ(panelSink->votes, (std::vector<int32_t>{0}));
    // The sink only notes the vote, so the test stores it in the session itself, with the node it
    // was cast on.
    session.replyVotes[0] = {"start", 0};  // as the host records it
    drawn.clear();
    watch({});
    EXPECT_TRUE(drewText("Your vote is on their screen. P2 decides."));
    world.conversation->node = "hidden";
    drawn.clear();
    watch({});
    EXPECT_TRUE(drewText("Click a reply to vote. P2 decides."));  // the vote was for another node

    // The close mark collapses; a click on the tab expands again.
    watch(test::drawerInput(panel.x + 203, 14, true));
    EXPECT_TRUE(watchState.talkWatchCollapsed);
    // While collapsed, the rectangle returned is the tab's, so the expanding click is aimed from
    // it.
    const Rect tab = watch({});
    EXPECT_EQ(tab.y, 8);
    watch(test::drawerInput(tab.x + 2, tab.y + 2, true));
    EXPECT_FALSE(watchState.talkWatchCollapsed);

    EXPECT_EQ(watch({}, true), Rect{});
    // The local player's own conversation is on the panel, not in the watch.
    talkAt("start", {}, 0);
    EXPECT_EQ(watch({}), Rect{});
}

}  // namespace
}  // namespace qm::game
