// The session's side of the panels: the papers' staged skill points submitted, the journal opened at or
// pointed to a quest, and what the journal's drawer is handed.
#include <gtest/gtest.h>

#include "app/session/session_sink.h"
#include "rules/character_rules.h"
#include "tests/app/quest_fixture.h"

namespace qm::game {
namespace {

class PanelsSession : public ::testing::Test, public test::QuestWorld {};

TEST_F(PanelsSession, StagedRaisesGoOneCommandPerSkillInIdOrderAndRefusalsAreLogged) {
    game.content.stats.skills = {StatDef{}, StatDef{}};
    game.content.stats.skills[0].id = "aim";
    game.content.stats.skills[1].id = "barter";
    game.content.config.progression.tagGrowth = 2;
    game.content.config.progression.skillCap = 20;
    CharacterSheet sheet;
    sheet.skills = {{"aim", 10}, {"barter", 15}};
    sheet.tagged = {"barter"};
    sheet.skillPoints = 3;
    player().sheet = sheet;

    game.papers.pendingRaises = {{"barter", 2}, {"aim", 2}};
    GamePanelSink(game).commitSkillRaises();
    EXPECT_TRUE(game.papers.pendingRaises.empty());
    EXPECT_EQ(baseStatValue(player().sheet->skills, game.content.stats.skills, "aim"), 12);
    EXPECT_EQ(baseStatValue(player().sheet->skills, game.content.stats.skills, "barter"), 15);
    ASSERT_FALSE(game.messageLog.empty());
    EXPECT_EQ(game.messageLog.back(), "Can't raise it: not enough skill points.");
}

TEST_F(PanelsSession, TheJournalOpensAtAQuestsRowOrIsPointedAtOne) {
    start(test::makeQuest("a", "A"), 2);
    start(test::makeQuest("b", "B"), 1);
    game.openJournalAt("b");
    EXPECT_TRUE(game.panels.journalOpen);
    EXPECT_EQ(game.journal.journalRow, 1);
    game.openJournalAt("missing");
    EXPECT_EQ(game.journal.journalRow, 1);

    // Pointed at with a scroll, the row owns that scroll, so the drawer keeps it.
    game.selectJournalQuest("a", 6);
    EXPECT_EQ(game.journal.journalRow, 0);
    EXPECT_EQ(game.journal.journalScrollRow, 0);
    EXPECT_EQ(game.journal.journalScroll, 6);
    game.selectJournalQuest("b", -3);
    EXPECT_EQ(game.journal.journalScroll, 0);
    // The session's order puts the tracked quest first.
    game.journal.trackedQuest = "b";
    game.openJournalAt("b");
    EXPECT_EQ(game.journal.journalRow, 0);
}

// Through the session's own drawer call: the journal gets the session's order and tracked quest.
class PanelsSessionJournal : public test::SessionCanvasTest {};

TEST_F(PanelsSessionJournal, TheTrackedQuestIsTheFirstRowAndSaysSo) {
    start(test::makeQuest("a", "A"), 2);
    start(test::makeQuest("b", "B"), 1);
    game.journal.trackedQuest = "b";
    game.drawJournal(*canvas, style, pointer(-1, -1));
    const DrawRecord* title = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x == 258.0f + 10.0f && r->rect.y == 48.0f + 4.0f) title = r;  // clear of the corner rivet
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Title of b");
    EXPECT_NE(text("TRACKING"), nullptr);
}

}  // namespace
}  // namespace qm::game
