// The quest orders and objective views the objective box, the journal, the markers and the scripted checks
// are built on.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "tests/app/quest_fixture.h"

namespace qm::game {
namespace {

using test::makeQuest;
using test::QuestWorld;

// Starts small quests in a test world and checks the order they are listed in and the objective
// texts and steps drawn from that order. The orders are indices into the world's quest list, which
// the helper here turns into quest ids so that expectations can be read. The number given when a
// quest starts decides its place within a group, higher first.
std::vector<std::string> ids(const Game& game, const std::vector<size_t>& order) {
    std::vector<std::string> out;
    for (size_t i : order) out.push_back(game.world.quests[i].quest);
    return out;
}

TEST(QuestViews, NoQuestsGiveEmptyOrdersViewsAndAccessors) {
    QuestWorld w;
    EXPECT_TRUE(w.game.activeQuestOrder().empty());
    EXPECT_TRUE(w.game.journalOrder().empty());
    EXPECT_TRUE(w.game.currentObjectives().empty());
    EXPECT_EQ(w.game.firstObjectiveText(), "");
    EXPECT_TRUE(w.game.firstObjectiveSteps().empty());
    EXPECT_TRUE(w.game.objectiveSteps("any").empty());
}

TEST(QuestViews, GroupsOrderTrackedWaitedSpineMainOtherThenLatestStageFirst) {
    QuestWorld w;
    w.start(makeQuest("other_old", "o1"), 5);
    w.start(makeQuest("main_old", "m1", {}, true), 3);
    w.start(makeQuest("main_new", "m2", {}, true), 9);
    w.start(makeQuest("waited", "w"), 1);
    w.start(makeQuest("only_in_none", "n"), 2);
    w.start(makeQuest("other_new", "o2"), 7);
    // The 100 would put this quest at the head of its group if a final stage still counted as
    // active.
    w.start(makeQuest("done", "d"), 100, "end");
    // The spine's rule is added through this reference after the last start, when the quests it
    // names are already in place.
    QuestDef& spine = w.start(makeQuest("spine", "sp", {}, false, true), 4);
    AdvanceWhen advance;
    advance.when.all.push_back(test::questAt("waited", "end"));
    Condition none;
    // A quest named under none is not being waited for, so this one stays among the others, last
    // with its 2.
    none.none.push_back(test::questAt("only_in_none", "end"));
    advance.when.any.push_back(none);
    spine.stages[0].advanceWhen.push_back(advance);

    // The groups outrank the numbers: waited leads with 1 and spine follows with 4, ahead of
    // main_new with 9. Inside a group 9 comes before 3, and 7 before 5 before 2.
    const std::vector<std::string> expected{"waited", "spine", "main_new", "main_old", "other_new", "other_old", "only_in_none"};
    EXPECT_EQ(ids(w.game, w.game.activeQuestOrder()), expected);
    // A final stage is listed by the journal after every active quest, never among the active ones.
    std::vector<std::string> journal = expected;
    journal.push_back("done");
    EXPECT_EQ(ids(w.game, w.game.journalOrder()), journal);

    w.game.journal.trackedQuest = "main_old";
    EXPECT_EQ(ids(w.game, w.game.activeQuestOrder()).front(), "main_old");
    EXPECT_EQ(w.game.firstObjectiveText(), "m1");
    w.game.journal.trackedQuest = "done";  // names no active quest: nothing moves
    EXPECT_EQ(ids(w.game, w.game.activeQuestOrder()), expected);
}

TEST(QuestViews, AnEmptyObjectiveGivesNoViewAndTheNextBecomesFirst) {
    QuestWorld w;
    // As a main quest with the higher number this one would come first, but its empty text drops
    // it along with its step.
    w.start(makeQuest("silent", "", {test::target("yard", "", "a step")}, true), 9);
    w.start(makeQuest("talky", "Say hello", {test::target("yard", "", "one"), test::target("yard", "", "two")}), 1);
    const auto views = w.game.currentObjectives();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].quest, "talky");
    EXPECT_EQ(w.game.firstObjectiveSteps().size(), 2u);
    EXPECT_EQ(w.game.objectiveSteps("talky").at(1).label, "two");
    EXPECT_TRUE(w.game.objectiveSteps("silent").empty());
    EXPECT_TRUE(w.game.objectiveSteps("talk").empty());  // exact ids only
}

TEST(QuestViews, OtherObjectiveHereSkipsTheSameTextAndGivesAtMostTwoUnspelledSteps) {
    QuestWorld w;
    w.start(makeQuest("first", "Find the key"), 9);
    w.start(makeQuest("twin", "Find the key", {test::target("yard", "", "twin step")}), 8);
    w.start(makeQuest("far", "Go far", {test::target("elsewhere", "", "far step")}), 7);
    w.start(makeQuest("here", "Fetch the rope",
                      {test::target("yard", "", "rope"), test::target("yard", "", "a hook"),
                       test::target("yard", "", "a nail"), test::target("yard", "", "a pin")}),
            6);
    std::vector<std::string> steps;
    // The quest first is the main objective, twin repeats its text and far has its target on
    // another map, so here is chosen although its 6 is the lowest. Its fourth step, a pin, falls
    // past the limit of two.
    EXPECT_EQ(w.game.otherObjectivesHere(&steps), "Fetch the rope");
    // "rope" is spelled out in the objective, so the two after it are listed.
    EXPECT_EQ(steps, (std::vector<std::string>{"a hook", "a nail"}));

    w.game.world.onWorldMap = true;
    steps = {"kept"};
    // On the world map the answer is empty and the caller's list is left untouched, not cleared.
    EXPECT_EQ(w.game.otherObjectivesHere(&steps), "");
    EXPECT_EQ(steps, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace qm::game
