// The journal: its list tags, tracking, the detail lines and their scrolling, drawn on a recording canvas;
// and one real screenshot with the sample game's content and font.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ui/panels/quest_fixture.h"
#include "ui/panels/journal.h"

namespace qm::game {
namespace {

using test::makeQuest;
using test::target;
using test::SampleGameShot;

class Journal : public test::SessionCanvasTest {
protected:
    void frame(const UiInput& input = pointer(-1, -1)) {
        drawn.clear();
        game.panels.journalOpen = true;
        game.drawJournal(*canvas, style, input);
    }
    static constexpr float kTrackX = 258 + 332 - 80 + 5;
    static constexpr float kTrackY = 48 + 2 + 5;
};

TEST_F(Journal, WithoutQuestsOneDimRowAndAnEmptyDetail) {
    frame(pointer(60, 52, true));
    const DrawRecord* row = text("Nothing written down yet.");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->color, style.textDim);
    EXPECT_EQ(game.journalRow, 0);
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
    frame(pointer(kTrackX, kTrackY, true));
    EXPECT_EQ(game.trackedQuest, "a");
    frame();
    EXPECT_NE(text("TRACKING"), nullptr);
    frame(pointer(kTrackX, kTrackY, true));
    EXPECT_EQ(game.trackedQuest, "");

    game.world.quests[0].stage = "end";
    frame();  // "b" is now first; select the finished one
    game.selectJournalQuest("a", 0);
    frame();
    EXPECT_EQ(text("TRACK"), nullptr);
    EXPECT_EQ(text("TRACKING"), nullptr);
    EXPECT_NE(text("OUTCOME: It ended."), nullptr);
}

TEST_F(Journal, StepsDeadTargetsAndThePlace) {
    game.content.maps["yard"].npcs.push_back({"ox", "ox", {1, 1}});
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
    EXPECT_TRUE(allTargetNpcsDead(game, targets));
    targets.push_back(target("yard", "", "a tile"));  // a target without an instance
    EXPECT_FALSE(allTargetNpcsDead(game, targets));
    // Elsewhere the stashed state decides.
    MapDoc& far = addMap("far");
    far.npcs.push_back({"hermit", "hermit", {0, 0}});
    const std::vector<QuestTarget> away{target("far", "hermit", "h")};
    EXPECT_FALSE(allTargetNpcsDead(game, away));
    NpcState stashed;
    stashed.map = "far";
    stashed.instance = "hermit";
    stashed.combat = CombatState{};
    stashed.combat->dead = true;
    game.world.npcStates.push_back(stashed);
    EXPECT_TRUE(allTargetNpcsDead(game, away));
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
    game.world.quests[0].history = history;
    start(makeQuest("short", "Brief"), 1);
    frame();
    EXPECT_NE(text("more below (wheel)"), nullptr);
    EXPECT_EQ(text("more above (wheel)"), nullptr);
    frame(pointer(400, 150, false, -1));
    EXPECT_EQ(game.journalScroll, 3);
    EXPECT_NE(text("more above (wheel)"), nullptr);
    frame(pointer(400, 150, false, 1));
    EXPECT_EQ(game.journalScroll, 0);
    frame(pointer(400, 150, false, -100));  // clamped to the last screenful
    EXPECT_GT(game.journalScroll, 0);
    EXPECT_EQ(text("more below (wheel)"), nullptr);
    EXPECT_NE(text("Entry 0"), nullptr);

    frame(pointer(60, 52 + 12 + 1, true));  // the second row
    EXPECT_EQ(game.journalRow, 1);
    EXPECT_EQ(game.journalScroll, 0);
    game.selectJournalQuest("long", 6);
    frame();
    EXPECT_EQ(game.journalRow, 0);
    EXPECT_EQ(game.journalScroll, 6);
}

TEST_F(Journal, OpenJournalAtSelectsTheQuestsRow) {
    start(makeQuest("a", "A"), 2);
    start(makeQuest("b", "B"), 1);
    game.panels.journalOpen = false;
    game.openJournalAt("b");
    EXPECT_TRUE(game.panels.journalOpen);
    EXPECT_EQ(game.journalRow, 1);
    game.openJournalAt("missing");
    EXPECT_EQ(game.journalRow, 1);
}

// The sample game's content and font, drawn for real and written out as a PNG.
TEST_F(SampleGameShot, TheSampleGamesJournal) {
    for (const auto& [id, quest] : sample.content.quests)
        sample.world.quests.push_back({id, quest.stages.at(0).id, {quest.stages.at(0).id}, 1});
    sample.panels.journalOpen = true;
    shoot("qm-journal.png", [&](const UiStyle& s) { sample.drawJournal(*canvas, s, {}); });
    EXPECT_NE(drawn.findText("LOG"), nullptr);
}

}  // namespace
}  // namespace qm::game
