// The journal: its list tags, tracking, the detail lines and their scrolling, drawn on a recording canvas;
// and one real screenshot with the sample game's content and font.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/journal.h"

namespace qm::game {
namespace {

using test::drawerInput;
using test::makeQuest;
using test::target;
using test::panel::SamplePanelShot;

class Journal : public test::panel::QuestPanelTest {
protected:
    // `order` is the session's journal order; left empty, the quests as they stand.
    void frame(const UiInput& input = drawerInput(-1, -1)) {
        panels.journalOpen = true;
        const std::vector<size_t> rows = order.empty() ? test::panel::inOrder(world) : order;
        frameOf([&](const SessionView& v) { drawJournal(v, state, *canvas, style, input, rows); });
    }
    JournalState state;
    std::vector<size_t> order;
    static constexpr float kTrackX = 258 + 332 - 80 + 5;
    static constexpr float kTrackY = 48 + 2 + 5;
};

TEST_F(Journal, WithoutQuestsOneDimRowAndAnEmptyDetail) {
    frame(drawerInput(60, 52, true));
    const DrawRecord* row = text("Nothing written down yet.");
    ASSERT_NE(row, nullptr);
    // Dim, yet the selected row: on the selection's bar a dim row takes the colour that reads there.
    EXPECT_EQ(row->color, plateTextColor(style, scaleColor(style.frame, 60)));
    EXPECT_EQ(state.journalRow, 0);
    EXPECT_EQ(text("TRACK"), nullptr);
}

TEST_F(Journal, ListTagsDoneMainAndStory) {
    start(makeQuest("story", "S", {}, true), 3);
    start(makeQuest("plain", "P"), 2);
    start(makeQuest("over", "O"), 1, "end");
    frame();
    EXPECT_NE(text("main"), nullptr);  // no spine quest: main quests are "main"
    EXPECT_NE(text("done"), nullptr);
    EXPECT_EQ(text("story"), nullptr);
    start(makeQuest("spine", "Sp", {}, false, true), 4);
    frame();
    EXPECT_NE(text("story"), nullptr);
    EXPECT_NE(text("main"), nullptr);  // now the spine quest's tag
}

TEST_F(Journal, TrackTogglesAndAFinishedQuestHasNoButtonButItsOutcome) {
    start(makeQuest("a", "Do a"), 2);
    start(makeQuest("b", "Do b"), 1);
    frame(drawerInput(kTrackX, kTrackY, true));
    EXPECT_EQ(state.trackedQuest, "a");
    frame();
    EXPECT_NE(text("TRACKING"), nullptr);
    frame(drawerInput(kTrackX, kTrackY, true));
    EXPECT_EQ(state.trackedQuest, "");

    world.quests[0].stage = "end";
    order = {1, 0};  // "b" is now first; select the finished one
    frame();
    state.journalRow = state.journalScrollRow = 1;
    state.journalScroll = 0;
    frame();
    EXPECT_EQ(text("TRACK"), nullptr);
    EXPECT_EQ(text("TRACKING"), nullptr);
    EXPECT_NE(text("OUTCOME: It ended."), nullptr);
}

TEST_F(Journal, StepsDeadTargetsAndThePlace) {
    content.maps["yard"].npcs.push_back({"ox", "ox", {1, 1}});
    QuestTarget optional = target("yard", "ox", "or the ox");
    optional.optional = true;
    start(makeQuest("q", "Find the ox", {target("yard", "ox", "the ox"), optional}));
    Entity& ox = addNpc("ox", {1, 1}, 40);
    frame();
    EXPECT_NE(text("NOW: Find the ox"), nullptr);
    EXPECT_NE(text("[ ] the ox"), nullptr);
    EXPECT_NE(text("( ) or the ox"), nullptr);
    EXPECT_NE(text("WHERE: The Yard"), nullptr);
    const std::string dead = "Everyone this needed is dead. It won't end the way it started.";
    EXPECT_FALSE(drewTextContaining("Everyone this needed"));

    ox.combat = CombatState{};
    ox.combat->dead = true;
    frame();
    EXPECT_TRUE(drewTextContaining("Everyone this needed"));
    std::vector<QuestTarget> targets{target("yard", "ox", "x")};
    EXPECT_TRUE(allTargetNpcsDead(content, world, targets));
    targets.push_back(target("yard", "", "a tile"));  // a target without an instance
    EXPECT_FALSE(allTargetNpcsDead(content, world, targets));
    // Elsewhere the stashed state decides.
    MapDoc& far = addMap("far");
    far.npcs.push_back({"hermit", "hermit", {0, 0}});
    const std::vector<QuestTarget> away{target("far", "hermit", "h")};
    EXPECT_FALSE(allTargetNpcsDead(content, world, away));
    NpcState stashed;
    stashed.map = "far";
    stashed.instance = "hermit";
    stashed.combat = CombatState{};
    stashed.combat->dead = true;
    world.npcStates.push_back(stashed);
    EXPECT_TRUE(allTargetNpcsDead(content, world, away));
}

TEST_F(Journal, TheWheelScrollsThreeLinesAndANewSelectionStartsAtTheTop) {
    QuestDef def = makeQuest("long", "Read on");
    std::vector<std::string> history;
    for (int i = 0; i < 30; ++i) {
        QuestStage stage;
        stage.id = "st" + std::to_string(i);
        stage.log = "Entry " + std::to_string(i);
        def.stages.push_back(stage);
        history.push_back(stage.id);
    }
    history.push_back("s");
    start(def, 5);
    world.quests[0].history = history;
    start(makeQuest("short", "Brief"), 1);
    frame();
    EXPECT_NE(text("more below (wheel)"), nullptr);
    EXPECT_EQ(text("more above (wheel)"), nullptr);
    frame(drawerInput(400, 150, false, -1));
    EXPECT_EQ(state.journalScroll, 3);
    EXPECT_NE(text("more above (wheel)"), nullptr);
    frame(drawerInput(400, 150, false, 1));
    EXPECT_EQ(state.journalScroll, 0);
    frame(drawerInput(400, 150, false, -100));  // clamped to the last screenful
    EXPECT_GT(state.journalScroll, 0);
    EXPECT_EQ(text("more below (wheel)"), nullptr);
    EXPECT_NE(text("Entry 0"), nullptr);

    frame(drawerInput(60, 52 + 12 + 1, true));  // the second row
    EXPECT_EQ(state.journalRow, 1);
    EXPECT_EQ(state.journalScroll, 0);
    state.journalRow = state.journalScrollRow = 0;  // a quest chosen with its scroll: the row keeps it
    state.journalScroll = 6;
    frame();
    EXPECT_EQ(state.journalRow, 0);
    EXPECT_EQ(state.journalScroll, 6);
}

// The sample game's content and font, drawn for real and written out as a PNG.
TEST_F(SamplePanelShot, TheSampleGamesJournal) {
    for (const auto& [id, quest] : sample->quests)
        world->quests.push_back({id, quest.stages.at(0).id, {quest.stages.at(0).id}, 1});
    panels.journalOpen = true;
    JournalState state;
    const std::vector<size_t> order = test::panel::inOrder(*world);
    shoot("qm-journal.png", [&](const UiStyle& s) { drawJournal(sampleView(), state, *canvas, s, {}, order); });
    EXPECT_NE(drawn.findText("LOG"), nullptr);
}

}  // namespace
}  // namespace qm::game
